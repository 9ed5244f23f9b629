#include "boardmanager/Core/nxusermgr.h"

#include "boardmanager/Core/error.h"
#include "boardmanager/Core/settings.h"
#include "nxhostpath.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
const QStringList c_users = {QStringLiteral("user1"), QStringLiteral("user2"), QStringLiteral("user3"),
                             QStringLiteral("user4")};

QString host(const QString& instrumentPath)
{
    return NxPlatform::hostPath(instrumentPath);
}

// A write under way in a folder (or what one left half made) is no file of it: a user's folder
// lacks nothing for not holding the default's, and no copy carries it.
bool isWriteUnderWay(const QString& name)
{
    return NxFileSystem::NxAtomicFile::isTemporaryName(QFile::encodeName(name));
}
} // namespace

const QString NxUserMgr::M_userFolderPath = QStringLiteral("/tmp/User_part/");
const QString NxUserMgr::M_userFolderSuffix = QStringLiteral("_profile");
const QString NxUserMgr::M_systemFileName = NxUserMgr::M_userFolderPath + QStringLiteral("system");
const QString NxUserMgr::M_defaultFolder =
    NxUserMgr::M_userFolderPath + QStringLiteral("default_user") + NxUserMgr::M_userFolderSuffix;

NxUserMgr::NxUserMgr(QObject* parent) : NxBmAdaptor(parent)
{
    QString current;
    if (readCurrentUser(current) != Error::None)
        qDebug() << "Init of NxUsers failed: failed to get the current user";
    for (const QString& user : c_users)
        setUserEnabled(user, true);
    if (!isUserEnabled(current)) {
        // No link yet (a fresh user partition) or one that names no user.
        current.clear();
        for (const QString& user : c_users) {
            if (setCurrentUserLink(user) == Error::None) {
                current = user;
                break;
            }
        }
        if (current.isEmpty())
            qDebug() << "No user could be selected at start";
        else
            qDebug().noquote() << "Current user selected at start:" << current;
    }
}

QString NxUserMgr::profileFolder(const QString& user)
{
    return M_userFolderPath + user + M_userFolderSuffix;
}

bool NxUserMgr::isKnownUser(const QString& user)
{
    return c_users.contains(user, Qt::CaseSensitive);
}

int NxUserMgr::readCurrentUser(QString& user) const
{
    user.clear();
    const QFileInfo link(host(M_systemFileName));
    if (!link.isSymLink())
        return Error::Read;
    QString target = link.symLinkTarget();
    target.remove(host(M_userFolderPath), Qt::CaseSensitive);
    target.remove(M_userFolderSuffix, Qt::CaseSensitive);
    user = target;
    return Error::None;
}

bool NxUserMgr::isUserEnabled(const QString& user) const
{
    if (!isKnownUser(user))
        return false;
    return Settings::instance().value(USER_STATE + user, false).toBool();
}

void NxUserMgr::setUserEnabled(const QString& user, bool enabled)
{
    // On the medium at once: the shared object would write it only when it goes, into a root
    // that may be gone by then.
    Settings& settings = Settings::instance();
    settings.setValue(USER_STATE + user, enabled);
    settings.sync();
}

bool NxUserMgr::isFolderComplete(const QString& reference, const QString& target)
{
    const QDir ref(reference);
    const QStringList files = ref.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files) {
        const QFileInfo entry(target + QLatin1Char('/') + name);
        if (!isWriteUnderWay(name) && !entry.exists() && !entry.isSymLink())
            return false;
    }
    const QStringList folders = ref.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        const QString sub = target + QLatin1Char('/') + name;
        if (!QFileInfo(sub).isDir())
            return false;
        if (!isFolderComplete(reference + QLatin1Char('/') + name, sub))
            return false;
    }
    return true;
}

int NxUserMgr::removeDirectoryContent(const QString& folder)
{
    int result = Error::None;
    const QDir dir(folder);
    if (!dir.exists())
        return result;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isDir()) {
            if (!QFile::remove(entry.absoluteFilePath()))
                result = Error::Write;
        } else if (!entry.isHidden()) {
            // removeRecursively removes inner links without following them.
            if (!QDir(entry.absoluteFilePath()).removeRecursively())
                result = Error::Write;
        }
    }
    return result;
}

