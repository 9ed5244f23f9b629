/*
 * Declares a QObject that holds six display options, each with a getter, a setter that answers an
 * NxSection code and a signal. Callers change options through the setters or by reading a
 * document, and screens follow through the signals. The fields are private and have no other way
 * in than construction, so a range check in a setter covers later changes.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxphasordiagramdirection.h"
#include "ConfigurationEnums/nxphasordiagramref.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"
#include "ConfigurationEnums/nxrealtimedisp.h"

#include <QObject>

namespace NxConf {

// Options of the live measurement screens: aggregation of the live values, symbol of
// the fundamental power factor, 10-second frequency and flags shown, phasor diagram
// reference and direction. Symbol and direction defaults follow the brand.
class NxConfRtValues : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    // Asks the brand once.
    explicit NxConfRtValues(QObject* parent = nullptr);
    // Takes a parent explicitly, since parentage is not part of the copied state; no signal is
    // emitted.
    NxConfRtValues(NxConfRtValues const& other, QObject* parent);
    ~NxConfRtValues() override;

    // Unlike the copy constructor, this emits signals for the options that change.
    NxConfRtValues& operator=(NxConfRtValues const& other);

    NxRealTimeDisp realTimeValues() const { return m_realTimeValues; }
    NxPowerFactorSymbol powerFactorSymbol() const { return m_powerFactorSymbol; }
    bool tenSecFrequency() const { return m_tenSecFrequency; }
    bool flagging() const { return m_flagging; }
    NxPhasorDiagramRef phasorDiagramRef() const { return m_phasorDiagramRef; }
    NxPhasorDiagramDirection phasorDiagramDirection() const { return m_phasorDiagramDirection; }

    int setRealTimeValues(NxRealTimeDisp value);
    int setPowerFactorSymbol(NxPowerFactorSymbol symbol);
    int setTenSecFrequency(bool on);
    int setFlagging(bool on);
    int setPhasorDiagramRef(NxPhasorDiagramRef ref);
    int setPhasorDiagramDirection(NxPhasorDiagramDirection direction);

    // Entry point for callers; it passes this object to NxSection::read, while _read() holds the
    // steps specific to these options.
    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void newRealTimeValues(NxConf::NxRealTimeDisp value);
    void newPowerFactorSymbol(NxConf::NxPowerFactorSymbol symbol);
    // The lower-case "t" is part of the name that connections use.
    void newtenSecFrequency(bool on);
    void newFlagging(bool on);
    void newPhasorDiagramRef(NxConf::NxPhasorDiagramRef ref);
    void newPhasorDiagramDirection(NxConf::NxPhasorDiagramDirection direction);

private:
    NxRealTimeDisp m_realTimeValues{REAL_TIME_DISP_10_12C_200MS};
    // This and the direction below are replaced in both constructors, by the brand's choice or by
    // the copied values.
    NxPowerFactorSymbol m_powerFactorSymbol{POWER_FACTOR_SYMBOL_COS_PHI};
    bool m_tenSecFrequency = true;
    bool m_flagging = true;
    NxPhasorDiagramRef m_phasorDiagramRef{PHASOR_DIAGRAM_REF_CURRENT};
    NxPhasorDiagramDirection m_phasorDiagramDirection{PHASOR_DIAGRAM_DIRECTION_CLOCKWISE};
};

} // namespace NxConf
