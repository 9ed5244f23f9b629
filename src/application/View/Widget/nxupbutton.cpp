/*
 * Paints an upward arrow with the inherited paintArrow, in place of the usual push-button drawing.
 */
#include "View/Widget/nxupbutton.h"

namespace NxView {
namespace NxWidget {

NxUpButton::NxUpButton(QWidget* parent) : NxDirectionButton(parent)
{
    setStyleSheet(QStringLiteral("QPushButton#UpButton { border: none; }"));
}

void NxUpButton::paintEvent(QPaintEvent* /*event*/)
{
    paintArrow(NxArrowShape::Up, 16, {QPoint(20, 25)});
}

} // namespace NxWidget
} // namespace NxView
