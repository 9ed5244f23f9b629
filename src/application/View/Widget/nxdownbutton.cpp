/*
 * Paints the down arrow through the base class, with icon 12 centred at (20, 15), towards the wide
 * upper end of the shape.
 */
#include "View/Widget/nxdownbutton.h"

namespace NxView {
namespace NxWidget {

NxDownButton::NxDownButton(QWidget* parent) : NxDirectionButton(parent)
{
    setStyleSheet(QStringLiteral("QPushButton#DownButton { border: none; }"));
}

void NxDownButton::paintEvent(QPaintEvent* /*event*/)
{
    paintArrow(NxArrowShape::Down, 12, {QPoint(20, 15)});
}

} // namespace NxWidget
} // namespace NxView
