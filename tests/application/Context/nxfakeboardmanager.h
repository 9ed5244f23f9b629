#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace NxTest {

// One network interface of the fake service: its connection state and what it was asked.
struct FakeNetworkInterface {
    QString state = QStringLiteral("idle");
    QList<QVariantMap> ipv4Calls; // setIPv4 maps, in order
    QList<QVariantMap> connects;  // connect maps (empty for Ethernet), in order
    int disconnects = 0;
    int scans = 0;
    QVariantMap ipv4;           // what getIPv4 answers
    QString switchError;        // a radio-module switch that cannot start: connect and scan fail
    bool silentConnect = false; // connect is never answered
};

// What the fake service holds and records, shared with the test thread under a lock.
struct FakeBoardState {
    // LED
    QStringList ledCalls;
    bool ledFails = false;
    // Backlight
    int backlight = 50;
    bool backlightFails = false;
    QList<QPair<bool, int>> steps;
    QList<bool> enables;
    // Alimentation
    QString batteryStatus = QStringLiteral("CHARGER_OFF_BAT_INF_100");
    uint voltage = 3900;
    // Storage
    QStringList umounts;
    bool umountFails = false;
    // Version
    QVariantMap identity;
    QVariantMap adjustment{{QStringLiteral("CRC"), false}};
    QVariantMap revisions{{QStringLiteral("SOM"), 3u},
                          {QStringLiteral("HPS"), 2u},
                          {QStringLiteral("MESURE_CARD"), 1u},
                          {QStringLiteral("FPGA"), QStringLiteral("4.7")}};
    QVariantMap software{{QStringLiteral("BSP"), QStringLiteral("2.0.1")},
                         {QStringLiteral("NxApp"), QStringLiteral("1.21")},
                         {QStringLiteral("NxBoardManager"), QStringLiteral("1.3")}};
    // Network
    QString ethernetMac = QStringLiteral("00:11:22:33:44:55");
    QString wifiMac = QStringLiteral("66:77:88:99:AA:BB");
    int hardwareInfos = 0; // getHardwareInfos calls, every interface
    FakeNetworkInterface ethernet;
    FakeNetworkInterface wifi;
    FakeNetworkInterface wap;
    QVariantMap strength; // getStrength's answer: empty while no network is joined
};

// A stand-in of the board-manager service for the interfaces our NxBoardManager does
// not serve yet, on the private bus, answering from its own thread and connection as
// the real service would from its process. Error replies carry the service's names.
class FakeBoardManager {
public:
    FakeBoardManager();
    ~FakeBoardManager();
    FakeBoardManager(const FakeBoardManager&) = delete;
    FakeBoardManager& operator=(const FakeBoardManager&) = delete;

    bool ready() const { return m_ready; }
    void with(const std::function<void(FakeBoardState&)>& change);
    FakeBoardState state();
    // Sends one of the service's signals on "/NxDeviceMgr" (or the given object).
    void emitSignal(const QString& interfaceSuffix, const QString& name, const QVariantList& args,
                    const QString& object = QStringLiteral("/NxDeviceMgr"));
    // A network interface ("Ethernet", "WIFI", "WIFIAP") enters a state and says so with
    // propertyChanged "State"; any thread.
    void setNetworkState(const QString& interfaceSuffix, const QString& state);
    // propertyChanged with another name ("IPv4", "Strength") on "/NxComMgr".
    void emitNetworkProperty(const QString& interfaceSuffix, const QString& name, const QVariant& value);
    // servicesListChanged of the WIFI interface.
    void emitServicesList(const QVariantMap& networks);
    static FakeNetworkInterface& network(FakeBoardState& state, const QString& interfaceSuffix);

    // For the adaptors.
    static QString errorName(const char* kind);
    QMutex m_mutex;
    FakeBoardState m_state;
    QString m_connectionName;

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<QObject> m_device;
    std::unique_ptr<QObject> m_network;
    bool m_ready = false;
};

class FakeAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
public:
    FakeAdaptor(QObject* parent, FakeBoardManager* owner) : QDBusAbstractAdaptor(parent), m_owner(owner) {}

protected:
    template <typename F> auto locked(F f)
    {
        QMutexLocker lock(&m_owner->m_mutex);
        return f(m_owner->m_state);
    }
    void fail(const QDBusMessage& message, const char* kind, const QString& text);

    FakeBoardManager* m_owner;
};

