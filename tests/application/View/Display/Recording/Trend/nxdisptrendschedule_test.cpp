// The trend schedule screen on the real trend context: title by recording status, set-up and
// period rows, the dates the context corrects, the name keyboard, the date pop-up, the soft
// keys and warning slots as the context's checks and the card's free space decide them.
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/Trend/nxdisptrendschedule.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxupbutton.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfaccess.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace NxTrendScheduleTest {

using NxView::NxDisp::NxDispTrendSchedule;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using K = NxKeyboard::NxKeyboardMgr;

// Builds a time in UTC, so the expected values do not depend on the zone of the machine that runs
// the tests.
QDateTime scheduleUtc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Reads the start back from the live configuration in UTC and without daylight saving, so it shows
// what the context stored and not what the screen displays.
QDateTime programmeStart()
{
    QDateTime out;
    Live::get()->progTrend(false)->getStart().getQDateTime(out, Nx::UTC_ZONE_LABEL, false);
    return out;
}

// Sets up what the schedule screen depends on: system bus, board, card folders, state machines,
// configuration, keyboard and context manager. Context and screen both take their time from m_now,
// and tests send keys through tap and compare soft keys and icons as images.
class NxDispTrendScheduleTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // Fatal checks, since nothing further can be built without a running bus and a board
        // manager that answers on it.
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/User_part"));
        // Both mount points are led to folders under the test's own root, so no card or user
        // partition of the host is touched.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        // The state machines and the configuration are provided before the context manager is
        // built, because the contexts and the screen get them from these locators.
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        m_keyboard->grab();
        // Goes through pointers to the accessors, so trend, monitoring and inrush all start idle
        // and no recording blocks the keys of the schedule.
        for (auto state : {&NxCtx::NxContextStateMachines::trendState, &NxCtx::NxContextStateMachines::monitorState,
                           &NxCtx::NxContextStateMachines::inrushState})
            setStatus(state, NxCtx::RECORDING_IDLE);
        // The clock is a function that reads m_now on each call, so a test that changes m_now
        // later also moves the time the context sees.
        trend()->setClock([this] { return m_now; });
        // An hour from ten minutes ahead, at 1 s: fits on any card.
        schedule(m_now.addSecs(600), m_now.addSecs(4200), NxConf::AGGREGATION_1S);
    }
    void TearDown() override
    {
        // Taken down in reverse order of building: the screen uses the menu and the manager, and
        // the manager uses the keyboard, so each goes before what it depends on.
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        // The limit, the locators and the mount points are shared by the whole process; left as
        // they are, they would carry over into the next test.
        NxSim::Media::setFreeLimit(STORAGE_SD, -1);
        Live::provide(nullptr);
        Machines::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }

    NxCtx::NxContextTrend* trend() const { return m_mgr->contextTrend(); }
    // Sets one recording's status, chosen by a pointer to its accessor. The state is fetched
    // inside the inner block and changed after it, so the state machines are no longer held when
    // receivers of the change run and may ask for them.
    static void setStatus(NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)(),
                          NxCtx::NxRecordingStatus s)
    {
        NxCtx::NxRecordingState* target = nullptr;
        {
            auto machines = Machines::get();
            target = ((*machines).*state)();
        }
        target->setStatus(s);
    }
    static void schedule(QDateTime start, QDateTime stop, NxConf::AggregationPeriod period)
    {
        // The configuration stays held while the period, start and stop are written, so the three
        // values go in as one programme.
        auto configuration = Live::get();
        NxConf::NxConfProgTrend* p = configuration->progTrend(false);
        p->setAggregationPeriod(period);
        p->setStart(Nx::NxAdvancedTimeSpec(start));
        p->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
    }
    // The trend context on its schedule, and the screen built on it.
    void open()
    {
        trend()->init();
        NxCtx::NxContextHistoryItem* current = m_mgr->getCurrentHistoryItem();
        // Tests may open the screen more than once. If the trend is already the current context,
        // changing its sub-mode is enough; otherwise the manager has to switch to it first.
        if (current != nullptr && current->getContext() == trend())
            trend()->setCurrentContextSubMode(m_mgr.get(), NxCtx::NxTrendSubMode::Schedule);
        else
            m_mgr->switchDisplayContext(trend(), QVariant::fromValue(NxCtx::NxTrendSubMode::Schedule), 0, false);
        trend()->updateRecordingStatus(NxCtx::RECORDING_IDLE);
        m_screen.reset();
        // The screen gets the same clock as the context; with two different times they could
        // disagree on whether a start is past.
        m_screen = std::make_unique<NxDispTrendSchedule>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TREND_SCHEDULE, [this] { return m_now; });
        m_screen->resize(800, 405);
        QCoreApplication::processEvents();
    }
    // Sends a whole key stroke, press then release, through the keyboard's own signals and runs
    // the events that follow, so the result can be read right after the call.
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
    void select(uint8_t row)
    {
        // Selecting takes two steps: the context stores the row, then the signal tells the screen
        // to follow it.
        trend()->setSelectedObjRow(row);
        emit trend()->newObjectSelected(0, 0);
    }
    QString storedName() { return Live::get()->progTrend(false)->getName(); }

    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // Draws the expected key on a bar of the same size as the real one. Highlighting is part of
    // the picture, which is how keyIs can tell an active key from one that is merely enabled.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // Compares picture and enabled state, and records a failure itself with the key and icon.
    // Callers can therefore ignore the result and the test still fails.
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true, bool highlighted = false)
    {
        const bool same = softKeyShot(i) == referenceKey(i, icon, enabled, highlighted) &&
                          m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)->isEnabled() == enabled;
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon << (enabled ? " enabled" : " disabled")
                          << (highlighted ? " highlighted" : "");
        return same;
    }
    // Converted to one fixed format because images with equal pixels in different formats do not
    // compare as equal; setupRowImage converts the same way.
    static QImage iconOf(NxView::NxIconId id)
    {
        return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    QImage setupRowImage() const
    {
        return m_screen->rowEditor(NxDispTrendSchedule::ROW_SETUP)
            ->label()
            ->pixmap(Qt::ReturnByValue)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    // Slots of the warning bar that show an icon.
    std::vector<int> litSlots() const
    {
        // The position of each label among the bar's children is its slot number. Visibility is
        // asked relative to the bar, so it does not matter whether the screen itself is shown.
        std::vector<int> out;
        auto* bar = m_screen->findChild<NxView::NxWidget::NxWarningBar*>();
        const QList<QLabel*> labels = bar->findChildren<QLabel*>();
        for (int i = 0; i < labels.size(); ++i)
            if (labels.at(i)->isVisibleTo(bar))
                out.push_back(i);
        return out;
    }
    void keepShot(QString const& name) { NxEditorTestShots(grab(*m_screen), name); }
    static void NxEditorTestShots(QImage const& image, QString const& name)
    {
        // Pictures are written only when this variable names a folder; in a normal run nothing is
        // saved.
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_trendschedule_") + name +
                       QStringLiteral(".png"));
    }

    // Members are destroyed in reverse order, so the bus and the root folder declared first
    // outlast everything built on them.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxDispTrendSchedule> m_screen;
    // The present moment for context and screen alike. It stands still unless a test changes it,
    // so dates compare exactly.
    QDateTime m_now = scheduleUtc(2024, 5, 1, 9, 15);
};

