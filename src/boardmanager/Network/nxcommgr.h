#pragma once

#include "boardmanager/Network/connmanobject.h"
#include "boardmanager/Network/nxethernet.h"
#include "boardmanager/Network/nxwifi.h"
#include "boardmanager/Network/nxwifiap.h"

#include <QList>
#include <QObject>

// Holder of the network adaptors on "/NxComMgr", and the reads of connman's Manager
// they share. Every read asks connman afresh; nothing is cached.
class NxComMgr : public QObject {
    Q_OBJECT

public:
    explicit NxComMgr(QObject* object);
    ~NxComMgr() override;

    // Registers the connman types with the bus library; safe to call more than once.
    static void registerTypes();

    // Every service (technology) connman knows, in its order; empty on any failure.
    static QList<ConnmanObject> getServices();
    static QList<ConnmanObject> getTechnologies();
    // The object with exactly that path, or an empty one.
    static ConnmanObject findServiceByPath(const QString& path);
    static ConnmanObject findTechnologyByPath(const QString& path);

private:
    NxEthernet m_ethernet;
    NxWifi m_wifi;
    NxWifiAp m_wifiAp;
};
