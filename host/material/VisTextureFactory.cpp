#include "host/material/VisTextureFactory.h"

#include <atomic>

#include "host/image/VEKPixelImage.h"

namespace {

std::uint32_t TakeId() {
    static std::atomic<std::uint32_t> s_LastId{IVisTexture::kNoId};
    return s_LastId.fetch_add(1, std::memory_order_relaxed) + 1;
}

class ImageTexture final : public IVisTexture {
public:
    explicit ImageTexture(VEKPixelImage& image) : m_spImage(ShareRef(&image)) {}

    std::uint32_t GetId() const override { return m_Id; }
    std::uint32_t GetMipLevelCount() const override { return m_spImage->GetLayout().m_MipLevelCount; }
    VEKPixelImage* GetImage() const override { return m_spImage.Get(); }

    VisTextureKind GetKind() const override {
        if (!m_spImage->IsCubeMap()) return VisTextureKind::eFlat;
        return GetMipLevelCount() > 1 ? VisTextureKind::eCubeMapWithMipMap : VisTextureKind::eCubeMap;
    }

private:
    Ref<VEKPixelImage> m_spImage;
    std::uint32_t m_Id = TakeId();
};

}  // namespace

IVisTexturePtr VisTextureFactory::CreateTexture(VEKPixelImage* image) {
    if (!image) return nullptr;
    return MakeRef<ImageTexture>(*image);
}

IVisTexturePtr VisTextureFactory::CreateTextureFromFile(const std::string& path) {
    return CreateTexture(VEKPixelImage::CreateFromFile(path).Get());
}
