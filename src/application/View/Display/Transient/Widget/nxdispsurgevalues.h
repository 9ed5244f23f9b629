#pragma once

#include "View/Display/Transient/Widget/nxdisptransientvalues.h"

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
    QLabel* m_peak = nullptr;
    QLabel* m_t = nullptr;
    QLabel* m_tw = nullptr;
};

} // namespace NxDisp
} // namespace NxView
