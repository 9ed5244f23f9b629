#pragma once

#include "../Acquisition/Flagging/nxlogflaggingtestsupport.h"
#include "SystemLog/nxwriterlogcond.h"

#include <QObject>
#include <QString>

#include <list>
#include <string>
#include <vector>

namespace NxTest {

// The two logs a running recording writes on the card of a model, the events log and the
// flagging log, as the log thread and the acquisition build them. The configuration and the
// state machines must be provided, and the card mounted.
class RecordingLogs {
public:
    // 2019-03-04 10:15:42 UTC: the time of the line and of the disturbance that open them.
    static constexpr unsigned SECONDS = 1551694542u;

    explicit RecordingLogs(QString const& model)
        : m_events(&m_sink, model), m_flagging(nullptr, &m_sink, model, nullptr)
    {
        m_events.setPeriodWrite(1);
        m_flagging.setPeriodWrite(1);
    }
    // While a recording runs that started before SECONDS: a line opens the events log, then a
    // disturbance the flagging log.
    void open()
    {
        Nx::NxAdvancedTimeSpec at(Nx::NxTimeSpec(SECONDS, 0), 0);
        at.setSeparatorSubSeconds(QString());
        m_events.setEventLog(Nx::NxEventLog(QStringLiteral("recorded\n"), at));
        std::list<NxAcquisition::NxDisturbance> dips{NxLogFlaggingTest::logFlaggingDip(Nx::NxTimeSpec(SECONDS, 0))};
        m_flagging.newDisturbance(&dips);
    }
    // Their files, below the model's "Log" folder, events log first.
    static std::vector<std::string> names()
    {
        return {"System_Events/2019-03-04_10h15m42+00h00.log", "Class-A_Events/2019-03-04_10h15m42+00h00.class"};
    }
    bool stopped() const
    {
        return m_events.getStatusSystemLog() == NxSystemLog::STATUS_STOPPED &&
               m_flagging.getStatusSystemLog() == NxSystemLog::STATUS_STOPPED;
    }

private:
    QObject m_sink;
    NxSystemLog::NxWriterLogCond m_events;
    NxAcquisition::NxProcessorLogFlagging m_flagging;
};

} // namespace NxTest
