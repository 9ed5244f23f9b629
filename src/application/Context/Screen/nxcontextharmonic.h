#pragma once

#include "nxcontextfilter.h"

#include <QMetaType>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxHarmonicSubMode : int32_t { HARMONIC_SUBMODE_DEFAULT = 1 };

// Controller of the harmonic and mains-signalling screens.
class NxContextHarmonic : public NxContextFilter {
    Q_OBJECT
public:
    static constexpr NxHarmonicSubMode defaultSubMode = HARMONIC_SUBMODE_DEFAULT;

    explicit NxContextHarmonic(NxContextMgr* manager);
    ~NxContextHarmonic() override;

    void activate() override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_HARMONIC; }
    NxContextId type() override { return CONTEXT_HARMONIC; }

    NxHarmonicSubMode subMode() const { return m_subMode; }
    void setSubMode(NxHarmonicSubMode subMode) { m_subMode = subMode; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    void setFilterMode(Nx::FilterMode mode) { m_filterMode = mode; }

private:
    NxHarmonicSubMode m_subMode = defaultSubMode;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxHarmonicSubMode)
