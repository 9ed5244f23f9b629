#include "Context/Recording/nxcontexttrend.h"

#include "Context/Recording/nxcontexttrendshared.h"
#include "Keyboard/nxkeyboardmgr.h"

// The trend context's keys: enter, back, the arrows, a row pressed on the screen and the
// soft keys of each sub-mode.

namespace NxCtx {

namespace {

using NxContextTrendShared::W_MEMORY;

} // namespace

void NxContextTrend::manageEnterKeyPressed()
{
    emit enterKeySelected(true, false);
    emitNewWarningsIf(clearWarnings());
    if (currentStepSubMode() == NxTrendSubMode::Schedule && !m_editionMode &&
        (m_selectedObjRow == ROW_START || m_selectedObjRow == ROW_STOP) && !m_storedMemory)
        addWarning(W_MEMORY);
}

void NxContextTrend::manageEnterKeyReleased()
{
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        scheduleEditCycle();
        break;
    case NxTrendSubMode::RecordList:
        recordListEnter();
        break;
    default:
        break;
    }
}

void NxContextTrend::manageBackKeyPressed()
{
    if (m_editionMode)
        emit backKeySelected(true, false);
    emitNewWarningsIf(clearWarnings());
    if (m_deleteSelected) {
        emit newMenuButtonHighlighting(6, false);
        emit deleteRequested(false);
    }
}

void NxContextTrend::manageBackKeyReleased()
{
    if (m_deleteSelected) {
        m_deleteSelected = false;
        return;
    }
    if (m_editionMode) {
        m_editionMode = false;
        emit backKeySelected(false, false);
        emit editionModeSelected(false, false);
        emit newMenuButtons();
    }
}

void NxContextTrend::manageUpKeyPressed() { upDownPressed(true); }
void NxContextTrend::manageDownKeyPressed() { upDownPressed(false); }
void NxContextTrend::manageUpKeyReleased() { upDownReleased(true); }
void NxContextTrend::manageDownKeyReleased() { upDownReleased(false); }

void NxContextTrend::upDownPressed(bool up)
{
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        if (m_editionMode)
            emitUpDownSelected(up, true);
        else if (m_recordingStatus == RECORDING_IDLE)
            emitNewWarningsIf(clearWarnings());
        break;
    case NxTrendSubMode::RecordList:
        clearDeleteStatus();
        break;
    case NxTrendSubMode::RecordCurve:
        clearDeleteStatus();
        emitFilterUpDownSelected(up, true);
        if (m_graphicMode == EnergyRange)
            emit newMenuButtonHighlighting(3, false);
        break;
    default:
        break;
    }
}

void NxContextTrend::upDownReleased(bool up)
{
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        if (m_editionMode) {
            if (m_selectedObjRow != ROW_NAME) {
                stepPopUpValue(up);
                emitUpDownSelected(up, false);
                scheduleLiveEstimate();
            }
        } else {
            scheduleMoveRow(up ? -1 : 1);
        }
        break;
    case NxTrendSubMode::RecordList:
        recordListUpDown(up);
        break;
    case NxTrendSubMode::RecordCurve:
        curveFilter(up ? -1 : 1);
        emitFilterUpDownSelected(up, false);
        break;
    default:
        break;
    }
}

void NxContextTrend::manageLeftKeyPressed() { leftRightPressed(false); }
void NxContextTrend::manageRightKeyPressed() { leftRightPressed(true); }
void NxContextTrend::manageLeftKeyReleased() { leftRightReleased(false); }
void NxContextTrend::manageRightKeyReleased() { leftRightReleased(true); }

void NxContextTrend::leftRightPressed(bool right)
{
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule) {
        if (m_editionMode) {
            emitLeftRightSelected(right, true);
        } else if (m_selectedObjRow == ROW_SETUP || m_selectedObjRow == ROW_PERIOD) {
            emitLeftRightSelected(right, true);
            emitNewWarningsIf(clearWarnings());
        }
    } else if (mode == NxTrendSubMode::RecordCurve) {
        curveMove(right, 1.0, true);
    }
}

// Held on the schedule's period row, the left key alone re-estimates the memory of a 200 ms period.
void NxContextTrend::manageLeftKeyRepeated()
{
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule && !m_editionMode && m_selectedObjRow == ROW_PERIOD)
        updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS);
    else if (mode == NxTrendSubMode::RecordCurve)
        curveMove(false, 6.0, false);
}

void NxContextTrend::manageRightKeyRepeated()
{
    if (currentStepSubMode() == NxTrendSubMode::RecordCurve)
        curveMove(true, 6.0, false);
}

void NxContextTrend::leftRightReleased(bool right)
{
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule) {
        if (m_editionMode) {
            if (m_selectedObjRow != ROW_NAME)
                movePopUpCursor(right);
        } else {
            scheduleLeftRight(right);
        }
        emitLeftRightSelected(right, false);
    } else if (mode == NxTrendSubMode::RecordCurve) {
        if (right)
            emit cursorRightSelected(false);
        else
            emit cursorLeftSelected(false);
    }
}

