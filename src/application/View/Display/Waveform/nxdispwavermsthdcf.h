#pragma once

#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "View/Display/Waveform/nxdispwaveform.h"

#include <QList>

#include <array>

namespace NxContainer {
class NxContWaveRmsThdCf;
}

namespace NxView {
namespace NxWidget {
class NxDispWaveValue;
}

namespace NxDisp {

class NxDispWaveCurves;
class NxDispWaveCursorValues;

// Display 92, also built for 0, 80 and 94: per-channel values, the live curves with their
// cursor, the channel filter and the values under the cursor.
class NxDispWaveRmsThdCf : public NxDispWaveform {
    Q_OBJECT
public:
    NxDispWaveRmsThdCf(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispWaveRmsThdCf() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;

    unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    NxConf::NxDistributionSystem distributionSystem() const { return m_distributionSystem; }
    NxContainer::NxContWaveRmsThdCf* container() const { return m_container; }
    NxConf::NxHarmRatiosRef harmRatioReference() const { return m_harmRatiosRef; }
    // Raw samples between two curve points: 1, 2, 3 or 10 at 50 Hz; 1, 2, 6 or 12 at 60 Hz.
    int getZoomSampling() const;
    // Raw index (0 to 511) where the curves start, and the channel it was taken from.
    uint16_t getZeroCrossingIdx(NxContainer::ChannelIndex* reference) const;

    NxWidget::NxDispWaveValue* valuePane(NxContainer::ChannelIndex channel) const;
    NxDispWaveCurves* curves() const { return m_curves; }
    NxDispWaveCursorValues* cursorValues() const { return m_cursorValues; }
    void setFresnelIcon(bool inverted);

public slots:
    void updateMenuButtons() override;
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateFilterSelected(uint8_t index);
    void updateChannelColors(unsigned char* colors);
    void updateHarmRatioReference(NxConf::NxHarmRatiosRef reference);
    void hideHourglass();
    void slotCursorPosition(double position);

private:
    void buildUI();
    void updateComponents();
    void refreshCursorValues();

    QList<NxWidget::NxDispWaveValue*> m_values;
    NxDispWaveCurves* m_curves = nullptr;
    NxDispWaveCursorValues* m_cursorValues = nullptr;
    NxContainer::NxContWaveRmsThdCf* m_container = nullptr;
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_1P_2W};
    std::array<unsigned char, 8> m_colors{};
    NxConf::NxHarmRatiosRef m_harmRatiosRef{NxConf::HARM_RATIOS_REF_FUNDAMENTAL};
    NxConf::NxNominalFreq m_nominalFreq{NxConf::NOMINAL_FREQ_50HZ};
    QMetaObject::Connection m_fpgaSync;
};

} // namespace NxDisp
} // namespace NxView
