#pragma once

#include "ConfigurationEnums/nxstoptype.h"
#include "View/Display/Recording/nxdisprecorddata.h"

#include <QVector>

#include <cstdint>

class QGridLayout;

namespace NxCtx {
class NxContextMonitor;
}

namespace NxView {
namespace NxWidget {
class NxLineEditor;
class NxTextIconButton;
} // namespace NxWidget

namespace NxDisp {

// Display 72: the parameters of one monitoring session picked in its record list (name,
// start, programmed stop) and how its alarm, transient and trend recordings ended. Soft keys
// 0 to 3 open those recordings and the session's verdict; the warning slots under them tell
// the state of each and the verdict of the monitoring model, which follows its global status.
class NxDispMonitorRecordData : public NxDispRecordData {
    Q_OBJECT
public:
    static constexpr int ROWS = 6;

    NxDispMonitorRecordData(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    // Label and value of row n (0 name, 1 start, 2 programmed stop, 3 to 5 the ends); null outside.
    NxWidget::NxTextIconButton* fieldLabel(int n) const;
    NxWidget::NxLineEditor* fieldValue(int n) const;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateComponents(bool flag) override;
    void updateSubPage() override {}
    void slotMonitoringResultUpdated(bool ready);

private:
    void buildUI();
    NxCtx::NxContextMonitor* monitor() const;
    // Still being recorded: its ends are not known yet.
    bool recording() const { return m_campaignState != 0; }

    QGridLayout* m_grid = nullptr;
    QFrame* m_field = nullptr;
    QVector<NxWidget::NxTextIconButton*> m_labels;
    QVector<NxWidget::NxLineEditor*> m_values;
    NxConf::NxStopType m_alarmStopType{NxConf::STOP_TYPE_DATE_REACHED};
    NxConf::NxStopType m_transientStopType{NxConf::STOP_TYPE_DATE_REACHED};
    NxConf::NxStopType m_trendStopType{NxConf::STOP_TYPE_DATE_REACHED};
    uint8_t m_campaignState = 0;
    // Alarm, transient, trend: whether the part's end is known (it holds none when cut short
    // before it stopped).
    bool m_endsKnown[3] = {true, true, true};
};

} // namespace NxDisp
} // namespace NxView
