#include "View/Widget/nxtexticonbutton.h"

#include "View/nxuicolors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPixmap>
#include <QStyle>

namespace NxView {
namespace NxWidget {

NxTextIconButton::NxTextIconButton(QBoxLayout::Direction direction, QString text, NxIconId icon, unsigned char margin)
    : QFrame(nullptr)
{
    setObjectName(QStringLiteral("NxTextIconButton"));
    setProperty("itemFocused", false);
    m_text = new QLabel(this);
    m_icon = new QLabel(this);

    const bool vertical = direction == QBoxLayout::TopToBottom || direction == QBoxLayout::BottomToTop;
    if (vertical)
        m_layout = new QVBoxLayout(this);
    else
        m_layout = new QHBoxLayout(this);
    m_layout->setDirection(direction);
    m_layout->addWidget(m_text);
    m_layout->addWidget(m_icon);

    setText(text, 250);
    QFont font = QApplication::font();
    font.setPointSize(15);
    m_text->setFont(font);

    switch (direction) {
    case QBoxLayout::LeftToRight:
        m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case QBoxLayout::RightToLeft:
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case QBoxLayout::TopToBottom:
        m_text->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        break;
    case QBoxLayout::BottomToTop:
        m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        break;
    }

    setPixmap(icon, 1);
    m_icon->setFixedSize(64, 32);
    m_icon->setAlignment(Qt::AlignCenter);
    if (vertical)
        m_layout->setAlignment(m_icon, Qt::AlignHCenter);
    setFixedHeight(vertical ? 82 : 50);

    // The doubled margin is on the text's side.
    const int m = margin;
    switch (direction) {
    case QBoxLayout::LeftToRight:
        m_layout->setContentsMargins(2 * m, m, m, m);
        break;
    case QBoxLayout::RightToLeft:
        m_layout->setContentsMargins(m, m, 2 * m, m);
        break;
    case QBoxLayout::TopToBottom:
        m_layout->setContentsMargins(m, 2 * m, m, m);
        break;
    case QBoxLayout::BottomToTop:
        m_layout->setContentsMargins(m, m, m, 2 * m);
        break;
    }
    m_layout->setSpacing(15);
    updateAppColors();
}

void NxTextIconButton::setText(const QString& text, int width)
{
    QFont font = m_text->font();
    font.setPointSize(QFontMetrics(font).horizontalAdvance(text) > width ? 13 : 15);
    m_text->setText(text);
    m_text->setFont(font);
    m_text->setVisible(!text.isEmpty());
}

void NxTextIconButton::setBold(bool bold)
{
    QFont font = m_text->font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    m_text->setFont(font);
}

void NxTextIconButton::setHighlight(const bool& highlight)
{
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    setProperty("itemFocused", m_highlight);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void NxTextIconButton::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral("QFrame#NxTextIconButton[itemFocused=true]{background-color: %1; border-radius : 12px; "
                       "}QFrame#NxTextIconButton[itemFocused=false]{background-color: none; }")
            .arg(colors.getFocus().name()));
    m_text->setStyleSheet(
        QStringLiteral(
            "QLabel:disabled{ background-color: none; color: %1; }QLabel:!disabled{ background-color: none; }")
            .arg(colors.getDisabled().name()));
    m_icon->setStyleSheet(QStringLiteral("QLabel{ background-color: none; }"));
    // The image of the theme shown.
    setPixmap(m_iconId, m_iconFactor);
    update();
}

void NxTextIconButton::setPixmap(const NxIconId& id, float factor)
{
    m_iconId = id;
    m_iconFactor = factor;
    const QPixmap image(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
    if (factor == 1.0f) {
        m_icon->setPixmap(image);
        return;
    }
    if (!image.isNull())
        m_icon->setPixmap(
            image.scaled(int(width() * factor), int(height() * factor), Qt::KeepAspectRatio, Qt::FastTransformation));
    else
        m_icon->setPixmap(image);
    m_icon->setVisible(id != 0);
}

void NxTextIconButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(event);
}

void NxTextIconButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released(event);
}

} // namespace NxWidget
} // namespace NxView
