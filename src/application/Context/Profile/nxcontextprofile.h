#pragma once

#include <QObject>

namespace NxConf {
class NxConfSsi;
}

namespace NxCtx {

// User-profile controller.
class NxContextProfile : public QObject {
    Q_OBJECT
public:
    explicit NxContextProfile(QObject* parent = nullptr) : QObject(parent) {}
    ~NxContextProfile() override = default;

    // Writes the default profile document when it is not a regular file.
    static void checkDefaultProfile();
    // Rewrites the profile identity file when it differs from the identity.
    static void checkSsiProfile(NxConf::NxConfSsi* ssi);
};

} // namespace NxCtx
