#pragma once

#include "Common/nxerrorcode.h"
#include "Context/nxcontext.h"
#include "tools/Network/nxipconfig.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QVariantList>
#include <log4cplus/logger.h>

#include <cstdint>
#include <functional>
#include <memory>

class QDBusAbstractInterface;
class QTimer;

namespace NxConf {
class NxConfiguration;
class NxConfTcpIp;
} // namespace NxConf

namespace NxCtx {

enum NxConnectionState : int32_t {
    CONNECTION_DISCONNECTED = 0,
    CONNECTION_CONNECTING = 1,
    CONNECTION_CONNECTED = 2,
    CONNECTION_DISCONNECTING = 3
};

// Which interface holds the token that lets one network interface at a time come up.
enum NxInterface : int32_t { INTERFACE_NONE = 0, INTERFACE_ETHERNET = 1, INTERFACE_WAP = 2, INTERFACE_WIFI = 3 };

// Base of the Ethernet, Wi-Fi station and access-point contexts: one interface of the
// board manager on "/NxComMgr", its connection state, the shared interface token and the
// reactions to the interface's property changes. Lives in the GUI thread; every board
// manager call is synchronous, bounded by the call time-out.
class NxContextNetworkTcpIp : public NxContext {
    Q_OBJECT
public:
    static constexpr int DELAYED_START_MS = 1000;
    static constexpr int DEFAULT_CALL_TIMEOUT_MS = 3000;
    static constexpr short WARNING_STOPPING = 300;
    static constexpr short WARNING_DHCP = 301;
    static constexpr short WARNING_CHECK_NETWORK = 307;
    // Results of the board-manager operations.
    static constexpr Nx::NxErrorCode RESULT_OK = 0;
    static constexpr Nx::NxErrorCode RESULT_UNREACHABLE = 7;
    static constexpr Nx::NxErrorCode RESULT_CALL_FAILED = 8;

    NxContextNetworkTcpIp(NxContextMgr* manager, const char* dbusInterface);
    ~NxContextNetworkTcpIp() override;

    NxConnectionState connectionState() const { return m_connectionState; }
    // Always emits signalConnectionStateChanged, also when unchanged.
    void setConnectionState(NxConnectionState state);
    bool supported() const { return m_supported; }
    int setSupported(bool supported);

    static NxInterface interfaceInUse();
    // Take (holder none) or release (holder is interface): 0; anything else -1, unchanged.
    static int16_t setInterfaceInUse(NxInterface interface, bool take);

    // How long a board-manager call may block the GUI thread; an expiry counts as an
    // unreachable service.
    static void setCallTimeout(int milliseconds);
    static int callTimeout();

    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }

    // Subscribes to the interface's propertyChanged; the subclasses' activate calls it first.
    void activateOnDbus();
    // "setIPv4" with the stored configuration, then "connect": 0, 7 or 8.
    Nx::NxErrorCode setPowerUp();
    // "disconnect" unless nothing was started; the state ends at 0 whatever happened.
    virtual Nx::NxErrorCode setPowerDown();
    // Publishes the interface's current IPv4 configuration when it has an address and a netmask.
    void getIpParameters();

signals:
    void newIpAutoConfig(NxTools::NxIpStatus status, QString address, QString netmask, QString gateway);
    void newConnectedState(bool connected);
    void signalConnectionStateChanged(NxCtx::NxConnectionState state);

public slots:
    virtual void onPropertyChange(QString objectPath, QString name, QDBusVariant value);

protected:
    const char* dbusInterface() const { return m_dbusInterface; }
    // A proxy on the interface; null (logged "DBus error" when report) when the service is
    // unreachable.
    std::unique_ptr<QDBusAbstractInterface> openProxy(const log4cplus::Logger& logger, bool report = true) const;
    // One call: 7 when the service does not answer (logged "DBus error" when report), 8 on an
    // error reply (logged "Call error" when report), else 0 with the reply in *reply. A
    // non-empty secret is blanked out of every text logged.
    Nx::NxErrorCode callProxy(QDBusAbstractInterface& proxy, const log4cplus::Logger& logger, const char* method,
                              const QVariantList& args = {}, QDBusMessage* reply = nullptr, bool report = true,
                              const QString& secret = QString()) const;
    // Logged at ERROR and written to the system log.
    static void reportError(const log4cplus::Logger& logger, const QString& text);
    // The configuration slot's start request: warning 301, the sibling sections disabled
    // (under the configuration lock), the address announced as pending, the delay armed.
    void requestStart(QTimer& timer, bool announceDhcp,
                      const std::function<void(NxConf::NxConfiguration&)>& disableSiblings);
    // The configuration slot's stop: power down, then no address any more.
    void stopOnDisable(bool announceDhcp);
    // The delayed start: retries a second later while any interface holds the token,
    // warning 307 when refused; a failed power-up gives the token back (state 0, 307).
    void runDelayedStart(NxInterface own, QTimer& timer, bool announceDhcp,
                         const std::function<Nx::NxErrorCode()>& powerUp);
    // "idle" or "failure": token released, state 0 (announced when asked), own section disabled.
    void interfaceEnded(NxInterface own, const std::function<NxConf::NxConfTcpIp*(NxConf::NxConfiguration&)>& section,
                        bool announce = false);
    // "failure": the warnings go, IP status 3 is published.
    void publishFailure();
    // Stops the remote sockets unless a sibling interface holds the token: its clients are
    // not ours to cut.
    void stopRemoteSocketsIfOurs();

    log4cplus::Logger m_logger;
    bool m_dhcp = false;
    QString m_address = QStringLiteral("0.0.0.0");
    QString m_netmask = QStringLiteral("255.255.255.0");
    QString m_gateway = QStringLiteral("0.0.0.0");

private:
    // The token value of this context's own interface.
    NxInterface ownInterface() const;

    const char* m_dbusInterface;
    NxConnectionState m_connectionState = CONNECTION_DISCONNECTED;
    bool m_supported = false;

    static NxInterface o_i_interfaceInUse;
    static QMutex o_i_mutexInterfaceInUse;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxConnectionState)