class FakeLed : public FakeAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.LED")
public:
    using FakeAdaptor::FakeAdaptor;
public slots:
    void setLEDStatus(const QString& led, const QString& state, const QDBusMessage& message);
};

class FakeBacklight : public FakeAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.Backlight")
public:
    using FakeAdaptor::FakeAdaptor;
public slots:
    void enableBacklight(bool on, const QDBusMessage& message);
    int getBacklight(const QDBusMessage& message);
    void setBacklightStep(bool automatic, int step, const QDBusMessage& message);
signals:
    void backlightChanged(int backlight, int step);
};

class FakeAlimentation : public FakeAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.Alimentation")
    Q_PROPERTY(QString batteryStatus READ batteryStatus)
public:
    using FakeAdaptor::FakeAdaptor;
    QString batteryStatus();
public slots:
    uint getBatteryVoltage();
};

class FakeStorage : public FakeAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.Storage")
public:
    using FakeAdaptor::FakeAdaptor;
public slots:
    void umount(const QString& device, const QDBusMessage& message);
signals:
    void sdcardPresence(bool present);
    void usbKeyPresence(bool present);
};

class FakeVersion : public FakeAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.Version")
public:
    using FakeAdaptor::FakeAdaptor;
public slots:
    QVariantMap getEepromInstrument();
    void setEepromInstrument(const QVariantMap& map, const QDBusMessage& message);
    QVariantMap getEepromMesure();
    void setEepromMesure(const QVariantMap& map, const QDBusMessage& message);
    QVariantMap getRevision();
    QVariantMap getSoftwareVersions();
};

// What the three network interfaces share: the connection manager's IPv4 settings and the
// "idle"/"failure" rule for starting.
class FakeNetworkAdaptor : public FakeAdaptor {
    Q_OBJECT
public:
    FakeNetworkAdaptor(QObject* parent, FakeBoardManager* owner, const char* suffix)
        : FakeAdaptor(parent, owner), m_suffix(QLatin1String(suffix))
    {
    }

protected:
    void failNetwork(const QDBusMessage& message, const QString& text);
    // The connect of Ethernet and WIFI: ignored unless "idle" or "failure".
    void stationConnect(const QVariantMap& map, const QDBusMessage& message, const char* startState);
    void storeIpv4(const QVariantMap& map, const QDBusMessage& message);
    QVariantMap currentIpv4();
    // "disconnect", then "idle".
    void stationDisconnect();

    QString m_suffix;
};

class FakeEthernet : public FakeNetworkAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.Ethernet")
public:
    FakeEthernet(QObject* parent, FakeBoardManager* owner) : FakeNetworkAdaptor(parent, owner, "Ethernet") {}
public slots:
    QVariantMap getHardwareInfos();
    void setIPv4(const QVariantMap& map, const QDBusMessage& message);
    QVariantMap getIPv4();
    void connect(const QDBusMessage& message);
    void disconnect();
signals:
    void propertyChanged(const QString& objectPath, const QString& name, const QDBusVariant& value);
};

class FakeWifi : public FakeNetworkAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.WIFI")
public:
    FakeWifi(QObject* parent, FakeBoardManager* owner) : FakeNetworkAdaptor(parent, owner, "WIFI") {}
public slots:
    QVariantMap getHardwareInfos();
    void setIPv4(const QVariantMap& map, const QDBusMessage& message);
    QVariantMap getIPv4();
    void connect(const QVariantMap& map, const QDBusMessage& message);
    void disconnect();
    void scan(const QDBusMessage& message);
    QVariantMap getStrength();
signals:
    void propertyChanged(const QString& objectPath, const QString& name, const QDBusVariant& value);
    void servicesListChanged(const QVariantMap& networks);
};

class FakeWifiAp : public FakeNetworkAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.WIFIAP")
public:
    FakeWifiAp(QObject* parent, FakeBoardManager* owner) : FakeNetworkAdaptor(parent, owner, "WIFIAP") {}
public slots:
    void connect(const QVariantMap& map, const QDBusMessage& message);
    void disconnect(const QDBusMessage& message);
signals:
    void propertyChanged(const QString& objectPath, const QString& name, const QDBusVariant& value);
};

} // namespace NxTest
