#include "nxconfsystem.h"

namespace NxConf {

NxConfSystem::NxConfSystem(QObject* parent) : QObject(parent) {}

NxConfSystem::~NxConfSystem() = default;

NxConfSystem& NxConfSystem::operator=(NxConfSystem const& other)
{
    if (this != &other)
        setPassword(other.m_password);
    return *this;
}

int NxConfSystem::setPassword(QString const& password)
{
    m_password = password;
    emit newPassword();
    return 0;
}

} // namespace NxConf
