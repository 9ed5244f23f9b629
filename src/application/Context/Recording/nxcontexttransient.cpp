/*
 * Keeps the state behind the transient and surge screens: the chosen campaign, capture and curve
 * filter, the warnings on show and the progress of the recorders. A scan of the SD card fills the
 * campaign reader, whose end signal rebuilds the visible page of records; choosing a record sends
 * its campaign through the extractor, whose end signal rebuilds the page of captures. Most
 * decisions go by the sub-mode in the manager's history, with m_subMode as the fallback. Rows are
 * 1-based positions within the visible page and are turned into reader or capture indices through
 * m_recordList and m_displayedCaptures. Recording and settings connections last as long as the
 * object, while keyboard, reader and extractor ones exist between activate and deactivate.
 */
#include "Context/Recording/nxcontexttransient.h"

#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <QDir>

namespace NxCtx {

using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Settings = Nx::NxLocatorMt<NxConf::NxConfiguration>;

namespace {

// Fills the key argument of checkWarnings when no key press led to the check; the implementation
// below ignores that argument.
constexpr NxKeyboard::NxKey tc_c_noKey = NxKeyboard::NxKey(32);

} // namespace

// The connections made in this constructor are not put in m_activeConnections, so deactivate
// leaves them alone. The copies of recording status, sensors and hook-up therefore stay current
// while another screen is shown.
NxContextTransient::NxContextTransient(NxContextMgr* manager)
    : NxContextRecording(manager, QStringLiteral("Transient")), NxContextNavigable<NxTransientSubMode>(defaultSubMode)
{
    // A queued connection stores its arguments in an event, and Qt can do that just for types
    // known to its meta-type system. Without these registrations the queued slots below would not
    // be called.
    qRegisterMetaType<NxConf::NxSensorStatus>("NxConf::NxSensorStatus");
    qRegisterMetaType<NxConf::NxDistributionSystem>("NxConf::NxDistributionSystem");
    qRegisterMetaType<NxConf::NxMissingChannel>("NxConf::NxMissingChannel");
    qRegisterMetaType<NxConf::NxTransientOrSurgeDetection>("NxConf::NxTransientOrSurgeDetection");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");

    m_capturePages = new NxPageSet();
    m_graphPages = new NxPageSet();
    // The parser is rooted at the card's mount point. The reader is built from the parser and the
    // remover, so both have to exist first; manageParserError later asks this same parser for its
    // status.
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    m_campaignReader = new NxCamp::NxCampaignReaderTransient(m_campaignParser, m_campaignRemover);
    m_extractor = new NxCamp::NxCampaignExtractorTransient();
    // The cursor is built on m_graphPages, which must exist by now. Points on a page count from 0,
    // so the last position is PAGE_POINTS - 1.
    m_cursor = new NxCursorSet(m_graphPages, 0.0, double(PAGE_POINTS - 1));
    m_cursor->setLimit(0.0, double(PAGE_POINTS - 1));
    m_cursor->setPosition(0.0);

    // The state machines are taken and released before the configuration.
    if (Machines::isProvided()) {
        auto machines = Machines::get();
        // The current values are read as well as subscribed to, because a signal says nothing of a
        // value that was set before the connection was made.
        m_recordingStatus = machines->transientState()->status();
        m_recordAllowed = machines->recordAllowed();
        // Queued because the slot takes the settings itself: run directly, it would do so inside
        // the emitter's call, possibly with the machines still held.
        connect(machines->transientState(), &NxRecordingState::newStatus, this,
                &NxContextTransient::updateRecordingStatus, Qt::QueuedConnection);
        // Told on this thread once the state machines are released, each change in its turn: a
        // start that waited behind a profile's save finds the gate as the save left it, not as
        // it began.
        connect(machines.get(), &NxContextStateMachines::newRecordAllowed, this,
                &NxContextTransient::updateRecordAllowed);
    }
    if (Settings::isProvided()) {
        auto settings = Settings::get();
        // Settings signal under their lock: the slots run once it is released.
        connect(settings->sensorsRatios(false), &NxConf::NxConfSensorsRatios::newSensorStatus, this,
                &NxContextTransient::updateSensorStatus, Qt::QueuedConnection);
        connect(settings->hookUp(false), &NxConf::NxConfHookUp::newDistributionSystem, this,
                &NxContextTransient::updateDistributionSystem, Qt::QueuedConnection);
        connect(settings->hookUp(false), &NxConf::NxConfHookUp::newMissingChannel, this,
                &NxContextTransient::updateMissingChannel, Qt::QueuedConnection);
        connect(settings->progTransient(false), &NxConf::NxConfProgTransient::newDetectionType, this,
                &NxContextTransient::updateDetectionType, Qt::QueuedConnection);
        m_distributionSystem = settings->hookUp(false)->distributionSystem();
        // These are the same three systems for which isCurrentSensorConnectionValid asks for the
        // neutral sensor. updateDistributionSystem repeats the test, so a change to the set has to
        // be made in both places.
        m_surgeDetectionValid = m_distributionSystem == NxConf::DISTRIBUTION_1P_3W ||
                                m_distributionSystem == NxConf::DISTRIBUTION_SPLIT_4W ||
                                m_distributionSystem == NxConf::DISTRIBUTION_3P_5W;
        m_detectionType = settings->progTransient(false)->getDetectionType();
        m_missingChannel = settings->hookUp(false)->missingChannel();
    }
    // No sensor counts as known until updateSensorStatus reports it; until then
    // isCurrentSensorConnectionValid answers false for any system.
    m_currentSensorOk.fill(false);
    m_selectedObjRow = 1;
    m_popUpValue = new NxPopUpValue();
}

NxContextTransient::~NxContextTransient()
{
    // The slots go first, so that no reader or extractor signal can reach this object while its
    // parts are being deleted. The cursor is deleted before the graph pages it was built on.
    deactivate();
    delete m_extractor;
    delete m_cursor;
    delete m_capturePages;
    delete m_graphPages;
}

QDateTime NxContextTransient::now() const
{
    // A clock set in m_clock takes the place of the system clock. The fallback is in UTC, so a
    // replacement has to give UTC as well for date checks to agree.
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// A false result means the history offers no transient sub-mode at present; callers then go by
// m_subMode or leave early, depending on whether the work makes sense off screen.
bool NxContextTransient::historySubMode(NxTransientSubMode& mode) const
{
    return historySubModeOf(m_contextMgr, mode);
}

void NxContextTransient::setHistorySubMode(NxTransientSubMode mode)
{
    setCurrentContextSubMode(m_contextMgr, mode);
}

void NxContextTransient::appendHistory(NxTransientSubMode mode)
{
    // The mode is remembered before the manager is told, so the fallback is already right if
    // adding the step leads back here, and it is kept even when there is no manager.
    m_subMode = mode;
    if (m_contextMgr != nullptr)
        m_contextMgr->appendToHistory(this, QVariant::fromValue(mode), 0, false);
}

void NxContextTransient::sendNewDisplay()
{
    if (m_contextMgr != nullptr)
        m_contextMgr->sendNewDisplay();
}

// The monitor and inrush states are asked at the moment of the call, which takes the machines for
// the length of the expression. The transient status is instead the copy kept by
// updateRecordingStatus and needs no lock.
NxRecordingStatus NxContextTransient::monitorStatus() const
{
    return Machines::isProvided() ? Machines::get()->monitorState()->status() : RECORDING_IDLE;
}

NxRecordingStatus NxContextTransient::inrushStatus() const
{
    return Machines::isProvided() ? Machines::get()->inrushState()->status() : RECORDING_IDLE;
}

NxRecordingStatus NxContextTransient::transientStatus() const
{
    // As the copy is refreshed by a queued slot, it can lag behind the state machine until the
    // event loop has run.
    return m_recordingStatus;
}

bool NxContextTransient::sdCardMounted() const
{
    // A missing manager or device counts as no card.
    return m_contextMgr != nullptr && m_contextMgr->contextDevice() != nullptr &&
           m_contextMgr->contextDevice()->sdcardIsMounted();
}

// Null has two causes: no record is selected, or the selected campaign is of another type than
// transient. Callers test for null and do not tell the two apart.
NxCamp::NxCampaignTransient* NxContextTransient::selectedCampaign() const
{
    return qobject_cast<NxCamp::NxCampaignTransient*>(getCampaign(-1));
}

// ---- Life cycle ------------------------------------------------------------------------------

void NxContextTransient::init()
{
    recordListPage()->reset();
    m_capturePages->reset();
    m_selectedObjRow = 0;
    // Zero stands for no selection. getCampaign(-1) tests for it before it subtracts one to reach
    // the list position.
    m_selectedRecord = 0;
    m_editionMode = false;
    m_deleteSelected = false;
}

void NxContextTransient::activate()
{
    // The warnings are rebuilt for the sub-mode now in the history before any key can arrive.
    checkWarnings(tc_c_noKey, true);
    emit newWarnings();
    // Dropping what an earlier activation connected lets activate be called twice in a row;
    // otherwise a key press would run its handler twice.
    deactivate();
    // Stores the handle of a connection, so that deactivate can undo exactly these and leave the
    // constructor's in place.
    auto keep = [this](QMetaObject::Connection c) { m_activeConnections.append(c); };
    // Without a manager or a keyboard the key handlers are skipped, but the reader and extractor
    // below are still connected.
    if (m_contextMgr != nullptr && m_contextMgr->keyboard() != nullptr) {
        NxKeyboard::NxKeyboardMgr* k = m_contextMgr->keyboard();
        using K = NxKeyboard::NxKeyboardMgr;
        using T = NxContextTransient;
        keep(connect(k, &K::upKeyPressed, this, &T::manageUpKeyPressed));
        keep(connect(k, &K::upKeyReleased, this, &T::manageUpKeyReleased));
        keep(connect(k, &K::downKeyPressed, this, &T::manageDownKeyPressed));
        keep(connect(k, &K::downKeyReleased, this, &T::manageDownKeyReleased));
        keep(connect(k, &K::leftKeyPressed, this, &T::manageLeftKeyPressed));
        keep(connect(k, &K::leftKeyReleased, this, &T::manageLeftKeyReleased));
        keep(connect(k, &K::leftKeyRepeated, this, &T::manageLeftKeyRepeated));
        keep(connect(k, &K::rightKeyPressed, this, &T::manageRightKeyPressed));
        keep(connect(k, &K::rightKeyReleased, this, &T::manageRightKeyReleased));
        keep(connect(k, &K::rightKeyRepeated, this, &T::manageRightKeyRepeated));
        keep(connect(k, &K::enterKeyPressed, this, &T::manageEnterKeyPressed));
        keep(connect(k, &K::enterKeyReleased, this, &T::manageEnterKeyReleased));
        keep(connect(k, &K::backKeyPressed, this, &T::manageBackKeyPressed));
        keep(connect(k, &K::backKeyReleased, this, &T::manageBackKeyReleased));
        keep(connect(k, &K::objectPressed, this, &T::manageObjectPressed));
        keep(connect(k, &K::menu1KeyPressed, this, &T::manageMenu1KeyPressed));
        keep(connect(k, &K::menu1KeyReleased, this, &T::manageMenu1KeyReleased));
        keep(connect(k, &K::menu2KeyPressed, this, &T::manageMenu2KeyPressed));
        keep(connect(k, &K::menu2KeyReleased, this, &T::manageMenu2KeyReleased));
        keep(connect(k, &K::menu3KeyPressed, this, &T::manageMenu3KeyPressed));
        keep(connect(k, &K::menu3KeyReleased, this, &T::manageMenu3KeyReleased));
        keep(connect(k, &K::menu4KeyPressed, this, &T::manageMenu4KeyPressed));
        keep(connect(k, &K::menu4KeyReleased, this, &T::manageMenu4KeyReleased));
        keep(connect(k, &K::menu5KeyPressed, this, &T::manageMenu5KeyPressed));
        keep(connect(k, &K::menu5KeyReleased, this, &T::manageMenu5KeyReleased));
        keep(connect(k, &K::menu6KeyPressed, this, &T::manageMenu6KeyPressed));
        keep(connect(k, &K::menu6KeyReleased, this, &T::manageMenu6KeyReleased));
        keep(connect(k, &K::menu7KeyPressed, this, &T::manageMenu7KeyPressed));
        keep(connect(k, &K::menu7KeyReleased, this, &T::manageMenu7KeyReleased));
        keep(connect(k, &K::menu8KeyPressed, this, &T::manageMenu8KeyPressed));
        keep(connect(k, &K::menu8KeyReleased, this, &T::manageMenu8KeyReleased));
    }
    if (m_contextMgr != nullptr && m_contextMgr->contextDevice() != nullptr)
        keep(connect(m_contextMgr->contextDevice(), &NxContextDevice::setSdCardMounted, this,
                     &NxContextTransient::updateSdcardMounted));
    // The reader tells both that a walk has begun and that it has ended through this signal; the
    // ready flag tells updateRecordList which.
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::newDataStatus, this,
                 &NxContextTransient::updateRecordList));
    keep(connect(m_campaignReader, &NxCamp::NxCampaignReader::parsingError, this,
                 &NxContextTransient::manageParserError));
    // One signal serves two slots, called in the order they are connected: the capture list first,
    // the curve after it. updateCaptureList leaves by itself when the history shows another
    // transient sub-mode.
    keep(connect(m_extractor, &NxCamp::NxCampaignExtractor::newDataStatus, this,
                 &NxContextTransient::updateCaptureList));
    keep(connect(m_extractor, &NxCamp::NxCampaignExtractor::newDataStatus, this,
                 &NxContextTransient::updateRecordCurve));
    keep(
        connect(m_extractor, &NxCamp::NxCampaignExtractor::extractionError, this, &NxContextTransient::updateWarnings));
    if (Machines::isProvided()) {
        // The inner block ends the hold on the machines before the connects are made; just the two
        // state pointers are carried out of it.
        NxRecordingState* monitor = nullptr;
        NxRecordingState* inrush = nullptr;
        {
            auto machines = Machines::get();
            monitor = machines->monitorState();
            inrush = machines->inrushState();
        }
        // These two recorders matter here for the warnings and buttons on screen, so they are
        // followed while the context is active. Its own recorder is followed from the constructor
        // on.
        keep(connect(monitor, &NxRecordingState::newStatus, this, &NxContextTransient::updateMonitorRecordingStatus,
                     Qt::QueuedConnection));
        keep(connect(inrush, &NxRecordingState::newStatus, this, &NxContextTransient::updateInrushRecordingStatus,
                     Qt::QueuedConnection));
    }
    if (m_selectedRecord != 0) {
        if (NxCamp::NxCampaignTransient* c = selectedCampaign()) {
            // Back on the same campaign (from the help page) the chosen filter stays chosen.
            const Nx::NxFilterMap_t before = m_filterMap;
            const int8_t selected = m_filterSelected;
            updateFilterMap(c->distributionSystem(), c->detectionType());
            // updateFilterMap sets the selection back to 0, so the old one is put back if the map
            // came out the same and still holds that key. A selection of -1 would become key 255,
            // which the maps built here do not reach, and is dropped.
            if (m_filterMap == before && m_filterMap.contains(uint8_t(selected)))
                m_filterSelected = selected;
        }
    }
}

