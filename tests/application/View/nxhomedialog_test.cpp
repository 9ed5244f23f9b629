/*
 * Drives the home screen and the message dialog through a running context manager, keyboard
 * manager and soft-key menu, and checks what they emit and what they paint. Input enters as mouse
 * events on tiles, as Qt key events on the keyboard manager, or as signals emitted by hand.
 * Results are read from signal counters and from pixels of grabbed images. The fixture builds a
 * main window on the manager first; most tests then put a screen of their own beside it, while the
 * last one lets the window switch screens itself. Colours and icons come from global locators, so
 * a test sets the theme before it takes its reference values.
 */
#include "Common/nxcolorconstants.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Container/nxlivedisplay.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxmessages.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Home/nxdisphome.h"
#include "View/Display/Messages/nxdispmessagesdialog.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxmessageframe.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfakeboardmanager.h"
#include "nxframebuffer.h"
#include "nxsetupmanagerfixture.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace NxView::NxDisp;

namespace {

// A real context manager behind a real keyboard manager: a touch travels as a key.
class NxHomeDialogTest : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override
    {
        // startManager() reports failures through assertions of its own. Without this wrapper a
        // fatal one would end that function alone, and the lines below would go on to use a
        // manager that did not start.
        ASSERT_NO_FATAL_FAILURE(startManager(false));
        {
            // The braces end the life of sm before the window is built, so what get() returned is
            // not held while the other contexts start.
            auto sm = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
            sm->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        }
        // The core's order: the window and its screenshot pipeline, then the keys.
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_mgr->setMainWindow(m_window.get());
        m_mgr->startOtherContexts();
        m_keyboard->grab();
    }
    void TearDown() override
    {
        // The screenshot manager is reached through m_mgr, so it is fetched and deleted before
        // stopManager() runs.
        delete m_mgr->screenshotManager();
        stopManager();
    }

    static void touch(QWidget* w)
    {
        // Press and release are two separate events, so the code under test sees the touch and the
        // lift each in its turn.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    // A tile's own colour: inside its left edge, clear of the image.
    QColor tileColour(QWidget& screen, QWidget* tile)
    {
        // mapTo() needs the screen to be an ancestor of the tile. For a tile 70 wide and 50 high
        // the sampled point is (3, 25) in the tile, shifted by the tile's place on the screen.
        return grab(screen).pixelColor(tile->mapTo(&screen, QPoint(3, tile->height() / 2)));
    }
    // The soft key drawn as a lone key of that text, or of no text, would be.
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // Soft key i of a bar given only that text (none: no icon) and state.
    static QImage referenceKey(int i, QString const& text, bool enabled)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        // QImage equality includes the size of the image, so the bar gets a definite size before
        // its key is compared with one of the real menu.
        bar.resize(800, 41);
        if (text.isEmpty())
            bar.setButtonIcon(uchar(i), 0);
        else
            bar.setButtonText(uchar(i), text);
        bar.setButtonDisabled(uchar(i), !enabled);
        // Position i in the child list is taken as the number of the soft key, here as in
        // softKeyShot(), so the two images are of the same key. The returned image does not depend
        // on the local bar, which is destroyed on return.
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    std::vector<NxView::NxMTab::NxMenuButton*> softKeys()
    {
        // These are the menu's own buttons, not copies. A test may therefore fetch them once and
        // read their state again after the screen has changed it.
        const auto list = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
        return std::vector<NxView::NxMTab::NxMenuButton*>(list.begin(), list.end());
    }
    static std::vector<NxView::NxWidget::NxButton*> tiles(NxDispHome& home)
    {
        // findChildren() searches all levels below the screen, so a button nested in a container
        // counts too.
        std::vector<NxView::NxWidget::NxButton*> all;
        for (auto* b : home.findChildren<NxView::NxWidget::NxButton*>())
            all.push_back(b);
        return all;
    }
    // The tile whose image is this icon.
    static NxView::NxWidget::NxButton* tileOf(NxDispHome& home, NxView::NxIconId icon)
    {
        // The icon goes through QPixmap and back because QImage equality also compares the pixel
        // format, and a label's picture makes the same trip. The icon is looked up afresh on each
        // call, so after a theme change the search is for the picture of the new theme. The first
        // match wins, and nullptr means that no tile carries the icon.
        const QImage wanted =
            QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(icon, NxView::HomeTile)).toImage();
        for (auto* b : home.findChildren<NxView::NxWidget::NxButton*>())
            if (b->pixmap(Qt::ReturnByValue).toImage() == wanted)
                return b;
        return nullptr;
    }

};

