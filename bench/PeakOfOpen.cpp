// PeakOfOpen FILE   opens a document, and prints on standard error the most bytes that the process held.

#include <fstream>
#include <iostream>
#include <string>

#include "VEK4QVRReader.h"

int main(int argc, char** argv) {
    VEKRep* root = nullptr;
    if (argc != 2 || !VEK4QVRReader().Open(argv[1], root)) return 1;
    root->Release();

    // getrusage would count the memory of the process that started this one.
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") continue;
    std::size_t kibibytes = 0;
    if (!(status >> kibibytes)) return 1;
    std::cerr << kibibytes * 1024 << '\n';
}
