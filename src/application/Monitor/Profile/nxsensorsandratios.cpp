/*
 * Loads the voltage and current channel records with one sharing mode per family, then answers
 * queries by combining the two. Voltage ratios are resolved through GetVRatiosChanInfo(), which
 * decides whether a channel uses 1, its own record or that of channel 1. For currents, the FLEX
 * range and the Kh70 setting follow the grouping through GetPhaseLookupFromChanGrouping(), while
 * sensor type, status and ratio come from the channel's own record. Setters write the record of
 * the channel they are given, whatever the mode. The text methods at the end of each group build
 * on these queries.
 */
#include "Monitor/Profile/nxsensorsandratios.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_sensorsClassName = QStringLiteral("NxSensorsAndRatios");
const QString tc_c_sensorsRatiosU = QStringLiteral("RatiosU");
const QString tc_c_sensorsRatiosV = QStringLiteral("RatiosV");
const QString tc_c_sensorsSensorsA = QStringLiteral("SensorsRatiosA");
const QString tc_c_sensorsMode = QStringLiteral("RatiosConfiguration");
const QString tc_c_sensorsValue = QStringLiteral("Value");
const QString tc_c_sensorsValues = QStringLiteral("Values");
// The position of a name in these tables is the index of its record, so the neutral comes last:
// "VN" fills m_v[3] and "AN" fills m_a[3].
const char* const tc_c_sensorsVChannels[] = {"V1", "V2", "V3", "VN"};
const char* const tc_c_sensorsUChannels[] = {"U1", "U2", "U3"};
const char* const tc_c_sensorsAChannels[] = {"A1", "A2", "A3", "AN"};

template <typename T> void sensorsLogInfo(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_sensorsClassName, format, value);
}

// The family's "RatiosConfiguration" → "Value", 1 when there is none.
int sensorsModeOf(QJsonObject const& family)
{
    // A gap at any level ends here as undefined, since toObject() turns a missing node into an
    // empty object. An explicit null is not undefined and goes through the conversion instead.
    const QJsonValue v = family.value(tc_c_sensorsMode).toObject().value(tc_c_sensorsValue);
    return v.isUndefined() ? 1 : NxConf::NxSettingReader::toInt32(v);
}

QString sensorsRatioText(double ratio)
{
    return GetStringFloatingPointSignificantDigits(ratio, 4);
}

} // namespace

NxSensorsAndRatios::NxSensorsAndRatios()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_sensorsClassName);
}

void NxSensorsAndRatios::Init()
{
    // With both voltage modes one-to-one, the voltage ratio in use is 1 whatever the records hold.
    m_vMode = RatiosOneToOne;
    m_uMode = RatiosOneToOne;
    m_aGrouping = RatiosAllFromChan1;
    m_v[0].Init();
    m_a[0].Init();
    // U has no fourth record, so record 0 of V and A is set before the loop and U runs one index
    // behind them.
    for (int k = 1; k <= 3; ++k) {
        m_u[k - 1].Init();
        m_v[k].Init();
        m_a[k].Init();
    }
}

void NxSensorsAndRatios::LoadFromJSON(QJsonObject const& sensorsRatios)
{
    // A family missing from the document is still read, as an empty object, and its
    // "RatiosConfiguration" then counts as 1.
    LoadFromJSON_EVUI(sensorsRatios.value(tc_c_sensorsRatiosU).toObject(), VuipU);
    LoadFromJSON_EVUI(sensorsRatios.value(tc_c_sensorsRatiosV).toObject(), VuipV);
    LoadFromJSON_EVUI(sensorsRatios.value(tc_c_sensorsSensorsA).toObject(), VuipI);
}

void NxSensorsAndRatios::LoadFromJSON_EVUI(QJsonObject const& family, VUIPType type)
{
    switch (type) {
    case VuipV: {
        const QJsonObject values = family.value(QStringLiteral("Ratios")).toObject().value(tc_c_sensorsValues).toObject();
        for (int i = 0; i < NUM_V; ++i)
            m_v[i].LoadFromJSON(values.value(QLatin1String(tc_c_sensorsVChannels[i])).toObject());
        m_vMode = quint8(sensorsModeOf(family));
        break;
    }
    case VuipU: {
        const QJsonObject values = family.value(QStringLiteral("Ratios")).toObject().value(tc_c_sensorsValues).toObject();
        for (int i = 0; i < NUM_U; ++i)
            m_u[i].LoadFromJSON(values.value(QLatin1String(tc_c_sensorsUChannels[i])).toObject());
        // Without a neutral both sharing modes take every channel from channel 1.
        const int mode = sensorsModeOf(family);
        m_uMode = quint8(mode == RatiosAllFromChan1 ? RatiosPhasesFromChan1 : mode);
        break;
    }
    case VuipI: {
        const QJsonObject values = family.value(QStringLiteral("Parameters")).toObject().value(tc_c_sensorsValues).toObject();
        for (int i = 0; i < NUM_A; ++i)
            m_a[i].LoadFromJSON(values.value(QLatin1String(tc_c_sensorsAChannels[i])).toObject());
        const int mode = sensorsModeOf(family);
        // The current lookup has no case for one-to-one and would log and fall back to channel 1
        // for every channel. It is stored as phases sharing channel 1, which leaves the neutral
        // its own record.
        m_aGrouping = quint8(mode == RatiosOneToOne ? RatiosPhasesFromChan1 : mode);
        // This runs once all four records are read. The status itself is kept, so
        // GetStrProbePhaseExtraStatus() can still give the text of status 1 for a channel whose
        // type was cleared.
        for (NxAChannelRatiosAndDivisors& a : m_a)
            if (a.sensorStatus == 1 || a.sensorStatus == 2)
                a.sensorType = SensorTypeNone;
        break;
    }
    default:
        break;
    }
}

