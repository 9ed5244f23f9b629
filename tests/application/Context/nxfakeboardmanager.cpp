/*
 * Plays the board manager on the system bus, with its device and network objects, so that client
 * code can be tested without hardware. The objects live on the fake's own thread and connection,
 * which lets it answer while a test thread blocks in a D-Bus call. Every method works on one
 * shared FakeBoardState: tests set values and failure switches in it with with(), the methods
 * record their calls there, and state() returns a copy to check. Methods either return normally or
 * send an error reply themselves; network methods also announce each state change as a signal.
 */
#include "nxfakeboardmanager.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QSemaphore>

namespace NxTest {

namespace {
const QString c_service = QStringLiteral("com.tervane.Lumetra2.BoardManager");
const QString c_networkObject = QStringLiteral("/NxComMgr");

const QStringList c_leds = {"BAT_RS1",   "BAT_GS1", "BAT_GS2", "BAT_GS3", "BAT_GS4", "BAT_GS5", "UTC_SYNC",
                            "RECORDING", "BT",      "WIFI",    "WPS",     "POWER_Y", "POWER_G", "SD_STATUS"};
const QStringList c_states = {"OFF", "BLINK_1HZ", "BLINK_3HZ", "ON", "UNKNOWN"};

// Checks presence only: values are not looked at and extra keys are accepted.
bool hasKeys(const QVariantMap& map, const QStringList& keys)
{
    for (const QString& key : keys)
        if (!map.contains(key))
            return false;
    return true;
}

// The coefficient list arrives as a D-Bus array of variants.
QVariantList asList(const QVariant& value)
{
    // QtDBus leaves a container nested in a variant as an undecoded QDBusArgument, for which
    // toList() would give an empty list.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return qdbus_cast<QVariantList>(value.value<QDBusArgument>());
    return value.toList();
}
} // namespace

// Puts the kind behind the service name, so "Write" ends in ".Error.Write". Network methods use
// the standard Failed error instead, see failNetwork().
QString FakeBoardManager::errorName(const char* kind)
{
    return c_service + QStringLiteral(".Error.") + QLatin1String(kind);
}

FakeBoardManager::FakeBoardManager()
{
    // connectToBus() returns the existing connection when a name is already in use, so each fake
    // takes a new number to get a connection of its own.
    static int l_count = 0;
    m_connectionName = QStringLiteral("nx-fake-board-manager-%1").arg(++l_count);
    m_context = std::make_unique<QObject>();
    // The context object exists to run the two lambdas on the thread: a queued call executes where
    // its receiver lives.
    m_context->moveToThread(&m_thread);
    m_thread.start();
    QSemaphore done;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, &done] {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, m_connectionName);
            // Created inside the lambda so that the objects belong to the fake's thread and QtDBus
            // delivers their calls there. The adaptors are children of the object, which exports
            // them and later deletes them.
            m_device = std::make_unique<QObject>();
            new FakeLed(m_device.get(), this);
            new FakeBacklight(m_device.get(), this);
            new FakeAlimentation(m_device.get(), this);
            new FakeStorage(m_device.get(), this);
            new FakeVersion(m_device.get(), this);
            m_network = std::make_unique<QObject>();
            new FakeEthernet(m_network.get(), this);
            new FakeWifi(m_network.get(), this);
            new FakeWifiAp(m_network.get(), this);
            // The service name comes last: once a client sees the name, both objects already
            // answer. A failed step skips the rest and leaves m_ready false.
            m_ready =
                bus.isConnected() &&
                bus.registerObject(QStringLiteral("/NxDeviceMgr"), m_device.get(), QDBusConnection::ExportAdaptors) &&
                bus.registerObject(QStringLiteral("/NxComMgr"), m_network.get(), QDBusConnection::ExportAdaptors) &&
                bus.registerService(c_service);
            if (!m_ready)
                qWarning("fake board manager: connected %d, error %s", int(bus.isConnected()),
                         qPrintable(bus.lastError().message()));
            done.release();
        },
        Qt::QueuedConnection);
    // Waits for the lambda, which uses the local semaphore by reference. On return the service is
    // registered or m_ready says it is not.
    done.acquire();
}