void NxContextTransient::deactivate()
{
    for (QMetaObject::Connection const& c : m_activeConnections)
        disconnect(c);
    // With the list emptied, a second call does nothing, which activate and the destructor rely
    // on.
    m_activeConnections.clear();
}

NxView::NxDisp::NxDisplayId NxContextTransient::displayId()
{
    NxTransientSubMode mode = defaultSubMode;
    // On failure the mode is set again from m_subMode, so nothing depends on what the lookup may
    // have left in it.
    if (!historySubMode(mode))
        mode = m_subMode;
    switch (mode) {
    case TRANSIENT_RECORD_DATA:
        return NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_DATA;
    case TRANSIENT_RECORD_CURVE:
        return NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE;
    case TRANSIENT_RECORD_CURVE_SURGE:
        return NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE;
    case TRANSIENT_SCHEDULE:
        return NxView::NxDisp::DISPLAY_TRANSIENT_SCHEDULE;
    // The record list itself comes through here, as does any sub-mode without a screen of its own.
    default:
        return NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_LIST;
    }
}

NxContextId NxContextTransient::type()
{
    // The same class shows the transients of a monitoring session, and the recording path tells
    // the two uses apart. updateSdcardMounted makes the same test to decide which screen to return
    // to.
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_TRANSIENT : CONTEXT_TRANSIENT;
}

