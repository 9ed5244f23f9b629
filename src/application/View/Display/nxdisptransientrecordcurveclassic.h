#pragma once

#include "View/Display/nxdisptransientrecordcurvebase.h"

#include <cstdint>

namespace NxView {
namespace NxDisp {

class NxDispTransientCurvesClassic;
class NxDispTransientCursorValues;
class NxDispTransientValues;

// Screen of display 84, one recorded transient capture page by page: trigger time and
// channel tags above the plot, the values under the cursor below it, the threshold tube on
// request.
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
    short* getRawSample(unsigned char channel);
    float* getScaleSample(unsigned char channel);
    short* getRawMinSample(unsigned char channel);
    float* getScaleMinSample(unsigned char channel);
    short* getRawMaxSample(unsigned char channel);
    float* getScaleMaxSample(unsigned char channel);
    // Samples of an array that can be read: those that also have their block's factor.
    uint32_t getSampleCount(unsigned char channel, SampleKind kind) const;

    NxDispTransientValues* valuesPane() const { return m_values; }
    NxDispTransientCurvesClassic* plot() const { return m_plot; }
    NxDispTransientCursorValues* cursorValues() const { return m_cursorValues; }

public slots:
    void updateCurve();
    void inTubeModeSelected(bool on);
    void updateChannelColors(unsigned char* colors) override;

private:
    void buildUI();

    NxDispTransientValues* m_values = nullptr;
    NxDispTransientCurvesClassic* m_plot = nullptr;
    NxDispTransientCursorValues* m_cursorValues = nullptr;
};

} // namespace NxDisp
} // namespace NxView
