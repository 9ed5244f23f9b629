#include "View/Widget/Dial/nxscalediameter.h"

#include <QPainter>

#include <algorithm>

namespace NxView {
namespace NxWidget {

void NxScaleDiameter::drawDiameterScale(QPainter* painter, NxCircle& circle) const
{
    drawDiameter(painter, circle);
}

void NxScaleDiameter::drawDiameter(QPainter* painter, NxCircle& circle) const
{
    if (m_hideDiameter)
        return;
    painter->save();
    painter->setPen(QPen(m_colorDiameter, m_lineWidthDiameter));
    const double r = circle.radius;
    if (m_diameterType == DIAMETER_HORIZONTAL)
        painter->drawLine(QPointF(std::max(circle.x - r, 0.0), circle.y), QPointF(circle.x + r, circle.y));
    else
        painter->drawLine(QPointF(circle.x, std::max(circle.y - r, 0.0)), QPointF(circle.x, circle.y + r));
    painter->restore();
}

} // namespace NxWidget
} // namespace NxView
