#pragma once

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace NxTest {

// The seed of a randomised test: the environment variable's value when it is set, else the
// test's own (a fresh one for a test that varies from run to run). The seed is printed, kept
// with the test's result, and named with the command that replays it in every failure of the
// test while this object lives.
class TestSeed {
public:
    // what names the seed in the texts ("power-cut"), property is the result's key.
    TestSeed(const char* what, const char* variable, const char* property, unsigned fallback)
        : m_value(chosen(variable, fallback)), m_replay(replay(what, variable, m_value)),
          m_trace(__FILE__, __LINE__, m_replay)
    {
        std::printf("%s\n", m_replay.c_str());
        std::fflush(stdout);
        ::testing::Test::RecordProperty(property, std::to_string(m_value));
    }
    TestSeed(const TestSeed&) = delete;
    TestSeed& operator=(const TestSeed&) = delete;

    unsigned value() const { return m_value; }

private:
    static unsigned chosen(const char* variable, unsigned fallback)
    {
        char const* given = std::getenv(variable);
        if (!given || !*given)
            return fallback;
        char* end = nullptr;
        const unsigned long value = std::strtoul(given, &end, 10);
        // A seed that cannot be read would silently replay another run.
        if (*end != '\0' || value > 0xFFFFFFFFul) {
            ADD_FAILURE() << variable << " is not a seed: " << given;
            return fallback;
        }
        return unsigned(value);
    }
    static std::string replay(const char* what, const char* variable, unsigned seed)
    {
        ::testing::TestInfo const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string text = std::string(what) + " seed " + std::to_string(seed) + ", replayed by: " + variable + "=" +
                           std::to_string(seed) + " " + QCoreApplication::applicationFilePath().toStdString();
        if (info)
            text += std::string(" --gtest_filter=") + info->test_suite_name() + "." + info->name();
        return text;
    }

    unsigned m_value;
    std::string m_replay;
    ::testing::ScopedTrace m_trace;
};

} // namespace NxTest
