#include "View/Widget/Dial/nxdial.h"

#include "View/Widget/Dial/nxvector.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace NxView {
namespace NxWidget {

const std::array<NxPosLab, 34> tabPosLab{{
    {-1.5, 1, false}, {1.5, 1, false}, {-2.5, 1, false}, {2.5, 1, false}, {-5, 1, false},  {5, 1, false},
    {-7, 1, false},   {7, 1, false},   {-10, 1, false},  {10, 1, false},  {-20, 1, false}, {20, 1, false},
    {0, 1, true},     {0, 2, true},    {0, 4, true},     {0, 8, true},    {0, 14, true},   {0, 28, true},
    {-25, 5, false},  {25, 5, false},  {-30, 5, false},  {30, 5, false},  {-35, 5, false}, {35, 5, false},
    {-40, 5, false},  {40, 5, false},  {-45, 5, false},  {45, 5, false},  {-50, 5, false}, {50, 5, false},
    {-55, 5, false},  {55, 5, false},  {-60, 5, false},  {60, 5, false},
}};

namespace {

// Whether the line through (x1, y1) and (x2, y2) stays above or below the band top..bottom
// over the whole range xa..xb.
bool dialLineClear(double x1, double y1, double x2, double y2, double xa, double xb, double top, double bottom)
{
    const double slope = (y2 - y1) / (x2 - x1);
    const double ya = y1 + (xa - x1) * slope;
    const double yb = y1 + (xb - x1) * slope;
    return (ya > bottom && yb > bottom) || (ya < top && yb < top);
}

bool dialWithin(double v, double low, double high)
{
    return v >= low && v <= high;
}

} // namespace

NxDial::NxDial(QWidget* parent) : QWidget(parent)
{
    m_diameterHor.setDiameterType(DIAMETER_HORIZONTAL);
    m_diameterVer.setDiameterType(DIAMETER_VERTICAL);
    setOrigin(0.0);
}

void NxDial::setOrigin(double degrees)
{
    // An origin that is not a number would turn every tick and vector into it.
    if (!std::isfinite(degrees))
        return;
    m_origin = degrees;
    m_scaleRound.setOrigin(degrees);
    for (NxVector* v : m_vectors)
        v->setOrigin(degrees);
}

void NxDial::addVector(NxVector* vector)
{
    if (vector && !m_vectors.contains(vector))
        m_vectors.append(vector);
}

void NxDial::clearVector()
{
    m_vectors.clear();
}

void NxDial::clearVector(NxVector* vector)
{
    m_vectors.removeOne(vector);
}

double NxDial::updateSize(QPainter* painter)
{
    const double e = m_scaleRound.extent(painter);
    m_circle.x = width() / 2.0;
    m_circle.y = height() / 2.0;
    m_circle.radius = (std::min(width(), height()) - 2.0 * e) / 2.0;
    return m_circle.radius;
}

bool NxDial::testPosLabel(QRectF rect) const
{
    const double left = rect.x();
    const double top = rect.y();
    const double right = left + rect.width();
    const double bottom = top + rect.height();
    for (NxPosVect const& v : m_drawnVectors) {
        if (std::max(v.x1, v.x2) < left || std::min(v.x1, v.x2) > right)
            continue;
        if (v.x1 == v.x2)
            return false;
        std::array<double, 4> xs{left, right, v.x1, v.x2};
        std::sort(xs.begin(), xs.end());
        const double half = v.lineWidth / 2.0;
        if (!dialLineClear(v.x1, v.y1 + half, v.x2, v.y2 + half, xs[1], xs[2], top, bottom))
            return false;
        if (!dialLineClear(v.x1, std::max(v.y1 - half, 0.0), v.x2, std::max(v.y2 - half, 0.0), xs[1], xs[2], top,
                           bottom))
            return false;
    }
    for (QRectF const& placed : m_placedLabels) {
        const bool horizontal = dialWithin(left, placed.x(), placed.x() + placed.width()) ||
                                dialWithin(right, placed.x(), placed.x() + placed.width());
        const bool vertical = dialWithin(top, placed.y(), placed.y() + placed.height()) ||
                              dialWithin(bottom, placed.y(), placed.y() + placed.height());
        if (horizontal && vertical)
            return false;
    }
    return true;
}

void NxDial::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    updateSize(&painter);
    m_scaleRound.drawRoundScale(&painter, m_circle);
    m_diameterHor.drawDiameterScale(&painter, m_circle);
    m_diameterVer.drawDiameterScale(&painter, m_circle);

    m_drawnVectors.clear();
    m_placedLabels.clear();
    for (NxVector* v : m_vectors) {
        if (v->hide())
            continue;
        const QLineF line = v->drawVector(&painter, m_circle);
        m_drawnVectors.append(NxPosVect{line.x1(), line.y1(), line.x2(), line.y2(), v->lineWidth()});
    }
    for (NxVector* v : m_vectors) {
        if (v->hide() || v->hideLabel())
            continue;
        for (NxPosLab const& place : tabPosLab) {
            v->setSpacing(place.spacing);
            v->setCenterLabel(place.centerLabel);
            v->setAngleLabel(place.angleLabel);
            QRectF rect = v->calcPosLabel(&painter, m_circle);
            if (testPosLabel(rect)) {
                m_placedLabels.append(rect);
                v->drawLabel(&painter, rect);
                break;
            }
        }
    }
}

} // namespace NxWidget
} // namespace NxView
