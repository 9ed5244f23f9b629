// Keys of the transient campaign list, capture list and schedule; the curve screens' keys
// are handed to the curve view.
#include "Context/Recording/nxcontexttransient.h"

#include "Campaign/nxcampaignreader.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace NxCtx {

namespace {

constexpr NxKeyboard::NxKey tc_c_transientNoKey = NxKeyboard::NxKey(32);

bool isListMode(NxTransientSubMode mode)
{
    return mode == TRANSIENT_RECORD_LIST || mode == TRANSIENT_RECORD_DATA;
}

} // namespace

void NxContextTransient::clearWarningsAndSignal()
{
    if (clearWarnings())
        emit newWarnings();
}

void NxContextTransient::cancelDelete()
{
    if (!m_deleteSelected)
        return;
    m_deleteSelected = false;
    emit newMenuButtonHighlighting(6, false);
    emit deleteRequested(false);
}

void NxContextTransient::closeFilter()
{
    if (!m_filterListActive)
        return;
    m_filterListActive = false;
    emit newFilterStatus(false);
    emit newMenuButtons();
}

// ---- Up and down -------------------------------------------------------------------------------

void NxContextTransient::manageUpKeyPressed() { upDownPressed(true); }
void NxContextTransient::manageDownKeyPressed() { upDownPressed(false); }
void NxContextTransient::manageUpKeyReleased() { upDownReleased(true); }
void NxContextTransient::manageDownKeyReleased() { upDownReleased(false); }

void NxContextTransient::upDownPressed(bool up)
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (mode == TRANSIENT_SCHEDULE) {
        if (m_editionMode)
            emitUpDownSelected(up, true);
        else if (m_recordingStatus == RECORDING_IDLE)
            clearWarningsAndSignal();
        return;
    }
    cancelDelete();
    if (isCurveMode(mode) || m_filterListActive)
        emitFilterUpDownSelected(up, true);
}

void NxContextTransient::upDownReleased(bool up)
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    switch (mode) {
    case TRANSIENT_RECORD_LIST:
        stepRecordListRow(up, LIST_ROWS, [this] { updateRecordList(true); });
        return;
    case TRANSIENT_RECORD_DATA:
        if (m_filterListActive) {
            m_filterSelected = steppedFilter(m_filterSelected, m_filterMap.size(), up);
            m_selectedCapture = 1;
            m_capturePages->setCurrent(1);
            updateCaptureList();
            emitFilterUpDownSelected(up, false);
            emit newFilterSelected(uint8_t(m_filterSelected));
        } else if (m_selectedCapture != 0) {
            if (stepPagedRow(up, m_selectedCapture, m_displayedCaptures.size(), LIST_ROWS, m_capturePages))
                updateCaptureList();
        }
        return;
    case TRANSIENT_SCHEDULE:
        if (m_editionMode) {
            if (m_selectedObjRow != 5) {
                stepPopUpValue(up);
                emitUpDownSelected(up, false);
            }
        } else if (m_recordingStatus == RECORDING_IDLE) {
            if (up)
                m_selectedObjRow = m_selectedObjRow <= 1 ? 5 : uint8_t(m_selectedObjRow - 1);
            else
                m_selectedObjRow = m_selectedObjRow >= 5 ? 1 : uint8_t(m_selectedObjRow + 1);
            emit newObjectSelected(0, 0);
        }
        return;
    default:
        curveFilterStep(up);
        return;
    }
}

// ---- Left and right ----------------------------------------------------------------------------

void NxContextTransient::manageLeftKeyPressed() { leftRightPressed(false); }
void NxContextTransient::manageRightKeyPressed() { leftRightPressed(true); }
void NxContextTransient::manageLeftKeyReleased() { leftRightReleased(false); }
void NxContextTransient::manageRightKeyReleased() { leftRightReleased(true); }
void NxContextTransient::manageLeftKeyRepeated() { leftRightRepeated(false); }
void NxContextTransient::manageRightKeyRepeated() { leftRightRepeated(true); }

