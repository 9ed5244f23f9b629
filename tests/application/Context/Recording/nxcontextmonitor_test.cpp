// The monitoring screens' controller inside the real context manager: starts under a
// monitoring profile from the pool with their refusals, the schedule while a session runs,
// the sessions on the card with deletion and the delayed load into the monitoring model,
// and the sub-records pointed at a session's folders.
#include "../../Campaign/nxtrendcampaignwriter.h"
#include "../../Configuration/nxtestprofile.h"
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Campaign/nxcampaignreader.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfmonitorquickstart.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/Serializers/nxsectiondocument.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxmessages.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Monitor/Factory/nxfactoryprofiles.h"
#include "Monitor/nxmonitor.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimboard.h"
#include "nxtestbus.h"
#include "nxtestlog.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace NxContextMonitorTestCases {

using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Model = Nx::NxLocatorMt<NxMonit::NxMonitor>;
using Requests = std::vector<std::pair<int, int>>;
using State = NxRecordingState* (NxContextStateMachines::*)();

// 2026-03-02 12:00:03.700 UTC.
const QDateTime tc_c_monitorNow = QDateTime(QDate(2026, 3, 2), QTime(12, 0, 3, 700), Qt::UTC);
const QString tc_c_monitorKind = QStringLiteral("6103/Monitoring/");
constexpr unsigned tc_c_monitorUsersCycles = 2;
constexpr unsigned tc_c_monitorProfileCycles = 3;

class ContextMonitorTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        m_root.makeDir("/tmp/User_part/user1_profile");
        Machines::provide(std::make_unique<NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        Model::provide(std::make_unique<NxMonit::NxMonitor>());
        // A monitoring profile whose transient set-up is not the user's.
        m_root.writeFile("/tmp/User_part/monitor_profiles/Mine.mup",
                         NxTest::monitorProfile([](NxConf::NxConfigurationWithoutMonitorMgnt& c) {
                             c.transient(false)->setNbCyclesBeforeTrigger(tc_c_monitorProfileCycles);
                         }));
        {
            auto c = Live::get();
            c->scanMonitorConfigFiles(false);
            c->transient(false)->setNbCyclesBeforeTrigger(tc_c_monitorUsersCycles);
            c->progMonitor(false)->setConfigFilename(QStringLiteral("Mine"));
            c->monitorQuickstart(false)->setConfigFilename(QStringLiteral("Mine"));
        }
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType t) { requests.push_back({r, t.value()}); });
        monitor()->setClock([this] { return now; });
        m_mgr->contextAlarm()->setClock([this] { return now; });
        m_mgr->contextTrend()->setClock([this] { return now; });
        monitor()->setDelayedCall([this](int delay, std::function<void()> call) {
            delays.push_back(delay);
            pending.push_back(std::move(call));
        });
        m_mgr->contextDevice()->slotSdcard(true);
        for (State s : tc_c_states)
            ((*Machines::get()).*s)()->setStatus(RECORDING_IDLE);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_mgr.reset();
        Model::provide(nullptr);
        Live::provide(nullptr);
        Machines::provide(nullptr);
        StorageTest::TearDown();
    }
