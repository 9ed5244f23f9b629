#include "nxconfproginrush.h"

namespace NxConf {

NxConfProgInrush::NxConfProgInrush(QObject* parent) : NxConfProgRec(parent) {}

NxConfProgInrush::~NxConfProgInrush() = default;

NxConfProgInrush& NxConfProgInrush::operator=(NxConfProgInrush const& other)
{
    NxConfProgRec::operator=(other);
    return *this;
}

} // namespace NxConf
