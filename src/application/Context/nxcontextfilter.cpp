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

int8_t NxContextFilter::steppedFilter(int8_t selected, int count, bool up)
{
    if (count <= 0)
        return 0;
    if (up)
        return int8_t(selected <= 0 ? count - 1 : selected - 1);
    return int8_t(selected + 1 >= count ? 0 : selected + 1);
}

} // namespace NxCtx
