// The transient and surge schedule screen on the real transient context: the detection type
// row and its validity on the wiring, the count, dates and name rows following the programme,
// the soft keys and warning slots by the context's checks, and the locked rows while a
// campaign runs.
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/Transient/nxdisptransientschedule.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <memory>
#include <vector>

namespace NxTransientScheduleTest {

using NxView::NxDisp::NxDispTransientSchedule;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using K = NxKeyboard::NxKeyboardMgr;

// Dates are built in UTC, so the expected row texts do not depend on the time zone of the machine
// that runs the test.
QDateTime transientUtc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Fixture that runs the real transient context and its screen over a fake board, a private bus and
// a temporary root. The configuration and the state machines sit in process-wide locators: tests
// change them there and then look at the rows, keys and slots. Tests set the wiring or the
// detection type, call open to build the screen, and let events run before reading a row, except
// where an immediate update is the point.
class NxDispTransientScheduleTest : public NxViewTest::NxThemeFixture {
protected:
    // The order follows what each object is given: the bus is up before the fake board, the
    // folders exist before they are mounted, and the locators are filled before the contexts are
    // built. The manager takes the keyboard, and the menu takes the manager.
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/User_part"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        m_keyboard->grab();
        // All three recordings start idle, so none of them blocks a start. SoftKeysAndWarningSlots
        // shows how the keys change once monitoring runs.
        for (auto state : {&NxCtx::NxContextStateMachines::transientState,
                           &NxCtx::NxContextStateMachines::monitorState, &NxCtx::NxContextStateMachines::inrushState})
            setStatus(state, NxCtx::RECORDING_IDLE);
        // The context and the screen both read m_now through a lambda, so they agree on the time
        // and the real clock plays no part.
        transient()->setClock([this] { return m_now; });
        auto configuration = Live::get();
        NxConf::NxConfProgTransient* p = configuration->progTransient(false);
        // From 09:15, 600 s gives a start at 09:25 and 4200 s an end at 10:25. The row tests
        // expect these two texts.
        QDateTime start = m_now.addSecs(600);
        QDateTime stop = m_now.addSecs(4200);
        p->setStart(Nx::NxAdvancedTimeSpec(start));
        p->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
        p->setCount(250);
        p->setName(QStringLiteral("FEEDER_2"));
    }
    // The screen, menu, manager and keyboard go in reverse order of building, while the locators
    // are still filled. The locators and mount folders outlive the fixture object, so they are
    // emptied by hand; otherwise the next test would find this one's configuration and paths.
    void TearDown() override
    {
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Live::provide(nullptr);
        Machines::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }

