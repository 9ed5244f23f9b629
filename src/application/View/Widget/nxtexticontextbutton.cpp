#include "View/Widget/nxtexticontextbutton.h"

#include "View/nxuicolors.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

namespace NxView {
namespace NxWidget {

NxTextIconTextButton::NxTextIconTextButton(QString text1, NxIconId enabledIcon, NxIconId disabledIcon, QString text2)
    : QFrame(nullptr)
{
    setObjectName(QStringLiteral("NxTextIconTextButton"));
    setProperty("itemFocused", false);
    m_text1 = new QLabel(this);
    m_text2 = new QLabel(this);
    m_icon = new QLabel(this);
    m_icon->setStyleSheet(QStringLiteral("QLabel{ background-color: none; }"));

    m_layout = new QGridLayout(this);
    m_layout->addWidget(m_text1, 0, 0);
    m_layout->addWidget(m_icon, 0, 1);
    m_layout->addWidget(m_text2, 0, 2);
    m_layout->setHorizontalSpacing(10);
    setText(text1, text2);

    QFont font = QApplication::font();
    font.setPointSize(15);
    for (QLabel* label : {m_text1, m_text2}) {
        label->setFont(font);
        label->setFixedWidth(35);
        QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
    }
    setPixmap(enabledIcon, disabledIcon);
    m_icon->setFixedSize(64, 32);
    m_icon->setAlignment(Qt::AlignCenter);
    setFixedHeight(50);
    updateAppColors();
}

void NxTextIconTextButton::setText(const QString& text1, const QString& text2)
{
    m_text1->setText(text1);
    m_text2->setText(text2);
}

void NxTextIconTextButton::setHighlight(const bool& highlight)
{
    if (highlight == m_highlight)
        return;
    m_highlight = highlight;
    repolish();
}

void NxTextIconTextButton::repolish()
{
    setProperty("itemFocused", m_highlight);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void NxTextIconTextButton::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setProperty("itemFocused", m_highlight);
    setStyleSheet(
        QStringLiteral("QFrame#NxTextIconTextButton[itemFocused=true]{background-color: %1; border-radius : 12px; "
                       "}QFrame#NxTextIconTextButton[itemFocused=false]{background-color: none; }")
            .arg(colors.getFocus().name()));
    const QString textStyle =
        QStringLiteral(
            "QLabel:disabled{ background-color: none; color: %1; }QLabel:!disabled{ background-color: none; }")
            .arg(colors.getDisabled().name());
    for (QLabel* label : {m_text1, m_text2})
        label->setStyleSheet(textStyle);
    // The image of the theme shown.
    showImage();
    update();
}

void NxTextIconTextButton::setPixmap(const NxIconId& enabledIcon, const NxIconId& disabledIcon)
{
    m_enabledIcon = enabledIcon;
    m_disabledIcon = disabledIcon;
    showImage();
}

void NxTextIconTextButton::setEnable(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    m_icon->setEnabled(enable);
    showImage();
    m_text1->setEnabled(enable);
    m_text2->setEnabled(enable);
    repolish();
}

void NxTextIconTextButton::showImage()
{
    m_icon->setPixmap(
        QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(m_enabled ? m_enabledIcon : m_disabledIcon, Screen)));
}

void NxTextIconTextButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_highlight)
        emit pressed();
}

void NxTextIconTextButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_highlight)
        emit released();
}

} // namespace NxWidget
} // namespace NxView
