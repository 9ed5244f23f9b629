#include "SystemLog/nxwriterlogrotate.h"

#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

namespace NxSystemLog {

NxWriterLogRotate::NxWriterLogRotate(QObject* receiver, e_storagedevice device, QString const& name, QObject* parent)
    : NxWriterLog(receiver, device, name, parent), m_retry(this), m_logger(NX_LOGGER("NxWriterLogRotate"))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &NxWriterLogRotate::slotRetry);
}

NxWriterLogRotate::~NxWriterLogRotate() = default;

void NxWriterLogRotate::writeEventLog(QString const& text)
{
    sendData(text, true);
}

void NxWriterLogRotate::setErrorSystemLog(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op)
{
    NxWriterLog::setErrorSystemLog(path, op);
    if (!m_retry.isActive())
        m_retry.start(m_periodWrite);
}

void NxWriterLogRotate::lineDropped()
{
    ++m_lost;
    ++m_lostTotal;
}

void NxWriterLogRotate::slotRetry()
{
    if (!m_error)
        return;
    if (m_status != STATUS_STOPPED) {
        // Still closing after the failure: try again one period later.
        m_retry.start(m_periodWrite);
        return;
    }
    m_error = false;
    if (m_lost > 0) {
        const std::string note = "System log: " + std::to_string(m_lost) + " lines lost after a write error";
        m_lost = 0;
        NX_WARN(m_logger, "{}", note);
        const Nx::NxAdvancedTimeSpec now = logTimeNow();
        pushEventLog(Nx::NxEventLog(QString::fromStdString(formatLogLine(SYSTEM_LOG_WARN, note, now)), now));
    }
}

} // namespace NxSystemLog
