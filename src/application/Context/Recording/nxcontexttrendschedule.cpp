/*
 * Turns key actions into changes of the trend programme in the shared configuration, where dates
 * are kept as UTC stamps while the user edits them in local time. Handlers that need the
 * configuration copy from it in a short block, so its handle is released before the longer checks
 * run. Between the Enter that opens a date and the one that closes it, the typed value lives in
 * m_popUpValue, and m_editionMode tells the two apart. A new end passes through
 * storeProgrammedEnd, which refuses it before anything is changed.
 */
#include "Context/Recording/nxcontexttrend.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Recording/nxcontexttrendshared.h"
#include "Context/Recording/nxheldschedule.h"
#include "Context/nxcontextmgr.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

// The trend context's schedule: the pop-up date, moving between its rows, editing a field
// and the live estimate of the memory the programme needs.

namespace NxCtx {

namespace {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;
using NxContextTrendShared::checkPeriodMs;
using NxContextTrendShared::stampOf;
using NxContextTrendShared::utcOf;
using NxContextTrendShared::W_MEMORY;

} // namespace

// Expects local time: callers convert the stored UTC date first. The two formats are copied out so
// the configuration handle is gone before the pop-up is filled.
void NxContextTrend::loadPopUpDate(QDateTime const& local)
{
    NxConf::NxDateFormat dateFormat;
    NxConf::NxTimeFormat timeFormat;
    {
        auto configuration = Configuration::get();
        dateFormat = configuration->dateTime(false)->dateFormat();
        timeFormat = configuration->dateTime(false)->timeFormat();
    }
    m_popUpValue->setDateTime(local, dateFormat, timeFormat);
}

QDateTime NxContextTrend::popUpDate() const
{
    return m_popUpValue->getDateTime();
}

// The rows form a ring from ROW_SETUP to ROW_NAME, so a step past either end lands on the other.
// The selection stays put while a recording holds the schedule or a field is being edited.
void NxContextTrend::scheduleMoveRow(int delta)
{
    if (scheduleHeld(m_recordingStatus) || m_editionMode)
        return;
    // Worked out as int because the -1 reached by a step up from row 0 would not fit in uint8_t.
    int row = int(m_selectedObjRow) + delta;
    if (row < ROW_SETUP)
        row = ROW_NAME;
    if (row > ROW_NAME)
        row = ROW_SETUP;
    m_selectedObjRow = uint8_t(row);
    emit newObjectSelected(0, 0);
}

void NxContextTrend::scheduleLeftRight(bool right)
{
    NxConf::NxConfProgTrend copy;
    int check = 0;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
        if (m_selectedObjRow == ROW_SETUP) {
            // The setups wrap around: left from TREND_1 gives TREND_4, and right from TREND_4
            // gives TREND_1.
            int n = int(programme->getTrendConfigurationId()) + (right ? 1 : -1);
            if (n < NxConf::NxTrendNumberType::TREND_1)
                n = NxConf::NxTrendNumberType::TREND_4;
            if (n > NxConf::NxTrendNumberType::TREND_4)
                n = NxConf::NxTrendNumberType::TREND_1;
            programme->setTrendConfigurationId(NxConf::NxTrendNumberType::Enum(n));
        } else if (m_selectedObjRow == ROW_PERIOD) {
            // The periods wrap in the same way: right from 19 gives 20, which is over the limit
            // and becomes AGGREGATION_200MS.
            int p = int(programme->getAggregationPeriod()) + (right ? 1 : -1);
            if (p < NxConf::AGGREGATION_200MS)
                p = 19;
            if (p > 19)
                p = NxConf::AGGREGATION_200MS;
            programme->setAggregationPeriod(NxConf::AggregationPeriod(p));
        }
        // Copied after the step, so the date check below works with the new period.
        copy = *programme;
    }
    if (right) {
        QDateTime start = utcOf(copy.getStart());
        QDateTime stop = utcOf(copy.getStopProgrammed());
        check = checkDateTime(&start, &stop, checkPeriodMs(copy.getAggregationPeriod()), 0, false, now());
    } else {
        check = checkDateTime(&copy);
    }
    m_dateTimeCheck = check;
    if (check == DATES_ACCEPTED)
        updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS);
    emit newMenuButtons();
}

