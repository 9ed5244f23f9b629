#pragma once

#include <QObject>
#include <QString>

namespace NxConf {
class NxConfSsi;
}

namespace NxCtx {

// User-profile controller.
class NxContextProfile : public QObject {
    Q_OBJECT
public:
    static constexpr const char* DEFAULT_PROFILE = "/tmp/User_part/default_user_profile/Profile.up";
    static constexpr const char* SSI_PROFILE = "/tmp/User_part/Profile.ssi";

    explicit NxContextProfile(QObject* parent = nullptr) : QObject(parent) {}
    ~NxContextProfile() override = default;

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
};

} // namespace NxCtx