void NxContextTransient::leftRightPressed(bool right)
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        emitCursorSelected(right, true);
    } else if (mode == TRANSIENT_SCHEDULE && (m_editionMode || m_selectedObjRow == 1)) {
        if (m_selectedObjRow == 1)
            clearWarningsAndSignal();
        emitLeftRightSelected(right, true);
    }
}

void NxContextTransient::leftRightReleased(bool right)
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        moveCursor(right ? 1 : -1);
        emitCursorSelected(right, false);
        return;
    }
    if (mode != TRANSIENT_SCHEDULE)
        return;
    if (!m_editionMode && m_selectedObjRow == 1) {
        changeDetectionType(right);
    } else if (m_editionMode && m_selectedObjRow != 5) {
        movePopUpCursor(right);
    }
    emitLeftRightSelected(right, false);
}

void NxContextTransient::leftRightRepeated(bool right)
{
    NxTransientSubMode mode;
    if (historySubMode(mode) && isCurveMode(mode))
        moveCursor(right ? 20 : -20);
}

void NxContextTransient::emitCursorSelected(bool right, bool selected)
{
    if (right)
        emit cursorRightSelected(selected);
    else
        emit cursorLeftSelected(selected);
}

// ---- Enter, back, touch ------------------------------------------------------------------------

void NxContextTransient::manageEnterKeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    emit enterKeySelected(true, false);
    clearWarningsAndSignal();
    // The list closes on screen now; the flag itself goes on the release.
    if (m_filterListActive) {
        emit newFilterStatus(false);
        emit newMenuButtons();
    }
}

void NxContextTransient::manageEnterKeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    emit enterKeySelected(false, false);
    switch (mode) {
    case TRANSIENT_RECORD_LIST: {
        NxCamp::NxCampaign* c = m_selectedRecord != 0 ? getCampaign(-1) : nullptr;
        if (c == nullptr)
            return;
        if (m_deleteSelected) {
            cancelDelete();
            if (isThisFileBeingWritten(c->directory())) {
                addWarning(1107);
                emit newWarnings();
                return;
            }
            m_campaignReader->startRemoving(c->directory());
        } else {
            openCampaign();
        }
        return;
    }
    case TRANSIENT_RECORD_DATA: {
        if (m_filterListActive) {
            m_filterListActive = false;
            emit newMenuButtons();
            return;
        }
        if (m_selectedCapture == 0 || m_selectedCapture > m_displayedCaptures.size())
            return;
        if (m_deleteSelected) {
            cancelDelete();
            NxCamp::NxCampaignTransient* c = selectedCampaign();
            if (c == nullptr)
                return;
            if (isThisFileBeingWritten(c->directory())) {
                addWarning(1103);
                emit newWarnings();
                return;
            }
            removeCapture(c, m_displayedCaptures.at(m_selectedCapture - 1));
        } else {
            openCapture();
        }
        return;
    }
    case TRANSIENT_SCHEDULE:
        scheduleEnter();
        return;
    default:
        return;
    }
}

bool NxContextTransient::removeCapture(NxCamp::NxCampaignTransient* campaign, int index)
{
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(index);
    if (capture == nullptr)
        return false;
    const QString file = capture->ctcFile.path.isEmpty() ? capture->stcFile.path : capture->ctcFile.path;
    if (file.isEmpty())
        return false;
    // Only a capture folder (four digits) directly in the campaign's folder goes: a file path
    // that is empty or lies elsewhere must not take another folder with it.
    const QString folder = QDir::cleanPath(QFileInfo(file).path());
    static const QRegularExpression captureName(QStringLiteral("^[0-9]{4}$"));
    if (!captureName.match(QFileInfo(folder).fileName()).hasMatch())
        return false;
    if (QDir::cleanPath(QFileInfo(folder).path()) != QDir::cleanPath(campaign->directory()))
        return false;
    return m_campaignReader->startRemoving(folder);
}

