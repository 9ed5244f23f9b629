#include "View/Widget/nxcampaigneditorbase.h"

#include <QMouseEvent>

namespace NxView {
namespace NxWidget {

NxCampaignEditorBase::NxCampaignEditorBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CampaignEditorBase"));
    // A plain widget draws no style-sheet background of its own; the rows are coloured rows.
    setAttribute(Qt::WA_StyledBackground, true);
}

void NxCampaignEditorBase::setHighlight(const bool& highlight)
{
    m_highlight = highlight;
    updateAppColors();
}

void NxCampaignEditorBase::setRowLook()
{
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setFixedHeight(50);
}

void NxCampaignEditorBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void NxCampaignEditorBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

} // namespace NxWidget
} // namespace NxView
