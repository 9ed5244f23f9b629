/*
 * Carries out the core's requests by passing them to the device context, the context manager, the
 * power manager or the acquisition object. Requests that need the context manager check
 * m_contextMgr first, so they can arrive before it is set or after it is cleared. Failures end in
 * a log line or a return value rather than an exception raised here. The event loop functions
 * share one atomic flag, which carries a quit request over to a loop that has not started yet. The
 * acquisition object is created on the first start and kept for later ones.
 */
#include "Controler/nxcoreservices.h"

#include "Common/nxlog.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreacquisition.h"
#include "Controler/nxshutdownstatus.h"
#include "SystemLog/nxsystemloglib.h"
#include "nxpowerman.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>

namespace NxControler {

namespace {
const auto coreServicesLogger = NX_LOGGER("NxCore");
// A quit asked of a loop that is not running is lost in Qt: kept here for execEventLoop.
std::atomic<bool> b_g_quitAsked{false};

// Maps one recording bit to its context. The switch compares whole values, so a mask with several
// bits set matches no case and gives nullptr; callers pass one kind at a time and check the
// result.
NxCtx::NxContextRecording* recordingContext(NxCtx::NxContextMgr* manager, int kind)
{
    switch (kind) {
    case NxShutdownStatus::REC_ALARM:
        return manager->contextAlarm();
    case NxShutdownStatus::REC_INRUSH:
        return manager->contextInrush();
    case NxShutdownStatus::REC_MONITOR:
        return manager->contextMonitor();
    case NxShutdownStatus::REC_TRANSIENT:
        return manager->contextTransient();
    case NxShutdownStatus::REC_TREND:
        return manager->contextTrend();
    default:
        return nullptr;
    }
}
} // namespace

NxCoreServices::NxCoreServices(QObject* parent) : QObject(parent)
{
    // Queued connections copy their arguments by registered type, so the status must be known to
    // Qt before newBatteryStatus crosses threads.
    qRegisterMetaType<NxCtx::BatteryStatus>("NxCtx::BatteryStatus");
}

// Defined here because the header only declares NxCoreAcquisition, and the unique_ptr needs the
// complete type to delete it. That deletion also stops acquisition threads still running.
NxCoreServices::~NxCoreServices() = default;

bool NxCoreServices::batteryStatus(NxCtx::BatteryStatus& status, bool& charging)
{
    return NxCtx::NxContextDevice::GetBatteryStatus(status, charging, m_boardAnswerMs);
}

void NxCoreServices::wallPlug()
{
    NxCtx::BatteryStatus status = NxCtx::CHARGER_OFF_UNKNOWN_BAT;
    bool charging = false;
    // Published only after a successful read; otherwise the initial values above would go out as
    // if they were a real status.
    if (batteryStatus(status, charging))
        emit newBatteryStatus(status, charging);
}

uint16_t NxCoreServices::model()
{
    return NxCtx::NxContextDevice::GetModel();
}

void NxCoreServices::enableBackLight(bool on)
{
    // A steady clock keeps the wait unaffected by changes of the system time.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(NxCtx::NxContextDevice::TELL_TURN_MS);
    if (!NxCtx::NxContextDevice::TellBackLight(on, deadline))
        NX_DEBUG(coreServicesLogger, "backlight {} not told", on ? "on" : "off");
}

void NxCoreServices::blinkLedsForShutdown()
{
    // One turn's wait for the five.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(NxCtx::NxContextDevice::TELL_TURN_MS);
    // An LED that could not be told does not end the loop; the next ones are still tried with
    // whatever is left of the shared deadline.
    for (NxCtx::Led led : {NxCtx::LED_WPS, NxCtx::LED_WIFI, NxCtx::LED_BT, NxCtx::LED_UTC_SYNC, NxCtx::LED_RECORDING})
        if (!NxCtx::NxContextDevice::TellLedStatus(NxCtx::NxLed(led), NxCtx::NxLedState(NxCtx::LED_BLINK_3HZ),
                                                   deadline))
            NX_DEBUG(coreServicesLogger, "LED {} not told", int(led));
}

void NxCoreServices::showMessage(int id, QString const& text)
{
    // Logged before the manager check, so the text leaves a trace even when there is no screen
    // context to show it.
    NX_INFO(coreServicesLogger, "message {}: {}", id, text);
    if (!m_contextMgr)
        return;
    NxCtx::NxMessages message{NxCtx::NxMessageID(id)};
    message.setMessage(text);
    m_contextMgr->setNewMessage(message);
}

void NxCoreServices::deleteMessages(int id)
{
    if (m_contextMgr && m_contextMgr->contextMessages())
        m_contextMgr->contextMessages()->deleteAllMessages(NxCtx::NxMessageID(id));
}

void NxCoreServices::stopRecording(int kind, int stopType)
{
    if (!m_contextMgr) {
        NX_INFO(coreServicesLogger, "recording {} not stopped (stop type {}): no context manager", kind, stopType);
        return;
    }
    const NxConf::NxStopType type{NxConf::StopType(stopType)};
    // Stays -1 when the kind is unknown or its controller is null, so both cases reach the warning
    // below: a monitor stop without a controller is logged as answered -1.
    int result = -1;
    switch (kind) {
    case NxShutdownStatus::REC_MONITOR:
        if (auto* c = m_contextMgr->contextMonitorRecording())
            result = c->stopMonitor(type);
        break;
    case NxShutdownStatus::REC_ALARM:
        if (auto* c = m_contextMgr->contextAlarmRecording())
            result = c->stopAlarm(type);
        break;
    case NxShutdownStatus::REC_INRUSH:
        if (auto* c = m_contextMgr->contextInrushRecording())
            result = c->stopInrush(type);
        break;
    case NxShutdownStatus::REC_TRANSIENT:
        if (auto* c = m_contextMgr->contextTransientRecording())
            result = c->stopTransient(type);
        break;
    case NxShutdownStatus::REC_TREND:
        if (auto* c = m_contextMgr->contextTrendRecording())
            result = c->stopTrend(type);
        break;
    default:
        break;
    }
    if (result != 0)
        NX_WARN(coreServicesLogger, "recording {} not stopped: its controller answered {}", kind, result);
}

void NxCoreServices::restartRecording(int kind)
{
    // A missing manager and an unknown kind both give a null context and share the same log line.
    NxCtx::NxContextRecording* context = m_contextMgr ? recordingContext(m_contextMgr, kind) : nullptr;
    if (!context) {
        NX_INFO(coreServicesLogger, "recording {} not restarted: no recording context", kind);
        return;
    }
    const int result = context->restartRecording();
    if (result != 0)
        NX_WARN(coreServicesLogger, "recording {} not restarted: its screen answered {}", kind, result);
}

int NxCoreServices::restartsPending()
{
    int kinds = 0;
    if (m_contextMgr == nullptr)
        return kinds;
    // Each kind is looked up alone and its bit added to the result: with only alarm and trend
    // waiting, the answer is REC_ALARM | REC_TREND. No manager gives 0, the same as nothing
    // pending.
    for (int kind : {int(NxShutdownStatus::REC_ALARM), int(NxShutdownStatus::REC_INRUSH),
                     int(NxShutdownStatus::REC_MONITOR), int(NxShutdownStatus::REC_TRANSIENT),
                     int(NxShutdownStatus::REC_TREND)}) {
        NxCtx::NxContextRecording const* context = recordingContext(m_contextMgr, kind);
        if (context != nullptr && context->restartPending())
            kinds |= kind;
    }
    return kinds;
}

void NxCoreServices::saveCurrentConfigToProfile(NxConf::NxProfileId profile)
{
    if (!m_contextMgr || !m_contextMgr->contextProfile()) {
        NX_WARN(coreServicesLogger, "profile {} not saved: no profile context", int(profile));
        return;
    }
    if (m_contextMgr->contextProfile()->saveCurrentConfigToProfile(profile) == 0)
        NX_INFO(coreServicesLogger, "profile {} saved", int(profile));
}

int NxCoreServices::startupType()
{
    return NxPowerman().getStartupType();
}

bool NxCoreServices::notifyToShutdown()
{
    QString reason;
    // Starts false, so unless the call reports that it reached the service, the failure is logged
    // as a connection error.
    bool reachable = false;
    if (NxCtx::NxContextDevice::PrepareForShutdown(m_boardAnswerMs, &reason, &reachable))
        return true;
    const std::string line = reachable ? fmt::format("Call failed:  {}", reason)
                                       : fmt::format("Dbus error to connect to the device interface Mgr: {}", reason);
    NX_ERROR(coreServicesLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
    return false;
}

void NxCoreServices::powerOff(bool reboot)
{
    NxPowerman power;
    if (reboot)
        power.reboot(REBOOT_NORMAL);
    else
        power.shutdown();
}

void NxCoreServices::quitEventLoop()
{
    // Set before quit(): if the loop is not running yet, quit() has no effect and the flag is what
    // remains for execEventLoop().
    b_g_quitAsked = true;
    QCoreApplication::quit();
}

int NxCoreServices::execEventLoop()
{
    // Queued before the loop runs, so the loop ends on its first pass; a quit asked while
    // the loop runs ends it directly.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Reads and clears the flag in one step, so one early request ends one loop.
            if (b_g_quitAsked.exchange(false))
                QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    const int result = QCoreApplication::exec();
    // A quit during the loop sets the flag too, after the queued check has passed. Left set, it
    // would end the next execEventLoop() on its first pass.
    b_g_quitAsked = false;
    return result;
}

int NxCoreServices::startAcquisition(NxCore& core, NxContainer::NxLiveDisplayWrite* screen,
                                     NxContainer::NxLiveDisplayWrite* signal)
{
    if (!m_contextMgr) {
        NX_INFO(coreServicesLogger, "acquisition not started: no context manager");
        return -1;
    }
    // Kept across stops, so a restart reuses the same object; start() itself ignores a call while
    // it is running.
    if (!m_acquisition)
        m_acquisition = std::make_unique<NxCoreAcquisition>();
    return m_acquisition->start(core, m_contextMgr->contextFpga(), m_contextMgr, screen, signal);
}

void NxCoreServices::stopAcqAcquisition(NxCore& core, NxShutdownType type)
{
    // Needs no context manager, so threads can be stopped after it was cleared. The lambda may
    // hold core by reference because stop() calls it before returning. The signal reaches the
    // measurement object through the connection made in start().
    if (m_acquisition)
        m_acquisition->stop([&core, type](QThread* thread) { emit core.quitAcqMeasure(thread, type); });
}

} // namespace NxControler