TEST_F(NxDispTrendScheduleTest, TitleFollowsTheRecordingStatus)
{
    open();
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayTrendSchedule"));
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("TREND SCHEDULE"));
    // Statuses 0, 1 and 4 share the plain title, standby and progress have their own, and 5 is a
    // value without a title, which must give an empty text.
    const struct {
        int status;
        const char* title;
    } cases[] = {{0, "TREND SCHEDULE"},   {1, "TREND SCHEDULE"},    {4, "TREND SCHEDULE"},
                 {2, "TREND ON STANDBY"}, {3, "TREND IN PROGRESS"}, {5, ""}};
    for (auto const& c : cases) {
        m_screen->newStatusSlot(NxCtx::NxRecordingStatus(c.status));
        EXPECT_EQ(m_screen->titleText(), QString::fromLatin1(c.title)) << c.status;
    }
    // The trend's own state drives it.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_STANDBY);
    // No events are run before this check: the change of state must reach the title directly.
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("TREND ON STANDBY"));
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IDLE);
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("TREND SCHEDULE"));
}

TEST_F(NxDispTrendScheduleTest, SetupIconAndPeriodLabel)
{
    // Set-ups 0 to 3 map to icons 232 to 235 in order, and 4 to 237. Values outside that range, 7
    // and -1 here, fall back to 232.
    const std::pair<int, int> icons[] = {{0, 232}, {1, 233}, {2, 234}, {3, 235}, {4, 237}, {7, 232}, {-1, 232}};
    for (auto const& c : icons)
        EXPECT_EQ(NxDispTrendSchedule::setupIcon(c.first), c.second) << c.first;
    // Samples from both ends and the middle of the list of periods; 0 has no label and gives an
    // empty text.
    const std::pair<int, const char*> labels[] = {{1, "200 ms"}, {7, "30 s"}, {13, "10 min"}, {19, "2 h"}, {0, ""}};
    for (auto const& c : labels)
        EXPECT_EQ(NxDispTrendSchedule::periodLabel(NxConf::AggregationPeriod(c.first)), QString::fromUtf8(c.second))
            << c.first;

    // Chosen before the screen is built, so the constructor itself must show icon 234.
    Live::get()->progTrend(false)->setTrendConfigurationId(NxConf::NxTrendNumberType::Enum(2));
    open();
    EXPECT_EQ(setupRowImage(), iconOf(234));
    EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_PERIOD)->text(), QStringLiteral("1 s"));
    EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_PERIOD)->size(), QSize(180, 50));
    // Busy shows the started icon, idle again the programmed set-up.
    emit trend()->newRecordingStatus(true);
    // The started icon replaces the set-up icon on the row, but the programme still holds set-up
    // 2, which is why 234 returns on the next signal.
    EXPECT_EQ(setupRowImage(), iconOf(237));
    emit trend()->newRecordingStatus(false);
    EXPECT_EQ(setupRowImage(), iconOf(234));
    // A change of the programme reaches the rows once the setter has returned.
    Live::get()->progTrend(false)->setAggregationPeriod(NxConf::AggregationPeriod(13));
    Live::get()->progTrend(false)->setTrendConfigurationId(NxConf::NxTrendNumberType::Enum(3));
    // The rows follow the configuration through the event loop, so they would still show the old
    // values without this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_PERIOD)->text(), QStringLiteral("10 min"));
    EXPECT_EQ(setupRowImage(), iconOf(235));
    Live::get()->progTrend(false)->setName(QStringLiteral("SITE_B"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_NAME)->text(), QStringLiteral("SITE_B"));
}

