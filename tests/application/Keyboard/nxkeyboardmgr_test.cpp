/*
 * Drives the keyboard manager through its inputs (Qt key events, front panel keys and touched
 * objects) and checks its two outputs: the signals it emits and the core events it posts to a
 * receiver. One key at a time holds the keyboard, and a lock refuses further keys, yet refused
 * input still reaches the core. The fixture records signal names in order and drives the repeat
 * callback by hand, so no test waits for a timer. Core events may still be queued, so tests that
 * end on refused input run the event loop before counting them.
 */
#include "Common/nxeventcore.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Keyboard/nxkeyboardmapping.h"
#include "Keyboard/nxkeyboardmgr.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using NxKeyboard::NxKeyboardMgr;

// Receives the core key events.
class CoreReceiver : public QObject {
public:
    // A copy of the event's fields, because Qt deletes a posted event once it is delivered.
    struct Core {
        int kind;
        int qtKey;
        int key;
        int row;
        int column;
        bool released;
    };
    std::vector<Core> events;

    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEventCore::TYPE)
            return QObject::event(e);
        auto* c = static_cast<Nx::NxEventCore*>(e);
        events.push_back({c->kind(), c->qtKey(), int(c->key()), c->row(), c->column(), c->released()});
        return true;
    }
};

// Names of the manager's signals in emission order.
class SignalRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> names;

    explicit SignalRecorder(NxKeyboardMgr* mgr)
    {
        // The scan starts at the manager's own methods, leaving out those inherited from its base.
        // A slot without parameters can be connected to a signal of any signature, so one slot
        // serves them all and a new signal is recorded without a change here.
        const QMetaObject* mo = mgr->metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = NxKeyboardMgr::staticMetaObject.methodOffset(); i < mo->methodCount(); ++i)
            if (mo->method(i).methodType() == QMetaMethod::Signal)
                connect(mgr, mo->method(i), this, slot);
    }

public slots:
    // The sender and its signal index are known only while a directly connected slot runs, so the
    // name has to be taken here.
    void record() { names.push_back(sender()->metaObject()->method(senderSignalIndex()).name().toStdString()); }
};

// The order of the members matters: the manager is built with the receiver's address and the
// recorder connects to the manager. They are destroyed in reverse, so the receiver outlives the
// manager.
struct Keys : ::testing::Test {
    CoreReceiver receiver;
    NxKeyboardMgr mgr{&receiver};
    SignalRecorder signalNames{&mgr};

    void SetUp() override
    {
        // The LED action writes into the same list as the signals, which makes its place among
        // them testable.
        mgr.setQuickStartLedAction([this] { signalNames.names.push_back("LED WPS ON"); });
    }

    void press(int key, bool autoRepeat = false)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        // sendEvent runs the handler before it returns and marks the event as coming from the
        // application, not from the window system. The typed keys test relies on that difference.
        QCoreApplication::sendEvent(&mgr, &e);
    }
    void releaseKey(int key)
    {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&mgr, &e);
    }
    void tap(int key)
    {
        press(key);
        releaseKey(key);
    }
    QTimer* repeatTimer() { return mgr.findChild<QTimer*>(); }
    // Calls the callback by name whether or not the timer runs. A tick after a release therefore
    // checks that the callback itself stays silent, not just that the timer stopped.
    void tick() { QMetaObject::invokeMethod(&mgr, "repeatTimerCallback", Qt::DirectConnection); }
    std::vector<std::string> take()
    {
        // The swap empties the record, so a test sees what was emitted since its last take.
        std::vector<std::string> n;
        n.swap(signalNames.names);
        return n;
    }
};

using Names = std::vector<std::string>;

TEST_F(Keys, DeclaresItsSixtySevenSignals)
{
    int count = 0;
    const QMetaObject& mo = NxKeyboardMgr::staticMetaObject;
    // Counted from the manager's own offset; the signals of its base classes would otherwise add
    // to the number.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
        count += mo.method(i).methodType() == QMetaMethod::Signal;
    EXPECT_EQ(count, 67);
}

