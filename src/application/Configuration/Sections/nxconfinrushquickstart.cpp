#include "nxconfinrushquickstart.h"

namespace NxConf {

NxConfInrushQuickstart::NxConfInrushQuickstart(QObject* parent) : QObject(parent) {}

NxConfInrushQuickstart::~NxConfInrushQuickstart() = default;

NxConfInrushQuickstart& NxConfInrushQuickstart::operator=(NxConfInrushQuickstart const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
