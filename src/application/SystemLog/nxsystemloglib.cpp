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
    // name, then ":" or "=" (quotes and blanks allowed around), then the value.
    static const std::regex secret(
        "((?:pass[ _-]?(?:word|phrase)|passwd|pwd|psk|secret|(?:wpa|wep|private|secret|api|encryption|relay)"
        "[ _-]?key)[\"']?\\s*[:=]\\s*[\"']?)([^\\s,;\"'}]+)",
        std::regex::icase);
    return std::regex_replace(text, secret, "$1***");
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