// An index of -1 means the selected record; other values go straight to the reader. The detour
// through m_recordList is needed because invalid campaigns are not shown: with rows holding reader
// indices 0, 2 and 3, selected record 2 is campaign 2, not campaign 1.
NxCamp::NxCampaign* NxContextTransient::getCampaign(int index) const
{
    if (m_campaignReader == nullptr)
        return nullptr;
    if (index == -1) {
        // The upper test covers a page that has become shorter than the selection, for which at()
        // would be out of range.
        if (m_selectedRecord == 0 || m_selectedRecord > m_recordList.size())
            return nullptr;
        return m_campaignReader->getCampaign(m_recordList.at(m_selectedRecord - 1));
    }
    return m_campaignReader->getCampaign(index);
}

// A negative index means the selected capture, found through the filtered rows: with 1, 4 and 7
// displayed, selected capture 3 gives index 7. The result points to an entry of the campaign's own
// list and is for use while that campaign is held.
NxCamp::NxTransientCaptureParamsStruct* NxContextTransient::getCampaignCaptureParam(int32_t index)
{
    NxCamp::NxCampaignTransient* c = selectedCampaign();
    if (c == nullptr)
        return nullptr;
    if (index < 0) {
        if (m_selectedCapture == 0 || m_selectedCapture > m_displayedCaptures.size())
            return nullptr;
        index = m_displayedCaptures.at(m_selectedCapture - 1);
    }
    QVector<NxCamp::NxTransientCaptureParamsStruct*> const& captures = c->getTransientCampaignParams().captures;
    // The rows may have been built before the campaign was read again, so the index is checked
    // against the captures it has now.
    return index >= 0 && index < captures.size() ? captures.at(index) : nullptr;
}

// ---- Campaign and capture lists -----------------------------------------------------------------

