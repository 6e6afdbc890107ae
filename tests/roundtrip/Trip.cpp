/*
 * Sends a scene out through the writer and back in through the reader, so that tests can compare
 * what arrives with what left. Travel prepares the directory, the environment and the settings,
 * builds a Traveller and picks one of its three Through methods by the carrier. That method
 * exports m_Source and lets the reader fill the raw result pointers, which Arrive then turns into
 * an owning Scene. TravelAlone makes the same journey for a single material application and needs
 * no Traveller.
 */
#include "roundtrip/Trip.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEKSupport.h"
#include "support/TempDir.h"

namespace {

template <class T>
std::unique_ptr<T> MakeOn(Road road) {
    // The object is built before `scope` ends, so its constructor runs on the given road. The
    // environment is restored on return, which lets the writer and the reader of one trip take
    // different roads.
    const ScopedRoad scope(road);
    return std::make_unique<T>();
}

class Traveller {
public:
    // Keeps a reference to the root of the scene, so that root must exist and outlive the
    // traveller.
    Traveller(const Scene& scene, const Trip& trip, const VEK4QVRExportSettings& settings)
        : m_Source(*scene.m_spRoot),
          m_Settings(settings),
          m_spWriter(MakeOn<VEKExportTo4QVR>(trip.m_Writer)),
          m_spReader(MakeOn<VEK4QVRReader>(trip.m_Reader)) {
        m_Support.SetViewport(kShowroomViewport);
        // A scene without a viewpoint adds none, while the effects and the ambiance are passed on
        // even when they are null.
        if (scene.m_spViewpoint) m_Support.AddViewpoint(scene.m_spViewpoint);
        m_Support.GetLetter().SetPostEffects(scene.m_spEffects);
        m_Support.GetLetter().SetAmbiance(scene.m_spAmbiance);
    }

    void ThroughFile(const std::string& path) {
        // A failed ASSERT leaves the method at once, so the reader never runs and the result
        // pointers stay null.
        ASSERT_EQ(m_spWriter->Export(path, m_Source, m_Support, m_Settings), kStatusOk);
        // A zip archive starts with this signature. The check works both ways: the signature must
        // be there for eZip and must be absent for ePackedFile.
        EXPECT_EQ(ReadFile(path).starts_with("PK\3\4"), m_Settings.m_ZipOutput);
        EXPECT_TRUE(m_spReader->Open(path.c_str(), m_pRoot, m_pAmbiance, m_pViewpoint, m_pEffects));
    }

    // This overload of Open hands out no post effects, so m_pEffects stays null and the arriving
    // scene has none.
    void ThroughPackedMemory() {
        unsigned size = 0;
        const std::unique_ptr<char[]> packed = Pack(m_Source, size);
        EXPECT_TRUE(m_spReader->Open(packed.get(), size, m_pRoot, m_pAmbiance, m_pViewpoint));
    }

    void ThroughEntries() {
        // The export of text and buffers takes no support, but uses the one remembered from this one.
        unsigned count = 0;
        // Exports an empty bag just for that side effect. The packed bytes are freed at the end of
        // the statement, and the next export overwrites `count`.
        Pack(*VEK3DBagRep::CreateRep(), count);

        char* text = nullptr;
        VEKExportTo4QVR::BinaryBuffer* buffers = nullptr;
        ASSERT_EQ(m_spWriter->Export(m_Source, m_Settings, text, buffers, count), kStatusOk);
        // Three parallel arrays describe the entries, with the manifest first. Two buffers make
        // three entries, hence the `count + 1` passed to Open.
        std::vector<VEKUnicodeString> names{"manifest.json"};
        std::vector<const char*> datas{text};
        std::vector<std::uint64_t> sizes{std::strlen(text)};
        for (const VEKExportTo4QVR::BinaryBuffer& buffer : std::span(buffers, count)) {
            names.push_back(buffer.m_Name);
            datas.push_back(buffer.m_pData);
            sizes.push_back(buffer.m_Size);
        }
        EXPECT_TRUE(m_spReader->Open(names.data(), datas.data(), sizes.data(), count + 1, m_pRoot,
                                     m_pAmbiance, m_pViewpoint));

        // The arrays above only borrow these pointers, so nothing may be freed before Open
        // returns. The data of each buffer comes from malloc and goes before the array that holds
        // the pointers to it.
        for (const VEKExportTo4QVR::BinaryBuffer& buffer : std::span(buffers, count))
            std::free(buffer.m_pData);
        delete[] buffers;
        delete[] text;
    }

