#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxrelaylink.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Network/nxremotesockets.h"
#include "Controler/nxstartup.h"
#include "View/Display/Configuration/nxdispconfdatetime.h"
#include "View/Display/Configuration/nxdispconfemail.h"
#include "View/Display/Configuration/nxdispconfhrx.h"
#include "View/Display/Configuration/nxdispconftimezone.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxradiobutton.h"
#include "View/Widget/nxwarningbar.h"
#include "controlpanel/iofromhrx.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxhrxserver.h"
#include "controlpanel/nxhrxsettings.h"
#include "nxcpsession.h"
#include "nxsimscreenfixture.h"
#include "nxtestrelayserver.h"

#include <QLabel>
#include <QPixmap>
#include <QThreadPool>

namespace {

using NxSetupAliveLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using K = NxKeyboard::NxKeyboardMgr;

// The running instrument on the simulated board with its set-up pages, its relay pointed at a
// relay of the test's own on the loopback interface.
class SetupPagesAliveTest : public NxTest::SimScreenFixture {
protected:
    void SetUp() override
    {
        SimScreenFixture::SetUp();
        m_root.writeFile(QStringLiteral("/opt/relay.ini"),
                         "hosts=127.0.0.1\nports=" + QByteArray::number(m_relay.port()) +
                             "\nkeyPrefix=Tst01\nkeySuffix=Sf02\n");
        NxControlPanel::NxHrxSettings::reset();
        NxControlPanel::NxHrxSendMessage::GetInstance()->setKeyText(QStringLiteral("W1234567"));
        // No heartbeat between the records the test reads.
        NxControlPanel::NxHrxTimings timings;
        timings.silence = std::chrono::milliseconds(100000);
        timings.ack = std::chrono::milliseconds(5000);
        NxControlPanel::setHrxTimings(timings);
        NxControler::installRemoteSockets();
        // As the application does: the versions from the board manager, the warranty number in them.
        NxConf::NxDeviceInfoSource::set(&NxCtx::NxContextDevice::GetVersions,
                                        &NxCtx::NxContextDevice::GetEepromAdjustment);
        m_fake->with([](NxTest::FakeBoardState& state) {
            state.identity.insert(QStringLiteral("WarrantyNumber"), QStringLiteral("W2417-0042"));
            state.identity.insert(QStringLiteral("CRC"), true);
        });
        {
            auto live = NxSetupAliveLive::get();
            live->ethernet(false)->setEnable(true);
            live->hrx(false)->setDevicePassword(QStringLiteral("Rel4y#Pass-2026"));
            live->email(false)->setRecipient(QStringLiteral("ops@plant.fr"));
        }
    }
    void TearDown() override
    {
        // The relay's thread ends by switching the relay off; the configuration outlives it.
        NxControlPanel::disconnectHrxServer();
        m_relay.closeConnection();
        NxTest::waitFor(
            [] {
                auto live = NxSetupAliveLive::get();
                return !live->hrx(false)->enable();
            },
            10000);
        QThreadPool::globalInstance()->waitForDone();
        NxConf::NxDeviceInfoSource::set(nullptr, nullptr);
        NxCtx::NxRelayLink::install({});
        NxCtx::NxRemoteSockets::install({});
        NxControlPanel::setHrxTimings(NxControlPanel::NxHrxTimings());
        SimScreenFixture::TearDown();
        NxControlPanel::NxHrxSettings::reset();
    }
    void key(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Set-up key, the system grid (soft key 2), "Network" (column 2, row 2), enter.
    void openNetwork()
    {
        key(&K::setupKeyPressed, &K::setupKeyReleased);
        key(&K::menu2KeyPressed, &K::menu2KeyReleased);
        key(&K::rightKeyPressed, &K::rightKeyReleased);
        key(&K::downKeyPressed, &K::downKeyReleased);
        key(&K::enterKeyPressed, &K::enterKeyReleased);
    }
    static QImage warningPicture(NxView::NxIconId icon)
    {
        NxView::NxWidget::NxWarningBar bar;
        bar.setWarning(4, true, icon);
        return bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)
            .at(4)
            ->pixmap(Qt::ReturnByValue)
            .toImage();
    }
    QImage slotPicture(int slot)
    {
        auto* page = m_window->findChild<NxView::NxDisp::NxDispConf*>();
        auto* bar = page ? page->findChild<NxView::NxWidget::NxWarningBar*>() : nullptr;
        if (!bar)
            return QImage();
        QLabel* label = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).at(slot);
        return label->isVisibleTo(bar) ? label->pixmap(Qt::ReturnByValue).toImage() : QImage();
    }
    // The text of a UTF-16 field, up to its first zero character.
    static QString utf16Field(QByteArray const& bytes)
    {
        QString text;
        for (int i = 0; i + 1 < bytes.size(); i += 2) {
            const ushort c = ushort((uchar(bytes.at(i)) << 8) | uchar(bytes.at(i + 1)));
            if (c == 0)
                break;
            text.append(QChar(c));
        }
        return text;
    }
    bool ack() { return m_relay.write(NxControlPanel::hrxShortRecord(NxControlPanel::HRX_ACK, 1)); }

