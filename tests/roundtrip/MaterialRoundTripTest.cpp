/*
 * Sends one host material through the 4QVR exporter and back through the reader's material list,
 * with no scene around it, and compares the result with what was set. A test builds a material,
 * ExportAndLoad wraps it in an application, writes text plus binary buffers and reads both back,
 * and the test then queries the loaded application. One test covers a classic material, the other
 * a host physical material that returns as a VisMaterial. The fixture's check capture spans the
 * test body, and the trip must leave it empty.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/material/VisMaterial.h"
#include "support/CheckCapture.h"
#include "support/Road.h"
#include "support/TestImages.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MaterialRoundTrip : public RoadTest {
protected:
    // Uses EXPECT because the ASSERT macros need a function that returns void. A failed step
    // therefore runs on, and when nothing was loaded at(0) throws instead of reading past the end.
    Ref<VEKMaterialApplication> ExportAndLoad(VEKGraphicMaterial* material) {
        VEKMaterialApplication application(material);
        VEKUnicodeString text;
        std::vector<VEKExportTo4QVR::BinaryBuffer> binaries;
        EXPECT_EQ(VEKExportTo4QVR().ExportMaterials({&application}, text, binaries, {}), kStatusOk);

        std::vector<VEKMaterialApplication*> loaded;
        EXPECT_TRUE(VEK4QVRReader().LoadMaterials(loaded, text, binaries));
        // Freed only after the reader has returned, since the buffers are its input.
        for (const auto& binary : binaries) std::free(binary.m_pData);
        EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
        return AdoptRef(loaded.at(0));
    }

private:
    CheckCapture m_Checks;
};

TEST_P(MaterialRoundTrip, ClassicMaterialKeepsColorTextureAndSampler) {
    const Ref<VEKPixelImage> image = MakeImage({VEKPixelFormat::eRGB, 3, 2});
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetColor(VEKColorKind::eDiffuse, 0.1f, 0.2f, 0.3f);
    material->SetCoefficient(VEKCoefficientKind::eTransparency, 0.25f);
    material->SetTextureImage(VEKTexturePixelImage::Create(*image).Get());
    material->SetTextureFilter(VEKTextureFilter::eNearest, VEKTextureFilter::eLinearMipMapNearest);
    material->SetTextureWrapping(VEKTextureAxis::eV, VEKTextureWrap::eMirroredRepeat);

    const auto application = ExportAndLoad(material.Get());
    const VEKGraphicMaterial& loaded = *application->GetGraphicMaterial();
    EXPECT_THAT(loaded.GetColor(VEKColorKind::eDiffuse), ElementsAre(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(loaded.GetCoefficient(VEKCoefficientKind::eTransparency), 0.25f);
    ASSERT_TRUE(loaded.GetTextureImage());
    EXPECT_EQ(PixelsOf(*loaded.GetTextureImage()), PixelsOf(*image));
    EXPECT_EQ(loaded.GetTextureFilter().m_Magnification, VEKTextureFilter::eNearest);
    EXPECT_EQ(loaded.GetTextureFilter().m_Minification, VEKTextureFilter::eLinearMipMapNearest);
    // The U axis was never set, so this expects the default back and shows that the mirrored wrap
    // of V did not spread to it.
    EXPECT_EQ(loaded.GetTextureWrapping(VEKTextureAxis::eU), VEKTextureWrap::eRepeat);
    EXPECT_EQ(loaded.GetTextureWrapping(VEKTextureAxis::eV), VEKTextureWrap::eMirroredRepeat);
}

// What the host's serializer writes must suit material conversion, which reads such entries by default.
TEST_P(MaterialRoundTrip, PhysicallyBasedMaterialComesBackAsOneOfThePhysicalModel) {
    using namespace VisMaterialStrings;
    // Held in a named variable so that the setting lasts through both export and load.
    const ScopedEnv useConversion("_4QVR_USE_PHYSICALMATERIAL", nullptr);
    const Ref<VEKPixelImage> image = MakeImage();
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    VEKSGPhysicalMaterial& physical = holder->GetPhysicalMaterial();
    physical.SetParameter(VEKPhysicalScalar::eGlossiness, 0.3f);
    physical.SetParameter(VEKPhysicalColor::eFlakes, {0.1f, 0.2f, 0.3f});
    physical.SetParameter(VEKPhysicalScalar::eBumpScale, 2.5f);
    physical.GetSettings().m_Coating = true;
    physical.GetSettings().m_AlphaTest = true;
    // Both slots share one image, so the loop at the end can compare either texture with the same
    // pixels.
    for (auto* texture :
         {&physical.Get(VEKPhysicalColor::eDiffuse).m_Texture, &physical.Get(VEKPhysicalMap::eNormal)}) {
        texture->m_Enabled = true;
        texture->m_spImage = image;
    }

    const auto application = ExportAndLoad(holder.Get());
    const VisMaterial* loaded =
        VEKMaterialApplicationOperations::GetImpl(*application).GetPerformanceMaterial();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetFloat(g_glossiness), 0.3f);
    EXPECT_EQ(loaded->GetColor(g_flakesColor), (VEKMaterialColor{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(loaded->GetFloat(g_bumpScale), 2.5f);
    EXPECT_EQ(loaded->GetInt(g_Coating), 1);
    // The host's m_AlphaTest setting is expected under this name, as the integer 1.
    EXPECT_EQ(loaded->GetInt(g_UseAlphaDiffuseChannel), 1);
    for (const char* parameter : {g_diffuse, g_normalMap}) {
        ASSERT_TRUE(loaded->GetTexture(parameter)) << parameter;
        EXPECT_EQ(PixelsOf(*loaded->GetTexture(parameter)->m_Texture->GetImage()), PixelsOf(*image));
    }
}

RUN_ON_BOTH_ROADS(MaterialRoundTrip);

}  // namespace