TEST_F(NxDispTrendScheduleTest, StartIsValidatedWithTheAggregationPeriodAtLeastAMinute)
{
    // The result is the aggregation period in milliseconds, but never below 60000. So 200 ms, 30 s
    // and no period at all give one minute, while 600 s gives 600000.
    EXPECT_EQ(NxDispTrendSchedule::validationPeriodMs(NxConf::AGGREGATION_200MS), 60000u);
    EXPECT_EQ(NxDispTrendSchedule::validationPeriodMs(NxConf::AGGREGATION_30S), 60000u);
    EXPECT_EQ(NxDispTrendSchedule::validationPeriodMs(NxConf::AGGREGATION_600S), 600000u);
    EXPECT_EQ(NxDispTrendSchedule::validationPeriodMs(NxConf::AGGREGATION_7200S), 7200000u);
    EXPECT_EQ(NxDispTrendSchedule::validationPeriodMs(NxConf::AGGREGATION_NONE), 60000u);
    // With a 30 s period the start is checked by the minute, so 09:20:30 becomes 09:20. With 2 h,
    // 11:00 is not on a two-hour step and moves to 12:00. Both starts lie after the clock's 09:15.
    const struct {
        int period;
        QDateTime start;
        QDateTime expected;
    } cases[] = {
        {7, scheduleUtc(2024, 5, 1, 9, 20, 30), scheduleUtc(2024, 5, 1, 9, 20)},
        {19, scheduleUtc(2024, 5, 1, 11, 0), scheduleUtc(2024, 5, 1, 12, 0)},
    };
    for (auto const& c : cases) {
        // Written before open, as the correction happens while the context goes to its schedule.
        schedule(c.start, c.start.addDays(1), NxConf::AggregationPeriod(c.period));
        open();
        EXPECT_EQ(programmeStart(), c.expected) << c.period;
        QCoreApplication::processEvents();
        QString startText;
        QString endText;
        {
            auto configuration = Live::get();
            QDateTime stop;
            // The stop is read back from the programme instead of being worked out here, since the
            // context may have moved it along with the start.
            configuration->progTrend(false)->getStopProgrammed().getQDateTime(stop, Nx::UTC_ZONE_LABEL, false);
            // The expected texts come from the configuration's own formatter, so the check holds
            // for whatever zone and date format are set.
            configuration->dateTime(false)->getStartStopDateTimeString(c.expected, stop, false, startText, endText);
        }
        EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_START)->text(), startText) << c.period;
        EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_END)->text(), endText) << c.period;
    }
}

