#include "View/Widget/nxmessagepopup.h"

#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

NxMessagePopUp::NxMessagePopUp(QWidget* content, QWidget* parent) : NxEditPopup(), m_messageContent(content)
{
    setParent(parent);
    m_messageLayout = new QVBoxLayout(this);
    if (m_messageContent != nullptr)
        m_messageLayout->addWidget(m_messageContent, 0, Qt::AlignCenter);
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DispMessageDialogue"));
}

} // namespace NxWidget
} // namespace NxView
