/*
 * Sets up the configuration context on a running manager, records what the keyboard manager
 * reports, and offers helpers to change live settings, press widgets and take screenshots. Key
 * events end up as signed numbers in `keys` and touched objects as pairs in `objects`, so a test
 * can compare the order in which they came. Setting changes are made while the configuration is
 * held, and queued reactions to them arrive when settle() runs.
 */
#pragma once

#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "nxfakeboardmanager.h"
#include "nxsetupmanagerfixture.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <vector>

namespace NxConfMeasureTest {

// The configuration context over live settings and state machines, a keyboard manager that
// reports the keys it is handed, and a soft-key bar: what a measurement set-up page lives on.
class NxConfMeasureFixture : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in startManager() ends the set-up here, before the keyboard and manager
        // pointers are used.
        ASSERT_NO_FATAL_FAILURE(startManager(true));
        m_keyboard->grab();
        using K = NxKeyboard::NxKeyboardMgr;
        struct Pair {
            void (K::*pressed)();
            void (K::*released)();
        };
        const Pair pairs[] = {{&K::upKeyPressed, &K::upKeyReleased},     {&K::downKeyPressed, &K::downKeyReleased},
                              {&K::leftKeyPressed, &K::leftKeyReleased}, {&K::rightKeyPressed, &K::rightKeyReleased},
                              {&K::backKeyPressed, &K::backKeyReleased}, {&K::enterKeyPressed, &K::enterKeyReleased}};
        for (int k = 0; k < 6; ++k) {
            // The table order gives up 15, down 16, left 17, right 18, back 19 and enter 20. A
            // release is stored as the negative number, so one full enter stroke leaves 20, -20 in
            // `keys`.
            const int key = 15 + k;
            QObject::connect(m_keyboard.get(), pairs[k].pressed, [this, key] { keys.push_back(key); });
            QObject::connect(m_keyboard.get(), pairs[k].released, [this, key] { keys.push_back(-key); });
        }
        QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::objectPressed,
                         [this](uint8_t row, uint8_t column) {
                             objects.push_back({row, column});
                         });
    }
    void TearDown() override
    {
        stopManager();
    }

    NxCtx::NxContextConfiguration* conf() const { return m_mgr->contextConfiguration(); }
    // Runs `change` on the live configuration under its lock, as a remote command would.
    template <class F> static void withLive(F change)
    {
        // The handle stays alive until `change` returns, so `change` should work on the reference
        // it is given and not ask the locator for the configuration again.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        change(*configuration);
    }
    static void setPassword(QString const& password)
    {
        // Entering the same password a second time unlocks, so two equal calls lock and then
        // unlock.
        withLive([&](NxConf::NxConfiguration& c) { c.system(false)->setPassword(password); });
    }
    static void setRecording(bool on)
    {
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState()->setStatus(on ? NxCtx::RECORDING_IN_PROGRESS
                                                                                          : NxCtx::RECORDING_IDLE);
    }
    // Lets the queued setting signals reach the page.
    static void settle() { QCoreApplication::processEvents(); }
    // With press and release split, a test can look at a widget while it is held down; touch()
    // does both.
    static void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    static void lift(QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    static void touch(QWidget* w)
    {
        press(w);
        lift(w);
    }
    // The whole screen as the instrument shows it, kept under NX_VIEW_SHOTS when set.
    QImage screen(NxView::NxDisp::NxDisplayId id, QString const& name)
    {
        // The window is built on the first call and reused, so later calls just switch the
        // display.
        if (!m_window) {
            m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
            m_window->setDisplayFactory(&m_factory);
            m_window->show();
        }
        m_window->setDisplay(id);
        settle();
        // The instrument's screen is the top 800 x 480 of the window.
        const QImage shot = grab(*m_window).copy(0, 0, 800, 480);
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        // An unset variable reads as empty and nothing is written. When set, it must name an
        // existing folder, since none is created here.
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
        return shot;
    }

    // The window keeps being served through a pointer to this factory, so it must exist for as
    // long as displays are switched.
    NxView::NxDisp::NxDisplayFactory m_factory{NxCtx::MODEL_MIDDLE};
    std::vector<int> keys;
    std::vector<std::pair<int, int>> objects;
};

} // namespace NxConfMeasureTest
