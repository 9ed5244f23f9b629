#pragma once

#include "../../SystemLog/nxsystemlogtestfixture.h"
#include "nxconfiguration.h"
#include "nxcontextstatemachines.h"
#include "nxdisturbance.h"
#include "nxevent.h"
#include "nxprocessorlogflagging.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace NxLogFlaggingTest {

// Receives the error events the writer posts.
class LogFlaggingErrors : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        codes << static_cast<Nx::NxEvent*>(e)->first();
        return true;
    }
    QList<int> codes;
};

// 2024-03-05 14:07:09 UTC.
constexpr unsigned int LOG_FLAGGING_T0 = 1709647629u;

inline NxCtx::NxRecordingState* logFlaggingTrend()
{
    return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState();
}
inline NxCtx::NxRecordingState* logFlaggingAlarm()
{
    return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->alarmState();
}

// An ended dip of one channel of V1..V3.
inline NxAcquisition::NxDisturbance logFlaggingDip(Nx::NxTimeSpec start, int channel = 0, float volts = 150.0f)
{
    NxAcquisition::NxDisturbance d;
    d.init(NxAcquisition::DISTURBANCE_DIP, MEASURE_PHASE_TO_NEUTRAL);
    d.channelMask = 0x7;
    d.channelCount = 3;
    d.nominalValue = 230.0f;
    d.hysteresis = 2.0f;
    d.threshold = 90.0f;
    d.resVal = volts;
    d.startTime = start;
    d.endTime = start + 100000000LL;
    d.state = 2;
    auto& v = d.voices[size_t(channel)];
    v.state = 2;
    v.startTime = d.startTime;
    v.endTime = d.endTime;
    v.resVal = volts;
    return d;
}

class LogFlaggingFixture : public NxTest::SystemLogTest {
protected:
    void SetUp() override
    {
        NxTest::SystemLogTest::SetUp();
        setRecordingStart(LOG_FLAGGING_T0 - 10);
    }
    void TearDown() override
    {
        logFlaggingTrend()->setStatus(NxCtx::RECORDING_IDLE);
        logFlaggingAlarm()->setStatus(NxCtx::RECORDING_IDLE);
        NxTest::SystemLogTest::TearDown();
    }
    static void setRecordingStart(unsigned int seconds)
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(seconds, 0), 0));
        conf->progAlarm(false)->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(seconds, 0), 0));
    }
    QString folder() const { return m_root.host("/tmp/SD/6103/Log/Class-A_Events"); }
    QStringList files() const { return QDir(folder()).entryList({"*.class"}, QDir::Files, QDir::Name); }
    QByteArray file(int i = 0) const
    {
        const QStringList names = files();
        return i < names.size() ? readAll(folder() + "/" + names[i]) : QByteArray();
    }
    static QJsonObject parse(QByteArray const& text)
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                         << text.toStdString();
        return doc.object();
    }
    static bool stopped(NxAcquisition::NxProcessorLogFlagging& w)
    {
        return waitFor([&] { return w.getStatusSystemLog() == NxSystemLog::STATUS_STOPPED; });
    }

    LogFlaggingErrors m_errors;
};

} // namespace NxLogFlaggingTest
