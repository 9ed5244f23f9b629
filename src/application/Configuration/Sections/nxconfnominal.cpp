#include "nxconfnominal.h"

namespace NxConf {

NxConfNominal::NxConfNominal(QObject* parent) : QObject(parent) {}

NxConfNominal::~NxConfNominal() = default;

NxConfNominal& NxConfNominal::operator=(NxConfNominal const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
