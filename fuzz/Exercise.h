#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "VEK4QVRExportSettings.h"
#include "VEK4QVRReader.h"
#include "host/system/VEKCheck.h"
#include "support/ScopedEnv.h"

// Throws std::logic_error unless the promise is kept.
void Require(bool isKept, const char* promise);

// One input's way through the library. Roads, settings and environment have too many combinations to try them
// all each time, so the input's hash picks among them: the same input always takes the same way.
// Reports are dropped meanwhile, and every file goes into a directory that is emptied at the end.
class Exercise {
public:
    // What an Open hands out.
    struct Scene {
        VEKRep* m_pRoot = nullptr;
        VEKVisAmbiance* m_pAmbiance = nullptr;
        VEK3DViewpoint* m_pViewpoint = nullptr;
        VEKVisPostEffects* m_pPostEffects = nullptr;
    };
    using Opener = std::function<bool(VEK4QVRReader&, Scene&)>;

    explicit Exercise(std::string_view input);
    ~Exercise();

    bool OneIn(unsigned count) { return Pick(count) == 0; }
    static std::string GetPath(std::string_view name);

    // Opens the scene on both roads, exports one result on each road, and releases them. True when both open.
    bool OpenAndExport(const Opener& open);

    // Load parts of a document, and export them as partial documents.
    void LoadPartsOfFile(const std::string& path);
    void LoadPartsOfText(const VEKUnicodeString& text,
                         const std::vector<VEK4QVRReader::BinaryBuffer>& binaries);

private:
    unsigned Pick(unsigned count);
    const char* PickRoad() { return OneIn(2) ? "1" : "0"; }
    VEK4QVRExportSettings PickSettings();

    void ExportScene(const Scene& scene);
    void ExportViewsAndLights(const std::vector<VEK3DViewpoint*>& viewpoints,
                              const std::vector<VEK3DLightSourceRep*>& lights);

    std::uint64_t m_Choices;
    ScopedEnv m_ImageDirectory;
    ScopedEnv m_Quantization;
    VEKCheckSink m_PreviousSink;
};