public:
    NxContextMonitor* monitor() const { return m_mgr->contextMonitor(); }
    NxContext* shown() const { return m_mgr->getCurrentHistoryItem()->getContext(); }
    static void setStatus(State state, NxRecordingStatus status)
    {
        ((*Machines::get()).*state)()->setStatus(status);
        QCoreApplication::processEvents();
    }
    // A remote request as the interpreter delivers it: command 14 to the manager.
    int request(int sub)
    {
        int answer = -1;
        m_mgr->setControlPanelAnswer([&](int r) { answer = r; });
        Nx::NxEvent e(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::SUBMODE_FILE_DONE, CP_MONITOR, sub,
                      nullptr, Nx::NxTimeSpec());
        EXPECT_TRUE(QCoreApplication::sendEvent(m_mgr.get(), &e));
        m_mgr->setControlPanelAnswer({});
        return answer;
    }
    QVector<short> warnings() { return *monitor()->getWarnings(); }
    static unsigned liveCycles() { return Live::get()->transient(false)->nbCyclesBeforeTrigger(); }
    // The user's document is written by every profile load, before the profile goes in.
    bool usersDocumentWritten() const
    {
        return QFileInfo::exists(m_root.host(NxContextProfile::profileFile(NxConf::PROFILE_USER1)));
    }
    void removeUsersDocument() const
    {
        QFile::remove(m_root.host(NxContextProfile::profileFile(NxConf::PROFILE_USER1)));
    }
    static void setProgramme(QDateTime start, QDateTime stop)
    {
        auto c = Live::get();
        c->progMonitor(false)->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        c->progMonitor(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
    }
    static QDateTime programmed(NxConf::NxConfProgRec* programme, bool stop)
    {
        QDateTime t;
        (stop ? programme->getStopProgrammed() : programme->getStart()).getQDateTime(t, Nx::UTC_ZONE_LABEL, false);
        return t;
    }
    bool monitoringStartSent() const
    {
        for (auto const& r : requests)
            if (r.first == REQUEST_MONITOR_START)
                return true;
        return false;
    }
    void show(NxMonitorSubMode mode)
    {
        m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
        monitor()->setSubMode(mode);
        monitor()->init();
        m_mgr->switchDisplayContext(monitor(), QVariant::fromValue(mode), 0, true);
        QCoreApplication::processEvents();
    }

    // ---- the card ----
    static QString campaignName(int day)
    {
        return QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).addDays(day).toString("yyyy-MM-dd_HH'h'mm'm'ss") +
               "+00h00";
    }
    QString campaignHost(int day) const { return sd(tc_c_monitorKind + campaignName(day)); }
    void file(QString const& relative, QByteArray const& content) const
    {
        const QString path = sd(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray stateDocument(int day, bool stopped, NxConf::StopType type)
    {
        NxConf::NxConfProgMonitor p(nullptr);
        p.setName(QStringLiteral("M%1").arg(day));
        const QDateTime start = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).addDays(day);
        QDateTime programmedStop = start.addSecs(3600);
        QDateTime stop = start.addSecs(600);
        p.setStart(Nx::NxAdvancedTimeSpec(const_cast<QDateTime&>(start), 0));
        p.setStopProgrammed(Nx::NxAdvancedTimeSpec(programmedStop, 0));
        if (stopped) {
            p.setStop(Nx::NxAdvancedTimeSpec(stop, 0));
            p.setStopType(NxConf::NxStopType(type));
            p.setAlarmStatusStop(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
            p.setTransientStatusStop(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
            p.setTrendStatusStop(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        }
        QJsonObject o;
        p.write(o);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    // A session of that day; without a stop file it is one not finished.
    void session(int day, bool stopped = true, QStringList const& kinds = {"Alarm", "Transient", "Trend"},
                 NxConf::StopType type = NxConf::STOP_TYPE_DATE_REACHED)
    {
        const QString dir = tc_c_monitorKind + campaignName(day);
        file(dir + QStringLiteral("/M_start.mss"), stateDocument(day, false, type));
        if (stopped)
            file(dir + QStringLiteral("/M_stop.mss"), stateDocument(day, true, type));
        file(dir + QStringLiteral("/M.msup"), "{}");
        for (QString const& kind : kinds)
            QDir().mkpath(sd(dir + "/" + kind + "/" + campaignName(day)));
    }
    bool listed()
    {
        return waitFor([&] { return monitor()->readingFinished() && !monitor()->isCampaignReading(); });
    }
    int rowOf(int day)
    {
        for (int row = 1; row <= monitor()->recordList().size(); ++row)
            if (monitor()->getCampaign(monitor()->recordList().at(row - 1))->directory() == campaignHost(day))
                return row;
        return 0;
    }
    void select(int day)
    {
        const int row = rowOf(day);
        ASSERT_NE(row, 0) << day;
        monitor()->manageObjectPressed(uint8_t(row), 0);
        ASSERT_EQ(monitor()->getCampaign(-1)->directory(), campaignHost(day));
    }
    void enter()
    {
        monitor()->manageEnterKeyPressed();
        monitor()->manageEnterKeyReleased();
    }
    // Sessions of days 0 and 1 listed, day 0 opened.
    void openTheFirstOfTwo()
    {
        session(0);
        session(1);
        show(MONITOR_SUBMODE_RECORD_LIST);
        ASSERT_TRUE(listed());
        select(0);
        enter();
    }
    void firePending()
    {
        auto calls = std::move(pending);
        pending.clear();
        for (auto& call : calls)
            call();
    }

    static constexpr State tc_c_states[5] = {&NxContextStateMachines::alarmState, &NxContextStateMachines::inrushState,
                                             &NxContextStateMachines::monitorState, &NxContextStateMachines::trendState,
                                             &NxContextStateMachines::transientState};

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxContextMgr> m_mgr;
    QDateTime now = tc_c_monitorNow;
    Requests requests;
    std::vector<int> delays;
    std::vector<std::function<void()>> pending;
};

// ---- Starts ------------------------------------------------------------------------------

TEST_F(ContextMonitorTest, AQuickStartOfNinetyNineDaysRunsTheProfileForTheThreeKinds)
{
    {
        auto c = Live::get();
        c->monitorQuickstart(false)->setDuration(99);
        c->monitorQuickstart(false)->setDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_DAY));
        c->monitorQuickstart(false)->setName(QStringLiteral("QS"));
    }
    EXPECT_EQ(request(2), 0);
    EXPECT_TRUE(monitoringStartSent());
    EXPECT_EQ(liveCycles(), tc_c_monitorProfileCycles);
    auto c = Live::get();
    const QDateTime start = programmed(c->progMonitor(false), false);
    EXPECT_EQ(start, QDateTime(tc_c_monitorNow.date(), QTime(12, 0, 10), Qt::UTC));
    EXPECT_EQ(start.msecsTo(programmed(c->progMonitor(false), true)), 8553600000LL);
    EXPECT_EQ(c->progMonitor(false)->getName(), "QS");
    EXPECT_EQ(c->progMonitor(false)->configFilename(), "Mine");
    for (NxConf::NxConfQuickstartBase* q : std::initializer_list<NxConf::NxConfQuickstartBase*>{
             c->alarmQuickstart(false), c->transientQuickstart(false), c->trendQuickstart(false)}) {
        EXPECT_EQ(q->duration(), 99);
        EXPECT_EQ(q->durationUnit().value(), NxConf::DURATION_UNIT_DAY);
        EXPECT_EQ(q->name(), "QS");
    }
    EXPECT_EQ(c->trendQuickstart(false)->aggregationPeriod().value(), NxConf::AGGREGATION_1S);
    // The kinds' own quick starts ran on the same duration.
    const QDateTime alarmStart = programmed(c->progAlarm(false), false);
    EXPECT_EQ(alarmStart.msecsTo(programmed(c->progAlarm(false), true)), 8553600000LL);
}

TEST_F(ContextMonitorTest, AStartLessThanAMinuteAheadIsMovedAndGivesTheUsersSettingsBackThenStarts)
{
    setProgramme(tc_c_monitorNow.addSecs(30), tc_c_monitorNow.addSecs(7200));
    QSignalSpy announced(monitor(), &NxContextMonitor::newWarnings);
    EXPECT_EQ(request(1), SCPI_EXECUTION_ERROR);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(announced.count(), 1);
    EXPECT_FALSE(monitoringStartSent());
    EXPECT_EQ(liveCycles(), tc_c_monitorUsersCycles);
    EXPECT_EQ(programmed(Live::get()->progMonitor(false), false),
              QDateTime(tc_c_monitorNow.date(), QTime(12, 2), Qt::UTC));

    EXPECT_EQ(request(1), 0);
    EXPECT_TRUE(monitoringStartSent());
    auto c = Live::get();
    EXPECT_EQ(c->transient(false)->nbCyclesBeforeTrigger(), tc_c_monitorProfileCycles);
    EXPECT_EQ(c->progAlarm(false)->numMaxAlarm(), 20000);
    EXPECT_EQ(c->progTransient(false)->getCount(), 1000);
    EXPECT_EQ(c->progTransient(false)->getDetectionType().value(),
              c->hookUp(false)->earth() ? NxConf::DETECTION_SURGE_AND_TRANSIENT : NxConf::DETECTION_TRANSIENT);
    EXPECT_EQ(c->progTrend(false)->getTrendConfigurationId(), NxConf::NxTrendNumberType::TREND_1);
    EXPECT_EQ(c->progTrend(false)->getAggregationPeriod(), NxConf::AGGREGATION_1S);
    for (NxConf::NxConfProgRec* sub : std::initializer_list<NxConf::NxConfProgRec*>{
             c->progAlarm(false), c->progTransient(false), c->progTrend(false)}) {
        EXPECT_EQ(programmed(sub, false), QDateTime(tc_c_monitorNow.date(), QTime(12, 2), Qt::UTC));
        EXPECT_EQ(programmed(sub, true), QDateTime(tc_c_monitorNow.date(), QTime(14, 0, 3), Qt::UTC));
    }
}

TEST_F(ContextMonitorTest, AProfileMissingFromThePoolTakesTheEditedOnesNameThenStarts)
{
    setProgramme(tc_c_monitorNow.addSecs(600), tc_c_monitorNow.addSecs(7200));
    {
        auto c = Live::get();
        c->setConfigBeingEditable(QStringLiteral("Mine"));
        c->progMonitor(false)->setConfigFilename(QStringLiteral("Gone"));
    }
    removeUsersDocument();
    EXPECT_EQ(request(1), SCPI_EXECUTION_ERROR);
    EXPECT_EQ(Live::get()->progMonitor(false)->configFilename(), "Mine");
    EXPECT_FALSE(usersDocumentWritten()) << "nothing was loaded";
    EXPECT_EQ(request(1), 0);
    EXPECT_EQ(liveCycles(), tc_c_monitorProfileCycles);
}

// A monitoring profile holding alarm slots the instrument refuses, as stored before (slot 02 on
// the neutral's DC at 200 ms, slot 04 of another software's quantity), over a user whose slot 02
// is taken. At its start, on the set-up page stepped to from a profile whose slot 02 is taken,
// and after the session's end: the refused slots empty, never another's, and told as a user
// profile's are, in the log and on the screen; both profiles' files byte for byte as stored.
TEST_F(ContextMonitorTest, AMonitoringProfilesRefusedSlotsAreLeftEmptyToldAndItsFileKept)
{
    const auto slot = [](NxConf::AlarmMeasurement type, NxConf::Period period, NxConf::AlarmTarget target, float at) {
        NxConf::NxAlarmParameters p;
        p.setEnable(true);
        p.setType(NxConf::NxAlarmMeasurement(type));
        p.setFrameType(NxConf::NxPeriod(period));
        p.setChannelConfig(NxConf::NxAlarmTarget(target));
        p.setComparatorType(NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER));
        p.setTriggeringThreshold(at);
        return p;
    };
    const NxConf::NxAlarmParameters users =
        slot(NxConf::ALARM_MEAS_ARMS, NxConf::PERIOD_10_12C, NxConf::AlarmTarget(1), 3);
    const NxConf::NxAlarmParameters mya =
        slot(NxConf::ALARM_MEAS_VRMS, NxConf::PERIOD_10_12C, NxConf::AlarmTarget(1), 260);
    const NxConf::NxAlarmParameters neutralDc =
        slot(NxConf::ALARM_MEAS_VDC, NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_N, 5);
    const NxConf::NxAlarmParameters empty;
    const auto profile = [](std::vector<std::pair<int, QJsonValue>> const& texts) {
        QJsonObject root =
            QJsonDocument::fromJson(NxTest::monitorProfile([](NxConf::NxConfigurationWithoutMonitorMgnt& c) {
                c.transient(false)->setNbCyclesBeforeTrigger(tc_c_monitorProfileCycles);
            })).object();
        QJsonObject alarm = root.value(QLatin1String(NxConf::NxConfSerializer::ALARM)).toObject();
        for (auto const& text : texts)
            alarm.insert(NxConf::NxConfAlarm::slotKey(text.first + 1), text.second);
        root.insert(QLatin1String(NxConf::NxConfSerializer::ALARM), alarm);
        return QJsonDocument(root).toJson();
    };
    const auto text = [](NxConf::NxAlarmParameters const& p) {
        QJsonObject t;
        p.write(t);
        return t;
    };
    QJsonObject foreign = text(mya);
    foreign.insert(QStringLiteral("AlarmType"), QJsonObject{{"Value", "Vxyz"}});
    const QString a = QStringLiteral("/tmp/User_part/monitor_profiles/MYA.mup");
    const QString b = QStringLiteral("/tmp/User_part/monitor_profiles/MYB.mup");
    m_root.writeFile(a, profile({{1, text(mya)}}));
    m_root.writeFile(b, profile({{1, text(neutralDc)}, {3, foreign}}));
    const auto bytes = [&](QString const& path) {
        QFile f(m_root.host(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray aBytes = bytes(a);
    const QByteArray bBytes = bytes(b);
    const QString told = NxMessages::toString(NxMessageID::ProfileAlarmsRefused) + QStringLiteral("02, 04 (MYB)");
    const auto liveSlot = [](int n) { return Live::get()->alarm(false)->getAlarmParameters(uint8_t(n)); };
    {
        auto c = Live::get();
        ASSERT_EQ(c->alarm(false)->setAlarmParameters(1, users), 0);
        c->scanMonitorConfigFiles(false);
        c->monitorQuickstart(false)->setConfigFilename(QStringLiteral("MYB"));
    }
    NxTest::LogLines log("NxContextProfile");

    // The start.
    ASSERT_EQ(request(2), 0);
    EXPECT_EQ(liveCycles(), tc_c_monitorProfileCycles);
    EXPECT_TRUE(liveSlot(1) == empty) << "not the user's slot";
    EXPECT_TRUE(liveSlot(3) == empty);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("alarm 02 of the monitoring profile MYB not supported: left empty, kept in the profile until "
                        "changed"),
              1);
    EXPECT_EQ(log.count("alarm 04 of the monitoring profile MYB not supported"), 1);
    EXPECT_EQ(m_mgr->contextMessages()->currentMessage()->id(), NxMessageID::ProfileAlarmsRefused);
    EXPECT_EQ(m_mgr->contextMessages()->currentMessage()->message(), told);

    // The session's end gives the user's slot back; the profile is as stored.
    Nx::NxEvent ended(QStringLiteral("S"), Nx::MODE_MONITOR, Nx::NxSubMode(0), 2, 0, nullptr, Nx::NxTimeSpec());
    QCoreApplication::sendEvent(m_mgr.get(), &ended);
    QCoreApplication::processEvents();
    EXPECT_EQ(Machines::get()->monitorState()->status(), RECORDING_IDLE);
    EXPECT_TRUE(liveSlot(1) == users);
    EXPECT_EQ(bytes(b), bBytes);

    // The set-up page, stepped from MYA on to MYB, then a start's scan with its write-back.
    Live::get()->setConfigBeingEditable(QStringLiteral("MYA"));
    m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
    NxContextConfiguration* page = m_mgr->contextConfiguration();
    m_mgr->switchDisplayContext(page, QVariant::fromValue(CONFIG_SUBMODE_MONITORING), 0, true);
    QCoreApplication::processEvents();
    const auto edited = [] {
        QString name;
        Live::get()->getNameConfigBeingEditable(name);
        return name;
    };
    const auto editedSlot = [](int n) {
        return Live::get()->getEditableConfigMonitor()->alarm(false)->getAlarmParameters(uint8_t(n));
    };
    ASSERT_TRUE(editedSlot(1) == mya);
    for (int steps = 0; steps < 3 && edited() != "MYB"; ++steps) {
        page->manageRightKeyPressed();
        page->manageRightKeyReleased();
    }
    ASSERT_EQ(edited(), "MYB");
    EXPECT_TRUE(editedSlot(1) == empty) << "not MYA's slot";
    EXPECT_TRUE(editedSlot(3) == empty);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("alarm 02 of the monitoring profile MYB not supported"), 2);
    EXPECT_EQ(m_mgr->contextMessages()->currentMessage()->message(), told);
    Live::get()->scanMonitorConfigFiles(true);
    EXPECT_EQ(bytes(a), aBytes);
    EXPECT_EQ(bytes(b), bBytes);
}

// A start refused after the profile went in, by either way (a check on the recording, the
// profile's nominals): the schedule stays with its reason, not behind a message of the slots of
// a profile that does not run (the session's) or that was told at its load (the user's); the
// session taken tells its profile's once, and its end does not tell the user's again.
TEST_F(ContextMonitorTest, ARefusedStartShowsItsReasonNotTheRefusedSlotsOfAProfile)
{
    const QJsonObject neutralText = NxTest::refusedSlotText();
    const QLatin1String member(NxConf::NxConfSerializer::ALARM);
    const auto withSlot02 = [&](QJsonObject json) {
        QJsonObject alarm = json.value(member).toObject();
        alarm.insert(NxConf::NxConfAlarm::slotKey(2), neutralText);
        json.insert(member, alarm);
        return json;
    };
    m_root.writeFile("/tmp/User_part/monitor_profiles/MYB.mup",
                     QJsonDocument(withSlot02(QJsonDocument::fromJson(
                                                  NxTest::monitorProfile([](NxConf::NxConfigurationWithoutMonitorMgnt& c) {
                                                      c.transient(false)->setNbCyclesBeforeTrigger(
                                                          tc_c_monitorProfileCycles);
                                                  }))
                                                  .object()))
                         .toJson());
    {
        auto c = Live::get();
        c->scanMonitorConfigFiles(false);
        c->progMonitor(false)->setConfigFilename(QStringLiteral("MYB"));
        c->monitorQuickstart(false)->setConfigFilename(QStringLiteral("MYB"));
    }
    QJsonObject users;
    NxConf::NxConfUserProfilSerializer().write(users);
    m_root.writeFile(NxContextProfile::profileFile(NxConf::PROFILE_USER1),
                     NxConf::NxDocumentFile::toBytes(withSlot02(users)));
    setProgramme(tc_c_monitorNow.addSecs(600), tc_c_monitorNow.addSecs(7200));
    NxContextMessages* messages = m_mgr->contextMessages();
    ASSERT_EQ(m_mgr->contextProfile()->loadCurrentConfigFromProfile(NxConf::PROFILE_USER1), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages->messageCount(), 1) << "told at the user's load";
    messages->nextMessage();
    QCoreApplication::processEvents();

    struct Case {
        const char* what;
        std::function<void(bool)> refuse;
        short programmed;
        short quick;
    };
    const Case cases[] = {
        {"recording not allowed",
         [](bool on) {
             Machines::get()->enableRecord(!on);
             QCoreApplication::processEvents();
         },
         973, 978},
        {"the profile's nominals",
         [](bool on) {
             auto c = Live::get();
             c->nominal(false)->setNominalV(on ? 240 : 230);
             c->nominal(false)->setNominalU(on ? 415 : 400);
         },
         971, 977},
    };
    for (Case const& c : cases) {
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (quick ? ", quick start" : ", start"));
            show(MONITOR_SUBMODE_SCHEDULE);
            c.refuse(true);
            NxTest::LogLines log("NxContextProfile");
            EXPECT_EQ(request(quick ? 2 : 1), SCPI_EXECUTION_ERROR);
            QCoreApplication::processEvents();
            EXPECT_EQ(messages->messageCount(), 0);
            EXPECT_EQ(shown(), monitor());
            EXPECT_EQ(warnings(), QVector<short>{quick ? c.quick : c.programmed});
            EXPECT_EQ(log.count("not supported"), 0);
            EXPECT_TRUE(Live::get()->alarm(false)->getAlarmParameters(1) == NxConf::NxAlarmParameters());
            c.refuse(false);
        }
    }

    // Taken: the session's profile told once; its end gives the user's settings back untold.
    NxTest::LogLines log("NxContextProfile");
    ASSERT_EQ(request(2), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("alarm 02 of the monitoring profile MYB not supported"), 1);
    ASSERT_EQ(messages->messageCount(), 1);
    EXPECT_EQ(messages->currentMessage()->message(),
              NxMessages::toString(NxMessageID::ProfileAlarmsRefused) + QStringLiteral("02 (MYB)"));
    messages->nextMessage();
    Nx::NxEvent ended(QStringLiteral("S"), Nx::MODE_MONITOR, Nx::NxSubMode(0), 2, 0, nullptr, Nx::NxTimeSpec());
    QCoreApplication::sendEvent(m_mgr.get(), &ended);
    QCoreApplication::processEvents();
    EXPECT_EQ(Machines::get()->monitorState()->status(), RECORDING_IDLE);
    EXPECT_EQ(messages->messageCount(), 0);
    EXPECT_EQ(log.count("of the profile of user 1 not supported"), 0);
    // Held again: the user's document keeps the slot's text.
    ASSERT_EQ(m_mgr->contextProfile()->saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    QJsonObject stored;
    ASSERT_TRUE(NxConf::NxDocumentFile::readDocument(
        m_root.host(NxContextProfile::profileFile(NxConf::PROFILE_USER1)), stored));
    EXPECT_EQ(stored.value(member).toObject().value(NxConf::NxConfAlarm::slotKey(2)), QJsonValue(neutralText));
}

struct RefusalCase {
    const char* what;
    std::function<void(ContextMonitorTest&)> make;
    short programmed;
    short quick;
    bool loaded; // the profile went in before the refusal, and out again; never while a kind it
                 // drives records, whose programme would change
    const char* logged; // why, in the context's log
};

class MonitorRefusalTest : public ContextMonitorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MonitorRefusalTest, EachConditionRefusesWithItsOwnWarningAndLeavesTheUsersSettings)
{
    setProgramme(tc_c_monitorNow.addSecs(600), tc_c_monitorNow.addSecs(7200));
    GetParam().make(*this);
    for (bool quick : {false, true}) {
        removeUsersDocument();
        NxTest::LogLines log("NxContextMonitor");
        EXPECT_EQ(request(quick ? 2 : 1), SCPI_EXECUTION_ERROR) << GetParam().what;
        EXPECT_EQ(log.count(GetParam().logged), 1) << GetParam().what;
        EXPECT_EQ(warnings(), QVector<short>{quick ? GetParam().quick : GetParam().programmed}) << GetParam().what;
        EXPECT_EQ(usersDocumentWritten(), GetParam().loaded) << GetParam().what;
        EXPECT_EQ(liveCycles(), tc_c_monitorUsersCycles) << GetParam().what;
        EXPECT_FALSE(monitoringStartSent());
    }
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MonitorRefusalTest,
    ::testing::Values(
        RefusalCase{"monitoring not idle",
                    [](ContextMonitorTest&) {
                        ContextMonitorTest::setStatus(&NxContextStateMachines::monitorState, RECORDING_STANDBY);
                    },
                    985, 981, false, "refused: a monitoring session is running"},
        RefusalCase{"recording not allowed",
                    [](ContextMonitorTest&) {
                        Machines::get()->enableRecord(false);
                        QCoreApplication::processEvents();
                    },
                    973, 978, true, "refused: recording not allowed (profile loading or instrument not ready)"},
        RefusalCase{"card full",
                    [](ContextMonitorTest& t) {
                        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 4096);
                        t.m_mgr->addGlobalWarning(WARNING_SD_CARD_FULL);
                        QCoreApplication::processEvents();
                    },
                    973, 978, false, "refused: recording not allowed: SD card is full!"},
        RefusalCase{"no card", [](ContextMonitorTest& t) { t.m_mgr->contextDevice()->slotSdcard(false); }, 975, 980,
                    true, "refused: no SD card"},
        RefusalCase{"alarm running",
                    [](ContextMonitorTest&) {
                        ContextMonitorTest::setStatus(&NxContextStateMachines::alarmState, RECORDING_IN_PROGRESS);
                    },
                    970, 976, false, "refused: the alarm recording is running"},
        RefusalCase{"transient running",
                    [](ContextMonitorTest&) {
                        ContextMonitorTest::setStatus(&NxContextStateMachines::transientState, RECORDING_IN_PROGRESS);
                    },
                    988, 982, false, "refused: the transient recording is running"},
        RefusalCase{"trend running",
                    [](ContextMonitorTest&) {
                        ContextMonitorTest::setStatus(&NxContextStateMachines::trendState, RECORDING_IN_PROGRESS);
                    },
                    989, 983, false, "refused: the trend recording is running"},
        RefusalCase{"inrush running",
                    [](ContextMonitorTest&) {
                        ContextMonitorTest::setStatus(&NxContextStateMachines::inrushState, RECORDING_IN_PROGRESS);
                    },
                    974, 979, false, "refused: an inrush recording is running"},
        RefusalCase{"instrument nominal differs from the profile's",
                    [](ContextMonitorTest&) {
                        auto c = Live::get();
                        c->nominal(false)->setNominalV(240);
                        c->nominal(false)->setNominalU(415);
                    },
                    971, 977, true, "the instrument detects against 240 V / 415 V"}),
    [](::testing::TestParamInfo<RefusalCase> const& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A high-voltage profile on an instrument set for 230 V: refused, from the page's key and
// from the remote start alike; once the instrument's nominals are the profile's, it starts.
TEST_F(ContextMonitorTest, AProfileJudgingAnotherNominalIsRefusedUntilTheInstrumentHasIt)
{
    NxMonit::NxFactoryProfiles::Profile const* hv = NxMonit::NxFactoryProfiles::find(QStringLiteral("EN50160_HV"));
    ASSERT_NE(hv, nullptr);
    m_root.writeFile("/tmp/User_part/monitor_profiles/HV.mup",
                     QJsonDocument(NxMonit::NxFactoryProfiles::document(*hv)).toJson());
    setProgramme(tc_c_monitorNow.addSecs(600), tc_c_monitorNow.addSecs(7200));
    {
        auto c = Live::get();
        c->scanMonitorConfigFiles(false);
        c->progMonitor(false)->setConfigFilename(QStringLiteral("HV"));
        c->monitorQuickstart(false)->setConfigFilename(QStringLiteral("HV"));
    }
    show(MONITOR_SUBMODE_SCHEDULE);
    EXPECT_EQ(request(2), SCPI_EXECUTION_ERROR);
    EXPECT_EQ(warnings(), QVector<short>{977});
    monitor()->manageMenu8KeyPressed();
    monitor()->manageMenu8KeyReleased();
    EXPECT_EQ(warnings(), QVector<short>{971});
    EXPECT_FALSE(monitoringStartSent());
    EXPECT_EQ(Live::get()->nominal(false)->nominalV(), 230u) << "the user's settings are back";

    // 110 kV between phases, 63 509 V to neutral: the voltages the profile judges.
    {
        auto c = Live::get();
        c->nominal(false)->setNominalV(63509);
        c->nominal(false)->setNominalU(110000);
    }
    EXPECT_EQ(request(1), 0);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_TRUE(monitoringStartSent());
}

// The session running at a power-off, restored from the shutdown status: at start-up the
// states wait for the card, and the session starts again once it is ready, or says why not.
class MonitorRestartTest : public ContextMonitorTest {
protected:
    void SetUp() override
    {
        ContextMonitorTest::SetUp();
        // A quick session one minute in, its end five minutes ahead.
        setProgramme(tc_c_monitorNow.addSecs(-60), tc_c_monitorNow.addSecs(300));
        m_mgr->contextDevice()->slotSdcard(false);
        for (State s : tc_c_states)
            setStatus(s, RECORDING_NOT_READY);
    }
    // The card seen and settled, told to the manager as its device announces it.
    void cardReady()
    {
        m_mgr->contextDevice()->slotSdcard(true);
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
        m_mgr->sdCardMountedSlot(true);
        QCoreApplication::processEvents();
        firePending();
    }
};

TEST_F(MonitorRestartTest, TheSessionStartsAgainOnceTheCardIsReady)
{
    EXPECT_EQ(monitor()->restartRecording(), 0);
    EXPECT_FALSE(monitoringStartSent());
    EXPECT_TRUE(warnings().isEmpty());
    cardReady();
    EXPECT_TRUE(monitoringStartSent());
    EXPECT_TRUE(warnings().isEmpty());
    // Started after the card's arrival set the states idle, not before it.
    EXPECT_EQ(Machines::get()->monitorState()->status(), RECORDING_STANDBY);
    EXPECT_EQ(programmed(Live::get()->progMonitor(false), false),
              QDateTime(tc_c_monitorNow.date(), QTime(12, 2), Qt::UTC));
    EXPECT_EQ(liveCycles(), tc_c_monitorProfileCycles);
    // Once only: a card inserted again starts nothing more.
    requests.clear();
    m_mgr->contextDevice()->slotSdcard(false);
    cardReady();
    EXPECT_FALSE(monitoringStartSent());
}

// A card in place at start-up is announced after the settle delay like an inserted one.
TEST_F(MonitorRestartTest, ACardStillSettlingIsWaitedFor)
{
    m_mgr->contextDevice()->slotSdcard(true);
    m_mgr->contextDevice()->EndOfSdcardTimerSlot();
    m_mgr->contextDevice()->slotSdcard(true);
    ASSERT_TRUE(m_mgr->contextDevice()->sdcardIsMounted());
    EXPECT_EQ(monitor()->restartRecording(), 0);
    QCoreApplication::processEvents();
    firePending();
    EXPECT_FALSE(monitoringStartSent());
    cardReady();
    EXPECT_TRUE(monitoringStartSent());
    EXPECT_EQ(Machines::get()->monitorState()->status(), RECORDING_STANDBY);
}

TEST_F(MonitorRestartTest, ARefusedRestartLeavesItsWarning)
{
    EXPECT_EQ(monitor()->restartRecording(), 0);
    Machines::get()->enableRecord(false);
    cardReady();
    EXPECT_FALSE(monitoringStartSent());
    EXPECT_EQ(warnings(), QVector<short>{973});
    EXPECT_EQ(liveCycles(), tc_c_monitorUsersCycles);
}

TEST_F(MonitorRestartTest, ASessionWhoseEndPassedMeanwhileIsNotStarted)
{
    EXPECT_EQ(monitor()->restartRecording(), 0);
    now = tc_c_monitorNow.addSecs(600);
    cardReady();
    EXPECT_FALSE(monitoringStartSent());
    EXPECT_EQ(liveCycles(), tc_c_monitorUsersCycles);
}

// The profile "Mine" judges against 230 V and 398 V: within 1 % of each the instrument's
// nominals agree with it, the network's 400 V included.
struct NominalCase {
    unsigned v;
    unsigned u;
    bool starts;
};

class MonitorNominalTest : public ContextMonitorTest, public ::testing::WithParamInterface<NominalCase> {};

TEST_P(MonitorNominalTest, TheInstrumentsNominalsAgreeWithinOnePercent)
{
    {
        auto c = Live::get();
        c->nominal(false)->setNominalV(GetParam().v);
        c->nominal(false)->setNominalU(GetParam().u);
    }
    EXPECT_EQ(request(2), GetParam().starts ? 0 : SCPI_EXECUTION_ERROR);
    EXPECT_EQ(monitoringStartSent(), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Edges, MonitorNominalTest,
                         ::testing::Values(NominalCase{230, 400, true}, NominalCase{232, 402, true},
                                           NominalCase{233, 398, false}, NominalCase{228, 395, true},
                                           NominalCase{230, 393, false}, NominalCase{230, 402, true},
                                           NominalCase{230, 403, false}));

TEST_F(ContextMonitorTest, EveryStartRechecksTheMemory)
{
    // A session far longer than the card holds, on a card with room for a start.
    NxSim::board().setInt("media_sd", "free_limit", 20000000);
    const QDateTime start(tc_c_monitorNow.date(), QTime(12, 10), Qt::UTC);
    setProgramme(start, start.addDays(365));
    show(MONITOR_SUBMODE_SCHEDULE);
    monitor()->manageMenu8KeyPressed();
    monitor()->manageMenu8KeyReleased();
    EXPECT_EQ(warnings(), QVector<short>{1210});
    EXPECT_FALSE(monitoringStartSent());
    EXPECT_TRUE(usersDocumentWritten());
    EXPECT_EQ(liveCycles(), tc_c_monitorUsersCycles);

    // The quick start's refusal also takes the programmed start's memory verdict away.
    ASSERT_TRUE(monitor()->updateMemoryStatus(nullptr, nullptr) == false);
    NxSim::board().setInt("media_sd", "free_limit", -1);
    QDateTime s = tc_c_monitorNow.addSecs(600);
    QDateTime e = tc_c_monitorNow.addSecs(1200);
    ASSERT_TRUE(monitor()->updateMemoryStatus(&s, &e));
    EXPECT_TRUE(monitor()->memoryStatus());
    {
        auto c = Live::get();
        c->monitorQuickstart(false)->setDuration(99);
        c->monitorQuickstart(false)->setDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_DAY));
    }
    NxSim::board().setInt("media_sd", "free_limit", 20000000);
    monitor()->manageMenu2KeyPressed();
    monitor()->manageMenu2KeyReleased();
    EXPECT_EQ(warnings(), QVector<short>{1216});
    EXPECT_FALSE(monitor()->memoryStatus());
    EXPECT_NE(monitor()->startKey(), NxCtx::NxContextRecording::START_KEY_START);

    // A remote start runs the same estimate and is answered as refused, nothing sent, the
    // user's settings back (the refused quick start left its own dates).
    setProgramme(start, start.addDays(365));
    removeUsersDocument();
    EXPECT_EQ(request(1), SCPI_EXECUTION_ERROR);
    EXPECT_EQ(warnings(), QVector<short>{1210});
    EXPECT_FALSE(monitoringStartSent());
    EXPECT_EQ(liveCycles(), tc_c_monitorUsersCycles);
    EXPECT_EQ(request(2), SCPI_EXECUTION_ERROR);
    EXPECT_EQ(warnings(), QVector<short>{1216});
    EXPECT_FALSE(monitoringStartSent());
    NxSim::board().setInt("media_sd", "free_limit", -1);
}

