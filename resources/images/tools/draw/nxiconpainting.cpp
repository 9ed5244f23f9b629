// The painting helpers the drawings share: fractions of a box, pens, curves, arrows, letters.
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

// The point at fractions fx, fy of a box.
QPointF at(const QRectF& b, double fx, double fy)
{
    return {b.left() + b.width() * fx, b.top() + b.height() * fy};
}

QRectF part(const QRectF& b, double fx, double fy, double fw, double fh)
{
    return {b.left() + b.width() * fx, b.top() + b.height() * fy, b.width() * fw, b.height() * fh};
}

// A stroke that keeps to the size of the box drawn in: a corner picture gets a thinner one.
double strokeFor(const Canvas& c, const QRectF& b)
{
    const double full = c.in.width() > 0 ? c.in.width() : b.width();
    return qMax(1.25, c.stroke * qMin(1.0, std::sqrt(b.width() / full)));
}

void pen(Canvas& c, const QRectF& b, double scale, Qt::PenStyle style)
{
    QPen pen(c.ink, strokeFor(c, b) * scale, style, Qt::RoundCap, Qt::RoundJoin);
    if (style != Qt::SolidLine)
        pen.setCapStyle(Qt::FlatCap);
    c.p.setPen(pen);
    c.p.setBrush(Qt::NoBrush);
}

void fill(Canvas& c)
{
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(c.ink);
}

// A curve across a box: f maps 0..1 (left to right) to -1..1 (bottom to top).
QPolygonF curve(const QRectF& b, const std::function<double(double)>& f, int samples)
{
    QPolygonF line;
    for (int k = 0; k <= samples; ++k) {
        const double t = double(k) / samples;
        line << QPointF(b.left() + b.width() * t, b.center().y() - f(t) * b.height() / 2);
    }
    return line;
}

// A line ending in a filled arrow head.
void arrow(Canvas& c, const QRectF& b, QPointF from, QPointF to, double head)
{
    pen(c, b);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    const QPointF u = d / len, n(-u.y(), u.x());
    c.p.drawLine(from, to - u * head * 0.6);
    fill(c);
    c.p.drawPolygon(QPolygonF({to, to - u * head + n * head * 0.55, to - u * head - n * head * 0.55}));
}

// Letters and figures inside a picture (a day number, a key's characters, a quantity's
// symbol), in the interface's bold face, left out of a picture drawn without letters.
void letters(Canvas& c, const QRectF& b, const QString& text, double height)
{
    if (!c.letters)
        return;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qMax(6, int(std::lround(height))));
    // Shrink until the text fits its box.
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(text) > b.width() * 1.02)
        f.setPixelSize(f.pixelSize() - 1);
    c.p.setFont(f);
    c.p.setPen(c.ink);
    c.p.drawText(b, Qt::AlignCenter, text);
}

// Figures knocked out of a filled disc in the picture's lower right corner: the page, day or
// profile number of a picture, readable on every background.
void numberDisc(Canvas& c, const QRectF& b, const QString& text)
{
    const double rr = b.width() * 0.27;
    const QPointF centre(b.right() - rr * 0.85, b.bottom() - rr * 0.85);
    c.p.save();
    c.p.setCompositionMode(QPainter::CompositionMode_Clear);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Qt::black);
    c.p.drawEllipse(centre, rr + strokeFor(c, b) * 0.8, rr + strokeFor(c, b) * 0.8);
    c.p.restore();
    fill(c);
    c.p.drawEllipse(centre, rr, rr);
    if (!c.letters)
        return;
    c.p.save();
    c.p.setCompositionMode(QPainter::CompositionMode_Clear);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qMax(6, int(rr * 1.6)));
    c.p.setFont(f);
    c.p.setPen(Qt::black);
    c.p.drawText(QRectF(centre.x() - rr, centre.y() - rr, 2 * rr, 2 * rr), Qt::AlignCenter, text);
    c.p.restore();
}

// A small picture over the lower right corner of another, with a clear margin round it.
void corner(Canvas& c, const QRectF& b, Drawer d, const QString& name)
{
    const QRectF small = part(b, 0.48, 0.48, 0.52, 0.52);
    c.p.save();
    c.p.setCompositionMode(QPainter::CompositionMode_Clear);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Qt::black);
    c.p.drawRoundedRect(small.adjusted(-2, -2, 2, 2), 3, 3);
    c.p.restore();
    d(c, small, name);
}

QString digitsOf(const QString& name)
{
    QString d;
    for (int k = name.size() - 1; k >= 0 && name[k].isDigit(); --k)
        d.prepend(name[k]);
    return d;
}

} // namespace Shapes
} // namespace NxIconDraw
