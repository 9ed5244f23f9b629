/*
 * Turns the monitoring model's statuses into warning codes, and soft-key releases into screen
 * changes, for the outcome screens. The constructor connects the model's signals; they fill the
 * global and per-division statuses, from which the warning list is rebuilt. Only a global status
 * change announces the new list, so a division's change waits for it. Keyboard signals are
 * connected between activation and deactivation: they either move the soft-key window or store a
 * sub-mode and then request a new display, and the display is looked up from that sub-mode.
 */
#include "Context/Recording/nxcontextmonitoroutcome.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/nxmonitor.h"

namespace NxCtx {

namespace nx_contextmonitoroutcome {

using Model = Nx::NxLocatorMt<NxMonit::NxMonitor>;
using NxMonit::NxMonitorDivisionStatus;

// Sub-mode 0, like any sub-mode that cannot be read, has no screen: display 0.
const NxView::NxDisp::NxDisplayId tc_c_outcomeDisplays[13] = {
    NxView::NxDisp::DISPLAY_UNDEFINED,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DASHBOARD,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DIPS,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_INTERRUPT,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_SWELLS,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_RVC,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_UNBALANCE,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_HARM_THD,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_FLICKER,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_VRMS,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_FREQ,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_ARMS,
    NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_HARM_THD_CURRENT,
};

// The order the division verdicts are listed in, and each division's (clean, issues) pair.
const int tc_c_outcomeWarningOrder[11] = {9, 0, 6, 8, 5, 10, 1, 3, 2, 4, 7};
// Rows are indexed by division type, not by listing position. The order starts with 9, so the
// first division code is 927 or 928, followed by row 0 with 930 or 931.
const short tc_c_outcomeDivisionWarnings[11][2] = {{930, 931}, {948, 949}, {954, 955}, {951, 952},
                                                    {957, 958}, {945, 946}, {933, 934}, {960, 961},
                                                    {936, 937}, {927, 928}, {942, 943}};
// checkWarnings ignores its key, so this value only fills the parameter for calls that no key
// caused.
const NxKeyboard::NxKey tc_c_outcomeNoKey = NxKeyboard::NxKey(32);

} // namespace nx_contextmonitoroutcome

using namespace nx_contextmonitoroutcome;

// With no model provided the context is still built: the division pointers stay null and the
// statuses keep their initial values.
NxContextMonitorOutcome::NxContextMonitorOutcome(NxContextMgr* manager)
    : NxContextLift(manager), NxContextNavigable<NxMonitorOutcomeSubMode>(OUTCOME_SUBMODE_NONE),
      m_logger(NX_LOGGER("NxContextMonitorOutcome"))
{
    m_valid = true;
    NxMonit::registerMonitorDivisionMetaTypes();
    if (!Model::isProvided())
        return;
    auto model = Model::get();
    // A direct connection runs the slot inside the emitting call, so the stored statuses and
    // warnings are current when the emit returns.
    m_modelConnections.append(connect(model.get(), &NxMonit::NxMonitor::globalStatusChanged, this,
                                      &NxContextMonitorOutcome::slotUpdateGlobalStatus, Qt::DirectConnection));
    for (int type = 0; type < DIVISION_COUNT; ++type) {
        NxMonit::NxMonitorDivision* division = model->getMonitorDivision(NxMonit::NxMonitorDivisionType(type));
        if (division == nullptr)
            continue;
        // The QPointer turns null if the division is destroyed, which slotUpdateGlobalStatus
        // relies on when it reads the divisions again.
        m_divisions[size_t(type)] = division;
        // The division is the context object: the connection goes with it.
        m_modelConnections.append(connect(
            division, &NxMonit::NxMonitorDivision::statusChanged, division,
            [this, type](NxMonitorDivisionStatus::Status status) {
                // The signal carries only the status, so the captured loop index tells which
                // division it belongs to.
                slotUpdateDivisionStatus(status, NxMonit::NxMonitorDivisionType(type));
            },
            Qt::DirectConnection));
    }
}

// The division connections have the division as context object, so destroying this context would
// not remove them by itself; their lambdas would then run on a dead pointer.
NxContextMonitorOutcome::~NxContextMonitorOutcome()
{
    // The model outlives the manager: no status may reach a destroyed context.
    for (QMetaObject::Connection const& c : m_modelConnections)
        disconnect(c);
}

bool NxContextMonitorOutcome::currentSubMode(NxMonitorOutcomeSubMode* out) const
{
    return m_contextMgr != nullptr && m_contextMgr->currentSubMode(this, *out);
}

NxView::NxDisp::NxDisplayId NxContextMonitorOutcome::displayId()
{
    NxMonitorOutcomeSubMode mode = OUTCOME_SUBMODE_NONE;
    // The bound keeps the table index within 0 to 12. Sub-mode 6, for example, gives the unbalance
    // display.
    if (!currentSubMode(&mode) || mode > OUTCOME_SUBMODE_HARMONICS_CURRENT)
        return NxView::NxDisp::DISPLAY_UNDEFINED;
    return tc_c_outcomeDisplays[mode];
}

// Rebuilds the list from the stored statuses, global verdict first. A global ISSUES with division
// 9 CLEAN and division 0 NOT_AVAILABLE starts the list with 940, 927, 931. A status matching no
// branch adds nothing.
QVector<short> NxContextMonitorOutcome::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    if (m_globalStatus == NxMonitorDivisionStatus::CLEAN)
        m_warnings.append(939);
    else if (m_globalStatus == NxMonitorDivisionStatus::ISSUES)
        m_warnings.append(940);
    else if (m_globalStatus == NxMonitorDivisionStatus::WORKING)
        m_warnings.append(941);
    for (int division : tc_c_outcomeWarningOrder) {
        if (m_divisionStatus[size_t(division)] == NxMonitorDivisionStatus::CLEAN)
            m_warnings.append(tc_c_outcomeDivisionWarnings[division][0]);
        else if (m_divisionStatus[size_t(division)] == NxMonitorDivisionStatus::ISSUES ||
                 m_divisionStatus[size_t(division)] == NxMonitorDivisionStatus::NOT_AVAILABLE)
            m_warnings.append(tc_c_outcomeDivisionWarnings[division][1]);
    }
    return m_warnings;
}