TEST_F(Keys, EveryHardwareKeyEmitsItsPressAndRelease)
{
    struct Case {
        int qtKey;
        const char* stem;
    };
    const Case cases[] = {
        {Qt::Key_0, "home"},      {Qt::Key_W, "waveform"},   {Qt::Key_H, "harmonic"},   {Qt::Key_P, "power"},
        {Qt::Key_E, "energy"},    {Qt::Key_T, "trend"},      {Qt::Key_A, "alarm"},      {Qt::Key_R, "transient"},
        {Qt::Key_I, "inrush"},    {Qt::Key_M, "monitoring"}, {Qt::Key_F3, "photo"},     {Qt::Key_F2, "setup"},
        {Qt::Key_F1, "help"},     {Qt::Key_Up, "up"},        {Qt::Key_Down, "down"},    {Qt::Key_Left, "left"},
        {Qt::Key_Right, "right"}, {Qt::Key_Escape, "back"},  {Qt::Key_Return, "enter"}, {Qt::Key_Enter, "enter"},
        {Qt::Key_1, "menu1"},     {Qt::Key_5, "menu5"},      {Qt::Key_8, "menu8"},
    };
    for (Case const& c : cases) {
        tap(c.qtKey);
        // The expected names are the stem plus KeyPressed and KeyReleased. Return and Enter share
        // one stem, so two Qt codes lead to the same action.
        const std::string stem = c.stem;
        EXPECT_EQ(take(), (Names{stem + "KeyPressed", stem + "KeyReleased"})) << c.stem;
    }
    // Keys without an identifier or an action.
    for (int k : {int(Qt::Key_Q), int(Qt::Key_9), int(Qt::Key_X)})
        tap(k);
    EXPECT_TRUE(take().empty());
    // Keys without a signal are reported to the core as well: 23 cases and 3 silent keys, with a
    // press and a release each, make 52 events.
    EXPECT_EQ(receiver.events.size(), 2 * (std::size(cases) + 3));
}

// Every key of a PC keyboard typed in the window system (a window, a VNC viewer): those of the
// model's front panel act as the same key posted by the key register does, every other one does
// nothing at all, not even wake the instrument or reach the on/off handling (Key_S, which the
// firmware update posts, switches off without asking). Posted, the codes keep their actions.
TEST_F(Keys, TypedKeysActOnlyAsTheModelsFrontPanelKeys)
{
    // The list holds 26 letters, 10 digits, 35 function keys and 17 others, 88 codes. It includes
    // codes that act when posted but must not when typed, such as Key_S and Key_F34.
    std::vector<int> typed;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        typed.push_back(k);
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        typed.push_back(k);
    for (int k = Qt::Key_F1; k <= Qt::Key_F35; ++k)
        typed.push_back(k);
    for (int k : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert,
                  Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Up,
                  Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Menu})
        typed.push_back(k);

    struct Model {
        const NxKeyboard::NxKeyboardMapping* mapping;
        // The codes expected to act when typed under this mapping. The rest of the list must leave
        // no trace.
        std::vector<int> acting;
    };
    const Model models[] = {
        {NxKeyboard::to_g_keyboardMappingStandard,
         {Qt::Key_A,      Qt::Key_E,      Qt::Key_H,     Qt::Key_I,    Qt::Key_M,  Qt::Key_P,     Qt::Key_Q,
          Qt::Key_R,      Qt::Key_T,      Qt::Key_W,     Qt::Key_1,    Qt::Key_2,  Qt::Key_3,     Qt::Key_4,
          Qt::Key_5,      Qt::Key_6,      Qt::Key_7,     Qt::Key_8,    Qt::Key_F1, Qt::Key_F2,    Qt::Key_F3,
          Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}},
        // The smallest model: its function key (short and held) and the on/off key.
        {NxKeyboard::to_g_keyboardMappingBlind, {Qt::Key_C, Qt::Key_Z, Qt::Key_Q}},
    };
    // The mapping in use is a global pointer. It is put back after the loop, or the tests that
    // follow would run with the last model's keys.
    const NxKeyboard::NxKeyboardMapping* const inUse = NxKeyboard::po_g_keyboardMapping;
    for (Model const& model : models) {
        NxKeyboard::po_g_keyboardMapping = model.mapping;
        for (int key : typed) {
            const bool acts = std::find(model.acting.begin(), model.acting.end(), key) != model.acting.end();
            Names posted;
            std::size_t postedCore = 0;
            // The posted key is played first and its result serves as the reference for the typed
            // one, so this test needs no table of signal names. The core events are cleared so
            // that the second count starts from zero.
            if (acts) {
                tap(key);
                QCoreApplication::processEvents();
                posted = take();
                postedCore = receiver.events.size();
                receiver.events.clear();
            }

            // QTest sends the key as the window system would, which makes it a typed key for the
            // manager.
            QTest::keyPress(&mgr, Qt::Key(key));
            QTest::keyRelease(&mgr, Qt::Key(key));
            QCoreApplication::processEvents();
            const std::string name = QKeySequence(key).toString().toStdString();
            if (acts) {
                EXPECT_EQ(take(), posted) << name;
                // A key such as Key_Q emits no signal, so equal signal lists alone would prove
                // nothing for it; the number of core events does.
                EXPECT_EQ(receiver.events.size(), postedCore) << name;
            } else {
                EXPECT_TRUE(take().empty()) << name;
                EXPECT_TRUE(receiver.events.empty()) << name;
            }
            receiver.events.clear();
        }
    }
    NxKeyboard::po_g_keyboardMapping = inUse;

    // The firmware update's switch-off, posted, still reaches the core.
    releaseKey(Qt::Key_S);
    QCoreApplication::processEvents();
    ASSERT_EQ(receiver.events.size(), 1u);
    EXPECT_EQ(receiver.events[0].qtKey, int(Qt::Key_S));
    EXPECT_TRUE(receiver.events[0].released);
}

