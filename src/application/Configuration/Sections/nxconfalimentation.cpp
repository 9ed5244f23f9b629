#include "nxconfalimentation.h"

namespace NxConf {

NxConfAlimentation::NxConfAlimentation(QObject* parent) : QObject(parent) {}

NxConfAlimentation::~NxConfAlimentation() = default;

NxConfAlimentation& NxConfAlimentation::operator=(NxConfAlimentation const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