FakeBoardManager::~FakeBoardManager()
{
    QSemaphore done;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, &done] {
            QDBusConnection bus(m_connectionName);
            // Goes off the bus before the objects are deleted, and on the thread that serves them,
            // so no call can be running in an adaptor meanwhile.
            bus.unregisterService(c_service);
            bus.unregisterObject(QStringLiteral("/NxDeviceMgr"));
            bus.unregisterObject(QStringLiteral("/NxComMgr"));
            m_device.reset();
            m_network.reset();
            done.release();
        },
        Qt::QueuedConnection);
    done.acquire();
    m_thread.quit();
    m_thread.wait();
    // A QObject may be deleted from another thread only when its own thread has stopped, hence
    // after wait(). The connection is closed last, when nothing uses its name any more.
    m_context.reset();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

// The callback runs with the mutex held, so it should only touch the state it is given and not
// call with(), state() or setNetworkState().
void FakeBoardManager::with(const std::function<void(FakeBoardState&)>& change)
{
    QMutexLocker lock(&m_mutex);
    change(m_state);
}

// The copy is made before the lock is released, so the caller can inspect it while D-Bus calls go
// on changing the original.
FakeBoardState FakeBoardManager::state()
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

void FakeBoardManager::emitSignal(const QString& interfaceSuffix, const QString& name, const QVariantList& args,
                                  const QString& object)
{
    // The suffix completes the interface name: "WIFI" gives the service name followed by ".WIFI".
    QDBusMessage signal = QDBusMessage::createSignal(object, c_service + QLatin1Char('.') + interfaceSuffix, name);
    signal.setArguments(args);
    QDBusConnection(m_connectionName).send(signal);
}

// Any suffix other than Ethernet and WIFI selects the access point. The reference points into the
// given state, so use it only while that state is locked.
FakeNetworkInterface& FakeBoardManager::network(FakeBoardState& state, const QString& interfaceSuffix)
{
    if (interfaceSuffix == QLatin1String("Ethernet"))
        return state.ethernet;
    if (interfaceSuffix == QLatin1String("WIFI"))
        return state.wifi;
    return state.wap;
}

void FakeBoardManager::setNetworkState(const QString& interfaceSuffix, const QString& state)
{
    // The state is stored first and the lock released before the signal goes out. A client that
    // reacts by calling back finds the new value and does not meet a held mutex.
    with([&](FakeBoardState& s) { network(s, interfaceSuffix).state = state; });
    emitNetworkProperty(interfaceSuffix, QStringLiteral("State"), state);
}

void FakeBoardManager::emitNetworkProperty(const QString& interfaceSuffix, const QString& name, const QVariant& value)
{
    // Wrapping in QDBusVariant makes the value travel as a D-Bus variant, so the signature stays
    // the same whether it is a string or a number. The object path is sent twice, as first
    // argument and as the sender's path.
    emitSignal(interfaceSuffix, QStringLiteral("propertyChanged"),
               {c_networkObject, name, QVariant::fromValue(QDBusVariant(value))}, c_networkObject);
}

void FakeBoardManager::emitServicesList(const QVariantMap& networks)
{
    emitSignal(QStringLiteral("WIFI"), QStringLiteral("servicesListChanged"), {networks}, c_networkObject);
}

void FakeAdaptor::fail(const QDBusMessage& message, const char* kind, const QString& text)
{
    // A delayed reply stops QtDBus from sending the normal return when the method ends; otherwise
    // the caller would get two answers. Whatever the calling method then returns is dropped.
    message.setDelayedReply(true);
    QDBusConnection(m_owner->m_connectionName).send(message.createErrorReply(FakeBoardManager::errorName(kind), text));
}

