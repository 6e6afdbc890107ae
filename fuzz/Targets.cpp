/*
 * Drives four kinds of input through the library: a packed document in memory, a file on disk, a
 * manifest with stored binaries, and an image. Each scene target first builds an Exercise from the
 * input, whose choices decide on side trips through partial loading, and then passes OpenAndExport
 * a lambda around the Open overload that it is about. FuzzImage needs no Exercise and works on the
 * decoded pixels directly.
 */
#include "Targets.h"

#include <filesystem>
#include <map>

#include "Exercise.h"
#include "host/image/VEKImageCodecs.h"
#include "support/TempDir.h"

namespace {

// By name. The blocks have no spare capacity, in which an overrun would go unseen.
using Payloads = std::map<std::string, std::vector<char>>;

Payloads ReadPayloads() {
    Payloads payloads;
    for (const auto& file : std::filesystem::directory_iterator(FUZZ_DIR "/payloads")) {
        const std::string bytes = ReadFile(file.path().string());
        payloads.try_emplace(file.path().filename().string(), bytes.begin(), bytes.end());
    }
    return payloads;
}

void LoadPartsOfFile(Exercise& exercise, std::string_view bytes) {
    const std::string path = Exercise::GetPath("parts.4qvr");
    WriteFile(path, bytes);
    exercise.LoadPartsOfFile(path);
}

// Puts a four-byte length before the text and widens each byte to two by adding a zero. The length
// counts bytes, not characters: "{}" gives a length of 4 and 8 bytes in all.
std::string Pack(std::string_view manifest) {
    const auto length = static_cast<std::uint32_t>(2 * manifest.size());
    std::string packed(reinterpret_cast<const char*>(&length), sizeof length);
    for (const char character : manifest) packed += {character, '\0'};
    return packed;
}

}  // namespace

bool FuzzPacked(std::string_view input) {
    Exercise exercise(input);
    if (exercise.OneIn(8)) LoadPartsOfFile(exercise, input);
    return exercise.OpenAndExport([&](VEK4QVRReader& reader, Exercise::Scene& scene) {
        return reader.Open(input.data(), input.size(), scene.m_pRoot, scene.m_pAmbiance, scene.m_pViewpoint);
    });
}

bool FuzzZip(std::string_view input) {
    Exercise exercise(input);
    const std::string path = Exercise::GetPath("input.4qvr");
    WriteFile(path, input);
    if (exercise.OneIn(8)) exercise.LoadPartsOfFile(path);
    return exercise.OpenAndExport([&](VEK4QVRReader& reader, Exercise::Scene& scene) {
        return reader.Open(path.c_str(), scene.m_pRoot, scene.m_pAmbiance, scene.m_pViewpoint,
                           scene.m_pPostEffects);
    });
}

bool FuzzValues(std::string_view input) {
    // Read once, at the first call. The map stays unchanged afterwards, so the pointers taken from
    // its blocks below hold in each later run.
    static Payloads s_Payloads = ReadPayloads();
    // Three parallel arrays, with the manifest at index 0 and the payloads behind it. One index
    // must mean the same file in all three.
    std::vector<VEKUnicodeString> names{"manifest.json"};
    std::vector<const char*> datas{input.data()};
    std::vector<std::uint64_t> sizes{input.size()};
    std::vector<VEK4QVRReader::BinaryBuffer> binaries;
    for (auto& [name, bytes] : s_Payloads) {
        names.emplace_back(name);
        datas.push_back(bytes.data());
        sizes.push_back(bytes.size());
        binaries.push_back({bytes.data(), bytes.size(), name});
    }

    Exercise exercise(input);
    if (exercise.OneIn(8)) exercise.LoadPartsOfText(std::string(input), binaries);
    if (exercise.OneIn(8)) LoadPartsOfFile(exercise, Pack(input));
    if (exercise.OneIn(8)) FuzzZip(Pack(input));  // Only an open from a path hands out the post effects.
    return exercise.OpenAndExport([&](VEK4QVRReader& reader, Exercise::Scene& scene) {
        return reader.Open(names.data(), datas.data(), sizes.data(), static_cast<unsigned>(names.size()),
                           scene.m_pRoot, scene.m_pAmbiance, scene.m_pViewpoint);
    });
}

bool FuzzImage(std::string_view input) {
    const Ref<VEKPixelImage> image = ReadPixelImage(input);
    if (!image) return false;

    // A large image takes the same paths as a small one, only slower.
    constexpr std::size_t kMaxConvertedSize = 16 << 10;
    // A size of exactly 16384 still goes on. A larger image counts as a success, since it was
    // decoded.
    if (image->GetPixels().size() > kMaxConvertedSize) return true;

    using enum VEKPixelFormat;
    for (const VEKPixelFormat format : {eRGB, eRGBA, eRGBFloat, eRGBAFloat, eRGBE}) image->Duplicate(format);
    for (const auto write :
         {WriteToMemoryPNGPixelImage, WriteToMemoryHDRPixelImage, WriteToMemoryDDSPixelImage}) {
        const std::vector<char> file = write(*image);
        // An empty result passes as a writer that gave no file, but a file that was written must
        // decode again.
        Require(file.empty() || ReadPixelImage(file), "written images can be read");
    }
    return true;
}
