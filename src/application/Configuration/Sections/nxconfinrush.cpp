#include "nxconfinrush.h"

namespace NxConf {

NxConfInrush::NxConfInrush(QObject* parent) : QObject(parent) {}

NxConfInrush::~NxConfInrush() = default;

NxConfInrush& NxConfInrush::operator=(NxConfInrush const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
