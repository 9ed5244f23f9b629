#include "nxicondraw.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPair>
#include <QTransform>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace NxIconDraw {

namespace {

constexpr double tc_c_pi = 3.14159265358979323846;
constexpr double tc_c_tileContent = 28;

// ---------------------------------------------------------------------------------------------
// Geometry and pens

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

void pen(Canvas& c, const QRectF& b, double scale = 1.0, Qt::PenStyle style = Qt::SolidLine)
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
QPolygonF curve(const QRectF& b, const std::function<double(double)>& f, int samples = 48)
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

// ---------------------------------------------------------------------------------------------
// Signals

void sine(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolyline(curve(b, [](double t) { return 0.85 * std::sin(2 * tc_c_pi * t); }));
}

void axis(Canvas& c, const QRectF& b)
{
    pen(c, b, 0.5);
    c.p.drawLine(at(b, 0, 0.5), at(b, 1, 0.5));
}

// A sine whose amplitude follows an envelope over the box.
void enveloped(Canvas& c, const QRectF& b, double cycles, const std::function<double(double)>& env)
{
    pen(c, b, 0.8);
    c.p.drawPolyline(curve(b, [&](double t) { return env(t) * std::sin(2 * tc_c_pi * cycles * t); }, 96));
}

void maxMark(Canvas& c, const QRectF& b, const QString&)
{
    sine(c, part(b, 0, 0.12, 1, 0.88), {});
    pen(c, b, 0.6, Qt::DashLine);
    c.p.drawLine(at(b, 0, 0.12), at(b, 1, 0.12));
}

void minMark(Canvas& c, const QRectF& b, const QString&)
{
    sine(c, part(b, 0, 0, 1, 0.88), {});
    pen(c, b, 0.6, Qt::DashLine);
    c.p.drawLine(at(b, 0, 0.88), at(b, 1, 0.88));
}

void rmsMark(Canvas& c, const QRectF& b, const QString&)
{
    sine(c, b, {});
    pen(c, b, 0.6);
    // The RMS level: 0.707 of the peak.
    const double y = b.center().y() - 0.85 * 0.707 * b.height() / 2;
    c.p.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
}

void reverseMark(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 1.3);
    c.p.drawLine(at(b, 0.95, 0.5), at(b, 0.4, 0.5));
    arrow(c, b, at(b, 0.5, 0.5), at(b, 0.02, 0.5), b.height() * 1.1);
}

// A quantity: its symbol over a small picture of what is measured.
void quantity(Canvas& c, const QRectF& b, const QString& symbol, Drawer mark)
{
    letters(c, part(b, -0.1, -0.04, 1.2, 0.64), symbol, b.height() * 0.58);
    mark(c, part(b, 0.05, 0.64, 0.9, 0.36), {});
}

void quantityOf(Canvas& c, const QRectF& b, const QString& name)
{
    static const QMap<QString, QPair<QString, Drawer>> quantities{
        {"icon_a", {"A", sine}},          {"icon_a_reverse", {"A", reverseMark}}, {"icon_amax", {"A", maxMark}},
        {"icon_amin", {"A", minMark}},    {"icon_arms", {"A", rmsMark}},          {"icon_big_u", {"U", sine}},
        {"icon_big_v", {"V", sine}},      {"icon_petit_u", {"u", sine}},          {"icon_petit_v", {"v", sine}},
        {"icon_u", {"U", sine}},          {"icon_v", {"V", sine}},                {"icon_vrms", {"V", rmsMark}},
        {"icon_vmax", {"V", maxMark}},    {"icon_vmin", {"V", minMark}}};
    const QPair<QString, Drawer> q = quantities.value(name, qMakePair(QStringLiteral("?"), Drawer(sine)));
    quantity(c, b, q.first, q.second);
}

void maxOnly(Canvas& c, const QRectF& b, const QString&)
{
    maxMark(c, part(b, 0, 0.15, 0.68, 0.7), {});
    pen(c, b, 0.6, Qt::DashLine);
    c.p.drawLine(at(b, 0.68, 0.235), at(b, 1, 0.235));
    arrow(c, b, at(b, 0.86, 0.95), at(b, 0.86, 0.3), b.width() * 0.28);
}

void minOnly(Canvas& c, const QRectF& b, const QString&)
{
    minMark(c, part(b, 0, 0.15, 0.68, 0.7), {});
    pen(c, b, 0.6, Qt::DashLine);
    c.p.drawLine(at(b, 0.68, 0.766), at(b, 1, 0.766));
    arrow(c, b, at(b, 0.86, 0.05), at(b, 0.86, 0.7), b.width() * 0.28);
}

void minMax(Canvas& c, const QRectF& b, const QString&)
{
    sine(c, part(b, 0, 0.2, 1, 0.6), {});
    pen(c, b, 0.6, Qt::DashLine);
    c.p.drawLine(at(b, 0, 0.08), at(b, 1, 0.08));
    c.p.drawLine(at(b, 0, 0.92), at(b, 1, 0.92));
    pen(c, b, 0.6);
    const double y = b.center().y() - 0.85 * 0.707 * b.height() * 0.3;
    c.p.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
}

void rmsOnly(Canvas& c, const QRectF& b, const QString&)
{
    axis(c, b);
    rmsMark(c, part(b, 0, 0.1, 1, 0.8), {});
}

// Crest factor: the peak against the RMS level.
void crest(Canvas& c, const QRectF& b, const QString&)
{
    axis(c, b);
    rmsMark(c, part(b, 0, 0.1, 1, 0.8), {});
    arrow(c, b, at(b, 0.25, 0.5), at(b, 0.25, 0.14), b.height() * 0.2);
}

// Distortion: a flattened wave over its harmonics.
void distortion(Canvas& c, const QRectF& b, const QString&)
{
    const QRectF wave = part(b, 0, 0, 1, 0.6);
    pen(c, b);
    c.p.drawPolyline(curve(wave, [](double t) {
        const double x = 2 * tc_c_pi * t;
        return 0.75 * (std::sin(x) + 0.28 * std::sin(3 * x) + 0.12 * std::sin(5 * x));
    }));
    fill(c);
    const double heights[] = {0.32, 0.18, 0.1};
    for (int k = 0; k < 3; ++k)
        c.p.drawRect(QRectF(at(b, 0.2 + 0.25 * k, 1 - heights[k]), at(b, 0.33 + 0.25 * k, 1)));
}

// Power factor: the power triangle and its angle.
void powerTriangle(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QPointF o = at(b, 0.05, 0.85), pEnd = at(b, 0.95, 0.85), sEnd = at(b, 0.95, 0.15);
    c.p.drawPolygon(QPolygonF({o, pEnd, sEnd}));
    pen(c, b, 0.7);
    const double rr = b.width() * 0.4;
    const double angle = std::atan2(o.y() - sEnd.y(), sEnd.x() - o.x()) * 180 / tc_c_pi;
    c.p.drawArc(QRectF(o.x() - rr, o.y() - rr, 2 * rr, 2 * rr), 0, int(angle * 16));
}

// Frequency: a wave and the span of one period.
void period(Canvas& c, const QRectF& b, const QString&)
{
    const QRectF wave = part(b, 0, 0, 1, 0.62);
    pen(c, b);
    c.p.drawPolyline(curve(wave, [](double t) { return 0.9 * std::sin(2 * tc_c_pi * 1.5 * t); }));
    pen(c, b, 0.6);
    const double x0 = 0, x1 = 2.0 / 3.0, y = 0.86;
    c.p.drawLine(at(b, x0 + 0.02, y - 0.12), at(b, x0 + 0.02, y + 0.12));
    c.p.drawLine(at(b, x1, y - 0.12), at(b, x1, y + 0.12));
    arrow(c, b, at(b, x1 * 0.5, y), at(b, x0 + 0.04, y), b.height() * 0.16);
    arrow(c, b, at(b, x1 * 0.5, y), at(b, x1 - 0.02, y), b.height() * 0.16);
}

void mainsFrequency(Canvas& c, const QRectF& b, const QString& name)
{
    letters(c, part(b, -0.1, -0.12, 1.2, 0.55), name.mid(5, 2), b.height() * 0.48);
    period(c, part(b, 0, 0.42, 1, 0.58), {});
}

// A voltage to the neutral: its symbol and the star point the phases meet at.
void toNeutral(Canvas& c, const QRectF& b, const QString& name)
{
    letters(c, part(b, -0.15, 0, 0.6, 1), name.contains("small") ? "v" : "V", b.height() * 0.6);
    const QPointF o = at(b, 0.7, 0.55);
    const double rr = b.width() * 0.34;
    pen(c, b, 1.1);
    for (int k = 0; k < 3; ++k) {
        const double a = (90 + 120 * k) * tc_c_pi / 180;
        c.p.drawLine(o, o + QPointF(std::cos(a), -std::sin(a)) * rr);
    }
    fill(c);
    c.p.drawEllipse(o, rr * 0.28, rr * 0.28);
}

