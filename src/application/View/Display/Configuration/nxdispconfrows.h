#pragma once

#include "Common/nxkey.h"
#include "View/Display/nxdisplay.h"

class QGridLayout;

namespace NxView {
namespace NxWidget {
class NxButton;
class NxLineEditor;
} // namespace NxWidget

namespace NxDisp {

// What every set-up page does alike with its rows: lay them out label then editor, and turn a
// touch on an editor's arrows or enter button into the key the front panel would send.
namespace NxDispConfRows {

// Puts the label button in column 0 (right-aligned, against its value) and the value editor in
// column 1 (left-aligned) of grid row `row`;
// either may be null.
void addRow(QGridLayout* grid, int row, NxWidget::NxButton* label, NxWidget::NxLineEditor* editor);

// The editor's left, right and enter buttons send keys 17, 18 and 20 at press and release.
void forwardEditorKeys(NxDisplay* page, NxWidget::NxLineEditor* editor);

// `button` (a push button or an NxButton) sends `key` at press and release.
template <class Button> void forwardKey(NxDisplay* page, Button* button, NxKeyboard::NxKey key)
{
    if (!page || !button)
        return;
    QObject::connect(
        button, &Button::pressed, page, [page, key] { emit page->tsKeyPressed(key); }, Qt::DirectConnection);
    QObject::connect(
        button, &Button::released, page, [page, key] { emit page->tsKeyReleased(key); }, Qt::DirectConnection);
}

} // namespace NxDispConfRows
} // namespace NxDisp
} // namespace NxView