// On a date row, the first Enter loads the stored date into the pop-up and the second one checks
// and stores what was typed. Setup and period have no edition mode, as left and right change them
// directly.
void NxContextTrend::scheduleEditCycle()
{
    NxConf::NxConfProgTrend copy;
    NxTools::NxDateTimeZone zone;
    {
        auto configuration = Configuration::get();
        copy = *configuration->progTrend(false);
        NxConf::NxConfDateTime* dt = configuration->dateTime(false);
        zone = NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime());
    }
    emit enterKeySelected(false, false);
    const uint8_t row = m_selectedObjRow;
    // While a recording holds the schedule, its end is the only field that can still be edited.
    if (scheduleHeld(m_recordingStatus) && row != ROW_STOP)
        return;
    bool stopStored = false;

    // In UTC; invalid when the typed time does not exist, even an hour earlier.
    auto edited = [this, &zone]() -> QDateTime { return zone.typedLocalToUtc(popUpDate()); };

    if (row == ROW_START && m_editionMode) {
        QDateTime s = edited();
        if (s.isValid()) {
            // The start is passed by pointer before it is stamped, so any adjustment made to it
            // here is also what gets stored.
            checkDateTime(&s, nullptr, PROGRAMME_PERIOD_MS, 0, true, now());
            copy.setStart(stampOf(s));
            m_dateTimeCheck = checkDateTime(&copy);
            if (m_dateTimeCheck == DATES_ACCEPTED) {
                QDateTime stop = utcOf(copy.getStopProgrammed());
                updateMemoryStatus(&s, &stop, copy.getAggregationPeriod());
                emit newMenuButtons();
            }
            auto configuration = Configuration::get();
            configuration->progTrend(true)->setStart(stampOf(s));
        }
    } else if (row == ROW_START) {
        loadPopUpDate(zone.utcToLocal(utcOf(copy.getStart())));
    } else if (row == ROW_STOP && m_editionMode) {
        QDateTime e = edited();
        if (e.isValid()) {
            copy.setStopProgrammed(stampOf(e));
            m_dateTimeCheck = checkDateTime(&copy);
            if (m_dateTimeCheck == DATES_ACCEPTED) {
                QDateTime start = utcOf(copy.getStart());
                updateMemoryStatus(&start, &e, copy.getAggregationPeriod());
                emit newMenuButtons();
            }
            // The end is stored only if the memory check left m_editedMemory set, and
            // storeProgrammedEnd may still refuse it.
            if (m_editedMemory)
                stopStored = storeProgrammedEnd(stampOf(e));
        }
    } else if (row == ROW_STOP) {
        loadPopUpDate(zone.utcToLocal(utcOf(copy.getStopProgrammed())));
    }

    // Edition mode flips even if the typed date was invalid or refused, so the second Enter closes
    // the field in any case.
    if (row != ROW_SETUP && row != ROW_PERIOD) {
        m_editionMode = !m_editionMode;
        emit editionModeSelected(m_editionMode, true);
        emit newMenuButtons();
    }
    // Sent last, once the edition mode has been closed and announced.
    if (stopStored)
        emit newStopProgrammed();
}

// Returns false with the board and the configuration untouched when the end is refused or does not
// fit in memory. Otherwise the board's stop register is set first and the configuration follows.
bool NxContextTrend::storeProgrammedEnd(Nx::NxAdvancedTimeSpec const& end, bool mark)
{
    const NxRecordingStatus status = heldStatus(&NxContextStateMachines::trendState, m_recordingStatus);
    QDateTime start;
    QDateTime stop = utcOf(end);
    NxConf::AggregationPeriod period = NxConf::AGGREGATION_200MS;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfProgTrend const& programme = *configuration->progTrend(false);
        // For a schedule no recording holds, heldEndRefusal returns null at once and the memory
        // check alone decides.
        if (heldEndRefusal(status, programme, end, now()) != nullptr)
            return false;
        start = utcOf(programme.getStart());
        period = programme.getAggregationPeriod();
    }
    // An end the card cannot hold is not taken.
    if (!checkMemorySize(start, stop, period))
        return false;
    // The board ends the recording at its stop register; the recording's own copy of the
    // end follows the settings.
    if (m_contextMgr != nullptr && m_contextMgr->contextFpga() != nullptr)
        m_contextMgr->contextFpga()->setFpgaStopProgrammedTrend(end.toTimeSpec());
    // The configuration is fetched anew because the first handle was released before the memory
    // check and the board call.
    Configuration::get()->progTrend(mark)->setStopProgrammed(end);
    return true;
}

int NxContextTrend::moveHeldSchedule(QJsonObject const& document)
{
    return heldScheduleRequest(*this, &Root::progTrend, &NxContextStateMachines::trendState, "trend", document, now());
}

// Estimates the memory for the date being typed without storing it. The typed value replaces the
// start or the end according to the row, and the other one comes from the programme: a typed start
// of 10:00 with a stored end of 12:00 is judged as two hours.
void NxContextTrend::scheduleLiveEstimate()
{
    if (m_selectedObjRow != ROW_START && m_selectedObjRow != ROW_STOP)
        return;
    NxTools::NxDateTimeZone zone;
    QDateTime start;
    QDateTime stop;
    NxConf::AggregationPeriod period = NxConf::AGGREGATION_200MS;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfDateTime* dt = configuration->dateTime(false);
        zone = NxTools::NxDateTimeZone(dt->timeZone(), dt->daylightSavingTime());
        NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
        start = utcOf(programme->getStart());
        stop = utcOf(programme->getStopProgrammed());
        period = programme->getAggregationPeriod();
    }
    const QDateTime edited = zone.localToUtc(popUpDate());
    if (m_selectedObjRow == ROW_START)
        start = edited;
    else
        stop = edited;
    const bool fits = checkMemorySize(start, stop, period);
    if (fits)
        removeWarning(W_MEMORY);
    else
        addWarning(W_MEMORY);
    emit newMemoryStatus(fits);
}

} // namespace NxCtx
