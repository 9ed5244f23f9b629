#pragma once

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"

namespace NxCtx {

// A kind's programme as it stood before a start computed it (from a quick start, or for a
// monitoring session): given back when that start is refused, so that a refused start changes
// nothing its user set. The configuration lock is taken for each step: the caller does not
// hold it.
template <class Programme> class NxProgrammeKept {
public:
    using Section = Programme* (NxConf::NxConfigurationWithoutMonitorMgnt::*)(bool);

    explicit NxProgrammeKept(Section section) : m_section(section)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        m_kept = *((*configuration).*m_section)(false);
    }
    NxProgrammeKept(NxProgrammeKept const&) = delete;
    NxProgrammeKept& operator=(NxProgrammeKept const&) = delete;

    void giveBack() const
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        *((*configuration).*m_section)(false) = m_kept;
    }

private:
    Section m_section;
    Programme m_kept;
};

} // namespace NxCtx
