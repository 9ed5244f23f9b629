/*
 * Builds a running instrument context inside the test process, from a private bus and a fake board
 * up to the context manager and menu bar. SetUp creates the layers from the bottom up, since the
 * later ones take pointers to the earlier ones, and TearDown releases them in the opposite order.
 * The configuration and the state machines sit in process-wide locators, which the static helpers
 * reach without a fixture object. Signals from the keyboard manager are recorded in two vectors
 * that tests compare with what they expect. The main window is built only when a screenshot is
 * first asked for.
 */
#pragma once

#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/StateMachine/nxcontextstatemachines.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "nxfakeboardmanager.h"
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
class NxConfMeasureFixture : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs. It must therefore cope with members that are still null, which reset() on a
        // unique_ptr does.
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->coreState()->setStatus(
            NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        m_keyboard->grab();
        using K = NxKeyboard::NxKeyboardMgr;
        // Member pointers to the press and release signals of one key, so that one loop can
        // connect all six keys.
        struct Pair {
            void (K::*pressed)();
            void (K::*released)();
        };
        const Pair pairs[] = {{&K::upKeyPressed, &K::upKeyReleased},     {&K::downKeyPressed, &K::downKeyReleased},
                              {&K::leftKeyPressed, &K::leftKeyReleased}, {&K::rightKeyPressed, &K::rightKeyReleased},
                              {&K::backKeyPressed, &K::backKeyReleased}, {&K::enterKeyPressed, &K::enterKeyReleased}};
        for (int k = 0; k < 6; ++k) {
            // The position in the table gives the code: up is 15, down 16, left 17, right 18, back
            // 19 and enter 20. Reordering the table changes what tests find in keys.
            const int key = 15 + k;
            // The key is captured by value because k changes with each turn. The lambdas also hold
            // this, so the keyboard manager must not outlive the fixture.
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
        // The window goes first because it was built on the context manager, which in turn was
        // given the keyboard manager.
        m_window.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        // The locators and the mount directory are static state, so they are reset here to keep
        // one test's objects and paths from reaching the next.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }

    NxCtx::NxContextConfiguration* conf() const { return m_mgr->contextConfiguration(); }
    // Runs `change` on the live configuration under its lock, as a remote command would.
    template <class F> static void withLive(F change)
    {
        // The local keeps what get() returned alive until change() has finished.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        change(*configuration);
    }
    static void setPassword(QString const& password)
    {
        withLive([&](NxConf::NxConfiguration& c) { c.system(false)->setPassword(password); });
    }
    static void setRecording(bool on)
    {
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->trendState()->setStatus(on ? NxCtx::RECORDING_IN_PROGRESS
                                                                                          : NxCtx::RECORDING_IDLE);
    }
    // Lets the queued setting signals reach the page.
    static void settle() { QCoreApplication::processEvents(); }
    static void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    static void lift(QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    // Does not process events itself; call settle() afterwards when the effect arrives through
    // queued signals.
    static void touch(QWidget* w)
    {
        press(w);
        lift(w);
    }
    // The whole screen as the instrument shows it, kept under NX_VIEW_SHOTS when set.
    QImage screen(NxView::NxDisp::NxDisplayId id, QString const& name)
    {
        // Later calls reuse the same window and only switch its display, so window state carries
        // over between shots of one test.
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
        // With the variable unset or empty nothing is written. Otherwise the directory must
        // already exist, and the suffix of name selects the image format.
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
        return shot;
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    NxContainer::NxLiveDisplay m_screenLive;
    NxContainer::NxLiveDisplay m_signalLive;
    NxView::NxDisp::NxDisplayFactory m_factory{NxCtx::MODEL_MIDDLE};
    // Declared after the factory and the two live displays it points to, so it is also destroyed
    // before them.
    std::unique_ptr<NxView::NxMainWindow> m_window;
    // Key events in order of arrival, positive for a press and negative for a release: one stroke
    // of the up key appends 15, then -15.
    std::vector<int> keys;
    std::vector<std::pair<int, int>> objects;
};

} // namespace NxConfMeasureTest
