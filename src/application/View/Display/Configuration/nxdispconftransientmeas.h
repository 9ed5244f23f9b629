#pragma once

#include "Common/nxlocator.h"
#include "ConfigurationEnums/nxfiltertransient.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "StateMachines/nxrecordingstatus.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

#include <cstdint>

namespace NxConf {
class NxConfTransient;
class NxConfiguration;
} // namespace NxConf

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
} // namespace NxWidget

namespace NxDisp {

// Transient trigger page, current (display 42) or voltage (45): the cycles kept before the
// trigger, the channel set and one threshold per channel or group, each threshold row marked by
// channel tags. Rows count from 0. A transient recording disables the whole page; the rows are
// also disabled while the settings may not change, which is evaluated with the rows.
class NxDispConfTransientMeas : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfTransientMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfTransientMeas() override;

    void init() override;
    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool editionMode, bool confirmed) override;
    int16_t updateWarnings() override;

    void updateComponents();
    void updateThreshold(char kind, uint16_t value, NxConf::NxMeasurementUnit unit, uint8_t channel);
    void updateColorIndicator();
    void updateNumberOfCycles();
    void updateRecordState(NxCtx::NxRecordingStatus status);

protected slots:
    void updateFocus(uint8_t row, uint8_t column) override;
    virtual void updateTitleBar();
    void manageObjectPressed() override;

protected:
    // What the monitoring variants change: the settings followed, the recording that disables
    // the page and the one (with the profile's read-only flag) that disables the rows.
    void initPage(bool monitoring);
    virtual bool followedRecordingRuns() const;
    virtual bool rowsLocked() const;
    // The monitoring recording runs / the profile edited may not change (read-only, or not
    // found) or the monitoring recording runs. Take the configuration lock: never call them
    // while holding it.
    static bool monitorRecordingRuns(NxCtx::NxContextConfiguration const* configuration);
    static bool monitorRowsLocked(NxCtx::NxContextConfiguration const* configuration);
    // The profile's name as the title frame's profile text.
    void showEditedProfileName();

    // The settings the page shows: the monitoring profile's on its displays, the live ones
    // otherwise; read under the given wrapper only.
    NxConf::NxConfTransient* relevantTransient(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf) const;
    bool currentDisplay() const;
    void wireEditors();
    void wireLabels();
    void readTagColors();
    // Tag `tag` reads `text` in tag colour `color`, shown.
    void showTag(int tag, int color, QString const& text);
    void hideTags();
    void openThresholdPopup(QString const& suffix);

    // Enables or disables the rows only, the page widget is left alone.
    void setEnabled(bool on);
    void updateArrowsDisplayed();

    QVector<NxWidget::NxChannelIndicator*> m_tags;
    uint8_t m_tagColors[4] = {0, 0, 0, 0};
    NxConf::NxFilterTransient m_filter{NxConf::FILTER_TRANSIENT_V1V2V3VN};

private:
    void buildUI();
    void updateChannelFilter();
    void updateValues();
    void updateIndicators();
};

} // namespace NxDisp
} // namespace NxView
