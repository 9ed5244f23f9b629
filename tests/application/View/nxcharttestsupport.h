/*
 * Helpers for chart tests: a themed frame to host a plot, and functions that turn plot values into
 * pixel positions and read back markers, ticks and labels. A test can grab the whole plot into an
 * image, find a position with plotX and plotY, and count the pixels of a colour around it. The
 * positions depend on the canvas geometry, so the plot must be laid out first.
 */
#pragma once

#include "View/nxuicolors.h"
#include "nxviewtestsupport.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QFrame>
#include <QImage>
#include <QPalette>
#include <QString>

#include <cmath>
#include <vector>

namespace NxChartTest {

// A day or night screen of the instrument's size, coloured as the screens colour themselves.
class NxChartScreen : public QFrame {
public:
    NxChartScreen()
    {
        const NxView::NxUiColors& colours = Nx::NxLocator<NxView::NxUiColors>::get();
        QPalette p = palette();
        p.setColor(QPalette::Window, colours.getDispBackground());
        p.setColor(QPalette::WindowText, colours.getDispText());
        p.setColor(QPalette::Text, colours.getDispText());
        p.setColor(QPalette::Base, colours.getDispBackground());
        setPalette(p);
        setAutoFillBackground(true);
        setFixedSize(800, 480);
    }
};

// Where a plot value falls in a grab of the whole plot.
inline int plotX(QwtPlot& plot, int axis, double value)
{
    // The scale map gives canvas coordinates; the canvas offset turns them into plot coordinates.
    // With the canvas at 40 and a transform of 12.6 the result is 53.
    return plot.canvas()->x() + int(std::lround(plot.canvasMap(axis).transform(value)));
}

inline int plotY(QwtPlot& plot, int axis, double value)
{
    return plot.canvas()->y() + int(std::lround(plot.canvasMap(axis).transform(value)));
}

inline std::vector<QwtPlotMarker*> plotMarkers(QwtPlot& plot)
{
    std::vector<QwtPlotMarker*> markers;
    // itemList filters on the runtime type, so the static_cast holds.
    for (QwtPlotItem* item : plot.itemList(QwtPlotItem::Rtti_PlotMarker))
        markers.push_back(static_cast<QwtPlotMarker*>(item));
    return markers;
}

inline QList<double> majorTicks(QwtPlot& plot, int axis)
{
    return plot.axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick);
}

inline QString axisLabel(QwtPlot& plot, int axis, double value)
{
    return plot.axisScaleDraw(axis)->label(value).text();
}

// Saved for a look when NX_VIEW_SHOTS names a folder.
inline void keepShot(QImage const& shot, QString const& name)
{
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline int countColour(QImage const& img, QRect const& area, QColor const& colour)
{
    int n = 0;
    // bottom() and right() are the last row and column inside a QRect, hence <=. Parts of the area
    // outside the image are skipped.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && img.pixelColor(x, y) == colour)
                ++n;
    return n;
}

} // namespace NxChartTest
