#include "Controler/nxstartup.h"

#include "Acquisition/nxacqconfig.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxbrandsource.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "Configuration/nxinstrumentsource.h"
#include "Context/Configuration/nxrelaylink.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxdevicesettings.h"
#include "Context/Network/nxremotesockets.h"
#include "Context/Profile/nxcontextprofile.h"
#include "controlpanel/iofromtcpip.h"
#include "controlpanel/nxhrxsendmessage.h"
#include "controlpanel/nxhrxserver.h"
#include "nxsocmanager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace NxControler {

namespace {
const auto startupLogger = NX_LOGGER("NxStartup");
const QString SPLASH = QStringLiteral(":/NxApp/images/splash/");
} // namespace

bool isVersionQuery(int argc, const char* const* argv)
{
    return argc == 2 && argv[1] != nullptr && strcasecmp(argv[1], "-V") == 0;
}

QString chooseSplashPicture(const IdentityReader& readIdentity, const BspVersionReader& bspVersion)
{
    QMap<QString, QVariant> identity;
    bool read = false;
    for (int i = 0; i < IDENTITY_TRIES && !read; ++i)
        read = readIdentity(identity);
    if (!read)
        return SPLASH + QLatin1String("ecran_production");

    if (bspVersion().contains(QLatin1String("DRAFT"), Qt::CaseSensitive))
        return SPLASH + QLatin1String("ecran_dev");

    const int brand = identity.value(QStringLiteral("Brand")).toInt();
    const QString model = identity.value(QStringLiteral("Model")).toString();
    if (brand == 1 && (model == QLatin1String("6103") || model == QLatin1String("6107")))
        return SPLASH + QLatin1String("ecran_model_") + model;
    if (model == QLatin1String("6101") || model == QLatin1String("6103") || model == QLatin1String("6107"))
        return SPLASH + QLatin1String("ecran_kx") + model;
    return SPLASH + QLatin1String("ecran_production");
}

void installIdentitySources()
{
    NxConf::NxSsiSources sources;
    sources.revisions = &NxCtx::NxContextDevice::GetRevisions;
    sources.softwareVersions = &NxCtx::NxContextDevice::GetSoftwareVersions;
    sources.identity = &NxCtx::NxContextDevice::GetEepromIdentity;
    sources.adjustment = &NxCtx::NxContextDevice::GetEepromAdjustment;
    sources.readRegister = &NxAcquisition::NxAcqConfig::readRegisterFromFpga;
    NxConf::NxSsiSources::install(std::move(sources));
}

namespace {
// The identity record the settings' defaults are made from; false while it cannot be read.
// The board manager is asked outside the lock: a caller meanwhile asks it too.
bool settingsIdentity(QMap<QString, QVariant>& identity)
{
    static std::mutex mutex;
    static bool known = false;
    static unsigned writes = 0;
    static QMap<QString, QVariant> record;
    const unsigned now = NxCtx::NxContextDevice::identityWrites();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (known && writes == now) {
            identity = record;
            return true;
        }
    }
    QMap<QString, QVariant> read;
    if (!NxCtx::NxContextDevice::GetEepromIdentity(read)) {
        identity.clear();
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    known = true;
    writes = now;
    record = read;
    identity = record;
    return true;
}
} // namespace

void installSettingsIdentity()
{
    NxConf::NxBrandSource::set([] {
        QMap<QString, QVariant> identity;
        settingsIdentity(identity);
        return uint8_t(NxCtx::NxContextDevice::BrandOf(identity).value());
    });
    // The access point's SSID comes from the identity record alone (the other version lines
    // would have the board manager run programs for every new configuration).
    NxConf::NxInstrumentSource::setIdentity([] {
        QMap<QString, QVariant> identity;
        settingsIdentity(identity);
        const uint8_t brand = uint8_t(identity.value(QStringLiteral("Brand")).toString().toUInt());
        const QVariant serial = identity.value(QStringLiteral("SerialNumber"));
        return NxConf::NxInstrumentSource::Identity{NxCtx::NxBrand(NxCtx::Brand(brand)).toText(),
                                                    serial.isValid() ? serial.toString()
                                                                     : NxConf::NxInstrumentSource::noVersionText()};
    });
}

