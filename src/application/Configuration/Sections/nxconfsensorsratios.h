/*
 * Declares the configuration object that holds the voltage ratios, the current sensors and the
 * ratio mode of each channel group, plus the enums and text tables that go with them. Each group
 * keeps one mode value and a fixed-size array. Inline getters return copies by channel index,
 * setters take an index and a new value and return an int, and Qt signals carry values out. The
 * state is also read from and written to JSON, with separate private helpers for V, U and A.
 */
#pragma once

#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxvoltageratio.h"
#include "ConfigurationEnums/nxratiosconfig.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

namespace NxConf {

// The fixed int32_t base lets a cast store numbers that match no enumerator, such as 0 or 14, so a
// number from outside needs a check against 1 to NB_SENSOR_TYPES first.
enum NxSensorType : int32_t {
    SENSOR_TYPE_NONE = 1,
    SENSOR_TYPE_KP10_200A = 2,
    SENSOR_TYPE_KP11_100A = 3,
    SENSOR_TYPE_KP11_5A = 4,
    SENSOR_TYPE_KC40_1000A = 5,
    SENSOR_TYPE_KT60_3500A = 6,
    SENSOR_TYPE_FLEX = 7,
    SENSOR_TYPE_KD80 = 8,
    SENSOR_TYPE_KH70 = 9,
    SENSOR_TYPE_THREE_PHASE_ADAPTER = 10,
    SENSOR_TYPE_KH72_100A = 11,
    SENSOR_TYPE_KH72_10A = 12,
    SENSOR_TYPE_KW90_200A = 13
};
// Equals the last enumerator because the values run from 1 without gaps. A new sensor type changes
// this count and the size of tpo_g_sensorType too.
inline constexpr int NB_SENSOR_TYPES = 13;

enum NxSensorStatus : int32_t {
    SENSOR_STATUS_NONE = 1,
    SENSOR_STATUS_UNKNOWN = 2,
    SENSOR_STATUS_KNOWN = 3,
    SENSOR_STATUS_SIMULATED = 4,
    SENSOR_STATUS_SUPPLY_FAULT = 5
};

enum NxTransducerKH70 : int32_t { KH70_10MV_PER_A = 1, KH70_100MV_PER_A = 2 };

enum NxRangeFlex : int32_t { RANGE_FLEX_100A = 1, RANGE_FLEX_1KA = 2, RANGE_FLEX_10KA = 3 };

// Sensor types that measure direct current.
extern const QList<NxSensorType> DC_SENSORS;

// These tables count from 0 while the enums above count from 1. SENSOR_TYPE_KW90_200A is 13, yet
// the last index of tpo_g_sensorType is 12, so an enumerator used directly as an index would run
// past the end.
extern const std::array<QString, 4> tpo_g_VRatiosTuningType;
extern const std::array<QString, 3> tpo_g_URatiosTuningType;
extern const std::array<QString, 3> tpo_g_ARatiosTuningType;
extern const std::array<QString, 3> tpo_g_ARatioDivisor;
extern const std::array<QString, 5> tpo_g_sensorStatus;
extern const std::array<QString, 13> tpo_g_sensorType;
extern const std::array<QString, 2> tpo_g_kh70Transducer;
extern const std::array<QString, 3> tpo_g_flexRange;

// One current input: the sensor plugged in and its user choices.
struct NxCurrentChannel {
    NxSensorStatus status = SENSOR_STATUS_NONE;
    NxSensorType type = SENSOR_TYPE_NONE;
    bool inversion = false;
    NxCurrentRatio ratio{10000, 5, RATIOS_SCALE_UNIT};
    // This choice and rangeFlex exist in every channel whatever its type, so both hold a valid
    // default even when another sensor is plugged in.
    NxTransducerKH70 transducerKH70 = KH70_100MV_PER_A;
    NxRangeFlex rangeFlex = RANGE_FLEX_100A;
};

// What sits between the installation and the inputs: voltage-transformer ratios of the
// voltage (V1 V2 V3 VN) and phase-to-phase (U1 U2 U3) channels, and the current sensors
// of A1 A2 A3 AN. Three ratio modes tie the channels of a group together.
class NxConfSensorsRatios : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr int NB_V = 4;
    // One less than the other groups, so index 3 means VN or AN there but has no channel here, and
    // ratioU(3) reads U1.
    static constexpr int NB_U = 3;
    static constexpr int NB_A = 4;

    explicit NxConfSensorsRatios(QObject* parent = nullptr);
    // QObject cannot be copied, so the new object gets its own parent. Because parent has no
    // default value, this is not a copy constructor and the class cannot be passed by value.
    NxConfSensorsRatios(NxConfSensorsRatios const& other, QObject* parent);
    ~NxConfSensorsRatios() override;

    NxConfSensorsRatios& operator=(NxConfSensorsRatios const& other);

    // An index beyond the last channel reads channel 0.
    NxRatiosConfig ratiosVConfig() const { return m_ratiosVConfig; }
    NxRatiosConfig ratiosUConfig() const { return m_ratiosUConfig; }
    NxRatiosConfig ratiosAConfig() const { return m_ratiosAConfig; }
    NxVoltageRatio ratioV(uint8_t i) const { return m_ratiosV[i < NB_V ? i : 0]; }
    NxVoltageRatio ratioU(uint8_t i) const { return m_ratiosU[i < NB_U ? i : 0]; }
    NxSensorStatus sensorStatus(uint8_t i) const { return channel(i).status; }
    NxSensorType sensorType(uint8_t i) const { return channel(i).type; }
    bool sensorInversion(uint8_t i) const { return channel(i).inversion; }
    NxCurrentRatio ratioA(uint8_t i) const { return channel(i).ratio; }
    NxTransducerKH70 transducerKH70(uint8_t i) const { return channel(i).transducerKH70; }
    NxRangeFlex rangeFlex(uint8_t i) const { return channel(i).rangeFlex; }

