// The drawings of the interface images: one drawer per image name (or family of names), each
// a small picture painted from code, so that every colour set and size comes out of one place.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

namespace NxIconDraw {

// Where and how a drawer paints: the image's rectangle, its square and the inner square the
// pictures keep to, the ink, the stroke width, and whether letters and figures are painted
// (left out, a picture must still show its drawing).
struct Canvas {
    QPainter& p;
    QRectF r;
    QRectF in;
    QColor ink;
    double stroke;
    bool letters;
};

using Drawer = void (*)(Canvas& c, const QRectF& box, const QString& name);

struct Entry {
    const char* name;
    bool family; // true: every name that starts with it
    Drawer draw;
};

// The drawer of an image name ("icon_dip", "icon_calendar3"), or nullptr when none draws it.
const Entry* drawerOf(const QString& base);

// The name a drawer is looked up by: the file name less the state and set suffixes that only
// change the ink ("_disabled", "_night").
QString drawnName(const QString& base);

// The 48-pixel pictures of the home tiles ("White/icon_trend"), drawn within their middle
// 32 rows.
bool isTile(const QString& path);

// Image size and ink of a listed path ("White/New/icon_dip").
QSize sizeOf(const QString& path);
QColor inkOf(const QString& path);

// Paints a listed path's picture on a device of its size; false when no drawer knows its name.
bool paint(QPainter& p, const QString& path, bool letters = true);

// The image of a listed path; a null image when no drawer knows its name.
QImage render(const QString& path, bool letters = true);

// The pictures a screen shows at any size (the monitoring dashboard's tiles): written as SVG
// too, drawn by the same drawer, so that the screen draws them at the size it shows them.
bool isScalable(const QString& path);
QByteArray renderSvg(const QString& path);

// The paths listed in <imagesRoot>/tools/nxiconpaths.txt.
QStringList listedPaths(const QString& imagesRoot);

} // namespace NxIconDraw