void NxContextTransient::manageBackKeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (m_editionMode) {
        emit backKeySelected(true, false);
        return;
    }
    clearWarningsAndSignal();
    // The pending deletion is dropped on screen; the flag goes on the release.
    if (m_deleteSelected) {
        emit newMenuButtonHighlighting(6, false);
        emit deleteRequested(false);
    }
}

void NxContextTransient::manageBackKeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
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

void NxContextTransient::manageObjectPressed(uint8_t row, uint8_t column)
{
    Q_UNUSED(column)
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    switch (mode) {
    case TRANSIENT_RECORD_LIST:
        if (row >= 1 && row <= m_recordList.size() && row != m_selectedRecord) {
            m_selectedRecord = row;
            emit newRecordSelected();
            cancelDelete();
            removeWarning(1107);
            emit newWarnings();
            emit newMenuButtons();
        }
        return;
    case TRANSIENT_RECORD_DATA:
        if (row >= 1 && row <= m_displayedCaptures.size() && row != m_selectedCapture) {
            m_selectedCapture = row;
            emit newRecordSelected();
            cancelDelete();
            removeWarning(1103);
            emit newWarnings();
            emit newMenuButtons();
        }
        return;
    case TRANSIENT_SCHEDULE:
        if (m_recordingStatus == RECORDING_IDLE && row >= 1 && row <= 5 && row != m_selectedObjRow) {
            m_selectedObjRow = row;
            emit newObjectSelected(0, 0);
        }
        clearWarningsAndSignal();
        return;
    default:
        return;
    }
}

// ---- Opening a campaign or a capture -----------------------------------------------------------

void NxContextTransient::openCampaign()
{
    NxCamp::NxCampaignTransient* c = selectedCampaign();
    // One that ended in error opens too: its captures are on the card up to the end.
    if (c == nullptr)
        return;
    m_readingFinished = false;
    appendHistory(TRANSIENT_RECORD_DATA);
    checkWarnings(tc_c_transientNoKey, true);
    m_extractor->status(true);
    m_campaignReader->startParsing(c->directory(), 2, false, true, true);
    m_displayedCaptures.clear();
    m_capturePages->reset();
    m_selectedCapture = 0;
    m_filterListActive = false;
    updateFilterMap(c->distributionSystem(), c->detectionType());
    sendNewDisplay();
}

void NxContextTransient::openCapture()
{
    m_graphPages->reset();
    m_savedFilterIndex = uint8_t(m_filterSelected);
    NxCamp::NxCampaignTransient* campaign = selectedCampaign();
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(-1);
    if (campaign == nullptr || capture == nullptr)
        return;
    m_plotData.clear();
    const int c = m_displayedCaptures.at(m_selectedCapture - 1);
    if (capture->detectionType == NxConf::DETECTION_TRANSIENT) {
        appendHistory(TRANSIENT_RECORD_CURVE);
        checkWarnings(tc_c_transientNoKey, true);
        m_zoom = 2;
    } else if (capture->detectionType == NxConf::DETECTION_SURGE) {
        appendHistory(TRANSIENT_RECORD_CURVE_SURGE);
        checkWarnings(tc_c_transientNoKey, true);
        m_zoom = 5;
    } else {
        return;
    }
    campaign->setReadCurvesFiles(true);
    campaign->setChoosedIndexCapture(c);
    updateFilterMap(campaign->distributionSystem(), campaign->detectionType());
    m_readingFinished = false;
    m_campaignReader->startParsing(campaign->captureDirPathFromIndex(c), 1, false, true, true);
    keepCaptureDamage(capture->detectionType == NxConf::DETECTION_TRANSIENT ? TRANSIENT_RECORD_CURVE
                                                                           : TRANSIENT_RECORD_CURVE_SURGE);
    sendNewDisplay();
}

// ---- Soft keys ---------------------------------------------------------------------------------