    NxTest::RelayServer m_relay;
};

TEST_F(SetupPagesAliveTest, RelayPageShowsTheConnectionAndKeyEightMailsThroughTheRelay)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    // As the core does once the profile is in: the network contexts and the keys.
    m_mgr->startOtherContexts();
    m_keyboard->grab();
    openNetwork();
    auto* shown = m_window->findChild<NxView::NxDisp::NxDisplay*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(m_window->findChild<NxView::NxDisp::NxDispConf*>(), nullptr) << shown->objectName().toStdString();
    key(&K::menu5KeyPressed, &K::menu5KeyReleased);
    auto* relayPage = m_window->findChild<NxView::NxDisp::NxDispConfHRX*>();
    ASSERT_NE(relayPage, nullptr) << "soft key 5 opens the relay page";
    EXPECT_TRUE(slotPicture(4).isNull()) << "relay off, nothing to say";
    QStringList names;
    for (auto* b : relayPage->findChildren<NxView::NxWidget::NxButton*>())
        names << b->text();
    EXPECT_TRUE(names.contains(QStringLiteral("W2417-0042"))) << "the device name is the warranty number";

    // The relay is switched on; the connection waits for the relay's welcome.
    {
        auto live = NxSetupAliveLive::get();
        live->hrx(false)->setEnable(true);
    }
    // The context hears of it queued, then starts the relay's thread.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(m_relay.accept(10000)) << "the instrument connects out";
    const QByteArray authentication = m_relay.read(184);
    ASSERT_EQ(authentication.size(), 184);
    EXPECT_TRUE(NxTest::waitFor([this] { return slotPicture(4) == warningPicture(268); }, 5000)) << "304, connecting";
    keepShot(QStringLiteral("relay_alive_connecting"));

    QByteArray welcome(16, '\0');
    NxControlPanel::hrxPut32(welcome, 0, NxControlPanel::HRX_AUTHENTICATED);
    NxControlPanel::hrxPut32(welcome, 4, 16);
    NxControlPanel::hrxPut32(welcome, 12, 555);
    ASSERT_TRUE(m_relay.write(welcome));
    EXPECT_TRUE(NxTest::waitFor([this] { return slotPicture(4) == warningPicture(149); }, 5000)) << "303, connected";
    keepShot(QStringLiteral("relay_alive_connected"));
    auto* password = relayPage->findChild<NxView::NxWidget::NxLineEditor*>();
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->isDisabled()) << "no change while the relay runs";

    // The e-mail page, key 8: the test mail reaches the relay as its four records.
    key(&K::menu4KeyPressed, &K::menu4KeyReleased);
    ASSERT_NE(m_window->findChild<NxView::NxDisp::NxDispConfEmail*>(), nullptr);
    keepShot(QStringLiteral("email_alive"));
    key(&K::menu8KeyPressed, &K::menu8KeyReleased);
    const QByteArray header = m_relay.readRecord(10000);
    ASSERT_EQ(header.size(), 332);
    EXPECT_EQ(NxControlPanel::hrxGet32(header.constData()), NxControlPanel::HRX_MAIL_HEADER);
    EXPECT_TRUE(header.mid(12, 64).startsWith("ops@plant.fr"));
    const QString subject = utf16Field(header.mid(76));
    EXPECT_TRUE(subject.startsWith(QStringLiteral("Test email from "))) << subject.toStdString();
    ASSERT_TRUE(ack());
    const QByteArray to = m_relay.readRecord();
    EXPECT_EQ(NxControlPanel::hrxGet32(to.constData()), NxControlPanel::HRX_MAIL_RECIPIENT);
    EXPECT_EQ(utf16Field(to.mid(12)), QStringLiteral("ops@plant.fr"));
    ASSERT_TRUE(ack());
    const QByteArray body = m_relay.readRecord();
    EXPECT_EQ(NxControlPanel::hrxGet32(body.constData()), NxControlPanel::HRX_MAIL_BODY);
    EXPECT_EQ(utf16Field(body.mid(12)), QStringLiteral("Test OK"));
    ASSERT_TRUE(ack());
    EXPECT_EQ(m_relay.readRecord(), NxControlPanel::hrxMailSend());
    ASSERT_TRUE(ack());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(slotPicture(7).isNull()) << "sent: no 309";
}

