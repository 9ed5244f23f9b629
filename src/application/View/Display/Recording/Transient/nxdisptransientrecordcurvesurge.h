#pragma once

#include "View/Display/Recording/Transient/nxdisptransientrecordcurvebase.h"

namespace NxCamp {
struct NxSamplesSurge;
}

namespace NxView {
namespace NxWidget {
class NxFilterWidget;
}
namespace NxDisp {

class NxDispSurgeValues;
class NxDispTransientCurvesSurge;
class NxDispTransientCursorValues;

// Screen of display 85, one recorded surge capture: trigger time, channel tags and the
// surge's peak and times above the plot, the values under the cursor below it, the filter
// column beside it.
class NxDispTransientRecordCurveSurge : public NxDispTransientRecordCurveBase {
    Q_OBJECT
public:
    NxDispTransientRecordCurveSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                    NxHead::NxHeader* header);
    ~NxDispTransientRecordCurveSurge() override;

    void updateAppColors() override;
    QVector<double> getCursorValue(unsigned int column) override;
    // A surge has no per-block time stamps: always (0, 0).
    Nx::NxTimeSpec getUtcStepSample(unsigned char channel, unsigned char block) const override;
    Nx::NxTimeSpec getUtcSample(unsigned char channel, unsigned char block) const override;
    // The samples of a voltage-to-earth channel; null past the context's surge channels.
    NxCamp::NxSamplesSurge const* getSample(int earthIndex) const;
    NxWidget::NxFilterWidget* filterWidget() const { return m_filter; }

    NxDispSurgeValues* valuesPane() const { return m_values; }
    NxDispTransientCurvesSurge* plot() const { return m_plot; }
    NxDispTransientCursorValues* cursorValues() const { return m_cursorValues; }

public slots:
    void updateComponents();
    void updateValues();
    void updatePulseInfos();
    void updateCurve();
    void updateFilterSelected(unsigned char index);
    void updateChannelColors(unsigned char* colors) override;
    void updateMenuButtons() override;

private:
    void buildUI();
    void connectContext();

    NxDispSurgeValues* m_values = nullptr;
    NxDispTransientCurvesSurge* m_plot = nullptr;
    NxDispTransientCursorValues* m_cursorValues = nullptr;
    NxWidget::NxFilterWidget* m_filter = nullptr;
};

} // namespace NxDisp
} // namespace NxView
