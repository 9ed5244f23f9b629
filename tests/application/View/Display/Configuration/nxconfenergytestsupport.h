/*
 * Gives the energy and motor set-up tests a fixture that brings the configuration context to the
 * front, changes the energy settings and the counting state, and checks pop-up fields and soft
 * keys. Settings are changed through the base fixture's locked access; changeEnergy() then runs
 * the event loop itself, while setCounting() and select() leave that to the caller. Soft keys are
 * judged by comparing pixels with a separately built bar, not by reading properties.
 */
#pragma once

#include "Configuration/Sections/nxconfenergy.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "StateMachines/nxcountingstate.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxmenubutton.h"
#include "nxconfmeasuretestsupport.h"

#include <QLabel>

namespace NxConfEnergyTest {

// The energy and motor set-up pages on the configuration context, with what their tests share:
// the group shown in the history, energy counting, soft keys compared with a bar set by hand.
class NxConfEnergyFixture : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    void showGroup(NxCtx::NxConfigSubMode group, unsigned char subMenu)
    {
        // Appends only when there is no current item or it belongs to another context. A second
        // call with a different group therefore keeps the group already in the history and changes
        // just the sub-menu.
        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != conf())
            m_mgr->appendToHistory(conf(), QVariant::fromValue(group), subMenu, true);
        m_mgr->getCurrentHistoryItem()->setSubMenu(subMenu);
    }
    static void setCounting(NxCtx::NxCountingStatus status)
    {
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->energyState()->setStatus(status);
    }
    template <class F> void changeEnergy(F f)
    {
        withLive([&](NxConf::NxConfiguration& c) { f(*c.energy(false)); });
        settle();
    }
    void select(uint8_t row, uint8_t column = 2)
    {
        conf()->setSelectedObjRow(row);
        conf()->setSelectedObjColumn(column);
        // The row and column are stored before the signal goes out, so a directly connected slot
        // already reads the new selection from the context.
        emit conf()->newObjectSelected(0, 0);
    }
    static bool lit(NxView::NxWidget::NxLineEditor* e) { return e->label()->property("NxHighlight").toBool(); }
    static bool lit(NxView::NxWidget::NxButton* b) { return b->property("NxHighlight").toBool(); }
    static NxView::NxWidget::NxEditPopup* editPopupOf(QWidget& page)
    {
        // A pop-up without an inner widget is skipped, so a page holding just such pop-ups gives
        // null, as does a page with none.
        for (auto* p : page.findChildren<NxView::NxWidget::NxEditPopup*>())
            if (p->insidePopupWidget())
                return p;
        return nullptr;
    }
    static QVector<int> fieldWidths(NxView::NxWidget::NxEditPopup* popup, int count)
    {
        QVector<int> widths;
        auto* editor = qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(popup->insidePopupWidget());
        // A field that is not found is left out rather than reported as 0: with Field0 and Field2
        // present and a count of 3, the list has two entries. An inner widget of another type
        // gives an empty list.
        for (int i = 0; editor && i < count; ++i)
            if (auto* field = editor->findChild<QLabel*>(QStringLiteral("Field%1").arg(i)))
                widths << field->maximumWidth();
        return widths;
    }
    void fillPopUp(QStringList const& fields)
    {
        NxCtx::NxPopUpValue* value = conf()->popUpValue();
        value->clear();
        for (QString const& f : fields)
            value->append(f, true);
        value->setSelectedColumn(0);
    }
    struct SoftKey {
        int index;
        NxView::NxIconId icon;
        bool highlighted;
    };
    // Each soft key looks like one set up by hand and is enabled exactly when it has an icon.
    void expectSoftKeys(std::vector<SoftKey> const& expected)
    {
        auto shown = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
        // Fatal because the loop below indexes these keys with at(). It leaves this helper but not
        // the calling test.
        ASSERT_EQ(shown.size(), 8);
        for (SoftKey k : expected) {
            NxView::NxMTab::NxMenu bar(nullptr);
            bar.resize(800, 41);
            bar.setButtonIcon(uchar(k.index), k.icon);
            // Icon 0 stands for a blank key, so {3, 0, false} expects key 3 to be empty, disabled
            // and unlit.
            bar.setButtonDisabled(uchar(k.index), k.icon == 0);
            bar.setButtonHighlighting(uchar(k.index), k.highlighted);
            EXPECT_EQ(grab(*shown.at(k.index)), grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(k.index)))
                << "soft key " << k.index;
            EXPECT_EQ(shown.at(k.index)->isEnabled(), k.icon != 0) << "soft key " << k.index;
        }
    }
};

} // namespace NxConfEnergyTest