void threePhases(Canvas& c, const QRectF& b, const QString&)
{
    for (int k = 0; k < 3; ++k) {
        pen(c, b, 0.6);
        const double shift = k / 3.0;
        c.p.drawPolyline(curve(b, [=](double t) { return 0.85 * std::sin(2 * tc_c_pi * (t - shift)); }));
    }
}

void sineOnAxis(Canvas& c, const QRectF& b, const QString&)
{
    axis(c, b);
    sine(c, b, {});
}

// A transient: a wave with a sharp spike on it.
void spike(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 0.85);
    const auto wave = [](double t) { return 0.45 * std::sin(2 * tc_c_pi * 1.5 * t); };
    const double from = 0.36, to = 0.5;
    QPolygonF line = curve(QRectF(b.left(), b.top(), b.width() * from, b.height()),
                           [&](double t) { return wave(t * from); }, 16);
    // The spike: straight up to the top, down past the wave, back onto it.
    line << at(b, 0.41, 0.0) << at(b, 0.45, 0.95);
    line << curve(part(b, to, 0, 1 - to, 1), [&](double t) { return wave(to + t * (1 - to)); }, 32);
    c.p.drawPolyline(line);
}

// A surge: the steep front and slow tail of a lightning impulse, and its flash.
void impulse(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolyline(curve(part(b, 0, 0.25, 1, 0.75), [](double t) {
        if (t < 0.15)
            return -0.9;
        if (t < 0.22)
            return -0.9 + (t - 0.15) / 0.07 * 1.8;
        return -0.9 + 1.8 * std::exp(-(t - 0.22) * 4.5);
    }, 96));
    fill(c);
    const QRectF f = part(b, 0.5, 0, 0.45, 0.5);
    c.p.drawPolygon(QPolygonF({at(f, 0.65, 0), at(f, 0.2, 0.55), at(f, 0.5, 0.55), at(f, 0.3, 1), at(f, 0.85, 0.4),
                               at(f, 0.55, 0.4), at(f, 0.85, 0)}));
}

// Inrush: a current that starts large and settles.
void inrushEnvelope(Canvas& c, const QRectF& b, const QString&)
{
    axis(c, b);
    const auto env = [](double t) { return t < 0.1 ? t / 0.1 : 0.25 + 0.75 * std::exp(-(t - 0.1) * 4.0); };
    enveloped(c, b, 4, env);
    pen(c, b, 0.45, Qt::DashLine);
    c.p.drawPolyline(curve(b, [&](double t) { return env(t); }));
}

void dipWave(Canvas& c, const QRectF& b, const QString&)
{
    axis(c, b);
    enveloped(c, b, 3.5, [](double t) { return (t > 0.3 && t < 0.7) ? 0.3 : 0.95; });
}

void swellWave(Canvas& c, const QRectF& b, const QString&)
{
    axis(c, b);
    enveloped(c, b, 3.5, [](double t) { return (t > 0.3 && t < 0.7) ? 1.0 : 0.4; });
}

void interruptWave(Canvas& c, const QRectF& b, const QString&)
{
    axis(c, b);
    enveloped(c, b, 3.5, [](double t) { return (t > 0.3 && t < 0.7) ? 0.0 : 0.95; });
}

// A rapid voltage change: the RMS level stepping down and settling at a new level.
void rvcStep(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolyline(QPolygonF({at(b, 0, 0.2), at(b, 0.38, 0.2), at(b, 0.46, 0.78), at(b, 0.54, 0.6),
                                at(b, 1, 0.6)}));
    pen(c, b, 0.5, Qt::DashLine);
    c.p.drawLine(at(b, 0, 0.95), at(b, 1, 0.95));
}

// Unbalance: three phasors of unequal lengths and spacing.
void unbalance(Canvas& c, const QRectF& b, const QString&)
{
    const QPointF o = b.center();
    const double rr = b.width() / 2;
    // The balanced lengths, dashed, and the phasors off them.
    pen(c, b, 0.45, Qt::DotLine);
    c.p.drawEllipse(o, rr * 0.8, rr * 0.8);
    const double lengths[] = {1.0, 0.45, 0.75};
    const double angles[] = {90, 215, 335};
    for (int k = 0; k < 3; ++k) {
        const double a = angles[k] * tc_c_pi / 180;
        arrow(c, b, o, o + QPointF(std::cos(a), -std::sin(a)) * rr * lengths[k], b.width() * 0.2);
    }
}

// The phasor diagram: three balanced phasors in their circle.
void phasors(Canvas& c, const QRectF& b, const QString&)
{
    const QPointF o = b.center();
    const double rr = b.width() / 2;
    pen(c, b, 0.5);
    c.p.drawEllipse(o, rr, rr);
    for (int k = 0; k < 3; ++k) {
        const double a = (90 + 120 * k) * tc_c_pi / 180;
        arrow(c, b, o, o + QPointF(std::cos(a), -std::sin(a)) * rr * 0.92, b.width() * 0.22);
    }
}

void harmonicBars(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 0.6);
    c.p.drawLine(at(b, 0, 1), at(b, 1, 1));
    fill(c);
    const double heights[] = {1.0, 0.55, 0.35, 0.22};
    for (int k = 0; k < 4; ++k)
        c.p.drawRect(QRectF(at(b, 0.04 + 0.25 * k, 1 - heights[k]), at(b, 0.2 + 0.25 * k, 1)));
}

void interHarmonicBars(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 0.6);
    c.p.drawLine(at(b, 0, 1), at(b, 1, 1));
    fill(c);
    const double heights[] = {1.0, 0.5, 0.3};
    for (int k = 0; k < 3; ++k) {
        c.p.drawRect(QRectF(at(b, 0.02 + 0.34 * k, 1 - heights[k]), at(b, 0.14 + 0.34 * k, 1)));
        if (k < 2) {
            // The components between the harmonics, thinner and lower.
            c.p.drawRect(QRectF(at(b, 0.19 + 0.34 * k, 0.78), at(b, 0.23 + 0.34 * k, 1)));
            c.p.drawRect(QRectF(at(b, 0.26 + 0.34 * k, 0.84), at(b, 0.30 + 0.34 * k, 1)));
        }
    }
}

void pulses(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    QPolygonF line;
    const double widths[] = {0.06, 0.12, 0.16, 0.12, 0.06};
    double x = 0;
    line << at(b, 0, 0.8);
    for (double w : widths) {
        line << at(b, x + 0.02, 0.8) << at(b, x + 0.02, 0.2) << at(b, x + 0.02 + w, 0.2) << at(b, x + 0.02 + w, 0.8);
        x += 0.2;
    }
    line << at(b, 1, 0.8);
    c.p.drawPolyline(line);
}

// Tube view: the waveform drawn as the band it fills.
void tube(Canvas& c, const QRectF& b, const QString&)
{
    const auto f = [](double t) { return 0.6 * std::sin(2 * tc_c_pi * t); };
    const QPolygonF upper = curve(part(b, 0, -0.12, 1, 1), f), lower = curve(part(b, 0, 0.12, 1, 1), f);
    QPolygonF band = upper;
    for (int k = lower.size() - 1; k >= 0; --k)
        band << lower[k];
    QColor soft = c.ink;
    soft.setAlphaF(0.45);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(soft);
    c.p.drawPolygon(band);
    pen(c, b, 0.6);
    c.p.drawPolyline(upper);
    c.p.drawPolyline(lower);
}

// Mains signalling: a small carrier riding on the wave, with its frequency band.
void signalling(Canvas& c, const QRectF& b, const QString& name)
{
    letters(c, part(b, 0, -0.1, 1, 0.4), name.contains("150k") ? "150k" : "3k", b.height() * 0.36);
    const QRectF w = part(b, 0, 0.32, 1, 0.68);
    pen(c, b);
    c.p.drawPolyline(curve(w, [](double t) {
        const double x = 2 * tc_c_pi * t;
        return 0.7 * std::sin(x) + ((t > 0.35 && t < 0.65) ? 0.25 * std::sin(14 * x) : 0.0);
    }, 160));
}

void saturation(Canvas& c, const QRectF& b, const QString& name)
{
    const bool clipped = !name.contains("not_");
    pen(c, b, 0.6, Qt::DashLine);
    c.p.drawLine(at(b, 0, 0.1), at(b, 1, 0.1));
    c.p.drawLine(at(b, 0, 0.9), at(b, 1, 0.9));
    pen(c, b);
    c.p.drawPolyline(curve(part(b, 0, 0.1, 1, 0.8), [=](double t) {
        const double y = (clipped ? 1.5 : 0.7) * std::sin(2 * tc_c_pi * t);
        return qBound(-1.0, y, 1.0);
    }, 96));
}

void template_(Canvas& c, const QRectF& b, const QString&)
{
    // The limit curve over the measured components.
    pen(c, b);
    c.p.drawPolyline(QPolygonF({at(b, 0, 0.1), at(b, 0.3, 0.1), at(b, 0.55, 0.65), at(b, 1, 0.65)}));
    fill(c);
    const double xs[] = {0.1, 0.3, 0.5, 0.7, 0.9};
    const double ys[] = {0.35, 0.45, 0.8, 0.85, 0.9};
    for (int k = 0; k < 5; ++k)
        c.p.drawRect(QRectF(at(b, xs[k] - 0.05, ys[k]), at(b, xs[k] + 0.05, 1)));
}

