#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "DateTime/nxdatetimemgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimboard.h"
#include "nxsystemlogtestfixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

// The system log on the simulated board with the instrument's clock set by hand the way the
// date page and SYST:DATE set it (the date settings, then the date and time manager), away
// from the host's clock.

namespace {

using namespace NxTimeApp;
using namespace NxSystemLog;

constexpr int64_t tc_c_second = 1000000000LL;

// The manager's waits end at once; its runs go by in virtual time.
class InstantClock : public NxSyncClock {
public:
    int64_t nowMs() override { return m_ms.load(); }
    void sleepMs(int64_t ms) override
    {
        m_ms += ms > 0 ? ms : 0;
        std::this_thread::yield();
    }
    void interrupt() override {}

private:
    std::atomic<int64_t> m_ms{0};
};

// A stamp "[yyyy-MM-dd_HH'h'mm'm'ss+00h00]" in whole seconds since 1970, or -1.
int64_t stampSeconds(QString const& line)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\[(\\d{4})-(\\d\\d)-(\\d\\d)_(\\d\\d)h(\\d\\d)m(\\d\\d)\\+00h00\\] "));
    const QRegularExpressionMatch m = shape.match(line);
    if (!m.hasMatch())
        return -1;
    const QDateTime t(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                      QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()), Qt::UTC);
    return t.isValid() ? t.toSecsSinceEpoch() : -1;
}

QStringList linesOf(QByteArray const& text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class SystemLogOnTheInstrumentClock : public NxTest::SystemLogTest {
protected:
    void SetUp() override
    {
        NxTest::SystemLogTest::SetUp();
        NxDateTimeEnvironment env = NxDateTimeEnvironment::board();
        env.clock = std::make_shared<InstantClock>();
        m_dateTime = std::make_unique<NxDateTimeMgr>(std::move(env));
        m_synced = std::make_unique<QSignalSpy>(m_dateTime.get(), &NxDateTimeMgr::notifyFpgaSync);
        ASSERT_TRUE(waitFor([&] { return m_synced->count() == 1; }));
    }
    void TearDown() override
    {
        m_synced.reset();
        m_dateTime.reset();
        NxTest::SystemLogTest::TearDown();
    }
    // The date set as the date page and SYST:DATE set it, once the manager's run after it
    // has put it on the board.
    void setInstrumentDate(QDateTime const& utc)
    {
        const int before = m_synced->count();
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            conf->dateTime(false)->setDateTime(utc);
        }
        ASSERT_TRUE(waitFor([&] { return m_synced->count() > before; }));
    }
    static int64_t instrumentNs() { return NxSim::Board::instance().boardTimeNs(); }
    void setTrend(NxCtx::NxRecordingStatus status)
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        machines->trendState()->setStatus(status);
    }
    QString cardFolder() const
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        return m_root.host(QStringLiteral("/tmp/SD/%1/Log/System_Events")
                               .arg(QString::number(conf->ssi(false)->instrumentModel(), 16)));
    }

    std::unique_ptr<NxDateTimeMgr> m_dateTime;
    std::unique_ptr<QSignalSpy> m_synced;
};

} // namespace

TEST_F(SystemLogOnTheInstrumentClock, LinesAndTheRecordingsLogCarryTheInstrumentsTime)
{
    struct Case {
        const char* name;
        int days; // from the host's date
    };
    for (const Case& c : {Case{"a year ahead", 366}, Case{"a year back", -366}, Case{"ten years ahead", 3653}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(systemLog());
        QDir(cardFolder()).removeRecursively();
        const QDateTime set = QDateTime::fromSecsSinceEpoch(NxSim::Board::realtimeNs() / tc_c_second, Qt::UTC)
                                  .addDays(c.days);
        setInstrumentDate(set);
        const int64_t from = instrumentNs() / tc_c_second;
        ASSERT_LT(std::abs(from - set.toSecsSinceEpoch()), 60) << "the board took the date";

        startLog();
        NxSystemLogLib(SYSTEM_LOG_INFO, "before the recording");
        // A trend started now, as the quick start programmes it.
        QDateTime start = QDateTime::currentDateTimeUtc();
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            conf->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        }
        setTrend(NxCtx::RECORDING_IN_PROGRESS);
        NxSystemLogLib(SYSTEM_LOG_INFO, "recorded 1");
        NxSystemLogLib(SYSTEM_LOG_WARN, "recorded 2");
        setTrend(NxCtx::RECORDING_IDLE);
        NxSystemLogLib(SYSTEM_LOG_INFO, "after the recording");
        stopLog();
        const int64_t to = instrumentNs() / tc_c_second;

        // Every line of the system log, whoever wrote it, is stamped on the instrument's clock.
        const QStringList all = linesOf(readAll(systemLog()));
        ASSERT_GE(all.size(), 4);
        for (QString const& line : all) {
            const int64_t at = stampSeconds(line);
            EXPECT_GE(at, from) << line.toStdString();
            EXPECT_LE(at, to) << line.toStdString();
        }
        for (const char* text : {"INFO - before the recording", "INFO - recorded 1", "WARN - recorded 2",
                                 "INFO - after the recording"})
            EXPECT_EQ(all.filter(QString::fromLatin1(text)).size(), 1) << text;

        // The recording's log: one file named after its first line, holding the recording's
        // lines and nothing from before or after it.
        const QStringList files = QDir(cardFolder()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
        const QStringList card = linesOf(readAll(cardFolder() + QLatin1Char('/') + files.first()));
        ASSERT_FALSE(card.isEmpty());
        EXPECT_EQ(card.filter(QStringLiteral("recorded 1")).size(), 1);
        EXPECT_EQ(card.filter(QStringLiteral("recorded 2")).size(), 1);
        EXPECT_TRUE(card.filter(QStringLiteral("before the recording")).isEmpty());
        EXPECT_TRUE(card.filter(QStringLiteral("after the recording")).isEmpty());
        for (QString const& line : card) {
            const int64_t at = stampSeconds(line);
            EXPECT_GE(at, start.toSecsSinceEpoch()) << line.toStdString();
            EXPECT_LE(at, to) << line.toStdString();
        }
        Nx::NxAdvancedTimeSpec first(Nx::NxTimeSpec(static_cast<unsigned int>(stampSeconds(card.first())), 0), 0);
        first.setSeparatorSubSeconds(QString());
        QString zone;
        bool daylight = false;
        {
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            zone = conf->dateTime(false)->timeZone();
            daylight = conf->dateTime(false)->daylightSavingTime();
        }
        EXPECT_EQ(files.first(), first.toString(zone, daylight) + QStringLiteral(".log"));
    }
}
