#pragma once

#include "nxcontext.h"

#include <QMetaType>

namespace NxCtx {

// Page family of the set-up screens.
enum NxConfigSubMode : int32_t {
    CONFIG_SUBMODE_GENERAL = 1,
    CONFIG_SUBMODE_ABOUT = 2,
    CONFIG_SUBMODE_ALARM = 3,
    CONFIG_SUBMODE_CALCULATION = 4,
    CONFIG_SUBMODE_HOOK_UP = 5,
    CONFIG_SUBMODE_DATE_TIME = 6,
    CONFIG_SUBMODE_DISPLAY = 7,
    CONFIG_SUBMODE_ENERGY = 8,
    CONFIG_SUBMODE_INRUSH = 9,
    CONFIG_SUBMODE_LANGUAGE = 10,
    CONFIG_SUBMODE_MEMORY = 11,
    CONFIG_SUBMODE_MONITORING = 12,
    CONFIG_SUBMODE_MOTOR = 13,
    CONFIG_SUBMODE_NETWORK = 14,
    CONFIG_SUBMODE_SENSORS_RATIOS = 15,
    CONFIG_SUBMODE_TIME_ZONE = 16,
    CONFIG_SUBMODE_TRANSIENT = 17,
    CONFIG_SUBMODE_TREND = 18,
    CONFIG_SUBMODE_UPDATE = 19
};

// Controller of every set-up page.
class NxContextConfiguration : public NxContext {
    Q_OBJECT
public:
    static constexpr NxConfigSubMode defaultSubMode = CONFIG_SUBMODE_GENERAL;

    explicit NxContextConfiguration(NxContextMgr* manager);
    ~NxContextConfiguration() override;

    void init();
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_CONFIGURATION; }

    NxConfigSubMode subMode() const { return m_subMode; }
    void setSubMode(NxConfigSubMode subMode) { m_subMode = subMode; }

signals:
    void scanSensorsSignal();

private:
    NxConfigSubMode m_subMode = defaultSubMode;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxConfigSubMode)
