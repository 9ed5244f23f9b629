#pragma once

#include "View/Widget/Dial/nxcircle.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QtMath>

class QPainter;

namespace NxView {
namespace NxWidget {

// One phasor of a dial: a line from the centre and a short label near its tip. Angles are
// given in degrees and kept in radians; a new vector is hidden.
class NxVector {
public:
    NxVector() = default;

    bool hide() const { return m_hide; }
    void setHide(bool hidden) { m_hide = hidden; }
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width) { m_lineWidth = width; }
    QColor color() const { return m_color; }
    void setColor(QColor const& colour) { m_color = colour; }
    // Any angle, brought into -180..180.
    double angle() const;
    void setAngle(double degrees);
    // Relative to the radius; values outside 0..1 are ignored.
    double magnitude() const { return m_magnitude; }
    void setMagnitude(double magnitude);
    double minMagnitudeDisplay() const { return m_minMagnitudeDisplay; }
    void setMinMagnitudeDisplay(double magnitude);
    // At most 2 characters.
    QString label() const { return m_label; }
    void setLabel(QString const& label);
    bool hideLabel() const { return m_hideLabel; }
    void setHideLabel(bool hidden) { m_hideLabel = hidden; }
    // -90..90.
    double angleLabel() const;
    void setAngleLabel(double degrees);
    // -360..360.
    double origin() const;
    void setOrigin(double degrees);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing) { m_spacing = spacing; }
    QFont font() const { return m_font; }
    void setFont(QFont const& font) { m_font = font; }
    bool centerLabel() const { return m_centerLabel; }
    void setCenterLabel(bool centred) { m_centerLabel = centred; }
    QString symbolMinMagnitude() const { return m_symbolMinMagnitude; }
    void setSymbolMinMagnitude(QString const& symbol) { m_symbolMinMagnitude = symbol; }

    // The label as drawn: marked when the vector is drawn longer than it is.
    QString labelText() const;

    QLineF drawVector(QPainter* painter, NxCircle& circle) const;
    QRectF calcPosLabel(QPainter* painter, NxCircle& circle) const;
    void drawLabel(QPainter* painter, QRectF& rect) const;

private:
    double drawnMagnitude() const;

    double m_origin = 0.0;
    bool m_hide = true;
    int m_lineWidth = 1;
    QColor m_color{Qt::black};
    double m_angle = 0.0;
    double m_magnitude = 1.0;
    double m_minMagnitudeDisplay = 0.15;
    QString m_label = QStringLiteral("V1");
    bool m_hideLabel = true;
    double m_angleLabel = qDegreesToRadians(2.0);
    double m_spacing = 2.0;
    QFont m_font;
    bool m_centerLabel = false;
    QString m_symbolMinMagnitude = QStringLiteral("*");
};

} // namespace NxWidget
} // namespace NxView
