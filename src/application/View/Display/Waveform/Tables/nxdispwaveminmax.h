#pragma once

#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "View/Display/Waveform/nxdispwaveform.h"

#include <array>
#include <memory>

namespace NxContainer {
class NxContWaveMinMax;
}

namespace NxView {
namespace NxDisp {

class NxDispWaveTable;

// Display 91: maximum, present and minimum RMS and both peaks of up to four channels of the
// selected filter.
class NxDispWaveMinMax : public NxDispWaveform {
    Q_OBJECT
public:
    static constexpr int ROW_COUNT = 5;

    NxDispWaveMinMax(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispWaveMinMax() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;

    NxDispWaveTable* table() const { return m_table.get(); }
    void setFresnelIcon(bool inverted);

public slots:
    void updateMenuButtons() override;
    void updateFilterSelected(unsigned char index);
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateChannelColors(unsigned char* colors);

private:
    void buildUI();
    void updateComponents();
    void updateValues();
    void updateValuesByColumn(unsigned char column, NxContainer::ChannelIndex channel);
    void setColumnVisible(unsigned char column, bool visible);
    void updateSignage();

    NxContainer::NxContWaveMinMax* m_container = nullptr;
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_1P_2W};
    std::array<unsigned char, 8> m_colors{};
    std::unique_ptr<NxDispWaveTable> m_table;
};

} // namespace NxDisp
} // namespace NxView
