#include "nxcontextprofile.h"

namespace NxCtx {

void NxContextProfile::checkDefaultProfile() {}

void NxContextProfile::checkSsiProfile(NxConf::NxConfSsi*) {}

} // namespace NxCtx
