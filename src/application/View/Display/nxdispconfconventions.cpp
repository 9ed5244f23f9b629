#include "View/Display/nxdispconfconventions.h"

#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxresetbutton.h"
#include "View/nxmenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

namespace NxView {
namespace NxDisp {
namespace NxDispConfConventions {

namespace {

constexpr NxIconId CONVENTIONS_ICON_LOWER_CASE = 124;
constexpr NxIconId CONVENTIONS_ICON_UPPER_CASE = 123;
constexpr NxIconId CONVENTIONS_ICON_LAYOUT = 183;
constexpr NxIconId CONVENTIONS_ICON_APPEND = 10;

} // namespace

QFont labelFont()
{
    QFont font = QApplication::font();
    font.setPointSize(15);
    font.setWeight(50);
    return font;
}

QGridLayout* newValueGrid()
{
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

NxWidget::NxButton* newRowLabel(QString const& text, QWidget* parent)
{
    auto* label = new NxWidget::NxButton(text, LABEL_WIDTH, parent);
    label->setFont(labelFont());
    label->setFixedWidth(LABEL_WIDTH);
    label->setFixedHeight(ROW_HEIGHT);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QHBoxLayout* newResetRow(NxWidget::NxResetButton* button, int pageWidth)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(pageWidth * 6 / 8);
    if (button) {
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setFixedWidth(pageWidth / 8);
        row->addWidget(button);
    }
    row->addSpacing(pageWidth / 8);
    return row;
}

uint8_t currentSubMenu(NxCtx::NxContextMgr* manager)
{
    NxCtx::NxContextHistoryItem* item = manager ? manager->getCurrentHistoryItem() : nullptr;
    return item ? item->getSubMenu() : uint8_t(255);
}

void setSoftKey(NxMTab::NxMenu* menu, uint8_t key, NxIconId icon, bool enabled, bool lit)
{
    if (!menu)
        return;
    menu->setButtonIcon(key, icon);
    menu->setButtonDisabled(key, !enabled);
    menu->setButtonHighlighting(key, lit);
}

void blankSoftKeys(NxMTab::NxMenu* menu)
{
    for (uint8_t key = 0; key < 8; ++key)
        setSoftKey(menu, key, 0, false, false);
}

void keyboardSoftKeys(NxMTab::NxMenu* menu, NxWidget::NxKeyboardWidget const* keyboard, NxIconId symbolsIcon,
                      NxWidget::NxKeyboardPage symbolsPage)
{
    const NxWidget::NxKeyboardPage page = keyboard ? keyboard->page() : NxWidget::KEYBOARD_LOWERCASE;
    setSoftKey(menu, 0, CONVENTIONS_ICON_LOWER_CASE, true, page == NxWidget::KEYBOARD_LOWERCASE);
    setSoftKey(menu, 1, CONVENTIONS_ICON_UPPER_CASE, true, page == NxWidget::KEYBOARD_UPPERCASE);
    setSoftKey(menu, 2, symbolsIcon, true, page == symbolsPage);
    setSoftKey(menu, 3, CONVENTIONS_ICON_LAYOUT, true, false);
    setSoftKey(menu, 4, CONVENTIONS_ICON_APPEND, true, false);
}

} // namespace NxDispConfConventions
} // namespace NxDisp
} // namespace NxView
