/*
 * Places set-up rows in a grid and turns touches on an editor's buttons into key signals of the
 * page, through forwardKey.
 */
#include "View/Display/Configuration/nxdispconfrows.h"

#include "View/Widget/nxbutton.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxrightbutton.h"

#include <QGridLayout>

namespace NxView {
namespace NxDisp {
namespace NxDispConfRows {

void addRow(QGridLayout* grid, int row, NxWidget::NxButton* label, NxWidget::NxLineEditor* editor)
{
    // A null grid drops the call, and the label and editor stay unplaced.
    if (!grid)
        return;
    if (label)
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    if (editor)
        grid->addWidget(editor, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

void forwardEditorKeys(NxDisplay* page, NxWidget::NxLineEditor* editor)
{
    if (!editor)
        return;
    forwardKey(page, editor->leftButton(), NxKeyboard::KEY_LEFT);
    forwardKey(page, editor->rightButton(), NxKeyboard::KEY_RIGHT);
    // The cast fixes Button as NxButton in forwardKey, so the signals connected are NxButton's
    // pressed and released.
    forwardKey(page, static_cast<NxWidget::NxButton*>(editor->enterButton()), NxKeyboard::KEY_ENTER);
}

} // namespace NxDispConfRows
} // namespace NxDisp
} // namespace NxView