void NxContextTransient::startCampaignScan(bool flush, bool force)
{
    NxTransientSubMode mode = m_subMode;
    if (!historySubMode(mode))
        mode = m_subMode;
    // Unless forced, a scan starts just from the record list. On the capture list the call instead
    // brings back the saved filter and rebuilds the rows from the campaign already in memory; on
    // the other sub-modes it does nothing.
    if (!force && mode != TRANSIENT_RECORD_LIST) {
        if (mode == TRANSIENT_RECORD_DATA) {
            // The filter is restored before the rebuild, because captureListRange reads it through
            // selectedFilterMode.
            m_filterSelected = int8_t(m_savedFilterIndex);
            updateCaptureList();
            emit newFilterSelected(uint8_t(m_filterSelected));
        }
        return;
    }
    // The recordings file their campaigns under the model code of the identity settings.
    QString model;
    // The code is written in lower-case hexadecimal without padding: a model value of 26 gives the
    // folder name 1a. The recorder has to write it the same way for its campaigns to be found.
    if (Settings::isProvided())
        model = QString::number(unsigned(Settings::get()->ssi(false)->instrumentModel()), 16);
    const QString path = QStringLiteral("/") + model + QStringLiteral("/") + m_recordingPath;
    // Cleared before the parser starts, so that an end reported during the call is not
    // overwritten.
    m_readingFinished = false;
    m_campaignReader->startParsing(path, 2, flush, true, false);
}

void NxContextTransient::recordListRange()
{
    // Page count and rows both leave out invalid campaigns. The count is settled first, since the
    // current page decides how many rows to skip.
    const int valid = m_campaignReader->getCampaignValidCount();
    if (valid == 0)
        recordListPage()->reset();
    else
        recordListPage()->setLast(uint16_t((valid - 1) / LIST_ROWS + 1));
    emit newRecordListSubPage();

    m_recordList.clear();
    // Counts down over valid campaigns, not reader indices. On page 2 the first LIST_ROWS valid
    // ones are passed over, however many invalid ones lie between them.
    int skip = (recordListPage()->current() - 1) * LIST_ROWS;
    for (int i = 0; i < m_campaignReader->getCampaignCount() && m_recordList.size() < LIST_ROWS; ++i) {
        NxCamp::NxCampaign* c = m_campaignReader->getCampaign(i);
        if (c == nullptr || !c->valid())
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        // The reader's index is kept, not the row number, so that getCampaign can find the
        // campaign again.
        m_recordList.append(i);
        // Still marked as recording, but nobody writes it: it ended without its stop file.
        c->judgeCutShort(isThisFileBeingWritten(c->directory()));
    }

    if (m_recordList.isEmpty())
        m_selectedRecord = 0;
    else
        m_selectedRecord = uint8_t(qBound(1, int(m_selectedRecord), m_recordList.size()));
    emit newRecordSelected();
}

void NxContextTransient::updateRecordList(bool ready)
{
    // Under another screen's step the context goes by its own last sub-mode; a monitoring
    // session's record data shows this list too.
    NxTransientSubMode mode = m_subMode;
    // mode was preset to m_subMode, which stays in force when the history holds no transient step.
    historySubMode(mode);
    NxMonitorSubMode monitor = MONITOR_SUBMODE_NONE;
    const bool monitorList = m_contextMgr != nullptr &&
                             m_contextMgr->currentSubMode(m_contextMgr->contextMonitor(), monitor) &&
                             monitor == MONITOR_SUBMODE_RECORD_DATA;

    if (mode == TRANSIENT_RECORD_LIST || monitorList) {
        // While a walk is still running the old rows stay, and the signals below pass on that the
        // list is not ready.
        if (ready)
            recordListRange();
        m_readingFinished = ready;
        emit newRecordList(ready);
        emit newMenuButtons();
        // Comes after recordListRange, because checkWarnings looks at the campaigns in the rebuilt
        // rows.
        updateWarnings();
        return;
    }
    if (!ready)
        return;
    // The walk has ended; the extraction that follows rebuilds what the screen shows.
    m_readingFinished = true;
    NxCamp::NxCampaignTransient* c = selectedCampaign();
    if (c == nullptr)
        return;
    // On the capture list no single capture is meant, so -1 takes the place of a capture index.
    if (mode == TRANSIENT_RECORD_DATA) {
        m_extractor->getTransientData(c, -1);
    } else if (isCurveMode(mode)) {
        // The curves are asked for when their files could be read and a displayed row is selected.
        // Otherwise the request is the same as the capture list's.
        if (c->readCurvesFiles() && m_selectedCapture != 0 && m_selectedCapture <= m_displayedCaptures.size())
            m_extractor->getTransientData(c, m_displayedCaptures.at(m_selectedCapture - 1));
        else
            m_extractor->getTransientData(c, -1);
    }
}

// Translates the filter shown on screen into the number that isTriggerSelectedPresentInCampaign
// switches on, so the two switches must change together. Modes without a counterpart, such as
// FILTER_V1E, give false and leave the output untouched.
bool NxContextTransient::NxFilterModeToFilterCaptureData(Nx::FilterMode mode,
                                                         NxConf::NxFilterTransientCaptureData& filter) const
{
    int value = 0;
    switch (mode) {
    case Nx::FILTER_4A:
        value = 1;
        break;
    case Nx::FILTER_3A:
        value = 2;
        break;
    // Two modes share one number here, as they do for the voltages below. Which channels the
    // number covers is settled later from the campaign's distribution system.
    case Nx::FILTER_2A:
    case Nx::FILTER_A1:
        value = 3;
        break;
    case Nx::FILTER_4V:
        value = 4;
        break;
    case Nx::FILTER_3V:
        value = 5;
        break;
    case Nx::FILTER_2V:
    case Nx::FILTER_V1:
        value = 6;
        break;
    case Nx::FILTER_3U:
        value = 7;
        break;
    case Nx::FILTER_U:
        value = 8;
        break;
    case Nx::FILTER_L1:
        value = 9;
        break;
    case Nx::FILTER_L2:
        value = 10;
        break;
    case Nx::FILTER_L3:
        value = 11;
        break;
    case Nx::FILTER_N:
        value = 12;
        break;
    case Nx::FILTER_ANY:
        value = 13;
        break;
    default:
        return false;
    }
    filter = NxConf::NxFilterTransientCaptureData(NxConf::FilterTransientCaptureData(value));
    return true;
}

