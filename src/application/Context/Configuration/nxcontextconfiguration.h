#pragma once

#include "Acquisition/nxacqconfig.h"
#include "Context/nxcontext.h"

#include <array>

#include <QMetaType>

namespace NxCtx {

// Page family of the set-up screens.
enum NxConfigSubMode : int32_t {
    CONFIG_SUBMODE_GENERAL = 1,
    CONFIG_SUBMODE_ABOUT = 2,
    CONFIG_SUBMODE_ALARM = 3,
    CONFIG_SUBMODE_CALCULATION = 4,
    CONFIG_SUBMODE_HOOK_UP = 5,
    CONFIG_SUBMODE_DATE_TIME = 6,
    CONFIG_SUBMODE_DISPLAY = 7,
    CONFIG_SUBMODE_ENERGY = 8,
    CONFIG_SUBMODE_INRUSH = 9,
    CONFIG_SUBMODE_LANGUAGE = 10,
    CONFIG_SUBMODE_MEMORY = 11,
    CONFIG_SUBMODE_MONITORING = 12,
    CONFIG_SUBMODE_MOTOR = 13,
    CONFIG_SUBMODE_NETWORK = 14,
    CONFIG_SUBMODE_SENSORS_RATIOS = 15,
    CONFIG_SUBMODE_TIME_ZONE = 16,
    CONFIG_SUBMODE_TRANSIENT = 17,
    CONFIG_SUBMODE_TREND = 18,
    CONFIG_SUBMODE_UPDATE = 19
};

// Controller of every set-up page.
class NxContextConfiguration : public NxContext {
    Q_OBJECT
public:
    static constexpr NxConfigSubMode defaultSubMode = CONFIG_SUBMODE_GENERAL;

    explicit NxContextConfiguration(NxContextMgr* manager);
    ~NxContextConfiguration() override;

    void init();
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxContextId type() override { return CONTEXT_CONFIGURATION; }

    NxConfigSubMode subMode() const { return m_subMode; }
    void setSubMode(NxConfigSubMode subMode) { m_subMode = subMode; }

    // A file transfer waits for its confirmation.
    bool getTransfertFlipFlop() const { return m_transferPending; }
    void setTransfertFlipFlop(bool on) { m_transferPending = on; }
    // The question whether to stop a network interface is shown.
    bool interfaceStopQuestionPending() const { return m_interfaceStopQuestion; }
    void setInterfaceStopQuestionPending(bool on) { m_interfaceStopQuestion = on; }
    void setEditionMode(bool on) { m_editionMode = on; }
    void setDeleteSelected(bool on) { m_deleteSelected = on; }
    void setSelectedObjColumn(uint8_t column) { m_selectedObjColumn = column; }
    void setSelectedObjRow(uint8_t row) { m_selectedObjRow = row; }
    // The selected entry of the set-up menu's grid, apart from the other pages' selection:
    // column 1 or 2, row 1 to 5.
    uint8_t selectedRow() const { return m_selectedRow; }
    uint8_t selectedColumn() const { return m_selectedColumn; }
    void setSelectedRow(uint8_t row) { m_selectedRow = row; }
    void setSelectedColumn(uint8_t column) { m_selectedColumn = column; }
    uint8_t subPage() const { return m_subPage; }
    void setSubPage(uint8_t page) { m_subPage = page; }
    uint8_t trendConfigId() const { return m_trendConfigId; }
    void setTrendConfigId(uint8_t id) { m_trendConfigId = id; }
    // The sensors found on the four current inputs, shown by the sensor pages.
    void updateSensors(NxAcquisition::TSensorsInfos const* infos);
    std::array<NxAcquisition::TSensorsInfos, 4> const& sensors() const { return m_sensors; }
    int sensorUpdates() const { return m_sensorUpdates; }
    // First selectable row of the alarm table at or after the row, within the count.
    uint8_t nextSelectedObjRowAlarm(uint8_t column, uint8_t row, uint8_t count) const;

public slots:
    // Installs the night or the day colours and images; the restyle follows from newAppColors.
    void updateNightModeActivated(bool on);

signals:
    // The set-up menu changed between its two grids.
    void newSubMenu();
    void scanSensorsSignal();
    // The detected sensors have been taken into the sensor settings.
    void sensorsUpdated();

private:
    NxConfigSubMode m_subMode = defaultSubMode;
    bool m_transferPending = false;
    bool m_interfaceStopQuestion = false;
    uint8_t m_subPage = 0;
    uint8_t m_selectedRow = 1;
    uint8_t m_selectedColumn = 1;
    uint8_t m_trendConfigId = 0;
    std::array<NxAcquisition::TSensorsInfos, 4> m_sensors{};
    int m_sensorUpdates = 0;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxConfigSubMode)
