/*
 * Repaints through the inherited paintArrow, with the right shape and points at x 12 and 11.
 */
#include "View/Widget/nxfastrightbutton.h"

namespace NxView {
namespace NxWidget {

NxFastRightButton::NxFastRightButton(QWidget* parent) : NxDirectionButton(parent) {}

void NxFastRightButton::paintEvent(QPaintEvent* /*event*/)
{
    paintArrow(NxArrowShape::Right, 15, {QPoint(12, 20), QPoint(11, 20)});
}

} // namespace NxWidget
} // namespace NxView
