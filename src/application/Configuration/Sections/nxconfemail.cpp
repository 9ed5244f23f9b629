#include "nxconfemail.h"

namespace NxConf {

NxConfEmail::NxConfEmail(QObject* parent) : QObject(parent) {}

NxConfEmail::~NxConfEmail() = default;

NxConfEmail& NxConfEmail::operator=(NxConfEmail const& other)
{
    if (this != &other)
        setRecipient(other.m_recipient);
    return *this;
}

int NxConfEmail::setRecipient(QString const& recipient)
{
    m_recipient = recipient;
    emit newRecipient(m_recipient);
    return 0;
}

} // namespace NxConf
