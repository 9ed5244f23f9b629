// A user's profile holding alarm slots this instrument does not take, loaded at the start by
// the core on its real contexts, main window and system log: the other slots are kept, the
// user is told on the screen and in the system log, and the profile keeps the refused slots'
// texts until the user changes those slots.
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "View/Display/Messages/nxdispmessagesdialog.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "nxquietcoreservices.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

inline void nxProfileAlarmsImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace {

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
const char* const tc_c_userDocument = "/tmp/User_part/user1_profile/Profile.up";

template <typename Done> bool profileAlarmsWaitFor(Done done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

NxConf::NxAlarmParameters profileAlarm(NxConf::AlarmMeasurement type, NxConf::Period period, NxConf::AlarmTarget target)
{
    NxConf::NxAlarmParameters p;
    p.setType(NxConf::NxAlarmMeasurement(type));
    p.setFrameType(NxConf::NxPeriod(period));
    p.setChannelConfig(NxConf::NxAlarmTarget(target));
    p.setComparatorType(NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER));
    p.setTriggeringThreshold(12.0f);
    return p;
}

QJsonObject profileAlarmText(NxConf::NxAlarmParameters const& p)
{
    QJsonObject text;
    p.write(text);
    return text;
}

class CoreProfileAlarmsTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        nxProfileAlarmsImages();
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        NxTest::provideRecordingRoot(m_root);
    }
    void TearDown() override { NxTest::endRecordingRun(m_core); }

    // The user's document as a run before the last software wrote it: slots 01 and 04 taken
    // today, 02 and 03 watching the neutral's DC alone at 200 ms.
    void writeUserDocument()
    {
        NxTest::provideRecordingSettings();
        {
            auto c = Live::get();
            ASSERT_EQ(c->alarm(false)->setAlarmParameters(0, m_first), 0);
            ASSERT_EQ(c->alarm(false)->setAlarmParameters(3, m_fourth), 0);
        }
        QJsonObject json;
        NxConf::NxConfUserProfilSerializer().write(json);
        QJsonObject alarm = json.value(QLatin1String(NxConf::NxConfSerializer::ALARM)).toObject();
        alarm.insert(NxConf::NxConfAlarm::slotKey(2), profileAlarmText(m_neutral));
        alarm.insert(NxConf::NxConfAlarm::slotKey(3), profileAlarmText(m_neutralAdc));
        json.insert(QLatin1String(NxConf::NxConfSerializer::ALARM), alarm);
        m_root.writeFile(tc_c_userDocument, NxConf::NxDocumentFile::toBytes(json));
        // The last run was powered off in order: no message of its own at this start.
        QFile status(QStringLiteral(NX_FACTORY_SHUTDOWN_STATUS));
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        m_root.writeFile("/tmp/User_part/shutdownStatus.json", status.readAll());
    }
    void powerOn()
    {
        NxTest::provideRecordingSettings();
        m_core = std::make_unique<NxControler::NxCore>(NxControler::ERROR_NONE,
                                                       std::make_unique<NxTest::QuietCoreNoAcquisition>());
        ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
        m_window = m_core->buildUI();
        ASSERT_NE(m_window, nullptr);
        m_core->start();
    }
    NxCtx::NxContextMgr* manager() const { return m_core->contextManager(); }
    static NxConf::NxAlarmParameters slot(int index)
    {
        return Live::get()->alarm(false)->getAlarmParameters(static_cast<unsigned char>(index));
    }
    QString systemLog() const
    {
        QFile f(m_root.host("/tmp/User_part/Log/System_Events/System.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QJsonObject documentSlot(int number) const
    {
        QJsonObject json;
        EXPECT_TRUE(NxConf::NxDocumentFile::readDocument(m_root.host(tc_c_userDocument), json));
        return json.value(QLatin1String(NxConf::NxConfSerializer::ALARM))
            .toObject()
            .value(NxConf::NxConfAlarm::slotKey(number))
            .toObject();
    }
    void keepShot(QString const& name)
    {
        QCoreApplication::processEvents();
        const QImage image = m_window->grab().toImage().copy(0, 0, 800, 480);
        EXPECT_EQ(image.size(), QSize(800, 480));
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }

    NxTest::PrivateSystemBus m_bus;
    std::unique_ptr<NxControler::NxCore> m_core;
    NxView::NxMainWindow* m_window = nullptr;
    const NxConf::NxAlarmParameters m_first =
        profileAlarm(NxConf::ALARM_MEAS_URMS, NxConf::PERIOD_10_12C, NxConf::ALARM_TARGET_3L);
    const NxConf::NxAlarmParameters m_fourth =
        profileAlarm(NxConf::ALARM_MEAS_VDC, NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_4L);
    const NxConf::NxAlarmParameters m_neutral =
        profileAlarm(NxConf::ALARM_MEAS_VDC, NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_N);
    const NxConf::NxAlarmParameters m_neutralAdc =
        profileAlarm(NxConf::ALARM_MEAS_ADC, NxConf::PERIOD_200MS, NxConf::ALARM_TARGET_N);
};

TEST_F(CoreProfileAlarmsTest, RefusedSlotsAreToldAtTheStartAndKeptInTheProfileUntilChanged)
{
    ASSERT_NO_FATAL_FAILURE(writeUserDocument());
    ASSERT_NO_FATAL_FAILURE(powerOn());
    const QString told = QStringLiteral(
        "Profile alarms this instrument does not support, left empty and kept in the profile until changed : 02, 03");
    const auto shown = [&] {
        if (dynamic_cast<NxView::NxDisp::NxDispMessagesDialog*>(m_window->display()) == nullptr)
            return false;
        for (QLabel* label : m_window->display()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == told)
                return true;
        return false;
    };
    ASSERT_TRUE(profileAlarmsWaitFor(shown)) << "no message on the screen";
    // Still there once the start is over and the screen settled.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(shown()) << "the message went";
    EXPECT_EQ(manager()->contextMessages()->currentMessage()->id(), NxCtx::NxMessageID::ProfileAlarmsRefused);
    keepShot(QStringLiteral("profile_alarms_refused.png"));

    // The other slots as stored; the refused ones empty.
    EXPECT_TRUE(slot(0) == m_first);
    EXPECT_TRUE(slot(3) == m_fourth);
    EXPECT_TRUE(slot(1) == NxConf::NxAlarmParameters());
    EXPECT_TRUE(slot(2) == NxConf::NxAlarmParameters());
    ASSERT_TRUE(profileAlarmsWaitFor([&] { return systemLog().contains(QLatin1String("alarm 03 of the profile")); }))
        << systemLog().toStdString();
    for (const char* number : {"02", "03"})
        EXPECT_EQ(systemLog().count(QStringLiteral("WARN - alarm %1 of the profile of user 1 not supported: left "
                                                   "empty, kept in the profile until changed")
                                        .arg(QLatin1String(number))),
                  1)
            << systemLog().toStdString();

    // Saved, the profile keeps what the user stored there; the slot he changes is his new one.
    NxCtx::NxContextProfile* profile = manager()->contextProfile();
    ASSERT_EQ(profile->saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    EXPECT_EQ(documentSlot(2), profileAlarmText(m_neutral));
    EXPECT_EQ(documentSlot(3), profileAlarmText(m_neutralAdc));
    EXPECT_EQ(documentSlot(1), profileAlarmText(m_first));
    const NxConf::NxAlarmParameters mine =
        profileAlarm(NxConf::ALARM_MEAS_VDC, NxConf::PERIOD_3S, NxConf::ALARM_TARGET_4L);
    ASSERT_EQ(Live::get()->alarm(false)->setAlarmParameters(1, mine), 0);
    ASSERT_EQ(profile->saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    EXPECT_EQ(documentSlot(2), profileAlarmText(mine));
    EXPECT_EQ(documentSlot(3), profileAlarmText(m_neutralAdc));
}

} // namespace
