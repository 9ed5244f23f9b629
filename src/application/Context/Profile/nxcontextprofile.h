#pragma once

#include "nxcontext.h"

#include <QString>

namespace NxConf {
class NxConfSsi;
}

namespace NxCtx {

// User-profile controller; it has no screen of its own.
class NxContextProfile : public NxContext {
    Q_OBJECT
public:
    static constexpr const char* DEFAULT_PROFILE = "/tmp/User_part/default_user_profile/Profile.up";
    static constexpr const char* SSI_PROFILE = "/tmp/User_part/Profile.ssi";

    explicit NxContextProfile(NxContextMgr* manager);
    ~NxContextProfile() override;

    // Loads the current user profile; endLoadProfile tells when it is done.
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_PROFILE; }
    void connectConfigSignals();

    // Writes the default profile document from the live configuration when it is not a
    // regular file. Always answers 1. The caller must not hold the configuration lock.
    static int checkDefaultProfile();
    // Reconciles the identity document with the live configuration and the board
    // identity (which always wins), rewriting the document when it is missing, bad or
    // different. False only when it could not be rewritten.
    static bool checkSsiProfile(NxConf::NxConfSsi* identity);

    // Writes the live configuration as a user profile document, atomically and
    // owner-only (it holds the pass phrases, the relay password and the lock verifier).
    static bool writeProfileDocument(QString const& hostPath);

signals:
    void endLoadProfile();
};

} // namespace NxCtx