TEST_F(ContextMonitorTest, StopWhileIdleIsRefusedAndAnUnknownSubCommandIsNotAllowed)
{
    EXPECT_EQ(request(0), SCPI_EXECUTION_ERROR);
    EXPECT_EQ(request(3), 6);
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IN_PROGRESS);
    EXPECT_EQ(request(0), 0);
    EXPECT_EQ(requests.back(), (std::pair<int, int>{REQUEST_MONITOR_STOP, NxConf::STOP_TYPE_MANUAL}));
}

TEST_F(ContextMonitorTest, ARunningSessionsScheduleEditsOnlyTheStopAndANewStopGoesEverywhere)
{
    setProgramme(tc_c_monitorNow.addSecs(-600), tc_c_monitorNow.addSecs(3600));
    show(MONITOR_SUBMODE_SCHEDULE);
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IN_PROGRESS);
    EXPECT_EQ(monitor()->selectedObjRow(), NxContextMonitor::ROW_STOP);
    monitor()->manageUpKeyReleased();
    monitor()->manageDownKeyReleased();
    monitor()->manageObjectPressed(1, 0);
    EXPECT_EQ(monitor()->selectedObjRow(), NxContextMonitor::ROW_STOP);

    QSignalSpy stops(monitor(), &NxContextMonitor::newStopProgrammed);
    enter();
    ASSERT_TRUE(monitor()->editionMode());
    const QDateTime newStop = QDateTime(tc_c_monitorNow.date(), QTime(14, 0), Qt::UTC);
    monitor()->popUpValue()->setDateTime(newStop, NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY),
                                         NxConf::NxTimeFormat(NxConf::TIME_FORMAT_24H));
    // The estimate runs as the value is changed, one step up and back.
    monitor()->manageUpKeyReleased();
    monitor()->manageDownKeyReleased();
    EXPECT_TRUE(monitor()->memoryStatus());
    enter();
    EXPECT_FALSE(monitor()->editionMode());
    EXPECT_EQ(stops.count(), 1);
    auto c = Live::get();
    for (NxConf::NxConfProgRec* p : std::initializer_list<NxConf::NxConfProgRec*>{
             c->progMonitor(false), c->progTrend(false), c->progAlarm(false), c->progTransient(false)})
        EXPECT_EQ(programmed(p, true), newStop);
}

