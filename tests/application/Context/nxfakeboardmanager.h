#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace NxTest {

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
    // Sends one of the service's signals on "/NxDeviceMgr".
    void emitSignal(const QString& interfaceSuffix, const QString& name, const QVariantList& args);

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

class FakeEthernet : public FakeAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.Ethernet")
public:
    using FakeAdaptor::FakeAdaptor;
public slots:
    QVariantMap getHardwareInfos();
};

class FakeWifi : public FakeAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tervane.Lumetra2.BoardManager.WIFI")
public:
    using FakeAdaptor::FakeAdaptor;
public slots:
    QVariantMap getHardwareInfos();
};

} // namespace NxTest
