#pragma once

#include "View/Display/Configuration/nxdispconf.h"

namespace NxView {
namespace NxDisp {

// The relay page (network page 5): the instrument's name on the relay service (its warranty
// number) and its device password, which may be changed or generated while the relay is off.
// The password is shown in clear, on the page and in the keyboard, so that the relay's peer
// can be paired with what the instrument in hand shows; it stays out of logs and answers.
// The connection state shows as warnings 303 to 305 over soft key 5.
class NxDispConfHRX : public NxDispConf {
    Q_OBJECT
public:
    static constexpr uint8_t ROW_PASSWORD = 2;
    static constexpr short PASSWORD_WIDTH = 133;

    NxDispConfHRX(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    void updateEditorsEnable(bool relayEnabled);

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool accept = false) override;
    int16_t updateWarnings() override;
    void updateHrxConfig(bool enable, QString password);

protected slots:
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();

    NxWidget::NxButton* m_nameLabel = nullptr;
    NxWidget::NxButton* m_nameValue = nullptr;
    bool m_editorsDisabled = false;
};

} // namespace NxDisp
} // namespace NxView