TEST_F(ContextMonitorTest, SoftKeysOpenTheSetUpPagesAndTheListFromTheSchedule)
{
    show(MONITOR_SUBMODE_SCHEDULE);
    EXPECT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE);
    QSignalSpy shortcut(monitor(), &NxContextMonitor::setupShortcutRequest);
    monitor()->manageMenu1KeyPressed();
    monitor()->manageMenu1KeyReleased();
    ASSERT_EQ(shortcut.count(), 1);
    EXPECT_EQ(shortcut.at(0).at(0).value<NxConfigSubMode>(), CONFIG_SUBMODE_MONITORING);
}

TEST_F(ContextMonitorTest, BackInEditionStoresNothingAndGivesTheMemoryVerdictBack)
{
    const QDateTime start(tc_c_monitorNow.date(), QTime(12, 10), Qt::UTC);
    setProgramme(start, start.addSecs(3600));
    show(MONITOR_SUBMODE_SCHEDULE);
    setStatus(&NxContextStateMachines::monitorState, RECORDING_IDLE);
    ASSERT_TRUE(monitor()->updateMemoryStatus(nullptr, nullptr));
    // Rows turn round while idle: up from the profile is the name.
    monitor()->manageObjectPressed(NxContextMonitor::ROW_PROFILE, 0);
    monitor()->manageUpKeyReleased();
    EXPECT_EQ(monitor()->selectedObjRow(), NxContextMonitor::ROW_NAME);
    monitor()->manageDownKeyReleased();
    monitor()->manageDownKeyReleased();
    ASSERT_EQ(monitor()->selectedObjRow(), NxContextMonitor::ROW_START);

    enter();
    ASSERT_TRUE(monitor()->editionMode());
    // A year ahead does not fit on this card: the live estimate says so.
    NxSim::board().setInt("media_sd", "free_limit", 5000000);
    monitor()->popUpValue()->setDateTime(start.addDays(365), NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY),
                                         NxConf::NxTimeFormat(NxConf::TIME_FORMAT_24H));
    QSignalSpy memory(monitor(), &NxContextMonitor::newMemoryStatus);
    monitor()->manageUpKeyReleased();
    ASSERT_EQ(memory.count(), 1);
    EXPECT_FALSE(memory.at(0).at(0).toBool());
    EXPECT_TRUE(warnings().contains(1210));
    EXPECT_FALSE(monitor()->memoryStatus());
    monitor()->manageBackKeyPressed();
    monitor()->manageBackKeyReleased();
    EXPECT_FALSE(monitor()->editionMode());
    EXPECT_TRUE(monitor()->memoryStatus());
    EXPECT_EQ(programmed(Live::get()->progMonitor(false), false), start);
    NxSim::board().setInt("media_sd", "free_limit", -1);
}

