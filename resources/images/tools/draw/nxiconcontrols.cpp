// Controls and states: arrows, check boxes, radio buttons, verdicts, warnings, battery, padlock,
// Wi-Fi, network links and the camera.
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

} // namespace Shapes
} // namespace NxIconDraw
