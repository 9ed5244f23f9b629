#include "../../Configuration/nxtestprofile.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxmessages.h"
#include "Monitor/Factory/nxfactoryprofiles.h"
#include "nxsetuppagefixture.h"
#include "nxtestlog.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>
#include <set>

namespace {

using NxCtx::CONFIG_SUBMODE_MONITORING;

constexpr uint8_t SUB_SELECTION = 0;
constexpr uint8_t SUB_QUICK_START = 1;
constexpr uint8_t SUB_OVERVIEW = 2;
constexpr uint8_t SUB_ALARMS = 3;
constexpr uint8_t SUB_TREND = 7;

// A monitoring profile document as the pool writes it.
QByteArray monitorProfileDocument()
{
    NxConf::NxConfigurationWithoutMonitorMgnt profile;
    QJsonObject root;
    NxConf::NxConfMonitorSerializer().write(&profile, root);
    return QJsonDocument(root).toJson();
}

class MonitorPageTest : public NxTest::SetupPageTest {
protected:
    MonitorPageTest()
    {
        m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
    }
    QString readOnly(QString const& name)
    {
        return m_root.writeFile(QStringLiteral("/tmp/Monitor_part/") + name + ".mup", monitorProfileDocument());
    }
    QString editable(QString const& name)
    {
        return m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/") + name + ".mup",
                                monitorProfileDocument());
    }
    // The pool lists the files again and edits the named profile.
    void edit(QString const& name)
    {
        auto c = conf();
        c->scanMonitorConfigFiles(false);
        c->setConfigBeingEditable(name);
    }
    QString edited() const
    {
        QString name;
        conf()->getNameConfigBeingEditable(name);
        return name;
    }
    void show(uint8_t subMenu)
    {
        open(CONFIG_SUBMODE_MONITORING, subMenu);
        m_mgr->sendNewDisplay();
    }
    bool warned(short code) const { return m_conf->getWarnings()->contains(code); }
    static void setMonitoring(bool on)
    {
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->monitorState()->setStatus(
            on ? NxCtx::RECORDING_IN_PROGRESS : NxCtx::RECORDING_IDLE);
    }
};

TEST_F(MonitorPageTest, ReadOnlyProfileCanBeBrowsedAndCopiedNotChanged)
{
    readOnly("EN50160_LV");
    readOnly("EN50160_MV");
    edit("EN50160_LV");
    show(SUB_SELECTION);
    EXPECT_FALSE(m_conf->isEditableMonitor());

    QSignalSpy edition(m_conf, &NxCtx::NxContextConfiguration::editionModeSelected);
    QSignalSpy deletion(m_conf, &NxCtx::NxContextConfiguration::deleteRequested);
    // Soft keys 6 (rename) and 7 (delete) do nothing; up and down are dropped.
    tap(SOFT6);
    tap(SOFT7);
    tap(UP);
    EXPECT_EQ(edition.count(), 0);
    EXPECT_EQ(deletion.count(), 0);
    // Right: the next profile; soft key 5 asks for the name of a copy.
    tap(RIGHT);
    EXPECT_EQ(edited(), "EN50160_MV");
    tap(SOFT5);
    ASSERT_EQ(edition.count(), 1);
    EXPECT_TRUE(edition.at(0).at(0).toBool());
    EXPECT_TRUE(edition.at(0).at(1).toBool());
    tap(BACK);
    // Soft key 2: the quick start.
    tap(SOFT2);
    EXPECT_EQ(subMenu(), SUB_QUICK_START);

    // Its trend page takes only its page keys: enter edits nothing, the profile stays.
    show(SUB_TREND);
    QSignalSpy anything(m_conf, &NxCtx::NxContextConfiguration::newObjectSelected);
    QSignalSpy popup(m_conf, &NxCtx::NxContextConfiguration::newPopupValue);
    tap(DOWN);
    tap(ENTER);
    EXPECT_EQ(anything.count(), 0);
    EXPECT_EQ(popup.count(), 0);
}

