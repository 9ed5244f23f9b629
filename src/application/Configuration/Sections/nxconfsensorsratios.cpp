/*
 * Keeps the voltage ratios of the V and U channels and the sensor settings of the four current
 * channels, computes scaling factors from them and moves everything to and from JSON. Each of the
 * three groups has a mode that says which channels follow the first one; the ratio setters enforce
 * it and copy the ratio to the followers. The mode therefore has to be set before the ratios, as
 * assignment and reading do. Reading ends in the same channel setters, so checks and signals also
 * apply to documents.
 */
#include "Configuration/Sections/nxconfsensorsratios.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"

#include <QJsonArray>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace NxConf {

// 10 kV over 10000 V, which fRatio() works out as 10 * 1000 / 10000 = 1. This is how the 1/1 ratio
// is expressed with a kilo scale.
const NxVoltageRatio defaultVoltageRatios{10, false, RATIOS_SCALE_KILO, 10000, false};

const QList<NxSensorType> DC_SENSORS = {SENSOR_TYPE_KT60_3500A, SENSOR_TYPE_KD80, SENSOR_TYPE_KH70,
                                        SENSOR_TYPE_KH72_100A, SENSOR_TYPE_KH72_10A};

// The number that opens a text is the value a document uses, not the position in the list: in the
// U list below, the second entry is number 3. The lists are only written out as descriptions;
// reading works with the numbers.
const std::array<QString, 4> tpo_g_VRatiosTuningType = {
    QStringLiteral("1: All channels have the same 1/1 ratio"),
    QStringLiteral("2: All channels have the same programmed ratio"),
    QStringLiteral("3: All channels have the same ratio and the neutral has a different ratio"),
    QStringLiteral("4: Each channel has a different programmed ratio")};
const std::array<QString, 3> tpo_g_URatiosTuningType = {
    QStringLiteral("1: All channels have the same 1/1 ratio"),
    QStringLiteral("3: All channels have the same programmed ratio"),
    QStringLiteral("4: Each channel has a different programmed ratio")};
const std::array<QString, 3> tpo_g_ARatiosTuningType = {
    QStringLiteral("2: All channels have the same programmed ratio"),
    QStringLiteral("3: All channels have the same ratio and the neutral has a different ratio"),
    QStringLiteral("4: Each channel has a different programmed ratio")};
const std::array<QString, 3> tpo_g_ARatioDivisor = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")};
const std::array<QString, 5> tpo_g_sensorStatus = {
    QStringLiteral("1: No sensor connected"), QStringLiteral("2: Sensor unknown"),
    QStringLiteral("3: Sensor detected and known"), QStringLiteral("4: Sensor simulated"),
    QStringLiteral("5: Sensor with alimentation default")};
const std::array<QString, 13> tpo_g_sensorType = {
    QStringLiteral("1: No sensor connected"),    QStringLiteral("2: KP10 clamp 200A"),
    QStringLiteral("3: KP11/KP12 clamp 100A"),   QStringLiteral("4: KP11/KP12 clamp 5A"),
    QStringLiteral("5: KC40/KS30 clamp 1000A"),  QStringLiteral("6: KT60 clamp 3500A"),
    QStringLiteral("7: LoopCOIL KF50 or KF52"),  QStringLiteral("8: KD80/KR20"),
    QStringLiteral("9: KH70/KV16 clamp"),        QStringLiteral("10: Three phase adaptater"),
    QStringLiteral("11: KH72 clamp 100A"),       QStringLiteral("12: KH72 clamp 10A"),
    QStringLiteral("13: KW90 clamp 200A")};
const std::array<QString, 2> tpo_g_kh70Transducer = {QStringLiteral("1: 10mV/A"), QStringLiteral("2: 100mV/A")};
const std::array<QString, 3> tpo_g_flexRange = {QStringLiteral("1: [100mA;100A]"), QStringLiteral("2: [1A;1kA]"),
                                                QStringLiteral("3: [10A;10kA]")};