// ---- The list ----------------------------------------------------------------------------

TEST_F(ContextMonitorTest, AnInterruptedSessionIsAStopErrorAndTheRecordedOneCannotBeDeleted)
{
    session(0);
    session(1, false);
    session(2, false);
    // Day 2 is being recorded: it stays in progress; day 1 was cut short.
    monitor()->addWrittenFiles(campaignHost(2) + "/M_start.mss");
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    ASSERT_EQ(monitor()->recordList().size(), 3);
    EXPECT_EQ(monitor()->getCampaign(monitor()->recordList().at(rowOf(2) - 1))->state(), NxCamp::CampaignInProgress);
    EXPECT_EQ(monitor()->getCampaign(monitor()->recordList().at(rowOf(1) - 1))->abort().value(),
              NxConf::STOP_TYPE_ERROR);
    EXPECT_TRUE(warnings().contains(924));

    select(2);
    monitor()->manageMenu7KeyPressed();
    monitor()->manageMenu7KeyReleased();
    EXPECT_TRUE(warnings().contains(923));
    EXPECT_FALSE(monitor()->deleteSelected());
    EXPECT_TRUE(QFileInfo::exists(campaignHost(2)));

    // A finished one goes: pending delete, then Enter.
    select(0);
    monitor()->manageMenu7KeyPressed();
    monitor()->manageMenu7KeyReleased();
    ASSERT_TRUE(monitor()->deleteSelected());
    enter();
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(campaignHost(0)); }));
}

TEST_F(ContextMonitorTest, ThirteenSessionsMakeThreePagesWalkedByTheArrows)
{
    for (int day = 0; day < 13; ++day)
        session(day);
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    EXPECT_EQ(monitor()->recordListPage()->last(), 3);
    EXPECT_EQ(monitor()->recordList().size(), 6);
    select(5);
    ASSERT_EQ(monitor()->selectedRecord(), 6);
    monitor()->manageDownKeyReleased();
    EXPECT_EQ(monitor()->recordListPage()->current(), 2);
    EXPECT_EQ(monitor()->selectedRecord(), 1);
    EXPECT_EQ(monitor()->getCampaign(-1)->directory(), campaignHost(6));
    monitor()->manageUpKeyReleased();
    EXPECT_EQ(monitor()->recordListPage()->current(), 1);
    EXPECT_EQ(monitor()->selectedRecord(), 6);
    // Soft key 2 pages on; the last page holds the thirteenth alone.
    monitor()->manageMenu2KeyPressed();
    monitor()->manageMenu2KeyReleased();
    monitor()->manageMenu2KeyPressed();
    monitor()->manageMenu2KeyReleased();
    EXPECT_EQ(monitor()->recordListPage()->current(), 3);
    EXPECT_EQ(monitor()->recordList().size(), 1);
    EXPECT_EQ(monitor()->selectedRecord(), 1);
}

TEST_F(ContextMonitorTest, AFinishedSessionOpenedWhileATrendRecordsIsMarkedAndNotOpened)
{
    session(0);
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    setStatus(&NxContextStateMachines::trendState, RECORDING_IN_PROGRESS);
    ASSERT_TRUE(Machines::get()->recordingInProgress());
    select(0);
    enter();
    EXPECT_EQ(int(monitor()->getCampaign(-1)->abort().value()), 7);
    EXPECT_TRUE(warnings().contains(963));
    EXPECT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_LIST);
    EXPECT_TRUE(pending.empty());
}

TEST_F(ContextMonitorTest, ASessionInErrorOpensAndIsLoadedASecondLater)
{
    session(0, true, {"Alarm", "Transient", "Trend"}, NxConf::STOP_TYPE_ERROR);
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    select(0);
    auto* campaign = qobject_cast<NxCamp::NxCampaignMonitor*>(monitor()->getCampaign(-1));
    QSignalSpy updated(monitor(), &NxContextMonitor::signalMonitoringResultUpdated);
    enter();
    EXPECT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_FALSE(updated.at(0).at(0).toBool());
    EXPECT_EQ(Model::get()->getGlobalStatus(), NxMonit::NxMonitorDivisionStatus::WORKING);
    ASSERT_EQ(delays, std::vector<int>{1000});
    firePending();
    ASSERT_EQ(updated.count(), 2);
    EXPECT_TRUE(updated.at(1).at(0).toBool());
    EXPECT_EQ(Model::get()->getCampaign(), campaign);
}

TEST_F(ContextMonitorTest, AFlushingScanBeforeTheLoadGivesAFailedLoadOfNothingFreed)
{
    session(0);
    session(1);
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    select(0);
    QSignalSpy updated(monitor(), &NxContextMonitor::signalMonitoringResultUpdated);
    enter();
    ASSERT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA);
    EXPECT_EQ(updated.count(), 1);
    ASSERT_EQ(pending.size(), 1u);

    // The card comes and goes meanwhile: the list is walked again from nothing, the
    // session's folder gone with it.
    QDir(campaignHost(0)).removeRecursively();
    monitor()->updateSdcardMounted(false);
    EXPECT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_LIST);
    ASSERT_TRUE(listed());
    ASSERT_EQ(monitor()->recordList().size(), 1);
    firePending();
    ASSERT_EQ(updated.count(), 2);
    EXPECT_TRUE(updated.at(1).at(0).toBool());
    EXPECT_EQ(Model::get()->getCampaign(), nullptr);
}

TEST_F(ContextMonitorTest, ALaterEnterReplacesThePendingLoad)
{
    ASSERT_NO_FATAL_FAILURE(openTheFirstOfTwo());
    m_mgr->removeFromHistory();
    select(1);
    auto* second = monitor()->getCampaign(-1);
    enter();
    ASSERT_EQ(pending.size(), 2u);
    QSignalSpy updated(monitor(), &NxContextMonitor::signalMonitoringResultUpdated);
    firePending();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(Model::get()->getCampaign(), second);
}

