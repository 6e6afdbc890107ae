#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "format/PooledMap.h"

// The standard hash of an integer is the integer, so a document could list multiples of the bucket count and
// make every lookup linear. Here neighbours stay neighbours, but each run of them starts at a secret place.
class IndexHash {
public:
    std::size_t operator()(std::int32_t index) const noexcept {
        const auto bits = static_cast<std::uint32_t>(index);
        return static_cast<std::size_t>(bits + ((bits / kRunLength * m_Secret) >> 32));
    }

private:
    static constexpr std::uint32_t kRunLength = 256;

    static std::uint64_t GetSecret() {
        static const std::uint64_t s_Secret = [] {
            std::random_device source;
            return std::uniform_int_distribution<std::uint64_t>()(source);
        }();
        return s_Secret;
    }

    std::uint64_t m_Secret = GetSecret();
};

// A map whose keys are indices as a document gives them, whether they name anything or not.
template <class Value>
using IndexMap = PooledHashMap<std::int32_t, Value, IndexHash>;
