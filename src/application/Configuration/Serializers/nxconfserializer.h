#pragma once

#include "Common/nxobjectserializer.h"

#include <QJsonObject>

#include <functional>

namespace NxConf {

class NxConfigurationWithoutMonitorMgnt;
class NxConfLcd;
class NxConfColors;
class NxConfNominal;
class NxConfRtValues;
class NxConfWaveform;
class NxConfHarmonic;
class NxConfHookUp;
class NxConfSensorsRatios;
class NxConfLanguage;
class NxConfDateTime;
class NxConfEthernet;
class NxConfWifi;
class NxConfWap;
class NxConfHrx;
class NxConfEmail;
class NxConfSystem;
class NxConfEnergy;
class NxConfFlagging;
class NxConfMotor;
class NxConfTrend;
class NxConfTrendQuickstart;
class NxConfAlarm;
class NxConfAlarmQuickstart;
class NxConfTransient;
class NxConfTransientQuickStart;
class NxConfInrush;
class NxConfInrushQuickstart;
class NxConfMonitorExtra;
class NxConfMonitorQuickStart;

// The configuration document: the measuring set-up (display, calculation methods,
// connection, sensors and ratios, language, date and time) written from and read into
// a configuration, the core of the user profile and of every campaign document. Also
// one writing and one reading helper per section, under the section's key.
//
// Locking: the live configuration is reached through Nx::NxLocatorMt, whose mutex is
// not recursive. write(), every writing helper and every reading helper with merge true
// take it themselves: a caller that holds it uses the three-argument read with merge
// false only.
class NxConfSerializer : public NxSerializer::NxObjectSerializer {
public:
    // Codes: 0 read, 1 a member missing, 4 a member of the wrong JSON type, otherwise
    // the failing section's own code.
    static constexpr int READ_OK = 0;
    static constexpr int MEMBER_MISSING = 1;
    static constexpr int WRONG_TYPE = 4;

    static constexpr const char* DISPLAY = "DisplayConfiguration";
    static constexpr const char* LCD = "LCDConfiguration";
    static constexpr const char* COLORS = "ColorsConfiguration";
    static constexpr const char* CALCULATION = "CalculationMethodsConfiguration";
    static constexpr const char* NOMINAL = "NominalValuesConfiguration";
    static constexpr const char* RT_VALUES = "RealTimeValuesConfiguration";
    static constexpr const char* WAVEFORM = "WaveformConfiguration";
    static constexpr const char* HARMONIC = "HarmonicConfiguration";
    static constexpr const char* HOOKUP = "ElectricalConnectionConfiguration";
    static constexpr const char* SENSORS_RATIOS = "SensorsRatiosConfiguration";
    static constexpr const char* LANGUAGE = "Language";
    static constexpr const char* DATE_TIME = "DateTime";
    static constexpr const char* ETHERNET = "EthernetConfiguration";
    static constexpr const char* WIFI = "WifiConfiguration";
    static constexpr const char* WAP = "WifiAccessPointConfiguration";
    static constexpr const char* HRX = "HrxConfiguration";
    static constexpr const char* EMAIL = "EmailConfiguration";
    static constexpr const char* SYSTEM = "SystemConfiguration";
    static constexpr const char* ENERGY = "EnergyConfiguration";
    static constexpr const char* FLAGGING = "FlaggingConfiguration";
    static constexpr const char* MOTOR = "NamePlateInfo";
    static constexpr const char* TREND = "TrendConfiguration";
    static constexpr const char* TREND_N[4] = {"TrendConfiguration1", "TrendConfiguration2", "TrendConfiguration3",
                                               "TrendConfiguration4"};
    static constexpr const char* TREND_QUICKSTART = "TrendConfigurationQuickstart";
    static constexpr const char* ALARM = "AlarmConfiguration";
    static constexpr const char* ALARM_QUICKSTART = "AlarmConfigurationQuickstart";
    static constexpr const char* TRANSIENT = "TransientAndSurgeConfiguration";
    static constexpr const char* TRANSIENT_QUICKSTART = "TransientConfigurationQuickstart";
    static constexpr const char* INRUSH = "InrushConfiguration";
    static constexpr const char* INRUSH_QUICKSTART = "InrushConfigurationQuickstart";
    static constexpr const char* MONITOR_EXTRA = "MonitorExtraParameters";
    static constexpr const char* MONITOR_QUICKSTART = "MonitorConfigurationQuickstart";

    NxConfSerializer() = default;
    NxConfSerializer(NxConfSerializer const&) = default;
    NxConfSerializer& operator=(NxConfSerializer const&) { return *this; }
    ~NxConfSerializer() override;

    // Reads into the live configuration, holding its mutex, without merge.
    int read(QJsonObject const& json) override;
    // The six core members from the live configuration; other members are kept.
    void write(QJsonObject& json) const override;
    // The core document into configuration; no lock of its own.
    virtual int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge);

