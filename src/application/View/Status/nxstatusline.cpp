#include "View/Status/nxstatusline.h"

#include "Container/Signage/nxcontsig.h"
#include "View/nxuicolors.h"

namespace NxView {
namespace NxStatus {

NxStatusLine::NxStatusLine(NxCtx::NxContextMgr* /*mgr*/) : QFrame(nullptr)
{
    setObjectName(QStringLiteral("StatusLine"));
    setFrameShadow(QFrame::Plain);
    setFrameShape(QFrame::HLine);
    setLineWidth(3);
    updateAppColors();
    update();
}

void NxStatusLine::updateAppColors()
{
    const QColor colour = m_indicatorSecur ? RED : Nx::NxLocator<NxUiColors>::get().getDispBackground();
    setStyleSheet(QStringLiteral("QFrame{color: ") + colour.name() + QStringLiteral("}"));
}

void NxStatusLine::updateContainerSignage(NxContainer::NxContainer* container)
{
    if (container == nullptr || container->type() != 80)
        return;
    const bool on = static_cast<NxContainer::NxContSig*>(container)->indicatorSecur();
    if (on == m_indicatorSecur)
        return;
    m_indicatorSecur = on;
    updateAppColors();
}

} // namespace NxStatus
} // namespace NxView
