#pragma once

#include "View/Display/Transient/Widget/nxdisptransientvalues.h"
#include "View/Widget/nxfitlabel.h"

class QFrame;
class QLabel;

namespace NxView {
namespace NxDisp {

// The band above the surge plot: the transient band with a framed block for the surge, its
// channel, peak and times T and Tw.
class NxDispSurgeValues : public NxDispTransientValues {
    Q_OBJECT
public:
    explicit NxDispSurgeValues(NxDispTransientRecordCurveBase* screen);

    void updateComponents() override;
    void setSurgeInfos(float peak, Nx::NxTimeSpec t, Nx::NxTimeSpec tw) override;

    QFrame* surgeFrame() const { return m_frame; }
    NxWidget::NxChannelIndicator* surgeTag() const { return m_surgeTag; }
    QLabel* peakLabel() const { return m_peak; }
    QLabel* tLabel() const { return m_t; }
    QLabel* twLabel() const { return m_tw; }

private:
    void buildUI();

    QFrame* m_frame = nullptr;
    NxWidget::NxChannelIndicator* m_surgeTag = nullptr;
    NxWidget::NxFitLabel* m_peak = nullptr;
    NxWidget::NxFitLabel* m_t = nullptr;
    NxWidget::NxFitLabel* m_tw = nullptr;
};

} // namespace NxDisp
} // namespace NxView