// ---------------------------------------------------------------------------------------------
// Functions (home tiles, headers)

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

// ---------------------------------------------------------------------------------------------
// Media, files and devices

void sdCard(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF card = part(b, 0.15, 0, 0.7, 1);
    c.p.drawPolygon(QPolygonF({at(card, 0.3, 0), card.topRight(), card.bottomRight(), card.bottomLeft(), at(card, 0, 0.22)}));
    pen(c, b, 0.6);
    for (int k = 0; k < 4; ++k)
        c.p.drawLine(at(card, 0.35 + 0.16 * k, 0.1), at(card, 0.35 + 0.16 * k, 0.3));
}

void chip(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF body = part(b, 0.2, 0.1, 0.6, 0.8);
    c.p.drawRect(body);
    pen(c, b, 0.7);
    for (int k = 0; k < 4; ++k) {
        const double y = 0.2 + 0.2 * k;
        c.p.drawLine(at(b, 0.02, y), at(b, 0.2, y));
        c.p.drawLine(at(b, 0.8, y), at(b, 0.98, y));
    }
    fill(c);
    c.p.drawEllipse(at(body, 0.25, 0.15), b.width() * 0.05, b.width() * 0.05);
}

// Internal memory: the chip inside the instrument.
void insideMemory(Canvas& c, const QRectF& b, const QString& name)
{
    pen(c, b);
    c.p.drawRoundedRect(part(b, 0, 0, 1, 1), 3, 3);
    chip(c, part(b, 0.18, 0.18, 0.64, 0.64), name);
}

void folder(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolygon(QPolygonF({at(b, 0, 0.15), at(b, 0.38, 0.15), at(b, 0.48, 0.28), at(b, 1, 0.28), at(b, 1, 0.9),
                               at(b, 0, 0.9)}));
    c.p.drawLine(at(b, 0, 0.42), at(b, 1, 0.42));
}

void eject(Canvas& c, const QRectF& b, const QString&)
{
    fill(c);
    c.p.drawPolygon(QPolygonF({at(b, 0.5, 0.05), at(b, 0.95, 0.6), at(b, 0.05, 0.6)}));
    c.p.drawRect(part(b, 0.05, 0.75, 0.9, 0.18));
}

void usbTrident(Canvas& c, const QRectF& in, const QString&)
{
    pen(c, in);
    const double cx = in.center().x();
    c.p.drawLine(QPointF(cx, in.bottom() - in.width() * 0.1), QPointF(cx, in.top() + in.height() * 0.2));
    fill(c);
    c.p.drawPolygon(QPolygonF({{cx, in.top()}, {cx + in.width() * 0.18, in.top() + in.height() * 0.22},
                               {cx - in.width() * 0.18, in.top() + in.height() * 0.22}}));
    c.p.drawEllipse(QPointF(cx, in.bottom() - in.width() * 0.1), in.width() * 0.12, in.width() * 0.12);
    pen(c, in);
    c.p.drawPolyline(QPolygonF({{cx, in.top() + in.height() * 0.75}, {in.left(), in.top() + in.height() * 0.55},
                                {in.left(), in.top() + in.height() * 0.4}}));
    c.p.drawPolyline(QPolygonF({{cx, in.top() + in.height() * 0.65}, {in.right(), in.top() + in.height() * 0.45},
                                {in.right(), in.top() + in.height() * 0.3}}));
}

void usbKey(Canvas& c, const QRectF& in, const QString&)
{
    // A key: body below, connector with its two contacts above.
    pen(c, in);
    const QRectF body(in.left() + in.width() * 0.1, in.top() + in.height() * 0.4, in.width() * 0.8, in.height() * 0.6);
    c.p.setBrush(c.ink);
    c.p.drawRoundedRect(body, 1.5, 1.5);
    c.p.setBrush(Qt::NoBrush);
    const QRectF plug(in.left() + in.width() * 0.25, in.top(), in.width() * 0.5, in.height() * 0.4);
    c.p.drawRect(plug);
    c.p.fillRect(QRectF(plug.left() + plug.width() * 0.2, plug.top() + plug.height() * 0.3, 1.5, 1.5), c.ink);
    c.p.fillRect(QRectF(plug.right() - plug.width() * 0.2 - 1.5, plug.top() + plug.height() * 0.3, 1.5, 1.5), c.ink);
}

// Copy from the card to the USB key.
void sdToUsb(Canvas& c, const QRectF& b, const QString& name)
{
    sdCard(c, part(b, -0.12, 0, 0.56, 0.66), name);
    usbTrident(c, part(b, 0.64, 0.34, 0.36, 0.66), name);
    arrow(c, b, at(b, 0.05, 0.86), at(b, 0.55, 0.86), b.width() * 0.24);
}

void update(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF ring = part(b, 0.05, 0.05, 0.9, 0.9);
    c.p.drawArc(ring, 100 * 16, 250 * 16);
    fill(c);
    const QPointF tip = at(ring, 0.5 + 0.5 * std::cos(100 * tc_c_pi / 180), 0.5 - 0.5 * std::sin(100 * tc_c_pi / 180));
    c.p.drawPolygon(QPolygonF({tip + QPointF(b.width() * 0.16, 0), tip + QPointF(-b.width() * 0.06, -b.width() * 0.14),
                               tip + QPointF(-b.width() * 0.06, b.width() * 0.14)}));
    arrow(c, b, at(b, 0.5, 0.3), at(b, 0.5, 0.72), b.width() * 0.26);
}

// A page with its corner folded.
void page(Canvas& c, const QRectF& b)
{
    pen(c, b);
    c.p.drawPolygon(QPolygonF({at(b, 0.15, 0), at(b, 0.62, 0), at(b, 0.85, 0.23), at(b, 0.85, 1), at(b, 0.15, 1)}));
    c.p.drawPolyline(QPolygonF({at(b, 0.62, 0), at(b, 0.62, 0.23), at(b, 0.85, 0.23)}));
}

void pageNumbered(Canvas& c, const QRectF& b, const QString& name)
{
    page(c, part(b, -0.05, 0, 0.9, 0.95));
    numberDisc(c, b, digitsOf(name));
}

void duplicate(Canvas& c, const QRectF& b, const QString&)
{
    page(c, part(b, -0.12, 0, 0.8, 0.8));
    c.p.save();
    c.p.setCompositionMode(QPainter::CompositionMode_Clear);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Qt::black);
    c.p.drawRect(part(b, 0.3, 0.25, 0.6, 0.75));
    c.p.restore();
    page(c, part(b, 0.22, 0.2, 0.8, 0.8));
}

void rename(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 1.5);
    c.p.drawLine(at(b, 0.3, 0.7), at(b, 0.85, 0.15));
    fill(c);
    c.p.drawPolygon(QPolygonF({at(b, 0.18, 0.82), at(b, 0.24, 0.6), at(b, 0.4, 0.76)}));
    pen(c, b, 0.7);
    c.p.drawLine(at(b, 0.05, 0.95), at(b, 0.95, 0.95));
}

void listLines(Canvas& c, const QRectF& b, const QString&)
{
    for (int k = 0; k < 3; ++k) {
        const double y = 0.18 + 0.32 * k;
        fill(c);
        c.p.drawEllipse(at(b, 0.1, y), b.width() * 0.08, b.width() * 0.08);
        pen(c, b);
        c.p.drawLine(at(b, 0.3, y), at(b, 0.95, y));
    }
}

void bin(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawLine(at(b, 0.08, 0.16), at(b, 0.92, 0.16));
    c.p.drawPolyline(QPolygonF({at(b, 0.38, 0.16), at(b, 0.38, 0.04), at(b, 0.62, 0.04), at(b, 0.62, 0.16)}));
    c.p.drawPolygon(QPolygonF({at(b, 0.18, 0.26), at(b, 0.82, 0.26), at(b, 0.74, 0.98), at(b, 0.26, 0.98)}));
    pen(c, b, 0.6);
    for (int k = 0; k < 3; ++k)
        c.p.drawLine(at(b, 0.36 + 0.14 * k, 0.38), at(b, 0.36 + 0.14 * k, 0.86));
}

void enterMark(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolyline(QPolygonF({at(b, 0.85, 0.05), at(b, 0.85, 0.7), at(b, 0.3, 0.7)}));
    arrow(c, b, at(b, 0.4, 0.7), at(b, 0.05, 0.7), b.width() * 0.35);
}

void binEnter(Canvas& c, const QRectF& b, const QString& name)
{
    bin(c, part(b, 0, 0, 0.78, 0.85), name);
    corner(c, b, enterMark, name);
}

