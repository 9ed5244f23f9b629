#include "Configuration/nxsecret.h"

#include <cryptopp/osrng.h>

#include <QByteArray>

#include <iterator>

namespace NxConf {

namespace {

struct SecretMember {
    const char* section;
    const char* key;
};

// Document member of each section that holds a secret, and the key inside it.
const SecretMember tc_c_secretMembers[] = {
    {"WifiConfiguration", "Passphrase"},
    {"WifiAccessPointConfiguration", "Passphrase"},
    {"HrxConfiguration", "DevicePassword"},
    {"SystemConfiguration", "Password"},
};

bool holdsIn(QJsonObject const& section, const char* key)
{
    const QJsonValue v = section.value(QLatin1String(key)).toObject().value(QStringLiteral("Value"));
    return v.isString() && !v.toString().isEmpty();
}

} // namespace

QString NxSecret::toDocument(QString const& secret)
{
    return QString::fromLatin1(secret.toUtf8().toBase64());
}

QString NxSecret::fromDocument(QString const& document)
{
    QByteArray bytes = QByteArray::fromBase64(document.toLatin1());
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

namespace {

// One source for the process, never destroyed: settings built by destructors at exit (the
// monitoring pool writes its profile then) still draw from it. A thread_local one was gone by
// then, its descriptor closed, and the draw threw.
CryptoPP::NonblockingRng& systemRandom()
{
    static CryptoPP::NonblockingRng* const rng = new CryptoPP::NonblockingRng;
    return *rng;
}

} // namespace

uint32_t NxSecret::uniform(uint32_t max)
{
    // GenerateWord32 draws by rejection, so every value of the range is equally likely.
    return systemRandom().GenerateWord32(0, max);
}

void NxSecret::randomBlock(unsigned char* out, size_t size)
{
    systemRandom().GenerateBlock(out, size);
}

QString NxSecret::randomText(int length, QString const& alphabet)
{
    QString text;
    if (length <= 0 || alphabet.isEmpty())
        return text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(alphabet.at(int(uniform(uint32_t(alphabet.size() - 1)))));
    return text;
}

bool NxSecret::holdsSecrets(QJsonObject const& document)
{
    for (SecretMember const& m : tc_c_secretMembers) {
        if (holdsIn(document.value(QLatin1String(m.section)).toObject(), m.key))
            return true;
        // A single section's document holds the key at its top level.
        if (holdsIn(document, m.key))
            return true;
    }
    return false;
}

void NxSecret::removeSecrets(QJsonObject& document)
{
    for (SecretMember const& m : tc_c_secretMembers) {
        const QString section = QLatin1String(m.section);
        if (!document.value(section).isObject())
            continue;
        QJsonObject object = document.value(section).toObject();
        object.remove(QLatin1String(m.key));
        document.insert(section, object);
    }
}

} // namespace NxConf
