#pragma once

#include "boardmanager/Core/nxbmadaptor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

// connman's agent "net.connman.Agent" on "/NxComMgr/Agent": gives connman the user
// name and passphrase of the Wi-Fi station's last connect, at most twice per connect,
// and asks it to retry after every error it reports.
class NxConnmanAgent : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.connman.Agent")

public:
    static constexpr qint16 ALLOWANCE = 3;

    explicit NxConnmanAgent(QObject* object);
    ~NxConnmanAgent() override;

    // Credentials of a new connect; renews the allowance.
    void setCredentials(const QString& user, const QString& passphrase);

public slots:
    void ReportError(const QDBusObjectPath& service, const QString& error, const QDBusMessage& call);
    QVariantMap RequestInput(const QDBusObjectPath& service, const QVariantMap& fields, const QDBusMessage& call);

private:
    QString m_user;
    // Held in memory only: never traced or logged.
    QString m_passphrase;
    qint16 m_tries = 0;
};