void NxContextTransient::manageMenu1KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(1, true, mode);
    } else if (isListMode(mode)) {
        NxPageSet* pages = mode == TRANSIENT_RECORD_LIST ? recordListPage() : m_capturePages;
        if (pages->count() >= 2) {
            highlight(1, true);
            cancelDelete();
            clearWarningsAndSignal();
            closeFilter();
        }
    } else if (!m_editionMode) {
        clearWarningsAndSignal();
        highlight(1, true);
        highlight(6, false);
    }
}

void NxContextTransient::manageMenu1KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(1, false, mode);
    } else if (mode == TRANSIENT_RECORD_LIST) {
        if (recordListPage()->count() >= 2) {
            highlight(1, false);
            recordListPage()->previous();
            m_selectedRecord = 0;
            updateRecordList(true);
        }
    } else if (mode == TRANSIENT_RECORD_DATA) {
        if (m_capturePages->count() >= 2) {
            highlight(1, false);
            m_capturePages->previous();
            m_selectedCapture = 1;
            updateCaptureList();
        }
    } else if (!m_editionMode) {
        highlight(1, false);
        emit setupShortcutRequest(CONFIG_SUBMODE_TRANSIENT);
    }
}

void NxContextTransient::manageMenu2KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(2, true, mode);
    } else if (isListMode(mode)) {
        NxPageSet* pages = mode == TRANSIENT_RECORD_LIST ? recordListPage() : m_capturePages;
        if (pages->count() >= 2) {
            highlight(2, true);
            cancelDelete();
            clearWarningsAndSignal();
            closeFilter();
        }
    } else if (!m_editionMode) {
        clearWarningsAndSignal();
        highlight(2, true);
    } else if (m_selectedObjRow == 5) {
        highlight(2, true);
    }
}

void NxContextTransient::manageMenu2KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(2, false, mode);
    } else if (mode == TRANSIENT_RECORD_LIST) {
        if (recordListPage()->count() >= 2) {
            highlight(2, false);
            recordListPage()->next();
            m_selectedRecord = 0;
            updateRecordList(true);
        }
    } else if (mode == TRANSIENT_RECORD_DATA) {
        if (m_capturePages->count() >= 2) {
            highlight(2, false);
            m_capturePages->next();
            m_selectedCapture = 1;
            m_filterListActive = false;
            updateCaptureList();
        }
    } else if (!m_editionMode) {
        highlight(2, false);
        execControlPanelRequest(0, 2, nullptr);
    } else if (m_selectedObjRow == 5) {
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(22));
        emit newMenuButtons();
    }
}

void NxContextTransient::manageMenu3KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode))
        curveKey(3, true, mode);
    else if (mode == TRANSIENT_SCHEDULE && m_editionMode)
        highlight(3, true);
}

void NxContextTransient::manageMenu3KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(3, false, mode);
    } else if (mode == TRANSIENT_SCHEDULE && m_editionMode && m_selectedObjRow == 5) {
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(23));
        emit newMenuButtons();
    }
}

void NxContextTransient::manageMenu4KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode))
        curveKey(4, true, mode);
    else if (mode == TRANSIENT_SCHEDULE && m_editionMode && m_selectedObjRow == 5)
        highlight(4, true);
}

void NxContextTransient::manageMenu4KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(4, false, mode);
    } else if (mode == TRANSIENT_SCHEDULE && m_editionMode && m_selectedObjRow == 5) {
        highlight(4, false);
        emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(24));
    }
}

void NxContextTransient::manageMenu5KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(5, true, mode);
    } else if (mode == TRANSIENT_SCHEDULE) {
        if (m_editionMode) {
            if (m_selectedObjRow == 5)
                highlight(5, true);
        } else {
            clearWarningsAndSignal();
            highlight(6, false);
            highlight(5, true);
        }
    }
}

