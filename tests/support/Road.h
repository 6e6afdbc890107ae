#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "support/ScopedEnv.h"

enum class Road { eTemplate, eStreamer };

inline std::ostream& operator<<(std::ostream& stream, Road road) {
    return stream << (road == Road::eTemplate ? "Template" : "Streamer");
}

// Readers and writers made while this lives take the given road.
class ScopedRoad {
public:
    explicit ScopedRoad(Road road)
        : m_Reader("Visu4QVR_ImporterNew", road == Road::eStreamer ? "1" : nullptr),
          m_Writer("Visu4QVR_ExporterNew", road == Road::eStreamer ? "1" : nullptr) {}

private:
    ScopedEnv m_Reader;
    ScopedEnv m_Writer;
};

// Fixture of the tests that run once per road.
class RoadTest : public testing::TestWithParam<Road> {
protected:
    // The expectation that holds on the road under test.
    template <class T>
    T ByRoad(T onTemplate, T onStreamer) const {
        return GetParam() == Road::eTemplate ? onTemplate : onStreamer;
    }

private:
    ScopedRoad m_Road{GetParam()};
};

#define RUN_ON_BOTH_ROADS(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Roads, Suite, testing::Values(Road::eTemplate, Road::eStreamer), \
                             testing::PrintToStringParamName())
