/*
 * Builds a set-up page on a live context manager and gives tests the means to drive and read it.
 * After SetUp has started the manager, a test picks a tab with openTab, creates the page with
 * build, changes settings or runs an edit with beginEdit and endEdit, and calls drain where an
 * effect comes through the event loop. Results are read from label texts, highlight properties and
 * pictures of the soft keys. A page held in a local pointer is gone before TearDown stops the
 * manager it works on.
 */
#pragma once

#include "Configuration/nxconfiguration.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Container/nxlivedisplay.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxkeyboardlineeditwidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfakeboardmanager.h"
#include "nxsetupmanagerfixture.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

namespace NxConfPageTest {

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using NxView::NxDisp::NxDisplay;
using NxView::NxDisp::NxDisplayFactory;
using NxView::NxDisp::NxDisplayId;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

// A set-up page as the factory builds it, on a real context manager whose network controllers
// talk to the fake board manager on a private bus.
class ConfPageFixture : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside startManager would only leave that function; the macro ends SetUp
        // too, before m_keyboard and m_mgr are used.
        ASSERT_NO_FATAL_FAILURE(startManager(false));
        m_keyboard->grab();
        // The casts give the three controllers one element type, which the initializer list needs.
        for (NxCtx::NxContextNetworkTcpIp* c : {static_cast<NxCtx::NxContextNetworkTcpIp*>(m_mgr->contextEthernet()),
                                                static_cast<NxCtx::NxContextNetworkTcpIp*>(m_mgr->contextWap()),
                                                static_cast<NxCtx::NxContextNetworkTcpIp*>(m_mgr->contextWifi())})
            c->setSupported(true);
    }
    void TearDown() override
    {
        NxConf::NxDeviceInfoSource::set(nullptr, nullptr);
        stopManager();
    }
    NxCtx::NxContextConfiguration* conf() const { return m_mgr->contextConfiguration(); }
    void openTab(uint8_t tab, NxCtx::NxConfigSubMode mode = NxCtx::CONFIG_SUBMODE_NETWORK)
    {
        m_mgr->manageSetupKeyReleased();
        m_mgr->appendToHistory(conf(), QVariant::fromValue(mode), tab, false);
        m_keyboard->grab();
    }
    void endEdit(bool accept)
    {
        // The flag changes before the signal, so a slot that asks the context already sees the
        // edit as closed. accept tells confirm from cancel.
        conf()->setInEditionMode(false);
        emit conf()->editionModeSelected(false, accept);
    }
    void beginEdit(uint8_t row, uint8_t column)
    {
        // Selection first, then the flag, then the signals: slots run by the emit find the row and
        // column being edited. The keys are refreshed last, once the edit is open.
        conf()->setSelectedObjRow(row);
        conf()->setSelectedObjColumn(column);
        conf()->setInEditionMode(true);
        emit conf()->editionModeSelected(true, true);
        emit conf()->newMenuButtons();
    }
    template <typename Page> std::unique_ptr<Page> build(NxDisplayId id)
    {
        NxDisplay* screen = NxDisplayFactory(NxCtx::MODEL_MIDDLE).getNewFactory(id, m_mgr.get(), m_menu.get(), nullptr);
        auto* page = dynamic_cast<Page*>(screen);
        // ASSERT cannot be used in a function that returns a value. A page of the wrong type is
        // reported, deleted and returned as null, so callers must check the pointer. The caller
        // owns the page, which is shown so that geometry and visibility can be read.
        EXPECT_NE(page, nullptr);
        if (!page)
            delete screen;
        else
            page->show();
        return std::unique_ptr<Page>(page);
    }
    static void drain()
    {
        // Several passes, so that events posted while one pass is handled get their turn too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static void type(NxView::NxWidget::NxKeyboardWidget* keyboard, QString const& text)
    {
        ASSERT_NE(keyboard, nullptr);
        for (QChar c : text)
            keyboard->slotKeyReleased(c.toLatin1());
    }
    static NxLineEditor* editorOf(QWidget& page) { return page.findChild<NxLineEditor*>(); }
    static QString shown(NxLineEditor* e) { return e->label()->text(); }
    static bool lit(NxButton* b) { return b->property("NxHighlight").toBool(); }
    static bool lit(NxLineEditor* e) { return e->label()->property("NxHighlight").toBool(); }
    // Every text the page draws, the keyboard's line included.
    static QStringList textsOf(QWidget& page)
    {
        QStringList all;
        for (QLabel* l : page.findChildren<QLabel*>())
            all << l->text();
        return all;
    }
    // The row labels and values, 360 wide, top to bottom.
    static std::vector<NxButton*> rowButtonsOf(QWidget& page)
    {
        std::vector<NxButton*> all;
        for (auto* b : page.findChildren<NxButton*>()) {
            if (qobject_cast<NxView::NxWidget::NxIconButton*>(b) || qobject_cast<NxLineEditor*>(b->parentWidget()))
                continue;
            if (b->width() == 360)
                all.push_back(b);
        }
        std::stable_sort(all.begin(), all.end(), [&page](NxButton* a, NxButton* b) {
            // Page coordinates, since the buttons may have different parents. On one line the left
            // button comes first.
            const QPoint pa = a->mapTo(&page, QPoint());
            const QPoint pb = b->mapTo(&page, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return all;
    }
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        // Draws the key on a fresh bar with the given states. QImage equality includes the size,
        // so the keys of this bar must be as large as those of m_menu.
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    struct Key {
        int index;
        NxView::NxIconId icon;
        bool highlighted;
    };
    // Every key not listed is blank and disabled.
    void expectKeys(std::vector<Key> const& expected, const char* what)
    {
        const auto shownKeys = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
        for (int i = 0; i < 8; ++i) {
            // Icon 0 stands for blank and also decides the enabled state. A key with an icon that
            // is disabled cannot be listed; compare softKeyShot with referenceKey for it. If an
            // index is listed twice, the last entry counts.
            Key k{i, 0, false};
            for (Key const& e : expected)
                if (e.index == i)
                    k = e;
            EXPECT_EQ(shownKeys.at(i)->isEnabled(), k.icon != 0) << what << " key " << i + 1;
            EXPECT_EQ(softKeyShot(i), referenceKey(i, k.icon, k.icon != 0, k.highlighted)) << what << " key " << i + 1;
        }
    }
    static void keep(QImage const& image, QString const& name)
    {
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }

};

} // namespace NxConfPageTest