TEST_F(ContextMonitorTest, ATileExpandedOnOneSessionIsNotExpandedOnTheNext)
{
    ASSERT_NO_FATAL_FAILURE(openTheFirstOfTwo());
    firePending();
    NxContextMonitorOutcome* outcome = m_mgr->contextMonitorOutcome();
    outcome->setFocusedDivision(7);
    // Back on the list, the next session opened.
    m_mgr->removeFromHistory();
    select(1);
    enter();
    EXPECT_EQ(outcome->focusedDivision(), -1);
}

// ---- Record data -------------------------------------------------------------------------

TEST_F(ContextMonitorTest, SubRecordsOfAFinishedSessionAndTheirRefusals)
{
    session(0, true, {"Transient", "Trend"});
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    select(0);
    enter();
    ASSERT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA);

    // No alarm folder: 902, same screen.
    monitor()->manageMenu1KeyPressed();
    monitor()->manageMenu1KeyReleased();
    EXPECT_EQ(warnings(), QVector<short>{902});
    EXPECT_EQ(shown(), monitor());

    monitor()->manageMenu2KeyPressed();
    monitor()->manageMenu2KeyReleased();
    NxContextTransient* transient = m_mgr->contextTransient();
    EXPECT_EQ(shown(), transient);
    EXPECT_EQ(transient->type(), CONTEXT_MONITOR_TRANSIENT);
    EXPECT_FALSE(transient->scheduleDisplayStatus());
    EXPECT_EQ(transient->getRecordingPath(), "Monitoring/" + campaignName(0) + "/Transient");
    ASSERT_TRUE(waitFor([&] { return !transient->isCampaignReading(); }));
    EXPECT_EQ(transient->getCampaignReader()->getCampaignCount(), 1);
    // The list of the session's one transient campaign opens that campaign itself.
}

// The trend soft key of a session's record data opens the session's one trend campaign
// itself once its list is read, not a one-row list waiting for enter.
TEST_F(ContextMonitorTest, TheTrendKeyOfARecordDataOpensTheSessionsTrendCampaign)
{
    session(0, true, {});
    NxConf::NxConfTrend setup;
    NxTest::TrendCampaignWriter::only(setup, {NxConf::GT_Vrms});
    NxTest::TrendCampaignWriter w(m_root.host("/tmp/SD"), setup, tc_c_monitorKind + campaignName(0));
    const long long start = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    w.begin(start, NxConf::AGGREGATION_1S);
    w.data(NxConf::AGGREGATION_1S, w.run(start * NxTest::TrendCampaignWriter::SECOND, NxTest::TrendCampaignWriter::SECOND, 2,
                                         NxConf::GT_Vrms, [](int) { return std::array<float, 4>{230, 230, 230, 0}; }));
    w.stop(start + 2);
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    select(0);
    enter();
    monitor()->manageMenu3KeyPressed();
    monitor()->manageMenu3KeyReleased();
    NxContextTrend* trend = m_mgr->contextTrend();
    EXPECT_EQ(shown(), trend);
    ASSERT_TRUE(waitFor([&] { return trend->displayId() == NxView::NxDisp::DISPLAY_TREND_RECORD_DATA; }))
        << trend->displayId() << " warnings " << warnings().size();
    EXPECT_EQ(shown(), trend);
    EXPECT_EQ(trend->getCampaign(-1)->directory().section('/', -1), NxTest::TrendCampaignWriter::directoryName(start));
    // Back goes to the list it was opened from, then to the session's record data.
    m_mgr->removeFromHistory();
    EXPECT_EQ(trend->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_LIST);
    m_mgr->removeFromHistory();
    EXPECT_EQ(shown(), monitor());
}

TEST_F(ContextMonitorTest, ASessionStillRecordingOpensNoSubRecordNorOutcome)
{
    session(0, false);
    monitor()->addWrittenFiles(campaignHost(0) + "/M_start.mss");
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    select(0);
    enter();
    ASSERT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA);
    using Key = void (NxContextMonitor::*)();
    const std::pair<Key, short> keys[] = {{&NxContextMonitor::manageMenu1KeyReleased, 900},
                                          {&NxContextMonitor::manageMenu2KeyReleased, 911},
                                          {&NxContextMonitor::manageMenu3KeyReleased, 912},
                                          {&NxContextMonitor::manageMenu4KeyReleased, 912}};
    for (auto const& k : keys) {
        monitor()->clearWarnings();
        (monitor()->*k.first)();
        EXPECT_EQ(warnings(), QVector<short>{k.second});
        EXPECT_EQ(shown(), monitor());
    }
}

TEST_F(ContextMonitorTest, SoftKeyFourOpensTheDashboardOfTheLoadedSession)
{
    session(0);
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    select(0);
    enter();
    firePending();
    monitor()->manageMenu4KeyPressed();
    monitor()->manageMenu4KeyReleased();
    EXPECT_EQ(shown(), m_mgr->contextMonitorOutcome());
    EXPECT_EQ(m_mgr->contextMonitorOutcome()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DASHBOARD);
    // Back returns to the session.
    m_mgr->removeFromHistory();
    EXPECT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_DATA);
}

} // namespace NxContextMonitorTestCases

namespace NxContextMonitorTestCases {

TEST_F(ContextMonitorTest, ASubRecordRefusalOutlivesTheWarningRefreshUntilTheNextKey)
{
    session(0, true, {"Transient", "Trend"});
    show(MONITOR_SUBMODE_RECORD_LIST);
    ASSERT_TRUE(listed());
    select(0);
    enter();
    firePending();
    Model::get()->setGlobalStatus(NxMonit::NxMonitorDivisionStatus::CLEAN);
    monitor()->manageMenu1KeyPressed();
    monitor()->manageMenu1KeyReleased();
    // The screen's refresh after the announcement, and one after a status change.
    for (int refresh = 0; refresh < 2; ++refresh) {
        const QVector<short> listed = monitor()->checkWarnings(NxKeyboard::NxKey(32), true);
        EXPECT_EQ(listed.count(902), 1) << refresh;
        EXPECT_TRUE(listed.contains(939)) << refresh;
    }
    monitor()->manageMenu6KeyPressed();
    const QVector<short> cleared = monitor()->checkWarnings(NxKeyboard::NxKey(32), true);
    EXPECT_FALSE(cleared.contains(902));
    EXPECT_TRUE(cleared.contains(939));
    // The list rebuilds its own warnings: no refusal of the record data is carried there.
    monitor()->manageMenu1KeyReleased();
    EXPECT_TRUE(warnings().contains(902));
    m_mgr->removeFromHistory();
    ASSERT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_RECORD_LIST);
    EXPECT_FALSE(monitor()->checkWarnings(NxKeyboard::NxKey(32), true).contains(902));
}


// ---- A card filled while on ----------------------------------------------------------------

// A trend set-up that records little ("Hz" alone) or much (every measure, every rank).
void trendSize(NxConf::NxConfTrend& trend, bool large)
{
    for (int m = 2; m <= 76; ++m)
        trend.setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(m)), large || m == 2);
}

// What a user sets that a start computes from or over: the five programmes, the quick starts
// and, with `sections`, the trend set-ups and the sections a monitoring profile replaces.
QJsonObject userSettings(bool sections = true)
{
    namespace NxSectionDocument = NxConf::NxSectionDocument;
    auto c = Live::get();
    QJsonObject all{{"progAlarm", NxSectionDocument::written(*c->progAlarm(false))},
                    {"progInrush", NxSectionDocument::written(*c->progInrush(false))},
                    {"progTransient", NxSectionDocument::written(*c->progTransient(false))},
                    {"progTrend", NxSectionDocument::written(*c->progTrend(false))},
                    {"progMonitor", NxSectionDocument::written(*c->progMonitor(false))},
                    {"alarmQuickstart", NxSectionDocument::written(*c->alarmQuickstart(false))},
                    {"transientQuickstart", NxSectionDocument::written(*c->transientQuickstart(false))},
                    {"trendQuickstart", NxSectionDocument::written(*c->trendQuickstart(false))},
                    {"monitorQuickstart", NxSectionDocument::written(*c->monitorQuickstart(false))}};
    if (!sections)
        return all;
    all.insert("alarm", NxSectionDocument::written(*c->alarm(false)));
    all.insert("transient", NxSectionDocument::written(*c->transient(false)));
    for (signed char n = 0; n < 4; ++n)
        all.insert(QStringLiteral("trend%1").arg(int(n)), NxSectionDocument::written(*c->trend(n, false)));
    return all;
}

// The settings that differ from before (as userSettings gave them), by name.
std::string changedSince(QJsonObject const& before)
{
    const QJsonObject now = userSettings(before.contains("alarm"));
    std::string changed;
    for (QString const& key : before.keys())
        if (now.value(key) != before.value(key))
            changed += key.toStdString() + " ";
    return changed;
}

