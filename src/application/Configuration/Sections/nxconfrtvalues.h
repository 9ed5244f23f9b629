#pragma once

#include "nxpowerfactorsymbol.h"
#include "nxrealtimedisp.h"

#include <QObject>

namespace NxConf {

// Real-time display settings.
class NxConfRtValues : public QObject {
    Q_OBJECT
public:
    explicit NxConfRtValues(QObject* parent = nullptr);
    ~NxConfRtValues() override;

    NxConfRtValues& operator=(NxConfRtValues const& other);

    NxRealTimeDisp realTimeValues() const { return m_realTimeValues; }
    bool tenSecFrequency() const { return m_tenSecFrequency; }
    bool flagging() const { return m_flagging; }
    NxPowerFactorSymbol powerFactorSymbol() const { return m_powerFactorSymbol; }

    int setRealTimeValues(NxRealTimeDisp value);
    int setTenSecFrequency(bool on);
    // Emits only when the value changes.
    int setFlagging(bool on);
    int setPowerFactorSymbol(NxPowerFactorSymbol symbol);

signals:
    void newRealTimeValue(NxConf::NxRealTimeDisp value);
    void newtenSecFrequency(bool on);
    void newFlagging(bool on);
    void newPowerFactorSymbol(NxConf::NxPowerFactorSymbol symbol);

private:
    NxRealTimeDisp m_realTimeValues;
    bool m_tenSecFrequency = false;
    bool m_flagging = false;
    NxPowerFactorSymbol m_powerFactorSymbol{POWER_FACTOR_SYMBOL_COS_PHI};
};

} // namespace NxConf
