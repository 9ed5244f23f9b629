#pragma once

#include "Common/nxfiltermode.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxdccalcmethod.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"
#include "Container/Power/nxcontpower.h"
#include "View/Display/nxdisplay.h"

#include <QVector>

#include <array>
#include <memory>

class NxMeasureLabel;
class QHBoxLayout;
class QLabel;

namespace NxCtx {
class NxContextPower;
}

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
class NxFilterWidget;
} // namespace NxWidget

namespace NxDisp {

// Live powers and power factors (display 78): the six powers of every phase, their four
// factors, or one channel with both side by side, as the power context's sub-mode says; its
// filter chooses the phase.
class NxDispPower : public NxDisplay {
    Q_OBJECT
public:
    static constexpr int ROWS = 6;
    static constexpr int COLUMNS = 3;

    NxDispPower(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispPower() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;

public slots:
    void updateMenuButtons() override;
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateDcCalcMethod(NxConf::NxDcCalcMethod method);
    void updateSensorType(uint8_t channel, NxConf::NxSensorType type);
    void updateChannelColors(std::array<unsigned char, 6> colours);
    void updateComponents();
    void updateValues();

private:
    void buildUI();
    void updatePowerValues(uint8_t column, NxContainer::ChannelIndex channel);
    void updatePowerFactorValues(uint8_t column, NxContainer::ChannelIndex channel, bool withAngle);
    void updatePdc();
    void updateSignage();
    // The sub-mode of the context's current step; false when none can be read.
    bool subMode(int* mode) const;
    Nx::FilterMode selectedFilter() const;
    int filterCount() const;
    QColor slotColor(int slot) const;
    bool dcCapable(int channel) const;

    NxCtx::NxContextPower* m_power;
    // A copy: the live display reuses the container once the refresh is over.
    std::unique_ptr<NxContainer::NxContPower> m_container;
    std::array<unsigned char, 6> m_colours{};
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_1P_2W};
    std::array<NxConf::NxSensorType, 4> m_sensorTypes{};
    NxConf::NxDcCalcMethod m_dcCalcMethod{NxConf::DC_CALC_AC_ONLY};
    NxConf::NxPowerFactorSymbol m_powerFactorSymbol{NxConf::POWER_FACTOR_SYMBOL_COS_PHI};
    bool m_componentsBuilt = false;
    QHBoxLayout* m_mainLayout = nullptr;
    NxWidget::NxFilterWidget* m_filter = nullptr;
    std::array<NxWidget::NxChannelIndicator*, COLUMNS> m_leftTags{};
    std::array<NxWidget::NxChannelIndicator*, COLUMNS> m_columnTags{};
    std::array<NxMeasureLabel*, COLUMNS> m_flagMarks{};
    std::array<NxMeasureLabel*, ROWS> m_titles{};
    std::array<std::array<NxMeasureLabel*, COLUMNS>, ROWS> m_values{};
    std::array<std::array<NxMeasureLabel*, COLUMNS>, ROWS> m_units{};
};

} // namespace NxDisp
} // namespace NxView
