#pragma once

#include "Common/nxfiltermode.h"
#include "Context/nxcontext.h"

namespace NxCtx {

// A context whose screens show a channel filter, chosen per sub-menu.
class NxContextFilter : public NxContext {
    Q_OBJECT
public:
    explicit NxContextFilter(NxContextMgr* manager);
    ~NxContextFilter() override;

    virtual int8_t filterSelected() { return m_filterSelected; }
    Nx::NxFilterMap_t filterMap() const { return m_filterMap; }
    // The filter of the selected key; 0 when the map lacks it.
    Nx::FilterMode selectedFilterMode() const
    {
        return m_filterMap.value(static_cast<unsigned char>(m_filterSelected), Nx::FilterMode(0));
    }
    // A new choice of filters and the selected key, announced to the screens.
    void setFilters(Nx::NxFilterMap_t map, uint8_t selected);
    // The filter index one step up (towards the first) or down, wrapping at both ends; 0
    // without filters.
    static int8_t steppedFilter(int8_t selected, int count, bool up);

signals:
    void filterUpSelected(bool selected);
    void filterDownSelected(bool selected);
    void newFilterMap(Nx::NxFilterMap_t map);
    void newFilterSelected(uint8_t selected);

protected:
    void emitFilterUpDownSelected(bool up, bool selected)
    {
        if (up)
            emit filterUpSelected(selected);
        else
            emit filterDownSelected(selected);
    }

    Nx::NxFilterMap_t m_filterMap;
    int8_t m_filterSelected = 0;
    // The inrush screens keep a second filter position.
    int8_t m_secondFilterSelected = 0;
};

} // namespace NxCtx