void FakeLed::setLEDStatus(const QString& led, const QString& state, const QDBusMessage& message)
{
    if (!c_leds.contains(led))
        return fail(message, "InvalidArguments", QStringLiteral("The LED is unknown"));
    if (!c_states.contains(state))
        return fail(message, "InvalidArguments", QStringLiteral("The status is unknown"));
    // A refused or failing call leaves no trace in ledCalls. An accepted one is kept as text, for
    // example "WIFI=ON".
    const bool fails = locked([&](FakeBoardState& s) {
        if (!s.ledFails)
            s.ledCalls << led + QLatin1Char('=') + state;
        return s.ledFails;
    });
    if (fails)
        fail(message, "Write", QStringLiteral("Enable to set led %1 to status %2").arg(led, state));
}

void FakeBacklight::enableBacklight(bool on, const QDBusMessage& message)
{
    const bool fails = locked([&](FakeBoardState& s) {
        // Unlike the LED calls, the request is recorded even when it is then answered with an
        // error.
        s.enables << on;
        return s.backlightFails;
    });
    if (fails)
        fail(message, "Write", QStringLiteral("Could not set the current backlight value"));
}

int FakeBacklight::getBacklight(const QDBusMessage& message)
{
    int value = 0;
    const bool fails = locked([&](FakeBoardState& s) {
        value = s.backlight;
        return s.backlightFails;
    });
    if (fails)
        fail(message, "Read", QStringLiteral("Could not get the current backlight value"));
    return value;
}

void FakeBacklight::setBacklightStep(bool automatic, int step, const QDBusMessage& message)
{
    // Step 13 is still accepted and recorded with its automatic flag; 14 gets the error and is not
    // recorded.
    if (step > 13)
        return fail(message, "InvalidArguments", QStringLiteral("One of the argument is invalid."));
    locked([&](FakeBoardState& s) {
        s.steps << qMakePair(automatic, step);
        return 0;
    });
}

QString FakeAlimentation::batteryStatus()
{
    return locked([](FakeBoardState& s) { return s.batteryStatus; });
}

uint FakeAlimentation::getBatteryVoltage()
{
    return locked([](FakeBoardState& s) { return s.voltage; });
}

void FakeStorage::umount(const QString& device, const QDBusMessage& message)
{
    // An unknown device is refused before anything is recorded, while a failing umount of "SD" or
    // "USB" still appears in umounts.
    if (device != QLatin1String("SD") && device != QLatin1String("USB"))
        return fail(message, "Write", QStringLiteral("Unknowned device"));
    const bool fails = locked([&](FakeBoardState& s) {
        s.umounts << device;
        return s.umountFails;
    });
    if (fails)
        fail(message, "Write", QStringLiteral("Umount failed"));
}

QVariantMap FakeVersion::getEepromInstrument()
{
    return locked([](FakeBoardState& s) { return s.identity; });
}

void FakeVersion::setEepromInstrument(const QVariantMap& map, const QDBusMessage& message)
{
    static const QStringList keys = {"Subsidiary",
                                     "Fabrication",
                                     "Brand",
                                     "Type",
                                     "Model",
                                     "SerialNumber",
                                     "WarrantyNumber",
                                     "TroubleshootingTag",
                                     "RelaunchTag",
                                     "FirstPassTag",
                                     "HrxInstrumentPassword",
                                     "HrxSessionPassword"};
    if (!hasKeys(map, keys))
        return fail(message, "Write", QStringLiteral("Data not valid"));
    locked([&](FakeBoardState& s) {
        // Replaces the whole identity, extra keys included. CRC is inserted afterwards, so it
        // reads true whatever the caller sent under that key.
        s.identity = map;
        s.identity.insert(QStringLiteral("CRC"), true);
        return 0;
    });
}

QVariantMap FakeVersion::getEepromMesure()
{
    return locked([](FakeBoardState& s) { return s.adjustment; });
}

