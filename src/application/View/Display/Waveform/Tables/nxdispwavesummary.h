#pragma once

#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "View/Display/Waveform/nxdispwaveform.h"

#include <array>
#include <memory>

namespace NxContainer {
class NxContWaveSummary;
}

namespace NxView {
namespace NxDisp {

class NxDispWaveTable;

// Display 93: RMS, DC, distortion, crest factor and flicker or loss factors of up to four
// channels of the selected filter.
class NxDispWaveSummary : public NxDispWaveform {
    Q_OBJECT
public:
    static constexpr int ROW_COUNT = 8;

    NxDispWaveSummary(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispWaveSummary() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;

    NxDispWaveTable* table() const { return m_table.get(); }
    void setFresnelIcon(bool inverted);

public slots:
    void updateMenuButtons() override;
    void updateChannelColors(unsigned char* colors);
    // Whether any of the four current sensors measures DC; channels other than 0 to 3 change nothing.
    bool updateDCSensors(int8_t channel, NxConf::NxSensorType type);
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateFilterSelected(unsigned char index);

private:
    void buildUI();
    void updateComponents();
    void updateValues();
    void updateValuesByColumn(unsigned char column, NxContainer::ChannelIndex channel);
    void setColumnVisible(unsigned char column, bool visible);
    void setLineNotVisible(unsigned char row);
    void updateSignage();

    NxContainer::NxContWaveSummary* m_container = nullptr;
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_1P_2W};
    std::array<unsigned char, 8> m_colors{};
    std::array<bool, 4> m_dcSensors{};
    std::unique_ptr<NxDispWaveTable> m_table;
};

} // namespace NxDisp
} // namespace NxView
