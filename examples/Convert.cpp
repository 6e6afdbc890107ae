#include <VEK4QVRExportSettings.h>
#include <VEK4QVRReader.h>
#include <VEKExportTo4QVR.h>

// Convert IN OUT: reads a document of any version and container, and writes its scene as a packed file.
int main(int argc, char** argv) {
    VEKRep* scene = nullptr;
    if (argc != 3 || !VEK4QVRReader().Open(argv[1], scene)) return 1;

    VEK4QVRExportSettings settings;
    settings.m_ZipOutput = false;
    const VEKStatus status = VEKExportTo4QVR().Export(argv[2], *scene, settings);
    scene->Release();
    return Succeeded(status) ? 0 : 1;
}
