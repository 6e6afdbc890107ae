/*
 * Works out what an image loses by being stored as PNG or HDR and reports it in one sentence that
 * names the image's use. ReportImageLoss builds the sentence from the list that ListLosses
 * returns, and stays silent if the list is empty, as it is for other stored formats.
 */
#include "format/ImageLoss.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

struct SlotName {
    ImageSlot m_Slot;
    const char* m_Name;
};

constexpr SlotName kSlotNames[] = {
    {ImageSlot::eModelTexture, "A texture of a material model"},
    {ImageSlot::eExportedTexture, "A texture given to ExportTexture"},
    {ImageSlot::eColorGrading, "A colour-grading table"},
    {ImageSlot::eClassicTexture, "The texture of a classic material"},
    {ImageSlot::ePhysicalTexture, "A texture of a physical material"},
    {ImageSlot::eLightMap, "A light map"},
    {ImageSlot::eAmbianceImage, "An ambiance image"},
};

const char* NameOf(ImageSlot slot) {
    for (const SlotName& name : kSlotNames) {
        if (name.m_Slot == slot) return name.m_Name;
    }
    // A slot without a row in kSlotNames still gets a usable subject for the sentence.
    return "An image";
}

// Only the first face and level are stored, so only they are looked at.
bool HasValuesOutsideUnitRange(const VEKPixelImage& image) {
    if (!IsHighDynamicRange(image.GetFormat())) return false;
    // A float image is shared as it is, while other high-range formats are converted to a float
    // copy, so that the loop can read plain floats. If that conversion fails, no loss is reported.
    const Ref<const VEKPixelImage> floats =
        IsFloat(image.GetFormat()) ? ShareRef(&image) : image.Duplicate(VEKPixelFormat::eRGBFloat);
    if (!floats) return false;
    const std::span<const char> pixels =
        floats->GetPixels().first(floats->GetLayout().GetLevel(0).GetByteCount());
    for (std::size_t at = 0; at + sizeof(float) <= pixels.size(); at += sizeof(float)) {
        float value = 0;
        // The pixels are chars with no promise of float alignment, hence the copy.
        std::memcpy(&value, pixels.data() + at, sizeof value);
        // Written as a negation so that NaN, for which both comparisons are false, counts as
        // outside.
        if (!(value >= 0.0f && value <= 1.0f)) return true;
    }
    return false;
}

std::vector<const char*> ListLosses(const VEKPixelImage& image, ImageFormat stored) {
    std::vector<const char*> losses;
    if (stored != ePNG && stored != eHDR) return losses;
    // The format is tested first, which spares images stored as HDR the scan of their pixels.
    if (stored == ePNG && HasValuesOutsideUnitRange(image)) losses.push_back("its values outside 0 to 1");
    if (stored == eHDR && image.GetFormat() == VEKPixelFormat::eRGBAFloat)
        losses.push_back("its alpha channel");
    if (image.IsCubeMap()) losses.push_back("its faces but the first");
    if (image.GetLayout().m_MipLevelCount > 1) losses.push_back("its mip levels");
    return losses;
}

}  // namespace

void ReportImageLoss(const VEKPixelImage& image, ImageFormat stored, ImageSlot slot) {
    const std::vector<const char*> losses = ListLosses(image, stored);
    if (losses.empty()) return;

    std::string message = std::string(NameOf(slot)) + " is stored as " + (stored == ePNG ? "PNG" : "HDR");
    for (std::size_t i = 0; i < losses.size(); ++i) {
        // One loss reads " without a", and three read " without a, b and c".
        message += i == 0 ? " without " : i + 1 < losses.size() ? ", " : " and ";
        message += losses[i];
    }
    ReportFailure(message.c_str());
}
