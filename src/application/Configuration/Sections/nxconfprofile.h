#pragma once

#include "nxprofileid.h"

#include <QObject>

namespace NxConf {

// The current user profile.
class NxConfProfile : public QObject {
    Q_OBJECT
public:
    explicit NxConfProfile(QObject* parent = nullptr);
    ~NxConfProfile() override;

    NxConfProfile& operator=(NxConfProfile const& other);

    NxProfileId currentProfile() const { return m_currentProfile; }
    int setCurrentProfile(NxProfileId profile);

signals:
    void newCurrentProfile(NxConf::NxProfileId profile);

private:
    NxProfileId m_currentProfile = PROFILE_NONE;
};

} // namespace NxConf
