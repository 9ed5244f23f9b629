/*
 * Sets up a real configuration context for the measurement page tests and feeds it key signals.
 * The constructor points the file locations at a test directory tree, provides the shared
 * services, then builds the keyboard manager and the context manager on top of them. A test calls
 * open() to reach a page, tap() to act on it, and reads the result through conf(), row() or
 * popUp(). The services live in process-wide locators, so the destructor withdraws them before the
 * next test.
 */
#pragma once

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxcontexttimer.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace NxTest {

// The configuration context on the live settings, driven through the keyboard manager's key
// signals as the front panel drives it.
class MeasurePagesTest : public ::testing::Test {
protected:
    // The values index both signal tables at the end of the class. A key added or moved here needs
    // the same change in each table.
    enum Key { UP = 0, DOWN, LEFT, RIGHT, ENTER, BACK, SOFT1, SOFT2, SOFT3, SOFT4, SOFT5, SOFT6, SOFT7, SOFT8 };

    MeasurePagesTest()
    {
        // Registered under the names that signal signatures spell, since Qt looks up the argument
        // types of queued signals by name.
        qRegisterMetaType<int32_t>("int32_t");
        qRegisterMetaType<int16_t>("int16_t");
        qRegisterMetaType<NxKeyboard::NxKey>("NxKeyboard::NxKey");
        m_root.makeDir(QStringLiteral("/languages"));
        NxConf::NxConfLanguage::setCatalogueDirectory(m_root.host(QStringLiteral("/languages")));
        for (const char* folder : {"/tmp/SD", "/tmp/User_part/default_user_profile", "/tmp/User_part/user1_profile"})
            m_root.makeDir(QString::fromLatin1(folder));
        NxFileSystem::NxFileSystem::setMountDir(STORAGE_SD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        {
            // The inner block ends the life of sm before the configuration is provided. All five
            // states are put to idle because a busy one would lock settings under test.
            auto sm = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
            for (NxCtx::NxRecordingState* s :
                 {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(), sm->monitorState()})
                s->setStatus(NxCtx::RECORDING_IDLE);
        }
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(&m_core);
        // The manager gets a bare pointer to the keyboard manager, which must therefore outlive
        // it.
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_conf = m_mgr->contextConfiguration();
    }
    ~MeasurePagesTest() override
    {
        // Teardown runs against the order of construction: the context manager goes first, while
        // the keyboard and both services it was built on still exist. After this, m_conf no longer
        // points to anything usable.
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
    }

    // The set-up key, then the page as the set-up menu opens it.
    void open(NxCtx::NxConfigSubMode subMode, uint8_t subMenu = 0, uint8_t row = 1)
    {
        m_mgr->manageSetupKeyReleased();
        m_mgr->appendToHistory(m_conf, QVariant::fromValue(subMode), subMenu, false);
        // The cursor is placed after the page is opened, over whatever the opening selected.
        m_conf->setSelectedObjColumn(1);
        m_conf->setSelectedObjRow(row);
        m_conf->setDeleteSelected(false);
    }
    void press(Key key) { (m_keyboard.get()->*pressedSignal(key))(); }
    void release(Key key) { (m_keyboard.get()->*releasedSignal(key))(); }
    void tap(Key key, int times = 1)
    {
        // A full press and release each time, so handlers tied to either signal run.
        for (int i = 0; i < times; ++i) {
            press(key);
            release(key);
        }
    }
    // A trend recording above idle: the measurement settings are locked.
    static void setTrendRunning(bool running)
    {
        auto sm = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        sm->trendState()->setStatus(running ? NxCtx::RECORDING_IN_PROGRESS : NxCtx::RECORDING_IDLE);
        // The flag covers more than the trend, so with running false this also fails if something
        // else it counts is still busy.
        ASSERT_EQ(sm->countingOrRecordingOrProfileInProgress(), running);
    }
    static auto conf() { return Nx::NxLocatorMt<NxConf::NxConfiguration>::get(); }
    uint8_t row() const { return m_conf->selectedObjRow(); }
    NxCtx::NxPopUpValue* popUp() const { return m_conf->popUpValue(); }
    int historySize() const { return m_mgr->historySize(); }

    // Members are destroyed in reverse order, so the directory tree goes last, after the objects
    // that may use its files.
    NxTest::InstrumentRoot m_root;
    QObject m_core;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    NxCtx::NxContextConfiguration* m_conf = nullptr;

private:
    using Signal = void (NxKeyboard::NxKeyboardMgr::*)();
    static Signal pressedSignal(Key key)
    {
        using K = NxKeyboard::NxKeyboardMgr;
        // Entries follow the order of Key, with SOFT1 to SOFT8 mapped to menu1 to menu8: SOFT3 is
        // 8, the entry for menu3KeyPressed. The index is not checked, so key must be one of the
        // enumerators.
        static const Signal table[] = {
            &K::upKeyPressed,    &K::downKeyPressed,  &K::leftKeyPressed,  &K::rightKeyPressed, &K::enterKeyPressed,
            &K::backKeyPressed,  &K::menu1KeyPressed, &K::menu2KeyPressed, &K::menu3KeyPressed, &K::menu4KeyPressed,
            &K::menu5KeyPressed, &K::menu6KeyPressed, &K::menu7KeyPressed, &K::menu8KeyPressed};
        return table[key];
    }
    static Signal releasedSignal(Key key)
    {
        using K = NxKeyboard::NxKeyboardMgr;
        // Same order as the pressed table; a mismatch would make tap() press one key and release
        // another.
        static const Signal table[] = {&K::upKeyReleased,    &K::downKeyReleased,  &K::leftKeyReleased,
                                       &K::rightKeyReleased, &K::enterKeyReleased, &K::backKeyReleased,
                                       &K::menu1KeyReleased, &K::menu2KeyReleased, &K::menu3KeyReleased,
                                       &K::menu4KeyReleased, &K::menu5KeyReleased, &K::menu6KeyReleased,
                                       &K::menu7KeyReleased, &K::menu8KeyReleased};
        return table[key];
    }
};

} // namespace NxTest
