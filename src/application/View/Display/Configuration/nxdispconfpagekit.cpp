/*
 * Supplies the parts that configuration pages share: row fonts, labels and layouts, the wiring of
 * touches and key highlights, recolouring, and the soft key sets. The functions keep no state;
 * they work on the widgets, lists and menu that the page hands over. Label and editor lists may
 * hold null where a row lacks one, and these functions skip such entries. Row numbers count from
 * 1, soft keys from 0.
 */
#include "View/Display/Configuration/nxdispconfpagekit.h"

#include "Context/Network/nxcontextnetworkethernet.h"
#include "Context/Network/nxcontextnetworkwap.h"
#include "Context/Network/nxcontextnetworkwifi.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconf.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxmenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {
namespace NxDispConfPageKit {

QFont rowFont()
{
    // A copy, so changing it leaves the application's own font as it was.
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(15);
    return font;
}

NxWidget::NxButton* newRowLabel(QString const& text, QWidget* parent)
{
    auto* label = new NxWidget::NxButton(text, ROW_LABEL_WIDTH, parent);
    label->setFont(rowFont());
    label->setFixedWidth(ROW_LABEL_WIDTH);
    label->setFixedHeight(ROW_HEIGHT);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QGridLayout* newRowGrid()
{
    auto* grid = new QGridLayout();
    // setSpacing sets both directions, so the horizontal gap has to be set after it or it would be
    // reset to 0.
    grid->setSpacing(0);
    grid->setHorizontalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

// Equal stretches above and below keep the rows in the middle of the body. The body must not have
// a layout yet, as Qt does not replace an existing one; the grid then belongs to the new layout.
void layOutBody(QWidget* body, QGridLayout* grid)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(grid);
    layout->addStretch(1);
}

// Places the button in the seventh eighth of the page. For a width of 800 that is 600 empty, 100
// for the button and 100 empty. Without a button the two gaps remain.
QHBoxLayout* newResetRow(NxWidget::NxResetButton* button, int pageWidth)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(pageWidth * 6 / 8);
    if (button) {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A hidden button keeps its space, so the row does not shift when it comes and goes.
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setFixedWidth(pageWidth / 8);
        row->addWidget(button);
    }
    row->addSpacing(pageWidth / 8);
    return row;
}

// To be called once for a set of widgets: Qt does not merge repeated connections, so a second call
// would make each touch count twice.
void wireRowTouches(NxDispConf* page, QList<NxWidget::NxButton*> const& labels,
                    QList<NxWidget::NxLineEditor*> const& editors)
{
    if (!page)
        return;
    // The object slots are the page's own (protected): reached through its meta-object.
    const auto touch = [page](NxWidget::NxButton* b) {
        // These names are looked up at run time. Renaming either slot in the page would still
        // compile, but the touches would no longer arrive.
        QObject::connect(b, SIGNAL(pressed(QMouseEvent*)), page, SLOT(manageObjectPressed()));
        QObject::connect(b, SIGNAL(released(QMouseEvent*)), page, SLOT(manageObjectReleased()));
    };
    for (NxWidget::NxButton* label : labels)
        if (label)
            touch(label);
    NxCtx::NxContext* context = page->getContext();
    for (NxWidget::NxLineEditor* editor : editors) {
        if (!editor)
            continue;
        touch(editor->label());
        NxDispConfRows::forwardEditorKeys(page, editor);
        // Touches and editor keys work without a context; only the highlights that follow its key
        // signals need one.
        if (!context)
            continue;
        if (editor->leftButton())
            QObject::connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                             &NxWidget::NxDirectionButton::setHighlight);
        if (editor->rightButton())
            QObject::connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                             &NxWidget::NxDirectionButton::setHighlight);
        if (editor->enterButton())
            QObject::connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                             &NxWidget::NxButton::setHighlight);
    }
}

