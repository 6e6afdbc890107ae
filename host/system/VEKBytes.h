#pragma once

#include <cstddef>
#include <memory>
#include <span>

// An owned block of bytes. Unlike a vector it is not cleared when made, so memory that is reserved for a
// declared size and never filled is never touched.
class VEKBytes {
public:
    VEKBytes() = default;
    explicit VEKBytes(std::size_t size) : m_pData(new char[size]), m_Size(size) {}

    char* data() { return m_pData.get(); }
    const char* data() const { return m_pData.get(); }
    std::size_t size() const { return m_pData ? m_Size : 0; }
    const char* begin() const { return data(); }
    const char* end() const { return data() + size(); }
    std::span<const char> Span() const { return {data(), size()}; }

private:
    std::unique_ptr<char[]> m_pData;
    std::size_t m_Size = 0;
};
