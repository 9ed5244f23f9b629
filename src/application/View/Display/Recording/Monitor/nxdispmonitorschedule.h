#pragma once

#include "View/Display/Recording/nxdispschedule.h"

#include <QDateTime>
#include <QString>

namespace NxCtx {
class NxContextMonitor;
}

namespace NxView {
namespace NxDisp {

// Display 74: the programmed monitoring session (profile of the pool, start, end and name).
// The profile row shows a padlock for a read-only profile; a profile file that does not read
// as a monitoring document raises the context's warning 972 and keeps the start key off. The
// start and quick-start keys follow the context's checks and the card's free space.
class NxDispMonitorSchedule : public NxDispSchedule {
    Q_OBJECT
public:
    static constexpr int ROW_PROFILE = 1;
    static constexpr int ROW_START = 2;
    static constexpr int ROW_END = 3;
    static constexpr int ROW_NAME = 4;
    // The profile name after a change from the pool is cut to this width.
    static constexpr short PROFILE_TEXT_WIDTH = 170;
    static constexpr short WARNING_PROFILE_UNREADABLE = 972;
    static constexpr unsigned short SLOT_PROFILE = 5;

    NxDispMonitorSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, Clock clock = Clock());

    // Resolves name against the pool in place (the pool's first profile when it is not
    // listed, empty with an empty pool), gives the read-only flag of the profile found and
    // checks its file; the verdict is the context's warning 972.
    void checkAndGetConfigFilename(QString& name, bool& readOnly);
    using NxDispSchedule::adjustStartStopTime;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool enter, bool validate) override;
    int16_t updateWarnings() override;
    void checkWarnings() override;

    void updateComponents();
    void updateValues() {}
    void updateCampaignName(QString const& name);
    void slotMonitorConfigFilename(QString const& name);
    void updateMemoryStatus(bool fits);
    void adjustStartTime(Nx::NxAdvancedTimeSpec start);
    void adjustStopTime(Nx::NxAdvancedTimeSpec stop);
    void adjustStartStopTime();

protected:
    void disableEditor(bool busy) override;
    NxConf::NxConfProgRec* programmeOf(NxConf::NxConfiguration& configuration) const override;

private:
    void buildUI();
    void showProfile(QString const& name, bool readOnly, short width);
    NxCtx::NxContextMonitor* monitor() const;

    // The last check of the shown profile: the context drops its warnings on a key press,
    // an unreadable profile still never offers the start.
    bool m_profileReadable = false;
    // The file that check read and its time stamp (invalid when there was none): the
    // five-second check reads it again once it changed or went.
    QString m_profilePath;
    QDateTime m_profileStamp;
};

} // namespace NxDisp
} // namespace NxView