    NxCtx::NxContextTransient* transient() const { return m_mgr->contextTransient(); }
    // The machine is chosen by a pointer to member function, so one helper serves the transient,
    // monitor and inrush recordings.
    static void setStatus(NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)(),
                          NxCtx::NxRecordingStatus s)
    {
        NxCtx::NxRecordingState* target = nullptr;
        {
            // The inner block gives the locator's handle back before the status is set, so code
            // that reacts to the change can ask the locator itself. The state object still belongs
            // to the machines, and target is just a borrowed pointer.
            auto machines = Machines::get();
            target = ((*machines).*state)();
        }
        target->setStatus(s);
    }
    // The handle from Live::get is a temporary that ends with its statement, so the configuration
    // is free again when processEvents runs the queued updates. detection works the same way.
    static void wiring(NxConf::DistributionSystem system)
    {
        Live::get()->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
        QCoreApplication::processEvents();
    }
    static void detection(NxConf::TransientOrSurgeDetection type)
    {
        Live::get()->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(type));
        QCoreApplication::processEvents();
    }
    // Can be called repeatedly in one test. The first call switches the manager to the transient
    // context; later calls find that context current and set its sub mode instead. The screen is
    // rebuilt each time, so it reads the programme afresh on construction.
    void open()
    {
        transient()->init();
        NxCtx::NxContextHistoryItem* current = m_mgr->getCurrentHistoryItem();
        if (current != nullptr && current->getContext() == transient())
            transient()->setCurrentContextSubMode(m_mgr.get(), NxCtx::TRANSIENT_SCHEDULE);
        else
            m_mgr->switchDisplayContext(transient(), QVariant::fromValue(NxCtx::TRANSIENT_SCHEDULE), 0, false);
        m_screen.reset();
        m_screen = std::make_unique<NxDispTransientSchedule>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE, [this] { return m_now; });
        m_screen->resize(800, 405);
        QCoreApplication::processEvents();
    }
    // Emits the keyboard manager's own signals, so the key takes the path from the signal onwards
    // with no key event involved. Press and release are sent as a pair, and events run after both.
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
    // Rows count from 1, as in rowEditor and rowLabel. Because the context takes the selection
    // while idle, a test has to select before it starts a recording.
    void select(uint8_t row)
    {
        // A touch on the row's label: the context selects it while idle.
        transient()->manageObjectPressed(row, 1);
        QCoreApplication::processEvents();
    }
    NxView::NxWidget::NxLineEditor* row(int n) const { return m_screen->rowEditor(n); }
    // Reads the label inside the editor, which holds the text as displayed. For a long type that
    // is the shortened form ending in dots, not the full name.
    QString shownType() const { return row(NxDispTransientSchedule::ROW_TYPE)->label()->text(); }
    // A label without the NxValid property gives an empty variant, which toBool turns into false,
    // so a missing property reads as invalid.
    bool typeValid() const { return row(NxDispTransientSchedule::ROW_TYPE)->label()->property("NxValid").toBool(); }

    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        // Key 5 with icon 135 is expected highlighted and the others plain, so the rule sits here
        // and keyIs needs no highlight argument.
        bar.setButtonHighlighting(uchar(i), i == 5 && icon == 135);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true)
    {
        const bool same = softKeyShot(i) == referenceKey(i, icon, enabled);
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon;
        return same;
    }
    // Collects positions among the bar's labels. In this screen slots 1 and 7 carry the same
    // numbers as the two start keys.
    std::vector<int> litSlots() const
    {
        std::vector<int> out;
        auto* bar = m_screen->findChild<NxView::NxWidget::NxWarningBar*>();
        const QList<QLabel*> labels = bar->findChildren<QLabel*>();
        for (int i = 0; i < labels.size(); ++i)
            if (labels.at(i)->isVisibleTo(bar))
                out.push_back(i);
        return out;
    }
    void keepShot(QString const& name)
    {
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        const QImage image = grab(*m_screen);
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_transientschedule_") + name +
                       QStringLiteral(".png"));
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxDispTransientSchedule> m_screen;
    // Fixed at 09:15 on 1 May 2024. The lambdas capture this and read the member on each call, so
    // they would follow a new value without being set again.
    QDateTime m_now = transientUtc(2024, 5, 1, 9, 15);
};

TEST_F(NxDispTransientScheduleTest, RowsTitleAndProgramme)
{
    open();
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DispTransientSchedule"));
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("TRANSIENT SCHEDULE"));
    // The label array below has five entries and is read by index, so a wrong row count must stop
    // the test here. Rows are numbered from 1, hence i + 1.
    ASSERT_EQ(m_screen->rowCount(), 5);
    const char* labels[] = {"Type", "Max count", "Start", "End", "Name"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_screen->rowLabel(i + 1)->text(), QString::fromLatin1(labels[i]));
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_TYPE)->size(), QSize(380, 50));
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_COUNT)->text(), QStringLiteral("250"));
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_NAME)->text(), QStringLiteral("FEEDER_2"));
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_START)->text(), QStringLiteral("01/05/24 09:25"));
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_END)->text(), QStringLiteral("01/05/24 10:25"));
    // Changes from elsewhere reach the rows once the setter has returned.
    {
        // Both changes are made under one handle, which ends with the block. The queued updates
        // are delivered by processEvents after that, and the rows are read last.
        auto configuration = Live::get();
        configuration->progTransient(false)->setCount(12);
        configuration->progTransient(false)->setName(QStringLiteral("SITE_B"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_COUNT)->text(), QStringLiteral("12"));
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_NAME)->text(), QStringLiteral("SITE_B"));
    setStatus(&NxCtx::NxContextStateMachines::transientState, NxCtx::RECORDING_STANDBY);
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("TRANSIENT ON STANDBY"));
    keepShot(QStringLiteral("idle"));
}

