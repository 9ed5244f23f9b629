#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "View/Widget/nxfitlabel.h"

#include <QWidget>

class QLabel;

namespace NxContainer {
class NxContHarmonic;
class NxContSig;
} // namespace NxContainer

namespace NxView {
namespace NxWidget {

class NxChannelIndicator;

// THD and distortion of one channel above the harmonic bars. The neutral has no distortion
// and its THD is always to the RMS. A pane the screen hides keeps its place and its text.
class NxDispHarmValue : public QWidget {
    Q_OBJECT
public:
    explicit NxDispHarmValue(NxContainer::ChannelIndex channel);
    ~NxDispHarmValue() override;

    NxContainer::ChannelIndex channel() const { return m_channel; }
    bool isNeutral() const { return m_neutral; }

    void updateComponents(Nx::FilterMode mode, unsigned char* colors);
    void updateChannelColors(unsigned char* colors);
    void updateIndicator(Nx::FilterMode mode);
    void updateLabels();
    void updateValues(NxContainer::NxContHarmonic* container, NxConf::NxHarmRatiosRef reference);
    void updateSignage(NxContainer::NxContSig* signal);
    void updateAppColors();

    QLabel* thdLabel() const { return m_thd; }
    QLabel* distortionLabel() const { return m_distortion; }

protected:
    // A bare pane: channel V1, no children, for the cursor groups built on it.
    NxDispHarmValue();
    void setChannel(NxContainer::ChannelIndex channel);
    NxChannelIndicator* tag() const { return m_tag; }
    void setTag(NxChannelIndicator* tag) { m_tag = tag; }

private:
    void buildUI();

    NxContainer::ChannelIndex m_channel = NxContainer::V1;
    bool m_neutral = false;
    NxChannelIndicator* m_tag = nullptr;
    QLabel* m_flagIcon = nullptr;
    NxWidget::NxFitLabel* m_thdCaption = nullptr;
    NxWidget::NxFitLabel* m_distortionCaption = nullptr;
    NxWidget::NxFitLabel* m_thd = nullptr;
    NxWidget::NxFitLabel* m_distortion = nullptr;
};

} // namespace NxWidget
} // namespace NxView
