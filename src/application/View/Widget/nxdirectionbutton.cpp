#include "View/Widget/nxdirectionbutton.h"

#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QPainter>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

namespace {

struct NxArrowRow {
    int firstRow;
    int lastRow;
    int from;
    int to;
};

// The up shape, one filled rectangle per line; the others are this figure turned.
constexpr NxArrowRow tc_c_directionButtonRows[] = {
    {1, 1, 18, 21},   {2, 2, 17, 22},   {3, 3, 16, 23},   {4, 4, 15, 24},   {5, 6, 14, 25},   {7, 8, 13, 26},
    {9, 10, 12, 27},  {11, 11, 11, 28}, {12, 13, 10, 29}, {14, 15, 9, 30},  {16, 17, 8, 31},  {18, 19, 7, 32},
    {20, 20, 6, 33},  {21, 23, 5, 34},  {24, 25, 4, 35},  {26, 27, 3, 36},  {28, 28, 2, 37},  {29, 32, 1, 38},
    {33, 35, 2, 37},  {36, 36, 3, 36},  {37, 37, 5, 34},  {38, 38, 6, 33},
};

QRect directionButtonRect(NxArrowShape shape, const NxArrowRow& r)
{
    const int h = r.lastRow - r.firstRow + 1;
    const int w = r.to - r.from + 1;
    switch (shape) {
    case NxArrowShape::Up:
        return QRect(r.from, r.firstRow, w, h);
    case NxArrowShape::Down:
        return QRect(r.from, 39 - r.lastRow, w, h);
    case NxArrowShape::Left:
        return QRect(r.firstRow, r.from, h, w);
    case NxArrowShape::Right:
        return QRect(39 - r.lastRow, r.from, h, w);
    }
    return QRect();
}

} // namespace

NxDirectionButton::NxDirectionButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setFlat(true);
    setFixedSize(40, 40);
    update();
}

void NxDirectionButton::setHighlight(bool on)
{
    if (on == m_highlight)
        return;
    m_highlight = on;
    update();
}

// Centres are given as the point the image is centred on; a second entry draws a second image
// w - 1 pixels to the right of the first.
void NxDirectionButton::paintArrow(NxArrowShape shape, int icon, const QVector<QPoint>& centres)
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_highlight ? colors.getFocus() : colors.getHeaderMenusBackground());
    for (const NxArrowRow& r : tc_c_directionButtonRows)
        painter.drawRect(directionButtonRect(shape, r));
    const QPixmap image(Nx::NxLocator<NxUiIcons>::get().getIcon(icon, Header));
    if (image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    if (centres.size() == 1) {
        painter.drawPixmap(centres[0].x() - w / 2, centres[0].y() - h / 2, image);
    } else {
        // Two arrows side by side, the second w - 1 pixels right of the first.
        painter.drawPixmap(centres[0].x() - w / 2, centres[0].y() - h / 2, image);
        painter.drawPixmap(centres[1].x() + w / 2, centres[1].y() - h / 2, image);
    }
}

} // namespace NxWidget
} // namespace NxView
