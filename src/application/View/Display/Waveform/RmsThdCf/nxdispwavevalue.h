#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxharmratiosref.h"

#include <QWidget>

class NxMeasureLabel;
class QLabel;

namespace NxContainer {
class NxContSig;
class NxContWaveRmsThdCf;
} // namespace NxContainer
namespace NxCtx {
enum NxWaveformSubMode : int32_t;
}

namespace NxView {
namespace NxWidget {

class NxChannelIndicator;

// Value of one channel beside the curves: its tag, a flag mark and the RMS value, THD or
// crest factor of the screen's sub-mode. A pane the screen hides keeps its place and its text.
class NxDispWaveValue : public QWidget {
    Q_OBJECT
public:
    explicit NxDispWaveValue(NxContainer::ChannelIndex channel);
    ~NxDispWaveValue() override;

    NxContainer::ChannelIndex channel() const { return m_channel; }

    void updateComponents(Nx::FilterMode mode, unsigned char* colors);
    void updateChannelColors(unsigned char* colors);
    void updateIndicator(Nx::FilterMode mode);
    void updateValues(NxContainer::NxContWaveRmsThdCf* container, NxCtx::NxWaveformSubMode subMode,
                      NxConf::NxHarmRatiosRef reference);
    void updateSignage(NxContainer::NxContSig* signal);
    void updateAppColors();

protected:
    // A bare pane: channel V1, no children, for the cursor groups built on it.
    NxDispWaveValue();
    void setChannel(NxContainer::ChannelIndex channel) { m_channel = channel; }
    NxChannelIndicator* tag() const { return m_tag; }
    void setTag(NxChannelIndicator* tag) { m_tag = tag; }

private:
    void buildUI();

    NxContainer::ChannelIndex m_channel = NxContainer::V1;
    NxChannelIndicator* m_tag = nullptr;
    QLabel* m_flagIcon = nullptr;
    NxMeasureLabel* m_value = nullptr;
};

} // namespace NxWidget
} // namespace NxView
