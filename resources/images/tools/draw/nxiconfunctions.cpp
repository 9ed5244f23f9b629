// The instrument's functions and settings: trend, monitoring, energy, set-up pages.
#include "nxiconshapes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPainterPath>
#include <QPair>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace NxIconDraw {
namespace Shapes {

void trendCurve(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 0.8);
    c.p.drawPolyline(QPolygonF({at(b, 0.02, 0), at(b, 0.02, 0.98), at(b, 1, 0.98)}));
    pen(c, b);
    c.p.drawPolyline(curve(part(b, 0.12, 0.05, 0.85, 0.75), [](double t) {
        return 0.8 * std::sin(2 * tc_c_pi * 1.3 * t) * 0.5 + (t - 0.5) * 1.0;
    }));
}

void trendNumbered(Canvas& c, const QRectF& b, const QString& name)
{
    trendCurve(c, part(b, 0, 0, 0.8, 0.8), name);
    numberDisc(c, b, digitsOf(name));
}

void cursorsSpan(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 0.8);
    c.p.drawLine(at(b, 0.05, 0), at(b, 0.05, 1));
    c.p.drawLine(at(b, 0.95, 0), at(b, 0.95, 1));
    arrow(c, b, at(b, 0.5, 0.5), at(b, 0.1, 0.5), b.height() * 0.3);
    arrow(c, b, at(b, 0.5, 0.5), at(b, 0.9, 0.5), b.height() * 0.3);
}

void playTriangle(Canvas& c, const QRectF& b, bool right)
{
    fill(c);
    if (right)
        c.p.drawPolygon(QPolygonF({at(b, 0.15, 0.05), at(b, 0.95, 0.5), at(b, 0.15, 0.95)}));
    else
        c.p.drawPolygon(QPolygonF({at(b, 0.85, 0.05), at(b, 0.05, 0.5), at(b, 0.85, 0.95)}));
}

void start(Canvas& c, const QRectF& b, const QString&) { playTriangle(c, part(b, 0.1, 0.05, 0.8, 0.9), true); }

void pause(Canvas& c, const QRectF& b, const QString&)
{
    fill(c);
    c.p.drawRect(part(b, 0.18, 0.08, 0.22, 0.84));
    c.p.drawRect(part(b, 0.6, 0.08, 0.22, 0.84));
}

void stepNext(Canvas& c, const QRectF& b, const QString&) { playTriangle(c, part(b, 0.15, 0.15, 0.7, 0.7), true); }

void stepPrevious(Canvas& c, const QRectF& b, const QString&) { playTriangle(c, part(b, 0.15, 0.15, 0.7, 0.7), false); }

void toStart(Canvas& c, const QRectF& b, const QString&)
{
    playTriangle(c, part(b, 0.3, 0.15, 0.6, 0.7), false);
    c.p.drawRect(part(b, 0.1, 0.15, 0.14, 0.7));
}

void quickStart(Canvas& c, const QRectF& b, const QString&)
{
    playTriangle(c, part(b, 0.35, 0.1, 0.65, 0.8), true);
    pen(c, b, 0.8);
    for (int k = 0; k < 3; ++k)
        c.p.drawLine(at(b, 0.0 + 0.08 * (k % 2), 0.3 + 0.2 * k), at(b, 0.3, 0.3 + 0.2 * k));
}

// A cog: teeth round a ring.
void gear(Canvas& c, const QRectF& b, const QString&)
{
    const QPointF o = b.center();
    const double outer = b.width() * 0.5, inner = b.width() * 0.36;
    QPolygonF teeth;
    const int n = 8;
    for (int k = 0; k < n * 4; ++k) {
        const double a = (k - 0.5) * 2 * tc_c_pi / (n * 4);
        const double rr = (k % 4 < 2) ? outer : inner;
        teeth << o + QPointF(std::cos(a), std::sin(a)) * rr;
    }
    QPainterPath path;
    path.addPolygon(teeth);
    path.closeSubpath();
    path.addEllipse(o, b.width() * 0.15, b.width() * 0.15);
    fill(c);
    c.p.drawPath(path);
}

