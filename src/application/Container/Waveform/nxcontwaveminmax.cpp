/*
 * Keeps five figures per channel, the RMS value, its two extremes and the two peaks, and writes
 * them with the flags to JSON. Nothing is compared or computed here: the setters store what they
 * are given, through one checked helper. A figure that was never set reads as the error marker,
 * whereas an unknown channel answers a quiet NaN.
 */
#include "Container/Waveform/nxcontwaveminmax.h"

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxlog.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"

#include <QJsonObject>

namespace NxContainer {

namespace {
const char* const tc_c_minMaxUnknownChannel = "NxContWaveMinMax : Unknown channel";
// Bits of an IEEE 754 single precision quiet NaN: exponent all ones and the top mantissa bit set.
constexpr uint32_t tc_c_minMaxQuietNan = 0x7FC00000u;
} // namespace

NxContWaveMinMax::NxContWaveMinMax() : m_logger(NX_LOGGER("NxContWaveMinMax"))
{
    const float marker = NxNumericValue(__qerror_value).getFloat();
    // The five arrays have the same length, so bare pointers are enough; an array of another
    // length must not join this list.
    for (float* values : {m_rms, m_rmsMax, m_rmsMin, m_peakPlus, m_peakMinus}) {
        for (int c = 0; c < CHANNEL_COUNT; ++c)
            values[c] = marker;
    }
}

NxContWaveMinMax::~NxContWaveMinMax() = default;

int NxContWaveMinMax::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

void NxContWaveMinMax::store(float* values, ChannelIndex channel, float value)
{
    if (channel >= CHANNEL_COUNT)
        return reportUnknownIndex(m_logger, tc_c_minMaxUnknownChannel, __FILE__, __LINE__);
    values[channel] = value;
}

float NxContWaveMinMax::value(float const* values, ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, tc_c_minMaxUnknownChannel, __FILE__, __LINE__);
        // A NaN is unequal even to itself, so a caller has to test this answer with std::isnan and
        // not with ==.
        return NxNumericValue(tc_c_minMaxQuietNan).getFloat();
    }
    return values[channel];
}

void NxContWaveMinMax::write(QJsonObject& json) const
{
    uint16_t flags[CHANNEL_COUNT];
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        flags[c] = NxContainer::flag(ChannelIndex(c));
    struct Group {
        NxConf::GlobalType key;
        const char* literal;
        int count;
        const void* data;
        st_MP const* measures;
    };
    // Each group starts at the first channel of its kind and the step of 3 passed below leads to
    // the next phase. From A1, count 4 reads A1, A2, A3 and the neutral; U has no neutral, so a
    // count of 4 there would read past the array.
    const Group groups[] = {
        {NxConf::GT_Arms, nullptr, 4, &m_rms[A1], L123N_A_F},
        {NxConf::GT_Urms, nullptr, 3, &m_rms[U1], L123N_V_F},
        {NxConf::GT_Vrms, nullptr, 4, &m_rms[V1], L123N_V_F},
        {NxConf::GT_ArmsMax, nullptr, 4, &m_rmsMax[A1], L123N_A_F},
        {NxConf::GT_UrmsMax, nullptr, 3, &m_rmsMax[U1], L123N_V_F},
        {NxConf::GT_VrmsMax, nullptr, 4, &m_rmsMax[V1], L123N_V_F},
        {NxConf::GT_ArmsMin, nullptr, 4, &m_rmsMin[A1], L123N_A_F},
        {NxConf::GT_UrmsMin, nullptr, 3, &m_rmsMin[U1], L123N_V_F},
        {NxConf::GT_VrmsMin, nullptr, 4, &m_rmsMin[V1], L123N_V_F},
        {NxConf::GT_NONE, "ArmsPk+", 4, &m_peakPlus[A1], L123N_A_F},
        {NxConf::GT_NONE, "UrmsPk+", 3, &m_peakPlus[U1], L123N_V_F},
        {NxConf::GT_NONE, "VrmsPk+", 4, &m_peakPlus[V1], L123N_V_F},
        {NxConf::GT_NONE, "ArmsPk-", 4, &m_peakMinus[A1], L123N_A_F},
        {NxConf::GT_NONE, "UrmsPk-", 3, &m_peakMinus[U1], L123N_V_F},
        {NxConf::GT_NONE, "VrmsPk-", 4, &m_peakMinus[V1], L123N_V_F},
        {NxConf::GT_NONE, "Aflag", 4, &flags[A1], L123N_N_FLAG_16},
        {NxConf::GT_NONE, "Uflag", 3, &flags[U1], L123N_N_FLAG_16},
        {NxConf::GT_NONE, "Vflag", 4, &flags[V1], L123N_N_FLAG_16},
    };
    QMap<QString, QVariant> map;
    for (Group const& g : groups) {
        // Named by the literal if there is one, else by the text of the type. The call below gets
        // only a pointer into it.
        const QByteArray key = g.literal ? QByteArray(g.literal) : NxConf::NxGlobalType(g.key).toText().toLatin1();
        NxSerializer::jsonGroupWrite(
            map, NxSerializer::st_GMP{g.count, key.constData(), static_cast<const char*>(g.data), g.measures}, 3);
    }
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
