#include "View/Widget/nxtextfit.h"

#include <QFontMetrics>

#include <algorithm>

namespace NxView {
namespace NxWidget {

QFont fittingFont(QFont const& base, QString const& text, int width, int smallest)
{
    QFont font = base;
    if (width <= 0 || text.isEmpty() || font.pointSize() <= 0)
        return font;
    while (QFontMetrics(font).horizontalAdvance(text) > width && font.pointSize() > smallest)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

int widestAdvance(QFont const& font, std::initializer_list<QString> texts)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (QString const& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

} // namespace NxWidget
} // namespace NxView
