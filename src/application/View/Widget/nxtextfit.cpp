#include "View/Widget/nxtextfit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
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

void NxTextFitter::fit()
{
    if (m_label->wordWrap())
        return;
    int room = m_label->contentsRect().width() - 2 * m_label->margin();
    if (m_label->indent() > 0)
        room -= m_label->indent();
    const QFont fitted = fittingFont(m_asked, drawnText(), room);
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