void backArrow(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    QPainterPath path;
    path.moveTo(at(b, 0.25, 0.3));
    path.lineTo(at(b, 0.6, 0.3));
    path.arcTo(part(b, 0.35, 0.3, 0.6, 0.6), 90, -180);
    path.lineTo(at(b, 0.2, 0.9));
    c.p.drawPath(path);
    arrow(c, b, at(b, 0.3, 0.3), at(b, 0.0, 0.3), b.width() * 0.35);
}

void backspace(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolygon(QPolygonF({at(b, 0, 0.5), at(b, 0.3, 0.15), at(b, 1, 0.15), at(b, 1, 0.85), at(b, 0.3, 0.85)}));
    pen(c, b, 0.8);
    c.p.drawLine(at(b, 0.45, 0.33), at(b, 0.8, 0.67));
    c.p.drawLine(at(b, 0.8, 0.33), at(b, 0.45, 0.67));
}

// Clear the whole field: an eraser over its line.
void eraser(Canvas& c, const QRectF& b, const QString&)
{
    const QPolygonF body({at(b, 0.1, 0.62), at(b, 0.55, 0.1), at(b, 0.92, 0.42), at(b, 0.48, 0.92)});
    pen(c, b);
    c.p.drawPolygon(body);
    fill(c);
    c.p.drawPolygon(QPolygonF({at(b, 0.1, 0.62), at(b, 0.3, 0.4), at(b, 0.67, 0.72), at(b, 0.48, 0.92)}));
    pen(c, b, 0.7);
    c.p.drawLine(at(b, 0.48, 0.98), at(b, 1, 0.98));
}

// Add a character: the text cursor and a plus.
void appendChar(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawLine(at(b, 0.3, 0.1), at(b, 0.3, 0.9));
    c.p.drawLine(at(b, 0.15, 0.1), at(b, 0.45, 0.1));
    c.p.drawLine(at(b, 0.15, 0.9), at(b, 0.45, 0.9));
    c.p.drawLine(at(b, 0.6, 0.5), at(b, 1, 0.5));
    c.p.drawLine(at(b, 0.8, 0.3), at(b, 0.8, 0.7));
}

// A question mark drawn as strokes.
void questionMark(Canvas& c, const QRectF& b)
{
    pen(c, b, 1.35);
    QPainterPath path;
    path.moveTo(at(b, 0.2, 0.3));
    path.arcTo(part(b, 0.2, 0.0, 0.6, 0.55), 180, -250);
    path.lineTo(at(b, 0.5, 0.68));
    c.p.drawPath(path);
    fill(c);
    c.p.drawEllipse(at(b, 0.5, 0.9), b.width() * 0.09, b.width() * 0.09);
}

void help(Canvas& c, const QRectF& b, const QString& name)
{
    // A help page's number sits beside the sign, not over it.
    const QString n = digitsOf(name);
    const QRectF sign = n.isEmpty() ? b : part(b, 0, 0, 0.82, 0.82);
    pen(c, sign);
    c.p.drawEllipse(sign);
    questionMark(c, part(sign, 0.27, 0.16, 0.46, 0.68));
    if (!n.isEmpty())
        numberDisc(c, b, n);
}

void about(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawEllipse(b);
    pen(c, b, 1.4);
    c.p.drawLine(at(b, 0.5, 0.45), at(b, 0.5, 0.78));
    fill(c);
    c.p.drawEllipse(at(b, 0.5, 0.26), b.width() * 0.08, b.width() * 0.08);
}

void errorMark(Canvas& c, const QRectF& b, const QString&)
{
    fill(c);
    c.p.drawEllipse(b);
    c.p.save();
    c.p.setCompositionMode(QPainter::CompositionMode_Clear);
    c.p.setPen(QPen(Qt::black, strokeFor(c, b) * 1.4, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(at(b, 0.5, 0.2), at(b, 0.5, 0.6));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Qt::black);
    c.p.drawEllipse(at(b, 0.5, 0.78), b.width() * 0.08, b.width() * 0.08);
    c.p.restore();
}

void person(Canvas& c, const QRectF& b, const QString&)
{
    fill(c);
    c.p.drawEllipse(at(b, 0.5, 0.26), b.width() * 0.2, b.width() * 0.2);
    QPainterPath body;
    body.moveTo(at(b, 0.1, 1));
    body.arcTo(part(b, 0.1, 0.52, 0.8, 0.96), 180, -180);
    body.closeSubpath();
    c.p.drawPath(body);
}

void personNumbered(Canvas& c, const QRectF& b, const QString& name)
{
    person(c, part(b, 0, 0, 0.8, 0.9), name);
    numberDisc(c, b, digitsOf(name));
}

// A key of the on-screen keyboard with the characters of its set.
void keycap(Canvas& c, const QRectF& b, const QString& name)
{
    static const QMap<QString, QString> sets{{"icon_letters_upcase_wheel", "ABC"}, {"icon_letters_lowcase_wheel", "abc"},
                                             {"icon_figures_wheel", "123"},        {"icon_symbols_full_wheel", "#@&"},
                                             {"icon_symbols_short_wheel", "#"},    {"icon_symbols_short2_wheel", "%"},
                                             {"icon_currencies_wheel", "€$"}};
    pen(c, b);
    c.p.drawRoundedRect(part(b, 0, 0.08, 1, 0.84), 3, 3);
    pen(c, b, 0.6);
    c.p.drawLine(at(b, 0.12, 0.8), at(b, 0.88, 0.8));
    letters(c, part(b, 0.06, 0.12, 0.88, 0.64), sets.value(name), b.height() * 0.45);
}

// Languages: the globe.
void globe(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawEllipse(b);
    pen(c, b, 0.6);
    c.p.drawEllipse(b.center(), b.width() * 0.22, b.height() * 0.5);
    c.p.drawLine(at(b, 0.5, 0), at(b, 0.5, 1));
    c.p.drawLine(at(b, 0, 0.5), at(b, 1, 0.5));
    c.p.drawLine(at(b, 0.1, 0.25), at(b, 0.9, 0.25));
    c.p.drawLine(at(b, 0.1, 0.75), at(b, 0.9, 0.75));
}

void clockFace(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawEllipse(b);
    const QPointF o = b.center();
    c.p.drawLine(o, at(b, 0.5, 0.18));
    c.p.drawLine(o, at(b, 0.75, 0.5));
}

void timeZone(Canvas& c, const QRectF& b, const QString& name)
{
    globe(c, part(b, 0, 0, 0.82, 0.82), name);
    corner(c, b, clockFace, name);
}

// A calendar leaf: its rings, its heading and its day (or a grid of days).
void calendar(Canvas& c, const QRectF& b, const QString& name)
{
    pen(c, b);
    const QRectF leaf = part(b, 0, 0.1, 1, 0.9);
    c.p.drawRect(leaf);
    fill(c);
    c.p.drawRect(part(leaf, 0, 0, 1, 0.25));
    pen(c, b, 1.2);
    c.p.drawLine(at(b, 0.28, 0), at(b, 0.28, 0.2));
    c.p.drawLine(at(b, 0.72, 0), at(b, 0.72, 0.2));
    const QString day = digitsOf(name);
    const QRectF days = part(leaf, 0.05, 0.28, 0.9, 0.7);
    if (!day.isEmpty()) {
        letters(c, days, day, days.height() * 0.95);
        return;
    }
    fill(c);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            c.p.drawRect(QRectF(at(days, 0.08 + 0.24 * col, 0.1 + 0.3 * row), QSizeF(days.width() * 0.14, days.height() * 0.18)));
}

void funnel(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolygon(QPolygonF({at(b, 0, 0.08), at(b, 1, 0.08), at(b, 0.6, 0.52), at(b, 0.6, 0.95), at(b, 0.4, 0.82),
                               at(b, 0.4, 0.52)}));
}

void envelope(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF e = part(b, 0, 0.15, 1, 0.7);
    c.p.drawRect(e);
    c.p.drawPolyline(QPolygonF({e.topLeft(), at(e, 0.5, 0.6), e.topRight()}));
}

void sendMail(Canvas& c, const QRectF& b, const QString& name)
{
    envelope(c, part(b, 0, 0, 0.8, 0.8), name);
    corner(c, b, [](Canvas& c2, const QRectF& b2, const QString&) {
        arrow(c2, b2, at(b2, 0, 0.5), at(b2, 1, 0.5), b2.width() * 0.5);
    }, name);
}

void bubble(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawPolygon(QPolygonF({at(b, 0, 0.05), at(b, 1, 0.05), at(b, 1, 0.72), at(b, 0.45, 0.72), at(b, 0.22, 0.95),
                               at(b, 0.25, 0.72), at(b, 0, 0.72)}));
    pen(c, b, 0.6);
    c.p.drawLine(at(b, 0.18, 0.28), at(b, 0.82, 0.28));
    c.p.drawLine(at(b, 0.18, 0.5), at(b, 0.65, 0.5));
}

// A network: three stations on a line.
void network(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b, 0.9);
    c.p.drawLine(at(b, 0.5, 0.3), at(b, 0.5, 0.6));
    c.p.drawLine(at(b, 0.15, 0.6), at(b, 0.85, 0.6));
    c.p.drawLine(at(b, 0.15, 0.6), at(b, 0.15, 0.75));
    c.p.drawLine(at(b, 0.85, 0.6), at(b, 0.85, 0.75));
    pen(c, b, 0.9);
    c.p.drawRect(part(b, 0.32, 0.02, 0.36, 0.28));
    c.p.drawRect(part(b, 0, 0.75, 0.3, 0.23));
    c.p.drawRect(part(b, 0.7, 0.75, 0.3, 0.23));
}