void gearNumbered(Canvas& c, const QRectF& b, const QString& name)
{
    gear(c, part(b, 0, 0, 0.85, 0.85), name);
    numberDisc(c, b, digitsOf(name));
}

// A spanner.
void spanner(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 1.6);
    c.p.drawLine(at(b, 0.2, 0.8), at(b, 0.62, 0.38));
    const QPointF head = at(b, 0.7, 0.3);
    const double rr = b.width() * 0.26;
    fill(c);
    QPainterPath jaw;
    jaw.addEllipse(head, rr, rr);
    QPainterPath gap;
    gap.addRect(QRectF(head.x() - rr * 0.3, head.y() - rr * 1.2, rr * 0.6, rr * 1.2));
    QTransform t;
    t.translate(head.x(), head.y());
    t.rotate(45);
    t.translate(-head.x(), -head.y());
    c.p.drawPath(jaw.subtracted(t.map(gap)));
}

void bell(Canvas& c, const QRectF& in, const QString&)
{
    pen(c, in);
    QPainterPath path;
    path.moveTo(in.left(), in.bottom() - in.height() * 0.2);
    path.cubicTo(in.left() + in.width() * 0.2, in.center().y(), in.left() + in.width() * 0.1, in.top(), in.center().x(),
                 in.top());
    path.cubicTo(in.right() - in.width() * 0.1, in.top(), in.right() - in.width() * 0.2, in.center().y(), in.right(),
                 in.bottom() - in.height() * 0.2);
    path.closeSubpath();
    c.p.drawPath(path);
    c.p.drawEllipse(QPointF(in.center().x(), in.bottom() - in.height() * 0.1), in.width() / 12, in.height() / 12);
}

// Monitoring: a clipboard of verdicts.
void clipboard(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF board = part(b, 0.12, 0.08, 0.76, 0.92);
    c.p.drawRoundedRect(board, 2, 2);
    fill(c);
    c.p.drawRect(part(b, 0.32, 0.0, 0.36, 0.16));
    pen(c, b, 0.8);
    for (int k = 0; k < 3; ++k) {
        const double y = 0.35 + 0.22 * k;
        c.p.drawPolyline(QPolygonF({at(b, 0.24, y), at(b, 0.31, y + 0.07), at(b, 0.42, y - 0.07)}));
        c.p.drawLine(at(b, 0.5, y), at(b, 0.78, y));
    }
}

void monitoringWith(Canvas& c, const QRectF& b, const QString& name)
{
    clipboard(c, part(b, 0, 0, 0.8, 0.8), name);
    const QString kind = name.mid(QStringLiteral("icon_monitoring_").size());
    corner(c, b, kind == "alarm" ? bell : kind == "transient" ? spike : trendCurve, name);
}

// Energy: a meter with its counter and the flash of electricity.
void bolt(Canvas& c, const QRectF& f)
{
    fill(c);
    c.p.drawPolygon(QPolygonF({at(f, 0.62, 0), at(f, 0.12, 0.58), at(f, 0.45, 0.58), at(f, 0.32, 1), at(f, 0.88, 0.4),
                               at(f, 0.55, 0.4), at(f, 0.75, 0)}));
}

void power(Canvas& c, const QRectF& b, const QString&) { bolt(c, part(b, 0.05, 0, 0.9, 1)); }

void meter(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawRoundedRect(part(b, 0.05, 0.02, 0.9, 0.96), 3, 3);
    pen(c, b, 0.6);
    const QRectF counter = part(b, 0.18, 0.14, 0.64, 0.2);
    c.p.drawRect(counter);
    for (int k = 1; k < 4; ++k)
        c.p.drawLine(at(counter, k / 4.0, 0), at(counter, k / 4.0, 1));
    bolt(c, part(b, 0.3, 0.42, 0.4, 0.5));
}