void NxSensorsAndRatios::SetToCorrectValues()
{
    m_v[0].SetToCorrectValues();
    m_a[0].SetToCorrectValues();
    // V and A run one index ahead of U: k = 2 reaches m_u[2], m_v[3] and m_a[3].
    for (int k = 0; k < NUM_U; ++k) {
        m_u[k].SetToCorrectValues();
        m_v[k + 1].SetToCorrectValues();
        m_a[k + 1].SetToCorrectValues();
    }
}

NxUserProfileVoltageChannelRatiosAndDivisors const& NxSensorsAndRatios::GetVRecord(unsigned channel) const
{
    return vRecord(true, channel);
}

NxUserProfileVoltageChannelRatiosAndDivisors const& NxSensorsAndRatios::GetURecord(unsigned channel) const
{
    return vRecord(false, channel);
}

NxAChannelRatiosAndDivisors const& NxSensorsAndRatios::GetARecord(unsigned channel) const
{
    // An index past the end gives the last record, so channel 7 reads the neutral's. The grouping
    // plays no part here.
    return m_a[std::min<unsigned>(channel, NUM_A - 1)];
}

NxUserProfileVoltageChannelRatiosAndDivisors& NxSensorsAndRatios::vRecord(bool isV, unsigned channel)
{
    // The index is limited to the chosen family: channel 3 is the neutral for V, but for U it
    // gives the third record, U3.
    return isV ? m_v[std::min<unsigned>(channel, NUM_V - 1)] : m_u[std::min<unsigned>(channel, NUM_U - 1)];
}

NxUserProfileVoltageChannelRatiosAndDivisors const& NxSensorsAndRatios::vRecord(bool isV, unsigned channel) const
{
    return isV ? m_v[std::min<unsigned>(channel, NUM_V - 1)] : m_u[std::min<unsigned>(channel, NUM_U - 1)];
}

NxAChannelRatiosAndDivisors& NxSensorsAndRatios::aRecord(unsigned channel)
{
    return m_a[std::min<unsigned>(channel, NUM_A - 1)];
}

// Reports how a voltage channel finds its ratio. Callers must test oneToOne first, because
// fromChan1 is also true in that mode. When the phases share channel 1, channel 2 gives true and
// the neutral false; a mode outside the known ones counts as taken from channel 1.
void NxSensorsAndRatios::GetVRatiosChanInfo(bool isV, unsigned channel, bool& oneToOne, bool& fromChan1) const
{
    const quint8 mode = isV ? m_vMode : m_uMode;
    oneToOne = mode == RatiosOneToOne;
    if (mode == RatiosPhasesFromChan1)
        fromChan1 = channel != ChanNeutral;
    else
        fromChan1 = mode != RatiosEachOwn;
}

bool NxSensorsAndRatios::GetVRatiosChanInfo1To1(bool isV) const
{
    return (isV ? m_vMode : m_uMode) == RatiosOneToOne;
}

double NxSensorsAndRatios::GetVoltageRatioInUse(bool isV, unsigned channel) const
{
    bool oneToOne = false;
    bool fromChan1 = false;
    GetVRatiosChanInfo(isV, channel, oneToOne, fromChan1);
    if (oneToOne)
        return 1.0;
    // Sharing only redirects the index to record 0; the channel's own record keeps its ratio and
    // counts again if the mode changes.
    return vRecord(isV, fromChan1 ? 0 : channel).GetRatio();
}