TEST_F(MonitorPageTest, FifteenEditableProfilesRefuseACopy)
{
    for (int i = 0; i < 15; ++i)
        editable(QStringLiteral("P%1").arg(i));
    edit("P0");
    show(SUB_SELECTION);
    QSignalSpy edition(m_conf, &NxCtx::NxContextConfiguration::editionModeSelected);
    tap(SOFT5);
    EXPECT_TRUE(warned(221));
    EXPECT_EQ(edition.count(), 0);
    EXPECT_FALSE(m_conf->editionMode());
}

TEST_F(MonitorPageTest, DeletionIsCancelledByAnotherKeyAndConfirmedByEnter)
{
    const QString mine = editable("Mine");
    editable("Other");
    edit("Mine");
    show(SUB_SELECTION);
    ASSERT_TRUE(m_conf->isEditableMonitor());
    QSignalSpy deletion(m_conf, &NxCtx::NxContextConfiguration::deleteRequested);
    tap(SOFT7);
    ASSERT_EQ(deletion.count(), 1);
    EXPECT_TRUE(deletion.at(0).at(0).toBool());
    tap(RIGHT);
    ASSERT_EQ(deletion.count(), 2);
    EXPECT_FALSE(deletion.at(1).at(0).toBool());
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_EQ(edited(), "Mine"); // the cancelling key did nothing else

    // On the overview, enter confirms: the file goes and the selection page shows.
    show(SUB_OVERVIEW);
    tap(SOFT7);
    tap(ENTER);
    EXPECT_FALSE(QFileInfo::exists(mine));
    EXPECT_EQ(subMenu(), SUB_SELECTION);
    EXPECT_FALSE(warned(223));
}

TEST_F(MonitorPageTest, AFailedRemovalWarns)
{
    const QString mine = editable("Mine");
    edit("Mine");
    show(SUB_OVERVIEW);
    tap(SOFT7);
    // Gone behind the page's back: the removal cannot succeed.
    ASSERT_TRUE(QFile::remove(mine));
    press(ENTER);
    release(ENTER);
    EXPECT_TRUE(warned(223));
    EXPECT_EQ(subMenu(), SUB_OVERVIEW);
}

TEST_F(MonitorPageTest, OverviewMovesThroughItsCells)
{
    editable("Mine");
    edit("Mine");
    show(SUB_OVERVIEW);
    m_conf->setSelectedColumn(1);
    m_conf->setSelectedRow(2);
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedRow(), 4);
    m_conf->setSelectedRow(5);
    tap(LEFT);
    EXPECT_EQ(m_conf->selectedColumn(), 1);
    m_conf->setSelectedRow(1);
    tap(RIGHT);
    EXPECT_EQ(m_conf->selectedColumn(), 2);
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedRow(), 4);
    // Column 2 row 1 leads to the profile's alarms.
    m_conf->setSelectedRow(1);
    tap(ENTER);
    EXPECT_EQ(subMode(), CONFIG_SUBMODE_MONITORING);
    EXPECT_EQ(subMenu(), SUB_ALARMS);
    EXPECT_EQ(m_conf->selectedObjColumn(), 2);
}

TEST_F(MonitorPageTest, MonitoringRunningLocksQuickStartAndDeletion)
{
    editable("Mine");
    edit("Mine");
    setMonitoring(true);
    show(SUB_QUICK_START);
    m_conf->setSelectedObjRow(1);
    tap(DOWN);
    EXPECT_EQ(m_conf->selectedObjRow(), 1);
    tap(SOFT1);
    EXPECT_EQ(subMenu(), SUB_SELECTION);

    show(SUB_OVERVIEW);
    QSignalSpy deletion(m_conf, &NxCtx::NxContextConfiguration::deleteRequested);
    tap(SOFT7);
    EXPECT_EQ(deletion.count(), 0);
    tap(SOFT2);
    EXPECT_EQ(subMenu(), SUB_QUICK_START);
}