// The remote relay: a cloud the instrument reaches both ways.
void relay(Canvas& c, const QRectF& b, const QString&)
{
    fill(c);
    QPainterPath cloud;
    cloud.addEllipse(part(b, 0.0, 0.2, 0.4, 0.36));
    cloud.addEllipse(part(b, 0.24, 0.0, 0.5, 0.5));
    cloud.addEllipse(part(b, 0.58, 0.18, 0.42, 0.38));
    cloud.addRect(part(b, 0.2, 0.3, 0.6, 0.26));
    c.p.drawPath(cloud.simplified());
    arrow(c, b, at(b, 0.3, 0.62), at(b, 0.3, 1.0), b.width() * 0.3);
    arrow(c, b, at(b, 0.7, 1.0), at(b, 0.7, 0.62), b.width() * 0.3);
}

void phone(Canvas& c, const QRectF& b, const QString& name)
{
    pen(c, b);
    const QRectF body = part(b, 0.05, 0.15, 0.45, 0.85);
    c.p.drawRoundedRect(body, 2, 2);
    c.p.drawLine(at(b, 0.4, 0.15), at(b, 0.4, 0));
    pen(c, b, 0.6);
    c.p.drawRect(part(body, 0.18, 0.12, 0.64, 0.4));
    bool ok = false;
    const int level = name.right(1).toInt(&ok);
    // The signal's bars beside it: all of them for the plain picture, the level's filled.
    for (int k = 0; k < 4; ++k) {
        const QRectF bar = part(b, 0.58 + 0.11 * k, 0.75 - 0.17 * k, 0.08, 0.25 + 0.17 * k);
        if (!ok || k < level) {
            fill(c);
            c.p.drawRect(bar);
        } else {
            pen(c, b, 0.4);
            c.p.drawRect(bar);
        }
    }
}

void lcd(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawRect(part(b, 0, 0.08, 1, 0.7));
    c.p.drawLine(at(b, 0.3, 0.95), at(b, 0.7, 0.95));
    c.p.drawLine(at(b, 0.5, 0.78), at(b, 0.5, 0.95));
    // Its backlight: a small sun.
    const QPointF o = at(b, 0.5, 0.43);
    const double rr = b.width() * 0.11;
    fill(c);
    c.p.drawEllipse(o, rr, rr);
    pen(c, b, 0.55);
    for (int k = 0; k < 8; ++k) {
        const double a = k * tc_c_pi / 4;
        const QPointF u(std::cos(a), std::sin(a));
        c.p.drawLine(o + u * rr * 1.5, o + u * rr * 2.3);
    }
}

void display(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    const QRectF screen = part(b, 0, 0.08, 1, 0.7);
    c.p.drawRect(screen);
    c.p.drawLine(at(b, 0.3, 0.95), at(b, 0.7, 0.95));
    c.p.drawLine(at(b, 0.5, 0.78), at(b, 0.5, 0.95));
    pen(c, b, 0.7);
    c.p.drawPolyline(curve(part(screen, 0.12, 0.2, 0.76, 0.6), [](double t) { return 0.8 * std::sin(2 * tc_c_pi * t); }));
}

void bulb(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    QPainterPath glass;
    glass.moveTo(at(b, 0.36, 0.7));
    glass.arcTo(part(b, 0.2, 0.05, 0.6, 0.6), 225, -270);
    glass.lineTo(at(b, 0.64, 0.7));
    glass.closeSubpath();
    c.p.drawPath(glass);
    c.p.drawLine(at(b, 0.38, 0.82), at(b, 0.62, 0.82));
    c.p.drawLine(at(b, 0.42, 0.94), at(b, 0.58, 0.94));
    pen(c, b, 0.6);
    c.p.drawLine(at(b, 0.05, 0.35), at(b, 0.13, 0.35));
    c.p.drawLine(at(b, 0.87, 0.35), at(b, 0.95, 0.35));
    c.p.drawLine(at(b, 0.15, 0.06), at(b, 0.21, 0.12));
    c.p.drawLine(at(b, 0.85, 0.06), at(b, 0.79, 0.12));
}

void dice(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawRoundedRect(part(b, 0.02, 0.02, 0.96, 0.96), 4, 4);
    fill(c);
    const double pips[][2] = {{0.27, 0.27}, {0.73, 0.27}, {0.5, 0.5}, {0.27, 0.73}, {0.73, 0.73}};
    for (const auto& pip : pips)
        c.p.drawEllipse(at(b, pip[0], pip[1]), b.width() * 0.09, b.width() * 0.09);
}

void flag(Canvas& c, const QRectF& b, const QString&)
{
    pen(c, b);
    c.p.drawLine(at(b, 0.15, 0.02), at(b, 0.15, 0.98));
    fill(c);
    c.p.drawPolygon(QPolygonF({at(b, 0.15, 0.05), at(b, 0.9, 0.25), at(b, 0.15, 0.5)}));
}

void turn(Canvas& c, const QRectF& b, const QString& name)
{
    const bool clockwise = !name.contains("counter");
    pen(c, b);
    const QRectF ring = part(b, 0.08, 0.08, 0.84, 0.84);
    c.p.drawArc(ring, clockwise ? 120 * 16 : 60 * 16, clockwise ? 300 * 16 : -300 * 16);
    const double a = (clockwise ? 120 : 60) * tc_c_pi / 180;
    const QPointF tip = ring.center() + QPointF(std::cos(a), -std::sin(a)) * ring.width() / 2;
    const QPointF along = clockwise ? QPointF(std::sin(a), std::cos(a)) : QPointF(-std::sin(a), -std::cos(a));
    arrow(c, b, tip - along * b.width() * 0.1, tip + along * b.width() * 0.22, b.width() * 0.32);
}

void swapArrows(Canvas& c, const QRectF& b, const QString&)
{
    arrow(c, b, at(b, 0.05, 0.3), at(b, 0.95, 0.3), b.width() * 0.3);
    arrow(c, b, at(b, 0.95, 0.7), at(b, 0.05, 0.7), b.width() * 0.3);
}

// Transfer: an arrow to its stop.
void transfer(Canvas& c, const QRectF& b, const QString&)
{
    arrow(c, b, at(b, 0.0, 0.5), at(b, 0.78, 0.5), b.width() * 0.4);
    pen(c, b, 1.2);
    c.p.drawLine(at(b, 0.92, 0.1), at(b, 0.92, 0.9));
}

void bluetooth(Canvas& c, const QRectF& b, const QString& name)
{
    pen(c, b);
    const QRectF rune = part(b, 0.22, 0, 0.56, 1);
    c.p.drawPolyline(QPolygonF({at(rune, 0, 0.27), at(rune, 1, 0.72), at(rune, 0.5, 1), at(rune, 0.5, 0),
                                at(rune, 1, 0.27), at(rune, 0, 0.72)}));
    if (name.endsWith("paired")) {
        fill(c);
        c.p.drawEllipse(at(b, 0.08, 0.5), b.width() * 0.07, b.width() * 0.07);
        c.p.drawEllipse(at(b, 0.92, 0.5), b.width() * 0.07, b.width() * 0.07);
    }
}

void cross(Canvas& c, const QRectF& b)
{
    pen(c, b, 0.9);
    c.p.drawLine(b.topLeft(), b.bottomRight());
    c.p.drawLine(b.topRight(), b.bottomLeft());
}

// ---------------------------------------------------------------------------------------------
// The drawings kept from the first set

QPolygonF arrowShape(const QString& dir, const QRectF& r)
{
    const QPointF c = r.center();
    const double h = r.width() / 2;
    if (dir == "up")
        return QPolygonF({{c.x(), r.top()}, {r.right(), c.y() + h / 2}, {r.left(), c.y() + h / 2}});
    if (dir == "down")
        return QPolygonF({{c.x(), r.bottom()}, {r.right(), c.y() - h / 2}, {r.left(), c.y() - h / 2}});
    if (dir == "left")
        return QPolygonF({{r.left(), c.y()}, {c.x() + h / 2, r.top()}, {c.x() + h / 2, r.bottom()}});
    return QPolygonF({{r.right(), c.y()}, {c.x() - h / 2, r.top()}, {c.x() - h / 2, r.bottom()}});
}

void arrows(Canvas& c, const QRectF& in, const QString& name)
{
    const QString d = name.mid(11);
    fill(c);
    if (d == "left_right") {
        c.p.drawPolygon(arrowShape("left", QRectF(in.left(), in.top(), in.width() / 2, in.height())));
        c.p.drawPolygon(arrowShape("right", QRectF(in.center().x(), in.top(), in.width() / 2, in.height())));
    } else if (d == "up_down") {
        c.p.drawPolygon(arrowShape("up", QRectF(in.left(), in.top(), in.width(), in.height() / 2)));
        c.p.drawPolygon(arrowShape("down", QRectF(in.left(), in.center().y(), in.width(), in.height() / 2)));
    } else {
        c.p.drawPolygon(arrowShape(d, in));
    }
}

