#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxConf {

enum AlarmMeasurement : int32_t {
    ALARM_MEAS_HZ = 0,
    ALARM_MEAS_URMS, ALARM_MEAS_VRMS, ALARM_MEAS_ARMS,
    ALARM_MEAS_UDC, ALARM_MEAS_VDC, ALARM_MEAS_ADC,
    ALARM_MEAS_UPK_PLUS, ALARM_MEAS_VPK_PLUS, ALARM_MEAS_APK_PLUS,
    ALARM_MEAS_UPK_MINUS, ALARM_MEAS_VPK_MINUS, ALARM_MEAS_APK_MINUS,
    ALARM_MEAS_UCF, ALARM_MEAS_VCF, ALARM_MEAS_ACF,
    ALARM_MEAS_UTHDF, ALARM_MEAS_VTHDF, ALARM_MEAS_ATHDF,
    ALARM_MEAS_UTHDR, ALARM_MEAS_VTHDR, ALARM_MEAS_ATHDR,
    ALARM_MEAS_P, ALARM_MEAS_PDC, ALARM_MEAS_Q1,
    ALARM_MEAS_N, ALARM_MEAS_D, ALARM_MEAS_S,
    ALARM_MEAS_PF, ALARM_MEAS_DPF, ALARM_MEAS_TAN_PHI,
    ALARM_MEAS_PST, ALARM_MEAS_PLT, ALARM_MEAS_FHL, ALARM_MEAS_FK, ALARM_MEAS_KF,
    ALARM_MEAS_U2, ALARM_MEAS_A2, ALARM_MEAS_U0, ALARM_MEAS_A0,
    ALARM_MEAS_VMSV1, ALARM_MEAS_UMSV1, ALARM_MEAS_VMSV2, ALARM_MEAS_UMSV2,
    ALARM_MEAS_UD, ALARM_MEAS_VD, ALARM_MEAS_AD,
    ALARM_MEAS_U_H, ALARM_MEAS_V_H, ALARM_MEAS_A_H,
    ALARM_MEAS_U_IH, ALARM_MEAS_V_IH, ALARM_MEAS_A_IH,
    ALARM_MEAS_END,
    ALARM_MEAS_COUNT
};

// Quantity watched by an alarm. Texts depend on the power-factor symbol given as option
// (NxConf::NxPowerFactorSymbol, variant 1 when absent or invalid); absolute quantities are
// framed as "|text|".
class NxAlarmMeasurement : public NxEnumTools<NxAlarmMeasurement, AlarmMeasurement> {
public:
    NxAlarmMeasurement(AlarmMeasurement value = ALARM_MEAS_HZ) : NxEnumTools(value) {}

    static NxTextTable const* textTable() { return nullptr; }
    static int lastValue() { return ALARM_MEAS_END; }

    QString toText(QVariant const& option = QVariant()) const;
    QString toEnhancedText(QVariant const& option = QVariant()) const;
    bool fromText(QString const& text, QVariant const& option = QVariant());
    bool fromEnhancedText(QString const& text, QVariant const& option = QVariant());

private:
    QString text(QVariant const& option, bool translated) const;
};

} // namespace NxConf
