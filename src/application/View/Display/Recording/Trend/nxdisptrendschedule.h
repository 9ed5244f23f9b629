#pragma once

#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxtrendnumbertype.h"
#include "View/Display/Recording/nxdispschedule.h"

namespace NxCtx {
class NxContextTrend;
}

namespace NxView {
namespace NxDisp {

// Display 89: the programmed trend recording (set-up, start, end, period and name), its
// start and quick-start keys following the context's checks and the card's free space, and
// the warning in the date pop-up while the edited recording would not fit.
class NxDispTrendSchedule : public NxDispSchedule {
    Q_OBJECT
public:
    static constexpr int ROW_SETUP = 1;
    static constexpr int ROW_START = 2;
    static constexpr int ROW_END = 3;
    static constexpr int ROW_PERIOD = 4;
    static constexpr int ROW_NAME = 5;

    NxDispTrendSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, Clock clock = Clock());

    // Icon of a set-up number: the four set-ups, 4 the started one, anything else the first.
    static NxIconId setupIcon(int number);
    // Display label of a period; empty for none.
    static QString periodLabel(NxConf::AggregationPeriod period);
    // Period of the date checks in ms: the aggregation's own, at least a minute.
    static unsigned long long validationPeriodMs(NxConf::AggregationPeriod period);
    using NxDispSchedule::adjustStartStopTime;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool enter, bool validate) override;
    int16_t updateWarnings() override;
    void checkWarnings() override;

    void updateCampaignName(QString name);
    void updateSetup(NxConf::NxTrendNumberType::Enum number);
    void updatePeriod(NxConf::AggregationPeriod period);
    void manageSetup(bool busy);
    void updateMemoryStatus(bool fits);
    void adjustStartTime(Nx::NxAdvancedTimeSpec start);
    void adjustStopTime(Nx::NxAdvancedTimeSpec stop);
    void adjustStartStopTime();

protected:
    void disableEditor(bool busy) override;
    NxConf::NxConfProgRec* programmeOf(NxConf::NxConfiguration& configuration) const override;

private:
    void buildUI();
    NxCtx::NxContextTrend* trend() const;

    NxMTab::NxMenu* m_menu = nullptr;
};

} // namespace NxDisp
} // namespace NxView