void FakeVersion::setEepromMesure(const QVariantMap& map, const QDBusMessage& message)
{
    static const QStringList keys = {"AdjustementSite", "AdjustementDate", "NextAdjustementDate",
                                     "AdjustementCoefficients"};
    if (!hasKeys(map, keys))
        return fail(message, "Write", QStringLiteral("Data not valid"));
    // Stored as the record stores them: the site in 16 bits, dates and coefficients in 32.
    QVariantMap record;
    // Built from nothing, so keys outside these five do not survive. The casts wrap: a site of
    // 65537 is stored as 1, a date of -1 as 4294967295.
    record.insert(QStringLiteral("CRC"), true);
    record.insert(QStringLiteral("AdjustementSite"), int(map.value("AdjustementSite").toUInt() & 0xFFFF));
    record.insert(QStringLiteral("AdjustementDate"), uint(map.value("AdjustementDate").toLongLong()));
    record.insert(QStringLiteral("NextAdjustementDate"), uint(map.value("NextAdjustementDate").toLongLong()));
    QVariantList coefficients;
    for (const QVariant& v : asList(map.value("AdjustementCoefficients")))
        coefficients << uint(v.toLongLong());
    record.insert(QStringLiteral("AdjustementCoefficients"), coefficients);
    locked([&](FakeBoardState& s) {
        s.adjustment = record;
        return 0;
    });
}

QVariantMap FakeVersion::getRevision()
{
    return locked([](FakeBoardState& s) { return s.revisions; });
}

QVariantMap FakeVersion::getSoftwareVersions()
{
    return locked([](FakeBoardState& s) { return s.software; });
}

void FakeNetworkAdaptor::failNetwork(const QDBusMessage& message, const QString& text)
{
    // Same mechanism as fail(), with the general D-Bus error name and only the text to tell the
    // cases apart.
    message.setDelayedReply(true);
    QDBusConnection(m_owner->m_connectionName)
        .send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"), text));
}

// Common start for Ethernet and WIFI. It leaves the interface in startState; a test moves it on
// with setNetworkState().
void FakeNetworkAdaptor::stationConnect(const QVariantMap& map, const QDBusMessage& message, const char* startState)
{
    QString error;
    bool silent = false;
    const bool accepted = locked([&](FakeBoardState& s) {
        FakeNetworkInterface& n = FakeBoardManager::network(s, m_suffix);
        // Only idle and failure accept a connection. In any other state the call returns normally,
        // but nothing is recorded and no signal is sent.
        if (n.state != QLatin1String("idle") && n.state != QLatin1String("failure"))
            return false;
        n.connects << map;
        // Copied out because setNetworkState() below takes the lock itself.
        error = n.switchError;
        silent = n.silentConnect;
        return true;
    });
    if (!accepted)
        return;
    // Marked as delayed but never answered, so the caller runs into its own timeout. This wins
    // over a switch error, and the state stays as it was.
    if (silent) {
        message.setDelayedReply(true);
        return;
    }
    if (!error.isEmpty()) {
        // The failure signal goes out before the error reply, so a client may learn of the failure
        // from the signal while its call is still pending.
        m_owner->setNetworkState(m_suffix, QStringLiteral("failure"));
        return failNetwork(message, error);
    }
    m_owner->setNetworkState(m_suffix, QLatin1String(startState));
}

void FakeNetworkAdaptor::storeIpv4(const QVariantMap& map, const QDBusMessage& message)
{
    const bool connected = locked([&](FakeBoardState& s) {
        FakeNetworkInterface& n = FakeBoardManager::network(s, m_suffix);
        // While online the setting is refused and not recorded. Otherwise it goes to ipv4Calls
        // only; getIPv4() keeps returning the separate ipv4 map.
        if (n.state == QLatin1String("online"))
            return true;
        n.ipv4Calls << map;
        return false;
    });
    if (connected)
        failNetwork(message, QStringLiteral("Cannot get property Connected"));
}

QVariantMap FakeNetworkAdaptor::currentIpv4()
{
    return locked([&](FakeBoardState& s) { return FakeBoardManager::network(s, m_suffix).ipv4; });
}

void FakeNetworkAdaptor::stationDisconnect()
{
    // Every call counts, whatever the state. Two signals follow, "disconnect" and then "idle", and
    // the interface ends ready for a new connect.
    locked([&](FakeBoardState& s) { return ++FakeBoardManager::network(s, m_suffix).disconnects; });
    m_owner->setNetworkState(m_suffix, QStringLiteral("disconnect"));
    m_owner->setNetworkState(m_suffix, QStringLiteral("idle"));
}

