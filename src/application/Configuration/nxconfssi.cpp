#include "nxconfssi.h"

namespace NxConf {

bool NxConfSsi::initConfigSsi() { return true; }

NxConfSsi& NxConfSsi::operator=(NxConfSsi const& other)
{
    if (this == &other)
        return *this;
    setInstrumentModel(other.m_instrumentModel);
    emit newConfigSsi();
    return *this;
}

int NxConfSsi::setInstrumentModel(uint16_t model)
{
    m_instrumentModel = model;
    emit newInstrumentModel(model);
    return 0;
}

} // namespace NxConf
