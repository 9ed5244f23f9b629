#pragma once

#include "Configuration/nxprofileid.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxEnterResetButton;
class NxRadioButton;
} // namespace NxWidget

namespace NxDisp {

// Display 37: the three user profiles, one line each (row k + 1 for profile k): a radio button
// checked on the current profile (column 1) and the profile's name (column 2), renamed through
// the on-screen keyboard. The context switches, renames and resets.
class NxDispConfProfile : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfProfile(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfProfile() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool accept = false) override;
    int16_t updateWarnings() override;
    void handleDeleteRequest(bool on) override;
    void updateCurrentProfile(NxConf::NxProfileId newProfile, NxConf::NxProfileId oldProfile = NxConf::NxProfileId(0));
    void updateProfileName(NxConf::NxProfileId profileId, QString name);
    void slotNewNightModeActivated(bool on);

protected slots:
    void manageObjectPressed() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();

    QVector<NxWidget::NxRadioButton*> m_radios;
    QVector<NxWidget::NxEnterResetButton*> m_enters;
    NxConf::NxProfileId m_currentProfile = NxConf::NxProfileId(0);
};

} // namespace NxDisp
} // namespace NxView
