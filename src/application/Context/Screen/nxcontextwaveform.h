#pragma once

#include "nxcontextfilter.h"

#include <QMetaType>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxWaveformSubMode : int32_t { WAVEFORM_SUBMODE_DEFAULT = 0 };

// Controller of the waveform screens.
class NxContextWaveform : public NxContextFilter {
    Q_OBJECT
public:
    static constexpr NxWaveformSubMode defaultSubMode = WAVEFORM_SUBMODE_DEFAULT;

    explicit NxContextWaveform(NxContextMgr* manager);
    ~NxContextWaveform() override;

    void activate() override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_WAVEFORM; }
    NxContextId type() override { return CONTEXT_WAVEFORM; }

    NxWaveformSubMode subMode() const { return m_subMode; }
    void setSubMode(NxWaveformSubMode subMode) { m_subMode = subMode; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    void setFilterMode(Nx::FilterMode mode) { m_filterMode = mode; }

private:
    NxWaveformSubMode m_subMode = defaultSubMode;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxWaveformSubMode)