void installDeviceSettings()
{
    NxCtx::NxDeviceSettings settings = NxCtx::NxDeviceSettings::installed();
    settings.batteryDisplay = [](uint8_t level, bool blinking) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfAlimentation* power = configuration->alimentation(true);
        power->setBatteryLevel(NxConf::NxBatteryLevel(level));
        power->setFlash(blinking);
    };
    settings.updateSource = [](int source) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->updating(true)->setPackageAvailable(NxConf::NxUpdateSource(source));
    };
    // The board manager's own step: stored without marking the settings changed.
    settings.brightnessLevel = [](uint8_t level) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        return configuration->lcd(false)->setBrightnessLevel(level);
    };
    settings.backlightSetting = [](bool& automatic, uint8_t& level) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfLcd* lcd = configuration->lcd(false);
        automatic = lcd->automaticBrightnessState();
        level = lcd->brightnessLevel();
        return true;
    };
    settings.followBacklightSetting = [](QObject* receiver, std::function<void(bool, uint8_t)> apply) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        QObject::connect(configuration->lcd(false), &NxConf::NxConfLcd::newAutomaticBrightnessState, receiver,
                         [apply](bool automatic, unsigned char level) { apply(automatic, level); });
    };
    NxCtx::NxDeviceSettings::install(std::move(settings));
}

void installRemoteSockets()
{
    NxCtx::NxRemoteSockets sockets = NxCtx::NxRemoteSockets::installed();
    sockets.stopScpiOverTcp = &NxControlPanel::stopScpiOverTcp;
    sockets.disconnectHrxServer = &NxControlPanel::disconnectHrxServer;
    NxCtx::NxRemoteSockets::install(std::move(sockets));
    NxCtx::NxRelayLink relay;
    relay.connectToHrxServer = &NxControlPanel::connectToHrxServer;
    relay.sendEmail = &NxControlPanel::NxHrxSendMessage::sendEmail;
    NxCtx::NxRelayLink::install(std::move(relay));
}

QString boardManagerUnreachable()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        const QString error = bus.lastError().message();
        return error.isEmpty() ? QStringLiteral("no connection to the system bus") : error;
    }
    const QString service = QLatin1String(NxCtx::BOARD_MANAGER_SERVICE);
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(service);
    if (!owned.isValid())
        return owned.error().message();
    if (!owned.value())
        return QStringLiteral("the name %1 has no owner (is NxBoardManager running?)").arg(service);
    return QString();
}

NxErrorStart initHpsSsiProfile()
{
    NxConf::NxConfSsi ssi;
    NxSocManager soc;
    soc.initSPI();

    for (int i = 0; i < FPGA_READY_POLLS; ++i) {
        unsigned int value = 0;
        if (soc.getSoCRegister(FPGA_READY_REGISTER, &value) != 0) {
            NX_ERROR(startupLogger, "FPGA ready register read failed");
            return ERROR_FPGA;
        }
        if (value & FPGA_READY_BIT)
            break;
    }

    if (!ssi.initConfigSsi()) {
        const QString why = boardManagerUnreachable();
        if (why.isEmpty())
            NX_ERROR(startupLogger, "instrument identity could not be initialised");
        else
            NX_ERROR(startupLogger,
                     "instrument identity could not be initialised: board manager not reachable on the "
                     "system bus: {}",
                     why);
        return ERROR_IDENTITY;
    }
    NxCtx::NxContextProfile::checkDefaultProfile();
    NxCtx::NxContextProfile::checkSsiProfile(&ssi);
    return ERROR_NONE;
}

} // namespace NxControler
