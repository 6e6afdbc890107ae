#pragma once

#include <benchmark/benchmark.h>

#include "host/scene/VEKRep.h"

// What is timed. Each takes the road that the environment chooses.

// The library's work, releasing its result included.
void OpenPacked(benchmark::State& state, VEKRep& scene);
void OpenZip(benchmark::State& state, VEKRep& scene);
void WritePacked(benchmark::State& state, VEKRep& scene);
void WriteZip(benchmark::State& state, VEKRep& scene);

// The floors, with their buffers and their parser or codec made beforehand.
void CopyPacked(benchmark::State& state, VEKRep& scene);
void ParseManifest(benchmark::State& state, VEKRep& scene);
void InflateEntries(benchmark::State& state, VEKRep& scene);
void DeflateEntries(benchmark::State& state, VEKRep& scene);

// The most memory that a fresh process with an ordinary heap holds to open the scene's file, in bytes.
double MeasurePeakOfOpen(VEKRep& scene, bool zip);