// ---- Home screen -------------------------------------------------------------------------

TEST_F(NxHomeDialogTest, HomeTrendTouchIsKeySixPressedAtTouchReleasedAtLift)
{
    NxDispHome home(m_mgr.get(), m_menu.get(), DISPLAY_HOME);
    home.show();
    // Counters rather than flags, so that a signal sent twice for one touch fails the test as
    // well.
    int pressed = 0;
    int released = 0;
    QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::trendKeyPressed, [&] { ++pressed; });
    QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::trendKeyReleased, [&] { ++released; });
    NxView::NxWidget::NxButton* trend = tileOf(home, 231);
    ASSERT_NE(trend, nullptr);
    QTest::mousePress(trend, Qt::LeftButton, Qt::NoModifier, trend->rect().center());
    // After the press the counters read 1 and 0, after the lift 1 and 1. A tile that acted like a
    // click would still read 0 and 0 at this point.
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(tileColour(home, trend), Nx::NxLocator<NxView::NxUiColors>::get().getFocus()) << "lit while held";
    QTest::mouseRelease(trend, Qt::LeftButton, Qt::NoModifier, trend->rect().center());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
}

// Runs the same table on a home screen from the factory of two models. For a row such as {199, 13,
// "NxGrayButton"} the tile is found by icon 199, must be 70 by 50 and bear that object name, and
// one touch must yield exactly one press and one release, both with key 13.
TEST_F(NxHomeDialogTest, HomeTilesSendTheirFunctionKeys)
{
    struct Case {
        NxView::NxIconId icon;
        int key;
        const char* objectName;
    };
    // No key occurs twice: the rows use 1 to 13 except 5 and 12. Two tiles switched by mistake
    // therefore fail in both of their rows.
    const Case cases[] = {{199, 13, "NxGrayButton"}, {166, 11, "NxGrayButton"}, {231, 6, "NxBlueButton"},
                          {4, 7, "NxBlueButton"},    {270, 1, "NxBlueButton"},  {227, 8, "NxBlueButton"},
                          {137, 10, "NxBlueButton"}, {98, 2, "NxBlueButton"},   {112, 9, "NxBlueButton"},
                          {70, 4, "NxBlueButton"},   {171, 3, "NxBlueButton"}};
    // Every model, the smallest one included, offers the same eleven tiles.
    for (NxCtx::NxModel model : {NxCtx::MODEL_MIDDLE, NxCtx::MODEL_SMALL}) {
        NxDisplayFactory factory(model);
        // The factory returns a bare pointer and the test takes ownership. The screen is destroyed
        // at the end of the pass, so the first model's screen no longer listens to the shared
        // manager when the second one is built.
        std::unique_ptr<NxDisplay> screen(factory.getNewFactory(DISPLAY_HOME, m_mgr.get(), m_menu.get(), nullptr));
        auto* home = qobject_cast<NxDispHome*>(screen.get());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->objectName(), QStringLiteral("DisplayHome"));
        EXPECT_EQ(home->size(), QSize(800, 405));
        home->show();
        // The loop below looks only for icons it knows, so a twelfth tile would go unnoticed
        // without this count.
        EXPECT_EQ(tiles(*home).size(), 11u);
        std::vector<int> pressed;
        std::vector<int> released;
        // Listens to the screen's own signals, not to the keyboard manager, so this checks which
        // key the tile names.
        QObject::connect(home, &NxDisplay::tsKeyPressed, [&](NxKeyboard::NxKey k) { pressed.push_back(k); });
        QObject::connect(home, &NxDisplay::tsKeyReleased, [&](NxKeyboard::NxKey k) { released.push_back(k); });
        for (Case const& c : cases) {
            NxView::NxWidget::NxButton* tile = tileOf(*home, c.icon);
            ASSERT_NE(tile, nullptr) << c.icon;
            EXPECT_EQ(tile->objectName(), QString::fromLatin1(c.objectName));
            EXPECT_EQ(tile->size(), QSize(70, 50));
            // Without clearing, the second row would find two entries and fail the size check.
            pressed.clear();
            released.clear();
            touch(tile);
            // The size is asserted, not just expected, because the lines below read element 0.
            ASSERT_EQ(pressed.size(), 1) << c.icon;
            ASSERT_EQ(released.size(), 1) << c.icon;
            EXPECT_EQ(pressed[0], c.key) << c.icon << " model " << model;
            EXPECT_EQ(released[0], c.key) << c.icon;
        }
    }
}

