/*
 * Stores one e-mail recipient, which may be empty, and announces each accepted one. Assignment and
 * JSON reading both go through setRecipient, so the address check applies to every later change.
 */
#include "Configuration/Sections/nxconfemail.h"

#include "Configuration/nxnetworktext.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

namespace {
const QString kRecipient = QStringLiteral("Recipient");
} // namespace

NxConfEmail::NxConfEmail(QObject* parent) : QObject(parent) {}

NxConfEmail::NxConfEmail(NxConfEmail const& other, QObject* parent) : QObject(parent), m_recipient(other.m_recipient) {}

NxConfEmail::~NxConfEmail() = default;

NxConfEmail& NxConfEmail::operator=(NxConfEmail const& other)
{
    // The local copy keeps the text independent of m_recipient when an object is assigned to
    // itself.
    const QString recipient = other.m_recipient;
    setRecipient(recipient);
    return *this;
}

bool NxConfEmail::takesRecipient(QString const& recipient)
{
    // The address goes into the relay's mail header: one address, nothing that adds another.
    return recipient.isEmpty() || NxNetworkText::isEmailAddress(recipient);
}

int NxConfEmail::setRecipient(QString const& recipient)
{
    // A refused address keeps the previous recipient and emits nothing.
    if (!takesRecipient(recipient))
        return NxSection::INVALID;
    m_recipient = recipient;
    emit emailConfigChangedSignal(m_recipient);
    return NxSection::ACCEPTED;
}

void NxConfEmail::write(QJsonObject& json) const
{
    NxSettingWriter(json).text(kRecipient, m_recipient, NxSettingDescription().format(QStringLiteral("UnicodeString")));
}

int NxConfEmail::_read(QJsonObject const& json)
{
    // A missing or non-text "Value" is the empty address.
    NxLenientReader in(json, metaObject()->className());
    const QJsonValue v = in.value(kRecipient);
    // The empty text passes the check, so a document without a usable value clears the stored
    // recipient and still emits the signal. The setter's code is handed to the reader, which
    // supplies the final result.
    in.applied(kRecipient, setRecipient(v.isString() ? v.toString() : QString()));
    return in.result();
}

int NxConfEmail::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
