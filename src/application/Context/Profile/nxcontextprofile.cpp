#include "nxcontextprofile.h"

#include "nxlog.h"

namespace NxCtx {

namespace {
const auto logger = NX_LOGGER("NxContextProfile");
}

NxContextProfile::NxContextProfile(NxContextMgr* manager) : NxContext(manager) {}

NxContextProfile::~NxContextProfile() = default;

void NxContextProfile::activate()
{
    // Reading the profile documents is not available yet: the live configuration stays.
    NX_WARN(logger, "user profile not loaded: profile documents not available");
}

void NxContextProfile::connectConfigSignals() {}

void NxContextProfile::checkDefaultProfile() {}

void NxContextProfile::checkSsiProfile(NxConf::NxConfSsi*) {}

} // namespace NxCtx
