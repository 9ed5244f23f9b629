#include "Acquisition/nxcountframe.h"

namespace NxAcquisition {

uint8_t NxCountFrame::incCount()
{
    return ++m_count;
}

void NxCountFrame::decCount()
{
    if (m_count > 0)
        --m_count;
}

} // namespace NxAcquisition
