#include "nxcoreservices.h"

#include "nxcontextdevice.h"
#include "nxlog.h"
#include "nxpowerman.h"
#include "nxsystemloglib.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace NxControler {

namespace {
const auto logger = NX_LOGGER("NxCore");

const char* const tc_c_batteryNames[] = {"CHARGER_OFF_UNKNOWN_BAT", "CHARGER_ON_NO_BAT",       "CHARGER_OFF_BAT_PRWT",
                                         "CHARGER_OFF_BAT_INF_20",  "CHARGER_OFF_BAT_INF_40",  "CHARGER_OFF_BAT_INF_60",
                                         "CHARGER_OFF_BAT_INF_80",  "CHARGER_OFF_BAT_INF_100", "CHARGER_ON_BAT_INF_20",
                                         "CHARGER_ON_BAT_INF_40",   "CHARGER_ON_BAT_INF_60",   "CHARGER_ON_BAT_INF_80",
                                         "CHARGER_ON_BAT_INF_100",  "CHARGER_ON_BAT_FULL"};
} // namespace

NxCoreServices::NxCoreServices(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<NxCtx::BatteryStatus>("NxCtx::BatteryStatus");
}

NxCoreServices::~NxCoreServices() = default;

bool NxCoreServices::batteryStatus(NxCtx::BatteryStatus& status, bool& charging)
{
    QDBusInterface alimentation(
        QString::fromLatin1(NxCtx::BOARD_MANAGER_SERVICE), QString::fromLatin1(NxCtx::BOARD_MANAGER_DEVICE_OBJECT),
        QStringLiteral("com.tervane.Lumetra2.BoardManager.Alimentation"), QDBusConnection::systemBus());
    if (!alimentation.isValid())
        return false;
    const QString text = alimentation.property("batteryStatus").toString();
    for (int i = 0; i < int(sizeof tc_c_batteryNames / sizeof *tc_c_batteryNames); ++i) {
        if (text == QLatin1String(tc_c_batteryNames[i])) {
            status = NxCtx::BatteryStatus(i);
            break;
        }
    }
    charging = NxCtx::batteryCharging(status);
    return true;
}

void NxCoreServices::wallPlug()
{
    NxCtx::BatteryStatus status = NxCtx::CHARGER_OFF_UNKNOWN_BAT;
    bool charging = false;
    if (batteryStatus(status, charging))
        emit newBatteryStatus(status, charging);
}

uint16_t NxCoreServices::model()
{
    return NxCtx::NxContextDevice::GetModel();
}

void NxCoreServices::enableBackLight(bool on)
{
    NX_DEBUG(logger, "backlight {}", on ? "on" : "off");
}

void NxCoreServices::blinkLedsForShutdown()
{
    for (NxCtx::Led led : {NxCtx::LED_WPS, NxCtx::LED_WIFI, NxCtx::LED_BT, NxCtx::LED_UTC_SYNC, NxCtx::LED_RECORDING})
        NxCtx::NxContextDevice::SetLedStatus(NxCtx::NxLed(led), NxCtx::NxLedState(NxCtx::LED_BLINK_3HZ));
}

void NxCoreServices::showMessage(int id, QString const& text)
{
    NX_INFO(logger, "message {}: {}", id, text);
}

void NxCoreServices::deleteMessages(int id)
{
    NX_DEBUG(logger, "messages {} removed", id);
}

void NxCoreServices::sendAcquisitionRequest(int request, int stopType)
{
    NX_INFO(logger, "acquisition request {} (stop type {})", request, stopType);
}

void NxCoreServices::restartRecording(int kind)
{
    NX_INFO(logger, "recording {} to restart", kind);
}

void NxCoreServices::saveCurrentConfigToProfile(NxConf::NxProfileId profile)
{
    NX_DEBUG(logger, "profile {} to save", int(profile));
}

int NxCoreServices::startupType()
{
    return NxPowerman().getStartupType();
}

bool NxCoreServices::notifyToShutdown()
{
    QDBusInterface mgr(QString::fromLatin1(NxCtx::BOARD_MANAGER_SERVICE),
                       QString::fromLatin1(NxCtx::BOARD_MANAGER_DEVICE_OBJECT),
                       QStringLiteral("com.tervane.Lumetra2.BoardManager.MGR"), QDBusConnection::systemBus());
    if (!mgr.isValid()) {
        const std::string line = fmt::format("Dbus error to connect to the device interface Mgr: {}",
                                             QDBusConnection::systemBus().lastError().message());
        NX_ERROR(logger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        return false;
    }
    const QDBusMessage reply = mgr.call(QStringLiteral("prepareForShutdown"));
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const std::string line = fmt::format("Call failed:  {}", reply.errorMessage());
        NX_ERROR(logger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        return false;
    }
    return true;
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
    QCoreApplication::quit();
}

} // namespace NxControler
