// Draws the interface images named in nxiconpaths.txt and writes their resource file.
// Build and run from the repository root:
//   g++ -std=c++17 -fPIC resources/images/tools/nxicongen.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/nxicongen
//   QT_QPA_PLATFORM=offscreen /tmp/nxicongen resources/images src/application/View/nxuiimages.qrc
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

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

// Short label for the images without a drawing of their own.
QString labelOf(QString base)
{
    base.remove("icon_").remove("_disabled").remove("_night").remove("_mini");
    static const QMap<QString, QString> labels{
        {"a", "A"}, {"a_reverse", "-A"}, {"amax", "Amax"}, {"amin", "Amin"}, {"arms", "Arms"}, {"big_u", "U"},
        {"big_v", "V"}, {"petit_u", "u"}, {"petit_v", "v"}, {"u", "U"}, {"v", "V"}, {"cf", "CF"}, {"thd", "THD"},
        {"pf", "PF"}, {"rms", "RMS"}, {"vrms", "Vrms"}, {"vmax", "Vmax"}, {"vmin", "Vmin"}, {"max", "MAX"},
        {"min", "MIN"}, {"minmax", "±"}, {"50Hz", "50Hz"}, {"60Hz", "60Hz"}, {"freq", "Hz"}, {"msv_3k", "3k"},
        {"msv_150k", "150k"}, {"sum", "Σ"}, {"calcul", "f(x)"}, {"money", "€"}, {"capa", "C"}, {"self", "L"},
        {"dip", "Dip"}, {"swell", "Swl"}, {"interrupt", "Int"}, {"rvc", "RVC"}, {"pwm", "PWM"}, {"hrx", "HRX"},
        {"inter_harmonic", "IH"}, {"harmonic", "H"}, {"balance", "Unb"}, {"back", "↩"}, {"enter", "↵"},
        {"backspace", "⌫"}, {"kbBackspace", "⌫"}, {"kbClear", "C"}, {"append_char", "+a"}, {"help", "?"},
        {"about", "i"}, {"v_neutre", "VN"},
        {"small_v_neutre", "vN"}, {"page1", "1"}, {"page2", "2"}, {"page3", "3"}, {"page4", "4"}, {"page5", "5"},
        {"profile_1", "P1"}, {"profile_2", "P2"}, {"profile_3", "P3"}, {"profile_4", "P4"}, {"ratios", "1:n"},
        {"nominal_values", "Un"}, {"error", "!"}, {"language", "Aa"}, {"letters_upcase_wheel", "ABC"},
        {"letters_lowcase_wheel", "abc"}, {"figures_wheel", "123"}, {"symbols_full_wheel", "#@"},
        {"symbols_short_wheel", "#"}, {"symbols_short2_wheel", "%"}, {"currencies_wheel", "€$"},
        {"energy", "Wh"}, {"energy_consumed", "Wh+"}, {"energy_generated", "Wh-"}, {"power", "W"},
        {"inrush", "In"}, {"transient", "Tr"}, {"surge", "Sg"}, {"trend", "Tnd"}, {"waveform", "∿"},
        {"wave", "∿"}, {"fresnel", "φ"}, {"fresnel_red", "φ"}, {"motor", "M"}, {"tube", "Tb"}, {"lcd", "LCD"},
        {"display", "Disp"}, {"gsm", "GSM"}, {"wap", "AP"}, {"usb", "USB"}, {"sdtousb", "SD>U"},
        {"ethernet", "LAN"}, {"network", "Net"}, {"mail", "@"}, {"send_mail", "@>"}, {"message", "Msg"},
        {"monitoring", "Mon"}, {"template", "Tpl"}, {"summary", "Sum"}, {"rtvalues", "RT"}, {"time", "◷"},
        {"time_zone", "TZ"}, {"calendar", "Cal"}, {"filter", "Flt"}, {"quickstart", "QS"}, {"hookup", "3φ"},
        {"colorsa", "Col A"}, {"colorsv", "Col V"}, {"memory", "Mem"}, {"carte_memoire", "SD"},
        {"memoire_interne", "Int"}, {"inside", "In"}, {"folder", "Dir"}, {"photo", "Cam"}, {"photo_taken", "Cam"},
        {"photo_blink", "Cam"}, {"ejection", "⏏"}, {"update", "Upd"}, {"home", "⌂"}, {"home_update", "⌂"},
        {"setup", "⚙"}, {"setup1", "⚙1"}, {"setup2", "⚙2"}, {"setup_red", "⚙"}, {"configure", "⚙"},
        {"delete", "Del"}, {"delete_enter", "Del"}, {"duplicate", "Dup"}, {"rename", "Ren"}, {"list", "≡"},
        {"dice", "⚄"}, {"bulb", "☼"}, {"flag", "⚑"}, {"clockerwise", "↻"},
        {"counterclockerwise", "↺"}, {"reverse_sensor", "⇄"}, {"profile", "Prf"}, {"start", "▶"},
        {"pause", "❚❚"}, {"trend_start", "|◀"}, {"trend_next", "▶"}, {"trend_previous", "◀"},
        {"trend_from_to", "↔"}, {"enter_transfer", "⇥"}, {"gps", "GPS"}, {"ntp", "NTP"}, {"not_saturated", "~"},
        {"saturated", "SAT"}, {"bluetooth", "BT"}, {"battery", "Bat"}};
    for (auto it = labels.constBegin(); it != labels.constEnd(); ++it)
        if (base == it.key())
            return it.value();
    if (base.startsWith("timesync_gps"))
        return "GPS";
    if (base.startsWith("timesync_ntp"))
        return "NTP";
    if (base.startsWith("calendar"))
        return "Cal" + base.mid(8);
    if (base.startsWith("help"))
        return "?" + base.mid(4);
    if (base.startsWith("trend"))
        return "T" + base.mid(5);
    const QStringList words = base.split('_', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString("?") : words.first().left(3);
}

void drawGlyph(QPainter& p, const QString& base, const QRectF& r, const QColor& ink)
{
    p.setPen(QPen(ink, qMax(2.0, r.width() / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QString b = QString(base).remove("_disabled");
    // Narrow header images are drawn in the square centred on them.
    const double side = qMin(r.width(), r.height());
    const QRectF sq(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    const QRectF in = sq.adjusted(sq.width() / 8, sq.height() / 8, -sq.width() / 8, -sq.height() / 8);
    if (sq != r) {
        p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    if (b.startsWith("icon_usb_key")) {
        // A key: body below, connector with its two contacts above.
        const QRectF body(in.left() + in.width() * 0.1, in.top() + in.height() * 0.4, in.width() * 0.8, in.height() * 0.6);
        p.setBrush(ink);
        p.drawRoundedRect(body, 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        const QRectF plug(in.left() + in.width() * 0.25, in.top(), in.width() * 0.5, in.height() * 0.4);
        p.drawRect(plug);
        p.fillRect(QRectF(plug.left() + plug.width() * 0.2, plug.top() + plug.height() * 0.3, 1.5, 1.5), ink);
        p.fillRect(QRectF(plug.right() - plug.width() * 0.2 - 1.5, plug.top() + plug.height() * 0.3, 1.5, 1.5), ink);
        return;
    }
    if ((b.startsWith("icon_usb_") || b == "icon_usb") && !b.startsWith("icon_usb_key")) {
        // The USB trident.
        const double cx = in.center().x();
        p.drawLine(QPointF(cx, in.bottom()), QPointF(cx, in.top() + in.height() * 0.2));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({{cx, in.top()}, {cx + in.width() * 0.18, in.top() + in.height() * 0.22},
                                 {cx - in.width() * 0.18, in.top() + in.height() * 0.22}}));
        p.drawEllipse(QPointF(cx, in.bottom()), in.width() * 0.12, in.width() * 0.12);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{cx, in.top() + in.height() * 0.75}, {in.left(), in.top() + in.height() * 0.55},
                                  {in.left(), in.top() + in.height() * 0.4}}));
        p.drawPolyline(QPolygonF({{cx, in.top() + in.height() * 0.65}, {in.right(), in.top() + in.height() * 0.45},
                                  {in.right(), in.top() + in.height() * 0.3}}));
        return;
    }
    if (b.startsWith("icon_ethernet")) {
        // An RJ45 socket with its latch and pins.
        p.drawPolygon(QPolygonF({in.topLeft(), in.topRight(), {in.right(), in.bottom() - in.height() * 0.25},
                                 {in.right() - in.width() * 0.25, in.bottom() - in.height() * 0.25},
                                 {in.right() - in.width() * 0.25, in.bottom()}, {in.left() + in.width() * 0.25, in.bottom()},
                                 {in.left() + in.width() * 0.25, in.bottom() - in.height() * 0.25},
                                 {in.left(), in.bottom() - in.height() * 0.25}}));
        for (int k = 1; k <= 3; ++k) {
            const double x = in.left() + in.width() * k / 4;
            p.drawLine(QPointF(x, in.top() + 1), QPointF(x, in.top() + in.height() * 0.3));
        }
        return;
    }
    if (b.startsWith("icon_wap")) {
        // An antenna sending both ways.
        const QPointF top(in.center().x(), in.top() + in.height() * 0.3);
        p.drawLine(top, QPointF(in.center().x(), in.bottom()));
        p.setBrush(ink);
        p.drawEllipse(top, 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        for (int k = 1; k <= 2; ++k) {
            const double rr = in.width() * 0.22 * k;
            p.drawArc(QRectF(top.x() - rr, top.y() - rr, 2 * rr, 2 * rr), -40 * 16, 80 * 16);
            p.drawArc(QRectF(top.x() - rr, top.y() - rr, 2 * rr, 2 * rr), 140 * 16, 80 * 16);
        }
        return;
    }
    if (b.startsWith("icon_timesync_gps")) {
        // A target; a dot for satellites in view, a filled centre while locked.
        const double rr = in.width() * 0.4;
        const QPointF c = in.center();
        p.drawEllipse(c, rr, rr);
        p.drawLine(QPointF(c.x() - rr - 2, c.y()), QPointF(c.x() + rr + 2, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - rr - 2), QPointF(c.x(), c.y() + rr + 2));
        p.setBrush(ink);
        if (b.contains("_sat"))
            p.drawEllipse(QPointF(in.right(), in.top()), 2, 2);
        if (b.endsWith("_lock") || b.endsWith("_on"))
            p.drawEllipse(c, rr * 0.45, rr * 0.45);
        return;
    }
    if (b.startsWith("icon_timesync_ntp")) {
        // A clock face; a filled centre while locked.
        const double rr = in.width() * 0.45;
        const QPointF c = in.center();
        p.drawEllipse(c, rr, rr);
        p.drawLine(c, QPointF(c.x(), c.y() - rr * 0.7));
        p.drawLine(c, QPointF(c.x() + rr * 0.55, c.y()));
        if (b.endsWith("_lock")) {
            p.setBrush(ink);
            p.drawEllipse(c, rr * 0.3, rr * 0.3);
        }
        return;
    }
    if (b == "icon_photo" || b == "icon_photo_taken" || b == "icon_photo_blink") {
        // A camera; the lens is filled once the picture is taken.
        const QRectF body(in.left(), in.top() + in.height() * 0.25, in.width(), in.height() * 0.7);
        p.drawRoundedRect(body, 2, 2);
        p.drawRect(QRectF(in.left() + in.width() * 0.3, in.top() + in.height() * 0.08, in.width() * 0.35,
                          in.height() * 0.17));
        const double rr = body.height() * 0.3;
        if (b != "icon_photo")
            p.setBrush(ink);
        p.drawEllipse(body.center(), rr, rr);
        return;
    }
    if (b.startsWith("icon_arrow_")) {
        const QString d = b.mid(11);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        if (d == "left_right") {
            p.drawPolygon(arrowShape("left", QRectF(in.left(), in.top(), in.width() / 2, in.height())));
            p.drawPolygon(arrowShape("right", QRectF(in.center().x(), in.top(), in.width() / 2, in.height())));
        } else if (d == "up_down") {
            p.drawPolygon(arrowShape("up", QRectF(in.left(), in.top(), in.width(), in.height() / 2)));
            p.drawPolygon(arrowShape("down", QRectF(in.left(), in.center().y(), in.width(), in.height() / 2)));
        } else {
            p.drawPolygon(arrowShape(d, in));
        }
    } else if (b.startsWith("icon_checkbox")) {
        p.drawRect(in);
        if (b.contains("unchecked") == false) {
            p.drawPolyline(QPolygonF({{in.left() + in.width() * 0.2, in.center().y()},
                                      {in.center().x() - in.width() * 0.05, in.bottom() - in.height() * 0.2},
                                      {in.right() - in.width() * 0.15, in.top() + in.height() * 0.2}}));
        }
    } else if (b.startsWith("icon_radiobutton")) {
        p.drawEllipse(in);
        if (b.endsWith("_checked")) {
            p.setBrush(ink);
            p.drawEllipse(in.center(), in.width() / 4, in.height() / 4);
        }
    } else if (b == "icon_eye") {
        // An open eye: the lids' almond and the pupil (the font has no eye character).
        QPainterPath lids;
        lids.moveTo(in.left(), in.center().y());
        lids.quadTo(in.center().x(), in.top() - in.height() * 0.1, in.right(), in.center().y());
        lids.quadTo(in.center().x(), in.bottom() + in.height() * 0.1, in.left(), in.center().y());
        p.drawPath(lids);
        p.setBrush(ink);
        p.drawEllipse(in.center(), in.width() * 0.16, in.width() * 0.16);
    } else if (b.endsWith("_ground") || b == "icon_v_terre") {
        // The letter with the earth sign beside it (the font has no earth character).
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(int(r.height() * 0.62));
        p.setFont(f);
        p.drawText(QRectF(r.left(), r.top(), r.width() * 0.55, r.height()), Qt::AlignCenter,
                   b.contains("small") ? QStringLiteral("v") : QStringLiteral("V"));
        const double cx = r.left() + r.width() * 0.78;
        const double w = r.width() * 0.18;
        const double y0 = r.top() + r.height() * 0.3;
        p.drawLine(QPointF(cx, y0), QPointF(cx, y0 + r.height() * 0.2));
        for (int k = 0; k < 3; ++k) {
            const double y = y0 + r.height() * (0.2 + 0.14 * k);
            const double half = w * (1.0 - 0.33 * k);
            p.drawLine(QPointF(cx - half, y), QPointF(cx + half, y));
        }
    } else if (b == "icon_ok") {
        p.drawPolyline(QPolygonF({{in.left(), in.center().y()}, {in.center().x() - 2, in.bottom()}, {in.right(), in.top()}}));
    } else if (b == "icon_ko") {
        p.drawLine(in.topLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomLeft());
    } else if (b == "icon_alarm") {
        QPainterPath bell;
        bell.moveTo(in.left(), in.bottom() - in.height() * 0.2);
        bell.cubicTo(in.left() + in.width() * 0.2, in.center().y(), in.left() + in.width() * 0.1, in.top(),
                     in.center().x(), in.top());
        bell.cubicTo(in.right() - in.width() * 0.1, in.top(), in.right() - in.width() * 0.2, in.center().y(),
                     in.right(), in.bottom() - in.height() * 0.2);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(in.center().x(), in.bottom() - in.height() * 0.05), in.width() / 10, in.height() / 10);
    } else if (b.startsWith("icon_warning")) {
        // An amber sign with a dark mark: both image sets also show it on the black night screen.
        p.setBrush(QColor(255, 184, 0));
        p.drawPolygon(QPolygonF({{in.center().x(), in.top()}, in.bottomRight(), in.bottomLeft()}));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0), qMax(2.0, r.width() / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (b == "icon_warning_hourglass") {
            // A waiting sign: a small sand glass in place of the exclamation mark.
            const double cx = in.center().x(), w = in.width() * 0.16;
            const double top = in.top() + in.height() * 0.42, bottom = in.bottom() - in.height() * 0.1;
            p.setPen(QPen(QColor(0, 0, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0, 0, 0));
            p.drawPolygon(QPolygonF({{cx - w, top}, {cx + w, top}, {cx - w, bottom}, {cx + w, bottom}}));
        } else {
            p.drawLine(QPointF(in.center().x(), in.top() + in.height() * 0.35),
                       QPointF(in.center().x(), in.bottom() - in.height() * 0.3));
            p.drawPoint(QPointF(in.center().x(), in.bottom() - in.height() * 0.13));
        }
    } else if (b.startsWith("icon_hourglass")) {
        p.drawPolygon(QPolygonF({in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight()}));
    } else if (b == "icon_home" || b == "icon_home_update") {
        p.drawPolygon(QPolygonF({{in.center().x(), in.top()}, {in.right(), in.center().y()},
                                 {in.right() - in.width() * 0.15, in.center().y()}, {in.right() - in.width() * 0.15, in.bottom()},
                                 {in.left() + in.width() * 0.15, in.bottom()}, {in.left() + in.width() * 0.15, in.center().y()},
                                 {in.left(), in.center().y()}}));
    } else if (b.startsWith("icon_zoom")) {
        const double rr = in.width() * 0.32;
        const QPointF c(in.left() + rr + 1, in.top() + rr + 1);
        p.drawEllipse(c, rr, rr);
        p.drawLine(c + QPointF(rr * 0.7, rr * 0.7), in.bottomRight());
        p.drawLine(c - QPointF(rr * 0.5, 0), c + QPointF(rr * 0.5, 0));
        if (b.contains('+'))
            p.drawLine(c - QPointF(0, rr * 0.5), c + QPointF(0, rr * 0.5));
    } else if (b.startsWith("icon_page_next") || b.startsWith("icon_page_prev")) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(arrowShape(b.contains("next") ? "right" : "left", in));
    } else if (b.startsWith("icon_battery")) {
        const QRectF body(in.left(), in.top() + in.height() * 0.2, in.width() * 0.88, in.height() * 0.6);
        p.drawRect(body);
        p.fillRect(QRectF(body.right(), body.center().y() - 3, in.width() * 0.12, 6), ink);
        bool ok = false;
        const int level = b.mid(13).toInt(&ok);
        if (ok)
            p.fillRect(QRectF(body.left() + 3, body.top() + 3, (body.width() - 6) * level / 5, body.height() - 6), ink);
        if (b.endsWith("red"))
            p.fillRect(body.adjusted(3, 3, -3, -3), QColor(255, 0, 0));
    } else if (b.startsWith("icon_padlock")) {
        const QRectF body(in.left(), in.center().y(), in.width(), in.height() / 2);
        p.setBrush(ink);
        p.drawRect(body);
        p.setBrush(Qt::NoBrush);
        const QRectF shackle(in.left() + in.width() * 0.2, in.top(), in.width() * 0.6, in.height() * 0.9);
        p.drawArc(shackle, 0, b.contains("unlocked") ? 120 * 16 : 180 * 16);
    } else if (b.startsWith("icon_wifi")) {
        const int level = b.right(1).toInt();
        for (int k = 0; k < 4; ++k) {
            const double rr = in.width() * (k + 1) / 8;
            p.setPen(QPen(k < level ? ink : QColor(128, 128, 128), qMax(2.0, r.width() / 16)));
            p.drawArc(QRectF(in.center().x() - rr, in.bottom() - rr, 2 * rr, 2 * rr), 45 * 16, 90 * 16);
        }
    } else {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        const QString label = labelOf(b);
        f.setPixelSize(int(r.height() * (label.size() <= 2 ? 0.62 : label.size() == 3 ? 0.42 : 0.32)));
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, label);
    }
}

// Current sensor pictures: the jaw of a clamp, the loop of a flexible sensor or the box of the
// three-phase adapter, with the sensor's short name below.
void drawSensor(QPainter& p, const QString& base, const QRectF& r, const QColor& ink)
{
    p.setPen(QPen(ink, qMax(2.0, r.width() / 20), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF art(r.left() + r.width() * 0.1, r.top(), r.width() * 0.8, r.height() * 0.72);
    const QPointF c = art.center();
    const double rr = qMin(art.width(), art.height()) * 0.32;
    if (base == "flex") {
        p.drawEllipse(c, rr * 1.3, rr);
        p.drawLine(QPointF(c.x(), c.y() + rr), QPointF(c.x(), art.bottom()));
    } else if (base == "adapter") {
        const QRectF box(art.left(), c.y() - rr, art.width(), 2 * rr);
        p.drawRoundedRect(box, 3, 3);
        for (int k = 0; k < 4; ++k)
            p.drawEllipse(QPointF(box.left() + box.width() * (k + 0.5) / 4, c.y()), rr / 4, rr / 4);
    } else {
        // A clamp: an open jaw (wider for the big clamps) over its handle.
        const bool big = base == "kt_clamp" || base == "kd" || base == "kw90";
        const double jaw = big ? rr * 1.15 : rr;
        const QRectF ring(c.x() - jaw, art.top() + 2, 2 * jaw, 2 * jaw);
        p.drawArc(ring, 110 * 16, 320 * 16);
        const QRectF handle(c.x() - jaw * 0.35, ring.bottom() - 2, jaw * 0.7, art.bottom() - ring.bottom() + 2);
        p.setBrush(ink);
        p.drawRoundedRect(handle, 2, 2);
        p.setBrush(Qt::NoBrush);
    }
    static const QMap<QString, QString> names{{"kp", "KP"},     {"kb_clamp", "KB"}, {"kt_clamp", "KT"},
                                              {"flex", "FLEX"}, {"kd", "KD"},       {"kh70", "KH70"},
                                              {"adapter", "3φ"}, {"kh72", "KH72"},  {"kw90", "KW90"}};
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.2));
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(r.left(), art.bottom(), r.width(), r.bottom() - art.bottom()), Qt::AlignCenter,
               names.value(base, base.left(4).toUpper()));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    QFile list(root + "/tools/nxiconpaths.txt");
    if (!list.open(QIODevice::ReadOnly))
        return 1;
    QStringList paths = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList tiles{"White/icon_alarm", "White/icon_energy", "White/icon_harmonic", "White/icon_inrush",
                            "White/icon_monitoring", "Black/icon_photo", "Black/icon_photo_disabled",
                            "White/icon_power", "Black/icon_setup", "White/icon_transient", "White/icon_surge",
                            "White/icon_surge_disabled", "White/icon_trend", "White/icon_waveform"};
    QFile qrc(QString::fromLocal8Bit(argv[2]));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/NxApp/images\">\n";
    for (const QString& path : paths) {
        const QString base = path.section('/', -1);
        int side = 32;
        if (base.startsWith("icon_arrow_"))
            side = 16;
        else if (path.startsWith("Sensors/"))
            side = 64;
        else if (path.contains("800x600") || tiles.contains(path))
            side = 48;
        // The header's 16- and 18-pixel slots take images 16 pixels wide.
        static const QStringList narrow{"icon_usb_key_on", "icon_usb_key_off", "icon_usb_on", "icon_usb_off",
                                        "icon_ethernet_on", "icon_ethernet_off", "icon_wap_on",
                                        "icon_padlock_locked_mini"};
        const int width =
            (narrow.contains(base) || base.startsWith("icon_wifi_xs") || base.startsWith("icon_timesync")) ? 16 : side;
        QImage img(width, side, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QColor ink = path.startsWith("White") ? QColor(255, 255, 255)
                   : path.startsWith("Red")   ? QColor(255, 0, 0)
                                              : QColor(0, 0, 0);
        if (base.contains("_disabled") || base.endsWith("_off") || base.endsWith("_stop"))
            ink = QColor(128, 128, 128);
        if (base.endsWith("_red") || base == "icon_error")
            ink = QColor(255, 0, 0);
        // The verdict marks keep their colours in both image sets: the night screen shows the
        // day pictures of them on black.
        if (base == "icon_ok")
            ink = QColor(0, 176, 0);
        if (base == "icon_ko")
            ink = QColor(224, 0, 0);
        if (path.startsWith("Sensors/"))
            drawSensor(p, base, QRectF(1, 1, width - 2, side - 2), ink);
        else
            drawGlyph(p, base, QRectF(1, 1, width - 2, side - 2), ink);
        p.end();
        const QString file = root + "/" + path + ".png";
        QDir().mkpath(QFileInfo(file).path());
        if (!img.save(file, "PNG"))
            return 1;
        out << "    <file alias=\"" << path << ".png\">../../../resources/images/" << path << ".png</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    return 0;
}
