/*
 * Repaints through the inherited paintArrow, with the left shape and points at x 15 and 14.
 */
#include "View/Widget/nxfastleftbutton.h"

namespace NxView {
namespace NxWidget {

NxFastLeftButton::NxFastLeftButton(QWidget* parent) : NxDirectionButton(parent) {}

void NxFastLeftButton::paintEvent(QPaintEvent* /*event*/)
{
    paintArrow(NxArrowShape::Left, 13, {QPoint(15, 20), QPoint(14, 20)});
}

} // namespace NxWidget
} // namespace NxView
