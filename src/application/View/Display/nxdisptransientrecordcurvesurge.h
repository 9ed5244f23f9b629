#pragma once

#include "View/Display/nxdisptransientrecordcurvebase.h"

namespace NxView {
namespace NxDisp {

class NxDispSurgeValues;
class NxDispTransientCurvesSurge;
class NxDispTransientCursorValues;

// Screen of display 85, one recorded surge capture: trigger time, channel tags and the
// surge's peak and times above the plot, the values under the cursor below it.
class NxDispTransientRecordCurveSurge : public NxDispTransientRecordCurveBase {
    Q_OBJECT
public:
    NxDispTransientRecordCurveSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                    NxHead::NxHeader* header);
    ~NxDispTransientRecordCurveSurge() override;

    void updateAppColors() override;
    QVector<double> getCursorValue(unsigned int column) override;

    NxDispSurgeValues* valuesPane() const { return m_values; }
    NxDispTransientCurvesSurge* plot() const { return m_plot; }
    NxDispTransientCursorValues* cursorValues() const { return m_cursorValues; }

public slots:
    void updateComponents();
    void updateValues();
    void updatePulseInfos();
    void updateChannelColors(unsigned char* colors) override;

private:
    void buildUI();

    NxDispSurgeValues* m_values = nullptr;
    NxDispTransientCurvesSurge* m_plot = nullptr;
    NxDispTransientCursorValues* m_cursorValues = nullptr;
};

} // namespace NxDisp
} // namespace NxView
