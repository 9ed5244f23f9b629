#pragma once

#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Container/nxlivedisplay.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include <memory>
#include <vector>

namespace NxViewTest {

// A real context manager behind a real keyboard manager, with its soft-key bar: the fake board
// manager on a private bus, an SD card folder, live state machines and settings. A fixture
// calls startManager() from its SetUp (under ASSERT_NO_FATAL_FAILURE) and stopManager() from its
// TearDown; a main window it builds goes into m_window, released first.
class NxSetupManagerFixture : public NxThemeFixture {
protected:
    // `standardCore`: the core is in its standard state before the manager starts.
    void startManager(bool standardCore)
    {
        NxThemeFixture::SetUp();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        if (standardCore)
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->coreState()->setStatus(
                NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
    }
    void stopManager()
    {
        m_window.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }
    // The picture of every visible warning slot of the page, by slot.
    static std::vector<QImage> warningSlots(QWidget& page)
    {
        auto* bar = page.findChild<NxView::NxWidget::NxWarningBar*>();
        std::vector<QImage> out(8);
        if (!bar)
            return out;
        const auto labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < labels.size() && i < 8; ++i)
            if (labels.at(i)->isVisibleTo(bar))
                out[i] = labels.at(i)->pixmap(Qt::ReturnByValue).toImage();
        return out;
    }
    static QImage warningPicture(NxView::NxIconId icon)
    {
        NxView::NxWidget::NxWarningBar bar;
        bar.setWarning(7, true, icon);
        return bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)
            .at(7)
            ->pixmap(Qt::ReturnByValue)
            .toImage();
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    NxContainer::NxLiveDisplay m_screenLive;
    NxContainer::NxLiveDisplay m_signalLive;
    std::unique_ptr<NxView::NxMainWindow> m_window;
};

} // namespace NxViewTest
