#include "Configuration/nxinstrumentsource.h"

#include "Common/nxlog.h"
#include "Configuration/nxnetworktext.h"
#include "Configuration/nxsecret.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <cerrno>
#include <cstring>

namespace NxConf {

namespace {

QMutex l_g_identityMutex;
NxInstrumentSource::IdentitySource l_g_identity;
QString l_g_passphraseFile;
QString l_g_passphrase;

const auto instrumentSourceLogger = NX_LOGGER("NxInstrumentSource");

// Letters and digits that cannot be mistaken for one another when read off the screen.
const QString tc_c_passphraseAlphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRSTUVWXYZ23456789");
constexpr int PASSPHRASE_LENGTH = 16;

QString readStored(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
    return NxNetworkText::isWpaPassphrase(text) ? text : QString();
}

// Owner-only, replaced in one step.
bool store(QString const& path, QString const& passphrase)
{
    if (NxFileSystem::NxAtomicFile::write(path, passphrase.toUtf8() + '\n', 0600))
        return true;
    NX_ERROR(instrumentSourceLogger, "cannot replace {}: {}", path, std::strerror(errno));
    return false;
}

} // namespace

void NxInstrumentSource::setIdentity(IdentitySource source)
{
    QMutexLocker lock(&l_g_identityMutex);
    l_g_identity = std::move(source);
}

QString NxInstrumentSource::noVersionText()
{
    return QCoreApplication::translate("NxCtx::NxContextDevice", "No version information is available");
}

NxInstrumentSource::Identity NxInstrumentSource::identity()
{
    IdentitySource source;
    {
        QMutexLocker lock(&l_g_identityMutex);
        source = l_g_identity;
    }
    if (source)
        return source();
    return Identity{QString(), noVersionText()};
}

void NxInstrumentSource::setPassphraseFile(QString const& path)
{
    QMutexLocker lock(&l_g_identityMutex);
    l_g_passphraseFile = path;
    l_g_passphrase.clear();
}

QString NxInstrumentSource::randomPassphrase()
{
    return NxSecret::randomText(PASSPHRASE_LENGTH, tc_c_passphraseAlphabet);
}

QString NxInstrumentSource::defaultPassphrase()
{
    QMutexLocker lock(&l_g_identityMutex);
    if (!l_g_passphrase.isEmpty())
        return l_g_passphrase;
    if (!l_g_passphraseFile.isEmpty())
        l_g_passphrase = readStored(l_g_passphraseFile);
    if (l_g_passphrase.isEmpty()) {
        l_g_passphrase = randomPassphrase();
        // The pass phrase itself is never logged.
        if (!l_g_passphraseFile.isEmpty() && !store(l_g_passphraseFile, l_g_passphrase))
            NX_WARN(instrumentSourceLogger, "access point: the default pass phrase could not be kept in {}",
                    l_g_passphraseFile.toStdString());
    }
    return l_g_passphrase;
}

} // namespace NxConf
