// Media, files, communication and editing: cards, folders, mail, keys of the on-screen keyboard,
// help, calendar, clock.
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
    QPainterPath cloud;
    cloud.addRoundedRect(part(b, 0.12, 0.3, 0.76, 0.26), 3, 3);
    for (const QRectF& puff : {part(b, 0.0, 0.22, 0.4, 0.34), part(b, 0.22, 0.0, 0.5, 0.5), part(b, 0.58, 0.18, 0.42, 0.38)}) {
        QPainterPath one;
        one.addEllipse(puff);
        cloud = cloud.united(one);
    }
    pen(c, b);
    c.p.drawPath(cloud);
    arrow(c, b, at(b, 0.32, 0.64), at(b, 0.32, 1.0), b.width() * 0.26);
    arrow(c, b, at(b, 0.68, 1.0), at(b, 0.68, 0.64), b.width() * 0.26);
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

} // namespace Shapes
} // namespace NxIconDraw
