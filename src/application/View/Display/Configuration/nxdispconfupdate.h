#pragma once

#include "View/Display/Configuration/nxdispconf.h"

class QLabel;

namespace NxView {
namespace NxDisp {

// Where an update package was found, the key that starts the update, and the hint to restart
// the device once the start was accepted.
class NxDispConfUpdate : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfUpdate(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void setUpdateAvailable();
    void updateMenuButtonHighlighting();

private:
    void buildUI();
    bool startAllowed() const;

    QLabel* m_message = nullptr;
    QLabel* m_restart = nullptr;
};

} // namespace NxDisp
} // namespace NxView