void NxContextMonitorOutcome::activate()
{
    // Done before the guard, so a repeated activation refreshes the warnings too.
    checkWarnings(tc_c_outcomeNoKey, true);
    if (m_connected || m_contextMgr == nullptr || m_contextMgr->keyboard() == nullptr)
        return;
    // Without this flag a second activation would connect the keys twice and each release would
    // act twice.
    m_connected = true;
    using K = NxKeyboard::NxKeyboardMgr;
    K* k = m_contextMgr->keyboard();
    // Presses only change highlighting at most; the actions happen on release. Soft key 4 is not
    // connected.
    connect(k, &K::upKeyPressed, this, &NxContextMonitorOutcome::manageUpKeyPressed);
    connect(k, &K::upKeyReleased, this, &NxContextMonitorOutcome::manageUpKeyReleased);
    connect(k, &K::downKeyPressed, this, &NxContextMonitorOutcome::manageDownKeyPressed);
    connect(k, &K::downKeyReleased, this, &NxContextMonitorOutcome::manageDownKeyReleased);
    connect(k, &K::menu1KeyPressed, this, &NxContextMonitorOutcome::manageMenu1KeyPressed);
    connect(k, &K::menu1KeyReleased, this, &NxContextMonitorOutcome::manageMenu1KeyReleased);
    connect(k, &K::menu2KeyPressed, this, &NxContextMonitorOutcome::manageMenu2KeyPressed);
    connect(k, &K::menu2KeyReleased, this, &NxContextMonitorOutcome::manageMenu2KeyReleased);
    connect(k, &K::menu3KeyPressed, this, &NxContextMonitorOutcome::manageMenu3KeyPressed);
    connect(k, &K::menu3KeyReleased, this, &NxContextMonitorOutcome::manageMenu3KeyReleased);
    connect(k, &K::menu5KeyPressed, this, &NxContextMonitorOutcome::manageMenu5KeyPressed);
    connect(k, &K::menu5KeyReleased, this, &NxContextMonitorOutcome::manageMenu5KeyReleased);
    connect(k, &K::menu6KeyPressed, this, &NxContextMonitorOutcome::manageMenu6KeyPressed);
    connect(k, &K::menu6KeyReleased, this, &NxContextMonitorOutcome::manageMenu6KeyReleased);
    connect(k, &K::menu7KeyPressed, this, &NxContextMonitorOutcome::manageMenu7KeyPressed);
    connect(k, &K::menu7KeyReleased, this, &NxContextMonitorOutcome::manageMenu7KeyReleased);
    connect(k, &K::menu8KeyPressed, this, &NxContextMonitorOutcome::manageMenu8KeyPressed);
    connect(k, &K::menu8KeyReleased, this, &NxContextMonitorOutcome::manageMenu8KeyReleased);
}