TEST_F(NxDispTrendScheduleTest, EndTextKeepsTheStartsOffsetAcrossSummerTime)
{
    {
        auto configuration = Live::get();
        // A result of 0 means the zone name was accepted; with a refused name the times below
        // would be in another zone.
        ASSERT_EQ(configuration->dateTime(false)->setTimeZone(
                      QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris")),
                  0);
        configuration->dateTime(false)->setDaylightSavingTime(true);
    }
    // The clock goes back to the day before, so the start at 00:30 UTC is still ahead and is not
    // corrected.
    m_now = scheduleUtc(2024, 3, 30, 12, 0);
    // Summer time begins at 01:00 UTC that night, between start and stop. With the start's offset
    // of one hour, 03:30 UTC reads 04:30; with the summer offset it would read 05:30.
    schedule(scheduleUtc(2024, 3, 31, 0, 30), scheduleUtc(2024, 3, 31, 3, 30), NxConf::AGGREGATION_1S);
    open();
    EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_START)->text(), QStringLiteral("31/03/24 01:30"));
    EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_END)->text(), QStringLiteral("31/03/24 04:30"));
}

TEST_F(NxDispTrendScheduleTest, NameKeyboardStoresOnlyAValidTypedName)
{
    Live::get()->progTrend(false)->setName(QStringLiteral("SITE_A"));
    open();
    // A fatal check leaves just this lambda, so each call is wrapped in ASSERT_NO_FATAL_FAILURE to
    // stop the test when the keyboard did not open.
    auto openName = [&] {
        select(NxDispTrendSchedule::ROW_NAME);
        tap(&K::enterKeyPressed, &K::enterKeyReleased);
        ASSERT_NE(m_screen->keyboard(), nullptr) << "enter on the name opens the keyboard at once";
        ASSERT_NE(m_screen->editPopup(), nullptr);
        EXPECT_TRUE(m_screen->editPopup()->isVisibleTo(m_screen.get()));
        EXPECT_EQ(m_screen->keyboard()->page(), NxView::NxWidget::KEYBOARD_UPPERCASE);
        // The keyboard starts with the stored name, not empty, which is why type has to clear it
        // first.
        EXPECT_EQ(m_screen->keyboard()->getText(), storedName());
    };
    auto type = [&](QString const& text) {
        // Without the clear key, the new characters would be added to the name already there.
        m_screen->keyboard()->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
        for (QChar c : text)
            m_screen->keyboard()->slotKeyReleased(c.toLatin1());
    };

    ASSERT_NO_FATAL_FAILURE(openName());
    // While the keyboard is open the soft keys belong to it, and keys 0 and 7, which the schedule
    // uses, are blank.
    keyIs(1, 123, true, true);
    keyIs(2, 214);
    keyIs(3, 183);
    keyIs(4, 10);
    keyIs(0, 0, false);
    keyIs(7, 0, false);
    keepShot(QStringLiteral("keyboard"));
    // Back: never stored.
    type(QStringLiteral("NEW"));
    // Back closes the pop-up and throws the text away, although NEW would be a valid name.
    tap(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_EQ(m_screen->keyboard(), nullptr);
    EXPECT_EQ(m_screen->editPopup(), nullptr);
    EXPECT_EQ(storedName(), QStringLiteral("SITE_A"));
    // Enter without a key typed: kept.
    ASSERT_NO_FATAL_FAILURE(openName());
    // Nothing was typed, so enter closes the keyboard and the stored name stays the same.
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    EXPECT_EQ(m_screen->keyboard(), nullptr);
    EXPECT_EQ(storedName(), QStringLiteral("SITE_A"));

    // Each case starts from the name left by the one before. Lower case and nine characters are
    // refused, so TEST_1 stays through both; A-B&C is accepted and replaces it.
    const std::pair<const char*, const char*> cases[] = {
        {"TEST_1", "TEST_1"}, {"test", "TEST_1"}, {"ABCDEFGHI", "TEST_1"}, {"A-B&C", "A-B&C"}};
    for (auto const& c : cases) {
        ASSERT_NO_FATAL_FAILURE(openName());
        type(QString::fromLatin1(c.first));
        tap(&K::enterKeyPressed, &K::enterKeyReleased);
        EXPECT_EQ(m_screen->keyboard(), nullptr);
        EXPECT_EQ(storedName(), QString::fromLatin1(c.second)) << c.first;
        // Storing is immediate, but the row takes over the new name when events run.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_screen->rowEditor(NxDispTrendSchedule::ROW_NAME)->text(), QString::fromLatin1(c.second));
    }
    // Out of edition the schedule's own keys again.
    keyIs(7, 207);
}

TEST_F(NxDispTrendScheduleTest, EndPopUpFieldsAndRowTouches)
{
    // The widths of the pop-up's fields in order. The 12-hour format adds one field at the end, 55
    // wide, which the 24-hour format must not have.
    const struct {
        NxConf::TimeFormat format;
        std::vector<int> widths;
    } cases[] = {
        {NxConf::TIME_FORMAT_AM_PM, {40, 20, 40, 20, 40, 60, 40, 20, 40, 55}},
        {NxConf::TIME_FORMAT_24H, {40, 20, 40, 20, 40, 60, 40, 20, 40}},
    };
    for (auto const& c : cases) {
        Live::get()->dateTime(false)->setTimeFormat(NxConf::NxTimeFormat(c.format));
        open();
        select(NxDispTrendSchedule::ROW_END);
        tap(&K::enterKeyPressed, &K::enterKeyReleased);
        ASSERT_NE(m_screen->editPopup(), nullptr);
        // A date is edited with arrows inside the pop-up, so no keyboard may be open.
        EXPECT_EQ(m_screen->keyboard(), nullptr);
        EXPECT_TRUE(m_screen->editPopup()->isVisibleTo(m_screen.get()));
        auto* editor =
            qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(m_screen->editPopup()->insidePopupWidget());
        ASSERT_NE(editor, nullptr);
        std::vector<int> widths;
        // Tries twelve field names, more than either format has. Names that do not exist are
        // skipped, so the length of the list also checks the number of fields.
        for (int i = 0; i < 12; ++i)
            if (auto* field = editor->findChild<QLabel*>(QStringLiteral("Field%1").arg(i)))
                widths.push_back(field->width() > 0 ? field->maximumWidth() : 0);
        EXPECT_EQ(widths, c.widths) << int(c.format);
        if (c.format == NxConf::TIME_FORMAT_AM_PM)
            keepShot(QStringLiteral("end_popup"));
        // Only the pop-up's own keys while it is open: the soft keys are cleared.
        keyIs(7, 0, false);
        // Entered again: a fresh pop-up replaces the old one, whose arrow sends its key once.
        emit trend()->editionModeSelected(true, false);
        ASSERT_NE(m_screen->editPopup(), nullptr);
        // A second pop-up left behind would still be connected, and one touch on an arrow would
        // then send its key twice.
        EXPECT_EQ(m_screen->findChildren<NxView::NxWidget::NxEditPopup*>().size(), 1);
        // The editor is fetched again because the earlier pointer belonged to the pop-up that has
        // just been replaced.
        editor = qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(m_screen->editPopup()->insidePopupWidget());
        ASSERT_NE(editor, nullptr);
        std::vector<int> keys;
        auto watch = QObject::connect(m_screen.get(), &NxView::NxDisp::NxDisplay::tsKeyPressed,
                                      [&keys](NxKeyboard::NxKey k) { keys.push_back(int(k)); });
        emit editor->upButton()->pressed();
        // The handler refers to the local list of keys, so it must be disconnected before this
        // pass of the loop ends.
        QObject::disconnect(watch);
        EXPECT_EQ(keys, std::vector<int>({15}));
        tap(&K::backKeyPressed, &K::backKeyReleased);
        EXPECT_EQ(m_screen->editPopup(), nullptr);
        // Once the pop-up is closed, the regular check of free space must be running.
        EXPECT_TRUE(m_screen->memoryCheckTimer()->isActive());
    }
    // Touches: the label of row 3, then its editor's text.
    std::vector<std::pair<int, int>> sent;
    // The label in front of a row reports column 1 and the editor's text column 2, both with the
    // row's own number.
    QObject::connect(m_screen.get(), &NxView::NxDisp::NxDisplay::tsObjectPressed, [&sent](uint8_t row, uint8_t column) {
        sent.push_back({row, column});
    });
    QTest::mousePress(m_screen->rowLabel(3), Qt::LeftButton);
    QTest::mousePress(m_screen->rowEditor(3)->label(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
}

TEST_F(NxDispTrendScheduleTest, SoftKeysFollowTheContextAndTheFreeSpace)
{
    open();
    // The idle state with nothing in the way: the schedule key is highlighted, start is offered,
    // and keys 2, 3 and 6 stay blank.
    keyIs(0, 199);
    keyIs(1, 179);
    keyIs(4, 86);
    keyIs(5, 135, true, true);
    keyIs(7, 207);
    for (int k : {2, 3, 6})
        keyIs(k, 0, false);
    // Free space is checked again every 5000 ms. The test calls checkWarnings itself instead of
    // waiting for the timer.
    EXPECT_EQ(m_screen->memoryCheckTimer()->interval(), 5000);
    EXPECT_TRUE(m_screen->memoryCheckTimer()->isActive());
    keepShot(QStringLiteral("idle"));

    // A nearly full card: one check later neither fits, both keys stay enabled.
    NxSim::Media::setFreeLimit(STORAGE_SD, 4096);
    // Shrinking the card sends no signal, so the key still shows its old icon until the next
    // check.
    keyIs(7, 207);
    m_screen->checkWarnings();
    // Both keys change icon but stay enabled, so a user can still press them when the recording
    // does not fit.
    keyIs(1, 180);
    keyIs(7, 209);
    // A limit of -1 removes the restriction, and one more check must bring the start icon back.
    NxSim::Media::setFreeLimit(STORAGE_SD, -1);
    m_screen->checkWarnings();
    keyIs(7, 207);

    // Recording: the pause key, the rows disabled with the end kept selected.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
    QCoreApplication::processEvents();
    keyIs(7, 162);
    keyIs(1, 180);
    EXPECT_TRUE(m_screen->rowEditor(1)->isDisabled());
    // With the rows disabled, the highlight stays on row 3, the end of the recording.
    EXPECT_TRUE(m_screen->rowEditor(3)->label()->property("NxHighlight").toBool());
    EXPECT_EQ(setupRowImage(), iconOf(237));
    keepShot(QStringLiteral("in_progress"));
    // Under a monitoring session the trend cannot be stopped from here.
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    // The keys of this screen are refreshed by hand after the change, since it was made on the
    // monitoring state and not on the trend's.
    emit trend()->newMenuButtons();
    keyIs(7, 209);
    // Monitoring is ended first, then the trend, which returns the screen to its idle state with
    // the rows enabled again.
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IDLE);
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IDLE);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_screen->rowEditor(1)->isDisabled());
}