TEST_F(NxDispTransientScheduleTest, TypeRowTextAndValidityByWiring)
{
    // Here cut says that the text is too wide for the row and is shortened, and valid is the
    // expected NxValid. The cases show that surge detection, alone or combined, is valid on five
    // wires and invalid on four, while transient alone is valid on four.
    const struct {
        NxConf::DistributionSystem wiring;
        NxConf::TransientOrSurgeDetection type;
        bool cut;
        const char* text;
        bool valid;
    } cases[] = {
        {NxConf::DISTRIBUTION_3P_4W, NxConf::DETECTION_SURGE_AND_TRANSIENT, true, "SURGE & TRANSIENT", false},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::DETECTION_TRANSIENT, false, "TRANSIENT", true},
        {NxConf::DISTRIBUTION_3P_4W, NxConf::DETECTION_SURGE, false, "SURGE", false},
        {NxConf::DISTRIBUTION_3P_5W, NxConf::DETECTION_SURGE, false, "SURGE", true},
        {NxConf::DISTRIBUTION_3P_5W, NxConf::DETECTION_SURGE_AND_TRANSIENT, true, "SURGE & TRANSIENT", true},
    };
    for (auto const& c : cases) {
        // Wiring and type are set before open, so each case checks the state the screen takes on
        // construction rather than a later update.
        wiring(c.wiring);
        detection(c.type);
        open();
        const QString full = QString::fromLatin1(c.text);
        if (c.cut) {
            EXPECT_TRUE(shownType().endsWith(QStringLiteral("..."))) << shownType().toStdString();
            // Where the text is cut depends on the font, so the exact wording is not fixed. The
            // three dots are removed and the rest must begin the full name: "SURGE & TR..." would
            // leave "SURGE & TR", which passes. The whole, dots included, must fit in 170 pixels.
            EXPECT_TRUE(full.startsWith(shownType().chopped(3))) << shownType().toStdString();
            EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(shownType()), 170);
        } else {
            EXPECT_EQ(shownType(), full);
        }
        EXPECT_EQ(typeValid(), c.valid) << c.text << " on " << int(c.wiring);
    }
    // 3 on four wires is invalid; switching to 2 marks it valid at once, before any event.
    wiring(NxConf::DISTRIBUTION_3P_4W);
    detection(NxConf::DETECTION_SURGE_AND_TRANSIENT);
    open();
    EXPECT_FALSE(typeValid());
    keepShot(QStringLiteral("type_invalid"));
    // Calls the setter directly instead of detection, because that helper runs the event loop. The
    // two checks below therefore fail if the row waits for a queued update.
    Live::get()->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
    EXPECT_TRUE(typeValid());
    EXPECT_EQ(shownType(), QStringLiteral("TRANSIENT"));
}

TEST_F(NxDispTransientScheduleTest, LeftOnTheTypeRowStepsThroughTheContext)
{
    wiring(NxConf::DISTRIBUTION_3P_5W);
    detection(NxConf::DETECTION_SURGE_AND_TRANSIENT);
    open();
    select(NxDispTransientSchedule::ROW_TYPE);
    // Left goes from both to transient, then to surge, and wraps round to both again. Five-wire
    // wiring keeps all three choices valid. A null text marks the step whose name is shortened,
    // where the dots are checked instead.
    const std::pair<NxConf::TransientOrSurgeDetection, const char*> steps[] = {
        {NxConf::DETECTION_TRANSIENT, "TRANSIENT"},
        {NxConf::DETECTION_SURGE, "SURGE"},
        {NxConf::DETECTION_SURGE_AND_TRANSIENT, nullptr},
    };
    for (auto const& s : steps) {
        tap(&K::leftKeyPressed, &K::leftKeyReleased);
        // The configuration and the context are compared separately, so a step that reached one of
        // them and not the other is noticed.
        EXPECT_EQ(Live::get()->progTransient(false)->getDetectionType().value(), s.first);
        EXPECT_EQ(transient()->detectionType().value(), s.first);
        if (s.second)
            EXPECT_EQ(shownType(), QString::fromLatin1(s.second));
        else
            EXPECT_TRUE(shownType().endsWith(QStringLiteral("...")));
    }
}

