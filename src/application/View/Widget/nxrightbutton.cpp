#include "View/Widget/nxrightbutton.h"

namespace NxView {
namespace NxWidget {

NxRightButton::NxRightButton(QWidget* parent) : NxDirectionButton(parent) {}

void NxRightButton::paintEvent(QPaintEvent* /*event*/)
{
    paintArrow(NxArrowShape::Right, 15, {QPoint(15, 20)});
}

} // namespace NxWidget
} // namespace NxView
