#pragma once

#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/nxprofileid.h"

namespace NxConf {

// The three user profiles of the internal partition. The profile in use can never be
// selected (for deletion or copy).
class NxConfMemoryInternal : public NxConfMemory {
    Q_OBJECT
public:
    explicit NxConfMemoryInternal(QObject* parent = nullptr);
    ~NxConfMemoryInternal() override;

    // The items only: the current user stays.
    NxConfMemoryInternal& operator=(NxConfMemoryInternal const& other);

    NxProfileId currentUser() const { return m_currentUser; }
    void setCurrentUser(NxProfileId user) { m_currentUser = user; }

    // Every item but the current user's is selectable; the current user's is unselected.
    void evaluateSelectableItems() override;

private:
    NxProfileId m_currentUser = PROFILE_USER1;
};

} // namespace NxConf
