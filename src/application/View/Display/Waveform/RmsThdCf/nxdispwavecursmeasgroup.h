#pragma once

#include "View/Display/Waveform/RmsThdCf/nxdispwavevalue.h"
#include "View/Widget/nxfitlabel.h"

class QLabel;

namespace NxView {
namespace NxWidget {

// One channel of the cursor pane: the sample under the cursor and, in the single-phase
// views, the envelope's maximum above and minimum below it.
class NxDispWaveCursMeasGroup : public NxDispWaveValue {
    Q_OBJECT
public:
    explicit NxDispWaveCursMeasGroup(NxContainer::ChannelIndex channel);
    ~NxDispWaveCursMeasGroup() override;

    // index: raw sample index (below 6656), block: its block of 512.
    void updateValues(NxContainer::NxContWaveRmsThdCf* container, unsigned short index, unsigned short block);
    void displayMinMaxValues(bool shown);
    void updateComponents(Nx::FilterMode mode, unsigned char* colors);

private:
    void buildUI();

    NxWidget::NxFitLabel* m_sample = nullptr;
    NxWidget::NxFitLabel* m_minimum = nullptr;
    NxWidget::NxFitLabel* m_maximum = nullptr;
};

} // namespace NxWidget
} // namespace NxView