void FakeEthernet::setIPv4(const QVariantMap& map, const QDBusMessage& message)
{
    storeIpv4(map, message);
}

QVariantMap FakeEthernet::getIPv4()
{
    return currentIpv4();
}

void FakeEthernet::connect(const QDBusMessage& message)
{
    // Ethernet takes no parameters, so an empty map is recorded; the number of connects still
    // counts the accepted calls.
    stationConnect({}, message, "configuration");
}

void FakeEthernet::disconnect()
{
    stationDisconnect();
}

void FakeWifi::setIPv4(const QVariantMap& map, const QDBusMessage& message)
{
    storeIpv4(map, message);
}

QVariantMap FakeWifi::getIPv4()
{
    return currentIpv4();
}

void FakeWifi::connect(const QVariantMap& map, const QDBusMessage& message)
{
    stationConnect(map, message, "association");
}

void FakeWifi::disconnect()
{
    stationDisconnect();
}

void FakeWifi::scan(const QDBusMessage& message)
{
    QString error;
    const bool accepted = locked([&](FakeBoardState& s) {
        // Same rule as for connecting: a scan in another state returns normally without being
        // counted.
        if (s.wifi.state != QLatin1String("idle") && s.wifi.state != QLatin1String("failure"))
            return false;
        ++s.wifi.scans;
        error = s.wifi.switchError;
        return true;
    });
    if (!accepted)
        return;
    if (!error.isEmpty()) {
        m_owner->setNetworkState(m_suffix, QStringLiteral("failure"));
        return failNetwork(message, error);
    }
    // A successful scan announces "idle" even if the state was idle before, and it also clears a
    // failure. The networks found are not sent here; that is what emitServicesList() is for.
    m_owner->setNetworkState(m_suffix, QStringLiteral("idle"));
}

QVariantMap FakeWifi::getStrength()
{
    return locked([](FakeBoardState& s) { return s.strength; });
}

void FakeWifiAp::connect(const QVariantMap& map, const QDBusMessage& message)
{
    QString error;
    const bool idle = locked([&](FakeBoardState& s) {
        if (s.wap.state != QLatin1String("idle") && s.wap.state != QLatin1String("failure"))
            return false;
        s.wap.connects << map;
        error = s.wap.switchError;
        return true;
    });
    // Here a busy interface gets an error, where stationConnect() returns without one.
    if (!idle)
        return failNetwork(message, QStringLiteral("Cannot connect, wap busy"));
    // With a switch error the client sees "configuration", then "failure", then the error reply;
    // without one the state stays at "configuration".
    m_owner->setNetworkState(m_suffix, QStringLiteral("configuration"));
    if (!error.isEmpty()) {
        m_owner->setNetworkState(m_suffix, QStringLiteral("failure"));
        failNetwork(message, error);
    }
}

void FakeWifiAp::disconnect(const QDBusMessage& message)
{
    const bool idle = locked([&](FakeBoardState& s) {
        // Counted before the check, so a disconnect refused because the access point is idle is
        // included.
        ++s.wap.disconnects;
        return s.wap.state == QLatin1String("idle");
    });
    if (idle)
        return failNetwork(message, QStringLiteral("Cannot disconnect WAP, already disconnected"));
    m_owner->setNetworkState(m_suffix, QStringLiteral("disconnect"));
    m_owner->setNetworkState(m_suffix, QStringLiteral("idle"));
}

QVariantMap FakeEthernet::getHardwareInfos()
{
    return locked([](FakeBoardState& s) {
        // One counter serves both interfaces: a query to Ethernet and one to WIFI make 2.
        ++s.hardwareInfos;
        return QVariantMap{{"Interface", "eth0"}, {"MTU", 1500}, {"Address", s.ethernetMac}};
    });
}

QVariantMap FakeWifi::getHardwareInfos()
{
    return locked([](FakeBoardState& s) {
        ++s.hardwareInfos;
        return QVariantMap{{"Interface", "wlan0"}, {"MTU", 1500}, {"Address", s.wifiMac}};
    });
}

} // namespace NxTest
