#pragma once

#include "Common/nxadvancedtimestamp.h"

#include <QEvent>
#include <QString>

namespace Nx {

// One line for the system log (type 1004).
class NxEventLog : public QEvent {
public:
    static constexpr QEvent::Type TYPE = QEvent::Type(1004);

    NxEventLog(QString const& log, NxAdvancedTimeSpec const& time);
    ~NxEventLog() override;

    QString const& log() const { return m_log; }
    void setLog(QString const& log) { m_log = log; }
    // A full copy, format and tolerance included.
    NxAdvancedTimeSpec time() const { return m_time; }
    // Copies the time only, by the stamps' assignment rule.
    void setTime(NxAdvancedTimeSpec const& time) { m_time = time; }

private:
    QString m_log;
    NxAdvancedTimeSpec m_time;
};

} // namespace Nx