void NxContextMonitorOutcome::deactivate()
{
    if (!m_connected || m_contextMgr == nullptr)
        return;
    m_connected = false;
    // Removes only the keyboard's connections to this context. The model's stay, so statuses are
    // still collected while the screen is inactive.
    if (NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard())
        k->disconnect(this);
}

NxMonitorOutcomeSubMode NxContextMonitorOutcome::getSubModeFromKeyIndex(uint8_t k) const
{
    // Key index 6 with shift 4 gives division 6, which is sub-mode 8, flicker. Index 7 with shift
    // 8 gives 11 and is clamped to 10, the last division.
    int i = int(k) + int(m_menuShift) - 4;
    if (i < 0)
        i = 0;
    if (i > DIVISION_COUNT - 1)
        i = DIVISION_COUNT - 1;
    return NxMonitorOutcomeSubMode(i + OUTCOME_SUBMODE_DIPS);
}

void NxContextMonitorOutcome::show(NxMonitorOutcomeSubMode mode)
{
    // The sub-mode must be stored before the display is requested, because displayId derives the
    // screen from it.
    setCurrentContextSubMode(m_contextMgr, mode);
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
}

void NxContextMonitorOutcome::manageMenu1KeyReleased()
{
    NxMonitorOutcomeSubMode mode = OUTCOME_SUBMODE_NONE;
    // A sub-mode that cannot be read counts as not being on the dashboard, so the dashboard is
    // requested.
    if (currentSubMode(&mode) && mode == OUTCOME_SUBMODE_DASHBOARD)
        return;
    show(OUTCOME_SUBMODE_DASHBOARD);
}

void NxContextMonitorOutcome::manageMenu2KeyReleased()
{
    emit newMenuButtonHighlighting(1, false);
    // The shift goes 8, 4, 0. The test also keeps the unsigned value from wrapping below zero.
    if (m_menuShift >= 4) {
        m_menuShift = uint8_t(m_menuShift - 4);
        emit signalShiftMenu(m_menuShift);
    }
}

void NxContextMonitorOutcome::manageMenu3KeyReleased()
{
    emit newMenuButtonHighlighting(2, false);
    // The shift goes 0, 4, 8 and stops there, where the window covers divisions 8 to 10 and its
    // fourth key is empty.
    if (m_menuShift <= 4) {
        m_menuShift = uint8_t(m_menuShift + 4);
        emit signalShiftMenu(m_menuShift);
    }
}

void NxContextMonitorOutcome::divisionKeyPressed(uint8_t k)
{
    if (keyInWindow(k))
        emit newMenuButtonHighlighting(k, true);
}

void NxContextMonitorOutcome::divisionKeyReleased(uint8_t k)
{
    // Without this test the empty fourth key at shift 8 would be clamped to division 10 and open
    // its screen.
    if (!keyInWindow(k))
        return;
    emit newMenuButtonHighlighting(k, false);
    show(getSubModeFromKeyIndex(k));
}

void NxContextMonitorOutcome::slotUpdateGlobalStatus(NxMonit::NxMonitorDivisionStatus::Status status)
{
    m_globalStatus = status;
    // The model judges the global status on a division's change before this context hears
    // of that division: the announced verdicts take the divisions as they are now.
    for (int type = 0; type < DIVISION_COUNT; ++type)
        if (m_divisions[size_t(type)] != nullptr)
            m_divisionStatus[size_t(type)] = m_divisions[size_t(type)]->status();
    checkWarnings(tc_c_outcomeNoKey, true);
    emit newWarnings();
}

void NxContextMonitorOutcome::slotUpdateDivisionStatus(NxMonit::NxMonitorDivisionStatus::Status status,
                                                       NxMonit::NxMonitorDivisionType division)
{
    // The value indexes the status array, so one outside 0 to 10 is dropped.
    if (int(division) < 0 || int(division) >= DIVISION_COUNT)
        return;
    m_divisionStatus[size_t(division)] = status;
    // Shown at the next announcement.
    checkWarnings(tc_c_outcomeNoKey, true);
}

} // namespace NxCtx