int NxUserMgr::copyDirectoryRecursively(const QString& source, const QString& destination)
{
    const QDir src(source);
    QDir dst(destination);
    if (!dst.exists() && !QDir().mkpath(destination))
        return Error::Write;
    const QStringList files = src.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files) {
        if (!isWriteUnderWay(name) && !QFile::copy(src.filePath(name), dst.filePath(name)))
            return Error::Write;
    }
    const QStringList folders = src.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        if (!dst.mkdir(name))
            return Error::Write;
        const int code = copyDirectoryRecursively(src.filePath(name), dst.filePath(name));
        if (code != Error::None)
            return code;
    }
    return Error::None;
}

void NxUserMgr::detachProfileLink(const QString& hostFolder)
{
    if (QFileInfo(hostFolder).isSymLink())
        QFile::remove(hostFolder);
}

int NxUserMgr::pointLinkAt(const QString& hostFolder)
{
    // The new link is made under a temporary name and renamed over the old one, so
    // readers never find the link missing.
    const QString link = host(M_systemFileName);
    const QString fresh = link + QStringLiteral(".new");
    QFile::remove(fresh);
    if (!QFile::link(hostFolder, fresh))
        return Error::Write;
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) != 0) {
        qDebug() << "Cannot replace the user link:" << std::strerror(errno);
        QFile::remove(fresh);
        return Error::Write;
    }
    return Error::None;
}

int NxUserMgr::setCurrentUserLink(const QString& user)
{
    if (!isUserEnabled(user))
        return Error::InvalidArguments;
    QString current;
    readCurrentUser(current);
    if (user == current)
        return Error::None;

    emit changingUser();
    const QString folder = QFileInfo(host(profileFolder(user))).absoluteFilePath();
    detachProfileLink(folder);
    int code = Error::None;
    if (!QFileInfo(folder).isDir() || !isFolderComplete(host(M_defaultFolder), folder)) {
        code = removeDirectoryContent(folder);
        if (code == Error::None)
            code = copyDirectoryRecursively(host(M_defaultFolder), folder);
        if (code != Error::None)
            code = Error::Process;
    }
    if (code == Error::None)
        code = pointLinkAt(folder);
    if (code != Error::None) {
        setUserEnabled(user, false);
        return code;
    }
    setUserEnabled(user, true);
    emit userChanged(user);
    return Error::None;
}

QString NxUserMgr::getUser(const QDBusMessage& message)
{
    QString user;
    if (readCurrentUser(user) != Error::None) {
        Error::sendErrorReply(Error::Read, QStringLiteral("Not able to read the current user."), message);
        return QString();
    }
    return user;
}

void NxUserMgr::setUser(const QString& user, const QDBusMessage& message)
{
    switch (setCurrentUserLink(user)) {
    case Error::None:
        return;
    case Error::InvalidArguments:
        Error::sendErrorReply(Error::InvalidArguments, QStringLiteral("User name is invalid."), message);
        return;
    case Error::Process:
        Error::sendErrorReply(Error::Process,
                              QStringLiteral("Error while forcing a reload of the user configurations."), message);
        return;
    default:
        Error::sendErrorReply(Error::Write, QStringLiteral("Not able to overwrite the current user symlink."), message);
        return;
    }
}

void NxUserMgr::factoryReset(const QString& user, const QDBusMessage& message)
{
    if (!isUserEnabled(user)) {
        Error::sendErrorReply(Error::InvalidArguments, QStringLiteral("User name is invalid."), message);
        return;
    }
    // Without a default folder nothing could replace the user's files: keep them.
    if (!QFileInfo(host(M_defaultFolder)).isDir()) {
        Error::sendErrorReply(Error::Write, QStringLiteral("The copy of the default folder did not went as expected"),
                              message);
        return;
    }
    emit changingUser();
    const QString folder = QFileInfo(host(profileFolder(user))).absoluteFilePath();
    detachProfileLink(folder);
    if (removeDirectoryContent(folder) != Error::None) {
        Error::sendErrorReply(Error::Process, QStringLiteral("Was not able to erase previous configuration"), message);
        return;
    }
    const int code = copyDirectoryRecursively(host(M_defaultFolder), folder);
    if (code != Error::None) {
        Error::sendErrorReply(code, QStringLiteral("The copy of the default folder did not went as expected"), message);
        return;
    }
    emit userChanged(user);
}