void pageStep(Canvas& c, const QRectF& in, const QString& name)
{
    fill(c);
    c.p.drawPolygon(arrowShape(name.contains("next") ? "right" : "left", in));
}

void ethernet(Canvas& c, const QRectF& in, const QString&)
{
    // An RJ45 socket with its latch and pins.
    pen(c, in);
    c.p.drawPolygon(QPolygonF({in.topLeft(), in.topRight(), {in.right(), in.bottom() - in.height() * 0.25},
                               {in.right() - in.width() * 0.25, in.bottom() - in.height() * 0.25},
                               {in.right() - in.width() * 0.25, in.bottom()}, {in.left() + in.width() * 0.25, in.bottom()},
                               {in.left() + in.width() * 0.25, in.bottom() - in.height() * 0.25},
                               {in.left(), in.bottom() - in.height() * 0.25}}));
    for (int k = 1; k <= 3; ++k) {
        const double x = in.left() + in.width() * k / 4;
        c.p.drawLine(QPointF(x, in.top() + 1), QPointF(x, in.top() + in.height() * 0.3));
    }
}

void accessPoint(Canvas& c, const QRectF& in, const QString& name)
{
    // An antenna sending both ways.
    pen(c, in);
    const QPointF top(in.center().x(), in.top() + in.height() * 0.3);
    c.p.drawLine(top, QPointF(in.center().x(), in.bottom()));
    c.p.setBrush(c.ink);
    c.p.drawEllipse(top, 1.5, 1.5);
    c.p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 2; ++k) {
        const double rr = in.width() * 0.22 * k;
        c.p.drawArc(QRectF(top.x() - rr, top.y() - rr, 2 * rr, 2 * rr), -40 * 16, 80 * 16);
        c.p.drawArc(QRectF(top.x() - rr, top.y() - rr, 2 * rr, 2 * rr), 140 * 16, 80 * 16);
    }
    // Paired: a station joined to it.
    if (name.endsWith("_paired")) {
        fill(c);
        c.p.drawRect(part(in, 0.72, 0.78, 0.28, 0.22));
    }
    if (name.endsWith("_stop"))
        cross(c, part(in, 0.65, 0.65, 0.35, 0.35));
}

void gpsTarget(Canvas& c, const QRectF& in, const QString& name)
{
    // A target; a dot for satellites in view, a filled centre while locked.
    pen(c, in);
    const double rr = in.width() * 0.4;
    const QPointF o = in.center();
    c.p.drawEllipse(o, rr, rr);
    c.p.drawLine(QPointF(o.x() - rr - 2, o.y()), QPointF(o.x() + rr + 2, o.y()));
    c.p.drawLine(QPointF(o.x(), o.y() - rr - 2), QPointF(o.x(), o.y() + rr + 2));
    c.p.setBrush(c.ink);
    if (name.contains("_sat"))
        c.p.drawEllipse(QPointF(in.right(), in.top()), 2, 2);
    if (name.endsWith("_lock"))
        c.p.drawEllipse(o, rr * 0.45, rr * 0.45);
}

void ntpClock(Canvas& c, const QRectF& in, const QString& name)
{
    // A clock face; a filled centre while locked.
    pen(c, in);
    const double rr = in.width() * 0.45;
    const QPointF o = in.center();
    c.p.drawEllipse(o, rr, rr);
    c.p.drawLine(o, QPointF(o.x(), o.y() - rr * 0.7));
    c.p.drawLine(o, QPointF(o.x() + rr * 0.55, o.y()));
    if (name.endsWith("_lock")) {
        c.p.setBrush(c.ink);
        c.p.drawEllipse(o, rr * 0.3, rr * 0.3);
    }
}

void camera(Canvas& c, const QRectF& in, const QString& name)
{
    // A camera; the lens is filled once the picture is taken.
    pen(c, in);
    const QRectF body(in.left(), in.top() + in.height() * 0.25, in.width(), in.height() * 0.7);
    c.p.drawRoundedRect(body, 2, 2);
    c.p.drawRect(QRectF(in.left() + in.width() * 0.3, in.top() + in.height() * 0.08, in.width() * 0.35, in.height() * 0.17));
    const double rr = body.height() * 0.3;
    if (name != "icon_photo")
        c.p.setBrush(c.ink);
    c.p.drawEllipse(body.center(), rr, rr);
}

void checkbox(Canvas& c, const QRectF& in, const QString& name)
{
    pen(c, in);
    c.p.drawRect(in);
    if (!name.contains("unchecked"))
        c.p.drawPolyline(QPolygonF({{in.left() + in.width() * 0.2, in.center().y()},
                                    {in.center().x() - in.width() * 0.05, in.bottom() - in.height() * 0.2},
                                    {in.right() - in.width() * 0.15, in.top() + in.height() * 0.2}}));
}

void radiobutton(Canvas& c, const QRectF& in, const QString& name)
{
    pen(c, in);
    c.p.drawEllipse(in);
    if (name.endsWith("_checked")) {
        c.p.setBrush(c.ink);
        c.p.drawEllipse(in.center(), in.width() / 4, in.height() / 4);
    }
}

void eye(Canvas& c, const QRectF& in, const QString&)
{
    // An open eye: the lids' almond and the pupil.
    pen(c, in);
    QPainterPath lids;
    lids.moveTo(in.left(), in.center().y());
    lids.quadTo(in.center().x(), in.top() - in.height() * 0.1, in.right(), in.center().y());
    lids.quadTo(in.center().x(), in.bottom() + in.height() * 0.1, in.left(), in.center().y());
    c.p.drawPath(lids);
    c.p.setBrush(c.ink);
    c.p.drawEllipse(in.center(), in.width() * 0.16, in.width() * 0.16);
}

void earthed(Canvas& c, const QRectF&, const QString& name)
{
    // The letter with the earth sign beside it.
    const QRectF& r = c.r;
    pen(c, c.in);
    letters(c, QRectF(r.left(), r.top(), r.width() * 0.5, r.height()), name.contains("small") ? "v" : "V",
            r.height() * 0.5);
    pen(c, c.in, 1.1);
    const double cx = r.left() + r.width() * 0.75;
    const double w = r.width() * 0.22;
    const double y0 = r.top() + r.height() * 0.14;
    c.p.drawLine(QPointF(cx, y0), QPointF(cx, y0 + r.height() * 0.34));
    for (int k = 0; k < 3; ++k) {
        const double y = y0 + r.height() * (0.34 + 0.17 * k);
        const double half = w * (1.0 - 0.33 * k);
        c.p.drawLine(QPointF(cx - half, y), QPointF(cx + half, y));
    }
}

void okMark(Canvas& c, const QRectF& in, const QString&)
{
    pen(c, in);
    c.p.drawPolyline(QPolygonF({{in.left(), in.center().y()}, {in.center().x() - 2, in.bottom()}, {in.right(), in.top()}}));
}

void koMark(Canvas& c, const QRectF& in, const QString&) { cross(c, in); }

