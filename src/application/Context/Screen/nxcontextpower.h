#pragma once

#include "nxcontextconfiguration.h"
#include "nxcontextfilter.h"

#include <QMetaType>

namespace NxCtx {

// Screen family of the context; the full list comes with its screens.
enum NxPowerSubMode : int32_t { POWER_SUBMODE_DEFAULT = 4 };

// Controller of the power screens.
class NxContextPower : public NxContextFilter {
    Q_OBJECT
public:
    static constexpr NxPowerSubMode defaultSubMode = POWER_SUBMODE_DEFAULT;

    explicit NxContextPower(NxContextMgr* manager);
    ~NxContextPower() override;

    void activate() override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_POWER; }
    NxContextId type() override { return CONTEXT_POWER; }

    NxPowerSubMode subMode() const { return m_subMode; }
    void setSubMode(NxPowerSubMode subMode) { m_subMode = subMode; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    void setFilterMode(Nx::FilterMode mode) { m_filterMode = mode; }

signals:
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);

private:
    NxPowerSubMode m_subMode = defaultSubMode;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxPowerSubMode)
