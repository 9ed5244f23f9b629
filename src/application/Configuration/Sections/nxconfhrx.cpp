/*
 * Keeps the relay switch and the device password, and makes up a password for an object built
 * without a source. The setters compare first and signal only on a difference, and both signals
 * carry the switch and the password together. Assignment and document reading go through the
 * setters, while construction and password generation write the fields directly and stay silent.
 * Only the password reaches a document.
 */
#include "Configuration/Sections/nxconfhrx.h"

#include "Configuration/nxsecret.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

const QString NxConfHrx::PUNCTUATION = QStringLiteral("!\"#$%&'()*+-./:;<=>?@[\\]^_`{|}~");

namespace {

const QString kDevicePassword = QStringLiteral("DevicePassword");

const QString tc_c_lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString tc_c_upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString tc_c_digits = QStringLiteral("0123456789");

} // namespace

NxConfHrx::NxConfHrx(QObject* parent) : QObject(parent)
{
    generateDefaultPassword();
}

NxConfHrx::NxConfHrx(NxConfHrx const& other, QObject* parent)
    : QObject(parent), m_enable(other.m_enable), m_devicePassword(other.m_devicePassword)
{
}

NxConfHrx::~NxConfHrx() = default;

NxConfHrx& NxConfHrx::operator=(NxConfHrx const& other)
{
    // Both values are taken before the first signal goes out, so a slot that changes other cannot
    // mix old and new. Slots of newEnableState still see the previous password; newHrxConfig
    // follows if it differs.
    const bool enable = other.m_enable;
    const QString password = other.m_devicePassword;
    setEnable(enable);
    setDevicePassword(password);
    return *this;
}

int NxConfHrx::setEnable(bool enable)
{
    if (enable == m_enable)
        return NxSection::ACCEPTED;
    m_enable = enable;
    emit newEnableState(m_enable, m_devicePassword);
    return NxSection::ACCEPTED;
}

int NxConfHrx::setDevicePassword(QString const& password)
{
    if (password == m_devicePassword)
        return NxSection::ACCEPTED;
    m_devicePassword = password;
    emit newHrxConfig(m_enable, m_devicePassword);
    return NxSection::ACCEPTED;
}

void NxConfHrx::generateDefaultPassword()
{
    // Length and class sizes as the relay's keyboard rule expects; every draw is uniform
    // over its whole range.
    const int extra = int(NxSecret::uniform(12));
    const int length = 12 + extra;
    // Each bound leaves room for the classes still to come. With extra 0 the length is 12 and
    // lower is at most 9, counting the bound as reachable; that leaves 3, so upper is 1, then 2
    // are left, digits is 1 and punctuation gets the last one.
    const int lower = 1 + int(NxSecret::uniform(uint32_t(extra + 8)));
    int left = length - lower;
    const int upper = 1 + int(NxSecret::uniform(uint32_t(left - 3)));
    left -= upper;
    const int digits = 1 + int(NxSecret::uniform(uint32_t(left - 2)));
    const int punctuation = left - digits;

    QString password = NxSecret::randomText(lower, tc_c_lower) + NxSecret::randomText(upper, tc_c_upper) +
                       NxSecret::randomText(digits, tc_c_digits) + NxSecret::randomText(punctuation, PUNCTUATION);
    // Fisher-Yates: every order equally likely.
    for (int n = password.size() - 1; n > 0; --n) {
        // k may equal n, which leaves the character in place. Without the shuffle the classes
        // would stand in fixed blocks, lower case first.
        const int k = int(NxSecret::uniform(uint32_t(n)));
        const QChar c = password.at(n);
        password[n] = password.at(k);
        password[k] = c;
    }
    m_devicePassword = password;
}

void NxConfHrx::write(QJsonObject& json) const
{
    NxSettingWriter(json).text(kDevicePassword, NxSecret::toDocument(m_devicePassword),
                               NxSettingDescription().format(QStringLiteral("UnicodeString")));
}

int NxConfHrx::_read(QJsonObject const& json)
{
    const QJsonValue v = json.value(kDevicePassword).toObject().value(QStringLiteral("Value"));
    // A missing setting ends up here too, as an undefined value, and the present password stays.
    if (!v.isString())
        return NxSection::ACCEPTED;
    return setDevicePassword(NxSecret::fromDocument(v.toString()));
}

int NxConfHrx::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
