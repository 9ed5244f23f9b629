#include "nxicondraw.h"
#include "nxiconshapes.h"

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QSvgGenerator>

namespace NxIconDraw {

namespace {

using namespace Shapes;

// The content square of a home tile's picture: the middle rows a 32-pixel slot shows.
constexpr double tc_c_tileContent = 28;

// The drawer of every image name: one row per name, or per family of names (true: every name
// that starts with it).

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

bool paint(QPainter& p, const QString& path, bool withLetters)
{
    const QString base = path.section('/', -1);
    const bool sensor = path.startsWith("Sensors/");
    const Entry* entry = sensor ? nullptr : drawerOf(base);
    if (!sensor && !entry)
        return false;
    const QSize size = sizeOf(path);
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
    return true;
}

QImage render(const QString& path, bool withLetters)
{
    QImage img(sizeOf(path), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    if (!paint(p, path, withLetters))
        return {};
    p.end();
    return img;
}

bool isScalable(const QString& path)
{
    return path.contains("/800x600/");
}

QByteArray renderSvg(const QString& path)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(sizeOf(path));
    svg.setViewBox(QRect(QPoint(0, 0), sizeOf(path)));
    svg.setTitle(path.section('/', -1));
    QPainter p(&svg);
    if (!paint(p, path, true))
        return {};
    p.end();
    return out.data();
}

QStringList listedPaths(const QString& imagesRoot)
{
    QFile list(imagesRoot + "/tools/nxiconpaths.txt");
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace NxIconDraw

