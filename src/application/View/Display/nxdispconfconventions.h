#pragma once

#include "View/Widget/nxkeyboardwidget.h"
#include "View/nxuiicons.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QGridLayout;
class QHBoxLayout;
class QWidget;

namespace NxCtx {
class NxContextMgr;
}

namespace NxView {
namespace NxMTab {
class NxMenu;
}
namespace NxWidget {
class NxButton;
class NxResetButton;
} // namespace NxWidget

namespace NxDisp {

// What the colours, LCD, language, user-profile and configuration-lock pages share: their
// label font and value grid, the reset-button row above soft key 6, and the soft keys.
namespace NxDispConfConventions {

constexpr int LABEL_WIDTH = 360;
constexpr int ROW_HEIGHT = 50;

// The application font at 15 points, normal weight.
QFont labelFont();
// Labels in column 0, values in column 1: no vertical spacing, 20 between the columns.
QGridLayout* newValueGrid();
// A row label of the label width and row height in the label font.
NxWidget::NxButton* newRowLabel(QString const& text, QWidget* parent);
// The frame's reset button alone in a row, standing above soft key 6 of a page `pageWidth`
// wide; hidden, it keeps its place.
QHBoxLayout* newResetRow(NxWidget::NxResetButton* button, int pageWidth);

// The sub-menu of the screen being shown, 255 without one.
uint8_t currentSubMenu(NxCtx::NxContextMgr* manager);

void setSoftKey(NxMTab::NxMenu* menu, uint8_t key, NxIconId icon, bool enabled, bool lit);
// Every key blank: no icon, disabled, not lit.
void blankSoftKeys(NxMTab::NxMenu* menu);
// Keys 0 to 4 while the on-screen keyboard is open: lower case, upper case, the symbols page
// with its icon, the layout and the append key; a page key is lit while it is shown.
void keyboardSoftKeys(NxMTab::NxMenu* menu, NxWidget::NxKeyboardWidget const* keyboard, NxIconId symbolsIcon,
                      NxWidget::NxKeyboardPage symbolsPage);

} // namespace NxDispConfConventions
} // namespace NxDisp
} // namespace NxView
