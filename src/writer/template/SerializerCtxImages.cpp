/*
 * Looks an image up in the template's records before adding it, so a known image gives its earlier
 * index, and prepares and checks the place for temporary image files.
 */
#include "format/TempImageFile.h"
#include "host/system/KYBSysPath.h"
#include "host/system/VEKCheck.h"
#include "writer/template/SerializerCtx.h"

int SerializerCtx::AddPixelImage(VEKPixelImage* image, ImageSlot slot) {
    if (const int known = m_4QVRTemplate.FindImage(image); known >= 0) return known;
    const int index = ImageAdder::AddPixelImage(image, slot);
    // A failed image is not registered, so a later call tries it again.
    if (index >= 0) m_4QVRTemplate.RegisterImage(*image, index);
    return index;
}

void SerializerCtx::PrepareTempDirectory() const {
    CheckTrue(Succeeded(KYBSysPath(TempImageFile::GetDirectory()).MakeDir()),
              "SUCCEEDED(tmpFullPath.MakeDir())");
}

void SerializerCtx::CheckTempFileRemoved(bool isRemoved) const {
    CheckTrue(isRemoved, "SUCCEEDED(tmpFullPath.Remove())");
}
