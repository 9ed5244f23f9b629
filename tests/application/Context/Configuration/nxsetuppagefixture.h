/*
 * Gives set-up page tests a working context manager whose surroundings they control: storage
 * folders under a temporary root, timers that run only when fired, and a clock that is never set.
 * The SetupPageTest constructor builds these parts in dependency order and the destructor takes
 * them down in reverse. A test calls open() to reach a page, then tap() or touch() to emit the
 * keyboard's signals, and reads the outcome from the manager's current history item or the
 * configuration context. SetupManualTimer instances reach the test through a factory that records
 * each one it makes.
 */
#pragma once

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxcontexttimer.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "DateTime/nxdatetimemgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace NxTest {

// A timer of the configuration context that the test fires itself.
class SetupManualTimer : public NxCtx::NxContextTimer {
public:
    // The Manual tag selects the base constructor meant for timers that are driven by hand.
    explicit SetupManualTimer(QObject* parent) : NxContextTimer(Manual{}, parent) {}
    void setInterval(int ms) override { m_interval = ms; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
    int interval() const override { return m_interval; }
    void start() override { m_active = true; }
    void start(int ms) override
    {
        m_interval = ms;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    bool singleShot() const { return m_singleShot; }
    // The interval goes by.
    void fire()
    {
        if (!m_active)
            return;
        // Cleared before the signal goes out, so that a slot which calls start() again leaves the
        // timer active. Clearing it afterwards would undo that restart.
        if (m_singleShot)
            m_active = false;
        emit timeout();
    }

private:
    int m_interval = 0;
    bool m_singleShot = false;
    bool m_active = false;
};

// The set-up pages on a real context manager, configuration and state machines, with a
// date-time manager that never reaches a clock (the test reports for it).
class SetupPageTest : public ::testing::Test {
protected:
    // The values index the tables in pressedSignal() and releasedSignal(), so the order here and
    // there must stay the same.
    enum Key { UP = 0, DOWN, LEFT, RIGHT, ENTER, BACK, SOFT1, SOFT2, SOFT3, SOFT4, SOFT5, SOFT6, SOFT7, SOFT8 };

    SetupPageTest()
    {
        // Registered by name so that signals carrying these types can be queued or recorded by a
        // signal spy.
        qRegisterMetaType<int32_t>("int32_t");
        qRegisterMetaType<int16_t>("int16_t");
        qRegisterMetaType<uint8_t>("uint8_t");
        qRegisterMetaType<NxKeyboard::NxKey>("NxKeyboard::NxKey");
        // Installed before the manager is built, so that timers created during its construction
        // are manual ones too. The parent owns a timer; m_timers just observes it.
        NxCtx::NxContextTimer::setFactory([this](QObject* parent) {
            auto* timer = new SetupManualTimer(parent);
            m_timers.push_back(timer);
            return timer;
        });
        // The folders must exist before the storage mounts are pointed at them below.
        for (const char* folder : {"/tmp/SD", "/tmp/User_part/default_user_profile"})
            m_root.makeDir(QString::fromLatin1(folder));
        NxFileSystem::NxFileSystem::setMountDir(STORAGE_SD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        {
            auto sm = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
            // All five recordings start idle, so a page finds none in progress unless the test
            // calls setRecording().
            for (NxCtx::NxRecordingState* s :
                 {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(), sm->monitorState()})
                s->setStatus(NxCtx::RECORDING_IDLE);
        }
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxTimeApp::NxDateTimeEnvironment env;
        // No time library and two stub functions: the date-time manager can run without touching
        // the clock of the machine.
        env.makeTimeLibrary = [] { return std::unique_ptr<NxTimeApp::NxTimeLibrary>(); };
        env.updateSoCTime = [] { return 0; };
        env.setSystemClock = [](int64_t) {};
        m_dateTime = std::make_unique<NxTimeApp::NxDateTimeMgr>(env);
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(&m_core);
        // The manager receives plain pointers to the keyboard and the date-time manager, so both
        // must outlive it.
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), m_dateTime.get());
        m_conf = m_mgr->contextConfiguration();
    }
    ~SetupPageTest() override
    {
        // The manager goes first because it uses the other two; the shared configuration and state
        // machines are withdrawn last.
        m_mgr.reset();
        m_keyboard.reset();
        m_dateTime.reset();
        // The factory captured this fixture, so it must be removed before the fixture is gone.
        NxCtx::NxContextTimer::setFactory(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    }

    // The set-up key, then the page as the pages themselves append it.
    void open(NxCtx::NxConfigSubMode subMode, uint8_t subMenu = 0, uint8_t column = 1, uint8_t row = 1)
    {
        m_mgr->manageSetupKeyReleased();
        m_mgr->appendToHistory(m_conf, QVariant::fromValue(subMode), subMenu, false);
        // The selection is set after the page has been appended, so the requested row and column
        // are the final ones.
        m_conf->setSelectedObjColumn(column);
        m_conf->setSelectedObjRow(row);
    }
    // A Qt signal is an ordinary member function, so calling it through the pointer emits it.
    void press(int key) { (m_keyboard.get()->*pressedSignal(key))(); }
    void release(int key) { (m_keyboard.get()->*releasedSignal(key))(); }
    void tap(int key)
    {
        press(key);
        release(key);
    }
    void touch(uint8_t row, uint8_t column) { emit m_keyboard->objectPressed(row, column); }
    static auto conf() { return Nx::NxLocatorMt<NxConf::NxConfiguration>::get(); }
    // Switches the trend recording alone; the other four keep their state.
    static void setRecording(bool on)
    {
        auto sm = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        sm->trendState()->setStatus(on ? NxCtx::RECORDING_IN_PROGRESS : NxCtx::RECORDING_IDLE);
    }
    int subMode() const { return m_mgr->getCurrentHistoryItem()->getSubMode().value<NxCtx::NxConfigSubMode>(); }
    int subMenu() const { return m_mgr->getCurrentHistoryItem()->getSubMenu(); }
    // Returns the first timer made with this interval, running or not, and null when there is
    // none.
    SetupManualTimer* timerWithInterval(int ms) const
    {
        for (SetupManualTimer* t : m_timers)
            if (t->interval() == ms)
                return t;
        return nullptr;
    }
    int row() const { return m_conf->selectedObjRow(); }

    InstrumentRoot m_root;
    QObject m_core;
    std::vector<SetupManualTimer*> m_timers;
    std::unique_ptr<NxTimeApp::NxDateTimeMgr> m_dateTime;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    // Belongs to m_mgr and is valid only as long as it is.
    NxCtx::NxContextConfiguration* m_conf = nullptr;

private:
    using Signal = void (NxKeyboard::NxKeyboardMgr::*)();
    // The key must be a value of Key, 0 to 13, as it is used directly as an index: SOFT1 is 6 and
    // gives menu1KeyPressed.
    static Signal pressedSignal(int key)
    {
        using K = NxKeyboard::NxKeyboardMgr;
        static const Signal signals_[] = {
            &K::upKeyPressed,    &K::downKeyPressed,  &K::leftKeyPressed,  &K::rightKeyPressed, &K::enterKeyPressed,
            &K::backKeyPressed,  &K::menu1KeyPressed, &K::menu2KeyPressed, &K::menu3KeyPressed, &K::menu4KeyPressed,
            &K::menu5KeyPressed, &K::menu6KeyPressed, &K::menu7KeyPressed, &K::menu8KeyPressed};
        return signals_[key];
    }
    static Signal releasedSignal(int key)
    {
        using K = NxKeyboard::NxKeyboardMgr;
        static const Signal signals_[] = {&K::upKeyReleased,    &K::downKeyReleased,  &K::leftKeyReleased,
                                          &K::rightKeyReleased, &K::enterKeyReleased, &K::backKeyReleased,
                                          &K::menu1KeyReleased, &K::menu2KeyReleased, &K::menu3KeyReleased,
                                          &K::menu4KeyReleased, &K::menu5KeyReleased, &K::menu6KeyReleased,
                                          &K::menu7KeyReleased, &K::menu8KeyReleased};
        return signals_[key];
    }
};

} // namespace NxTest
