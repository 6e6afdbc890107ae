#pragma once

#include <string_view>

// Each target takes any bytes, and tells whether they gave a scene on both roads, or an image. A broken
// promise of the library throws std::logic_error; all other faults are for the sanitizers to find.

// A packed document in memory.
bool FuzzPacked(std::string_view input);

// A file, as a rule a zip archive.
bool FuzzZip(std::string_view input);

// A manifest, whose binaries may name the files of fuzz/payloads.
bool FuzzValues(std::string_view input);

// An image file. What it gives is converted and written in every way.
bool FuzzImage(std::string_view input);