bool NxContextTransient::isTriggerSelectedPresentInCampaign(unsigned int captureIndex,
                                                            NxConf::NxFilterTransientCaptureData filter)
{
    using namespace NxContainer;
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(int32_t(captureIndex));
    NxCamp::NxCampaignTransient* campaign = selectedCampaign();
    if (capture == nullptr || campaign == nullptr)
        return false;
    // The system is the one stored with the campaign, not the present setting, which may have
    // changed since the recording.
    const NxConf::DistributionSystem system = campaign->distributionSystem().value();
    const int t = capture->triggerChannel;
    // True when the channel that triggered the capture is among those listed.
    auto any = [t](std::initializer_list<ChannelIndex> channels) {
        for (ChannelIndex c : channels)
            if (t == c)
                return true;
        return false;
    };
    switch (int(filter.value())) {
    case 1:
        return any({A1, A2, A3, AN});
    case 2:
        // The third current depends on the wiring: on a split system with four wires it is the
        // neutral AN, elsewhere A3. A capture triggered by AN thus passes on DISTRIBUTION_SPLIT_4W
        // and is left out on DISTRIBUTION_3P_4W.
        return any({A1, A2, system == NxConf::DISTRIBUTION_SPLIT_4W ? AN : A3});
    case 3:
        return any({A1, system == NxConf::DISTRIBUTION_1P_3W ? AN : A2});
    case 4:
        return any({V1, V2, V3, VN});
    case 5:
        // Here VN is the usual third channel and V3 the exception, for DISTRIBUTION_3P_4W.
        return any({V1, V2, system == NxConf::DISTRIBUTION_3P_4W ? V3 : VN});
    case 6:
        // The two-voltage filter pairs V1 with V2 on a split system with three wires and with the
        // neutral otherwise, as on DISTRIBUTION_1P_3W.
        return any({V1, system == NxConf::DISTRIBUTION_SPLIT_3W ? V2 : VN});
    case 7:
        return any({U1, U2, U3});
    case 8:
        return any({U1});
    case 9:
        // A line filter takes in the voltage, the current and the phase-to-phase channel of the
        // same number.
        return any({V1, A1, U1});
    case 10:
        return any({V2, A2, U2});
    case 11:
        return any({V3, A3, U3});
    case 12:
        return any({VN, AN});
    case 13:
        return true;
    default:
        return false;
    }
}

void NxContextTransient::captureListRange()
{
    NxCamp::NxCampaignTransient* c = selectedCampaign();
    NxConf::NxFilterTransientCaptureData filter;
    // With no campaign, or a filter that has no capture counterpart, the rows, pages and selection
    // stay as they were.
    if (c == nullptr || !NxFilterModeToFilterCaptureData(selectedFilterMode(), filter))
        return;
    // The campaign counts the matches for the pages, while the loop below picks the rows with
    // isTriggerSelectedPresentInCampaign. Both have to judge a capture alike, or the last page
    // would come out short or miss some.
    const int n = c->captureCount(filter);
    if (n == 0)
        m_capturePages->reset();
    else
        m_capturePages->setLast(uint16_t((n - 1) / LIST_ROWS + 1));
    emit newRecordListSubPage();

    // Counts the captures whatever the chosen filter, which tells an empty campaign from a filter
    // that matches nothing.
    m_captureCount =
        uint32_t(c->captureCount(NxConf::NxFilterTransientCaptureData(NxConf::FilterTransientCaptureData(13))));
    m_displayedCaptures.clear();
    if (c->valid()) {
        int skip = (m_capturePages->current() - 1) * LIST_ROWS;
        const int all = c->getTransientCampaignParams().captures.size();
        for (int i = 0; i < all && m_displayedCaptures.size() < LIST_ROWS; ++i) {
            // Filter 13 accepts any trigger, so the lookup of the capture is spared.
            if (int(filter.value()) != 13 && !isTriggerSelectedPresentInCampaign(unsigned(i), filter))
                continue;
            if (skip > 0) {
                --skip;
                continue;
            }
            // The index in the unfiltered list is stored, as getCampaignCaptureParam and the
            // extractor expect it.
            m_displayedCaptures.append(i);
        }
    }
    // The filter list is closed just when the campaign has no captures. When the filter alone
    // matches none it stays as it is, so that another one can be chosen.
    if (m_captureCount == 0) {
        m_filterListActive = false;
        m_selectedCapture = 0;
    }
    if (m_displayedCaptures.isEmpty())
        m_selectedCapture = 0;
    else
        m_selectedCapture = uint8_t(qBound(1, int(m_selectedCapture), m_displayedCaptures.size()));
    emit newRecordSelected();
}

void NxContextTransient::updateCaptureList()
{
    // The end of a curve extraction comes here too: the list and its filter are the capture
    // list's, the curve screens' filter must not rebuild it.
    NxTransientSubMode mode = m_subMode;
    // Leaves just when the history names another transient sub-mode. With no transient step there,
    // the rebuild goes on.
    if (historySubMode(mode) && mode != TRANSIENT_RECORD_DATA)
        return;
    captureListRange();
    m_readingFinished = true;
    emit newCaptureList(true);
    emit newMenuButtons();
    // The damage its reading found.
    updateWarnings();
}

