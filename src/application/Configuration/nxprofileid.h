#pragma once

#include <QMetaType>
#include <cstdint>

namespace NxConf {

// User profiles: folders "user1" to "user3"; 3 names no user profile.
enum NxProfileId : uint8_t { PROFILE_USER1 = 0, PROFILE_USER2 = 1, PROFILE_USER3 = 2, PROFILE_NONE = 3 };

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxProfileId)
