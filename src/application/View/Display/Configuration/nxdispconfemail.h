#pragma once

#include "View/Display/Configuration/nxdispconf.h"

namespace NxView {
namespace NxDisp {

// The e-mail page (network page 4): the one recipient of the instrument's mails, edited on
// the keyboard. Soft key 8 sends a test mail through the relay; its icon says whether the
// relay is on. Failures come back as warnings 305 and 309 over that key.
class NxDispConfEmail : public NxDispConf {
    Q_OBJECT
public:
    static constexpr short RECIPIENT_WIDTH = 133;

    NxDispConfEmail(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool accept = false) override;
    int16_t updateWarnings() override;
    void slotEmailConfigChanged(QString recipient);

private:
    void buildUI();
};

} // namespace NxDisp
} // namespace NxView
