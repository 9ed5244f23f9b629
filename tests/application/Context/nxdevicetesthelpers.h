/*
 * Gives the device context tests three tools: a wait that keeps the event loop running, a capture
 * of one logger's lines, and a recorder for the device settings hooks. Capture and recorder both
 * register on construction or install() and unregister in their destructors, so they must live as
 * long as the code under test may log or call a hook.
 */
#pragma once

#include "Context/Device/nxdevicesettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <log4cplus/appender.h>
#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <functional>
#include <string>
#include <vector>

namespace NxTest {

// Processes events until the condition holds or the time is up; returns the condition.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
{
    // The condition is evaluated again for the return value, so it must have no side effects. With
    // a timeout of 0 no events are processed.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// Lines written to a logger, kept by level and text.
class LevelLines : public log4cplus::Appender {
public:
    // log4cplus wants this call in the most derived destructor, because it calls the virtual
    // close().
    ~LevelLines() override { destructorImpl(); }
    void close() override {}
    std::vector<std::pair<std::string, std::string>> lines;

protected:
    void append(const log4cplus::spi::InternalLoggingEvent& event) override
    {
        // Only the exact levels are named; FATAL, for example, is kept as OTHER.
        const std::string level = event.getLogLevel() == log4cplus::ERROR_LOG_LEVEL  ? "ERROR"
                                  : event.getLogLevel() == log4cplus::WARN_LOG_LEVEL ? "WARN"
                                                                                     : "OTHER";
        lines.emplace_back(level, event.getMessage());
    }
};

// Captures one logger's lines while it lives.
class LogCapture {
public:
    explicit LogCapture(const char* loggerName)
        : m_logger(log4cplus::Logger::getInstance(loggerName)), m_lines(new LevelLines), m_appender(m_lines)
    {
        m_logger.addAppender(m_appender);
    }
    ~LogCapture() { m_logger.removeAppender(m_appender); }
    // Matches the whole text, not a part of it.
    bool contains(const std::string& level, const std::string& text) const
    {
        for (auto const& line : m_lines->lines)
            if (line.first == level && line.second == text)
                return true;
        return false;
    }
    size_t count(const std::string& level) const
    {
        size_t n = 0;
        for (auto const& line : m_lines->lines)
            n += line.first == level;
        return n;
    }

private:
    log4cplus::Logger m_logger;
    // Must stay declared before m_appender, which is initialised from it and holds the reference
    // that keeps the object alive.
    LevelLines* m_lines;
    log4cplus::SharedAppenderPtr m_appender;
};

// What the device context gave the settings hooks.
struct SettingsRecord {
    std::vector<std::pair<int, bool>> battery;
    std::vector<int> sources;
    std::vector<int> levels;
    bool automatic = false;
    int level = -1;

    // The hooks capture this, so the record must not be copied or moved once installed.
    void install()
    {
        NxCtx::NxDeviceSettings settings;
        settings.batteryDisplay = [this](uint8_t l, bool b) { battery.emplace_back(l, b); };
        settings.updateSource = [this](int s) { sources.push_back(s); };
        settings.brightnessLevel = [this](uint8_t l) {
            levels.push_back(l);
            return 0;
        };
        settings.backlightSetting = [this](bool& a, uint8_t& l) {
            // A negative level plays a device without a stored setting: the outputs stay
            // untouched.
            if (level < 0)
                return false;
            a = automatic;
            l = uint8_t(level);
            return true;
        };
        NxCtx::NxDeviceSettings::install(settings);
    }
    ~SettingsRecord() { NxCtx::NxDeviceSettings::install({}); }
};

} // namespace NxTest