// The reverse of a touch: the key event goes to the keyboard manager and the tile has to light
// although no mouse event reaches it. The second tile is a control, sampled before and during the
// press, to show that the highlight stays on one tile.
TEST_F(NxHomeDialogTest, HomeFrontPanelKeyLightsItsTileUntilReleased)
{
    NxDispHome home(m_mgr.get(), m_menu.get(), DISPLAY_HOME);
    home.show();
    const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    NxView::NxWidget::NxButton* power = tileOf(home, 171);
    NxView::NxWidget::NxButton* setup = tileOf(home, 199);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(tileColour(home, power), NxView::HOME_PURPLE);
    EXPECT_EQ(tileColour(home, setup), colors.getHeaderMenusBackground());
    QTest::keyPress(m_keyboard.get(), Qt::Key_P);
    EXPECT_EQ(tileColour(home, power), colors.getFocus());
    EXPECT_EQ(tileColour(home, setup), colors.getHeaderMenusBackground()) << "only the held key's tile";
    QTest::keyRelease(m_keyboard.get(), Qt::Key_P);
    EXPECT_EQ(tileColour(home, power), NxView::HOME_PURPLE);
    // Identifiers outside the eleven tiles change nothing.
    emit m_mgr->buttonSelectedInHomeView(NxCtx::HomeButtonId(11), true);
    // With eleven tiles counted from 0 the valid numbers are 0 to 10, so 11 and -1 are the nearest
    // values outside on either side.
    emit m_mgr->buttonSelectedInHomeView(NxCtx::HomeButtonId(-1), true);
    // The property is read instead of pixels, which makes it easy to cover every tile. A property
    // that was never set also converts to false.
    for (auto* tile : tiles(home))
        EXPECT_FALSE(tile->property("NxHighlight").toBool());
}

// Follows one screenshot from touch to file. The tile lights at the press, stays lit through the
// lift, and goes back to its resting colour only once the screenshot manager has signalled that
// the files are written.
TEST_F(NxHomeDialogTest, HomePhotoTileStaysLitUntilTheScreenshotIsWritten)
{
    // The card is reported first and the timer's slot is then called directly, so the test does
    // not have to wait for a timer to run out.
    m_mgr->contextDevice()->slotSdcard(true);
    m_mgr->contextDevice()->EndOfSdcardTimerSlot();
    NxDispHome home(m_mgr.get(), m_menu.get(), DISPLAY_HOME);
    home.show();
    const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    NxView::NxWidget::NxButton* photo = tileOf(home, 166);
    ASSERT_NE(photo, nullptr);

    // A real save: a picture on the frame buffer of the shown screen, the storage thread running.
    NxWriterReaderStorage::NxStorageManagerThread* storage = NxWriterReaderStorage::NxStorageManager::start();
    // One uint32_t covers four bytes, so SIZE / 4 elements fill the buffer exactly.
    const std::vector<uint32_t> grey(NxFrameBuffer::SIZE / 4, 0xff808080u);
    ASSERT_TRUE(NxFrameBuffer().write(grey.data()));
    // The pixels were written straight to the buffer, so the update is announced by hand, under
    // the id of the screen the window shows at this moment.
    emit m_window->displayUpdated(m_window->display()->getDisplayId(), Nx::DEFAULT_TIME);
    // The spy is attached before the press, so that even an early signal is recorded.
    QSignalSpy saved(m_mgr->screenshotManager(), &NxCtx::NxScreenshotManager::signalAllFilesWrited);

    QTest::mousePress(photo, Qt::LeftButton, Qt::NoModifier, photo->rect().center());
    EXPECT_EQ(tileColour(home, photo), colors.getFocus());
    // Called directly instead of letting two seconds pass. It is asserted because a refused
    // request would leave the wait below to run its full 30 seconds for a file that never comes.
    ASSERT_TRUE(m_mgr->snapshotRequest()) << "the photo key's 2 s timer";
    QTest::mouseRelease(photo, Qt::LeftButton, Qt::NoModifier, photo->rect().center());
    EXPECT_EQ(tileColour(home, photo), colors.getFocus()) << "the lift does not end the screenshot";
    // qWaitFor() keeps the event loop running, which a signal queued from another thread needs in
    // order to arrive. It returns as soon as the spy holds an entry.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, 30000));
    EXPECT_EQ(tileColour(home, photo), colors.getHeaderMenusBackground());
    // The thread is stopped before the locator lets go of the storage manager. The locator is
    // global, so clearing it also keeps this storage out of the tests that follow.
    NxWriterReaderStorage::NxStorageManager::stop(storage);
    Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
}