    // Goes through ratioV, so the index fallback applies here as well.
    float fRatioV(uint8_t i) const { return fRatio(ratioV(i)); }
    float fRatioU(uint8_t i) const { return fRatio(ratioU(i)); }
    float fRatioA(uint8_t i) const;
    bool ratiosAIsEditable(uint8_t i) const;
    static float fRatio(NxVoltageRatio const& ratio);

    int setRatiosVConfig(NxRatiosConfig const& mode);
    int setRatioV(unsigned char i, NxVoltageRatio const& ratio);
    int setRatiosUConfig(NxRatiosConfig const& mode);
    int setRatioU(unsigned char i, NxVoltageRatio const& ratio);
    int setRatiosAConfig(NxRatiosConfig const& mode);
    int setRatioA(unsigned char i, NxCurrentRatio const& ratio);
    int setSensorType(unsigned char i, NxSensorType const& type);
    int setSensorStatus(unsigned char i, NxSensorStatus const& status);
    int setSensorInversion(unsigned char i, bool inversion);
    int setTransducerKH70(unsigned char i, NxTransducerKH70 const& choice);
    int setRangeFlex(unsigned char i, NxRangeFlex const& range);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

    // Every UTF-16 code unit as \uXXXX (lower-case hexadecimal).
    static QString toUnicode(QString const& text);

signals:
    void newRatiosVConfig(NxConf::NxRatiosConfig);
    // The default arguments allow an emit without arguments. A slot taking both parameters then
    // receives channel 0 and a default ratio, which it cannot tell from a real change of channel 0
    // to that ratio.
    void newRatiosV(uint8_t i = 0, NxConf::NxVoltageRatio ratio = NxConf::NxVoltageRatio());
    void newRatiosUConfig(NxConf::NxRatiosConfig);
    void newRatiosU(uint8_t i = 0, NxConf::NxVoltageRatio ratio = NxConf::NxVoltageRatio());
    void newSensorStatus(uint8_t, NxConf::NxSensorStatus);
    void newSensorType(uint8_t, NxConf::NxSensorType);
    void newSensor(uint8_t, NxConf::NxSensorStatus, NxConf::NxSensorType);
    void newSensorInversion(uint8_t, bool);
    void sensorInversionSignalForDisplay(uint8_t, bool);
    void newRatiosAConfig(NxConf::NxRatiosConfig);
    void newRatiosA(uint8_t i = 0, NxConf::NxCurrentRatio ratio = NxConf::NxCurrentRatio());
    void ratiosASignalForDisplay(uint8_t i = 0, NxConf::NxCurrentRatio ratio = NxConf::NxCurrentRatio());
    void newTransducerKH70(uint8_t, NxConf::NxTransducerKH70);
    void transducerKH70SignalForDisplay(uint8_t, NxConf::NxTransducerKH70);
    void newRangeFlex(uint8_t, NxConf::NxRangeFlex);
    void rangeFlexSignalForDisplay(uint8_t, NxConf::NxRangeFlex);

private:
    // Keeps the index fallback for the current channels in one place. The reference points into
    // m_channels, so it shows later changes and must not outlive the object.
    NxCurrentChannel const& channel(uint8_t i) const { return m_channels[i < NB_A ? i : 0]; }

    void writeRatiosV(QJsonObject& json) const;
    void writeRatiosU(QJsonObject& json) const;
    void writeSensorsRatiosA(QJsonObject& json) const;
    void writeRatioDesc(QJsonObject& json) const;
    void writeRatio(QJsonObject& json, NxVoltageRatio const& ratio) const;
    int readRatiosV(QJsonObject const& json);
    int readRatiosU(QJsonObject const& json);
    int readSensorsRatiosA(QJsonObject const& json);
    // Being static, it touches no member: the result reaches the caller only through ratio and the
    // returned int.
    static int readRatio(QJsonObject const& json, NxVoltageRatio& ratio);

    // The V and U groups start in RATIOS_CONFIG_EACH, whereas the A group starts in
    // RATIOS_CONFIG_ALL_SAME.
    NxRatiosConfig m_ratiosVConfig{RATIOS_CONFIG_EACH};
    std::array<NxVoltageRatio, NB_V> m_ratiosV;
    NxRatiosConfig m_ratiosUConfig{RATIOS_CONFIG_EACH};
    std::array<NxVoltageRatio, NB_U> m_ratiosU;
    NxRatiosConfig m_ratiosAConfig{RATIOS_CONFIG_ALL_SAME};
    std::array<NxCurrentChannel, NB_A> m_channels;
};

} // namespace NxConf

// The macro specialises a Qt template, so it must stay outside the namespace and use qualified
// names. It lets these enums be stored in a QVariant.
Q_DECLARE_METATYPE(NxConf::NxSensorType)
Q_DECLARE_METATYPE(NxConf::NxSensorStatus)
Q_DECLARE_METATYPE(NxConf::NxTransducerKH70)
Q_DECLARE_METATYPE(NxConf::NxRangeFlex)
