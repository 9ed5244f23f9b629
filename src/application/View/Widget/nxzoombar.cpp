/*
 * Converts a range of a record to a rectangle in setCursor, and paintEvent only fills it. The
 * rectangle depends on the frame's size, so setCursor must be called again after a resize.
 */
#include "View/Widget/nxzoombar.h"

#include "View/nxuicolors.h"

#include <QPainter>

#include <cmath>

NxZoomBar::NxZoomBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("NxZoomBarHeader"));
    setEnabled(false);
}

void NxZoomBar::setCursor(int first, int last, int total)
{
    const QRect r = frameRect();
    if (total <= 0) {
        m_cursor = QRectF();
    } else {
        const float span = float(r.width() - 4);
        const float start = span * (float(first) / float(total));
        // In a frame 104 wide, 250 to 500 of 1000 starts at 25 and is 25 long; a length of 0 is
        // drawn 1 pixel wide.
        const float length = std::floor(span * (float(last) / float(total)) - start);
        m_cursor = QRectF(start + 2, r.top() + 2, length == 0.0f ? 1.0 : double(length), r.height() - 4);
    }
    repaint();
}

void NxZoomBar::paintEvent(QPaintEvent* /*event*/)
{
    const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    QPainter painter(this);
    painter.fillRect(frameRect(), colors.getDispBackground());
    if (!m_cursor.isNull())
        painter.fillRect(m_cursor, colors.getDispText());
}
