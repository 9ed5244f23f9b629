#pragma once

#include "Monitor/Tools/pubnxlogger.h"

#include <QString>

// The log lines of NxSessionTrendElement, shared by its sources only: every line is
// filed under the class's name.
namespace NxMonit {

template <typename T> void trendElementLog(const char* format, T const& value)
{
    NxLogger::instance()->info(QStringLiteral("NxSessionTrendElement"), format, value);
}

inline void trendElementLog(const char* text)
{
    NxLogger::instance()->info(QStringLiteral("NxSessionTrendElement"), "{}", text);
}

template <typename T, typename U> void trendElementLog2(const char* format, T const& a, U const& b)
{
    NxLogger::instance()->info(QStringLiteral("NxSessionTrendElement"), "{}", fmt::format(fmt::runtime(format), a, b));
}

} // namespace NxMonit