    // Writing helpers: one section (or group) of the live configuration into the document.
    static void writeDisplay(QJsonObject& json);
    static void writeCalculation(QJsonObject& json);
    static void writeHookUp(QJsonObject& json);
    static void writeSensorsRatios(QJsonObject& json);
    static void writeLanguage(QJsonObject& json);
    static void writeDate(QJsonObject& json);
    static void writeEthernet(QJsonObject& json);
    static void writeWifi(QJsonObject& json);
    static void writeWap(QJsonObject& json);
    static void writeHrx(QJsonObject& json);
    static void writeEmail(QJsonObject& json);
    static void writeSystem(QJsonObject& json);
    static void writeEnergy(QJsonObject& json);
    static void writeFlagging(QJsonObject& json);
    static void writeMotor(QJsonObject& json);
    static void writeTrend(QJsonObject& json);
    static void writeTrendQuickStart(QJsonObject& json);
    static void writeAlarm(QJsonObject& json);
    static void writeAlarmQuickStart(QJsonObject& json);
    static void writeTransient(QJsonObject& json);
    static void writeTransientQuickStart(QJsonObject& json);
    static void writeInrush(QJsonObject& json);
    static void writeInrushQuickStart(QJsonObject& json);
    static void writeMonitorExtra(QJsonObject& json);
    static void writeMonitorQuickStart(QJsonObject& json);

    // Reading helpers: one section of the document into target (live or scratch). With
    // merge, a target whose member is present and an object first takes the live values.
    static int readConfLcd(QJsonObject const& json, NxConfLcd* target, bool merge);
    static int readConfColors(QJsonObject const& json, NxConfColors* target, bool merge);
    static int readConfNominal(QJsonObject const& json, NxConfNominal* target, bool merge);
    static int readConfRtValues(QJsonObject const& json, NxConfRtValues* target, bool merge);
    static int readConfWaveForm(QJsonObject const& json, NxConfWaveform* target, bool merge);
    static int readConfHarmonic(QJsonObject const& json, NxConfHarmonic* target, bool merge);
    static int readConfHookup(QJsonObject const& json, NxConfHookUp* target, bool merge);
    static int readConfSensorRatio(QJsonObject const& json, NxConfSensorsRatios* target, bool merge);
    static int readConfLang(QJsonObject const& json, NxConfLanguage* target, bool merge);
    static int readConfDateTime(QJsonObject const& json, NxConfDateTime* target, bool merge);
    static int readEthernet(QJsonObject const& json, NxConfEthernet* target, bool merge);
    static int readWifi(QJsonObject const& json, NxConfWifi* target, bool merge);
    static int readWap(QJsonObject const& json, NxConfWap* target, bool merge);
    static int readHrx(QJsonObject const& json, NxConfHrx* target, bool merge);
    static int readEmail(QJsonObject const& json, NxConfEmail* target, bool merge);
    static int readSystem(QJsonObject const& json, NxConfSystem* target, bool merge);
    static int readConfEnergy(QJsonObject const& json, NxConfEnergy* target, bool merge);
    // No key of its own: the section finds its member in the whole document.
    static int readConfFlagging(QJsonObject const& json, NxConfFlagging* target, bool merge);
    static int readConfMotor(QJsonObject const& json, NxConfMotor* target, bool merge);
    // The four trend configurations; any target may be null. 0, or 1/4 for the members,
    // or 4 when any of the given targets refused its member.
    static int readConfTrend(QJsonObject const& json, NxConfTrend* first, NxConfTrend* second, NxConfTrend* third,
                             NxConfTrend* fourth, bool merge);
    static int readConfTrendQuickStart(QJsonObject const& json, NxConfTrendQuickstart* target, bool merge);
    static int readConfAlarm(QJsonObject const& json, NxConfAlarm* target, bool merge);
    static int readConfAlarmQuickStart(QJsonObject const& json, NxConfAlarmQuickstart* target, bool merge);
    static int readConfTransient(QJsonObject const& json, NxConfTransient* target, bool merge);
    static int readConfTransientQuickStart(QJsonObject const& json, NxConfTransientQuickStart* target, bool merge);
    static int readConfInrush(QJsonObject const& json, NxConfInrush* target, bool merge);
    static int readConfInrushQuickStart(QJsonObject const& json, NxConfInrushQuickstart* target, bool merge);
    // Optional: an absent member answers 0 and leaves the target as it is.
    static int readConfMonitorExTraParams(QJsonObject const& json, NxConfMonitorExtra* target, bool merge);
    static int readConfMonitorQuickStart(QJsonObject const& json, NxConfMonitorQuickStart* target, bool merge);

protected:
    using SectionStep = std::function<int(NxConfigurationWithoutMonitorMgnt&)>;
    // A campaign document of one kind: the core document, the kind's quick-start member
    // present and an object, the kind's settings, then the quick start.
    int readCampaign(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge,
                     const char* quickstartKey, SectionStep const& settings, SectionStep const& quickstart);
};

} // namespace NxConf
