#include "View/Widget/nxmessageframe.h"

#include "View/Widget/nxiconbutton.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

NxMessageFrame::NxMessageFrame(NxCtx::NxMessages message, QWidget* parent) : QFrame(parent), m_message(message)
{
    buildUI();
}

void NxMessageFrame::buildUI()
{
    setMaximumSize(640, 324);
    setObjectName(QStringLiteral("MessageFrame"));
    m_layout = new QVBoxLayout(this);

    m_messageLabel = new QLabel(m_message.message(), this);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setObjectName(QStringLiteral("MessageField"));
    // The longer questions are wider than the frame: cut on one line they could not be read.
    m_messageLabel->setWordWrap(true);

    switch (m_message.kind()) {
    case NxCtx::MESSAGE_NOTICE:
        m_enterButton = new NxIconButton(75, Header, this);
        m_layout->addStretch(0);
        m_layout->addWidget(m_messageLabel, 0, Qt::AlignCenter);
        m_layout->addStretch(1);
        m_layout->addWidget(m_enterButton, 0, Qt::AlignCenter);
        m_layout->addStretch(0);
        break;
    case NxCtx::MESSAGE_INFORMATION:
        m_iconLabel = new QLabel(this);
        m_iconLabel->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(111, Screen)));
        m_iconLabel->setAlignment(Qt::AlignCenter);
        m_layout->addStretch(0);
        m_layout->addWidget(m_messageLabel);
        m_layout->addStretch(1);
        m_layout->addWidget(m_iconLabel);
        m_layout->addStretch(0);
        break;
    case NxCtx::MESSAGE_QUESTION:
    default:
        m_layout->addStretch(0);
        m_layout->addWidget(m_messageLabel);
        m_layout->addStretch(0);
        break;
    }
    updateAppColors();
}

void NxMessageFrame::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    const QString text = c.getDispText().name();
    if (m_enterButton != nullptr)
        m_enterButton->updateAppColors();
    if (m_iconLabel != nullptr)
        m_iconLabel->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(111, Screen)));
    if (m_iconLabel != nullptr)
        m_iconLabel->setStyleSheet(QStringLiteral("background-color : %1; border : 2px solid %2; border-radius : 8px;")
                                       .arg(c.getDispBackground().name(), text));
    setStyleSheet(
        QStringLiteral("QFrame#MessageFrame{background-color : none; border : 2px solid %1; border-radius : 8px;}").arg(text));
    m_messageLabel->setStyleSheet(QStringLiteral("QLabel#MessageField{background-color : none;color: %1}").arg(text));
    update();
}

} // namespace NxWidget
} // namespace NxView