// The card filled by other files while the instrument is on, with no board report of its
// room: every kind's start, by every path, judges the room as the card's announcement does.
class CardFilledWhileOnTest : public ContextMonitorTest {
protected:
    void SetUp() override
    {
        ContextMonitorTest::SetUp();
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
        m_mgr->contextTransient()->setClock([this] { return now; });
        m_mgr->contextInrush()->setClock([this] { return now; });
        {
            auto c = Live::get();
            NxConf::NxAlarmParameters vrms;
            vrms.setEnable(true);
            vrms.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
            vrms.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_10_12C));
            vrms.setChannelConfig(NxConf::NxAlarmTarget(NxConf::AlarmTarget(1)));
            vrms.setComparatorType(NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER));
            vrms.setTriggeringThreshold(250.0f);
            vrms.setTriggeringThresholdPrefix(NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_UNIT));
            c->alarm(false)->setAlarmParameters(0, vrms);
            c->sensorsRatios(false)->setSensorStatus(0, NxConf::NxSensorStatus(3));
            c->inrush(false)->setCurrentFilter(NxConf::CURRENT_FILTER_A1);
            for (NxConf::NxConfQuickstartBase* q : std::initializer_list<NxConf::NxConfQuickstartBase*>{
                     c->alarmQuickstart(false), c->transientQuickstart(false), c->trendQuickstart(false),
                     c->inrushQuickstart(false), c->monitorQuickstart(false)}) {
                q->setDuration(10);
                q->setDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_MINUTE));
            }
        }
        m_mgr->contextInrush()->updateCurrentFilter();
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_mgr->contextDevice()->sdcardIsMounted());
    }
    void TearDown() override
    {
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        ContextMonitorTest::TearDown();
    }
    // Every kind's programme on a whole minute some ten minutes ahead, two minutes long: the
    // trend's, and the session's, fit on a card at its full mark.
    void programmeAll() const
    {
        auto c = Live::get();
        QDateTime from = now.addSecs(600);
        from.setTime(QTime(from.time().hour(), from.time().minute()));
        QDateTime to = from.addSecs(120);
        const Nx::NxAdvancedTimeSpec start(from, 0);
        const Nx::NxAdvancedTimeSpec stop(to, 0);
        for (NxConf::NxConfProgRec* p : std::initializer_list<NxConf::NxConfProgRec*>{
                 c->progAlarm(false), c->progTransient(false), c->progTrend(false), c->progInrush(false),
                 c->progMonitor(false)}) {
            p->setStart(start);
            p->setStopProgrammed(stop);
        }
        c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_1S);
    }
    int remote(int command, int sub)
    {
        int answer = -1;
        m_mgr->setControlPanelAnswer([&](int r) { answer = r; });
        Nx::NxEvent e(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::SUBMODE_FILE_DONE, command, sub,
                      nullptr, Nx::NxTimeSpec());
        EXPECT_TRUE(QCoreApplication::sendEvent(m_mgr.get(), &e));
        m_mgr->setControlPanelAnswer({});
        return answer;
    }
    bool sent(int request) const
    {
        for (auto const& r : requests)
            if (r.first == request)
                return true;
        return false;
    }
    // The session set up: its three recordings start with it.
    void expectTheThreeStart()
    {
        requests.clear();
        Nx::NxEvent ready(QStringLiteral("S"), Nx::MODE_MONITOR, Nx::NxSubMode(0), 0, 0, nullptr, Nx::NxTimeSpec());
        QCoreApplication::sendEvent(m_mgr.get(), &ready);
        EXPECT_EQ(requests, (Requests{{REQUEST_ALARM_START, NxConf::STOP_TYPE_DATE_REACHED},
                                      {REQUEST_TRANSIENT_START, NxConf::STOP_TYPE_DATE_REACHED},
                                      {REQUEST_TREND_START, NxConf::STOP_TYPE_DATE_REACHED}}));
    }
};

// The kind's schedule page shown, as its function key shows it, and its start (8) or
// quick-start (2) key pressed.
template <class Context, class Mode> void pressOnSchedule(NxContextMgr& m, Context* context, Mode mode, int key)
{
    m.clearHistoryUntil(m.contextHome(), QVariant());
    context->init();
    m.switchDisplayContext(context, QVariant::fromValue(mode), 0, true);
    QCoreApplication::processEvents();
    if (key == 8) {
        context->manageMenu8KeyPressed();
        context->manageMenu8KeyReleased();
    } else {
        context->manageMenu2KeyPressed();
        context->manageMenu2KeyReleased();
    }
    QCoreApplication::processEvents();
}

struct FilledKind {
    const char* name;
    int command;
    State state;
    int startRequest;
    std::function<NxContextRecording*(NxContextMgr&)> context;
    // Where the kind's own estimate (key, quick) needs more than the card's full mark: at the
    // mark that start is refused with the estimate's warning, the card not judged full. The
    // trend estimates every start but its quick one (ten minutes fit), the session every one.
    short (*estimateAtTheMark)(bool key, bool quick);
    std::function<void(NxContextMgr&, int)> key;
};

// Every kind's start by every path, the card filled while on then with room again: refused with
// the full card's warning, nothing asked and nothing the user set changed, or taken whole.
TEST_F(CardFilledWhileOnTest, EveryStartIsRefusedWithTheFullCardWarningOrTakenWhole)
{
    const FilledKind kinds[] = {
        {"alarm", CP_ALARM, &NxContextStateMachines::alarmState, REQUEST_ALARM_START,
         [](NxContextMgr& m) -> NxContextRecording* { return m.contextAlarm(); }, nullptr,
         [](NxContextMgr& m, int key) { pressOnSchedule(m, m.contextAlarm(), ALARM_SUBMODE_SCHEDULE, key); }},
        {"inrush", CP_INRUSH, &NxContextStateMachines::inrushState, REQUEST_INRUSH_START,
         [](NxContextMgr& m) -> NxContextRecording* { return m.contextInrush(); }, nullptr,
         [](NxContextMgr& m, int key) { pressOnSchedule(m, m.contextInrush(), NxInrushSubMode::Schedule, key); }},
        {"transient", CP_TRANSIENT, &NxContextStateMachines::transientState, REQUEST_TRANSIENT_START,
         [](NxContextMgr& m) -> NxContextRecording* { return m.contextTransient(); }, nullptr,
         [](NxContextMgr& m, int key) { pressOnSchedule(m, m.contextTransient(), TRANSIENT_SCHEDULE, key); }},
        {"trend", CP_TREND, &NxContextStateMachines::trendState, REQUEST_TREND_START,
         [](NxContextMgr& m) -> NxContextRecording* { return m.contextTrend(); },
         [](bool, bool quick) -> short { return quick ? 0 : 1210; },
         [](NxContextMgr& m, int key) { pressOnSchedule(m, m.contextTrend(), NxTrendSubMode::Schedule, key); }},
        {"monitoring", CP_MONITOR, &NxContextStateMachines::monitorState, REQUEST_MONITOR_START,
         [](NxContextMgr& m) -> NxContextRecording* { return m.contextMonitor(); },
         [](bool, bool quick) -> short { return quick ? 1216 : 1210; },
         [](NxContextMgr& m, int key) { pressOnSchedule(m, m.contextMonitor(), MONITOR_SUBMODE_SCHEDULE, key); }},
    };
    enum Path { START_KEY, QUICK_KEY, REMOTE_START, REMOTE_QUICK, RESTART };
    const std::pair<Path, const char*> paths[] = {{START_KEY, "start key"},
                                                  {QUICK_KEY, "quick-start key"},
                                                  {REMOTE_START, "CONT:STATE START"},
                                                  {REMOTE_QUICK, "CONT:STATE QUICK"},
                                                  {RESTART, "restart"}};
    // Filled while on, then room again: the warning follows it both ways.
    const std::pair<int64_t, bool> rooms[] = {{0, false},       {200000, false},  {2000000, false}, {9999999, false},
                                              {10000000, true}, {57000000, true}, {9999999, false}, {10000000, true}};
    for (FilledKind const& k : kinds) {
        for (auto const& path : paths) {
            for (auto const& room : rooms) {
                SCOPED_TRACE(std::string(k.name) + ", " + path.second + ", free " + std::to_string(room.first));
                for (State s : tc_c_states)
                    setStatus(s, RECORDING_IDLE);
                requests.clear();
                programmeAll();
                NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, room.first);
                const bool quick = path.first == REMOTE_QUICK || path.first == QUICK_KEY;
                const bool byKey = path.first == START_KEY || path.first == QUICK_KEY;
                const short estimate = k.estimateAtTheMark != nullptr ? k.estimateAtTheMark(byKey, quick) : 0;
                const bool estimated = estimate != 0 && room.first == 10000000;
                const bool taken = room.second && !estimated;
                const QJsonObject before = userSettings(false);
                if (path.first == RESTART) {
                    NxTest::LogLines log("NxContextRecording");
                    EXPECT_EQ(k.context(*m_mgr)->restartRecording(), 0);
                    QCoreApplication::processEvents();
                    firePending();
                    EXPECT_EQ(log.count("running at the power-off starts again"), taken ? 1 : 0);
                    EXPECT_EQ(log.count("running at the power-off is not started again"), taken ? 0 : 1);
                } else if (byKey) {
                    k.key(*m_mgr, quick ? 2 : 8);
                } else {
                    const int answer = remote(k.command, quick ? 2 : 1);
                    EXPECT_EQ(answer == 0, taken) << answer;
                }
                if (estimated) {
                    EXPECT_TRUE(k.context(*m_mgr)->getWarnings()->contains(estimate));
                }
                EXPECT_EQ(sent(k.startRequest), taken);
                EXPECT_EQ(((*Machines::get()).*k.state)()->status(), taken ? RECORDING_STANDBY : RECORDING_IDLE);
                EXPECT_EQ(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_FULL), !room.second);
                if (taken && k.command == CP_MONITOR) {
                    expectTheThreeStart();
                    // The session's end gives the user's settings back.
                    EXPECT_EQ(m_mgr->contextProfile()->unloadMonitorConfiguration(), 0);
                }
                if (!room.second && k.command == CP_MONITOR) {
                    EXPECT_FALSE(usersDocumentWritten()) << "nothing was loaded";
                }
                if (!taken)
                    EXPECT_EQ(changedSince(before), "") << "a refused start changed what the user set";
                removeUsersDocument();
            }
        }
    }
}