void energyFlow(Canvas& c, const QRectF& b, const QString& name)
{
    meter(c, part(b, 0, 0.1, 0.68, 0.8), name);
    const bool consumed = name.contains("consumed");
    // Consumed energy goes down to the load, generated energy up to the supply.
    arrow(c, b, at(b, 0.86, consumed ? 0.05 : 0.95), at(b, 0.86, consumed ? 0.95 : 0.05), b.width() * 0.24);
}

void money(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF note = part(b, 0, 0.18, 1, 0.64);
    c.p.drawRect(note);
    c.p.drawEllipse(note.center(), note.height() * 0.3, note.height() * 0.3);
    fill(c);
    c.p.drawEllipse(at(note, 0.14, 0.25), b.width() * 0.05, b.width() * 0.05);
    c.p.drawEllipse(at(note, 0.86, 0.75), b.width() * 0.05, b.width() * 0.05);
}

void sigma(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 1.2);
    c.p.drawPolyline(QPolygonF({at(b, 0.85, 0.18), at(b, 0.85, 0.05), at(b, 0.15, 0.05), at(b, 0.55, 0.5),
                                at(b, 0.15, 0.95), at(b, 0.85, 0.95), at(b, 0.85, 0.82)}));
}

void calculator(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF body = part(b, 0.15, 0, 0.7, 1);
    c.p.drawRoundedRect(body, 2, 2);
    pen(c, b, 0.7);
    c.p.drawRect(part(body, 0.18, 0.1, 0.64, 0.22));
    fill(c);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            c.p.drawRect(QRectF(at(body, 0.18 + 0.24 * col, 0.44 + 0.18 * row), QSizeF(body.width() * 0.16, body.height() * 0.1)));
}

void capacitor(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawLine(at(b, 0, 0.5), at(b, 0.4, 0.5));
    c.p.drawLine(at(b, 0.6, 0.5), at(b, 1, 0.5));
    pen(c, b, 1.4);
    c.p.drawLine(at(b, 0.4, 0.12), at(b, 0.4, 0.88));
    c.p.drawLine(at(b, 0.6, 0.12), at(b, 0.6, 0.88));
}

void inductor(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawLine(at(b, 0, 0.68), at(b, 0.1, 0.68));
    c.p.drawLine(at(b, 0.9, 0.68), at(b, 1, 0.68));
    for (int k = 0; k < 4; ++k) {
        const QRectF loop = part(b, 0.1 + 0.2 * k, 0.3, 0.2, 0.76);
        c.p.drawArc(loop, 0, 180 * 16);
    }
}

// Ratios: the two windings of a transformer.
void transformer(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const double rr = b.width() * 0.28;
    c.p.drawEllipse(at(b, 0.36, 0.5), rr, rr);
    c.p.drawEllipse(at(b, 0.64, 0.5), rr, rr);
    c.p.drawLine(at(b, 0, 0.5), at(b, 0.08, 0.5));
    c.p.drawLine(at(b, 0.92, 0.5), at(b, 1, 0.5));
}

// Nominal values: a rating plate, its wave and the lines of its ratings.
void nominal(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawRoundedRect(part(b, 0, 0.08, 1, 0.84), 2, 2);
    fill(c);
    c.p.drawEllipse(at(b, 0.12, 0.2), b.width() * 0.04, b.width() * 0.04);
    c.p.drawEllipse(at(b, 0.88, 0.8), b.width() * 0.04, b.width() * 0.04);
    pen(c, b, 0.8);
    c.p.drawPolyline(curve(part(b, 0.22, 0.18, 0.56, 0.3), [](double t) { return 0.9 * std::sin(2 * tc_c_pi * t); }));
    pen(c, b, 0.6);
    c.p.drawLine(at(b, 0.18, 0.6), at(b, 0.82, 0.6));
    c.p.drawLine(at(b, 0.18, 0.76), at(b, 0.64, 0.76));
}

