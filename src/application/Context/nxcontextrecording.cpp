#include "Context/nxcontextrecording.h"

#include "Campaign/nxcampaign.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfprogrec.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxheldschedule.h"
#include "Context/nxcontextmgr.h"
#include "SystemLog/nxsystemloglib.h"

namespace NxCtx {

namespace {

const auto contextRecordingLogger = NX_LOGGER("NxContextRecording");
// What a restart answers at once (SCPI "no error"): its outcome comes later, in the log.
constexpr int tc_c_restartTaken = 0;

long long toMs(QDateTime const& dateTime)
{
    // A missing date counts as the epoch, so it is always corrected, never accepted.
    return dateTime.isValid() ? dateTime.toMSecsSinceEpoch() : 0;
}

QDateTime fromMs(long long ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

void programmeDates(NxConf::NxConfProgRec* programme, QDateTime& start, QDateTime& stop)
{
    programme->getStart().getQDateTime(start, Nx::UTC_ZONE_LABEL, false);
    programme->getStopProgrammed().getQDateTime(stop, Nx::UTC_ZONE_LABEL, false);
}

} // namespace

NxContextRecording::NxContextRecording(NxContextMgr* manager, QString const& recordingPath)
    : NxContextFilter(manager), m_recordingPath(recordingPath)
{
}

NxContextRecording::~NxContextRecording()
{
    delete m_campaignReader;
    delete m_campaignParser;
    delete m_campaignRemover;
}

void NxContextRecording::stepRecordListRow(bool up, int rowsPerPage, std::function<void()> const& reload)
{
    if (!m_readingFinished || m_selectedRecord == 0)
        return;
    const auto stateOf = [](NxCamp::NxCampaign const* campaign) {
        return campaign != nullptr ? int(campaign->state()) : -1;
    };
    const int before = stateOf(getCampaign(-1));
    if (stepPagedRow(up, m_selectedRecord, m_recordList.size(), rowsPerPage, m_recordListPage))
        reload();
    if (stateOf(getCampaign(-1)) != before)
        emit newMenuButtons();
}

bool NxContextRecording::isCampaignReading() const
{
    return m_campaignReader != nullptr && m_campaignReader->isParsing();
}

void NxContextRecording::stopCampaignScan()
{
    if (m_campaignReader != nullptr)
        m_campaignReader->stopParsing();
}

void NxContextRecording::setEditionMode(bool on)
{
    m_editionMode = on;
    emit editionModeSelected(on, false);
    emit newMenuButtons();
}

unsigned long long NxContextRecording::roundToSharpPeriod(unsigned long long period, long long& value,
                                                          unsigned char steps)
{
    if (period == 0)
        return 0;
    const unsigned long long r = static_cast<unsigned long long>(value) % period;
    value = static_cast<long long>(static_cast<unsigned long long>(value) - r + steps * period);
    return r;
}

int NxContextRecording::checkDateTime(QDateTime* start, QDateTime* stop, unsigned long long period,
                                      unsigned long long duration, bool apply, QDateTime const& now)
{
    const long long nowMs = toMs(now);
    const long long periodMs = static_cast<long long>(period);

    if (duration != 0) {
        if (start == nullptr || stop == nullptr || period == 0)
            return START_MOVED | STOP_MOVED;
        long long t = nowMs;
        roundToSharpPeriod(period, t, 2);
        *start = fromMs(t);
        long long e = t + static_cast<long long>(duration);
        const long long rest = static_cast<long long>(static_cast<unsigned long long>(e) % period);
        if (rest != 0)
            e = e - rest + periodMs;
        if (apply)
            *stop = fromMs(e);
        return DATES_ACCEPTED;
    }

    int result = DATES_ACCEPTED;
    long long candidate = nowMs;
    if (start != nullptr) {
        const long long s = toMs(*start);
        candidate = s;
        if (period != 0 && static_cast<unsigned long long>(s) % period != 0) {
            roundToSharpPeriod(period, candidate, 0);
            if (apply)
                *start = fromMs(candidate);
            result = START_MOVED;
        }
        const long long d = toMs(*start) - nowMs;
        if (d < 0 || d < periodMs) {
            candidate = nowMs;
            roundToSharpPeriod(period, candidate, 2);
            if (apply)
                *start = fromMs(candidate);
            result = START_MOVED;
        }
    } else {
        roundToSharpPeriod(period, candidate, 2);
    }
    if (stop != nullptr && toMs(*stop) < candidate + periodMs) {
        result |= STOP_MOVED;
        if (apply)
            *stop = fromMs(candidate + periodMs);
    }
    return result;
}

int NxContextRecording::checkDateTime(NxConf::NxConfProgRec* programme, QDateTime const& now)
{
    return checkProgrammeNow(programme, PROGRAMME_PERIOD_MS, now);
}

int NxContextRecording::checkProgrammeNow(NxConf::NxConfProgRec* programme, unsigned long long period,
                                          QDateTime const& now)
{
    if (programme == nullptr)
        return START_MOVED | STOP_MOVED;
    QDateTime start;
    QDateTime stop;
    programmeDates(programme, start, stop);
    return checkDateTime(&start, &stop, period, 0, false, now);
}

QDateTime NxContextRecording::startCheckLapses(NxConf::NxConfProgRec* programme, unsigned long long period)
{
    QDateTime start;
    QDateTime stop;
    programmeDates(programme, start, stop);
    // A start less than a period ahead is moved: refused from one millisecond after that.
    return start.isValid() ? start.addMSecs(1 - static_cast<qint64>(period)) : QDateTime();
}

int NxContextRecording::startKeyRequest(bool startWhenRefused)
{
    switch (startKey()) {
    case START_KEY_START:
        return REQUEST_START_RECORDING;
    case START_KEY_STOP:
        return REQUEST_STOP_RECORDING;
    default:
        return startWhenRefused ? REQUEST_START_RECORDING : REQUEST_STOP_RECORDING;
    }
}

int NxContextRecording::checkDateTimeValidity(NxConf::NxConfProgRec* programme, QDateTime* startOut, QDateTime* stopOut,
                                              unsigned long long period, QDateTime const& now)
{
    if (programme == nullptr)
        return START_MOVED | STOP_MOVED;
    QDateTime start;
    QDateTime stop;
    programmeDates(programme, start, stop);
    const int result = checkDateTime(&start, &stop, period, 0, true, now);
    if (result & START_MOVED)
        programme->setStart(Nx::NxAdvancedTimeSpec(start, 0));
    if (result & STOP_MOVED)
        programme->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
    if (startOut != nullptr)
        *startOut = start;
    if (stopOut != nullptr)
        *stopOut = stop;
    return result;
}

int NxContextRecording::restartRecording()
{
    if (m_restartPending)
        return tc_c_restartTaken;
    m_restartPending = true;
    NxContextDevice* device = m_contextMgr != nullptr ? m_contextMgr->contextDevice() : nullptr;
    if (device == nullptr || (device->sdcardIsMounted() && !device->sdcardSettling())) {
        postRestart([this] { restartNow(); });
        return tc_c_restartTaken;
    }
    // At start-up the card is announced a few seconds later, and its announcement sets every
    // recording idle: the restart comes after that, queued behind the manager's own connection.
    m_restartConnection = connect(
        device, &NxContextDevice::setSdCardMounted, this,
        [this](bool mounted) {
            if (!mounted)
                return;
            disconnect(m_restartConnection);
            postRestart([this] { restartNow(); });
        },
        Qt::QueuedConnection);
    if (device->sdcardSettling()) {
        NX_INFO(contextRecordingLogger, "{} running at the power-off starts again once the card is ready",
                restartName());
    } else {
        const std::string line =
            fmt::format("{} running at the power-off waits for an SD card: none is inserted", restartName());
        NX_WARN(contextRecordingLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
    }
    return tc_c_restartTaken;
}

unsigned long long NxContextRecording::restartPeriodMs(NxConf::NxConfigurationWithoutMonitorMgnt& configuration)
{
    Q_UNUSED(configuration)
    return PROGRAMME_PERIOD_MS;
}

void NxContextRecording::postRestart(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void NxContextRecording::refuseRestart(std::string const& why)
{
    const std::string line = fmt::format("{} running at the power-off is not started again: {}", restartName(), why);
    NX_WARN(contextRecordingLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
}

void NxContextRecording::restartNow()
{
    m_restartPending = false;
    disconnect(m_restartConnection);
    // The programme as the power-off left it: what a restart that starts nothing gives back.
    Nx::NxAdvancedTimeSpec start;
    Nx::NxAdvancedTimeSpec stop;
    unsigned long long period = PROGRAMME_PERIOD_MS;
    int check = START_MOVED | STOP_MOVED;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfProgRec* programme = restartProgramme(*configuration);
        start = programme->getStart();
        stop = programme->getStopProgrammed();
        period = restartPeriodMs(*configuration);
        // A start passed meanwhile moves to the next whole period but one; the screen's start
        // then takes it.
        check = checkDateTimeValidity(programme, nullptr, nullptr, period, restartClock());
        if (check != DATES_ACCEPTED && check != START_MOVED) {
            programme->setStart(start);
            programme->setStopProgrammed(stop);
        }
    }
    if (check != DATES_ACCEPTED && check != START_MOVED) {
        m_dateTimeCheck = check;
        QDateTime end;
        stop.getQDateTime(end, Nx::UTC_ZONE_LABEL, false);
        refuseRestart(fmt::format("its programmed stop ({} UTC) has passed or is less than {} s after the earliest "
                                  "start",
                                  end.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), period / 1000));
        return;
    }
    const int result = execControlPanelRequest(0, 1, nullptr);
    if (result == 0) {
        const std::string line = fmt::format("{} running at the power-off starts again", restartName());
        NX_INFO(contextRecordingLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_INFO, line);
        return;
    }
    const std::string why = startRefusal(result);
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfProgRec* programme = restartProgramme(*configuration);
        programme->setStart(start);
        programme->setStopProgrammed(stop);
    }
    refuseRestart(fmt::format("{} (refused, {})", why, result));
}

bool NxContextRecording::storeEndAhead(NxRecordingStatus status,
                                       NxConf::NxConfProgRec* (*section)(NxConf::NxConfigurationWithoutMonitorMgnt&,
                                                                         bool),
                                       Nx::NxAdvancedTimeSpec const& end, QDateTime const& now, bool mark)
{
    QDateTime stop;
    end.getQDateTime(stop, Nx::UTC_ZONE_LABEL, false);
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    m_dateTimeCheck = checkDateTime(nullptr, &stop, PROGRAMME_PERIOD_MS, 0, true, now);
    if (m_dateTimeCheck != DATES_ACCEPTED || heldEndRefusal(status, *section(*configuration, false), end, now))
        return false;
    section(*configuration, mark)->setStopProgrammed(end);
    return true;
}

} // namespace NxCtx
