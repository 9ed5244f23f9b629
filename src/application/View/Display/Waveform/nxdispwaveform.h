#pragma once

#include "Common/nxfiltermode.h"
#include "View/Display/nxdisplay.h"

namespace NxCtx {
class NxContextFilter;
class NxContextWaveform;
} // namespace NxCtx

namespace NxView {
namespace NxWidget {
class NxFilterWidget;
}

namespace NxDisp {

// Base of the waveform screens: ties a screen to the waveform context and owns the channel
// filter selector, which the derived screen places.
class NxDispWaveform : public NxDisplay {
    Q_OBJECT
public:
    NxDispWaveform(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispWaveform() override;

    Nx::FilterMode filterMode() const { return m_filterMode; }
    NxCtx::NxContextFilter* getContext() const;
    NxCtx::NxContextWaveform* context() const { return m_waveform; }
    NxWidget::NxFilterWidget* filterWidget() const { return m_filterWidget; }

protected:
    // The mode at the context's selected index, 0 when the map has none there.
    Nx::FilterMode selectedFilterMode() const;
    void setFilterMode(Nx::FilterMode mode) { m_filterMode = mode; }

private:
    NxCtx::NxContextWaveform* m_waveform;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
    NxWidget::NxFilterWidget* m_filterWidget = nullptr;
};

} // namespace NxDisp
} // namespace NxView
