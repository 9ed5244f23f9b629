#include "View/Widget/nxverticallabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace NxView {
namespace NxWidget {

NxVerticalLabel::NxVerticalLabel(QString text, int width, int height) : QLabel(nullptr)
{
    setFixedSize(width, height);
    setText(text);
}

void NxVerticalLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    painter.rotate(90);
    // Base line 5 px from the left edge once turned.
    painter.drawText(QPointF((height() - textWidth) / 2, -5.0), text());
}

} // namespace NxWidget
} // namespace NxView
