#pragma once

#include "ConfigurationEnums/nxtransientorsurgedetection.h"
#include "View/Display/Recording/nxdispschedule.h"

#include <cstdint>

namespace NxCtx {
class NxContextTransient;
}

namespace NxView {
namespace NxDisp {

// Display 83: the programmed transient and surge recording (detection type, maximum count,
// start, end and name), its start and quick-start keys following the context's checks, and
// the type marked invalid while the wiring cannot detect surges.
class NxDispTransientSchedule : public NxDispSchedule {
    Q_OBJECT
public:
    static constexpr int ROW_TYPE = 1;
    static constexpr int ROW_COUNT = 2;
    static constexpr int ROW_START = 3;
    static constexpr int ROW_END = 4;
    static constexpr int ROW_NAME = 5;
    // Width the combined detection text is cut to.
    static constexpr short TYPE_TEXT_WIDTH = 170;

    NxDispTransientSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                            Clock clock = Clock());

    // Text of a detection type; the combined one in full.
    static QString detectionText(NxConf::NxTransientOrSurgeDetection type);

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool enter, bool validate) override;
    int16_t updateWarnings() override;

    void updateDetectionType(NxConf::NxTransientOrSurgeDetection type);
    void updateCount(ushort count);
    void updateName(QString name);
    void adjustStartTime(Nx::NxAdvancedTimeSpec start);
    void adjustStopTime(Nx::NxAdvancedTimeSpec stop);
    void updateValues() {}

protected:
    void disableEditor(bool busy) override;
    NxConf::NxConfProgRec* programmeOf(NxConf::NxConfiguration& configuration) const override;

private:
    void buildUI();
    NxCtx::NxContextTransient* transient() const;
};

} // namespace NxDisp
} // namespace NxView
