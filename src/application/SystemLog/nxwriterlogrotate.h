#pragma once

#include "SystemLog/nxwriterlog.h"

namespace NxSystemLog {

// The system log of the user partition: one file rewritten in place, never beyond
// 1,048,576 bytes (its newest half is kept when it would grow beyond).
//
// After a failure it does not stay silent: lines are counted while it is stopped, and one
// write period later it opens its file again; the first line then says how many were lost.
class NxWriterLogRotate : public NxWriterLog {
    Q_OBJECT
public:
    static constexpr unsigned int MAX_SIZE = 1048576;

    NxWriterLogRotate(QObject* receiver, e_storagedevice device, QString const& name, QObject* parent = nullptr);
    ~NxWriterLogRotate() override;

    unsigned long long lostLines() const { return m_lostTotal; }

public slots:
    void writeEventLog(QString const& text) override;
    void setErrorSystemLog(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op) override;
    // The retry period has passed.
    void slotRetry();

protected:
    void lineDropped() override;

private:
    QTimer m_retry;
    unsigned long long m_lost = 0;      // since the last failure
    unsigned long long m_lostTotal = 0; // since start-up
    log4cplus::Logger m_logger;
};

} // namespace NxSystemLog
