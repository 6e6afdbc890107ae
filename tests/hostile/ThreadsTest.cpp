// Readers and writers side by side. `cmake --workflow --preset tsan` runs this under ThreadSanitizer.

#include <gmock/gmock.h>

#include <latch>
#include <memory>
#include <thread>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "host/scene/VEKSupport.h"
#include "support/CheckCapture.h"
#include "support/CommaLocale.h"
#include "support/Road.h"
#include "support/TempDir.h"

namespace {

constexpr int kThreadCount = 8;
constexpr int kRoundCount = 3;

// Between them: every kind of material and image, light maps, lights, cameras and an ambiance.
constexpr const char* kDocuments[] = {"scene-3.2", "physical-3.2", "models-3.2", "views-3.2", "ambiance-3.1"};

struct Scene {
    Scene(VEK4QVRReader& reader, const std::string& path) {
        VEKRep* root = nullptr;
        VEKVisAmbiance* ambiance = nullptr;
        VEK3DViewpoint* viewpoint = nullptr;
        VEKVisPostEffects* effects = nullptr;
        if (!reader.Open(path.c_str(), root, ambiance, viewpoint, effects))
            throw std::runtime_error("cannot open " + path);
        m_spRoot = AdoptRef(root);
        m_Support.GetLetter().SetAmbiance(AdoptRef(ambiance));
        m_Support.GetLetter().SetPostEffects(AdoptRef(effects));
        if (viewpoint) m_Support.AddViewpoint(AdoptRef(viewpoint));
    }

    Ref<VEKRep> m_spRoot;
    VEKSupport m_Support;
};

std::string PathOf(const std::string& document) {
    return FUZZ_DIR "/corpus/packed/" + document + ".4qvr";
}

// The road is taken from the environment, which must not change once threads run.
struct Worker {
    // What the shared scenes give through a zip archive, and what scenes of the worker's own give.
    std::vector<std::string> Convert(std::vector<Scene>& shared) {
        std::vector<std::string> results;
        for (Scene& scene : shared) {
            const std::string path = m_Dir / "scene.4qvr";
            EXPECT_EQ(m_Writer.Export(path, *scene.m_spRoot, scene.m_Support, {}), kStatusOk);
            results.push_back(OpenAndPack(path));
        }
        for (const char* document : kDocuments) results.push_back(OpenAndPack(PathOf(document)));
        return results;
    }

    std::string OpenAndPack(const std::string& path) {
        Scene scene(m_Reader, path);
        char* packed = nullptr;
        unsigned size = 0;
        EXPECT_EQ(m_Writer.Export(*scene.m_spRoot, &scene.m_Support, {}, packed, size), kStatusOk);
        return {std::unique_ptr<char[]>(packed).get(), size};
    }

    VEK4QVRReader m_Reader;
    VEKExportTo4QVR m_Writer;
    TempDir m_Dir;
    std::vector<std::vector<std::string>> m_Rounds;
};

TEST(Threads, SeparateReadersAndWritersGiveWhatEachGivesAlone) {
    const TempDir images;
    const ScopedEnv temp("VEKTemp", images.Path().c_str());
    const CommaLocale locale;
    const CheckCapture checks;

    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < kThreadCount; ++i) {
        const ScopedRoad road(i % 2 == 0 ? Road::eTemplate : Road::eStreamer);
        workers.push_back(std::make_unique<Worker>());
    }
    std::vector<Scene> shared;
    for (const char* document : kDocuments) shared.emplace_back(workers[0]->m_Reader, PathOf(document));

    // The threads go first, so that they also meet in whatever is set up on first use.
    std::latch start(kThreadCount);
    std::vector<std::thread> threads;
    for (const std::unique_ptr<Worker>& worker : workers) {
        threads.emplace_back([&, own = worker.get()] {
            start.arrive_and_wait();
            for (int round = 0; round < kRoundCount; ++round) own->m_Rounds.push_back(own->Convert(shared));
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(CommaLocale::IsInForce());

    const std::vector<std::string> alone[] = {workers[0]->Convert(shared), workers[1]->Convert(shared)};
    for (int i = 0; i < kThreadCount; ++i) {
        for (const std::vector<std::string>& results : workers[i]->m_Rounds)
            EXPECT_TRUE(results == alone[i % 2]) << "thread " << i;
    }
}

}  // namespace