void NxContextTransient::manageMenu5KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(5, false, mode);
        return;
    }
    if (mode != TRANSIENT_SCHEDULE)
        return;
    if (m_editionMode) {
        if (m_selectedObjRow == 5) {
            highlight(5, false);
            emit signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey(25));
        }
        return;
    }
    highlight(5, false);
    setHistorySubMode(TRANSIENT_RECORD_LIST);
    checkWarnings(tc_c_transientNoKey, true);
    m_selectedRecord = 0;
    recordListPage()->reset();
    m_selectedObjRow = 0;
    sendNewDisplay();
    startCampaignScan(false, false);
    emit newMenuButtons();
}

void NxContextTransient::manageMenu6KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode) || !isListMode(mode) || !m_scheduleDisplay)
        return;
    cancelDelete();
    clearWarningsAndSignal();
    closeFilter();
    highlight(5, false);
    highlight(6, true);
}

void NxContextTransient::manageMenu6KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode) || !isListMode(mode) || m_editionMode)
        return;
    if (!m_scheduleDisplay) {
        addWarning(1115);
        emit newWarnings();
        highlight(6, false);
        highlight(5, true);
        return;
    }
    setHistorySubMode(TRANSIENT_SCHEDULE);
    checkWarnings(tc_c_transientNoKey, true);
    m_deleteSelected = false;
    m_filterListActive = false;
    sendNewDisplay();
    updateRecordingStatus(m_recordingStatus);
}

void NxContextTransient::manageMenu7KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(7, true, mode);
        return;
    }
    const bool selected = mode == TRANSIENT_RECORD_LIST   ? m_selectedRecord != 0
                          : mode == TRANSIENT_RECORD_DATA ? m_selectedCapture != 0 && !m_filterListActive
                                                          : false;
    if (!selected)
        return;
    clearWarningsAndSignal();
    m_deleteSelected = !m_deleteSelected;
    highlight(7, true);
}

void NxContextTransient::manageMenu7KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(7, false, mode);
        return;
    }
    if (m_editionMode)
        return;
    const bool selected = mode == TRANSIENT_RECORD_LIST   ? m_selectedRecord != 0
                          : mode == TRANSIENT_RECORD_DATA ? m_selectedCapture != 0 && !m_filterListActive
                                                          : false;
    if (!selected)
        return;
    highlight(7, false);
    NxCamp::NxCampaign* c = getCampaign(-1);
    if (m_deleteSelected && c != nullptr && isThisFileBeingWritten(c->directory())) {
        m_deleteSelected = false;
        addWarning(mode == TRANSIENT_RECORD_LIST ? 1107 : 1103);
        emit newWarnings();
        return;
    }
    emit deleteRequested(m_deleteSelected);
}

void NxContextTransient::manageMenu8KeyPressed()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(8, true, mode);
    } else if (mode == TRANSIENT_RECORD_DATA && !m_editionMode) {
        clearWarningsAndSignal();
        cancelDelete();
        if (m_filterMap.isEmpty() || m_captureCount == 0) {
            m_filterListActive = false;
            emit newFilterStatus(false);
        } else {
            m_filterListActive = !m_filterListActive;
            highlight(8, m_filterListActive);
        }
    } else if (mode == TRANSIENT_SCHEDULE && !m_editionMode) {
        clearWarningsAndSignal();
        highlight(8, true);
    }
}

void NxContextTransient::manageMenu8KeyReleased()
{
    NxTransientSubMode mode;
    if (!historySubMode(mode))
        return;
    if (isCurveMode(mode)) {
        curveKey(8, false, mode);
    } else if (mode == TRANSIENT_RECORD_DATA) {
        if (!m_filterMap.isEmpty() && m_captureCount != 0) {
            emit newFilterStatus(m_filterListActive);
            emit newMenuButtons();
        } else {
            m_filterListActive = false;
            emit newFilterStatus(false);
        }
    } else if (mode == TRANSIENT_SCHEDULE && !m_editionMode) {
        execControlPanelRequest(
            0, startKeyRequest(m_recordingStatus == RECORDING_IDLE || monitorStatus() != RECORDING_IDLE), nullptr);
        highlight(8, false);
    }
}

} // namespace NxCtx