TEST_F(MonitorPageTest, AnEditOfTheProfileReachesItsFileAtOnce)
{
    const QString mine = editable("Mine");
    edit("Mine");
    const QByteArray before = [&] {
        QFile f(mine);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    show(SUB_TREND);
    m_conf->setSelectedObjColumn(1);
    m_conf->setSelectedObjRow(1);
    // Soft key 7 or 8 select or clear every measurement; one of them changes the profile.
    tap(SOFT8);
    tap(SOFT7);
    QFile f(mine);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), before);
}

// Manage configurations preselects the profile the programmed session runs, visit after
// visit, however the schedule changed it (row 1, Right), while the session runs and after;
// once the user chose one on that page, the page keeps it.
TEST_F(MonitorPageTest, ManageConfigurationsFollowsTheProgrammeUntilAProfileIsChosenThere)
{
    readOnly("EN50160_LV");
    readOnly("EN50160_MV");
    ASSERT_EQ(conf()->progMonitor(true)->setConfigFilename(QStringLiteral("EN50160_LV")), 0);
    // Set-up, the recordings' menu, column 2 row 2.
    auto manage = [this] {
        open(NxCtx::CONFIG_SUBMODE_GENERAL, 0);
        m_conf->setSelectedColumn(2);
        m_conf->setSelectedRow(2);
        tap(ENTER);
        EXPECT_EQ(subMode(), CONFIG_SUBMODE_MONITORING);
        return edited();
    };
    // The monitoring key, the list's schedule key, the profile row, Right.
    auto nextProgrammedProfile = [this] {
        m_mgr->manageMonitoringKeyReleased();
        tap(SOFT6);
        touch(NxCtx::NxContextMonitor::ROW_PROFILE, 0);
        tap(RIGHT);
        return conf()->progMonitor(false)->configFilename();
    };
    EXPECT_EQ(manage(), "EN50160_LV");
    ASSERT_EQ(nextProgrammedProfile(), "EN50160_MV");
    EXPECT_EQ(manage(), "EN50160_MV");
    setMonitoring(true);
    EXPECT_EQ(manage(), "EN50160_MV") << "during the run";
    setMonitoring(false);
    ASSERT_EQ(nextProgrammedProfile(), "EN50160_LV");
    EXPECT_EQ(manage(), "EN50160_LV") << "after the run";

    // Right on the page is the user's choice: kept whatever the programme runs next.
    tap(RIGHT);
    EXPECT_EQ(edited(), "EN50160_MV");
    ASSERT_EQ(nextProgrammedProfile(), "EN50160_MV");
    ASSERT_EQ(nextProgrammedProfile(), "EN50160_LV");
    EXPECT_EQ(manage(), "EN50160_MV");
}

// Soft key 1 of the schedule opens Manage configurations on the profile the programme runs
// the moment the profile row changed it, with no visit in between that lists the profiles
// again: each factory profile in turn, round to the first one.
TEST_F(MonitorPageTest, TheScheduleShortcutPreselectsTheProfileJustProgrammed)
{
    QString error;
    ASSERT_TRUE(NxMonit::NxFactoryProfiles::writeAll(m_root.host(QStringLiteral("/tmp/Monitor_part")), &error))
        << error.toStdString();
    std::set<QString> factory;
    for (NxMonit::NxFactoryProfiles::Profile const& p : NxMonit::NxFactoryProfiles::list())
        factory.insert(QString::fromLatin1(p.name));
    ASSERT_GE(factory.size(), 2u);

    // The keys routed as on the instrument; the monitoring key, the list's schedule key, the
    // profile row.
    m_mgr->startOtherContexts();
    m_mgr->manageMonitoringKeyReleased();
    tap(SOFT6);
    touch(NxCtx::NxContextMonitor::ROW_PROFILE, 0);
    const QString first = conf()->progMonitor(false)->configFilename();
    std::set<QString> programmed;
    for (size_t i = 0; i < factory.size(); ++i) {
        tap(RIGHT);
        const QString now = conf()->progMonitor(false)->configFilename();
        SCOPED_TRACE(now.toStdString());
        programmed.insert(now);
        tap(SOFT1);
        ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_conf);
        EXPECT_EQ(subMode(), CONFIG_SUBMODE_MONITORING);
        EXPECT_EQ(subMenu(), SUB_SELECTION);
        EXPECT_EQ(edited().toStdString(), now.toStdString()) << "on the first visit";
        tap(BACK);
        ASSERT_EQ(m_mgr->getCurrentHistoryItem()->getContext(), m_mgr->contextMonitor());
        EXPECT_EQ(edited().toStdString(), now.toStdString()) << "back on the schedule";
    }
    EXPECT_EQ(programmed, factory);
    EXPECT_EQ(conf()->progMonitor(false)->configFilename(), first) << "round to the first";
}

