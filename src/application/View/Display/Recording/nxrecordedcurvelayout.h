#pragma once

#include "View/Display/nxdispcursorvalues.h"

#include <QObject>

class QVBoxLayout;
class QWidget;

namespace NxView {
namespace NxDisp {

// The recorded-curve screens stack their value pane, the plot centred in its row and the
// cursor pane, with the spare height shared above and below the plot; the page's layout
// is returned for what a screen adds below. The filter column, when given, closes the plot's
// row; `sideStretch` weighs the spaces beside the plot and `endStretch` the one after the
// filter column (none when 0).
QVBoxLayout* layOutRecordedCurve(QWidget* page, QWidget* values, QWidget* plot, QWidget* cursorValues,
                                 QWidget* filter = nullptr, int sideStretch = 0, int endStretch = 0);

// The cursor pane follows the context's cursor and the selection of its left and right
// cursor; `moved` takes each new position first (the plot's cursor).
template <typename Context, typename Moved>
void followRecordedCursor(QWidget* page, Context* context, NxDispCursorValues* cursorValues, Moved moved)
{
    QObject::connect(context, &Context::newCursorPosition, page, [cursorValues, moved](double x) {
        moved(x);
        cursorValues->setCursorPosition(x);
    });
    QObject::connect(context, &Context::cursorLeftSelected, cursorValues, &NxDispCursorValues::setHighlightLeftBtn);
    QObject::connect(context, &Context::cursorRightSelected, cursorValues, &NxDispCursorValues::setHighlightRightBtn);
}

} // namespace NxDisp
} // namespace NxView
