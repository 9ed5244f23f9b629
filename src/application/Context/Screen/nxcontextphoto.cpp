#include "nxcontextphoto.h"

namespace NxCtx {

NxContextPhoto::NxContextPhoto(NxContextMgr* manager) : NxContext(manager) {}

NxContextPhoto::~NxContextPhoto() = default;

void NxContextPhoto::init()
{
    m_subMode = defaultSubMode;
}

void NxContextPhoto::startCampaignScan(bool force)
{
    Q_UNUSED(force)
    ++m_scanRequests;
}

} // namespace NxCtx
