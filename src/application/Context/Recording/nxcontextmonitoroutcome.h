#pragma once

#include "Context/nxcontextlift.h"
#include "Context/nxcontextnavigable.h"
#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <log4cplus/logger.h>

#include <QMetaType>
#include <QPointer>

#include <array>
#include <cstdint>

namespace NxMonit {
class NxMonitorDivision;
}

namespace NxCtx {

// The outcome screens: 1 the dashboard, then one screen per division (division type + 2).
enum NxMonitorOutcomeSubMode : uint8_t {
    OUTCOME_SUBMODE_NONE = 0,
    OUTCOME_SUBMODE_DASHBOARD = 1,
    OUTCOME_SUBMODE_DIPS = 2,
    OUTCOME_SUBMODE_INTERRUPTIONS = 3,
    OUTCOME_SUBMODE_SWELLS = 4,
    OUTCOME_SUBMODE_RVC = 5,
    OUTCOME_SUBMODE_UNBALANCE = 6,
    OUTCOME_SUBMODE_HARMONICS = 7,
    OUTCOME_SUBMODE_FLICKER = 8,
    OUTCOME_SUBMODE_VRMS = 9,
    OUTCOME_SUBMODE_FREQUENCY = 10,
    OUTCOME_SUBMODE_ARMS = 11,
    OUTCOME_SUBMODE_HARMONICS_CURRENT = 12,
};

// Controller of the outcome screens of a loaded monitoring session: which screen is shown,
// the soft-key window over the eleven divisions (four at a time, shift 0, 4 or 8), the
// division focused on the dashboard and the verdict warnings of the monitoring model.
// The statuses arrive by direct calls from the model on the GUI thread.
class NxContextMonitorOutcome : public NxContextLift, public NxContextNavigable<NxMonitorOutcomeSubMode> {
    Q_OBJECT
public:
    static constexpr int DIVISION_COUNT = 11;

    explicit NxContextMonitorOutcome(NxContextMgr* manager);
    ~NxContextMonitorOutcome() override;

    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_MONITOR_OUTCOME; }

    uint8_t getMenuShift() const { return m_menuShift; }
    short focusedDivision() const { return m_focusedDivision; }
    void setFocusedDivision(short division) { m_focusedDivision = division; }
    uint8_t selectedRow() const { return m_selectedObjRow; }
    uint8_t selectedColumn() const { return m_selectedObjColumn; }
    void setSelectedObjRow(uint8_t row) { m_selectedObjRow = row; }
    void setSelectedObjColumn(uint8_t column) { m_selectedObjColumn = column; }
    // The division screen behind soft key k + 1 (k 4 to 7 for soft keys 5 to 8).
    NxMonitorOutcomeSubMode getSubModeFromKeyIndex(uint8_t k) const;

signals:
    void signalShiftMenu(uint8_t shift);

public slots:
    void slotUpdateGlobalStatus(NxMonit::NxMonitorDivisionStatus::Status status);
    void slotUpdateDivisionStatus(NxMonit::NxMonitorDivisionStatus::Status status,
                                  NxMonit::NxMonitorDivisionType division);

    void manageUpKeyPressed() {}
    void manageUpKeyReleased() { emit liftUpSelected(); }
    void manageDownKeyPressed() {}
    void manageDownKeyReleased() { emit liftDownSelected(); }
    void manageMenu1KeyPressed() { emit newMenuButtonHighlighting(0, true); }
    void manageMenu1KeyReleased();
    void manageMenu2KeyPressed() { emit newMenuButtonHighlighting(1, true); }
    void manageMenu2KeyReleased();
    void manageMenu3KeyPressed() { emit newMenuButtonHighlighting(2, true); }
    void manageMenu3KeyReleased();
    void manageMenu5KeyPressed() { divisionKeyPressed(4); }
    void manageMenu5KeyReleased() { divisionKeyReleased(4); }
    void manageMenu6KeyPressed() { divisionKeyPressed(5); }
    void manageMenu6KeyReleased() { divisionKeyReleased(5); }
    void manageMenu7KeyPressed() { divisionKeyPressed(6); }
    void manageMenu7KeyReleased() { divisionKeyReleased(6); }
    void manageMenu8KeyPressed() { divisionKeyPressed(7); }
    void manageMenu8KeyReleased() { divisionKeyReleased(7); }

private:
    // The sub-mode of the current navigation step; false when it cannot be read.
    bool currentSubMode(NxMonitorOutcomeSubMode* out) const;
    bool keyInWindow(uint8_t k) const { return k + m_menuShift - 4 <= DIVISION_COUNT - 1; }
    void divisionKeyPressed(uint8_t k);
    void divisionKeyReleased(uint8_t k);
    void show(NxMonitorOutcomeSubMode mode);

    uint8_t m_menuShift = 0;
    short m_focusedDivision = -1;
    NxMonit::NxMonitorDivisionStatus::Status m_globalStatus = NxMonit::NxMonitorDivisionStatus::UNKNOWN;
    std::array<NxMonit::NxMonitorDivisionStatus::Status, DIVISION_COUNT> m_divisionStatus{};
    log4cplus::Logger m_logger;
    QList<QMetaObject::Connection> m_modelConnections;
    std::array<QPointer<NxMonit::NxMonitorDivision>, DIVISION_COUNT> m_divisions;
    bool m_connected = false;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxMonitorOutcomeSubMode)
