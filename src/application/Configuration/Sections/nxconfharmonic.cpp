#include "nxconfharmonic.h"

namespace NxConf {

NxConfHarmonic::NxConfHarmonic(QObject* parent) : QObject(parent) {}

NxConfHarmonic::~NxConfHarmonic() = default;

NxConfHarmonic& NxConfHarmonic::operator=(NxConfHarmonic const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
