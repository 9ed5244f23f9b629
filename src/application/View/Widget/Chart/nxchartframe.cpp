#include "View/Widget/Chart/nxchartframe.h"

#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <qwt_plot_canvas.h>

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace NxView {
namespace NxWidget {

namespace {
const QString tc_c_chartCanvasSheet = QStringLiteral("border: 2px solid %1; border-radius: 0px;");
constexpr NxIconId CURSOR_LEFT_ARROW = 13;
constexpr NxIconId CURSOR_RIGHT_ARROW = 15;
} // namespace

QwtPlotCanvas* nxChartCanvas(unsigned int width, unsigned int height)
{
    auto* canvas = new QwtPlotCanvas();
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setFixedSize(int(width) + 4, int(height) + 4);
    canvas->setStyleSheet(tc_c_chartCanvasSheet.arg(Nx::NxLocator<NxUiColors>::get().getDispText().name()));
    return canvas;
}

void nxChartCanvasColours(QwtPlotCanvas* canvas)
{
    const NxUiColors& colours = Nx::NxLocator<NxUiColors>::get();
    const QColor text = colours.getDispText();
    canvas->setStyleSheet(tc_c_chartCanvasSheet.arg(text.name()));
    QPalette palette = canvas->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = QPalette::ColorGroup(group);
        palette.setBrush(g, QPalette::Window, QBrush(colours.getDispBackground()));
        palette.setBrush(g, QPalette::WindowText, QBrush(text));
        palette.setBrush(g, QPalette::Text, QBrush(text));
    }
    canvas->setPalette(palette);
}

void nxChartCursorMark(QPainter* painter, int x)
{
    const NxUiIcons& icons = Nx::NxLocator<NxUiIcons>::get();
    painter->drawLine(x, 8, x, 26);
    painter->drawPixmap(x - 14, 8, QPixmap(icons.getIcon(CURSOR_LEFT_ARROW, Screen)));
    painter->drawPixmap(x + 1, 8, QPixmap(icons.getIcon(CURSOR_RIGHT_ARROW, Screen)));
}

bool nxChartDrawable(double value)
{
    return std::isfinite(value);
}

} // namespace NxWidget
} // namespace NxView
