#include "nxconfprogrec.h"

namespace NxConf {

NxConfProgRec::NxConfProgRec(QObject* parent) : QObject(parent) {}

NxConfProgRec::~NxConfProgRec() = default;

NxConfProgRec& NxConfProgRec::operator=(NxConfProgRec const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
