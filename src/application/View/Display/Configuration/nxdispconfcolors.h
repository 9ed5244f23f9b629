#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxButton;
class NxChannelIndicator;
class NxColorEditor;
class NxLineEditor;
} // namespace NxWidget

namespace NxDisp {

// Display 10: the four voltage (sub-menu 0) or current (sub-menu 1) channel colours of the
// active set beside the night-mode switch. Row 1 is night mode, rows 2 to 5 the channels 1,
// 2, 3 and N. The context steps the colours and toggles night mode; the page shows them.
class NxDispConfColors : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfColors(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfColors() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void handleDeleteRequest(bool on) override;
    void updatePage();
    void updateNightModeActivated(bool on);
    // The eight slots of the active set, voltages and currents interleaved.
    void updateChannelColors(uint8_t* colors);
    // Sub-menu `subMenu`'s set equals its defaults (`isDefault`).
    void manageDeleteMenu(uint8_t subMenu, bool isDefault);

protected slots:
    void manageObjectPressed() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();
    void updateArrowsDisplayed();
    void showDefaultKey();

    NxWidget::NxButton* m_nightLabel = nullptr;
    NxWidget::NxLineEditor* m_nightSwitch = nullptr;
    QVector<NxWidget::NxChannelIndicator*> m_tags;
    QVector<NxWidget::NxColorEditor*> m_editors;
    bool m_defaultsShown = true;
};

} // namespace NxDisp
} // namespace NxView
