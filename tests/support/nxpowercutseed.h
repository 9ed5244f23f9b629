#pragma once

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace NxTest {

// The seed that places the cuts of a power-cut test: NX_POWERCUT_SEED when it is set, else
// the test's own (a fresh one for a test that varies its cuts from run to run). The seed is
// printed, kept with the test's result, and named with the command that replays it in every
// failure of the test while this object lives.
class PowerCutSeed {
public:
    PowerCutSeed() : PowerCutSeed(std::random_device{}()) {}
    explicit PowerCutSeed(unsigned fallback)
        : m_value(chosen(fallback)), m_replay(replay(m_value)), m_trace(__FILE__, __LINE__, m_replay)
    {
        std::printf("%s\n", m_replay.c_str());
        std::fflush(stdout);
        ::testing::Test::RecordProperty("powercut_seed", std::to_string(m_value));
    }
    PowerCutSeed(const PowerCutSeed&) = delete;
    PowerCutSeed& operator=(const PowerCutSeed&) = delete;

    unsigned value() const { return m_value; }

private:
    static unsigned chosen(unsigned fallback)
    {
        char const* given = std::getenv("NX_POWERCUT_SEED");
        if (!given || !*given)
            return fallback;
        char* end = nullptr;
        const unsigned long value = std::strtoul(given, &end, 10);
        // A seed that cannot be read would silently replay another run.
        if (*end != '\0' || value > 0xFFFFFFFFul) {
            ADD_FAILURE() << "NX_POWERCUT_SEED is not a seed: " << given;
            return fallback;
        }
        return unsigned(value);
    }
    static std::string replay(unsigned seed)
    {
        ::testing::TestInfo const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string text = "power-cut seed " + std::to_string(seed) +
                           ", replayed by: NX_POWERCUT_SEED=" + std::to_string(seed) + " " +
                           QCoreApplication::applicationFilePath().toStdString();
        if (info)
            text += std::string(" --gtest_filter=") + info->test_suite_name() + "." + info->name();
        return text;
    }

    unsigned m_value;
    std::string m_replay;
    ::testing::ScopedTrace m_trace;
};

} // namespace NxTest