TEST_F(NxHomeDialogTest, HomeSoftKeysAreAllDisabledAndEmpty)
{
    // The keys are first given a text and enabled. On a bar that was empty from the start, the
    // checks below would pass even if the screen did nothing.
    for (auto* key : softKeys()) {
        key->setText(QStringLiteral("X"));
        key->setEnabled(true);
    }
    NxDispHome home(m_mgr.get(), m_menu.get(), DISPLAY_HOME);
    const auto keys = softKeys();
    ASSERT_EQ(keys.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(keys[i]->isEnabled()) << i;
        // isEnabled() says nothing about the label; the image comparison is what would catch a
        // leftover X.
        EXPECT_EQ(softKeyShot(i), referenceKey(i, QString(), false)) << i;
    }
}

TEST_F(NxHomeDialogTest, HomeNightIconsAndTheFixedPurple)
{
    NxDispHome home(m_mgr.get(), m_menu.get(), DISPLAY_HOME);
    home.show();
    NxView::NxWidget::NxButton* setup = tileOf(home, 199);
    NxView::NxWidget::NxButton* waveform = tileOf(home, 270);
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(waveform, nullptr);
    // The theme changes first and the screen is told afterwards, since updateAppColors() takes no
    // argument and has to find the new colours by itself.
    setNight(true);
    home.updateAppColors();
    const NxView::NxUiColors& night = Nx::NxLocator<NxView::NxUiColors>::get();
    // tileOf() now searches for the night picture. Getting the same button back shows that its
    // picture was replaced in place and the tile was not rebuilt.
    EXPECT_EQ(tileOf(home, 199), setup) << "the night set's image";
    EXPECT_EQ(tileOf(home, 270), waveform);
    // The same constant is expected by day in the front panel test, so this colour must not follow
    // the theme.
    EXPECT_EQ(tileColour(home, waveform), NxView::HOME_PURPLE);
    EXPECT_EQ(grab(home).pixelColor(2, 2), night.getDispBackground());
}

// ---- Message dialog ----------------------------------------------------------------------

class NxDialogUnderTest {
public:
    NxDialogUnderTest(NxCtx::NxContextMgr* mgr, NxView::NxMTab::NxMenu* menu) : dialog(mgr, menu, DISPLAY_MESSAGES)
    {
        // The dialog is shown before any message is set, so the tests see messages arrive at a
        // dialog that is already open.
        dialog.show();
    }
    std::vector<NxView::NxWidget::NxMessageFrame*> frames() const
    {
        // Searched anew on each call, because a new message replaces the frame. A pointer taken
        // from here should not be used after the next message.
        const auto list = dialog.findChildren<NxView::NxWidget::NxMessageFrame*>();
        return std::vector<NxView::NxWidget::NxMessageFrame*>(list.begin(), list.end());
    }
    NxDispMessagesDialog dialog;
};

