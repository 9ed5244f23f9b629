/*
 * Holds the typed text apart from what is drawn, which may be stars or a smaller font. Each setter
 * stores its value and ends in refresh, which redraws the text and judges it again, so the colour
 * follows a new rule as well as a new character.
 */
#include "View/Widget/nxkeyboardlineeditwidget.h"

#include "View/Widget/nxtextfit.h"

#include <QApplication>
#include <QStyle>

namespace NxView {
namespace NxWidget {

NxKeyboardLineEditWidget::NxKeyboardLineEditWidget(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("NxKeyboardLineEdit"));
    buildUI();
    refresh();
}

void NxKeyboardLineEditWidget::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(22);
    setFont(font);
    m_font = font;
    setAlignment(Qt::AlignRight);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(618, 56);
}

void NxKeyboardLineEditWidget::refresh()
{
    // One star per character, so the font is fitted to what is drawn, not to the hidden text.
    const QString shown = m_masked ? QString(m_text.size(), QLatin1Char('*')) : m_text;
    // A long text (50 characters may be typed) is drawn smaller, never cut at its start; the
    // style's margin of 5 pixels each side is not drawn on.
    setFont(fittingFont(m_font, shown, width() - 2 * LINE_MARGIN));
    QLabel::setText(shown);
    setProperty("acceptable", hasAcceptableInput());
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void NxKeyboardLineEditWidget::setText(const QString& text)
{
    m_text = text;
    refresh();
}

void NxKeyboardLineEditWidget::append(const QString& text)
{
    setText(m_text + text);
}

void NxKeyboardLineEditWidget::backspace()
{
    // On an empty text this asks for left(-1), which gives the whole, still empty, string.
    setText(m_text.left(m_text.size() - 1));
}

void NxKeyboardLineEditWidget::setValidator(const QRegularExpression& validator)
{
    m_validator = validator;
    refresh();
}

void NxKeyboardLineEditWidget::setRule(std::function<bool(QString const&)> rule)
{
    m_rule = std::move(rule);
    refresh();
}

bool NxKeyboardLineEditWidget::hasAcceptableInput() const
{
    // A rule replaces the pattern entirely; an empty function brings the pattern back. The match
    // may lie anywhere in the text, so patterns have to carry their own anchors.
    return m_rule ? m_rule(m_text) : m_validator.match(m_text).hasMatch();
}

void NxKeyboardLineEditWidget::setMasked(bool masked)
{
    m_masked = masked;
    refresh();
}

} // namespace NxWidget
} // namespace NxView