// Every start of a trend, alone or a session's, by each of its paths, and the trend set-up it
// records with (1 to 4; a session's programmed start records with its profile's, set-up 1, and
// its quick-start key, the remote quick start's way once pressed, is tried on set-ups 1 and 2),
// small or large with every other set-up the other size. The line is the estimate of the trend
// as a start on a roomy card recorded it (a session's with all the session writes from its
// acceptance): on it the start is refused with its warning, nothing asked and nothing the user
// set changed (the lone kinds' programmes, the session's, the quick starts); a byte above it is
// taken with every recording, on that set-up. The card is never judged full.
TEST_F(CardFilledWhileOnTest, EveryStartTakesTheRoomOfTheSetUpItRecordsWithAndNotAByteLess)
{
    enum Path { START_KEY, QUICK_KEY, REMOTE_START, REMOTE_QUICK, RESTART };
    struct Group {
        bool quick;
        std::vector<std::pair<Path, const char*>> paths;
    };
    const Group groups[] = {
        {false, {{REMOTE_START, "CONT:STATE START"}, {START_KEY, "start key"}, {RESTART, "restart"}}},
        {true, {{REMOTE_QUICK, "CONT:STATE QUICK"}, {QUICK_KEY, "quick-start key"}}}};
    for (const bool session : {false, true}) {
        for (Group const& group : groups) {
            const bool quick = group.quick;
            for (const bool large : {false, true}) {
                // Set-up `setup` (1 to 4) is of that size, every other one of the other; the
                // profile's replaces the user's first. The programme and the trend's quick
                // start name set-ups of the other size when the start does not record by them.
                const auto prepare = [&](int setup) {
                    m_root.writeFile("/tmp/User_part/monitor_profiles/Mine.mup",
                                     NxTest::monitorProfile([&](NxConf::NxConfigurationWithoutMonitorMgnt& c) {
                                         c.transient(false)->setNbCyclesBeforeTrigger(tc_c_monitorProfileCycles);
                                         trendSize(*c.trend(0, false), setup == 1 ? large : !large);
                                     }));
                    for (State s : tc_c_states)
                        setStatus(s, RECORDING_IDLE);
                    requests.clear();
                    programmeAll();
                    auto c = Live::get();
                    const int other = setup % 4 + 1;
                    for (int n = 1; n <= 4; ++n)
                        trendSize(*c->trend(static_cast<signed char>(n - 1), false), n == setup ? large : !large);
                    c->progTrend(false)->setTrendConfigurationId(
                        NxConf::NxTrendNumberType::Enum((session || quick ? other : setup) - 1));
                    c->trendQuickstart(false)->setConfigUsed(uint8_t(quick ? setup : other));
                    c->trendQuickstart(false)->setDuration(90);
                    c->trendQuickstart(false)->setAggregationPeriod(
                        NxConf::NxAggregationPeriod(NxConf::AGGREGATION_1S));
                    if (session) {
                        // The lone kinds' own programmes, which a session's start computes over.
                        c->progTrend(false)->setName(QStringLiteral("MYTREND"));
                        c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_10S);
                        c->progAlarm(false)->setName(QStringLiteral("MYALARM"));
                        c->progAlarm(false)->setNumMaxAlarm(77);
                        c->progTransient(false)->setName(QStringLiteral("MYTRANS"));
                        c->progTransient(false)->setCount(9);
                    }
                };
                NxContextRecording* context =
                    session ? static_cast<NxContextRecording*>(monitor()) : m_mgr->contextTrend();
                const auto start = [&](Path path) {
                    if (path == RESTART) {
                        NxTest::LogLines log("NxContextRecording");
                        EXPECT_EQ(context->restartRecording(), 0);
                        QCoreApplication::processEvents();
                        firePending();
                        return log.count("running at the power-off starts again") == 1 ? 0 : SCPI_EXECUTION_ERROR;
                    }
                    if (path == START_KEY || path == QUICK_KEY) {
                        if (session)
                            pressOnSchedule(*m_mgr, monitor(), MONITOR_SUBMODE_SCHEDULE, quick ? 2 : 8);
                        else
                            pressOnSchedule(*m_mgr, m_mgr->contextTrend(), NxTrendSubMode::Schedule, quick ? 2 : 8);
                        return sent(session ? REQUEST_MONITOR_START : REQUEST_TREND_START) ? 0 : SCPI_EXECUTION_ERROR;
                    }
                    return remote(session ? CP_MONITOR : CP_TREND, quick ? 2 : 1);
                };
                // A session taken leaves its profile in place: the user's goes back in.
                const auto giveBack = [&] {
                    if (session) {
                        setStatus(&NxContextStateMachines::monitorState, RECORDING_IDLE);
                        EXPECT_EQ(m_mgr->contextProfile()->unloadMonitorConfiguration(), 0);
                    }
                    setStatus(&NxContextStateMachines::trendState, RECORDING_IDLE);
                    removeUsersDocument();
                };

                // The line, from the trend as a start on a roomy card recorded it.
                prepare(1);
                NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 32);
                ASSERT_EQ(start(group.paths.front().first), 0);
                uint64_t need = 0;
                {
                    NxConf::NxConfProgTrend recorded;
                    NxConf::NxConfTrend trend;
                    {
                        auto c = Live::get();
                        recorded = *c->progTrend(false);
                        trend = *c->trend(static_cast<signed char>(recorded.getTrendConfigurationId()), false);
                    }
                    NxAcquisition::NxProcessorTrend::DuringToSize(
                        recorded, trend, &need, nullptr,
                        session ? NxAcquisition::NxProcessorMonitor::sessionStartBytes(recorded, trend) : 0);
                }
                giveBack();
                ASSERT_GT(need, 10000000u);
                ASSERT_LT(need, uint64_t(1) << 31);

                for (auto const& path : group.paths) {
                    // A session's quick-start key goes the remote quick start's way once pressed:
                    // the profile's set-up and a user's one.
                    const int setups = session && !quick ? 1 : session && path.first == QUICK_KEY ? 2 : 4;
                    for (int setup = 1; setup <= setups; ++setup) {
                        for (const int64_t room : {int64_t(need), int64_t(need) + 1}) {
                            SCOPED_TRACE(std::string(session ? "session, " : "trend, ") + path.second + ", set-up " +
                                         std::to_string(setup) + (large ? " large" : " small") + ", free " +
                                         std::to_string(room) + ", line " + std::to_string(need));
                            const bool taken = room > int64_t(need);
                            prepare(setup);
                            const QJsonObject before = userSettings();
                            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, room);
                            const int answer = start(path.first);
                            EXPECT_EQ(answer == 0, taken) << answer;
                            EXPECT_EQ(sent(session ? REQUEST_MONITOR_START : REQUEST_TREND_START), taken);
                            EXPECT_FALSE(m_mgr->getGlobalWarnings().contains(WARNING_SD_CARD_FULL));
                            if (path.first != RESTART)
                                EXPECT_EQ(context->getWarnings()->contains(quick ? 1216 : 1210), !taken);
                            if (taken) {
                                EXPECT_EQ(int(Live::get()->progTrend(false)->getTrendConfigurationId()), setup - 1)
                                    << "the set-up recorded";
                                if (session)
                                    expectTheThreeStart();
                                giveBack();
                            } else {
                                EXPECT_EQ(changedSince(before), "") << "a refused start changed what the user set";
                                EXPECT_EQ(Machines::get()->trendState()->status(), RECORDING_IDLE);
                                EXPECT_EQ(Machines::get()->monitorState()->status(), RECORDING_IDLE);
                                removeUsersDocument();
                            }
                        }
                    }
                }
            }
        }
    }
}

// A quick session records its trend by the set-up the trend's quick start names (2, large), not
// by its profile's (1, small): a later end for it, from the remote schedule or its page, is
// judged on the set-up it took. At that end's line it is refused with the end kept; a byte above
// it, taken.
TEST_F(CardFilledWhileOnTest, AHeldQuickSessionsEndIsJudgedOnTheTrendSetUpItTook)
{
    m_root.writeFile("/tmp/User_part/monitor_profiles/Mine.mup",
                     NxTest::monitorProfile([](NxConf::NxConfigurationWithoutMonitorMgnt& c) {
                         c.transient(false)->setNbCyclesBeforeTrigger(tc_c_monitorProfileCycles);
                         trendSize(*c.trend(0, false), false);
                     }));
    {
        auto c = Live::get();
        for (signed char n = 0; n < 4; ++n)
            trendSize(*c->trend(n, false), n == 1);
        c->trendQuickstart(false)->setConfigUsed(2);
    }
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 32);
    ASSERT_EQ(remote(CP_MONITOR, 2), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(Machines::get()->monitorState()->status(), RECORDING_STANDBY);
    ASSERT_EQ(int(Live::get()->progTrend(false)->getTrendConfigurationId()), 1) << "the quick start's set-up";

    // The line ten minutes later: on the set-up taken, and on the profile's.
    NxConf::NxConfProgMonitor held;
    NxConf::NxConfProgTrend trend;
    NxConf::NxConfTrend setups[2];
    {
        auto c = Live::get();
        held = *c->progMonitor(false);
        trend = *c->progTrend(false);
        setups[0] = *c->trend(1, false);
        setups[1] = *c->trend(0, false);
    }
    QDateTime later = programmed(&held, true).addSecs(600);
    trend.setStart(held.getStart());
    trend.setStopProgrammed(Nx::NxAdvancedTimeSpec(later, 0));
    trend.setAggregationPeriod(NxConf::AGGREGATION_1S);
    uint64_t need = 0;
    uint64_t profiles = 0;
    for (int k = 0; k < 2; ++k)
        NxAcquisition::NxProcessorTrend::DuringToSize(
            trend, setups[k], k == 0 ? &need : &profiles, nullptr,
            NxAcquisition::NxProcessorMonitor::sessionStartBytes(trend, setups[k]));
    ASSERT_GT(need, 2 * profiles);
    NxConf::NxConfProgMonitor wanted;
    wanted = held;
    wanted.setStopProgrammed(Nx::NxAdvancedTimeSpec(later, 0));
    QJsonObject document;
    wanted.write(document);
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "a byte above the line" : "on the line");
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(need) + (taken ? 1 : 0));
        EXPECT_EQ(monitor()->moveHeldSchedule(document), taken ? SCPI_NO_ERROR : SCPI_SETTINGS_CONFLICT);
        EXPECT_EQ(programmed(Live::get()->progMonitor(false), true), taken ? later : programmed(&held, true));
    }
}

} // namespace NxContextMonitorTestCases
