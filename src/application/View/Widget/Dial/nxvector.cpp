/*
 * Holds one phasor's settings and paints it in separate steps: drawVector draws the line,
 * calcPosLabel measures the text and returns its rectangle, and drawLabel writes the text centred
 * in the rectangle it is given. Line and label share the same drawn magnitude, so the label
 * follows a line stretched to the minimum length. Setters that check their input keep the previous
 * value when it is out of range. The hide flags are not consulted while painting, so a caller has
 * to test them first.
 */
#include "View/Widget/Dial/nxvector.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace NxView {
namespace NxWidget {

namespace {

bool vectorWithin(double value, double low, double high)
{
    // Also false for a value that is not a number.
    return value >= low && value <= high;
}

// The first distance, pulled in from d by a share of the label's size, that stays positive.
double vectorPulledIn(double d, double size)
{
    // The largest share that fits wins: with d = 50 and size = 60, 1.1 would give -16, so 0.75 is
    // taken and 5 returned. With size = 300 even a quarter is too much and d comes back unchanged.
    for (double share : {1.1, 0.75, 0.5, 0.25})
        if (d - share * size >= 0.0)
            return d - share * size;
    return d;
}

} // namespace

double NxVector::angle() const
{
    return qRadiansToDegrees(m_angle);
}

void NxVector::setAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return;
    // Truncation keeps the sign, so the remainder lies within one turn of 0 and a single
    // correction is enough: 350 becomes -10, -190 becomes 170, and 540 becomes 180.
    double x = degrees - std::trunc(degrees / 360.0) * 360.0;
    if (x > 180.0)
        x -= 360.0;
    else if (x < -180.0)
        x += 360.0;
    m_angle = qDegreesToRadians(x);
}

void NxVector::setMagnitude(double magnitude)
{
    if (vectorWithin(magnitude, 0.0, 1.0))
        m_magnitude = magnitude;
}

void NxVector::setMinMagnitudeDisplay(double magnitude)
{
    if (vectorWithin(magnitude, 0.0, 1.0))
        m_minMagnitudeDisplay = magnitude;
}

void NxVector::setLabel(QString const& label)
{
    if (label.size() <= 2)
        m_label = label;
}

double NxVector::angleLabel() const
{
    return qRadiansToDegrees(m_angleLabel);
}

void NxVector::setAngleLabel(double degrees)
{
    if (vectorWithin(degrees, -90.0, 90.0))
        m_angleLabel = qDegreesToRadians(degrees);
}

double NxVector::origin() const
{
    return qRadiansToDegrees(m_origin);
}

void NxVector::setOrigin(double degrees)
{
    if (vectorWithin(degrees, -360.0, 360.0))
        m_origin = qDegreesToRadians(degrees);
}

QString NxVector::labelText() const
{
    // With the default minimum of 0.15, a magnitude of 0.1 gives "V1*" and one of 0.15 plain "V1".
    return m_magnitude < m_minMagnitudeDisplay ? m_label + m_symbolMinMagnitude : m_label;
}

double NxVector::drawnMagnitude() const
{
    return std::max(m_magnitude, m_minMagnitudeDisplay);
}

QLineF NxVector::drawVector(QPainter* painter, NxCircle& circle) const
{
    const double theta = m_angle + m_origin;
    const double length = circle.radius * drawnMagnitude();
    // Screen y grows downwards, so the sine is subtracted to make positive angles turn
    // anticlockwise: 90 degrees points up.
    const QLineF line(circle.x, circle.y, circle.x + length * std::cos(theta), circle.y - length * std::sin(theta));
    painter->save();
    QPen pen = painter->pen();
    pen.setWidth(m_lineWidth);
    pen.setColor(m_color);
    painter->setPen(pen);
    painter->setFont(m_font);
    painter->drawLine(line);
    painter->restore();
    return line;
}

QRectF NxVector::calcPosLabel(QPainter* painter, NxCircle& circle) const
{
    painter->save();
    painter->setPen(QPen(m_color, m_lineWidth));
    // The font must be set before measuring, or the box would not match the text drawLabel paints.
    painter->setFont(m_font);
    const QSizeF size = painter->boundingRect(QRectF(), Qt::AlignCenter, labelText()).size();
    painter->restore();
    const double w = size.width();
    const double h = size.height();
    const double cx = circle.x;
    const double cy = circle.y;
    double theta = m_angle + m_origin;
    const double alpha = theta + m_angleLabel;
    const double d = m_spacing + drawnMagnitude() * circle.radius;

    double left;
    double top;
    if (m_centerLabel) {
        // The box centre lies on the label's ray, half a box beyond d, and is then shifted back to
        // the top left corner.
        left = cx + (d + w / 2.0) * std::cos(alpha) - w / 2.0;
        top = cy - (d + h / 2.0) * std::sin(alpha) - h / 2.0;
        return QRectF(left, top, w, h);
    }
    // The origin may turn a vector by up to a full turn either way.
    theta = std::fmod(theta, 2.0 * M_PI);
    // fmod keeps the sign, so a negative angle gets one turn added for the sector tests below.
    // alpha needs no such step, as sine and cosine repeat.
    if (theta < 0.0)
        theta += 2.0 * M_PI;
    // Within 45 degrees of the horizontal the text lies along the line. With angle and label angle
    // 0, d = 102 and w = 20, dp is 80, so the box spans 80 to 100 from the centre and sits just
    // above the line.
    if (theta <= M_PI / 4.0 || theta >= 7.0 * M_PI / 4.0 || (theta >= 3.0 * M_PI / 4.0 && theta <= 5.0 * M_PI / 4.0)) {
        const bool right = theta <= M_PI / 4.0 || theta >= 7.0 * M_PI / 4.0;
        const double dp = vectorPulledIn(d, w);
        left = cx + (dp + w / 2.0) * std::cos(alpha) - w / 2.0;
        top = cy - dp * std::sin(alpha);
        if (right ? m_angleLabel >= 0.0 : m_angleLabel <= 0.0)
            top -= h;
    } else {
        const bool upper = theta < 3.0 * M_PI / 4.0;
        const double dp = vectorPulledIn(d, h);
        left = cx + dp * std::cos(alpha);
        // A positive label angle means the anticlockwise side, which is left of an upward vector
        // but right of a downward one, hence the opposite tests.
        if (upper ? m_angleLabel >= 0.0 : m_angleLabel <= 0.0)
            left -= w;
        top = cy - (dp + h / 2.0) * std::sin(alpha) - h / 2.0;
    }
    return QRectF(left, top, w, h);
}

void NxVector::drawLabel(QPainter* painter, QRectF& rect) const
{
    painter->save();
    painter->setPen(QPen(m_color, m_lineWidth));
    painter->setFont(m_font);
    painter->drawText(rect, Qt::AlignCenter, labelText());
    painter->restore();
}

} // namespace NxWidget
} // namespace NxView