// A question uses soft key 0 for NO and 7 for YES and leaves 1 to 6 blank. The notice that follows
// on the same dialog has to undo both labels, so the test would catch a label that survives the
// change of message.
TEST_F(NxHomeDialogTest, DialogQuestionLabelsNoAndYesThenANoticeClearsThem)
{
    NxDialogUnderTest ui(m_mgr.get(), m_menu.get());
    EXPECT_EQ(ui.dialog.objectName(), QStringLiteral("DispMessageDialogue"));
    EXPECT_EQ(ui.dialog.size(), QSize(800, 405));
    EXPECT_TRUE(ui.frames().empty()) << "nothing before the first message";
    NxCtx::NxContextMessages* messages = m_mgr->contextMessages();

    messages->setCurrentMessage(NxCtx::NxMessages(NxCtx::NxMessageID::ConfirmShutdownRecording));
    const auto keys = softKeys();
    EXPECT_EQ(softKeyShot(0), referenceKey(0, QStringLiteral("NO"), true));
    EXPECT_EQ(softKeyShot(7), referenceKey(7, QStringLiteral("YES"), true));
    // Proves that the comparison can tell texts apart. If labels were not painted at all, the two
    // checks above would pass and this one would fail.
    EXPECT_NE(softKeyShot(0), referenceKey(0, QStringLiteral("YES"), true)) << "the texts show";
    EXPECT_TRUE(keys[0]->isEnabled());
    EXPECT_TRUE(keys[7]->isEnabled());
    for (int i = 1; i < 7; ++i) {
        EXPECT_FALSE(keys[i]->isEnabled()) << i;
        EXPECT_EQ(softKeyShot(i), referenceKey(i, QString(), false)) << i;
    }
    ASSERT_EQ(ui.frames().size(), 1u);
    EXPECT_EQ(ui.frames()[0]->enterButton(), nullptr) << "a question has no enter button";

    messages->setCurrentMessage(NxCtx::NxMessages(NxCtx::NxMessageID::LowBatteryWarning));
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(keys[i]->isEnabled()) << i;
        EXPECT_EQ(softKeyShot(i), referenceKey(i, QString(), false)) << i;
    }
}

TEST_F(NxHomeDialogTest, DialogNoticeEnterButtonIsTheEnterKeyAndLightsWhileEnterIsHeld)
{
    NxDialogUnderTest ui(m_mgr.get(), m_menu.get());
    NxCtx::NxContextMessages* messages = m_mgr->contextMessages();
    messages->setCurrentMessage(NxCtx::NxMessages(NxCtx::NxMessageID::LowBatteryWarning));
    ASSERT_EQ(ui.frames().size(), 1u);
    NxView::NxWidget::NxButton* enter = ui.frames()[0]->enterButton();
    ASSERT_NE(enter, nullptr);

    int pressed = 0;
    int released = 0;
    QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::enterKeyPressed, [&] { ++pressed; });
    QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::enterKeyReleased, [&] { ++released; });
    // The button is pressed like a tile, but the result is read at the keyboard manager: 1 and 0
    // while held, 1 and 1 after the lift.
    QTest::mousePress(enter, Qt::LeftButton, Qt::NoModifier, enter->rect().center());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 0);
    QTest::mouseRelease(enter, Qt::LeftButton, Qt::NoModifier, enter->rect().center());
    EXPECT_EQ(released, 1);
    // The keyboard manager holds no key afterwards: a panel key is taken at once.
    int homes = 0;
    QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::homeKeyPressed, [&] { ++homes; });
    m_keyboard->managePressedKeyEvent(NxKeyboard::KEY_HOME);
    EXPECT_EQ(homes, 1);
    // The home key is released again so that no key is still down when the next message is set.
    m_keyboard->manageReleasedKeyEvent(NxKeyboard::KEY_HOME);

    messages->setCurrentMessage(NxCtx::NxMessages(NxCtx::NxMessageID::MainsLossShutdown));
    ASSERT_EQ(ui.frames().size(), 1u);
    // The button belonged to the frame of the previous message, so it has to be fetched again
    // before its colour is read.
    enter = ui.frames()[0]->enterButton();
    ASSERT_NE(enter, nullptr);
    const QColor focus = Nx::NxLocator<NxView::NxUiColors>::get().getFocus();
    // Grabs the button anew at each call, and samples near the left edge at half height to stay
    // away from the text.
    const auto enterColour = [&] { return grab(*enter).pixelColor(2, enter->height() / 2); };
    EXPECT_NE(enterColour(), focus);
    // The signal is emitted by hand, so the highlight is tested apart from the key path. The first
    // argument is true for down and false for up.
    emit messages->enterKeySelected(true, false);
    EXPECT_EQ(enterColour(), focus) << "lit while enter is down";
    emit messages->enterKeySelected(false, false);
    EXPECT_NE(enterColour(), focus);
}