// Builds the numbered filter choices from the wiring and the current sub-mode. The order of a list
// is the order of its keys. The record and capture lists begin with FILTER_ANY, which the curve
// screens do not offer.
void NxContextTransient::updateFilterMap(NxConf::NxDistributionSystem system,
                                         NxConf::NxTransientOrSurgeDetection detection)
{
    using namespace Nx;
    m_filterMap.clear();
    // The old number could mean another filter in the new map, so the selection returns to the
    // first entry. A caller that wants to keep it has to save it beforehand, as activate does.
    m_filterSelected = 0;
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    // The schedule offers no curve filters, so the map stays empty.
    if (mode == TRANSIENT_SCHEDULE)
        return;
    const bool surge = detection == NxConf::DETECTION_SURGE;
    // An entry of -1 (a current group) is left out of a surge campaign's capture list.
    const int bracket4A = surge ? -1 : FILTER_4A;
    const int bracket3A = surge ? -1 : FILTER_3A;
    const int bracket2A = surge ? -1 : FILTER_2A;
    QList<int> list;
    switch (system.value()) {
    case NxConf::DISTRIBUTION_1P_2W:
        if (mode == TRANSIENT_RECORD_LIST || mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_L1};
        else if (mode == TRANSIENT_RECORD_CURVE)
            list = {FILTER_L1};
        else
            list = {FILTER_V1, FILTER_A1};
        break;
    case NxConf::DISTRIBUTION_1P_3W:
        if (mode == TRANSIENT_RECORD_LIST)
            list = {FILTER_ANY, FILTER_2V, FILTER_2A, FILTER_L1, FILTER_N};
        else if (mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_2V, bracket2A, FILTER_L1, FILTER_N};
        else if (mode == TRANSIENT_RECORD_CURVE)
            list = {FILTER_2V, FILTER_2A, FILTER_L1, FILTER_N};
        else
            list = {FILTER_2V, FILTER_V1E, FILTER_VNE};
        break;
    case NxConf::DISTRIBUTION_SPLIT_2W:
        if (mode == TRANSIENT_RECORD_LIST || mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_U, FILTER_A1};
        else if (mode == TRANSIENT_RECORD_CURVE)
            list = {FILTER_L1};
        else
            list = {FILTER_U, FILTER_A1};
        break;
    case NxConf::DISTRIBUTION_SPLIT_3W:
        if (mode == TRANSIENT_RECORD_LIST || mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_2V, FILTER_2A, FILTER_L1, FILTER_L2};
        else
            list = {FILTER_2V, FILTER_2A, FILTER_L1, FILTER_L2};
        break;
    case NxConf::DISTRIBUTION_SPLIT_4W:
        if (mode == TRANSIENT_RECORD_LIST)
            list = {FILTER_ANY, FILTER_3V, FILTER_3A, FILTER_L1, FILTER_L2, FILTER_N};
        else if (mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_3V, bracket3A, FILTER_L1, FILTER_L2, FILTER_N};
        else if (mode == TRANSIENT_RECORD_CURVE)
            list = {FILTER_3V, FILTER_3A, FILTER_L1, FILTER_L2, FILTER_N};
        else
            list = {FILTER_U, FILTER_3V, FILTER_V1E, FILTER_V2E, FILTER_VNE};
        break;
    case NxConf::DISTRIBUTION_3P_3W:
        if (mode == TRANSIENT_RECORD_LIST)
            list = {FILTER_ANY, FILTER_3U, FILTER_3A};
        else if (mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_3U, FILTER_3A, FILTER_L1, FILTER_L2, FILTER_L3};
        else
            list = {FILTER_3U, FILTER_3A};
        break;
    case NxConf::DISTRIBUTION_3P_4W:
        if (mode == TRANSIENT_RECORD_LIST || mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_3V, FILTER_3A, FILTER_L1, FILTER_L2, FILTER_L3};
        else if (mode == TRANSIENT_RECORD_CURVE)
            list = {FILTER_3U, FILTER_3V, FILTER_3A, FILTER_L1, FILTER_L2, FILTER_L3};
        else
            list = {FILTER_3V, FILTER_3A, FILTER_L1, FILTER_L2, FILTER_L3};
        break;
    case NxConf::DISTRIBUTION_3P_5W:
        if (mode == TRANSIENT_RECORD_LIST || mode == TRANSIENT_RECORD_DATA)
            list = {FILTER_ANY, FILTER_4V, bracket4A, FILTER_L1, FILTER_L2, FILTER_L3, FILTER_N};
        else if (mode == TRANSIENT_RECORD_CURVE)
            list = {FILTER_3U, FILTER_4V, bracket4A, FILTER_L1, FILTER_L2, FILTER_L3, FILTER_N};
        else
            list = {FILTER_3U, FILTER_4V, FILTER_V1E, FILTER_V2E, FILTER_V3E, FILTER_VNE};
        break;
    default:
        break;
    }
    // Keys are given out to kept entries alone, so a dropped one leaves no gap. For a surge
    // capture list on DISTRIBUTION_1P_3W, the entries ANY, 2V, -1, L1, N become 0 ANY, 1 2V, 2 L1,
    // 3 N.
    unsigned char index = 0;
    for (int entry : list)
        if (entry >= 0)
            m_filterMap.insert(index++, FilterMode(entry));
    // The surge curve lists of these two systems start with FILTER_U or FILTER_3U. Key 1,
    // FILTER_3V or FILTER_4V, is what the screen opens on instead.
    if (mode == TRANSIENT_RECORD_CURVE_SURGE &&
        (system == NxConf::DISTRIBUTION_SPLIT_4W || system == NxConf::DISTRIBUTION_3P_5W))
        m_filterSelected = 1;
}

// ---- Warnings, events, statuses -----------------------------------------------------------------

QVector<short> NxContextTransient::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    // The list is rebuilt from nothing, so warnings added elsewhere, such as those on sensors or
    // on a running recorder, go as well. The slots that drop a single warning use removeWarning
    // for that reason.
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    if (m_contextMgr == nullptr || m_contextMgr->getCurrentHistoryItem() == nullptr)
        return {};
    // What counts as a warning depends on the sub-mode, so a caller that changes screen has to set
    // the new mode in the history before it calls this.
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (mode == TRANSIENT_RECORD_LIST) {
        // m_recordList holds the visible page, so a campaign on another page does not warn until
        // that page is shown.
        for (int index : m_recordList) {
            NxCamp::NxCampaign* c = m_campaignReader->getCampaign(index);
            if (c == nullptr)
                continue;
            switch (c->abort().value()) {
            case NxConf::STOP_TYPE_MEMORY_FULL:
                addWarning(1106);
                break;
            case NxConf::STOP_TYPE_ERROR:
                addWarning(1108);
                break;
            case NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN:
                addWarning(1104);
                break;
            case NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN:
                addWarning(1105);
                break;
            default:
                break;
            }
        }
    } else if (mode == TRANSIENT_RECORD_DATA || isCurveMode(mode)) {
        auto* c = m_selectedRecord != 0 ? qobject_cast<NxCamp::NxCampaignTransient*>(getCampaign(-1)) : nullptr;
        // A damaged file of a capture is its own capture's damage: the capture list tells of
        // any, the curves of a capture only of their own, also when shown again. The
        // campaign's error is its own files'.
        const bool fileError = c != nullptr && c->getError() == NxCamp::CampaignFileError;
        // Two sources are joined: the campaign's own error and refused captures. With
        // CampaignFileError set and the selected capture intact, the capture list warns with 1102
        // while the curve screens stay quiet; any other non-zero error warns on all three.
        const bool damaged =
            c != nullptr && ((c->getError() != 0 && (mode == TRANSIENT_RECORD_DATA || !fileError)) ||
                             (mode == TRANSIENT_RECORD_DATA
                                  ? c->anyCaptureRefused()
                                  : NxCamp::NxCampaignTransient::captureRefused(getCampaignCaptureParam(-1))));
        if (damaged)
            addWarning(mode == TRANSIENT_RECORD_DATA ? 1102 : mode == TRANSIENT_RECORD_CURVE ? 1100 : 1101);
    }
    return m_warnings;
}

