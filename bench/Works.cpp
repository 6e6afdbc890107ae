/*
 * Times the library's ways of opening and writing a scene, and beside them the bare copying,
 * parsing, inflating and deflating of the same data. Each benchmark prepares its input, then hands
 * a callable to Time, so that only the callable's work is measured. MeasurePeakOfOpen stands
 * apart: it runs another program on an exported file and reads a number back from it.
 */
#include "Works.h"

#include <libdeflate.h>
#include <simdjson.h>

#include <cstdio>
#include <cstring>

#include "Documents.h"
#include "VEK4QVRReader.h"
#include "host/scene/VEKSurfacicRep.h"

namespace {

// The level that the host's archives use.
constexpr int kDeflateLevel = 6;

// The first run is not timed: it finds the heap and the caches as the preparations left them.
template <class Work>
void Time(benchmark::State& state, Work work) {
    work();
    for (auto _ : state) {
        work();
        // Keeps the compiler from dropping writes to memory that nothing reads afterwards.
        benchmark::ClobberMemory();
    }
}

// A mesh under several parents counts once for each, so the totals compare placed triangles. The
// recursion goes as deep as the scene.
std::size_t CountTriangles(const VEKRep& rep) {
    std::size_t count = 0;
    if (const auto* mesh = RepCast<VEKSurfacicRep>(&rep)) {
        for (const VEKSurfacicRep::Face& face : mesh->GetFaces())
            count += face.m_spPrimitive->GetTriangleCount();
    }
    for (const VEKRep* child : rep.GetChildren()) count += CountTriangles(*child);
    return count;
}

template <class... Input>
void TimeOpen(benchmark::State& state, const VEKRep& scene, Input... input) {
    // The input is whatever Open takes before the root: data and size, or a path. The result is
    // handed back as a reference, so dropping it falls within the timed work.
    const auto open = [&] {
        VEKRep* root = nullptr;
        Require(VEK4QVRReader().Open(input..., root), "Open");
        return AdoptRef(root);
    };
    Require(CountTriangles(*open()) == CountTriangles(scene), "reading back every triangle");
    Time(state, open);
}

class Deflater {
public:
    // The stream is valid until the next call.
    std::string_view Deflate(const std::string& entry) {
        const std::size_t bound = libdeflate_deflate_compress_bound(m_pCodec.get(), entry.size());
        // The buffer only grows, so the untimed first run in Time brings it to its full size and
        // later runs allocate nothing here.
        if (m_Stream.size() < bound) m_Stream.resize(bound);
        return {m_Stream.data(), libdeflate_deflate_compress(m_pCodec.get(), entry.data(), entry.size(),
                                                             m_Stream.data(), m_Stream.size())};
    }

private:
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> m_pCodec{
        libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor};
    std::string m_Stream;
};

}  // namespace

void OpenPacked(benchmark::State& state, VEKRep& scene) {
    const Packed packed = ExportPacked(scene);
    TimeOpen(state, scene, packed.m_pData.get(), packed.m_Size);
}

void OpenZip(benchmark::State& state, VEKRep& scene) {
    const ExportedFile file(scene, true);
    TimeOpen(state, scene, file.GetPath());
}

void WritePacked(benchmark::State& state, VEKRep& scene) {
    Time(state, [&] { ExportPacked(scene); });
}

void WriteZip(benchmark::State& state, VEKRep& scene) {
    // The temporary file is created and deleted in each run, so the deletion is timed too.
    Time(state, [&] { const ExportedFile file(scene, true); });
}

void CopyPacked(benchmark::State& state, VEKRep& scene) {
    const Packed packed = ExportPacked(scene);
    std::vector<char> copy(packed.m_Size);
    Time(state,
         [&] { benchmark::DoNotOptimize(std::memcpy(copy.data(), packed.m_pData.get(), copy.size())); });
    state.SetLabel(std::to_string(copy.size()) + " bytes");
}

void ParseManifest(benchmark::State& state, VEKRep& scene) {
    const simdjson::padded_string manifest(ExportEntries(scene).front());
    simdjson::dom::parser parser;
    Time(state, [&] { Require(!parser.parse(manifest).error(), "simdjson's parse"); });
    state.SetLabel(std::to_string(manifest.size()) + " bytes");
}

void InflateEntries(benchmark::State& state, VEKRep& scene) {
    std::vector<std::string> entries = ExportEntries(scene);
    std::vector<std::string> streams;
    Deflater deflater;
    // Each stream is copied into a string, because the next Deflate overwrites the view.
    for (const std::string& entry : entries) streams.emplace_back(deflater.Deflate(entry));

    libdeflate_decompressor* const codec = libdeflate_alloc_decompressor();
    Time(state, [&] {
        for (std::size_t i = 0; i < streams.size(); ++i) {
            // Inflating over the original entries gives outputs of exactly the right size. With a
            // null pointer for the actual size, libdeflate also reports an error if the output is
            // not filled completely.
            const libdeflate_result result = libdeflate_deflate_decompress(
                codec, streams[i].data(), streams[i].size(), entries[i].data(), entries[i].size(), nullptr);
            Require(result == LIBDEFLATE_SUCCESS, "inflation");
        }
    });
    libdeflate_free_decompressor(codec);
}

void DeflateEntries(benchmark::State& state, VEKRep& scene) {
    const std::vector<std::string> entries = ExportEntries(scene);
    Deflater deflater;
    Time(state, [&] {
        // libdeflate returns a size of zero when the output does not fit, and even an empty entry
        // gives a stream that is not empty.
        for (const std::string& entry : entries) Require(!deflater.Deflate(entry).empty(), "deflation");
    });
}

double MeasurePeakOfOpen(VEKRep& scene, bool zip) {
    const ExportedFile file(scene, zip);
    // The paths travel in the environment and are quoted in the command, so spaces in them do not
    // split the shell's words.
    setenv("BENCH_PROGRAM", PEAK_OF_OPEN, true);
    setenv("BENCH_FILE", file.GetPath(), true);
    std::FILE* const output = popen(
        R"(unset MALLOC_MMAP_MAX_ MALLOC_TRIM_THRESHOLD_; "$BENCH_PROGRAM" "$BENCH_FILE" 2>&1 >/dev/null)",
        "r");
    double peak = 0;
    // The number is read before pclose, which waits for the program and gives its exit status; a
    // program that prints a number and then fails is refused too.
    Require(output && std::fscanf(output, "%lf", &peak) == 1 && pclose(output) == 0, PEAK_OF_OPEN);
    return peak;
}
