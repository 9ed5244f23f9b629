#include "View/Display/nxdispconflanguage.h"

namespace NxView {
namespace NxDisp {

NxDispConfLanguage::NxDispConfLanguage(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispNotAllowed(manager, nullptr, menu, id, nullptr, QStringLiteral("NxDispConfLanguage"))
{
}

} // namespace NxDisp
} // namespace NxView