// Real-time values: a dial and its needle.
void dial(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF face = part(b, 0, 0.1, 1, 1.6);
    c.p.drawArc(face, 0, 180 * 16);
    c.p.drawLine(at(b, 0, 0.9), at(b, 1, 0.9));
    pen(c, b, 0.6);
    const QPointF o = face.center();
    for (int k = 0; k <= 4; ++k) {
        const double a = (180 - 45 * k) * tc_c_pi / 180;
        const QPointF u(std::cos(a), -std::sin(a));
        c.p.drawLine(o + u * face.width() * 0.38, o + u * face.width() * 0.46);
    }
    arrow(c, b, o, o + QPointF(std::cos(1.0), -std::sin(1.0)) * face.width() * 0.4, b.width() * 0.18);
}

// Summary: a table of values.
void table(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawRect(part(b, 0, 0.05, 1, 0.9));
    pen(c, b, 0.6);
    for (int k = 1; k < 4; ++k)
        c.p.drawLine(at(b, 0, 0.05 + 0.225 * k), at(b, 1, 0.05 + 0.225 * k));
    c.p.drawLine(at(b, 0.35, 0.05), at(b, 0.35, 0.95));
}

void motor(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF body = part(b, 0.05, 0.15, 0.7, 0.62);
    c.p.drawRoundedRect(body, 2, 2);
    pen(c, b, 0.6);
    for (int k = 1; k < 4; ++k)
        c.p.drawLine(at(body, k / 4.0, 0.15), at(body, k / 4.0, 0.85));
    pen(c, b, 1.3);
    c.p.drawLine(at(b, 0.75, 0.46), at(b, 1, 0.46));
    fill(c);
    c.p.drawRect(part(b, 0.12, 0.77, 0.14, 0.15));
    c.p.drawRect(part(b, 0.54, 0.77, 0.14, 0.15));
    c.p.drawRect(part(b, 0.05, 0.9, 0.7, 0.08));
}

// Electrical connection: three phases and the neutral running to the clamps.
void hookup(Canvas& c, const QRectF& b, const QString&)
{
    for (int k = 0; k < 4; ++k) {
        const double y = 0.12 + 0.25 * k;
        pen(c, b, k == 3 ? 0.6 : 0.8, k == 3 ? Qt::DashLine : Qt::SolidLine);
        c.p.drawLine(at(b, 0, y), at(b, 0.7, y));
    }
    // The load the lines feed, and the points the instrument takes them at.
    pen(c, b);
    c.p.drawRect(part(b, 0.7, 0.02, 0.28, 0.96));
    fill(c);
    for (int k = 0; k < 4; ++k)
        c.p.drawEllipse(at(b, 0.32, 0.12 + 0.25 * k), b.width() * 0.08, b.width() * 0.08);
}

// Colours of the curves: a painter's palette with three dots and the quantity.
void palette(Canvas& c, const QRectF& b, const QString& name)
{
    pen(c, b);
    QPainterPath path;
    path.addEllipse(part(b, 0, 0.1, 1, 0.8));
    QPainterPath hole;
    hole.addEllipse(at(b, 0.72, 0.68), b.width() * 0.1, b.width() * 0.1);
    c.p.drawPath(path.subtracted(hole));
    const QColor dots[] = {QColor(224, 0, 0), QColor(0, 160, 0), QColor(0, 96, 255)};
    for (int k = 0; k < 3; ++k) {
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(dots[k]);
        c.p.drawEllipse(at(b, 0.22 + 0.2 * k, 0.32 + (k == 1 ? -0.06 : 0)), b.width() * 0.09, b.width() * 0.09);
    }
    letters(c, part(b, 0.12, 0.45, 0.5, 0.45), name.endsWith("a") ? "A" : "V", b.height() * 0.36);
}

} // namespace Shapes
} // namespace NxIconDraw
