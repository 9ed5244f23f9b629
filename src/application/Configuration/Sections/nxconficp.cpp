/*
 * Moves two plain strings between the fields and JSON; reading demands both keys and sends no
 * signal of its own.
 */
#include "Configuration/Sections/nxconficp.h"

#include "Configuration/nxsection.h"

#include <QJsonValue>

namespace NxConf {

NxConfIcp::NxConfIcp(QObject* parent) : QObject(parent) {}

NxConfIcp::~NxConfIcp() = default;

NxConfIcp& NxConfIcp::operator=(NxConfIcp const& other)
{
    m_appName = other.m_appName;
    m_generateBy = other.m_generateBy;
    emit newConfIcp();
    return *this;
}

int NxConfIcp::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfIcp::_read(QJsonObject const& json)
{
    // The pointers lead to the members, so each string is stored as soon as its key is found: if
    // GenerateBy is absent, AppName has already been replaced. A value that is not a string passes
    // and is stored as empty text.
    for (auto [key, field] : {std::pair{KEY_APP_NAME, &m_appName}, std::pair{KEY_GENERATE_BY, &m_generateBy}}) {
        const QJsonValue value = json.value(key);
        if (value.isUndefined() || value.isNull())
            return NxSection::KEY_MISSING;
        *field = value.toString();
    }
    return NxSection::ACCEPTED;
}

void NxConfIcp::write(QJsonObject& json) const
{
    json.insert(KEY_APP_NAME, m_appName);
    json.insert(KEY_GENERATE_BY, m_generateBy);
}

} // namespace NxConf
