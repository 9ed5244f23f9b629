#include "boardmanager/Device/nxdevicemgr.h"

#include "boardmanager/Core/settings.h"
#include "boardmanager/Device/nxidentityrecord.h"

NxDeviceMgr::NxDeviceMgr(QObject* deviceObject)
    : NxBmAdaptor(deviceObject), m_alimentation(deviceObject), m_led(deviceObject), m_network(deviceObject),
      m_storage(deviceObject), m_temperature(deviceObject), m_version(deviceObject), m_watchdog(deviceObject)
{
    // The first read of the identity record also hands brand and model to the board.
    if (hasBacklight(m_version.identityRecord()))
        m_backlight = new NxScreenBacklight(deviceObject, Settings::instance());

    m_gaugeConnection = connect(&m_alimentation, &NxAlimentation::batteryStatus, &m_led, &NxLED::handleAlimentation,
                                Qt::DirectConnection);
    m_powerButtonConnection = connect(&m_alimentation, &NxAlimentation::batteryStatus, &m_led,
                                      &NxLED::handlePowerButton, Qt::DirectConnection);
    connect(&m_storage, &NxStorage::deviceChangedMountState, &m_led, &NxLED::handleStorage, Qt::DirectConnection);

    // Not on the bus yet: these only draw the LEDs as the devices are now.
    emit m_alimentation.batteryStatus(m_alimentation.currentBatteryStatus());
    m_led.handleStorage(QStringLiteral("SD"), m_storage.isMounted(QStringLiteral("SD")));
}

NxDeviceMgr::~NxDeviceMgr()
{
    // The backlight goes first; its brightness adaptor stays with the device object.
    delete m_backlight.data();
}

bool NxDeviceMgr::hasBacklight(const QVariantMap& identity)
{
    const auto model = QStringLiteral("Model");
    if (!identity.contains(model))
        return false;
    const quint16 code = NxIdentityRecord::modelCode(identity.value(model));
    return code == NxVersion::Standard || code == NxVersion::Expert;
}

void NxDeviceMgr::prepareForShutdown(const QDBusMessage& message)
{
    Q_UNUSED(message)
    // For good: the process expects to be powered off.
    disconnect(m_gaugeConnection);
    disconnect(m_powerButtonConnection);
    m_led.prepareForShutdown();
    m_alimentation.prepareForShutdown();
}
