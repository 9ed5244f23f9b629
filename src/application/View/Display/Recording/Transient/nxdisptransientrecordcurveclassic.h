#pragma once

#include "View/Display/Recording/Transient/nxdisptransientrecordcurvebase.h"

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxFilterWidget;
}
namespace NxDisp {

class NxDispTransientCurvesClassic;
class NxDispTransientCursorValues;
class NxDispTransientValues;

// Screen of display 84, one recorded transient capture page by page: trigger time and
// channel tags above the plot, the values under the cursor below it, the filter column
// beside it, the threshold tube on request. It opens on the mode of the map's first filter.
class NxDispTransientRecordCurveClassic : public NxDispTransientRecordCurveBase {
    Q_OBJECT
public:
    // Kinds of sample arrays of a channel.
    enum SampleKind : int { SAMPLES = 0, MIN_SAMPLES = 1, MAX_SAMPLES = 2 };

    NxDispTransientRecordCurveClassic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                      NxHead::NxHeader* header);
    ~NxDispTransientRecordCurveClassic() override;

    void updateAppColors() override;
    QVector<double> getCursorValue(unsigned int column) override;

    // The channel's arrays of the open capture, null when absent.
    short* getRawSample(unsigned char channel) const;
    float* getScaleSample(unsigned char channel) const;
    short* getRawMinSample(unsigned char channel) const;
    float* getScaleMinSample(unsigned char channel) const;
    short* getRawMaxSample(unsigned char channel) const;
    float* getScaleMaxSample(unsigned char channel) const;
    // The channel's state in the capture, 0 without extracted data.
    int16_t getSamplesState(unsigned char channel) const;
    NxConf::NxNominalFreq nominalfreq() const { return nominalFrequency(); }
    // Samples of an array that can be read: those that also have their block's factor.
    uint32_t getSampleCount(unsigned char channel, SampleKind kind) const;

    NxDispTransientValues* valuesPane() const { return m_values; }
    NxDispTransientCurvesClassic* plot() const { return m_plot; }
    NxDispTransientCursorValues* cursorValues() const { return m_cursorValues; }
    NxWidget::NxFilterWidget* filterWidget() const { return m_filter; }

public slots:
    void updateCurve();
    // The tube stays off while the capture has no parameters to take its channel from.
    void inTubeModeSelected(bool on);
    void updateMenuTubeButton();
    void updateFilterSelected(unsigned char index);
    void updateChannelColors(unsigned char* colors) override;
    void updateMenuButtons() override;

private:
    void buildUI();
    void connectContext();

    NxDispTransientValues* m_values = nullptr;
    NxDispTransientCurvesClassic* m_plot = nullptr;
    NxDispTransientCursorValues* m_cursorValues = nullptr;
    NxWidget::NxFilterWidget* m_filter = nullptr;
};

} // namespace NxDisp
} // namespace NxView
