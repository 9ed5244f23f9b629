#pragma once

#include "View/nxuiicons.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace NxEditorTest {

inline QImage shot(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the rectangle (the whole image when empty) have exactly this colour.
inline int countColour(const QImage& image, const QColor& colour, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++count;
    return count;
}

// Pixels of a strong red, antialiased edges included.
inline int countReddish(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                ++count;
        }
    return count;
}

// The image of an icon as the icon service gives it.
inline QImage iconImage(NxView::NxIconId id, NxView::NxBackgroundType background = NxView::Screen)
{
    return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, background))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

inline QImage asArgb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Saves the picture under $NX_VIEW_SHOTS, for looking at.
inline void keepShot(const QImage& image, const QString& name)
{
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace NxEditorTest