void NxContextTransient::keepCaptureDamage(NxTransientSubMode mode)
{
    // The mode comes from the caller rather than the history, and the selected capture alone is
    // judged, not the campaign's error. Nothing is emitted, so the caller has to announce the
    // change.
    m_warnings.clear();
    if (NxCamp::NxCampaignTransient::captureRefused(getCampaignCaptureParam(-1)))
        addWarning(mode == TRANSIENT_RECORD_CURVE ? 1100 : 1101);
}

void NxContextTransient::updateWarnings()
{
    checkWarnings(tc_c_noKey, true);
    emit newWarnings();
}

void NxContextTransient::receiveNewAcquisitionEvent(Nx::NxEvent* event)
{
    // Events of other measuring modes, or with another sub-mode number, are not for this context.
    if (event == nullptr || event->mode() != Nx::MODE_TRANSIENT_SURGE || int(event->subMode()) != 1)
        return;
    const QString path = event->name();
    // Transients recorded within a monitoring session are left out here.
    if (path.contains(QStringLiteral("Monitoring")))
        return;
    // A path that addWrittenFiles turns down is still passed on when it is a .tss file and the
    // capture list is the current sub-mode, so that list can grow during a recording.
    if (!addWrittenFiles(path)) {
        NxTransientSubMode mode = m_subMode;
        historySubMode(mode);
        if (mode != TRANSIENT_RECORD_DATA || !path.endsWith(QStringLiteral(".tss")))
            return;
    }
    switch (event->first()) {
    case 4:
        m_campaignReader->onNewDirDiscover(path);
        break;
    case 8:
        // The file is announced before it is read. Both readings are then tried on the same path,
        // with no look at its extension here.
        m_campaignReader->onNewFileDiscover(path);
        m_campaignReader->onNewJsonFileReading(path);
        m_campaignReader->onNewBinaryFileReading(path);
        break;
    default:
        break;
    }
}

void NxContextTransient::manageParserError()
{
    // For any status but 3 the user stays on the screen, with fresh warnings and a list reported
    // as ready. Status 3 ends the reading and leaves the capture list through the handler of the
    // Back key, so the return takes the same path as a key press.
    if (m_campaignParser->status(true) != 3) {
        updateWarnings();
        emit newCaptureList(true);
        return;
    }
    m_readingFinished = true;
    NxTransientSubMode mode = m_subMode;
    if (historySubMode(mode) && mode == TRANSIENT_RECORD_DATA)
        manageBackKeyReleased();
}

void NxContextTransient::updateRecordingStatus(NxCtx::NxRecordingStatus status)
{
    // Stored before the screen is considered, since transientStatus has to be right whatever is
    // displayed.
    m_recordingStatus = status;
    NxTransientSubMode mode = m_subMode;
    if (historySubMode(mode) && mode == TRANSIENT_SCHEDULE) {
        if (status == RECORDING_IDLE) {
            m_selectedObjRow = 3;
            if (removeWarning(1121))
                emit newWarnings();
            // The dates are checked anew because time has passed during the recording. The inner
            // scope releases the settings before the signals below run their slots.
            if (Settings::isProvided()) {
                auto settings = Settings::get();
                m_dateTimeCheck = NxContextRecording::checkDateTime(settings->progTransient(false), now());
            }
        } else {
            // A schedule cannot go on being edited once its recording has left the idle state, so
            // the edit is closed before the selection moves.
            if (m_editionMode) {
                m_editionMode = false;
                emit editionModeSelected(false, false);
            }
            m_selectedObjRow = 4;
        }
        emit newObjectSelected(0, 0);
        emit newMenuButtons();
    }
    // Nothing is being written in these two states, so the record of files in progress is emptied
    // before listeners are told.
    if (status == RECORDING_NOT_READY || status == RECORDING_IDLE)
        m_writtenFiles.clear();
    // Relies on the order of the enumeration: a status above RECORDING_IDLE counts as running,
    // while idle and anything below it do not.
    emit newRecordingStatus(status > RECORDING_IDLE);
}

void NxContextTransient::updateMonitorRecordingStatus(NxCtx::NxRecordingStatus status)
{
    NxTransientSubMode mode = m_subMode;
    if (!historySubMode(mode))
        return;
    // The end of a monitoring session lifts the warnings it caused. The list and the schedule have
    // warnings of their own, so each branch removes its own numbers.
    if (status == RECORDING_IDLE && (mode == TRANSIENT_RECORD_LIST || mode == TRANSIENT_SCHEDULE)) {
        bool gone = false;
        if (mode == TRANSIENT_RECORD_LIST) {
            gone = removeWarning(1115);
            m_scheduleDisplay = true;
        } else {
            gone = removeWarning(1113);
            // The call stands before the test of gone: the other way round, a first removal would
            // skip the second one.
            gone = removeWarning(1122) || gone;
        }
        if (gone)
            emit newWarnings();
        emit newMenuButtons();
    } else if (mode == TRANSIENT_SCHEDULE && status == RECORDING_STANDBY) {
        // A monitoring session that goes into standby closes the schedule. The sub-mode is changed
        // before the warnings are rebuilt, as checkWarnings goes by it, and the display is sent
        // last so that it shows both.
        m_editionMode = false;
        setCurrentContextSubMode(m_contextMgr, TRANSIENT_RECORD_LIST);
        checkWarnings(tc_c_noKey, true);
        sendNewDisplay();
    }
}

