#include "nxconftransientquickstart.h"

namespace NxConf {

NxConfTransientQuickStart::NxConfTransientQuickStart(QObject* parent) : QObject(parent) {}

NxConfTransientQuickStart::~NxConfTransientQuickStart() = default;

NxConfTransientQuickStart& NxConfTransientQuickStart::operator=(NxConfTransientQuickStart const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