QString NxSensorsAndRatios::GetVoltageRatioInUseString(bool isV, unsigned numChannels, bool withLabel,
                                                       bool showUnity) const
{
    // Zero channels are treated as one, and the upper bound keeps the name tables below within
    // range.
    const unsigned n = std::clamp<unsigned>(numChannels, 1, isV ? NUM_V : NUM_U);
    const double first = GetVoltageRatioInUse(isV, 0);
    bool allEqual = true;
    // The comparison is exact and uses the ratios in use, not the stored ones. Channels that share
    // channel 1 always agree, while ratios that differ only beyond the four digits shown are
    // listed separately.
    for (unsigned c = 1; c < n; ++c)
        allEqual = allEqual && GetVoltageRatioInUse(isV, c) == first;
    if (allEqual) {
        // One common ratio is written once. A common ratio of 1 gives an empty text unless
        // showUnity asks for it.
        if (first != 1.0)
            return withLabel ? FormatStringWithDoubleSignificantDigits(isV ? 6535 : 6536, first, 4) : sensorsRatioText(first);
        return showUnity ? GetResourceString(6534) : QString();
    }
    static const int vNames[] = {6531, 6532, 6533};
    static const int uNamesKX[] = {1801, 1802, 1803};
    static const int uNames[] = {2601, 2602, 2603};
    QString text;
    // Each entry ends with a space and the separator follows it, so two channels a and b with
    // ratios r and s read "a = r ; b = s ;", after the label if there is one.
    for (unsigned c = 0; c < n; ++c) {
        if (c == 0 && withLabel)
            text += GetResourceString(isV ? 6537 : 6538) + QLatin1Char(' ');
        if (c > 0)
            text += QLatin1String("; ");
        int name = 0;
        // Only the V family can reach index 3, the neutral, whose name depends on the conventions
        // as the U names do.
        if (isV)
            name = c < 3 ? vNames[c] : (GetIsKX_Version() ? 6500 : 6501);
        else
            name = GetIsKX_Version() ? uNamesKX[c] : uNames[c];
        text +=
            GetResourceString(name) + QLatin1String(" = ") + sensorsRatioText(GetVoltageRatioInUse(isV, c)) + QLatin1Char(' ');
    }
    return text + QLatin1Char(';');
}

// With phases sharing channel 1, channel 2 is looked up in record 0 and the neutral in its own.
// The results are used directly as indices into m_a, so each case must stay below NUM_A.
unsigned NxSensorsAndRatios::GetPhaseLookupFromChanGrouping(unsigned channel) const
{
    switch (m_aGrouping) {
    case RatiosPhasesFromChan1:
        return channel == ChanNeutral ? ChanNeutral : 0;
    case RatiosEachOwn:
        return std::min<unsigned>(channel, NUM_A - 1);
    case RatiosAllFromChan1:
        return 0;
    // SetCurrentChanGrouping() stores any number, so a mode without a case can get here; it is
    // logged and treated as taken from channel 1.
    default:
        sensorsLogInfo("invalid phase lookup {}", int(m_aGrouping));
        return 0;
    }
}

// Reads the channel's own record, without the grouping lookup.
SensorType NxSensorsAndRatios::GetCurrentSensor(unsigned channel) const
{
    return SensorType(GetARecord(channel).sensorType);
}

void NxSensorsAndRatios::GetAllCurrentSensors(SensorType out[NUM_A]) const
{
    for (unsigned c = 0; c < NUM_A; ++c)
        out[c] = GetCurrentSensor(c);
}

// Compares with a list filled earlier by GetAllCurrentSensors(). The parameter is a plain pointer,
// so the caller must supply NUM_A entries; the neutral is compared too, whatever the connection.
bool NxSensorsAndRatios::GetAllCurrentSensorsUnchanged(SensorType const sensors[NUM_A]) const
{
    for (unsigned c = 0; c < NUM_A; ++c)
        if (GetCurrentSensor(c) != sensors[c])
            return false;
    return true;
}

bool NxSensorsAndRatios::GetAnyCurrentSensorIncludes(SensorType type) const
{
    for (unsigned c = 0; c < NUM_A; ++c)
        if (GetCurrentSensor(c) == type)
            return true;
    return false;
}

bool NxSensorsAndRatios::GetIsKh70SetTo10mVPerA(unsigned channel) const
{
    return m_a[GetPhaseLookupFromChanGrouping(channel)].kh70Transducer == 1;
}

void NxSensorsAndRatios::SetKh70Ratio(bool is10mVPerA, unsigned channel)
{
    // This writes the channel's own record, but the getter follows the grouping: when all channels
    // follow channel 1, only a write to channel 0 changes what is read back. SetFLEXRange() works
    // the same way.
    aRecord(channel).kh70Transducer = is10mVPerA ? 1 : 2;
}

quint8 NxSensorsAndRatios::GetFLEXRange(unsigned channel) const
{
    return m_a[GetPhaseLookupFromChanGrouping(channel)].flexRange;
}

void NxSensorsAndRatios::SetFLEXRange(quint8 range, unsigned channel)
{
    aRecord(channel).flexRange = range;
}

bool NxSensorsAndRatios::GetIfSensorSupportsADC(unsigned) const
{
    return false;
}