void updateRowColors(QList<NxWidget::NxButton*> const& labels, QList<NxWidget::NxLineEditor*> const& editors)
{
    for (NxWidget::NxButton* label : labels)
        if (label)
            label->updateAppColors();
    for (NxWidget::NxLineEditor* editor : editors)
        if (editor)
            editor->updateAppColors();
}

// Popup and content are recoloured one after the other, as the content may be missing. Outside
// edition nothing is done.
void updatePopupColors(NxCtx::NxContext* context, NxWidget::NxEditPopup* popup)
{
    if (!context || !context->editionMode() || !popup)
        return;
    popup->updateAppColors();
    if (NxWidget::NxEditPopupWidget* content = popup->insidePopupWidget())
        content->updateAppColors();
}

// Row 1 reads index 0. A row outside the list, or one without a label, gives an empty string.
QString rowLabelText(QList<NxWidget::NxButton*> const& labels, int row)
{
    if (row < 1 || row > labels.size() || !labels.at(row - 1))
        return QString();
    return labels.at(row - 1)->text();
}

uint8_t currentSubMenu(NxCtx::NxContextMgr* manager)
{
    NxCtx::NxContextHistoryItem* item = manager ? manager->getCurrentHistoryItem() : nullptr;
    // 255 means there is no current item. Given to showNetworkKeys as the current key it matches
    // none of 0 to 4, so nothing is lit.
    return item ? item->getSubMenu() : uint8_t(255);
}

// Brings the whole menu to a blank state: no icon, disabled, not lit. The functions below set some
// keys and leave the others as they are.
void clearSoftKeys(NxMTab::NxMenu* menu)
{
    if (!menu)
        return;
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        menu->setButtonIcon(i, 0);
        menu->setButtonDisabled(i, true);
        menu->setButtonHighlighting(i, false);
    }
}

void setSoftKey(NxMTab::NxMenu* menu, uint8_t index, NxIconId icon, bool lit, bool enabled)
{
    if (!menu)
        return;
    menu->setButtonIcon(index, icon);
    menu->setButtonDisabled(index, !enabled);
    menu->setButtonHighlighting(index, lit);
}

void showKeyboardKeys(NxMTab::NxMenu* menu, NxWidget::NxKeyboardWidget const* keyboard, NxIconId symbolsIcon,
                      NxWidget::NxKeyboardPage symbolsPage)
{
    // Without a keyboard the lowercase key is lit. The light shows the page at the time of the
    // call, so the keys must be shown again after a page change.
    const NxWidget::NxKeyboardPage page = keyboard ? keyboard->page() : NxWidget::KEYBOARD_LOWERCASE;
    setSoftKey(menu, 0, 124, page == NxWidget::KEYBOARD_LOWERCASE);
    setSoftKey(menu, 1, 123, page == NxWidget::KEYBOARD_UPPERCASE);
    setSoftKey(menu, 2, symbolsIcon, page == symbolsPage);
    setSoftKey(menu, 3, 183, false);
    setSoftKey(menu, 4, 10, false);
}

void showNetworkKeys(NxMTab::NxMenu* menu, NxCtx::NxContextMgr* manager, uint8_t current)
{
    const auto supported = [](NxCtx::NxContextNetworkTcpIp const* c) { return c && c->supported(); };
    // A key's position is fixed by its place in this table. Without Wi-Fi support key 2 is left
    // untouched and the last two stay at 3 and 4. Without a manager only those two are set.
    const struct {
        bool present;
        NxIconId icon;
    } keys[] = {{manager && supported(manager->contextEthernet()), 76},
                {manager && supported(manager->contextWap()), 263},
                {manager && supported(manager->contextWifi()), 271},
                {true, 127},
                {true, 118}};
    for (uint8_t i = 0; i < 5; ++i)
        if (keys[i].present)
            setSoftKey(menu, i, keys[i].icon, i == current);
}

} // namespace NxDispConfPageKit
} // namespace NxDisp
} // namespace NxView
