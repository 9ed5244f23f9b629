#pragma once

#include "Monitor/Profile/nxelectricalconnection.h"
#include "Monitor/Profile/nxmonitoringname.h"
#include "Monitor/Profile/nxnominals.h"
#include "Monitor/Profile/nxsensorsandratios.h"
#include "Monitor/Profile/nxtimezoneandformat.h"
#include "Monitor/Profile/nxtrendsetup.h"
#include "Monitor/Tools/nxtimeandoffset.h"

#include <QJsonObject>
#include <QString>

namespace NxMonit {

class NxMonitoringParams;

// The configuration profile of an opened campaign, read from its profile document: the
// connection, sensors and ratios, nominal values, time zone and formats, the four trend
// set-ups and, for a monitoring campaign, its title and report parameters. GUI thread.
class NxConfigFullProfile {
public:
    NxConfigFullProfile();
    // It owns its monitoring parameters alone: a copy would delete them twice.
    NxConfigFullProfile(NxConfigFullProfile const&) = delete;
    NxConfigFullProfile& operator=(NxConfigFullProfile const&) = delete;
    ~NxConfigFullProfile();

    void Init();
    // skipTrend leaves the trend set-ups at their defaults; withExtra reads the monitoring
    // parameters too (before and after the nominal values).
    void LoadFromJSON(QJsonObject const& document, bool skipTrend, bool withExtra);
    // Connection, sensors and ratios, time zone and formats; the rest stays.
    void CopyNonMonitoringConfigItems(NxConfigFullProfile const& other);

    qint32 GetEsConnectionConfig() const { return m_connection.GetEsConnectionConfig(); }
    qint32 GetMissingChan() const { return m_connection.GetMissingChan(); }
    unsigned GetNumPhasesNotCountingAOrVNeutral() const;
    bool GetHasVNeutral() const;
    bool GetIs2OrMorePhases() const;
    bool GetIs3OrMorePhases() const;
    QString GetVoltageRatioInUseString(bool withLabel, bool showUnity) const;

    qint32 GetNominalVFromProfile() const { return m_nominals.GetNominalVoltageV(); }
    qint32 GetNominalUFromProfile() const { return m_nominals.GetNominalVoltageU(); }
    qint32 GetNominalFreq_Hz() const { return m_nominals.GetNominalFrequency(); }
    // 0 for 50 Hz, 1 for 60 Hz.
    int GetNominalFreq() const;
    void SetNominalFreq(bool is50) { m_nominals.SetNominalFrequencyIs50Else60(is50); }

    void GetOffsetFromUTC(int& out) const { m_timeZone.GetOffsetFromUTC(out); }
    int GetOffsetSecondsOfInstLocalTimeZone() const { return m_timeZone.GetOffsetSecondsOfInstLocalTimeZone(); }
    int AddOffsetOfInstLocalTimeZone(NxTimeAndOffset& instant, bool keep) const
    {
        return m_timeZone.AddOffsetOfInstLocalTimeZone(instant, keep);
    }

    NxElectricalConnection const& GetElectricalConnection() const { return m_connection; }
    NxSensorsAndRatios const& GetSensorsAndRatios() const { return m_sensors; }
    NxNominals const& GetNominals() const { return m_nominals; }
    NxTimeZoneAndFormat const& GetTimeZoneAndFormat() const { return m_timeZone; }
    NxTrendSetup const& GetTrendSetup() const { return m_trendSetup; }
    NxTrendSetup& GetTrendSetupNonConst() { return m_trendSetup; }
    NxMonitoringName const& GetMonitoringName() const { return m_monitoringName; }
    // The monitoring parameters set the nominals and the title through these.
    NxNominals& GetNominalsNonConst() { return m_nominals; }
    NxMonitoringName& GetMonitoringNameNonConst() { return m_monitoringName; }
    NxMonitoringParams* GetMonitoringParams() const { return m_monitoringParams; }

private:
    NxElectricalConnection m_connection;
    NxSensorsAndRatios m_sensors;
    NxNominals m_nominals;
    NxTimeZoneAndFormat m_timeZone;
    NxTrendSetup m_trendSetup;
    NxMonitoringName m_monitoringName;
    NxMonitoringParams* m_monitoringParams;
};

} // namespace NxMonit
