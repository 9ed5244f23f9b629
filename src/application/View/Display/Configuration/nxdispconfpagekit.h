#pragma once

#include "View/Widget/nxkeyboardwidget.h"
#include "View/nxuiicons.h"

#include <QFont>
#include <QList>
#include <QString>

#include <cstdint>

class QGridLayout;
class QHBoxLayout;
class QWidget;

namespace NxCtx {
class NxContext;
class NxContextMgr;
} // namespace NxCtx

namespace NxView {
namespace NxMTab {
class NxMenu;
}
namespace NxWidget {
class NxButton;
class NxEditPopup;
class NxLineEditor;
class NxResetButton;
} // namespace NxWidget

namespace NxDisp {

class NxDispConf;

// What the set-up pages (colours, LCD, language, profile, lock, e-mail, relay, date and time,
// time zone) share: the row look, the touch and highlight wiring of their rows, the reset-button
// row and their soft keys (numbered 0 to 7 here, as the menu counts them).
namespace NxDispConfPageKit {

constexpr int ROW_LABEL_WIDTH = 360;
constexpr int ROW_HEIGHT = 50;

// 15 points, normal weight.
QFont rowFont();
// A row's label: 360 wide, 50 high, text against its value.
NxWidget::NxButton* newRowLabel(QString const& text, QWidget* parent);
// Spacing 0, 20 between label and value, no margin.
QGridLayout* newRowGrid();
// The grid centred on the page body.
void layOutBody(QWidget* body, QGridLayout* grid);
// The frame's reset button alone in a row, standing above soft key 6 of a page `pageWidth`
// wide; hidden, it keeps its place.
QHBoxLayout* newResetRow(NxWidget::NxResetButton* button, int pageWidth);

// Touches on every label and editor label reach the page's object slots; the editors'
// arrows and enter send keys 17, 18 and 20; the context's key highlights light them.
void wireRowTouches(NxDispConf* page, QList<NxWidget::NxButton*> const& labels,
                    QList<NxWidget::NxLineEditor*> const& editors);

// The labels and editors in the current colours (a row without one skipped).
void updateRowColors(QList<NxWidget::NxButton*> const& labels, QList<NxWidget::NxLineEditor*> const& editors);
// The edit pop-up and its content in the current colours, while the page edits in it.
void updatePopupColors(NxCtx::NxContext* context, NxWidget::NxEditPopup* popup);

// The label text of row `row` (from 1), empty for row 0, a row without label or beyond.
QString rowLabelText(QList<NxWidget::NxButton*> const& labels, int row);

// The sub-menu of the screen being shown, 255 without one.
uint8_t currentSubMenu(NxCtx::NxContextMgr* manager);

// No icon, disabled, not lit.
void clearSoftKeys(NxMTab::NxMenu* menu);
// Given its icon; enabled unless told (a page's own key is lit and disabled).
void setSoftKey(NxMTab::NxMenu* menu, uint8_t index, NxIconId icon, bool lit, bool enabled = true);
// Keys 0 to 4 of the on-screen keyboard: lower case, upper case, the symbols page with its
// icon, the layout and the append key; the page it shows is lit.
void showKeyboardKeys(NxMTab::NxMenu* menu, NxWidget::NxKeyboardWidget const* keyboard, NxIconId symbolsIcon = 213,
                      NxWidget::NxKeyboardPage symbolsPage = NxWidget::KEYBOARD_SYMBOLS);
// Keys 0 to 4 of the network pages, each interface key only where the model has it; `current`
// is lit.
void showNetworkKeys(NxMTab::NxMenu* menu, NxCtx::NxContextMgr* manager, uint8_t current);

} // namespace NxDispConfPageKit
} // namespace NxDisp
} // namespace NxView
