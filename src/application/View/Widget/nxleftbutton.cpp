/*
 * Paints one arrow pointing left at a fixed point, leaving the drawing to paintArrow.
 */
#include "View/Widget/nxleftbutton.h"

namespace NxView {
namespace NxWidget {

NxLeftButton::NxLeftButton(QWidget* parent) : NxDirectionButton(parent) {}

void NxLeftButton::paintEvent(QPaintEvent* /*event*/)
{
    paintArrow(NxArrowShape::Left, 13, {QPoint(25, 20)});
}

} // namespace NxWidget
} // namespace NxView
