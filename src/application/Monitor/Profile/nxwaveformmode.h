#pragma once

#include <QtGlobal>

namespace NxMonit {

// Waveform-calculation settings of a profile (K factors, rated load current, Plt mode,
// AC+DC). No document reader fills it: it starts zeroed.
class NxWaveformMode {
public:
    quint16 GetCalcFactorKEHundredths() const { return m_keHundredths; }
    void SetCalcFactorKEHundredths(quint16 v) { m_keHundredths = v; }
    quint16 GetCalcFactorKQTenths() const { return m_kqTenths; }
    void SetCalcFactorKQTenths(quint16 v) { m_kqTenths = v; }
    qint32 GetRatedLoadCurrentTenths() const { return m_ratedLoadCurrentTenths; }
    void SetRatedLoadCurrentTenths(qint32 v) { m_ratedLoadCurrentTenths = v; }
    bool GetPLTSlidingElseFixed() const { return m_pltSliding; }
    void SetPLTSlidingElseFixed(bool sliding) { m_pltSliding = sliding; }
    bool GetCalcACDC() const { return m_calcACDC; }

private:
    quint16 m_keHundredths = 0;
    quint16 m_kqTenths = 0;
    qint32 m_ratedLoadCurrentTenths = 0;
    bool m_pltSliding = false;
    bool m_calcACDC = false;
};

} // namespace NxMonit
