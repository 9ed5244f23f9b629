#pragma once

#include "nxcontext.h"

namespace NxConf {
class NxConfSsi;
}

namespace NxCtx {

// User-profile controller; it has no screen of its own.
class NxContextProfile : public NxContext {
    Q_OBJECT
public:
    explicit NxContextProfile(NxContextMgr* manager);
    ~NxContextProfile() override;

    // Loads the current user profile; endLoadProfile tells when it is done.
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_PROFILE; }
    void connectConfigSignals();

    // Writes the default profile document when it is not a regular file.
    static void checkDefaultProfile();
    // Rewrites the profile identity file when it differs from the identity.
    static void checkSsiProfile(NxConf::NxConfSsi* ssi);

signals:
    void endLoadProfile();
};

} // namespace NxCtx