// The profile the Monitoring set-up page shows when it opens, from the set-up menu or from the
// schedule's shortcut, has its refused alarm slots told as one stepped to has: once, and not
// again for it when the user steps on to another profile.
TEST_F(MonitorPageTest, TheProfileShownWhenThePageOpensHasItsRefusedSlotsTold)
{
    QJsonObject root = QJsonDocument::fromJson(monitorProfileDocument()).object();
    const QLatin1String member(NxConf::NxConfSerializer::ALARM);
    QJsonObject alarm = root.value(member).toObject();
    alarm.insert(NxConf::NxConfAlarm::slotKey(2), NxTest::refusedSlotText());
    root.insert(member, alarm);
    m_root.writeFile(QStringLiteral("/tmp/User_part/monitor_profiles/MYB.mup"), QJsonDocument(root).toJson());
    editable("MYA");
    m_mgr->startOtherContexts();
    NxCtx::NxContextMessages* messages = m_mgr->contextMessages();
    const QString told = NxCtx::NxMessages::toString(NxCtx::NxMessageID::ProfileAlarmsRefused) + QStringLiteral("02 (MYB)");

    const struct {
        const char* way;
        std::function<void()> open;
    } cases[] = {
        {"the set-up menu",
         [this] {
             open(NxCtx::CONFIG_SUBMODE_GENERAL, 0);
             m_conf->setSelectedColumn(2);
             m_conf->setSelectedRow(2);
             tap(ENTER);
         }},
        {"the schedule's shortcut",
         [this] {
             m_mgr->manageMonitoringKeyReleased();
             tap(SOFT6);
             tap(SOFT1);
         }},
    };
    ASSERT_EQ(conf()->progMonitor(true)->setConfigFilename(QStringLiteral("MYB")), 0);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.way);
        NxTest::LogLines log("NxContextProfile");
        c.open();
        ASSERT_EQ(subMode(), CONFIG_SUBMODE_MONITORING);
        ASSERT_EQ(edited(), "MYB");
        QCoreApplication::processEvents();
        EXPECT_EQ(log.count("alarm 02 of the monitoring profile MYB not supported: left empty"), 1);
        ASSERT_EQ(messages->messageCount(), 1) << "told once";
        EXPECT_EQ(messages->currentMessage()->id(), NxCtx::NxMessageID::ProfileAlarmsRefused);
        EXPECT_EQ(messages->currentMessage()->message(), told);
        // The message read, the page is back.
        tap(ENTER);
        ASSERT_EQ(messages->messageCount(), 0);
        ASSERT_EQ(subMode(), CONFIG_SUBMODE_MONITORING);

        // Stepped on: the other profile refuses nothing and the one left is not told again;
        // stepped back, it is shown, and told, anew.
        tap(RIGHT);
        ASSERT_EQ(edited(), "MYA");
        QCoreApplication::processEvents();
        EXPECT_EQ(log.count("alarm 02 of the monitoring profile MYB"), 1);
        EXPECT_EQ(log.count("of the monitoring profile MYA"), 0);
        EXPECT_EQ(messages->messageCount(), 0);
        tap(LEFT);
        ASSERT_EQ(edited(), "MYB");
        QCoreApplication::processEvents();
        EXPECT_EQ(log.count("alarm 02 of the monitoring profile MYB"), 2);
        ASSERT_EQ(messages->messageCount(), 1);
        tap(ENTER);
        tap(BACK);
    }
}

} // namespace