TEST_F(Keys, OneHeldKeyAtATime)
{
    press(Qt::Key_W);
    // W holds the keyboard, so H, the front panel key and the touch emit nothing. The release of H
    // must not free the keyboard either, as it is not the key that holds it.
    press(Qt::Key_H);
    releaseKey(Qt::Key_H);
    mgr.managePressedKeyEvent(NxKeyboard::KEY_HOME);
    mgr.manageReleasedKeyEvent(NxKeyboard::KEY_HOME);
    mgr.manageTsObjectPressEvent(2, 3);
    EXPECT_EQ(take(), Names{"waveformKeyPressed"});
    releaseKey(Qt::Key_W);
    press(Qt::Key_H);
    EXPECT_EQ(take(), (Names{"waveformKeyReleased", "harmonicKeyPressed"}));

    QCoreApplication::processEvents();
    // Every input posted its core event, the refused ones too.
    ASSERT_EQ(receiver.events.size(), 8u);
    EXPECT_EQ(receiver.events[1].qtKey, int(Qt::Key_H));
    EXPECT_FALSE(receiver.events[1].released);
    EXPECT_EQ(receiver.events[2].kind, Nx::NxEventCore::KIND_QT_KEY);
    EXPECT_TRUE(receiver.events[2].released);
    EXPECT_EQ(receiver.events[3].kind, Nx::NxEventCore::KIND_FRONT_KEY);
    EXPECT_EQ(receiver.events[4].key, int(NxKeyboard::KEY_HOME));
    EXPECT_TRUE(receiver.events[4].released);
    EXPECT_EQ(receiver.events[5].kind, Nx::NxEventCore::KIND_TOUCH);
    EXPECT_EQ(receiver.events[5].row, 2);
    EXPECT_EQ(receiver.events[5].column, 3);
}

TEST_F(Keys, WallPlugAlwaysEmitsAndLeavesTheHeldKey)
{
    press(Qt::Key_P);
    // The press and the release of this code emit the same signal. It neither takes the keyboard
    // nor frees it: P still gets its own release afterwards.
    press(Qt::Key_F34);
    releaseKey(Qt::Key_F34);
    releaseKey(Qt::Key_P);
    EXPECT_EQ(take(), (Names{"powerKeyPressed", "wallPlugSignal", "wallPlugSignal", "powerKeyReleased"}));

    // The lock stops P but not the wall plug signal.
    mgr.setlocked(true);
    tap(Qt::Key_F34);
    tap(Qt::Key_P);
    EXPECT_EQ(take(), (Names{"wallPlugSignal", "wallPlugSignal"}));
}

TEST_F(Keys, LockedKeysOnlyReachTheCore)
{
    mgr.setlocked(true);
    EXPECT_TRUE(mgr.locked());
    tap(Qt::Key_E);
    EXPECT_TRUE(take().empty());
    QCoreApplication::processEvents(); // refused keys leave the delivery to the event loop
    ASSERT_EQ(receiver.events.size(), 2u);
    EXPECT_FALSE(receiver.events[0].released);
    EXPECT_TRUE(receiver.events[1].released);
    // grab ends the lock, and the same key then emits its pair again.
    mgr.grab();
    tap(Qt::Key_E);
    EXPECT_EQ(take(), (Names{"energyKeyPressed", "energyKeyReleased"}));
}

