/*
 * Holds one JSON object and passes it through read and write without looking inside, so unknown
 * keys survive a load and save; no signal reports a change.
 */
#include "Configuration/Sections/nxconfmonitorextra.h"

namespace NxConf {

NxConfMonitorExtra::NxConfMonitorExtra(QObject* parent) : QObject(parent) {}

NxConfMonitorExtra::~NxConfMonitorExtra() = default;

NxConfMonitorExtra& NxConfMonitorExtra::operator=(NxConfMonitorExtra const& other)
{
    m_object = other.m_object;
    return *this;
}

int NxConfMonitorExtra::read(QJsonObject const& json)
{
    m_object = json;
    return 0;
}

void NxConfMonitorExtra::write(QJsonObject& json) const
{
    json = m_object;
}

} // namespace NxConf
