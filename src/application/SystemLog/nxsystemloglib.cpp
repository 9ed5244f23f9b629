#include "SystemLog/nxsystemloglib.h"

#include "Common/nxeventlog.h"
#include "SystemLog/nxsystemlogmanager.h"

#include <QCoreApplication>

#include <cstring>
#include <mutex>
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
    // The instrument's clock, the one the recordings' starts come from: the per-recording log
    // compares its lines with those starts and names its files after them.
    Nx::NxAdvancedTimeSpec time(Nx::NxAdvancedTimeSpec::CurrentDateToTimespec(), 0);
    time.setSeparatorSubSeconds(QString());
    return time;
}

namespace {
const char* const tc_c_secretKeyPrefixes[] = {"wpa", "wep", "private", "secret", "api", "encryption", "relay"};

bool isSecretNameJoint(char c)
{
    return c == ' ' || c == '_' || c == '-';
}

bool isLogBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whether text[from, end) ends with word (lower case), without regard to case; start is
// then where the word begins.
bool endsWithWord(std::string const& text, std::size_t from, std::size_t end, const char* word, std::size_t* start)
{
    const std::size_t n = std::strlen(word);
    if (end < from || end - from < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[end - n + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    *start = end - n;
    return true;
}

// Whether a secret's name ends at end: pass[ _-](word|phrase), passwd, pwd, psk, secret,
// or one of the key prefixes, [ _-] and key.
bool secretNameEndsAt(std::string const& text, std::size_t from, std::size_t end)
{
    std::size_t start = 0;
    for (const char* word : {"word", "phrase"}) {
        if (!endsWithWord(text, from, end, word, &start))
            continue;
        if (start > from && isSecretNameJoint(text[start - 1]))
            --start;
        if (endsWithWord(text, from, start, "pass", &start))
            return true;
    }
    for (const char* name : {"passwd", "pwd", "psk", "secret"})
        if (endsWithWord(text, from, end, name, &start))
            return true;
    if (endsWithWord(text, from, end, "key", &start)) {
        if (start > from && isSecretNameJoint(text[start - 1]))
            --start;
        for (const char* prefix : tc_c_secretKeyPrefixes)
            if (endsWithWord(text, from, start, prefix, &start))
                return true;
    }
    return false;
}
} // namespace

std::string hideSecrets(std::string text)
{
    // A secret is a name, ":" or "=" (a quote and blanks allowed around), then the value: a
    // quoted value runs to its closing quote, blanks and commas included. The separators are
    // found first and the names checked backwards from them, so a line without either costs
    // one scan; lines come from every thread, the measurement ones included.
    static const char tc_c_separators[] = ":=";
    static const char tc_c_valueStops[] = " \t\r\n\f\v,;\"'}";
    std::size_t separator = text.find_first_of(tc_c_separators);
    if (separator == std::string::npos)
        return text;
    std::string out;
    std::size_t done = 0;
    while (separator != std::string::npos) {
        std::size_t nameEnd = separator;
        while (nameEnd > done && isLogBlank(text[nameEnd - 1]))
            --nameEnd;
        if (nameEnd > done && (text[nameEnd - 1] == '"' || text[nameEnd - 1] == '\''))
            --nameEnd;
        if (!secretNameEndsAt(text, done, nameEnd)) {
            separator = text.find_first_of(tc_c_separators, separator + 1);
            continue;
        }
        std::size_t start = separator + 1;
        while (start < text.size() && isLogBlank(text[start]))
            ++start;
        std::size_t end = start;
        std::string mask = "***";
        if (start < text.size() && (text[start] == '"' || text[start] == '\'')) {
            const std::size_t close = text.find(text[start], start + 1);
            end = close == std::string::npos ? text.size() : close + 1;
            mask = text[start] + mask + text[start];
        } else {
            end = text.find_first_of(tc_c_valueStops, start);
            if (end == std::string::npos)
                end = text.size();
        }
        out.append(text, done, start - done);
        if (end > start)
            out += mask;
        done = end;
        separator = end < text.size() ? text.find_first_of(tc_c_separators, end) : std::string::npos;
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
