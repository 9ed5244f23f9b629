// Quantities and signals: the letters of what is measured over its wave, the events on a wave
// (dip, swell, interruption, transient, surge, inrush), phasors, harmonics.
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

} // namespace Shapes
} // namespace NxIconDraw
