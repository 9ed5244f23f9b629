#pragma once

#include "View/Display/Harmonic/nxdispharmvalue.h"
#include "View/Widget/nxfitlabel.h"

class QLabel;

namespace NxView {
namespace NxWidget {

// One channel of the harmonic cursor pane: ratio, maximum ratio, phase angle and magnitude of
// the rank (or inter-harmonic) under the cursor.
class NxDispHarmCursMeasGroup : public NxDispHarmValue {
    Q_OBJECT
public:
    explicit NxDispHarmCursMeasGroup(NxContainer::ChannelIndex channel);
    ~NxDispHarmCursMeasGroup() override;

    void setInterHarmonic(bool inter) { m_inter = inter; }
    bool isInterHarmonic() const { return m_inter; }
    void updateChannelColors(unsigned char* colors);
    void updateComponents(Nx::FilterMode mode, unsigned char* colors);
    void updateValues(NxContainer::NxContHarmonic* container, NxConf::NxHarmRatiosRef reference, short rank);

    QLabel* ratioLabel() const { return m_ratio; }
    QLabel* maximumLabel() const { return m_maximum; }
    QLabel* angleLabel() const { return m_angle; }
    QLabel* magnitudeLabel() const { return m_magnitude; }

private:
    void buildUI();

    bool m_inter = false;
    NxWidget::NxFitLabel* m_maxCaption = nullptr;
    NxWidget::NxFitLabel* m_ratio = nullptr;
    NxWidget::NxFitLabel* m_maximum = nullptr;
    NxWidget::NxFitLabel* m_angle = nullptr;
    NxWidget::NxFitLabel* m_magnitude = nullptr;
};

} // namespace NxWidget
} // namespace NxView