// Set-up key, the system grid, "Date/Time" (column 1, row 2); the zone page by soft key 2, a
// zone an hour east of UTC chosen by keys, and back by soft key 1: the clock row moved by an hour.
TEST_F(SetupPagesAliveTest, ChoosingAZoneOnTheListMovesTheClockRowByOneHour)
{
    {
        auto live = NxSetupAliveLive::get();
        NxConf::NxConfDateTime* dateTime = live->dateTime(false);
        dateTime->setTimeZone(QStringLiteral("(GMT) Coordinated Universal Time"));
        dateTime->setDaylightSavingTime(false);
        dateTime->setDateFormat(NxConf::DATE_FORMAT_DMY);
        dateTime->setTimeFormat(NxConf::TIME_FORMAT_24H);
    }
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    m_mgr->startOtherContexts();
    m_keyboard->grab();
    key(&K::setupKeyPressed, &K::setupKeyReleased);
    key(&K::menu2KeyPressed, &K::menu2KeyReleased);
    key(&K::downKeyPressed, &K::downKeyReleased);
    key(&K::enterKeyPressed, &K::enterKeyReleased);
    const auto rowTwo = [this]() -> QDateTime {
        auto* page = m_window->findChild<NxView::NxDisp::NxDispConfDateTime*>();
        if (!page)
            return QDateTime();
        QList<NxView::NxWidget::NxLineEditor*> editors = page->findChildren<NxView::NxWidget::NxLineEditor*>();
        std::stable_sort(editors.begin(), editors.end(), [page](auto* a, auto* b) {
            return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
        });
        if (editors.size() < 2)
            return QDateTime();
        QDateTime shown = QDateTime::fromString(editors.at(1)->label()->text(), QStringLiteral("dd/MM/yy hh:mm"));
        shown = shown.addYears(100);
        shown.setTimeSpec(Qt::UTC);
        return shown;
    };
    const QDateTime before = rowTwo();
    ASSERT_TRUE(before.isValid()) << "the system grid opens the date and time page";
    EXPECT_LE(std::abs(before.secsTo(QDateTime::currentDateTimeUtc())), 120) << "UTC shown";
    keepShot(QStringLiteral("clock_alive_utc"));

    key(&K::menu2KeyPressed, &K::menu2KeyReleased);
    auto* zones = m_window->findChild<NxView::NxDisp::NxDispConfTimeZone*>();
    ASSERT_NE(zones, nullptr) << "soft key 2 opens the zone list";
    // The next page, its second row: "(GMT+01:00) Amsterdam, ...".
    key(&K::menu4KeyPressed, &K::menu4KeyReleased);
    key(&K::downKeyPressed, &K::downKeyReleased);
    key(&K::enterKeyPressed, &K::enterKeyReleased);
    bool checked = false;
    for (auto* row : zones->findChildren<NxView::NxWidget::NxRadioButton*>())
        checked = checked || (row->isChecked() && row->text().startsWith(QStringLiteral("(GMT+01:00) Amsterdam")));
    EXPECT_TRUE(checked) << "the chosen zone checked";
    keepShot(QStringLiteral("clock_alive_zone"));

    key(&K::menu1KeyPressed, &K::menu1KeyReleased);
    const QDateTime after = rowTwo();
    ASSERT_TRUE(after.isValid()) << "soft key 1 goes back";
    const qint64 moved = before.secsTo(after);
    EXPECT_GE(moved, 3600 - 120);
    EXPECT_LE(moved, 3600 + 120);
    keepShot(QStringLiteral("clock_alive_paris"));
}

// CONT:NET:EMAIL over the loopback remote session while the e-mail page is shown: the new
// recipient is on the page at once.
TEST_F(SetupPagesAliveTest, RemoteRecipientChangeShowsOnTheEmailPage)
{
    ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
    m_mgr->startOtherContexts();
    m_keyboard->grab();
    openNetwork();
    key(&K::menu4KeyPressed, &K::menu4KeyReleased);
    auto* page = m_window->findChild<NxView::NxDisp::NxDispConfEmail*>();
    ASSERT_NE(page, nullptr);
    auto* editor = page->findChild<NxView::NxWidget::NxLineEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->label()->text(), QStringLiteral("ops@plant.fr"));

    NxControlPanel::NxControlPanelOptions options;
    options.startUsb = false;
    options.startDiscovery = false;
    options.receiver = m_mgr.get();
    m_mgr->setControlPanelAnswer(&NxControlPanel::semP_controlPanel);
    NxCpTest::Session session(options);
    ASSERT_TRUE(session.connected());
    const std::string document = R"({"Recipient":{"Value":"site@grid.org"}})";
    const std::string length = std::to_string(document.size());
    session.send("CONT:NET:EMAIL #" + std::to_string(length.size()) + length + document + "\nSYST:ERR?\n");
    EXPECT_EQ(session.receive(13, 20000), "0,No error \n\r");
    EXPECT_TRUE(NxTest::waitFor([editor] { return editor->label()->text() == QStringLiteral("site@grid.org"); }, 5000));
    keepShot(QStringLiteral("email_alive_remote"));
}

} // namespace