void warning(Canvas& c, const QRectF& in, const QString& name)
{
    // An amber sign with a dark mark: both image sets also show it on the black night screen.
    c.p.setPen(QPen(c.ink, c.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p.setBrush(QColor(255, 184, 0));
    c.p.drawPolygon(QPolygonF({{in.center().x(), in.top()}, in.bottomRight(), in.bottomLeft()}));
    c.p.setBrush(Qt::NoBrush);
    c.p.setPen(QPen(QColor(0, 0, 0), c.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (name == "icon_warning_hourglass") {
        // A waiting sign: a small sand glass in place of the exclamation mark.
        const double cx = in.center().x(), w = in.width() * 0.16;
        const double top = in.top() + in.height() * 0.42, bottom = in.bottom() - in.height() * 0.1;
        c.p.setPen(QPen(QColor(0, 0, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        c.p.setBrush(QColor(0, 0, 0));
        c.p.drawPolygon(QPolygonF({{cx - w, top}, {cx + w, top}, {cx - w, bottom}, {cx + w, bottom}}));
    } else {
        c.p.drawLine(QPointF(in.center().x(), in.top() + in.height() * 0.35),
                     QPointF(in.center().x(), in.bottom() - in.height() * 0.3));
        c.p.drawPoint(QPointF(in.center().x(), in.bottom() - in.height() * 0.13));
    }
}

void hourglass(Canvas& c, const QRectF& in, const QString&)
{
    pen(c, in);
    c.p.drawPolygon(QPolygonF({in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight()}));
}

void house(Canvas& c, const QRectF& in, const QString& name)
{
    pen(c, in);
    c.p.drawPolygon(QPolygonF({{in.center().x(), in.top()}, {in.right(), in.center().y()},
                               {in.right() - in.width() * 0.15, in.center().y()}, {in.right() - in.width() * 0.15, in.bottom()},
                               {in.left() + in.width() * 0.15, in.bottom()}, {in.left() + in.width() * 0.15, in.center().y()},
                               {in.left(), in.center().y()}}));
    if (name.endsWith("_update"))
        arrow(c, in, at(in, 0.5, 0.45), at(in, 0.5, 0.95), in.width() * 0.3);
}

void zoom(Canvas& c, const QRectF& in, const QString& name)
{
    pen(c, in);
    const double rr = in.width() * 0.32;
    const QPointF o(in.left() + rr + 1, in.top() + rr + 1);
    c.p.drawEllipse(o, rr, rr);
    c.p.drawLine(o + QPointF(rr * 0.7, rr * 0.7), in.bottomRight());
    c.p.drawLine(o - QPointF(rr * 0.5, 0), o + QPointF(rr * 0.5, 0));
    if (name.contains('+'))
        c.p.drawLine(o - QPointF(0, rr * 0.5), o + QPointF(0, rr * 0.5));
}

void battery(Canvas& c, const QRectF& in, const QString& name)
{
    pen(c, in);
    const QRectF body(in.left(), in.top() + in.height() * 0.2, in.width() * 0.88, in.height() * 0.6);
    c.p.drawRect(body);
    c.p.fillRect(QRectF(body.right(), body.center().y() - 3, in.width() * 0.12, 6), c.ink);
    bool ok = false;
    const int level = name.mid(13).toInt(&ok);
    if (ok)
        c.p.fillRect(QRectF(body.left() + 3, body.top() + 3, (body.width() - 6) * level / 5, body.height() - 6), c.ink);
    if (name.endsWith("red"))
        c.p.fillRect(body.adjusted(3, 3, -3, -3), QColor(255, 0, 0));
    if (name.endsWith("unknowned"))
        questionMark(c, part(body, 0.35, 0.12, 0.3, 0.76));
}

void padlock(Canvas& c, const QRectF& in, const QString& name)
{
    pen(c, in);
    const QRectF body(in.left(), in.center().y(), in.width(), in.height() / 2);
    c.p.setBrush(c.ink);
    c.p.drawRect(body);
    c.p.setBrush(Qt::NoBrush);
    const QRectF shackle(in.left() + in.width() * 0.2, in.top(), in.width() * 0.6, in.height() * 0.9);
    c.p.drawArc(shackle, 0, name.contains("unlocked") ? 120 * 16 : 180 * 16);
}

void wifi(Canvas& c, const QRectF& in, const QString& name)
{
    bool ok = false;
    int level = name.right(1).toInt(&ok);
    if (!ok)
        level = name.endsWith("_stop") ? 0 : 4; // the station picture shows the full signal
    for (int k = 0; k < 4; ++k) {
        const double rr = in.width() * (k + 1) / 8;
        c.p.setPen(QPen(k < level ? c.ink : QColor(128, 128, 128), qMax(2.0, c.r.width() / 16)));
        c.p.drawArc(QRectF(in.center().x() - rr, in.bottom() - rr, 2 * rr, 2 * rr), 45 * 16, 90 * 16);
    }
    if (name.endsWith("_stop"))
        cross(c, part(in, 0.6, 0.0, 0.4, 0.4));
    // The station: the instrument's own end of the link.
    if (name.endsWith("_client")) {
        fill(c);
        c.p.drawRect(part(in, 0.74, 0.0, 0.26, 0.26));
    }
}

// ---------------------------------------------------------------------------------------------
// The table

const Entry tc_c_drawers[] = {
    // Quantities
    {"icon_a", false, quantityOf},
    {"icon_a_reverse", false, quantityOf},
    {"icon_amax", false, quantityOf},
    {"icon_amin", false, quantityOf},
    {"icon_arms", false, quantityOf},
    {"icon_big_u", false, quantityOf},
    {"icon_big_v", false, quantityOf},
    {"icon_petit_u", false, quantityOf},
    {"icon_petit_v", false, quantityOf},
    {"icon_u", false, quantityOf},
    {"icon_v", false, quantityOf},
    {"icon_vrms", false, quantityOf},
    {"icon_vmax", false, quantityOf},
    {"icon_vmin", false, quantityOf},
    {"icon_max", false, maxOnly},
    {"icon_min", false, minOnly},
    {"icon_minmax", false, minMax},
    {"icon_rms", false, rmsOnly},
    {"icon_cf", false, crest},
    {"icon_thd", false, distortion},
    {"icon_pf", false, powerTriangle},
    {"icon_freq", false, period},
    {"icon_50Hz", false, mainsFrequency},
    {"icon_60Hz", false, mainsFrequency},
    {"icon_v_neutre", false, toNeutral},
    {"icon_small_v_neutre", false, toNeutral},
    {"icon_v_ground", false, earthed},
    {"icon_small_v_ground", false, earthed},
    {"icon_v_terre", false, earthed},
    {"icon_sum", false, sigma},
    {"icon_capa", false, capacitor},
    {"icon_self", false, inductor},
    // Signals and events
    {"icon_waveform", false, threePhases},
    {"icon_wave", false, sineOnAxis},
    {"icon_transient", false, spike},
    {"icon_surge", false, impulse},
    {"icon_inrush", false, inrushEnvelope},
    {"icon_dip", false, dipWave},
    {"icon_swell", false, swellWave},
    {"icon_interrupt", false, interruptWave},
    {"icon_rvc", false, rvcStep},
    {"icon_balance", false, unbalance},
    {"icon_fresnel", true, phasors},
    {"icon_harmonic", false, harmonicBars},
    {"icon_inter_harmonic", false, interHarmonicBars},
    {"icon_pwm", false, pulses},
    {"icon_tube", false, tube},
    {"icon_msv_", true, signalling},
    {"icon_saturated", false, saturation},
    {"icon_not_saturated", false, saturation},
    {"icon_template", false, template_},
    {"icon_bulb", false, bulb},
    {"icon_motor", false, motor},
    // Functions
    {"icon_trend", false, trendCurve},
    {"icon_trend1", false, trendNumbered},
    {"icon_trend2", false, trendNumbered},
    {"icon_trend3", false, trendNumbered},
    {"icon_trend4", false, trendNumbered},
    {"icon_trend_from_to", false, cursorsSpan},
    {"icon_trend_next", false, stepNext},
    {"icon_trend_previous", false, stepPrevious},
    {"icon_trend_start", false, toStart},
    {"icon_start", true, start},
    {"icon_pause", true, pause},
    {"icon_quickstart", false, quickStart},
    {"icon_quickstart_conf", false,
     [](Canvas& c, const QRectF& b, const QString& n) {
         quickStart(c, part(b, 0, 0, 0.8, 0.8), n);
         corner(c, b, gear, n);
     }},
    {"icon_alarm", false, bell},
    {"icon_monitoring", false, clipboard},
    {"icon_monitoring_alarm", false, monitoringWith},
    {"icon_monitoring_transient", false, monitoringWith},
    {"icon_monitoring_trend", false, monitoringWith},
    {"icon_energy", false, meter},
    {"icon_energy_consumed", false, energyFlow},
    {"icon_energy_generated", false, energyFlow},
    {"icon_power", false, power},
    {"icon_money", false, money},
    {"icon_calcul", false, calculator},
    {"icon_ratios", false, transformer},
    {"icon_nominal_values", false, nominal},
    {"icon_rtvalues", false, dial},
    {"icon_summary", false, table},
    {"icon_hookup", false, hookup},
    {"icon_colorsa", false, palette},
    {"icon_colorsv", false, palette},
    {"icon_setup", false, gear},
    {"icon_setup_red", false, gear},
    {"icon_setup1", false, gearNumbered},
    {"icon_setup2", false, gearNumbered},
    {"icon_configure", false, spanner},
    {"icon_lcd", false, lcd},
    {"icon_display", false, display},
    {"icon_time", false, clockFace},
    {"icon_time_zone", false, timeZone},
    {"icon_calendar", true, calendar},
    {"icon_language", false, globe},
    {"icon_profile", false, person},
    {"icon_profile_", true, personNumbered},
    {"icon_help", true, help},
    {"icon_about", false, about},
    {"icon_error", false, errorMark},
    {"icon_message", false, bubble},
    {"icon_home", true, house},
    // Media, files, communication
    {"icon_memory", false, chip},
    {"icon_carte_memoire", false, sdCard},
    {"icon_inside", false, insideMemory},
    {"memoire_interne", false, insideMemory},
    {"icon_folder", false, folder},
    {"icon_ejection", false, eject},
    {"icon_update", false, update},
    {"icon_sdtousb", false, sdToUsb},
    {"icon_usb", false, usbTrident},
    {"icon_usb_on", false, usbTrident},
    {"icon_usb_off", false, usbTrident},
    {"icon_usb_key_", true, usbKey},
    {"icon_ethernet", true, ethernet},
    {"icon_wap", true, accessPoint},
    {"icon_wifi", true, wifi},
    {"icon_gsm", true, phone},
    {"icon_network", false, network},
    {"icon_mail", false, envelope},
    {"icon_send_mail", false, sendMail},
    {"icon_hrx", false, relay},
    {"icon_bluetooth_", true, bluetooth},
    {"icon_timesync_gps_", true, gpsTarget},
    {"icon_timesync_ntp_", true, ntpClock},
    {"icon_photo", false, camera},
    {"icon_photo_taken", false, camera},
    {"icon_photo_blink", false, camera},
    // Editing and lists
    {"icon_delete", false, bin},
    {"icon_delete_enter", false, binEnter},
    {"icon_duplicate", false, duplicate},
    {"icon_rename", false, rename},
    {"icon_list", false, listLines},
    {"icon_filter", false, funnel},
    {"icon_dice", false, dice},
    {"icon_flag", false, flag},
    {"icon_clockerwise", false, turn},
    {"icon_counterclockerwise", false, turn},
    {"icon_reverse_sensor", false, swapArrows},
    {"icon_enter_transfer", false, transfer},
    {"icon_back", false, backArrow},
    {"icon_enter", false, enterMark},
    {"icon_backspace", false, backspace},
    {"icon_kbBackspace", false, backspace},
    {"icon_kbClear", false, eraser},
    {"icon_append_char", false, appendChar},
    {"icon_letters_upcase_wheel", false, keycap},
    {"icon_letters_lowcase_wheel", false, keycap},
    {"icon_figures_wheel", false, keycap},
    {"icon_symbols_full_wheel", false, keycap},
    {"icon_symbols_short_wheel", false, keycap},
    {"icon_symbols_short2_wheel", false, keycap},
    {"icon_currencies_wheel", false, keycap},
    {"icon_page", true, pageNumbered},
    {"icon_page_next", false, pageStep},
    {"icon_page_prev", false, pageStep},
    // Controls and states
    {"icon_arrow_", true, arrows},
    {"icon_checkbox", true, checkbox},
    {"icon_radiobutton_", true, radiobutton},
    {"icon_eye", false, eye},
    {"icon_ok", false, okMark},
    {"icon_ko", false, koMark},
    {"icon_warning", true, warning},
    {"icon_hourglass", false, hourglass},
    {"icon_zoom", true, zoom},
    {"icon_battery-", true, battery},
    {"icon_padlock_", true, padlock},
};

} // namespace

QString drawnName(const QString& base)
{
    QString name = base;
    for (const char* suffix : {"_disabled", "_disable", "_night"})
        if (name.endsWith(QLatin1String(suffix)))
            name.chop(int(qstrlen(suffix)));
    // The small header pictures are the same drawings.
    if (name.endsWith("_mini") && !name.startsWith("icon_padlock"))
        name.chop(5);
    return name;
}

const Entry* drawerOf(const QString& base)
{
    const QString name = drawnName(base);
    const Entry* best = nullptr;
    int bestLength = -1;
    for (const Entry& e : tc_c_drawers) {
        const QLatin1String key(e.name);
        if (name == key)
            return &e;
        if (e.family && name.startsWith(key) && key.size() > bestLength) {
            best = &e;
            bestLength = key.size();
        }
    }
    return best;
}

bool isTile(const QString& path)
{
    static const QStringList tiles{"White/icon_alarm", "White/icon_energy", "White/icon_harmonic", "White/icon_inrush",
                                   "White/icon_monitoring", "Black/icon_photo", "Black/icon_photo_disabled",
                                   "White/icon_power", "Black/icon_setup", "White/icon_transient", "White/icon_surge",
                                   "White/icon_surge_disabled", "White/icon_trend", "White/icon_waveform"};
    return tiles.contains(path);
}

QSize sizeOf(const QString& path)
{
    // The header's 16- and 18-pixel slots take images 16 pixels wide.
    static const QStringList narrow{"icon_usb_key_on", "icon_usb_key_off", "icon_usb_on", "icon_usb_off",
                                    "icon_ethernet_on", "icon_ethernet_off", "icon_wap_on", "icon_padlock_locked_mini"};
    const QString base = path.section('/', -1);
    int side = 32;
    if (base.startsWith("icon_arrow_"))
        side = 16;
    else if (path.startsWith("Sensors/"))
        side = 64;
    else if (path.contains("800x600") || isTile(path))
        side = 48;
    const int width =
        (narrow.contains(base) || base.startsWith("icon_wifi_xs") || base.startsWith("icon_timesync")) ? 16 : side;
    return {width, side};
}

QColor inkOf(const QString& path)
{
    const QString base = path.section('/', -1);
    QColor ink = path.startsWith("White") ? QColor(255, 255, 255)
               : path.startsWith("Red")   ? QColor(255, 0, 0)
                                          : QColor(0, 0, 0);
    if (base.contains("_disabled") || base.endsWith("_disable") || base.endsWith("_off") || base.endsWith("_stop"))
        ink = QColor(128, 128, 128);
    if (base.endsWith("_red") || base == "icon_error")
        ink = QColor(255, 0, 0);
    // The verdict marks keep their colours in both image sets: the night screen shows the
    // day pictures of them on black.
    if (base == "icon_ok")
        ink = QColor(0, 176, 0);
    if (base == "icon_ko")
        ink = QColor(224, 0, 0);
    return ink;
}

namespace {

// Current sensor pictures: the jaw of a clamp, the loop of a flexible sensor or the box of the
// three-phase adapter, with the sensor's short name below.
void drawSensor(Canvas& c, const QString& base)
{
    const QRectF& r = c.r;
    c.p.setPen(QPen(c.ink, qMax(2.0, r.width() / 20), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p.setBrush(Qt::NoBrush);
    const QRectF art(r.left() + r.width() * 0.1, r.top(), r.width() * 0.8, r.height() * 0.72);
    const QPointF o = art.center();
    const double rr = qMin(art.width(), art.height()) * 0.32;
    if (base == "flex") {
        c.p.drawEllipse(o, rr * 1.3, rr);
        c.p.drawLine(QPointF(o.x(), o.y() + rr), QPointF(o.x(), art.bottom()));
    } else if (base == "adapter") {
        const QRectF box(art.left(), o.y() - rr, art.width(), 2 * rr);
        c.p.drawRoundedRect(box, 3, 3);
        for (int k = 0; k < 4; ++k)
            c.p.drawEllipse(QPointF(box.left() + box.width() * (k + 0.5) / 4, o.y()), rr / 4, rr / 4);
    } else {
        // A clamp: an open jaw (wider for the big clamps) over its handle.
        const bool big = base == "kt_clamp" || base == "kd" || base == "kw90";
        const double jaw = big ? rr * 1.15 : rr;
        const QRectF ring(o.x() - jaw, art.top() + 2, 2 * jaw, 2 * jaw);
        c.p.drawArc(ring, 110 * 16, 320 * 16);
        const QRectF handle(o.x() - jaw * 0.35, ring.bottom() - 2, jaw * 0.7, art.bottom() - ring.bottom() + 2);
        c.p.setBrush(c.ink);
        c.p.drawRoundedRect(handle, 2, 2);
        c.p.setBrush(Qt::NoBrush);
    }
    static const QMap<QString, QString> names{{"kp", "KP"},     {"kb_clamp", "KB"}, {"kt_clamp", "KT"},
                                              {"flex", "FLEX"}, {"kd", "KD"},       {"kh70", "KH70"},
                                              {"adapter", "3φ"}, {"kh72", "KH72"},  {"kw90", "KW90"}};
    letters(c, QRectF(r.left(), art.bottom(), r.width(), r.bottom() - art.bottom()), names.value(base, base.left(4).toUpper()),
            r.height() * 0.2);
}

} // namespace

QImage render(const QString& path, bool withLetters)
{
    const QString base = path.section('/', -1);
    const bool sensor = path.startsWith("Sensors/");
    const Entry* entry = sensor ? nullptr : drawerOf(base);
    if (!sensor && !entry)
        return {};
    const QSize size = sizeOf(path);
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    // Narrow header images are drawn in the square centred on them.
    const double side = qMin(r.width(), r.height());
    const QRectF sq(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    QRectF in = sq.adjusted(sq.width() / 8, sq.height() / 8, -sq.width() / 8, -sq.height() / 8);
    double stroke = sq != r ? 1.5 : qMax(2.0, r.width() / 14);
    // The large pictures of the home tiles also stand in 32-pixel-high slots (the night screen's
    // set-up menu, titles), which show their middle rows only: they keep to those.
    if (isTile(path)) {
        in = QRectF(r.center().x() - tc_c_tileContent / 2, r.center().y() - tc_c_tileContent / 2, tc_c_tileContent,
                    tc_c_tileContent);
        stroke = 2.6;
    }
    Canvas c{p, r, in, inkOf(path), stroke, withLetters};
    if (sensor)
        drawSensor(c, base);
    else
        entry->draw(c, in, drawnName(base));
    p.end();
    return img;
}

QStringList listedPaths(const QString& imagesRoot)
{
    QFile list(imagesRoot + "/tools/nxiconpaths.txt");
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace NxIconDraw