void NxContextTransient::updateInrushRecordingStatus(NxCtx::NxRecordingStatus status)
{
    NxTransientSubMode mode = m_subMode;
    if (!historySubMode(mode) || mode != TRANSIENT_SCHEDULE)
        return;
    if (status == RECORDING_IDLE) {
        bool gone = removeWarning(1112);
        // The same order of call and test as for the monitor, so that both warnings are removed
        // even when the first was present.
        gone = removeWarning(1119) || gone;
        if (gone)
            emit newWarnings();
    }
    // Sent on any status change while the schedule is shown, even when no warning went.
    emit newMenuButtons();
}

void NxContextTransient::updateRecordAllowed(bool allowed)
{
    m_recordAllowed = allowed;
    emit newMenuButtons();
    // Permission lifts the two warnings; its loss adds none here and shows just in the menu
    // buttons.
    if (allowed) {
        removeWarning(1109);
        removeWarning(1117);
        emit newWarnings();
    }
}

void NxContextTransient::leaveToRecordList(bool flush)
{
    // The sub-mode has to change first. checkWarnings reads it, and the unforced scan at the end
    // would return without scanning if the history still named another sub-mode.
    setHistorySubMode(TRANSIENT_RECORD_LIST);
    checkWarnings(tc_c_noKey, true);
    // Selection and page are cleared before the display goes out, since they refer to rows that
    // the scan is about to replace.
    m_selectedRecord = 0;
    recordListPage()->reset();
    sendNewDisplay();
    startCampaignScan(flush, false);
}

void NxContextTransient::updateSdcardMounted(bool mounted)
{
    // A card put back lifts the warnings about its absence; no scan is started from here.
    if (mounted) {
        bool gone = removeWarning(1114);
        gone = removeWarning(1120) || gone;
        if (gone) {
            emit newWarnings();
            emit newMenuButtons();
        }
        return;
    }
    // A session's transients were opened from the monitoring screens, so the loss of the card
    // leads back there and not to this context's own list.
    if (m_recordingPath.contains(QStringLiteral("Monitoring"))) {
        if (m_contextMgr != nullptr) {
            m_contextMgr->switchDisplayContext(m_contextMgr->contextMonitor(), QVariant::fromValue(NxMonitorSubMode(2)),
                                               0, false);
            m_contextMgr->sendNewDisplay();
        }
        return;
    }
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    // The schedule shows nothing read from the card, so it can stay.
    if (mode == TRANSIENT_SCHEDULE)
        return;
    // Asks for a flush, because the campaigns the reader holds came from the card that is gone.
    leaveToRecordList(true);
}

void NxContextTransient::updateDetectionType(NxConf::NxTransientOrSurgeDetection type)
{
    m_detectionType = type;
}

void NxContextTransient::updateSensorStatus(uint8_t index, NxConf::NxSensorStatus status)
{
    // Entries 0 to 2 are the sensors for A1 to A3 and entry 3 is the neutral's; a higher index
    // changes nothing. A sensor counts as good in the known state alone.
    if (index < 4)
        m_currentSensorOk[index] = status == NxConf::SENSOR_STATUS_KNOWN;
    // Warnings are lifted here but not raised: a sensor that is lost shows in the menu buttons.
    if (isCurrentSensorConnectionValid()) {
        removeWarning(1111);
        removeWarning(1118);
        emit newWarnings();
    }
    emit newMenuButtons();
}

void NxContextTransient::updateMissingChannel(NxConf::NxMissingChannel channel)
{
    m_missingChannel = channel;
    // The missing channel decides which sensors a three-phase, three-wire hook-up needs, so
    // changing it can make the present sensors sufficient.
    if (isCurrentSensorConnectionValid()) {
        removeWarning(1111);
        removeWarning(1118);
        emit newWarnings();
    }
    emit newMenuButtons();
}

void NxContextTransient::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_distributionSystem = system;
    // Worked out before the buttons are refreshed at the end, so that listeners find the new
    // system and its surge setting together.
    m_surgeDetectionValid = system == NxConf::DISTRIBUTION_1P_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
                            system == NxConf::DISTRIBUTION_3P_5W;
    if (isCurrentSensorConnectionValid()) {
        removeWarning(1111);
        removeWarning(1118);
        emit newWarnings();
    }
    emit newMenuButtons();
}

// Asks just for the sensors that the wiring uses; one that is connected but not needed does not
// matter.
bool NxContextTransient::isCurrentSensorConnectionValid() const
{
    const bool a1 = m_currentSensorOk[0], a2 = m_currentSensorOk[1], a3 = m_currentSensorOk[2],
               an = m_currentSensorOk[3];
    switch (m_distributionSystem.value()) {
    case NxConf::DISTRIBUTION_1P_2W:
    case NxConf::DISTRIBUTION_SPLIT_2W:
        return a1;
    case NxConf::DISTRIBUTION_1P_3W:
        return a1 && an;
    case NxConf::DISTRIBUTION_SPLIT_3W:
        return a1 && a2;
    case NxConf::DISTRIBUTION_SPLIT_4W:
        return a1 && a2 && an;
    case NxConf::DISTRIBUTION_3P_3W:
        // With three wires one channel may be left out, and its sensor is then not required. With
        // MISSING_CHANNEL_V2, sensors on A1 and A3 are enough though A2 is unknown; with no
        // channel missing, the three are needed.
        switch (m_missingChannel.value()) {
        case NxConf::MISSING_CHANNEL_V1:
            return a2 && a3;
        case NxConf::MISSING_CHANNEL_V2:
            return a1 && a3;
        case NxConf::MISSING_CHANNEL_V3:
            return a1 && a2;
        default:
            return a1 && a2 && a3;
        }
    case NxConf::DISTRIBUTION_3P_4W:
        return a1 && a2 && a3;
    case NxConf::DISTRIBUTION_3P_5W:
        return a1 && a2 && a3 && an;
    default:
        // A system not listed counts as not connected, so the sensor warnings are kept.
        return false;
    }
}

} // namespace NxCtx
