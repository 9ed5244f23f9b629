#include "ConfigurationEnums/nxalarmmeasurement.h"

#include "Common/nxmeasurement.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"

namespace NxConf {

namespace {

// One row per value, one column per power-factor symbol (cos phi, DPF, PF1).
const char* const tc_c_alarmMeasurementTexts[ALARM_MEAS_COUNT][3] = {
    {"Hz", "Hz", "Hz"},
    {"Urms", "Urms", "Urms"},
    {"Vrms", "Vrms", "Vrms"},
    {"Arms", "Arms", "Arms"},
    {"Udc", "Udc", "Udc"},
    {"Vdc", "Vdc", "Vdc"},
    {"Adc", "Adc", "Adc"},
    {"Upk+", "Upk+", "Upk+"},
    {"Vpk+", "Vpk+", "Vpk+"},
    {"Apk+", "Apk+", "Apk+"},
    {"Upk-", "Upk-", "Upk-"},
    {"Vpk-", "Vpk-", "Vpk-"},
    {"Apk-", "Apk-", "Apk-"},
    {"Ucf", "Ucf", "Ucf"},
    {"Vcf", "Vcf", "Vcf"},
    {"Acf", "Acf", "Acf"},
    {"Uthdf", "Uthdf", "Uthdf"},
    {"Vthdf", "Vthdf", "Vthdf"},
    {"Athdf", "Athdf", "Athdf"},
    {"Uthdr", "Uthdr", "Uthdr"},
    {"Vthdr", "Vthdr", "Vthdr"},
    {"Athdr", "Athdr", "Athdr"},
    {"P", "P", "P"},
    {"Pdc", "Pdc", "Pdc"},
    {"Q1", "Q1", "Q1"},
    {"N", "N", "N"},
    {"D", "D", "D"},
    {"S", "S", "S"},
    {"PF", "PF", "PF"},
    {"cos phi", "DPF", "PF1"},
    {"tan phi", "tan phi", "tan phi"},
    {"Pst", "Pst", "Pst"},
    {"Plt", "Plt", "Plt"},
    {"FHL", "FHL", "FHL"},
    {"FK", "FK", "FK"},
    {"KF", "KF", "KF"},
    {"u2", "u2", "u2"},
    {"a2", "a2", "a2"},
    {"u0", "u0", "u0"},
    {"a0", "a0", "a0"},
    {"VMSV1", "VMSV1", "VMSV1"},
    {"UMSV1", "UMSV1", "UMSV1"},
    {"VMSV2", "VMSV2", "VMSV2"},
    {"UMSV2", "UMSV2", "UMSV2"},
    {"Ud", "Ud", "Ud"},
    {"Vd", "Vd", "Vd"},
    {"Ad", "Ad", "Ad"},
    {"U-h", "U-h", "U-h"},
    {"V-h", "V-h", "V-h"},
    {"A-h", "A-h", "A-h"},
    {"U-ih", "U-ih", "U-ih"},
    {"V-ih", "V-ih", "V-ih"},
    {"A-ih", "A-ih", "A-ih"},
    {"", "", nullptr},
};

int variantOf(QVariant const& option)
{
    if (!option.isValid())
        return 1;
    int symbol = 0;
    if (option.userType() == qMetaTypeId<NxPowerFactorSymbol>())
        symbol = int(option.value<NxPowerFactorSymbol>().value());
    else if (option.canConvert<NxPowerFactorSymbol>())
        symbol = int(option.value<NxPowerFactorSymbol>().value());
    else if (option.canConvert<int>())
        symbol = option.toInt();
    return (symbol >= 1 && symbol <= 3) ? symbol : 1;
}

bool isAbsolute(int v)
{
    return (v >= ALARM_MEAS_UDC && v <= ALARM_MEAS_APK_MINUS) || (v >= ALARM_MEAS_P && v <= ALARM_MEAS_Q1) ||
           (v >= ALARM_MEAS_PF && v <= ALARM_MEAS_TAN_PHI);
}

} // namespace

QString NxAlarmMeasurement::text(QVariant const& option, bool translated) const
{
    const int v = int(m_value);
    if (v < 0 || v >= ALARM_MEAS_COUNT)
        return QString();
    const char* entry = tc_c_alarmMeasurementTexts[v][variantOf(option) - 1];
    if (!entry)
        return QString();
    const QString t = translated ? NxMeasurement::tr(entry) : QString::fromUtf8(entry);
    return isAbsolute(v) ? QLatin1Char('|') + t + QLatin1Char('|') : t;
}

QString NxAlarmMeasurement::toText(QVariant const& option) const
{
    return text(option, false);
}

QString NxAlarmMeasurement::toEnhancedText(QVariant const& option) const
{
    return text(option, true);
}

bool NxAlarmMeasurement::fromText(QString const& text, QVariant const& option)
{
    for (int v = 0; v < ALARM_MEAS_COUNT; ++v) {
        if (NxAlarmMeasurement(AlarmMeasurement(v)).toText(option) == text) {
            m_value = AlarmMeasurement(v);
            return true;
        }
    }
    return false;
}

bool NxAlarmMeasurement::fromEnhancedText(QString const& text, QVariant const& option)
{
    for (int v = 0; v < ALARM_MEAS_COUNT; ++v) {
        if (NxAlarmMeasurement(AlarmMeasurement(v)).toEnhancedText(option) == text) {
            m_value = AlarmMeasurement(v);
            return true;
        }
    }
    return false;
}

} // namespace NxConf
