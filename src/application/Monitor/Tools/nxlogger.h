#pragma once

#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <string>

namespace NxMonit {

class PubNxLogger;

// The monitoring library's loggers, one log4cplus logger per class, named after the class.
// A class registers its name in its constructor and reports rejected values as INFO
// messages, which go to log4cplus and to the system log. The map is not locked: the
// library runs on the GUI thread.
class NxLogger : public QObject {
    Q_OBJECT
public:
    static PubNxLogger* instance();
    // Deletes the registry; the next instance() starts an empty one.
    static void destroy();

    // Stores the log4cplus logger of the name (made in the hierarchy when needed); a name
    // already registered keeps its entry.
    void appendLog(QString className);

    // Formats one "{}" with the value ({fmt}: integers, doubles, texts, QString) and logs
    // it at INFO under the class's logger, then writes it to the system log whatever the
    // logger's level. A name that neither the registry nor log4cplus knows logs nothing.
    template <typename T>
    void info(QString const& className, const char* format, T const& value)
    {
        log4cplus::Logger logger;
        if (!loggerOf(className, logger))
            return;
        std::string message;
        try {
            message = fmt::format(fmt::runtime(format), value);
        } catch (fmt::format_error const&) {
            message = format; // a wrong format still says where the value was rejected
        }
        write(logger, message);
    }

protected:
    NxLogger();
    ~NxLogger() override;

private:
    bool loggerOf(QString const& className, log4cplus::Logger& logger) const;
    static void write(log4cplus::Logger const& logger, std::string const& message);

    QMap<QString, log4cplus::Logger> m_loggers;
};

} // namespace NxMonit
