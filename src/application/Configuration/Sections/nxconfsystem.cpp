/*
 * Keeps an optional password lock, stored as a salted PBKDF2 text instead of the password, and
 * moves it in and out of JSON. An empty m_lock means unlocked. setPassword and applyLock both work
 * as a toggle: with no lock they set one, and with a lock in place a match removes it. Wrong
 * passwords given to setPassword use up attempts until a timed lockout starts, and changes of the
 * lock are announced through passwordChangedSignal.
 */
#include "Configuration/Sections/nxconfsystem.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingwriter.h"

#include <cryptopp/hmac.h>
#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <QByteArray>
#include <QStringList>

#include <chrono>

namespace NxConf {

namespace {

constexpr const char* PREFIX = "pbkdf2-sha256";
// Applies to new verifiers only. Each verifier carries its own count, so changing this value
// leaves stored ones checkable.
constexpr unsigned ROUNDS = 20000;
constexpr int SALT_BYTES = 16;
constexpr int HASH_BYTES = 32;

QByteArray derive(QByteArray const& password, QByteArray const& salt, unsigned rounds)
{
    QByteArray out(HASH_BYTES, '\0');
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
    // The 0 is the purpose byte of the Crypto++ interface, which PBKDF2 does not use.
    kdf.DeriveKey(reinterpret_cast<CryptoPP::byte*>(out.data()), size_t(out.size()), 0,
                  reinterpret_cast<const CryptoPP::byte*>(password.constData()), size_t(password.size()),
                  reinterpret_cast<const CryptoPP::byte*>(salt.constData()), size_t(salt.size()), rounds);
    return out;
}

QByteArray b64(QByteArray const& bytes)
{
    return bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
}

qint64 systemSteadyMs()
{
    // A steady clock never jumps when the system time is changed, so a lockout keeps its length.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool sameBytes(QByteArray const& a, QByteArray const& b)
{
    // VerifyBufsEqual reads the same number of bytes from both buffers, so the sizes must match
    // first. Its running time does not depend on where the bytes differ.
    if (a.size() != b.size())
        return false;
    return CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(a.constData()),
                                     reinterpret_cast<const CryptoPP::byte*>(b.constData()), size_t(a.size()));
}

} // namespace

NxConfSystem::NxConfSystem(QObject* parent) : QObject(parent), m_clock(&systemSteadyMs) {}

NxConfSystem::NxConfSystem(NxConfSystem const& other, QObject* parent) : NxConfSystem(parent)
{
    // Only the lock is copied. The attempt counter and the clock come from the delegated
    // constructor.
    m_lock = other.m_lock;
}

NxConfSystem::~NxConfSystem() = default;

void NxConfSystem::setClock(Clock clock)
{
    // An empty function falls back to the steady clock, so m_clock can be called without a check.
    m_clock = clock ? std::move(clock) : Clock(&systemSteadyMs);
}

bool NxConfSystem::lockoutOver() const
{
    return m_remainingAttempts < 1 && m_clock() >= m_lockoutEnd;
}

qint16 NxConfSystem::remainingAttempts() const
{
    // Reports the full count once the lockout has expired, although the stored counter is reset
    // only by the next setPassword call.
    return lockoutOver() ? qint16(MAX_ATTEMPTS) : m_remainingAttempts;
}

NxConfSystem& NxConfSystem::operator=(NxConfSystem const& other)
{
    m_lock = other.m_lock;
    emit passwordChangedSignal(m_lock);
    return *this;
}

QString NxConfSystem::makeVerifier(QString const& password)
{
    QByteArray salt(SALT_BYTES, '\0');
    CryptoPP::OS_GenerateRandomBlock(false, reinterpret_cast<CryptoPP::byte*>(salt.data()), size_t(salt.size()));
    const QByteArray hash = derive(password.toUtf8(), salt, ROUNDS);
    // Gives $pbkdf2-sha256$20000$salt$hash, with 22 Base64 characters for the 16 salt bytes and 43
    // for the 32 hash bytes. Base64 never contains $, so verify can split on it.
    return QStringLiteral("$%1$%2$%3$%4")
        .arg(QLatin1String(PREFIX))
        .arg(ROUNDS)
        .arg(QString::fromLatin1(b64(salt)), QString::fromLatin1(b64(hash)));
}

bool NxConfSystem::verify(QString const& password, QString const& verifier)
{
    // "", prefix, rounds, salt, hash
    const QStringList parts = verifier.split(QLatin1Char('$'));
    if (parts.size() != 5 || !parts.at(0).isEmpty() || parts.at(1) != QLatin1String(PREFIX))
        return false;
    bool ok = false;
    const unsigned rounds = parts.at(2).toUInt(&ok);
    // The count comes from stored text, so the upper bound keeps a huge number from stalling the
    // derivation.
    if (!ok || rounds == 0 || rounds > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(3).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(4).toLatin1());
    if (salt.isEmpty() || expected.size() != HASH_BYTES)
        return false;
    return sameBytes(derive(password.toUtf8(), salt, rounds), expected);
}

void NxConfSystem::unlock()
{
    m_lock.clear();
    m_remainingAttempts = MAX_ATTEMPTS;
    emit passwordChangedSignal(m_lock);
}

int NxConfSystem::setPassword(QString const& password)
{
    if (m_lock.isEmpty()) {
        m_lock = password.isEmpty() ? QString() : makeVerifier(password);
        m_remainingAttempts = MAX_ATTEMPTS;
        emit passwordChangedSignal(m_lock);
        return NxSection::ACCEPTED;
    }
    // The reset must come before the check below, otherwise an expired lockout would still refuse
    // the password.
    if (lockoutOver())
        m_remainingAttempts = MAX_ATTEMPTS;
    if (m_remainingAttempts < 1)
        return NxSection::NOT_ALLOWED;
    if (verify(password, m_lock)) {
        unlock();
        return NxSection::ACCEPTED;
    }
    // The failure that brings the counter to 0 starts the lockout. That call still returns
    // INVALID, and later ones get NOT_ALLOWED until m_lockoutEnd.
    --m_remainingAttempts;
    if (m_remainingAttempts < 1)
        m_lockoutEnd = m_clock() + LOCKOUT_MS;
    return NxSection::INVALID;
}

int NxConfSystem::applyLock(QString const& documentLock, bool documentHoldsPassword)
{
    if (m_lock.isEmpty()) {
        // A plain password is hashed before it is kept, while a verifier is stored unchanged. An
        // empty text leaves the configuration unlocked.
        if (documentHoldsPassword)
            m_lock = documentLock.isEmpty() ? QString() : makeVerifier(documentLock);
        else
            m_lock = documentLock;
        m_remainingAttempts = MAX_ATTEMPTS;
        emit passwordChangedSignal(m_lock);
        return NxSection::ACCEPTED;
    }
    bool matches = false;
    if (documentLock.isEmpty())
        matches = false;
    else if (documentHoldsPassword)
        matches = verify(documentLock, m_lock);
    else
        matches = sameBytes(documentLock.toUtf8(), m_lock.toUtf8());
    if (!matches)
        return NxSection::INVALID;
    unlock();
    return NxSection::ACCEPTED;
}

int NxConfSystem::_read(QJsonObject const& json)
{
    const QJsonObject setting = json.value(QStringLiteral("Password")).toObject();
    const QJsonValue value = setting.value(QStringLiteral("Value"));
    // A missing Password entry also ends here, because toObject then yields an empty object, and
    // the current lock stays as it is.
    if (!value.isString())
        return NxSection::ACCEPTED;
    const QString text = value.toString();
    if (text.isEmpty())
        return applyLock(QString(), false);
    // The $ sign is not in the Base64 alphabet, so it tells a verifier from the older form.
    if (text.startsWith(QLatin1Char('$')))
        return applyLock(text, false);
    // Older documents held the Base64 text of the password itself.
    const QString legacy = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
    return applyLock(legacy, true);
}

int NxConfSystem::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

void NxConfSystem::write(QJsonObject& json) const
{
    // Writes the verifier, or an empty text when unlocked, which _read takes back as no lock.
    NxSettingWriter(json).text(QStringLiteral("Password"), m_lock,
                               NxSettingDescription().format(QStringLiteral("UnicodeString")));
}

} // namespace NxConf
