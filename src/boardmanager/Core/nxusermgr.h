#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusMessage>
#include <QString>

// Selects the current user profile: the link "/tmp/User_part/system" points at
// the user's folder, checked against the default profile and repaired from it.
class NxUserMgr : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Users"))

public:
    explicit NxUserMgr(QObject* parent);

    static const QString M_userFolderPath;
    static const QString M_userFolderSuffix;
    static const QString M_systemFileName;
    static const QString M_defaultFolder;

    // Instrument path of a user's profile folder.
    static QString profileFolder(const QString& user);

    // Name of the user the link designates; 0, or 5 when there is no link.
    int readCurrentUser(QString& user) const;
    // One of the four users and allowed by the settings.
    bool isUserEnabled(const QString& user) const;
    // Every file and sub-folder of the reference exists by name in the target.
    static bool isFolderComplete(const QString& reference, const QString& target);
    // Empties a folder (hidden sub-folders stay); 0 or 6. Links are removed, never followed.
    static int removeDirectoryContent(const QString& folder);
    // Copies a tree; 0 or 6.
    static int copyDirectoryRecursively(const QString& source, const QString& destination);
    // Checks, repairs and selects the user's folder; 0, 2, 4 or 6.
    int setCurrentUserLink(const QString& user);

public slots:
    QString getUser(const QDBusMessage& message);
    void setUser(const QString& user, const QDBusMessage& message);
    void factoryReset(const QString& user, const QDBusMessage& message);

signals:
    void changingUser();
    void userChanged(const QString& user);

private:
    void setUserEnabled(const QString& user, bool enabled);
    static bool isKnownUser(const QString& user);
    // A profile folder that is a link would send the repair outside the user
    // partition: replace the link by a real folder.
    static void detachProfileLink(const QString& hostFolder);
    static int pointLinkAt(const QString& hostFolder);
};
