#include "Context/nxcontextfilter.h"

namespace NxCtx {

NxContextFilter::NxContextFilter(NxContextMgr* manager) : NxContext(manager) {}

NxContextFilter::~NxContextFilter() = default;

void NxContextFilter::setFilters(Nx::NxFilterMap_t map, uint8_t selected)
{
    m_filterMap = std::move(map);
    m_filterSelected = static_cast<int8_t>(selected);
    emit newFilterMap(m_filterMap);
    emit newFilterSelected(selected);
}

} // namespace NxCtx