TEST_F(NxDispTrendScheduleTest, WarningSlotsByCode)
{
    open();
    // Codes from 1214 up light slot 1, and those below light slot 7, except 1212, which has no
    // slot on this screen.
    for (short code = 1207; code <= 1219; ++code) {
        trend()->clearWarnings();
        trend()->addWarning(code);
        // Returns the number of warnings present, not of slots lit: 1212 also gives 1 here and
        // lights nothing.
        EXPECT_EQ(m_screen->updateWarnings(), 1);
        std::vector<int> expected;
        if (code >= 1214)
            expected = {1};
        else if (code != 1212)
            expected = {7};
        EXPECT_EQ(litSlots(), expected) << code;
    }
    trend()->clearWarnings();
    trend()->addWarning(1210);
    trend()->addWarning(1216);
    trend()->addWarning(1212);
    // Three warnings are counted, but two slots light, since 1212 adds to the count alone.
    EXPECT_EQ(m_screen->updateWarnings(), 3);
    EXPECT_EQ(litSlots(), (std::vector<int>{1, 7}));
    keepShot(QStringLiteral("warnings"));
}

TEST_F(NxDispTrendScheduleTest, EndEditedPastTheFreeSpaceShowsTheEditionZoneWarning)
{
    open();
    select(NxDispTrendSchedule::ROW_END);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(m_screen->editPopup(), nullptr);
    // Finds the warning by its picture: a visible label of the pop-up whose image equals icon 267.
    // It looks at the pop-up afresh on each call, so it can be asked after every key.
    auto zoneShown = [&] {
        // Whatever the label is named, the warning image shows in the pop-up.
        for (QLabel* l : m_screen->editPopup()->findChildren<QLabel*>())
            if (l->isVisibleTo(m_screen->editPopup()) && !l->pixmap(Qt::ReturnByValue).isNull() &&
                l->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) == iconOf(267))
                return true;
        return false;
    };
    // With no limit on the card the zone has to be empty at first, so what appears later is caused
    // by the edit.
    EXPECT_FALSE(zoneShown());
    NxSim::Media::setFreeLimit(STORAGE_SD, 4096);
    // The smaller limit has no effect until a key changes the end; it is the edit that makes the
    // pop-up check the space again.
    tap(&K::upKeyPressed, &K::upKeyReleased);
    EXPECT_TRUE(zoneShown());
    keepShot(QStringLiteral("end_popup_no_space"));
    NxSim::Media::setFreeLimit(STORAGE_SD, -1);
    // Down undoes the step made by up. With the limit lifted before it, the same check now passes
    // and must take the image away.
    tap(&K::downKeyPressed, &K::downKeyReleased);
    EXPECT_FALSE(zoneShown());
}

} // namespace NxTrendScheduleTest
