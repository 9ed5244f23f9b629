#pragma once

#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxdurationunit.h"
#include "StateMachines/nxrecordingstatus.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QString>

#include <cstdint>

namespace NxConf {
class NxConfQuickstartBase;
class NxConfiguration;
} // namespace NxConf

namespace NxView {
namespace NxDisp {

// What the five quick-start pages share: a duration, one quantity of the kind (count, trend
// set-up and period, or monitoring profile) and the campaign name typed on the keyboard. The
// page stores the name itself, only when the keyboard was left by validation with a name it
// accepts; every other value is stored by the configuration context and comes back through the
// section's signals. Rows are locked while a recording of the page's kinds runs.
class NxDispConfQuickstartPage : public NxDispConf {
    Q_OBJECT
public:
    enum Kind : uint8_t { QUICK_TREND, QUICK_ALARM, QUICK_INRUSH, QUICK_TRANSIENT, QUICK_MONITOR };

    ~NxDispConfQuickstartPage() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool editionMode, bool confirmed) override;
    int16_t updateWarnings() override;

    void updateDurationValue(uchar value);
    void updateDurationUnit(NxConf::NxDurationUnit unit);
    void updateName(QString name);
    void updateCount(ushort count);
    void updateSetup(uchar config);
    void updatePeriod(NxConf::NxAggregationPeriod period);
    void updateConfigFilename(QString name);
    // The lock: the argument counts on the inrush and monitoring pages, the others read the
    // recording states of their kinds.
    void updateComponentStatus(NxCtx::NxRecordingStatus const& status);

protected:
    NxDispConfQuickstartPage(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, Kind kind);

protected slots:
    void updateFocus(uint8_t row, uint8_t column) override;
    void manageObjectPressed() override;

private:
    void buildUI();
    void buildRow(QString const& label, NxWidget::NxLineEditor* editor);
    void wireRows();
    void followStates();
    void showSection();
    void showMonitorCopy();
    NxConf::NxConfQuickstartBase* section(NxConf::NxConfiguration& conf) const;
    bool locked() const;
    // The position of the selected row in the row lists, 255 for none.
    uint8_t selectedIndex() const;
    void showDuration();

    Kind m_kind;
    int m_durationRow = 0;
    int m_countRow = -1;
    int m_setupRow = -1;
    int m_periodRow = -1;
    int m_configRow = -1;
    int m_nameRow = 0;
    uint8_t m_duration = 0;
    NxConf::NxDurationUnit m_unit{NxConf::DURATION_UNIT_CENTISECOND};
};

} // namespace NxDisp
} // namespace NxView