    // The document is gone by now, so the sanitizers catch a scene that still points into it.
    Scene Arrive() const {
        // Passes the ownership of the results to the Scene and leaves the members set, so it may
        // be called only once per traveller. The order differs from that of Open, which takes the
        // ambiance second.
        return {AdoptRef(m_pRoot), AdoptRef(m_pViewpoint), AdoptRef(m_pEffects), AdoptRef(m_pAmbiance)};
    }

private:
    // ASSERT works only in functions that return void, so a failed export is recorded here and the
    // caller goes on.
    std::unique_ptr<char[]> Pack(VEKRep& rep, unsigned& size) {
        char* packed = nullptr;
        EXPECT_EQ(m_spWriter->Export(rep, &m_Support, m_Settings, packed, size), kStatusOk);
        return std::unique_ptr<char[]>(packed);
    }

    VEKRep& m_Source;
    VEKSupport m_Support;
    VEK4QVRExportSettings m_Settings;
    std::unique_ptr<VEKExportTo4QVR> m_spWriter;
    std::unique_ptr<VEK4QVRReader> m_spReader;

    VEKRep* m_pRoot = nullptr;
    VEK3DViewpoint* m_pViewpoint = nullptr;
    VEKVisPostEffects* m_pEffects = nullptr;
    VEKVisAmbiance* m_pAmbiance = nullptr;
};

}  // namespace

// The versions vary fastest and the writer slowest. Two versions give 2 x 2 x 2 = 8 trips, the
// first two from template to template.
std::vector<Trip> ListRoadPairs(std::initializer_list<float> versions, Carrier carrier) {
    std::vector<Trip> trips;
    for (const Road writer : {Road::eTemplate, Road::eStreamer}) {
        for (const Road reader : {Road::eTemplate, Road::eStreamer}) {
            for (const float version : versions) trips.push_back({writer, version, reader, carrier});
        }
    }
    return trips;
}

std::ostream& operator<<(std::ostream& stream, const Trip& trip) {
    // Rounds, because a product just below a whole number would otherwise be cut to the one
    // beneath it. The result has no dot, which GoogleTest forbids in parameter names.
    return stream << trip.m_Writer << "To" << trip.m_Reader << std::lround(trip.m_Version * 10);
}

Scene Travel(const Scene& scene, const Trip& trip, VEK4QVRExportSettings settings) {
    // Declared ahead of the traveller, so that the directory and the variable outlive the writer
    // and the reader. The scene is returned before the directory is removed.
    const TempDir directory;
    const ScopedEnv temporaryImages("VEKTemp", directory.Path().c_str());
    settings.m_Version = trip.m_Version;
    settings.m_ZipOutput = trip.m_Carrier == Carrier::eZip;

    Traveller traveller(scene, trip, settings);
    if (trip.m_Carrier == Carrier::ePackedMemory) {
        traveller.ThroughPackedMemory();
    } else if (trip.m_Carrier == Carrier::eEntries) {
        traveller.ThroughEntries();
    } else {
        // Serves both eZip and ePackedFile under the same file name, so only m_ZipOutput tells
        // them apart.
        traveller.ThroughFile(directory / "scene.4qvr");
    }
    return traveller.Arrive();
}

VEKMaterialApplication TravelAlone(VEKMaterialApplication application,
                                   const VEK4QVRExportSettings& settings) {
    VEKUnicodeString text;
    std::vector<VEKExportTo4QVR::BinaryBuffer> binaries;
    EXPECT_EQ(VEKExportTo4QVR().ExportMaterials({&application}, text, binaries, settings), kStatusOk);

    std::vector<VEKMaterialApplication*> loaded;
    EXPECT_TRUE(VEK4QVRReader().LoadMaterials(loaded, text, binaries));
    // The vector does not free what its buffers point to, and LoadMaterials needs the data until
    // it returns.
    for (const VEKExportTo4QVR::BinaryBuffer& binary : binaries) std::free(binary.m_pData);
    EXPECT_EQ(loaded.size(), 1u);
    // The adopted reference lives until the application has been copied into the return value.
    return loaded.empty() ? VEKMaterialApplication() : *AdoptRef(loaded.front());
}