bool NxSensorsAndRatios::GetIfNoSensor(unsigned channel) const
{
    NxAChannelRatiosAndDivisors const& a = GetARecord(channel);
    if (a.sensorType == SensorTypeNone)
        return true;
    // A known type still counts as no sensor when its status is 1. Types outside the range are
    // logged and count as no sensor too.
    if (a.sensorType >= 2 && a.sensorType <= SensorTypeLast)
        return a.sensorStatus == 1;
    sensorsLogInfo("invalid sensor type {}", int(a.sensorType));
    return true;
}

double NxSensorsAndRatios::GetCurrentRatio(unsigned channel) const
{
    NxAChannelRatiosAndDivisors const& a = GetARecord(channel);
    bool flag = false;
    // Only types 4 and 10 give a ratio other than 1, even if the probe type uses one. A zero
    // secondary also gives 1 rather than a division by zero; 1000 over 5 gives 200.
    if (DoesProbeTypeUseRatio(SensorType(a.sensorType), flag) && (a.sensorType == 4 || a.sensorType == 10) &&
        a.ratioSecondary != 0)
        return double(a.ratioPrimary) / double(a.ratioSecondary);
    return 1.0;
}

void NxSensorsAndRatios::GetCurrentRatioComponents(unsigned channel, bool& usesRatio, bool& flag, quint32& primary,
                                                   quint32& secondary) const
{
    NxAChannelRatiosAndDivisors const& a = GetARecord(channel);
    // This call has to come first, as its result decides between the stored pair and 1 over 1. A
    // stored secondary of 0 is passed on, so callers that divide must check it.
    usesRatio = DoesProbeTypeUseRatio(SensorType(a.sensorType), flag);
    primary = usesRatio ? a.ratioPrimary : 1;
    secondary = usesRatio ? a.ratioSecondary : 1;
}

void NxSensorsAndRatios::GetCurrentRatioComponentsForConfig(unsigned channel, bool& usesRatio, bool& flag,
                                                            quint32& primary, quint32& secondary) const
{
    NxAChannelRatiosAndDivisors const& a = GetARecord(channel);
    usesRatio = DoesProbeTypeUseRatio(SensorType(a.sensorType), flag);
    // The stored pair is returned even when the probe type does not use it, unlike in
    // GetCurrentRatioComponents().
    primary = a.ratioPrimary;
    secondary = a.ratioSecondary;
}

void NxSensorsAndRatios::SetCurrentRatio(quint32 primary, quint32 secondary, unsigned channel)
{
    aRecord(channel).ratioPrimary = primary;
    aRecord(channel).ratioSecondary = secondary;
}

void NxSensorsAndRatios::SetCurrentChanGrouping(quint8 mode)
{
    // The mode is stored as given, without the replacement of one-to-one that loading makes.
    m_aGrouping = mode;
}

bool NxSensorsAndRatios::DoesCurrentProbeUseRatio(unsigned channel) const
{
    bool flag = false;
    return DoesProbeTypeUseRatio(GetCurrentSensor(channel), flag);
}

QString NxSensorsAndRatios::GetStrProbePhaseExtraStatus(unsigned channel) const
{
    switch (GetARecord(channel).sensorStatus) {
    case 0:
    // Status 2 gives no text although loading clears the sensor type for it; an unknown status
    // gives none either, but is logged.
    case 2:
        return QString();
    case 1:
        return GetResourceString(7498);
    case 3:
        return GetResourceString(7499);
    case 4:
        return GetResourceString(7450);
    default:
        sensorsLogInfo("invalid sensor status {}", int(GetARecord(channel).sensorStatus));
        return QString();
    }
}

QString NxSensorsAndRatios::GetStrProbesExtraStatus(unsigned numChannels) const
{
    unsigned n = numChannels;
    if (n > NUM_A) {
        sensorsLogInfo("invalid number of phases {}", n);
        n = NUM_A;
    }
    QString texts[NUM_A];
    bool allEmpty = true;
    bool allEqual = true;
    for (unsigned c = 0; c < n; ++c) {
        texts[c] = GetStrProbePhaseExtraStatus(c);
        allEmpty = allEmpty && texts[c].isEmpty();
        // Entry 0 is filled before its first comparison, with itself. With no channels the loop is
        // skipped and the result is empty.
        allEqual = allEqual && texts[c] == texts[0];
    }
    if (allEmpty)
        return QString();
    if (allEqual)
        return texts[0];
    QString text;
    // Once the texts differ, every channel is listed, including those without a status, which show
    // nothing after the equals sign.
    for (unsigned c = 0; c < n; ++c)
        text += GetCurrentPhaseName(c) + QLatin1String(" = ") + texts[c] + QLatin1Char(' ');
    return text;
}

} // namespace NxMonit
