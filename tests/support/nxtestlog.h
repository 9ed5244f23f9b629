#pragma once

#include <log4cplus/appender.h>
#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>
#include <log4cplus/spi/loggingevent.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace NxTest {

// The messages of one logger, from any thread, while the object lives.
class LogLines {
public:
    explicit LogLines(const char* loggerName)
        : m_logger(log4cplus::Logger::getInstance(LOG4CPLUS_TEXT(loggerName))), m_capture(new Capture),
          m_appender(m_capture)
    {
        m_logger.setLogLevel(log4cplus::TRACE_LOG_LEVEL);
        m_logger.addAppender(m_appender);
    }
    ~LogLines() { m_logger.removeAppender(m_appender); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> all() { return m_capture->all(); }
    // Lines holding the text.
    int count(std::string const& text)
    {
        const std::vector<std::string> lines = all();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](std::string const& l) { return l.find(text) != std::string::npos; }));
    }

private:
    class Capture : public log4cplus::Appender {
    public:
        ~Capture() override { destructorImpl(); }
        void close() override {}
        std::vector<std::string> all()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_lines;
        }

    protected:
        void append(const log4cplus::spi::InternalLoggingEvent& event) override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(event.getMessage());
        }

    private:
        std::mutex m_mutex;
        std::vector<std::string> m_lines;
    };

    log4cplus::Logger m_logger;
    Capture* m_capture;
    log4cplus::SharedAppenderPtr m_appender;
};

} // namespace NxTest
