/*
 * Lists the three user profiles and marks the one in use as not selectable. setCurrentUser only
 * stores the number; evaluateSelectableItems must run afterwards for the flags to follow.
 */
#include "Configuration/Sections/nxconfmemoryinternal.h"

namespace NxConf {

NxConfMemoryInternal::NxConfMemoryInternal(QObject* parent) : NxConfMemory(parent)
{
    for (int user = 1; user <= 3; ++user)
        addItem(QStringLiteral("USER%1").arg(user), false, false,
                QStringLiteral("/tmp/User_part/user%1_profile/Profile.up").arg(user), NxCamp::CAMPAIGN_NONE);
}

NxConfMemoryInternal::~NxConfMemoryInternal() = default;

NxConfMemoryInternal& NxConfMemoryInternal::operator=(NxConfMemoryInternal const& other)
{
    NxConfMemory::operator=(other);
    return *this;
}

void NxConfMemoryInternal::evaluateSelectableItems()
{
    for (int i = 0; i < m_items.size(); ++i) {
        NxMemoryItem& item = m_items[i];
        // Row 0 holds USER1, so the profile number serves directly as the row number.
        item.selectable = i != int(m_currentUser);
        if (!item.selectable)
            item.selected = false;
    }
}

} // namespace NxConf
