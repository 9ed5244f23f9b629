#pragma once

#include "View/Display/Recording/nxdispschedule.h"

#include <cstdint>

namespace NxCtx {
class NxContextAlarm;
}

namespace NxView {
namespace NxDisp {

// Display 3: the programmed alarm recording (start, end, maximum number of alarm events and
// name), its start key following the alarm context's checks and its set-up key red while no
// alarm is enabled.
class NxDispAlarmSchedule : public NxDispSchedule {
    Q_OBJECT
public:
    static constexpr int ROW_START = 1;
    static constexpr int ROW_END = 2;
    static constexpr int ROW_MAX_COUNT = 3;
    static constexpr int ROW_NAME = 4;
    static constexpr NxIconId ICON_SETUP = 199;
    static constexpr NxIconId ICON_SETUP_RED = 202;

    NxDispAlarmSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, Clock clock = Clock());

    using NxDispSchedule::adjustStartStopTime;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool enter, bool validate) override;
    int16_t updateWarnings() override;

    void updateMaxAlarmCount(ushort count);
    void updateCampaignName(QString name);
    void adjustStartTime(Nx::NxAdvancedTimeSpec start);
    void adjustStopTime(Nx::NxAdvancedTimeSpec stop);
    void adjustStartStopTime();

protected:
    void disableEditor(bool busy) override;
    NxConf::NxConfProgRec* programmeOf(NxConf::NxConfiguration& configuration) const override;

private:
    void buildUI();
    NxCtx::NxContextAlarm* alarm() const;
};

} // namespace NxDisp
} // namespace NxView
