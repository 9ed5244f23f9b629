#pragma once

#include "Common/nxfiltermode.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Widget/nxfitlabel.h"

#include <QWidget>

class QLabel;

namespace NxContainer {
class NxContMsv;
class NxContSig;
} // namespace NxContainer

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
}

namespace NxDisp {

// One signalling frequency above the spectrum: its frequency, the present level and its
// maximum on the channel of the filter, the channel's flag and its saturation.
class NxDispMsvValues : public QWidget {
    Q_OBJECT
public:
    // 1 for MSV1, 2 for MSV2; another number shows no value.
    explicit NxDispMsvValues(unsigned char number);
    ~NxDispMsvValues() override;

    unsigned char number() const { return m_number; }

    // Nothing without a container; the frequency in Hz.
    void updateValues(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContMsv* container, Nx::FilterMode mode,
                      unsigned int frequency);
    void updateMSVFrequency(unsigned int frequency);
    void updateSignage(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContSig* signal, Nx::FilterMode mode);
    void updateAppColors();

    NxWidget::NxChannelIndicator* tag() const { return m_tag; }
    QLabel* flagIcon() const { return m_flagIcon; }
    QLabel* frequencyLabel() const { return m_frequency; }
    QLabel* valueLabel() const { return m_value; }
    QLabel* maximumLabel() const { return m_maximum; }

private:
    void buildUI();

    unsigned char m_number;
    NxWidget::NxChannelIndicator* m_tag = nullptr;
    QLabel* m_flagIcon = nullptr;
    NxWidget::NxFitLabel* m_caption = nullptr;
    NxWidget::NxFitLabel* m_frequency = nullptr;
    NxWidget::NxFitLabel* m_maximumCaption = nullptr;
    NxWidget::NxFitLabel* m_value = nullptr;
    NxWidget::NxFitLabel* m_maximum = nullptr;
};

} // namespace NxDisp
} // namespace NxView
