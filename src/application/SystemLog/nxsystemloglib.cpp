#include "nxsystemloglib.h"

#include "nxeventlog.h"
#include "nxsystemlogmanager.h"

#include <QCoreApplication>

#include <ctime>
#include <mutex>
#include <regex>
#include <sstream>

namespace NxSystemLog {

namespace {
// Guards the pointer and the posting together, so a manager never goes away between the
// read and the post.
std::mutex& managerMutex()
{
    static std::mutex mutex;
    return mutex;
}
NxSystemLogManager* l_g_manager = nullptr;

char const* levelText(NxSystemLogType type)
{
    switch (type) {
    case SYSTEM_LOG_TRACE:
        return TRACE_STRING;
    case SYSTEM_LOG_DEBUG:
        return DEBUG_STRING;
    case SYSTEM_LOG_INFO:
        return INFO_STRING;
    case SYSTEM_LOG_WARN:
        return WARN_STRING;
    case SYSTEM_LOG_ERROR:
        return ERROR_STRING;
    case SYSTEM_LOG_FATAL:
        return FATAL_STRING;
    }
    return nullptr;
}
} // namespace

void setSystemLogManager(NxSystemLogManager* manager)
{
    std::lock_guard<std::mutex> lock(managerMutex());
    l_g_manager = manager;
}

NxSystemLogManager* systemLogManager()
{
    std::lock_guard<std::mutex> lock(managerMutex());
    return l_g_manager;
}

Nx::NxAdvancedTimeSpec logTimeNow()
{
    struct timespec now {};
    timespec_get(&now, TIME_UTC);
    Nx::NxAdvancedTimeSpec time(
        Nx::NxTimeSpec(static_cast<unsigned int>(now.tv_sec), static_cast<unsigned int>(now.tv_nsec)), 0);
    time.setSeparatorSubSeconds(QString());
    return time;
}

std::string hideSecrets(std::string text)
{
    // name, then ":" or "=" (quotes and blanks allowed around), then the value: a quoted
    // value runs to its closing quote, blanks and commas included. The value is scanned by
    // hand: the regex engine recurses once per character and a long value would exhaust
    // the stack.
    static const std::regex secret(
        "(?:pass[ _-]?(?:word|phrase)|passwd|pwd|psk|secret|(?:wpa|wep|private|secret|api|encryption|relay)"
        "[ _-]?key)[\"']?\\s*[:=]\\s*",
        std::regex::icase);
    static const std::string stops = " \t\r\n\f\v,;\"'}";
    std::string out;
    std::size_t done = 0;
    std::smatch match;
    auto from = text.cbegin();
    while (std::regex_search(from, text.cend(), match, secret)) {
        const std::size_t start = std::size_t(match[0].second - text.cbegin());
        std::size_t end = start;
        std::string mask = "***";
        if (start < text.size() && (text[start] == '"' || text[start] == '\'')) {
            const std::size_t close = text.find(text[start], start + 1);
            end = close == std::string::npos ? text.size() : close + 1;
            mask = text[start] + mask + text[start];
        } else {
            end = text.find_first_of(stops, start);
            if (end == std::string::npos)
                end = text.size();
        }
        out.append(text, done, start - done);
        if (end > start)
            out += mask;
        done = end;
        from = text.cbegin() + std::ptrdiff_t(end);
    }
    out.append(text, done, std::string::npos);
    return out;
}

std::string formatLogLine(NxSystemLogType type, std::string const& text, Nx::NxAdvancedTimeSpec const& time)
{
    std::ostringstream line;
    line << '[' << time.toString(Nx::UTC_ZONE_LABEL, false).toStdString() << "] ";
    if (char const* level = levelText(type))
        line << level << " - ";
    line << hideSecrets(text) << '\n';
    return line.str();
}

void NxSystemLogLib(NxSystemLogType type, std::string text)
{
    const Nx::NxAdvancedTimeSpec time = logTimeNow();
    const std::string line = formatLogLine(type, text, time);
    std::lock_guard<std::mutex> lock(managerMutex());
    if (!l_g_manager)
        return;
    QCoreApplication::postEvent(l_g_manager, new Nx::NxEventLog(QString::fromStdString(line), time));
}

} // namespace NxSystemLog
