/*
 * Keeps one registry of log4cplus loggers by class name and sends each message both to its logger
 * and to the system log. Making or deleting a registry moves a shared counter, which makes every
 * NxLoggerOnce register its class again at its next ensure().
 */
#include "Monitor/Tools/nxlogger.h"

#include "Monitor/Tools/nxloggeronce.h"
#include "Monitor/Tools/nxsingleton.h"
#include "Monitor/Tools/pubnxlogger.h"

namespace NxMonit {

NxLogger::NxLogger()
{
    NxLoggerOnce::registryChanged();
}

NxLogger::~NxLogger()
{
    NxLoggerOnce::registryChanged();
}

PubNxLogger* NxLogger::instance()
{
    return Singleton<PubNxLogger>::instance();
}

void NxLogger::destroy()
{
    Singleton<PubNxLogger>::destroy();
}

void NxLogger::appendLog(QString className)
{
    if (m_loggers.contains(className))
        return;
    m_loggers.insert(className, NX_LOGGER(className.toLatin1().toStdString()));
}

bool NxLogger::loggerOf(QString const& className, log4cplus::Logger& logger) const
{
    const std::string name = className.toUtf8().toStdString();
    // Asked before NX_LOGGER, which would create a missing logger and so make an unknown name log.
    if (!log4cplus::Logger::exists(name))
        return false;
    const auto it = m_loggers.constFind(className);
    // A name that the configuration knows but no class registered still logs.
    logger = it != m_loggers.constEnd() ? it.value() : NX_LOGGER(name);
    return true;
}

void NxLogger::write(log4cplus::Logger const& logger, std::string const& message)
{
    NX_INFO(logger, "{}", message);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_INFO, message);
}

void NxLoggerOnce::registerNow()
{
    // instance() may build the registry and move the counter, so m_seen is read from it only
    // afterwards.
    NxLogger::instance()->appendLog(QString::fromLatin1(m_className));
    m_seen.store(s_registry.load(std::memory_order_acquire), std::memory_order_relaxed);
}

} // namespace NxMonit
