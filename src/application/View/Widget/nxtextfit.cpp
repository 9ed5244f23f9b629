#include "View/Widget/nxtextfit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QStyle>
#include <QTextDocument>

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

NxTextFitter::NxTextFitter(QLabel* label) : m_label(label), m_asked(label->font()), m_fitted(label->font()) {}

QString NxTextFitter::drawnText() const
{
    QString drawn = m_label->text();
    const Qt::TextFormat format = m_label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(drawn))) {
        QTextDocument document;
        document.setHtml(drawn);
        drawn = document.toPlainText();
    }
    // The blanks before a value hold the place of a sign: cut at the left of a label aligned
    // right, they are not missed; at the left of any other they push the value's end out.
    const Qt::Alignment alignment = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
    if (alignment & Qt::AlignRight)
        while (drawn.startsWith(QLatin1Char(' ')))
            drawn.remove(0, 1);
    return drawn;
}

int NxTextFitter::room() const
{
    QRect room = m_label->contentsRect().adjusted(m_label->margin(), 0, -m_label->margin(), 0);
    if (m_label->indent() > 0)
        room.setLeft(room.left() + m_label->indent());
    // A label that stands out of its pane of fixed width (its own fixed width beside the pane's
    // other children) shows only what the pane holds: its text keeps to that, on the side it
    // is aligned to.
    const QWidget* pane = m_label->isWindow() ? nullptr : m_label->parentWidget();
    if (pane == nullptr || pane->minimumWidth() != pane->maximumWidth())
        return room.width();
    const int left = std::max(room.left(), -m_label->x());
    const int right = std::min(room.right() + 1, pane->width() - m_label->x());
    if (right <= left)
        return room.width();
    const Qt::Alignment alignment = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
    if (alignment & Qt::AlignRight)
        return room.right() + 1 - left;
    if (alignment & Qt::AlignHCenter) {
        const int middle = room.left() + room.width() / 2;
        return 2 * std::min(middle - left, right - middle);
    }
    return right - room.left();
}

void NxTextFitter::fit()
{
    if (m_label->wordWrap())
        return;
    const QFont fitted = fittingFont(m_asked, drawnText(), room());
    m_fitted = fitted;
    if (fitted == m_label->font())
        return;
    m_fitting = true;
    m_label->setFont(fitted);
    m_fitting = false;
}

QSize NxTextFitter::hinted(QSize drawn) const
{
    if (m_label->wordWrap() || m_label->font() == m_asked)
        return drawn;
    const QString text = drawnText();
    const int more =
        QFontMetrics(m_asked).horizontalAdvance(text) - QFontMetrics(m_label->font()).horizontalAdvance(text);
    return QSize(drawn.width() + std::max(0, more), drawn.height());
}

void NxTextFitter::changed(QEvent const* event)
{
    // The font a screen gives is the one to come back to once the text is narrower again; a
    // restyle that sets the fitted font again is not a new one.
    if (event->type() == QEvent::FontChange && !m_fitting && m_label->font() != m_fitted) {
        m_asked = m_label->font();
        fit();
    }
}

} // namespace NxWidget
} // namespace NxView
