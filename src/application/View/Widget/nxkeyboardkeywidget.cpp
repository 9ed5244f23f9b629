/*
 * Draws one key and reports its character when it is let go. Changes of character or of highlight
 * go into dynamic properties, then through repolish, which makes the style sheet see them.
 */
#include "View/Widget/nxkeyboardkeywidget.h"

#include <QApplication>
#include <QStyle>

namespace NxView {
namespace NxWidget {

NxKeyboardKeyWidget::NxKeyboardKeyWidget(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("NxKeyboardKeyWidget"));
    setFocusPolicy(Qt::NoFocus);
    setProperty("defined", true);
    setProperty("keyFocus", false);
    buildUI();
    // The ident is read at release, so a key relabelled by a page change sends its new character.
    connect(this, &QPushButton::released, this, [this] { emit signalKeyReleased(m_ident); });
}

void NxKeyboardKeyWidget::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(22);
    setFont(font);
    setFixedSize(60, 48);
}

void NxKeyboardKeyWidget::repolish()
{
    // Qt does not re-evaluate property selectors when a property changes; without this the old
    // colours would stay.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void NxKeyboardKeyWidget::setIdent(char ident)
{
    m_ident = ident;
    // A lone ampersand would mark a shortcut and vanish.
    setText(ident == '&' ? QStringLiteral("&&") : QString(QLatin1Char(ident)));
    setProperty("defined", ident != ' ');
    repolish();
}

void NxKeyboardKeyWidget::setKeyFocus(bool focus)
{
    setProperty("keyFocus", focus);
    repolish();
}

} // namespace NxWidget
} // namespace NxView