TEST_F(NxHomeDialogTest, DialogInformationOffersNothingAndTwoMessagesLeaveOneFrame)
{
    NxDialogUnderTest ui(m_mgr.get(), m_menu.get());
    NxCtx::NxContextMessages* messages = m_mgr->contextMessages();
    messages->setCurrentMessage(NxCtx::NxMessages(NxCtx::NxMessageID(4)));
    ASSERT_EQ(ui.frames().size(), 1u);
    EXPECT_EQ(ui.frames()[0]->enterButton(), nullptr);
    for (auto* key : softKeys())
        EXPECT_FALSE(key->isEnabled());

    int pressed = 0;
    // Connected after the first message, so the counter covers just the change to the second. It
    // must stay at 0: replacing a message may not look like a key press.
    QObject::connect(&ui.dialog, &NxDisplay::tsKeyPressed, [&] { ++pressed; });
    messages->setCurrentMessage(NxCtx::NxMessages(NxCtx::NxMessageID::MainsLossShutdown));
    // Widgets given up with deleteLater() are destroyed only when this event is handled. No event
    // loop runs here, so the events are delivered by hand before the frames are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto frames = ui.frames();
    ASSERT_EQ(frames.size(), 1u) << "the first frame is gone";
    EXPECT_EQ(frames[0]->message().id(), NxCtx::NxMessageID::MainsLossShutdown);
    EXPECT_TRUE(frames[0]->isVisible());
    EXPECT_EQ(pressed, 0);
}

// ---- Screenshots -------------------------------------------------------------------------

void nxHomeDialogKeep(QImage const& image, QString const& name)
{
    // With the variable unset or empty nothing is written and the test still makes its checks. The
    // directory has to exist, as save() does not create it, and the result of save() does not
    // affect the test.
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

// Goes through home, question and notice in the real window, first by day and then by night. Each
// pass has to leave the window without pending messages, because the next one starts over from the
// home screen.
TEST_F(NxHomeDialogTest, ScreenshotsOfHomeAQuestionAndANotice)
{
    for (bool night : {false, true}) {
        setNight(night);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        NxView::NxMainWindow& window = *m_window;
        // Called by name through the meta-object system, so the slot is looked up at run time.
        // Renaming it would still compile, and this call would then do nothing.
        QMetaObject::invokeMethod(&window, "updateAppColors");
        window.show();
        window.setDisplay(DISPLAY_HOME);
        // The swapped-in screen shows from the event loop.
        QCoreApplication::processEvents();
        QImage shot = grab(window);
        nxHomeDialogKeep(shot, QStringLiteral("home") + suffix);
        EXPECT_EQ(shot.width(), 800);
        EXPECT_GE(shot.height(), 480);
        EXPECT_EQ(shot.pixelColor(20, 200), colors.getDispBackground());

        // Goes through the manager, unlike the dialog tests, which set the message on
        // contextMessages() directly. Here the window has to bring up the dialog itself.
        m_mgr->setNewMessage(NxCtx::NxMessages(NxCtx::NxMessageID::ConfirmShutdownRecording));
        QCoreApplication::processEvents();
        shot = grab(window);
        nxHomeDialogKeep(shot, QStringLiteral("message_question") + suffix);
        m_mgr->setNewMessage(NxCtx::NxMessages(NxCtx::NxMessageID::LowBatteryWarning));
        QCoreApplication::processEvents();
        shot = grab(window);
        nxHomeDialogKeep(shot, QStringLiteral("message_notice") + suffix);
        EXPECT_EQ(shot.width(), 800);
        EXPECT_GE(shot.height(), 480);
        // The notice was sent while the question was still there, so both are deleted before the
        // message context is left.
        m_mgr->contextMessages()->deleteAllMessages(NxCtx::NxMessageID::LowBatteryWarning);
        m_mgr->contextMessages()->deleteAllMessages(NxCtx::NxMessageID::ConfirmShutdownRecording);
        m_mgr->exitContextMessage();
    }
}

} // namespace