namespace {
const QString KEY_RATIOS_V = QStringLiteral("RatiosV");
const QString KEY_RATIOS_U = QStringLiteral("RatiosU");
const QString KEY_SENSORS_A = QStringLiteral("SensorsRatiosA");
const QString KEY_MODE = QStringLiteral("RatiosConfiguration");
const QString KEY_RATIOS = QStringLiteral("Ratios");
const QString KEY_PARAMETERS = QStringLiteral("Parameters");
const QString KEY_VALUE = QStringLiteral("Value");
const QString KEY_VALUES = QStringLiteral("Values");
const QString KEY_DESC = QStringLiteral("Description_RO");
const QString KEY_AVAILABLE_RO = QStringLiteral("Available_RO");
const QString KEY_AVAILABLE = QStringLiteral("Available");
const QString KEY_FORMAT = QStringLiteral("Format");
const QString KEY_MIN = QStringLiteral("Minimum");
const QString KEY_MAX = QStringLiteral("Maximum");
const QString KEY_UNIT = QStringLiteral("Unit");

const QString KEY_PRIMARY = QStringLiteral("Primary");
const QString KEY_PRIMARY_SQRT3 = QStringLiteral("PrimaryDividedBySQRT3");
const QString KEY_PRIMARY_SCALE = QStringLiteral("PrimaryScale");
const QString KEY_SECONDARY = QStringLiteral("Secondary");
const QString KEY_SECONDARY_SQRT3 = QStringLiteral("SecondaryDividedBySQRT3");

const QString KEY_STATUS = QStringLiteral("SensorStatus_RO");
const QString KEY_TYPE = QStringLiteral("SensorType_RO");
const QString KEY_INVERSION = QStringLiteral("SensorInversion");
const QString KEY_RATIO_PRIMARY = QStringLiteral("RatioPrimary");
const QString KEY_RATIO_SECONDARY = QStringLiteral("RatioSecondary");
const QString KEY_KH70 = QStringLiteral("KH70Transducer");
const QString KEY_FLEX = QStringLiteral("FlexRange");

const QStringList V_CHANNELS = {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3"), QStringLiteral("VN")};
const QStringList U_CHANNELS = {QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")};
const QStringList A_CHANNELS = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("AN")};

// A float constant keeps the calculations in fRatio() in single precision.
constexpr float SQRT3 = 1.7320508f;

template <size_t N>
QJsonArray toArray(const std::array<QString, N>& texts)
{
    QJsonArray a;
    for (const QString& t : texts)
        a.append(t);
    return a;
}

// Sensors whose factor comes from a programmed primary and secondary. fRatioA() names the same two
// types in its own switch, so a new type of this kind has to be added in both places.
bool isRatioType(NxSensorType t) { return t == SENSOR_TYPE_KP11_5A || t == SENSOR_TYPE_THREE_PHASE_ADAPTER; }

// The mode of a "RatiosConfiguration" object: 1 a "Value" missing, 4 not a number.
int readMode(const QJsonObject& modeObject, int& mode)
{
    if (!modeObject.contains(KEY_VALUE))
        return NxSection::KEY_MISSING;
    const QJsonValue v = modeObject.value(KEY_VALUE);
    if (!v.isDouble())
        return NxSection::WRONG_TYPE;
    // The number passes through 16 bits before it is used, so callers must check the range of what
    // comes back. This function does not know the valid modes.
    mode = int(int16_t(NxSettingReader::toInt32(v)));
    return NxSection::ACCEPTED;
}

// Checks that every key is present (else 1) and an object (else 4).
int checkObjects(const QJsonObject& json, const QStringList& keys)
{
    // Presence is checked for all keys before the type of the first one, so a missing key wins: if
    // the first member is a number and the last is absent, the answer is KEY_MISSING, not
    // WRONG_TYPE.
    for (const QString& k : keys)
        if (!json.contains(k))
            return NxSection::KEY_MISSING;
    for (const QString& k : keys)
        if (!json.value(k).isObject())
            return NxSection::WRONG_TYPE;
    return NxSection::ACCEPTED;
}

// A number truncated towards zero and kept in 32 bits, without undefined conversions.
quint32 truncatedUnsigned(const QJsonValue& v)
{
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return 0;
    const double t = std::trunc(d);
    if (t < double(std::numeric_limits<qint64>::min()) || t > double(std::numeric_limits<qint64>::max()))
        return 0;
    // The step through a signed 64-bit integer makes negative input well defined, as a direct
    // conversion from a negative double to an unsigned type is not. -1.7 is truncated to -1 and
    // gives 4294967295, which is left for the range check of the setter.
    return quint32(qint64(t));
}
} // namespace

NxConfSensorsRatios::NxConfSensorsRatios(QObject* parent) : QObject(parent)
{
    // Both groups start at 1/1. The current channels keep the initial values of their own type.
    m_ratiosV.fill(defaultVoltageRatios);
    m_ratiosU.fill(defaultVoltageRatios);
}

// Takes the fields as they are, without checks or signals, so a state the setters would refuse is
// carried over too. Assignment differs in both respects.
NxConfSensorsRatios::NxConfSensorsRatios(NxConfSensorsRatios const& other, QObject* parent)
    : QObject(parent), m_ratiosVConfig(other.m_ratiosVConfig), m_ratiosV(other.m_ratiosV),
      m_ratiosUConfig(other.m_ratiosUConfig), m_ratiosU(other.m_ratiosU), m_ratiosAConfig(other.m_ratiosAConfig),
      m_channels(other.m_channels)
{
}

NxConfSensorsRatios::~NxConfSensorsRatios() = default;

NxConfSensorsRatios& NxConfSensorsRatios::operator=(NxConfSensorsRatios const& other)
{
    // Modes come first because they decide what the ratio setters accept. When a channel follows
    // another, its setter answers NOT_ALLOWED and the answer is ignored here: the ratio has
    // already arrived through channel 0.
    setRatiosVConfig(other.m_ratiosVConfig);
    setRatiosUConfig(other.m_ratiosUConfig);
    setRatiosAConfig(other.m_ratiosAConfig);
    for (uint8_t i = 0; i < NB_A; ++i) {
        setRatioV(i, other.m_ratiosV[i]);
        // The loop runs over the four current channels, and the U group has one channel fewer.
        if (i < NB_U)
            setRatioU(i, other.m_ratiosU[i]);
        const NxCurrentChannel& c = other.m_channels[i];
        setSensorType(i, c.type);
        setRatioA(i, c.ratio);
        setRangeFlex(i, c.rangeFlex);
        setSensorInversion(i, c.inversion);
        setTransducerKH70(i, c.transducerKH70);
        // The status goes last because setSensorStatus() also sends out the type, inversion and
        // ratio, range or transducer of the channel; earlier, it would announce the old ones.
        setSensorStatus(i, c.status);
    }
    return *this;
}

// Brings both sides to volts before dividing. With 20 kV and 100 V, both divided by the square
// root of 3, this is about 11547 / 57.735 = 200. A scale that is neither unit nor mega counts as
// kilo.
float NxConfSensorsRatios::fRatio(NxVoltageRatio const& r)
{
    float p = float(r.primary);
    if (r.primaryScale == RATIOS_SCALE_UNIT)
        p *= 1.0f;
    else if (r.primaryScale == RATIOS_SCALE_MEGA)
        p *= 1000000.0f;
    else
        p *= 1000.0f;
    if (r.primaryDividedBySqrt3)
        p /= SQRT3;
    float s = float(r.secondary);
    if (r.secondaryDividedBySqrt3)
        s /= SQRT3;
    return p / s;
}

// Picks the factor by sensor type, and for some types by a further setting of the channel. The
// fixed factors are not the rating in the type name divided by 1000: 200 A gives 0.25 for one
// clamp and 0.01 for another, so a new type needs its own case. Without a case, or with no sensor,
// the factor is 0.
float NxConfSensorsRatios::fRatioA(uint8_t i) const
{
    const NxCurrentChannel& c = channel(i);
    switch (c.type) {
    case SENSOR_TYPE_KP10_200A:
        return 0.25f;
    case SENSOR_TYPE_KP11_100A:
    case SENSOR_TYPE_KH72_100A:
        return 0.1f;
    case SENSOR_TYPE_KP11_5A:
    // With a ratio of 1000 to 5 the result is 1000 / 5 * 0.005 = 1, the same factor as the 1000 A
    // clamp.
    case SENSOR_TYPE_THREE_PHASE_ADAPTER:
        // A secondary of 0 cannot be stored through the setters; a copy of a broken
        // document must not divide by it either.
        return c.ratio.secondary ? float(c.ratio.primary) / float(c.ratio.secondary) * 0.005f : 0.0f;
    case SENSOR_TYPE_KC40_1000A:
    case SENSOR_TYPE_KD80:
        return 1.0f;
    case SENSOR_TYPE_KT60_3500A:
        return 3.0f;
    case SENSOR_TYPE_FLEX:
        switch (c.rangeFlex) {
        case RANGE_FLEX_100A:
            return 0.1f;
        case RANGE_FLEX_1KA:
            return 1.0f;
        case RANGE_FLEX_10KA:
            return 10.0f;
        default:
            return 0.0f;
        }
    case SENSOR_TYPE_KH70:
        // The more sensitive setting has the smaller factor; a value other than 10 mV/A is treated
        // as 100 mV/A.
        return c.transducerKH70 == KH70_10MV_PER_A ? 0.1f : 0.01f;
    case SENSOR_TYPE_KH72_10A:
    case SENSOR_TYPE_KW90_200A:
        return 0.01f;
    default:
        return 0.0f;
    }
}

// True when the sensor has something to choose, namely a ratio, a range or a transducer setting,
// and is detected and known. A simulated sensor is therefore not editable. The setters do not ask
// this function, so a caller that must respect it has to do so itself.
bool NxConfSensorsRatios::ratiosAIsEditable(uint8_t i) const
{
    const NxCurrentChannel& c = channel(i);
    return (isRatioType(c.type) || c.type == SENSOR_TYPE_FLEX || c.type == SENSOR_TYPE_KH70) &&
           c.status == SENSOR_STATUS_KNOWN;
}

namespace {
// Compares against the first and last mode, which relies on the enumerators between them being
// contiguous.
bool validMode(NxRatiosConfig const& mode)
{
    return mode.value() >= RATIOS_CONFIG_ALL_1_1 && mode.value() <= RATIOS_CONFIG_EACH;
}
} // namespace

int NxConfSensorsRatios::setRatiosVConfig(NxRatiosConfig const& mode)
{
    if (!validMode(mode))
        return NxSection::INVALID;
    // Setting the current mode again does nothing: no ratio is aligned and no signal is sent.
    if (mode == m_ratiosVConfig)
        return NxSection::ACCEPTED;
    m_ratiosVConfig = mode;
    // The mode is announced before the ratios are aligned, so a slot that reads the ratios here
    // still gets the old ones. The channel signals at the end bring the new ones.
    emit newRatiosVConfig(mode);
    switch (mode.value()) {
    case RATIOS_CONFIG_ALL_1_1:
        m_ratiosV.fill(defaultVoltageRatios);
        break;
    case RATIOS_CONFIG_ALL_SAME:
        m_ratiosV[1] = m_ratiosV[2] = m_ratiosV[3] = m_ratiosV[0];
        break;
    case RATIOS_CONFIG_NEUTRAL_APART:
        // V2 and V3 take the ratio of V1, and VN keeps its own. When the mode gives each channel
        // its own ratio, nothing is copied and the present ratios are the starting point.
        m_ratiosV[1] = m_ratiosV[2] = m_ratiosV[0];
        break;
    default:
        break;
    }
    // Sent for the four channels whether or not their ratio changed, so a view can rebuild itself
    // from these signals alone.
    for (uint8_t i = 0; i < NB_V; ++i)
        emit newRatiosV(i, m_ratiosV[i]);
    return NxSection::ACCEPTED;
}

int NxConfSensorsRatios::setRatioV(unsigned char i, NxVoltageRatio const& ratio)
{
    const auto mode = m_ratiosVConfig.value();
    // The mode is checked before the index, so a follower answers NOT_ALLOWED even if its ratio is
    // also invalid. Channel 3 is the neutral and stays settable when it has a ratio of its own.
    if (mode == RATIOS_CONFIG_ALL_SAME && i != 0)
        return NxSection::NOT_ALLOWED;
    if (mode == RATIOS_CONFIG_NEUTRAL_APART && i != 0 && i != 3)
        return NxSection::NOT_ALLOWED;
    if (i >= NB_V || !ratio.isValid())
        return NxSection::INVALID;
    m_ratiosV[i] = ratio;
    // The channel being set is announced even when its ratio is unchanged, while the followers
    // below are announced only on a change.
    emit newRatiosV(i, ratio);
    if (i == 0 && (mode == RATIOS_CONFIG_ALL_SAME || mode == RATIOS_CONFIG_NEUTRAL_APART)) {
        // The last follower is the neutral when the channels share one ratio, and V3 when the
        // neutral is apart. Setting V1 in the second case writes channels 0, 1 and 2 and leaves 3
        // alone.
        const uint8_t last = mode == RATIOS_CONFIG_ALL_SAME ? 3 : 2;
        for (uint8_t k = 1; k <= last; ++k) {
            if (m_ratiosV[k] != ratio) {
                m_ratiosV[k] = ratio;
                emit newRatiosV(k, ratio);
            }
        }
    }
    return NxSection::ACCEPTED;
}

int NxConfSensorsRatios::setRatiosUConfig(NxRatiosConfig const& mode)
{
    if (!validMode(mode))
        return NxSection::INVALID;
    if (mode == m_ratiosUConfig)
        return NxSection::ACCEPTED;
    m_ratiosUConfig = mode;
    emit newRatiosUConfig(mode);
    if (mode == RATIOS_CONFIG_ALL_1_1)
        m_ratiosU.fill(defaultVoltageRatios);
    else if (mode == RATIOS_CONFIG_ALL_SAME)
        m_ratiosU[1] = m_ratiosU[2] = m_ratiosU[0];
    // As for the V group, the channel signals follow the mode signal and do not depend on a
    // change.
    for (uint8_t i = 0; i < NB_U; ++i)
        emit newRatiosU(i, m_ratiosU[i]);
    return NxSection::ACCEPTED;
}

int NxConfSensorsRatios::setRatioU(unsigned char i, NxVoltageRatio const& ratio)
{
    const auto mode = m_ratiosUConfig.value();
    // There is no neutral among the U channels, so a separate neutral makes no difference here and
    // both modes leave U1 as the only channel that can be set.
    const bool followsU1 = mode == RATIOS_CONFIG_ALL_SAME || mode == RATIOS_CONFIG_NEUTRAL_APART;
    if (followsU1 && i != 0)
        return NxSection::NOT_ALLOWED;
    if (i >= NB_U || !ratio.isValid())
        return NxSection::INVALID;
    m_ratiosU[i] = ratio;
    emit newRatiosU(i, ratio);
    // In these modes an index other than 0 has already been refused, so the ratio is that of U1
    // and no test of the index is needed.
    if (followsU1) {
        for (uint8_t k = 1; k < NB_U; ++k) {
            if (m_ratiosU[k] != ratio) {
                m_ratiosU[k] = ratio;
                emit newRatiosU(k, ratio);
            }
        }
    }
    return NxSection::ACCEPTED;
}

// Changes the mode and, for the two modes with a shared ratio, gives the channels concerned one
// common ratio. The other modes leave the ratios untouched. Unlike the voltage groups, channels
// whose ratio stays the same send no signal.
int NxConfSensorsRatios::setRatiosAConfig(NxRatiosConfig const& mode)
{
    if (!validMode(mode))
        return NxSection::INVALID;
    if (mode == m_ratiosAConfig)
        return NxSection::ACCEPTED;
    m_ratiosAConfig = mode;
    emit newRatiosAConfig(mode);
    if (mode != RATIOS_CONFIG_ALL_SAME && mode != RATIOS_CONFIG_NEUTRAL_APART)
        return NxSection::ACCEPTED;
    // A ratio means something only for the sensors isRatioType() accepts, so the first such sensor
    // among A2, A3 and AN supplies the common one. If A1 has a flexible sensor and A2 an adapter
    // set to 100/5, the channels take 100/5. The ratio of A1 is used when none of those three has
    // such a sensor.
    NxCurrentRatio reference = m_channels[0].ratio;
    for (uint8_t k = 1; k < NB_A; ++k) {
        if (isRatioType(m_channels[k].type)) {
            reference = m_channels[k].ratio;
            break;
        }
    }
    const uint8_t last = mode == RATIOS_CONFIG_ALL_SAME ? 3 : 2;
    // Starts at 0, not 1, because the reference may come from another channel and A1 then has to
    // change as well.
    for (uint8_t k = 0; k <= last; ++k) {
        if (m_channels[k].ratio != reference) {
            m_channels[k].ratio = reference;
            emit newRatiosA(k, reference);
        }
    }
    return NxSection::ACCEPTED;
}

int NxConfSensorsRatios::setRatioA(unsigned char i, NxCurrentRatio const& ratio)
{
    const auto mode = m_ratiosAConfig.value();
    if (mode == RATIOS_CONFIG_ALL_SAME && i != 0)
        return NxSection::NOT_ALLOWED;
    if (mode == RATIOS_CONFIG_NEUTRAL_APART && i != 0 && i != 3)
        return NxSection::NOT_ALLOWED;
    if (i >= NB_A || !ratio.isValid())
        return NxSection::INVALID;
    // A repeated ratio is silent here, in contrast to setRatioV() and setRatioU().
    if (m_channels[i].ratio != ratio) {
        m_channels[i].ratio = ratio;
        emit newRatiosA(i, ratio);
    }
    // Runs even when the ratio of A1 was unchanged, so a follower that had drifted apart is
    // brought back in line.
    if (i == 0 && (mode == RATIOS_CONFIG_ALL_SAME || mode == RATIOS_CONFIG_NEUTRAL_APART)) {
        const uint8_t last = mode == RATIOS_CONFIG_ALL_SAME ? 3 : 2;
        for (uint8_t k = 1; k <= last; ++k) {
            if (m_channels[k].ratio != ratio) {
                m_channels[k].ratio = ratio;
                emit newRatiosA(k, ratio);
            }
        }
    }
    return NxSection::ACCEPTED;
}

// Checks the index but not the type, so an unfamiliar type is stored, and fRatioA() then gives 0
// for it. Only the type signal is sent; the settings that go with the type are announced by the
// next setSensorStatus().
int NxConfSensorsRatios::setSensorType(unsigned char i, NxSensorType const& type)
{
    if (i >= NB_A)
        return NxSection::INVALID;
    return NxSection::store(m_channels[i].type, type, [this, i](NxSensorType t) { emit newSensorType(i, t); });
}

int NxConfSensorsRatios::setSensorStatus(unsigned char i, NxSensorStatus const& status)
{
    if (i >= NB_A)
        return NxSection::INVALID;
    NxCurrentChannel& c = m_channels[i];
    // A known sensor is let through even when the status is the same, because the type may have
    // changed in between. Otherwise, replacing one known sensor by another would send no newSensor
    // signal.
    if (c.status == status && status != SENSOR_STATUS_KNOWN)
        return NxSection::ACCEPTED;
    c.status = status;
    emit newSensorStatus(i, status);
    emit newSensor(i, status, c.type);
    // The mode itself has not changed. It is sent again with the sensor so that listeners on the
    // mode are also updated.
    emit newRatiosAConfig(m_ratiosAConfig);
    emit sensorInversionSignalForDisplay(i, c.inversion);
    // Sends the stored setting that matters for this type and nothing for types with a fixed
    // factor. These signals repeat a value for display, while the "new" signals of the setters
    // report a change.
    if (isRatioType(c.type))
        emit ratiosASignalForDisplay(i, c.ratio);
    else if (c.type == SENSOR_TYPE_FLEX)
        emit rangeFlexSignalForDisplay(i, c.rangeFlex);
    else if (c.type == SENSOR_TYPE_KH70)
        emit transducerKH70SignalForDisplay(i, c.transducerKH70);
    return NxSection::ACCEPTED;
}

int NxConfSensorsRatios::setSensorInversion(unsigned char i, bool inversion)
{
    if (i >= NB_A)
        return NxSection::INVALID;
    return NxSection::store(m_channels[i].inversion, inversion,
                            [this, i](bool v) { emit newSensorInversion(i, v); });
}

int NxConfSensorsRatios::setTransducerKH70(unsigned char i, NxTransducerKH70 const& choice)
{
    // The choice is compared with both permitted values, so a number read from a document that
    // matches neither is refused.
    if (i >= NB_A || (choice != KH70_10MV_PER_A && choice != KH70_100MV_PER_A))
        return NxSection::INVALID;
    return NxSection::store(m_channels[i].transducerKH70, choice,
                            [this, i](NxTransducerKH70 v) { emit newTransducerKH70(i, v); });
}

int NxConfSensorsRatios::setRangeFlex(unsigned char i, NxRangeFlex const& range)
{
    // An accepted range lies between the two ends, both included; fRatioA() has a case for the
    // ranges 100 A, 1 kA and 10 kA.
    if (i >= NB_A || range < RANGE_FLEX_100A || range > RANGE_FLEX_10KA)
        return NxSection::INVALID;
    return NxSection::store(m_channels[i].rangeFlex, range, [this, i](NxRangeFlex v) { emit newRangeFlex(i, v); });
}

// ---- document ----

QString NxConfSensorsRatios::toUnicode(QString const& text)
{
    QString out;
    out.reserve(text.size() * 6);
    for (const QChar c : text)
        out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

// Describes the ratio fields for whoever edits the document. These limits are text for the reader
// of the document and are not applied when it is read back: there, NxVoltageRatio::isValid()
// decides, by way of the setters.
void NxConfSensorsRatios::writeRatioDesc(QJsonObject& json) const
{
    json.insert(KEY_PRIMARY, QJsonObject{{KEY_FORMAT, QStringLiteral("uint32")},
                                         {KEY_MAX, 99999},
                                         {KEY_MIN, 1},
                                         {KEY_UNIT, QStringLiteral("V/kV/MV")}});
    json.insert(KEY_PRIMARY_SQRT3, QJsonObject{{KEY_FORMAT, QStringLiteral("Boolean")}});
    json.insert(KEY_PRIMARY_SCALE, QJsonObject{{QStringLiteral("AllowedChars"), QStringLiteral(" kM")},
                                               {KEY_FORMAT, QStringLiteral("UnicodeString")},
                                               {QStringLiteral("MaxLength"), 1},
                                               {QStringLiteral("MinLength"), 1}});
    json.insert(KEY_SECONDARY, QJsonObject{{KEY_FORMAT, QStringLiteral("uint16")},
                                           {KEY_MIN, 1},
                                           {KEY_MAX, 10000},
                                           {KEY_UNIT, QStringLiteral("V")}});
    json.insert(KEY_SECONDARY_SQRT3, QJsonObject{{KEY_FORMAT, QStringLiteral("Boolean")}});
}

void NxConfSensorsRatios::writeRatio(QJsonObject& json, NxVoltageRatio const& ratio) const
{
    // A plain volt scale is written as one space, not as an empty text, to agree with the
    // description, which asks for exactly one character out of " kM".
    QString scale = QStringLiteral(" ");
    if (ratio.primaryScale == RATIOS_SCALE_KILO)
        scale = QStringLiteral("k");
    else if (ratio.primaryScale == RATIOS_SCALE_MEGA)
        scale = QStringLiteral("M");
    // The 64-bit cast keeps a large unsigned primary from turning negative in the document.
    json.insert(KEY_PRIMARY, qint64(ratio.primary));
    json.insert(KEY_PRIMARY_SQRT3, ratio.primaryDividedBySqrt3);
    json.insert(KEY_PRIMARY_SCALE, scale);
    json.insert(KEY_SECONDARY, int(ratio.secondary));
    json.insert(KEY_SECONDARY_SQRT3, ratio.secondaryDividedBySqrt3);
}

namespace {
// Documents always carry mode 4: every channel's value is written in full.
constexpr int WRITTEN_MODE = 4;
} // namespace

void NxConfSensorsRatios::writeRatiosV(QJsonObject& json) const
{
    // One description serves the whole group, next to the values, instead of being repeated for
    // each channel.
    QJsonObject desc;
    writeRatioDesc(desc);
    QJsonObject values;
    for (int i = 0; i < NB_V; ++i) {
        QJsonObject r;
        writeRatio(r, m_ratiosV[size_t(i)]);
        values.insert(V_CHANNELS[i], r);
    }
    // The mode in memory is not written. Since the ratios of followers are written in full,
    // reading the document back gives the same ratios with every channel independent.
    json.insert(KEY_RATIOS_V,
                QJsonObject{{KEY_MODE, QJsonObject{{KEY_AVAILABLE_RO, toArray(tpo_g_VRatiosTuningType)},
                                                   {KEY_VALUE, WRITTEN_MODE}}},
                            {KEY_RATIOS, QJsonObject{{KEY_DESC, desc}, {KEY_VALUES, values}}}});
}

void NxConfSensorsRatios::writeRatiosU(QJsonObject& json) const
{
    QJsonObject desc;
    writeRatioDesc(desc);
    QJsonObject values;
    for (int i = 0; i < NB_U; ++i) {
        QJsonObject r;
        writeRatio(r, m_ratiosU[size_t(i)]);
        values.insert(U_CHANNELS[i], r);
    }
    json.insert(KEY_RATIOS_U,
                QJsonObject{{KEY_MODE, QJsonObject{{KEY_AVAILABLE_RO, toArray(tpo_g_URatiosTuningType)},
                                                   {KEY_VALUE, WRITTEN_MODE}}},
                            {KEY_RATIOS, QJsonObject{{KEY_DESC, desc}, {KEY_VALUES, values}}}});
}

void NxConfSensorsRatios::writeSensorsRatiosA(QJsonObject& json) const
{
    // The enumerated settings are listed as numbered texts, while the values below hold the bare
    // numbers. The primary limit of 60000 fits the 16 bits the reader keeps.
    const QJsonObject desc{
        {KEY_STATUS, QJsonObject{{KEY_AVAILABLE, toArray(tpo_g_sensorStatus)}}},
        {KEY_TYPE, QJsonObject{{KEY_AVAILABLE, toArray(tpo_g_sensorType)}}},
        {KEY_INVERSION, QJsonObject{{KEY_FORMAT, QStringLiteral("Boolean")}}},
        {KEY_RATIO_PRIMARY, QJsonObject{{KEY_FORMAT, QStringLiteral("uint16")},
                                        {KEY_MIN, 1},
                                        {KEY_MAX, 60000},
                                        {KEY_UNIT, QStringLiteral("A")}}},
        {KEY_RATIO_SECONDARY, QJsonObject{{KEY_AVAILABLE, toArray(tpo_g_ARatioDivisor)},
                                          {KEY_FORMAT, QStringLiteral("uint8")},
                                          {KEY_UNIT, QStringLiteral("A")}}},
        {KEY_KH70, QJsonObject{{KEY_AVAILABLE, toArray(tpo_g_kh70Transducer)}}},
        {KEY_FLEX, QJsonObject{{KEY_AVAILABLE, toArray(tpo_g_flexRange)}}}};
    QJsonObject values;
    for (int i = 0; i < NB_A; ++i) {
        const NxCurrentChannel& c = m_channels[size_t(i)];
        // The casts turn the enumeration wrappers into plain integers, so that JSON numbers are
        // written. Despite the "_RO" in their keys, status and type are required and stored again
        // by readSensorsRatiosA().
        values.insert(A_CHANNELS[i], QJsonObject{{KEY_STATUS, int(uint8_t(c.status))},
                                                 {KEY_TYPE, int(uint8_t(c.type))},
                                                 {KEY_INVERSION, c.inversion},
                                                 {KEY_RATIO_PRIMARY, int(c.ratio.primary)},
                                                 {KEY_RATIO_SECONDARY, int(c.ratio.secondary)},
                                                 {KEY_KH70, int(uint8_t(c.transducerKH70))},
                                                 {KEY_FLEX, int(uint8_t(c.rangeFlex))}});
    }
    // The current group keeps its channels under "Parameters", where the voltage groups use
    // "Ratios"; the reader depends on this difference.
    json.insert(KEY_SENSORS_A,
                QJsonObject{{KEY_MODE, QJsonObject{{KEY_AVAILABLE_RO, toArray(tpo_g_ARatiosTuningType)},
                                                   {KEY_VALUE, WRITTEN_MODE}}},
                            {KEY_PARAMETERS, QJsonObject{{KEY_DESC, desc}, {KEY_VALUES, values}}}});
}

void NxConfSensorsRatios::write(QJsonObject& json) const
{
    writeRatiosV(json);
    writeRatiosU(json);
    writeSensorsRatiosA(json);
}

int NxConfSensorsRatios::read(QJsonObject const& json) { return NxSection::read(*this, json); }

int NxConfSensorsRatios::_read(QJsonObject const& json)
{
    // The three groups are checked before the first is read, so a document that lacks one is
    // refused before a setting is touched. An error inside a later group leaves the earlier groups
    // as they were read.
    int rc = checkObjects(json, {KEY_RATIOS_V, KEY_RATIOS_U, KEY_SENSORS_A});
    if (rc == NxSection::ACCEPTED)
        rc = readRatiosV(json.value(KEY_RATIOS_V).toObject());
    if (rc == NxSection::ACCEPTED)
        rc = readRatiosU(json.value(KEY_RATIOS_U).toObject());
    if (rc == NxSection::ACCEPTED)
        rc = readSensorsRatiosA(json.value(KEY_SENSORS_A).toObject());
    return rc;
}

int NxConfSensorsRatios::readRatio(QJsonObject const& json, NxVoltageRatio& ratio)
{
    // "PrimaryScale" is missing from this list because it is optional. On failure the function
    // returns before it writes to the ratio.
    for (const QString& k : {KEY_PRIMARY, KEY_PRIMARY_SQRT3, KEY_SECONDARY, KEY_SECONDARY_SQRT3})
        if (!json.contains(k))
            return NxSection::KEY_MISSING;
    if (!json.value(KEY_PRIMARY).isDouble() || !json.value(KEY_SECONDARY).isDouble() ||
        !json.value(KEY_PRIMARY_SQRT3).isBool() || !json.value(KEY_SECONDARY_SQRT3).isBool())
        return NxSection::WRONG_TYPE;
    ratio.primary = truncatedUnsigned(json.value(KEY_PRIMARY));
    // A scale that is absent or not a string means kilo, but a string other than "k" or "M", such
    // as the written space, means plain volts.
    ratio.primaryScale = RATIOS_SCALE_KILO;
    const QJsonValue scale = json.value(KEY_PRIMARY_SCALE);
    if (scale.isString()) {
        const QString s = scale.toString();
        ratio.primaryScale = s == QLatin1String("k")   ? RATIOS_SCALE_KILO
                             : s == QLatin1String("M") ? RATIOS_SCALE_MEGA
                                                       : RATIOS_SCALE_UNIT;
    }
    ratio.primaryDividedBySqrt3 = json.value(KEY_PRIMARY_SQRT3).toBool();
    // The low 16 bits are kept and the range is judged later on what is left: 65636 becomes 100.
    ratio.secondary = uint16_t(truncatedUnsigned(json.value(KEY_SECONDARY)));
    ratio.secondaryDividedBySqrt3 = json.value(KEY_SECONDARY_SQRT3).toBool();
    return NxSection::ACCEPTED;
}

namespace {
// The shared part of "RatiosV" and "RatiosU": mode set directly, channel ratios read.
template <typename SetRatio>
int readVoltageGroup(QJsonObject const& json, const QStringList& channels, NxRatiosConfig& mode,
                     int (*readRatio)(QJsonObject const&, NxVoltageRatio&), SetRatio setRatio)
{
    int rc = checkObjects(json, {KEY_RATIOS, KEY_MODE});
    if (rc != NxSection::ACCEPTED)
        return rc;
    int value = 0;
    rc = readMode(json.value(KEY_MODE).toObject(), value);
    if (rc != NxSection::ACCEPTED)
        return rc;
    // Writes the caller's mode directly, without the mode setter, so no mode signal is sent and no
    // ratio is copied. A number outside the range leaves the previous mode in force, and the steps
    // below then work with that one.
    if (value >= RATIOS_CONFIG_ALL_1_1 && value <= RATIOS_CONFIG_EACH)
        mode = NxRatiosConfig(RatiosConfig(value));
    const QJsonObject ratios = json.value(KEY_RATIOS).toObject();
    if (!ratios.contains(KEY_VALUES))
        return NxSection::KEY_MISSING;
    if (!ratios.value(KEY_VALUES).isObject())
        return NxSection::WRONG_TYPE;
    const QJsonObject values = ratios.value(KEY_VALUES).toObject();
    rc = checkObjects(values, channels);
    if (rc != NxSection::ACCEPTED)
        return rc;
    // The channels are first read into this list and stored afterwards, so an unreadable fourth
    // channel does not leave the first three changed.
    std::vector<NxVoltageRatio> read(size_t(channels.size()));
    // At 1/1 the channel objects must be present but their contents are not looked at; the
    // default-constructed entries go to the setter instead.
    if (mode != RATIOS_CONFIG_ALL_1_1) {
        for (int i = 0; i < channels.size(); ++i) {
            rc = readRatio(values.value(channels[i]).toObject(), read[size_t(i)]);
            if (rc != NxSection::ACCEPTED)
                return rc;
        }
    }
    for (int i = 0; i < channels.size(); ++i) {
        rc = setRatio(uint8_t(i), read[size_t(i)]);
        if (rc != NxSection::ACCEPTED)
            return rc;
    }
    return NxSection::ACCEPTED;
}
} // namespace

int NxConfSensorsRatios::readRatiosV(QJsonObject const& json)
{
    // Passing readRatio as an ordinary function pointer requires it to stay a static member. The
    // lambda supplies the object for the setter.
    return readVoltageGroup(json, V_CHANNELS, m_ratiosVConfig, &NxConfSensorsRatios::readRatio,
                            [this](uint8_t i, NxVoltageRatio const& r) { return setRatioV(i, r); });
}

int NxConfSensorsRatios::readRatiosU(QJsonObject const& json)
{
    return readVoltageGroup(json, U_CHANNELS, m_ratiosUConfig, &NxConfSensorsRatios::readRatio,
                            [this](uint8_t i, NxVoltageRatio const& r) { return setRatioU(i, r); });
}

int NxConfSensorsRatios::readSensorsRatiosA(QJsonObject const& json)
{
    int rc = checkObjects(json, {KEY_PARAMETERS, KEY_MODE});
    if (rc != NxSection::ACCEPTED)
        return rc;
    int value = 0;
    rc = readMode(json.value(KEY_MODE).toObject(), value);
    if (rc != NxSection::ACCEPTED)
        return rc;
    const QJsonObject parameters = json.value(KEY_PARAMETERS).toObject();
    if (!parameters.contains(KEY_VALUES))
        return NxSection::KEY_MISSING;
    if (!parameters.value(KEY_VALUES).isObject())
        return NxSection::WRONG_TYPE;
    const QJsonObject values = parameters.value(KEY_VALUES).toObject();
    rc = checkObjects(values, A_CHANNELS);
    if (rc != NxSection::ACCEPTED)
        return rc;
    // A number outside the range falls back to the 1/1 mode here, whereas the voltage groups keep
    // their previous mode.
    if (value < RATIOS_CONFIG_ALL_1_1 || value > RATIOS_CONFIG_EACH)
        value = RATIOS_CONFIG_ALL_1_1;
    // Unlike the voltage groups, this uses the mode setter, so the mode is announced and a shared
    // ratio may be spread before the channels are read. It comes after the checks on the channel
    // objects, so a document without one of them does not change the mode.
    rc = setRatiosAConfig(NxRatiosConfig(RatiosConfig(value)));
    if (rc != NxSection::ACCEPTED)
        return rc;

    for (uint8_t i = 0; i < NB_A; ++i) {
        const QJsonObject c = values.value(A_CHANNELS[i]).toObject();
        // Each channel is checked just before it is stored. If A3 lacks a key, A1 and A2 have
        // already been taken over. The presence of the seven keys comes before their types, as in
        // checkObjects().
        for (const QString& k :
             {KEY_RATIO_PRIMARY, KEY_RATIO_SECONDARY, KEY_KH70, KEY_FLEX, KEY_INVERSION, KEY_STATUS, KEY_TYPE})
            if (!c.contains(k))
                return NxSection::KEY_MISSING;
        for (const QString& k : {KEY_RATIO_PRIMARY, KEY_RATIO_SECONDARY, KEY_KH70, KEY_FLEX, KEY_STATUS, KEY_TYPE})
            if (!c.value(k).isDouble())
                return NxSection::WRONG_TYPE;
        if (!c.value(KEY_INVERSION).isBool())
            return NxSection::WRONG_TYPE;
        auto number = [&c](const QString& k) { return NxSettingReader::toInt32(c.value(k)); };
        // The order matters twice. The type comes before the status, because setSensorStatus()
        // chooses its signals by type. The ratio comes last, because it is the step that may
        // answer NOT_ALLOWED, and a step placed after it would be skipped for such a channel.
        const std::function<int()> steps[] = {
            [&] { return setSensorType(i, NxSensorType(number(KEY_TYPE))); },
            [&] { return setSensorInversion(i, c.value(KEY_INVERSION).toBool()); },
            [&] { return setSensorStatus(i, NxSensorStatus(number(KEY_STATUS))); },
            [&] { return setTransducerKH70(i, NxTransducerKH70(number(KEY_KH70))); },
            [&] { return setRangeFlex(i, NxRangeFlex(number(KEY_FLEX))); },
            [&] {
                // The primary is cut to 16 bits and the secondary to 8 before the ratio is built,
                // and setRatioA() then judges the result. Currents have no scale of their own in
                // the document, so the unit scale is fixed.
                return setRatioA(i, NxCurrentRatio(unsigned(uint16_t(number(KEY_RATIO_PRIMARY))),
                                                   (unsigned short)(uint8_t(number(KEY_RATIO_SECONDARY))),
                                                   RATIOS_SCALE_UNIT));
            },
        };
        // With one shared ratio, A1 passes its ratio on to the others. For A2 the first five steps
        // are stored, the ratio step answers NOT_ALLOWED, and reading goes on with A3. Other
        // refusals end the whole reading with that code.
        for (const auto& step : steps) {
            const int answer = step();
            if (answer == NxSection::NOT_ALLOWED)
                break; // this channel follows another one; the next channel is read
            if (answer != NxSection::ACCEPTED)
                return answer;
        }
    }
    return NxSection::ACCEPTED;
}

} // namespace NxConf
