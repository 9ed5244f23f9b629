#pragma once

#include "Monitor/Profile/nxachannelratiosanddivisors.h"
#include "Monitor/Profile/nxuserprofilevoltagechannelratiosanddivisors.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// How the recorded values of a campaign relate to the primary quantities: the voltage
// ratios of the V and U channels, the current sensors and their ratios, and how the
// channels of each family share them (RatiosChanSetup). Read from the profile's
// "SensorsRatiosConfiguration". Channel indices start at 0 (V 0 to 3, U 0 to 2, A 0 to 3).
class NxSensorsAndRatios {
public:
    static constexpr int NUM_V = 4;
    static constexpr int NUM_U = 3;
    static constexpr int NUM_A = 4;

    NxSensorsAndRatios();
    NxSensorsAndRatios(NxSensorsAndRatios const&) = default;
    NxSensorsAndRatios& operator=(NxSensorsAndRatios const&) = default;

    void Init();
    void LoadFromJSON(QJsonObject const& sensorsRatios);
    // One family's object ("RatiosV", "RatiosU" or "SensorsRatiosA"); VuipP reads nothing.
    void LoadFromJSON_EVUI(QJsonObject const& family, VUIPType type);
    void SetToCorrectValues();

    quint8 GetVRatioMode() const { return m_vMode; }
    quint8 GetURatioMode() const { return m_uMode; }
    quint8 GetCurrentChanGrouping() const { return m_aGrouping; }
    NxUserProfileVoltageChannelRatiosAndDivisors const& GetVRecord(unsigned channel) const;
    NxUserProfileVoltageChannelRatiosAndDivisors const& GetURecord(unsigned channel) const;
    NxAChannelRatiosAndDivisors const& GetARecord(unsigned channel) const;

    void GetVRatiosChanInfo(bool isV, unsigned channel, bool& oneToOne, bool& fromChan1) const;
    bool GetVRatiosChanInfo1To1(bool isV) const;
    double GetVoltageRatioInUse(bool isV, unsigned channel) const;
    QString GetVoltageRatioInUseString(bool isV, unsigned numChannels, bool withLabel, bool showUnity) const;

    // The record holding a current channel's setting under the current grouping.
    unsigned GetPhaseLookupFromChanGrouping(unsigned channel) const;
    SensorType GetCurrentSensor(unsigned channel) const;
    void GetAllCurrentSensors(SensorType out[NUM_A]) const;
    bool GetAllCurrentSensorsUnchanged(SensorType const sensors[NUM_A]) const;
    bool GetAnyCurrentSensorIncludes(SensorType type) const;
    bool GetIsKh70SetTo10mVPerA(unsigned channel) const;
    void SetKh70Ratio(bool is10mVPerA, unsigned channel);
    quint8 GetFLEXRange(unsigned channel) const;
    void SetFLEXRange(quint8 range, unsigned channel);
    bool GetIfSensorSupportsADC(unsigned channel) const;
    bool GetIfNoSensor(unsigned channel) const;
    double GetCurrentRatio(unsigned channel) const;
    void GetCurrentRatioComponents(unsigned channel, bool& usesRatio, bool& flag, quint32& primary,
                                   quint32& secondary) const;
    void GetCurrentRatioComponentsForConfig(unsigned channel, bool& usesRatio, bool& flag, quint32& primary,
                                            quint32& secondary) const;
    void SetCurrentRatio(quint32 primary, quint32 secondary, unsigned channel);
    void SetCurrentChanGrouping(quint8 mode);
    bool DoesCurrentProbeUseRatio(unsigned channel) const;
    QString GetStrProbePhaseExtraStatus(unsigned channel) const;
    QString GetStrProbesExtraStatus(unsigned numChannels) const;

private:
    NxUserProfileVoltageChannelRatiosAndDivisors& vRecord(bool isV, unsigned channel);
    NxUserProfileVoltageChannelRatiosAndDivisors const& vRecord(bool isV, unsigned channel) const;
    NxAChannelRatiosAndDivisors& aRecord(unsigned channel);

    quint8 m_vMode;
    NxUserProfileVoltageChannelRatiosAndDivisors m_v[NUM_V];
    quint8 m_uMode;
    NxUserProfileVoltageChannelRatiosAndDivisors m_u[NUM_U];
    quint8 m_aGrouping;
    NxAChannelRatiosAndDivisors m_a[NUM_A];
};

} // namespace NxMonit
