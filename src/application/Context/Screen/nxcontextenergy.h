#pragma once

#include "nxcontextconfiguration.h"
#include "nxcontextfilter.h"

#include <QMetaType>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxEnergySubMode : int32_t { ENERGY_SUBMODE_DEFAULT = 3 };

// Controller of the energy screens.
class NxContextEnergy : public NxContextFilter {
    Q_OBJECT
public:
    static constexpr NxEnergySubMode defaultSubMode = ENERGY_SUBMODE_DEFAULT;

    explicit NxContextEnergy(NxContextMgr* manager);
    ~NxContextEnergy() override;

    void activate() override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_ENERGY; }
    NxContextId type() override { return CONTEXT_ENERGY; }

    NxEnergySubMode subMode() const { return m_subMode; }
    void setSubMode(NxEnergySubMode subMode) { m_subMode = subMode; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    void setFilterMode(Nx::FilterMode mode) { m_filterMode = mode; }

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);

private:
    NxEnergySubMode m_subMode = defaultSubMode;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxEnergySubMode)
