#include "nxconfmotor.h"

namespace NxConf {

NxConfMotor::NxConfMotor(QObject* parent) : QObject(parent) {}

NxConfMotor::~NxConfMotor() = default;

NxConfMotor& NxConfMotor::operator=(NxConfMotor const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
