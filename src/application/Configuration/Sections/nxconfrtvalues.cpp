#include "nxconfrtvalues.h"

namespace NxConf {

NxConfRtValues::NxConfRtValues(QObject* parent) : QObject(parent) {}

NxConfRtValues::~NxConfRtValues() = default;

NxConfRtValues& NxConfRtValues::operator=(NxConfRtValues const& other)
{
    if (this == &other)
        return *this;
    setRealTimeValues(other.m_realTimeValues);
    setTenSecFrequency(other.m_tenSecFrequency);
    setFlagging(other.m_flagging);
    setPowerFactorSymbol(other.m_powerFactorSymbol);
    return *this;
}

int NxConfRtValues::setRealTimeValues(NxRealTimeDisp value)
{
    m_realTimeValues = value;
    emit newRealTimeValue(value);
    return 0;
}

int NxConfRtValues::setTenSecFrequency(bool on)
{
    m_tenSecFrequency = on;
    emit newtenSecFrequency(on);
    return 0;
}

int NxConfRtValues::setFlagging(bool on)
{
    if (on != m_flagging) {
        m_flagging = on;
        emit newFlagging(on);
    }
    return 0;
}

int NxConfRtValues::setPowerFactorSymbol(NxPowerFactorSymbol symbol)
{
    if (symbol.value() < POWER_FACTOR_SYMBOL_COS_PHI || symbol.value() > POWER_FACTOR_SYMBOL_PF1)
        return 2;
    m_powerFactorSymbol = symbol;
    emit newPowerFactorSymbol(symbol);
    return 0;
}

} // namespace NxConf