void NxContextTrend::manageObjectPressed(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    const NxTrendSubMode mode = currentStepSubMode();
    if (mode == NxTrendSubMode::Schedule) {
        if (scheduleHeld(m_recordingStatus) || m_editionMode)
            return;
        if (row != m_selectedObjRow && row >= ROW_SETUP && row <= ROW_NAME) {
            m_selectedObjRow = row;
            emit newObjectSelected(0, 0);
        }
        emitNewWarningsIf(clearWarnings());
    } else if (mode == NxTrendSubMode::RecordList) {
        if (row != m_selectedRecord && row >= 1 && row <= m_recordList.size()) {
            m_selectedRecord = row;
            emit newRecordSelected();
            clearDeleteStatus();
            emit newMenuButtons();
        }
    }
}

// Soft keys: each sub-mode has its own.

void NxContextTrend::softKey(int key, bool pressed)
{
    if (!pressed && key == 8)
        emit newMenuButtonHighlighting(7, false);
    switch (currentStepSubMode()) {
    case NxTrendSubMode::Schedule:
        scheduleSoftKey(key, pressed);
        break;
    case NxTrendSubMode::RecordList:
        recordListSoftKey(key, pressed);
        break;
    case NxTrendSubMode::RecordData:
        recordDataSoftKey(key, pressed);
        break;
    case NxTrendSubMode::RecordCurve:
        curveSoftKey(key, pressed);
        break;
    default:
        break;
    }
}

void NxContextTrend::scheduleSoftKey(int key, bool pressed)
{
    if (m_editionMode) {
        if (m_selectedObjRow != ROW_NAME || key < 2 || key > 5)
            return;
        if (pressed) {
            emit newMenuButtonHighlighting(uint8_t(key - 1), true);
            return;
        }
        if (key >= 4)
            emit newMenuButtonHighlighting(uint8_t(key - 1), false);
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(20 + key));
        if (key <= 3)
            emit newMenuButtons();
        return;
    }
    if (key != 1 && key != 2 && key != 5 && key != 8)
        return;
    if (pressed) {
        emitNewWarningsIf(clearWarnings());
        emit newMenuButtonHighlighting(uint8_t(key - 1), true);
        if (key == 1)
            emit newMenuButtonHighlighting(5, false);
        return;
    }
    switch (key) {
    case 1:
        emit newMenuButtonHighlighting(0, false);
        emit setupShortcutRequest(NxConfigSubMode(18));
        break;
    case 2:
        emit newMenuButtonHighlighting(1, false);
        execControlPanelRequest(0, REQUEST_QUICK_START, nullptr);
        break;
    case 5:
        enterSubMode(NxTrendSubMode::RecordList);
        m_selectedRecord = 0;
        m_recordListPage->reset();
        if (m_contextMgr != nullptr)
            m_contextMgr->sendNewDisplay();
        startCampaignScan(false, false);
        break;
    case 8:
        execControlPanelRequest(
            0, startKeyRequest(m_recordingStatus == RECORDING_IDLE || monitorStatus() != RECORDING_IDLE), nullptr);
        break;
    default:
        break;
    }
}

void NxContextTrend::manageMenu1KeyPressed()
{
    softKey(1, true);
}
void NxContextTrend::manageMenu1KeyReleased()
{
    softKey(1, false);
}
void NxContextTrend::manageMenu2KeyPressed()
{
    softKey(2, true);
}
void NxContextTrend::manageMenu2KeyReleased()
{
    softKey(2, false);
}
void NxContextTrend::manageMenu3KeyPressed()
{
    softKey(3, true);
}
void NxContextTrend::manageMenu3KeyReleased()
{
    softKey(3, false);
}
void NxContextTrend::manageMenu4KeyPressed()
{
    softKey(4, true);
}
void NxContextTrend::manageMenu4KeyReleased()
{
    softKey(4, false);
}
void NxContextTrend::manageMenu5KeyPressed()
{
    softKey(5, true);
}
void NxContextTrend::manageMenu5KeyReleased()
{
    softKey(5, false);
}
void NxContextTrend::manageMenu6KeyPressed()
{
    softKey(6, true);
}
void NxContextTrend::manageMenu6KeyReleased()
{
    softKey(6, false);
}
void NxContextTrend::manageMenu7KeyPressed()
{
    softKey(7, true);
}
void NxContextTrend::manageMenu7KeyReleased()
{
    softKey(7, false);
}
void NxContextTrend::manageMenu8KeyPressed()
{
    softKey(8, true);
}
void NxContextTrend::manageMenu8KeyReleased()
{
    softKey(8, false);
}

} // namespace NxCtx
