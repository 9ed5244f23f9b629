#include "nxconfprofile.h"

namespace NxConf {

NxConfProfile::NxConfProfile(QObject* parent) : QObject(parent) {}

NxConfProfile::~NxConfProfile() = default;

NxConfProfile& NxConfProfile::operator=(NxConfProfile const& other)
{
    if (this != &other)
        setCurrentProfile(other.m_currentProfile);
    return *this;
}

int NxConfProfile::setCurrentProfile(NxProfileId profile)
{
    if (profile > PROFILE_NONE)
        return 2;
    m_currentProfile = profile;
    emit newCurrentProfile(profile);
    return 0;
}

} // namespace NxConf