TEST_F(Keys, HeldLeftRepeatsEveryTickUntilReleased)
{
    press(Qt::Key_Left);
    ASSERT_NE(repeatTimer(), nullptr);
    EXPECT_TRUE(repeatTimer()->isActive());
    EXPECT_EQ(repeatTimer()->interval(), 200);
    // No event loop runs in this test, so the real 200 ms timer cannot add a repeat and five ticks
    // give exactly five.
    for (int i = 0; i < 5; ++i)
        tick();
    releaseKey(Qt::Key_Left);
    EXPECT_FALSE(repeatTimer()->isActive());
    EXPECT_EQ(take(), (Names{"leftKeyPressed", "leftKeyRepeated", "leftKeyRepeated", "leftKeyRepeated",
                             "leftKeyRepeated", "leftKeyRepeated", "leftKeyReleased"}));
    // The callback may still be called after the release; without a held arrow it must emit
    // nothing.
    tick();
    EXPECT_TRUE(take().empty());
}

TEST_F(Keys, TouchRightRepeatsAndUpDoesNot)
{
    // The front panel route starts the same repeat as a Qt arrow key. Up takes the keyboard
    // without starting the timer, and a tick during its hold emits nothing.
    mgr.managePressedKeyEvent(NxKeyboard::KEY_RIGHT);
    EXPECT_TRUE(repeatTimer()->isActive());
    tick();
    mgr.manageReleasedKeyEvent(NxKeyboard::KEY_RIGHT);
    EXPECT_FALSE(repeatTimer()->isActive());
    press(Qt::Key_Up);
    EXPECT_FALSE(repeatTimer()->isActive());
    tick();
    releaseKey(Qt::Key_Up);
    EXPECT_EQ(take(),
              (Names{"rightKeyPressed", "rightKeyRepeated", "rightKeyReleased", "upKeyPressed", "upKeyReleased"}));
}

TEST_F(Keys, QuickStartAndNetworkKeysActOnRelease)
{
    press(Qt::Key_C);
    // The press is silent for both keys. On the release of C the LED action runs before the signal
    // is emitted.
    EXPECT_TRUE(take().empty());
    releaseKey(Qt::Key_C);
    EXPECT_EQ(take(), (Names{"LED WPS ON", "quickStartTrendKeyReleased"}));
    press(Qt::Key_Z);
    EXPECT_TRUE(take().empty());
    releaseKey(Qt::Key_Z);
    EXPECT_EQ(take(), Names{"networkDefaultSetupSignal"});
}

TEST_F(Keys, AboutHasNoReleaseAndBatteryButtonNoSignal)
{
    mgr.managePressedKeyEvent(NxKeyboard::KEY_ABOUT);
    mgr.manageReleasedKeyEvent(NxKeyboard::KEY_ABOUT);
    EXPECT_EQ(take(), Names{"aboutKeyPressed"});
    // A key without a signal still takes the keyboard on its press and has to give it back on its
    // release.
    mgr.managePressedKeyEvent(NxKeyboard::KEY_BATTERY);
    mgr.manageReleasedKeyEvent(NxKeyboard::KEY_BATTERY);
    EXPECT_TRUE(take().empty());
    // Both released keys freed the keyboard.
    mgr.managePressedKeyEvent(NxKeyboard::KEY_FAST_LEFT);
    mgr.manageReleasedKeyEvent(NxKeyboard::KEY_FAST_LEFT);
    mgr.managePressedKeyEvent(NxKeyboard::KEY_PHOTO_HEADER);
    mgr.manageReleasedKeyEvent(NxKeyboard::KEY_PHOTO_HEADER);
    EXPECT_EQ(take(), (Names{"fastLeftKeyPressed", "fastLeftKeyReleased", "photoKeyFromHeaderPressed",
                             "photoKeyFromHeaderReleased"}));
    QCoreApplication::processEvents();
    // Four keys pressed and released make eight core events, including those that emitted no
    // signal.
    EXPECT_EQ(receiver.events.size(), 8u);
}

TEST_F(Keys, ObjectTouchEmitsOnlyWhenFree)
{
    std::vector<std::pair<int, int>> objects;
    // The recorder keeps names only, so a second connection is needed to check the row and the
    // column.
    QObject::connect(&mgr, &NxKeyboardMgr::objectPressed, [&](uint8_t r, uint8_t c) { objects.emplace_back(r, c); });
    mgr.manageTsObjectPressEvent(4, 7);
    press(Qt::Key_T);
    // T is still held, so this touch is refused and the list keeps its single pair (4, 7).
    mgr.manageTsObjectPressEvent(1, 1);
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{4, 7}}));
}

