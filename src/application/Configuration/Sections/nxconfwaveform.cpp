#include "nxconfwaveform.h"

namespace NxConf {

NxConfWaveform::NxConfWaveform(QObject* parent) : QObject(parent) {}

NxConfWaveform::~NxConfWaveform() = default;

NxConfWaveform& NxConfWaveform::operator=(NxConfWaveform const& other)
{
    Q_UNUSED(other)
    return *this;
}

} // namespace NxConf