TEST_F(NxDispTransientScheduleTest, SoftKeysAndWarningSlots)
{
    open();
    keyIs(0, 199);
    keyIs(1, 179);
    keyIs(4, 86);
    keyIs(5, 135);
    keyIs(7, 207);
    // Keys 2 and 6 have no function on this screen: icon 0 and disabled.
    keyIs(2, 0, false);
    keyIs(6, 0, false);
    // A monitoring recording blocks both starts.
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    QCoreApplication::processEvents();
    // Both start keys change icon but stay enabled: key 1 goes from 179 to 180 and key 7 from 207
    // to 209.
    m_screen->updateMenuButtons();
    keyIs(1, 180);
    keyIs(7, 209);
    transient()->clearWarnings();
    transient()->addWarning(1113);
    m_screen->updateWarnings();
    EXPECT_EQ(litSlots(), std::vector<int>{7});
    // These two codes belong to no slot, so the bar must stay dark. 1115 lies inside the range of
    // the next loop, which is why it is skipped there.
    for (short code : {short(1115), short(1123)}) {
        transient()->clearWarnings();
        transient()->addWarning(code);
        m_screen->updateWarnings();
        EXPECT_TRUE(litSlots().empty()) << code;
    }
    // The border lies between 1116 and 1117: 1116 lights slot 7 and 1117 lights slot 1. Clearing
    // first leaves one warning at a time, so updateWarnings must return 1 and exactly one slot is
    // lit.
    for (short code = 1109; code <= 1122; ++code) {
        if (code == 1115)
            continue;
        transient()->clearWarnings();
        transient()->addWarning(code);
        EXPECT_EQ(m_screen->updateWarnings(), 1);
        EXPECT_EQ(litSlots(), std::vector<int>{code <= 1116 ? 7 : 1}) << code;
    }
}

TEST_F(NxDispTransientScheduleTest, InProgressLocksTheRowsAndFollowsTheProgrammedStop)
{
    open();
    // The End row is selected while the context is still idle. Its highlight has to survive the
    // lock, which the pixel comparison below checks.
    select(NxDispTransientSchedule::ROW_END);
    setStatus(&NxCtx::NxContextStateMachines::transientState, NxCtx::RECORDING_IN_PROGRESS);
    QCoreApplication::processEvents();
    // The status signal is emitted by hand, so the screen reacts to a new recording status without
    // a real campaign having to start.
    emit transient()->newRecordingStatus(true);
    m_screen->updateMenuButtons();
    keyIs(7, 162);
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("TRANSIENT IN PROGRESS"));
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(m_screen->rowLabel(r)->isDisabled()) << r;
        EXPECT_TRUE(row(r)->isDisabled()) << r;
    }
    // The two labels have different texts, so whole pictures would differ even without a
    // highlight. One pixel near the left edge is compared instead, to see the background.
    const QImage highlighted = grab(*m_screen->rowLabel(NxDispTransientSchedule::ROW_END));
    const QImage plain = grab(*m_screen->rowLabel(NxDispTransientSchedule::ROW_START));
    EXPECT_NE(highlighted.pixel(5, 25), plain.pixel(5, 25));
    keepShot(QStringLiteral("in_progress"));
    // A stop changed from another screen or a remote command, without a rebuild.
    QDateTime later = m_now.addSecs(7800);
    Live::get()->progTransient(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(later));
    QCoreApplication::processEvents();
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_END)->text(), QStringLiteral("01/05/24 11:25"));
    EXPECT_EQ(row(NxDispTransientSchedule::ROW_START)->text(), QStringLiteral("01/05/24 09:25"));
}

} // namespace NxTransientScheduleTest