TEST_F(Keys, ReleaseDropsQueuedKeysAndLocks)
{
    press(Qt::Key_H);
    // Posted, not sent: the release waits in the queue until release() removes it, so
    // processEvents finds nothing to deliver.
    QCoreApplication::postEvent(&mgr, new QKeyEvent(QEvent::KeyRelease, Qt::Key_H, Qt::NoModifier));
    mgr.release();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mgr.locked());
    EXPECT_EQ(take(), Names{"harmonicKeyPressed"});
    mgr.grab();
    // H never got its release, yet W is accepted, so the held key was forgotten along with the
    // queue.
    tap(Qt::Key_W);
    EXPECT_EQ(take(), (Names{"waveformKeyPressed", "waveformKeyReleased"}));
}

// A display switch locks the keyboard while an arrow is held: its release is then refused, so
// the repeat must not outlive the lock nor come back with the next grab.
TEST_F(Keys, ReleaseAndGrabEndAHeldArrowRepeat)
{
    // Qt keys and front panel keys both start the repeat, so both ways are tried on the same
    // manager. The second pass also shows that the first left nothing behind.
    for (bool touch : {false, true}) {
        if (touch)
            mgr.managePressedKeyEvent(NxKeyboard::KEY_LEFT);
        else
            press(Qt::Key_Left);
        ASSERT_TRUE(repeatTimer()->isActive());
        mgr.release();
        EXPECT_FALSE(repeatTimer()->isActive());
        tick();
        // This release meets the lock and is refused, so it cannot be what ends the repeat;
        // release() has to do it.
        if (touch)
            mgr.manageReleasedKeyEvent(NxKeyboard::KEY_LEFT);
        else
            releaseKey(Qt::Key_Left);
        mgr.grab();
        // The arrow must not count as held again after grab, or this tick would emit a repeat.
        tick();
        EXPECT_EQ(take(), Names{"leftKeyPressed"}) << "touch " << touch;
        // The next press and release repeat and stop as usual.
        press(Qt::Key_Right);
        EXPECT_TRUE(repeatTimer()->isActive());
        releaseKey(Qt::Key_Right);
        EXPECT_FALSE(repeatTimer()->isActive());
        EXPECT_EQ(take(), (Names{"rightKeyPressed", "rightKeyReleased"}));
    }
}

// The colour keys work on the configuration found through the global locator, so one is provided
// for each test and withdrawn afterwards, which keeps it from reaching other tests.
struct ColourKeys : Keys {
    void SetUp() override
    {
        Keys::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }
};

TEST_F(ColourKeys, ColourKeyAdvancesTheActiveSetWrappingAt31)
{
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // 31 is the highest colour index, so one more step shows the wrap to 0. The scope lets go
        // of the configuration before the key is handled.
        conf->colors(false)->setDayColor(NxConf::COLOR_INDEX_V1, 31);
    }
    tap(Qt::Key_B);
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = conf->colors(false);
    unsigned char day[8], night[8];
    colors->getDayColors(day);
    colors->getNightColors(night);
    // The day set is active here: its first colour went from 31 to 0, while the night set still
    // has 11 in that place.
    EXPECT_EQ(std::vector<int>(day, day + 8), (std::vector<int>{0, 12, 9, 6, 29, 28, 17, 16}));
    EXPECT_EQ(std::vector<int>(night, night + 8), (std::vector<int>{11, 12, 9, 6, 29, 28, 17, 16}));
    EXPECT_TRUE(take().empty());
}

TEST_F(ColourKeys, NightKeyTogglesTheMode)
{
    tap(Qt::Key_N);
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        EXPECT_TRUE(conf->colors(false)->nightModeActivated());
    }
    // Tapped with the night mode on, so the step goes to the night set: its AN colour reads 17
    // below, and the day one keeps 15.
    tap(Qt::Key_B);
    tap(Qt::Key_N);
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    EXPECT_FALSE(conf->colors(false)->nightModeActivated());
    EXPECT_EQ(conf->colors(false)->nightColor(NxConf::COLOR_INDEX_AN), 17);
    EXPECT_EQ(conf->colors(false)->dayColor(NxConf::COLOR_INDEX_AN), 15);
}

} // namespace

#include "nxkeyboardmgr_test.moc"
