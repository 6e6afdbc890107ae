// Times the library and its floors on both roads, and ends with a table of their ratios against the limits.
// Start it with scripts/bench, which keeps the heap warm. Fails when a limit is exceeded.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "Documents.h"
#include "Scenes.h"
#include "Works.h"
#include "host/system/VEKCheck.h"

namespace {

constexpr std::string_view kRoads[] = {"template", "streamer"};

void ChooseRoad(std::string_view road) {
    for (const char* variable : {"Visu4QVR_ImporterNew", "Visu4QVR_ExporterNew"})
        setenv(variable, road == "streamer" ? "1" : "0", true);
}

// Made on first use, so that a filtered run builds only the scenes it needs.
template <auto Make, unsigned Count>
VEKRep& Scene() {
    static const Ref<VEKRep> s_spScene = Make(Count);
    return *s_spScene;
}

struct Timing {
    const char* m_pName;
    void (*m_pWork)(benchmark::State&, VEKRep&);
    VEKRep& (*m_pScene)();

    std::string NameOn(std::string_view road) const { return m_pName + ('/' + std::string(road)); }
};

struct Row {
    const char* m_pWorkText;
    const char* m_pFloorText;
    double m_Limit;
    Timing m_Work;
    Timing m_Floor;
};

constexpr auto kDense = Scene<MakeDense, 64>;
constexpr auto kAssembly = Scene<MakeAssembly, 20'000>;
constexpr auto kLargeAssembly = Scene<MakeAssembly, 200'000>;
constexpr auto kTextured = Scene<MakeTextured, 2'000>;
constexpr auto kLargeTextured = Scene<MakeTextured, 20'000>;

constexpr Timing kDenseCopy{"dense/memcpy", CopyPacked, kDense};
constexpr Timing kAssemblyParse{"assembly/simdjson", ParseManifest, kAssembly};
constexpr Timing kAssemblyOpen{"assembly/Open", OpenPacked, kAssembly};
constexpr Timing kAssemblyExport{"assembly/Export", WritePacked, kAssembly};

// clang-format off
constexpr Row kRows[] = {
    {"dense, packed `Open`", "one `memcpy` of the document", 8,
        {"dense/Open", OpenPacked, kDense}, kDenseCopy},
    {"dense, packed `Export`", "the same", 12,
        {"dense/Export", WritePacked, kDense}, kDenseCopy},
    {"assembly, packed `Open`", "simdjson's parse of the manifest", 25,
        kAssemblyOpen, kAssemblyParse},
    {"assembly, packed `Export`", "the same", 30,
        kAssemblyExport, kAssemblyParse},
    {"dense, zip `Open`", "libdeflate on the same entries", 1.5,
        {"dense/ZipOpen", OpenZip, kDense}, {"dense/inflate", InflateEntries, kDense}},
    {"dense, zip `Export`", "the same", 1.5,
        {"dense/ZipExport", WriteZip, kDense}, {"dense/deflate", DeflateEntries, kDense}},
    {"assembly x 10, packed `Open`", "the base size", 13,
        {"assembly10/Open", OpenPacked, kLargeAssembly}, kAssemblyOpen},
    {"assembly x 10, packed `Export`", "the same", 13,
        {"assembly10/Export", WritePacked, kLargeAssembly}, kAssemblyExport},
    {"textured x 10, packed `Open`", "the same", 13,
        {"textured10/Open", OpenPacked, kLargeTextured}, {"textured/Open", OpenPacked, kTextured}},
    {"textured x 10, packed `Export`", "the same", 13,
        {"textured10/Export", WritePacked, kLargeTextured}, {"textured/Export", WritePacked, kTextured}},
};
// clang-format on

constexpr double kPeakLimit = 2.5;

// Maps about as many pages as the largest scenes need. Left to itself, the heap would still be growing after
// several runs.
void WarmHeap() {
    constexpr std::size_t kSize = std::size_t{5} << 30;
    std::vector<char> pages(kSize, 1);
    benchmark::DoNotOptimize(pages.data());
}

void RegisterTimings() {
    std::set<std::string> names;
    for (const Row& row : kRows) {
        for (const std::string_view road : kRoads) {
            for (const Timing& timing : {row.m_Floor, row.m_Work}) {
                if (!names.insert(timing.NameOn(road)).second) continue;
                const auto run = [=](benchmark::State& state) {
                    ChooseRoad(road);
                    timing.m_pWork(state, timing.m_pScene());
                };
                benchmark::RegisterBenchmark(timing.NameOn(road).c_str(), run)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

// Shows and keeps the fastest repetition of each timing: whatever else the machine does can only add time.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    FastestReporter() : ConsoleReporter(OO_None) { SetOutputStream(&std::cerr); }

    void ReportRuns(const std::vector<Run>& runs) override {
        if (runs.front().run_type == Run::RT_Aggregate) return;
        const Run& fastest = *std::min_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
            return a.GetAdjustedRealTime() < b.GetAdjustedRealTime();
        });
        m_Milliseconds[fastest.run_name.function_name] = fastest.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns({fastest});
    }

    std::map<std::string, double> m_Milliseconds;
};

// Standard output, which the library is kept from: the template-based reader prints "Problem" there for
// every document without lights or cameras.
std::FILE* s_pTable = nullptr;

struct Measure {
    double m_Work;
    double m_Floor;
};

// Leaves out a row that the filter kept from running. False when a road exceeds the limit.
template <class MeasureOn>
bool PrintRow(const char* work, const char* floor, double limit, const char* unit, MeasureOn measureOn) {
    std::vector<Measure> measures;
    for (const std::string_view road : kRoads) {
        measures.push_back(measureOn(road));
        if (measures.back().m_Work == 0 || measures.back().m_Floor == 0) return true;
    }
    bool within = true;
    std::fprintf(s_pTable, "| %s | %s | %g x |", work, floor, limit);
    for (const Measure& measure : measures) {
        const double ratio = measure.m_Work / measure.m_Floor;
        std::fprintf(s_pTable, " **%.*f x** (%.1f / %.1f %s)%s |", limit < 3 ? 2 : 1, ratio, measure.m_Work,
                     measure.m_Floor, unit, ratio <= limit ? "" : " EXCEEDED");
        within &= ratio <= limit;
    }
    std::fprintf(s_pTable, "\n");
    return within;
}

bool PrintTable(std::map<std::string, double>& milliseconds) {
    std::fprintf(s_pTable,
                 "\n| Work | Floor | At most | Template road | Streamer road |\n|---|---|---|---|---|\n");
    bool within = true;
    for (const Row& row : kRows) {
        within &= PrintRow(row.m_pWorkText, row.m_pFloorText, row.m_Limit, "ms", [&](std::string_view road) {
            return Measure{milliseconds[row.m_Work.NameOn(road)], milliseconds[row.m_Floor.NameOn(road)]};
        });
    }
    // The memory rows run when the first row does.
    if (!milliseconds[kRows[0].m_Work.NameOn(kRoads[0])]) return within;
    for (const bool zip : {false, true}) {
        const char* work =
            zip ? "dense, peak memory of `Open`, zip file" : "dense, peak memory of `Open`, packed file";
        within &= PrintRow(work, "the packed size", kPeakLimit, "MB", [&](std::string_view road) {
            ChooseRoad(road);
            return Measure{MeasurePeakOfOpen(kDense(), zip) / 1e6, ExportPacked(kDense()).m_Size / 1e6};
        });
    }
    return within;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    // A report would mean that part of a scene was left out.
    VEKSetCheckSink([](const VEKCheckReport&) { Require(false, "a check"); });

    s_pTable = fdopen(dup(STDOUT_FILENO), "w");
    Require(s_pTable && std::freopen("/dev/null", "w", stdout), "redirecting standard output");

    WarmHeap();
    RegisterTimings();
    FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return PrintTable(reporter.m_Milliseconds) ? EXIT_SUCCESS : EXIT_FAILURE;
}
