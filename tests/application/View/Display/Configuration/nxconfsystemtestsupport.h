#pragma once

#include "Context/nxcontexthistoryitem.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxradiobutton.h"
#include "View/nxmenubutton.h"
#include "View/nxuiicons.h"
#include "nxconfmeasuretestsupport.h"

#include <QLabel>

namespace NxConfSystemTest {

// The set-up pages of the instrument itself, over the live settings and the configuration
// context, with the soft-key bar they draw their keys on.
class NxConfSystemFixture : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    // Makes the configuration context's page (sub-mode, sub-menu) the current screen.
    void showPage(NxCtx::NxConfigSubMode subMode, uint8_t subMenu)
    {
        NxCtx::NxContextHistoryItem* item = m_mgr->getCurrentHistoryItem();
        // The set-up key makes the configuration context the one the keys reach.
        if (!item || item->getContext() != conf()) {
            m_mgr->manageSetupKeyReleased();
            m_keyboard->grab();
            item = m_mgr->getCurrentHistoryItem();
        }
        if (!item || item->getContext() != conf() || item->getSubMode().value<NxCtx::NxConfigSubMode>() != subMode)
            m_mgr->appendToHistory(conf(), QVariant::fromValue(subMode), subMenu, true);
        m_mgr->getCurrentHistoryItem()->setSubMenu(subMenu);
    }
    // What the context does on a move: a new selection, then the signal.
    void select(uint8_t row, uint8_t column)
    {
        conf()->setSelectedObjRow(row);
        conf()->setSelectedObjColumn(column);
        emit conf()->newObjectSelected(0, 0);
    }
    static bool lit(NxView::NxWidget::NxButton* b) { return b->property("NxHighlight").toBool(); }
    static bool lit(NxView::NxWidget::NxLineEditor* e) { return lit(e->label()); }
    // True when the radio button draws the checked mark.
    static bool checked(NxView::NxWidget::NxRadioButton* button)
    {
        const QList<QLabel*> labels = button->findChildren<QLabel*>();
        if (labels.isEmpty())
            return false;
        const QImage mark = QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(184, NxView::Screen)).toImage();
        return labels.at(0)->pixmap(Qt::ReturnByValue).toImage() == mark;
    }
    static bool focusStyled(QWidget* w) { return w->styleSheet().contains(QStringLiteral("border-radius")); }
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    bool softKeyEnabled(int i) { return m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)->isEnabled(); }
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // Soft key i shows `icon`, enabled or not and lit or not.
    ::testing::AssertionResult softKeyIs(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        if (softKeyEnabled(i) != enabled)
            return ::testing::AssertionFailure() << "key " << i << (enabled ? " disabled" : " enabled");
        if (softKeyShot(i) != referenceKey(i, icon, enabled, highlighted))
            return ::testing::AssertionFailure()
                   << "key " << i << " does not draw icon " << icon << (highlighted ? " lit" : " unlit");
        return ::testing::AssertionSuccess();
    }
    // A front-panel key as the keyboard manager hands it to the context: press then release.
    void key(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        (m_keyboard.get()->*pressed)();
        (m_keyboard.get()->*released)();
        settle();
    }
    void enterKey() { key(&NxKeyboard::NxKeyboardMgr::enterKeyPressed, &NxKeyboard::NxKeyboardMgr::enterKeyReleased); }
    void backKey() { key(&NxKeyboard::NxKeyboardMgr::backKeyPressed, &NxKeyboard::NxKeyboardMgr::backKeyReleased); }
};

} // namespace NxConfSystemTest
