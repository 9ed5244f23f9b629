/*
 * Stores the phasor figures of the fundamentals and writes them to JSON as named groups. The
 * public setters and getters go through store and value, which take a first and an end index, so
 * arrays counted from 0 and from 1 share one range check. All figures start at the error marker,
 * and a getter with a bad index answers it as well.
 */
#include "Container/Waveform/nxcontwavefresnel.h"

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxlog.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"

#include <QJsonObject>

namespace NxContainer {

namespace {
const char* const tc_c_fresnelUnknownChannel = "NxContFresnel : Unknown channel";

float fresnelMarker()
{
    return NxNumericValue(__qerror_value).getFloat();
}

// The array length is deduced from the argument, so arrays of different sizes need no count; a
// plain pointer would not compile.
template <std::size_t N>
void fresnelFillMarker(float (&values)[N])
{
    for (float& v : values)
        v = fresnelMarker();
}
} // namespace

NxContWaveFresnel::NxContWaveFresnel() : m_logger(NX_LOGGER("NxContWaveFresnel"))
{
    fresnelFillMarker(m_fundamental);
    fresnelFillMarker(m_dephasing);
    fresnelFillMarker(m_dephasingVA);
    fresnelFillMarker(m_negativeSeqUnbRatio);
    fresnelFillMarker(m_zeroSeqUnbRatio);
}

NxContWaveFresnel::~NxContWaveFresnel() = default;

int NxContWaveFresnel::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

void NxContWaveFresnel::store(float* values, int first, int end, int index, float value)
{
    if (index < first || index >= end)
        return reportUnknownIndex(m_logger, tc_c_fresnelUnknownChannel, __FILE__, __LINE__);
    // Subtracting first turns the caller's index into a slot: for the ratios, with first 1 and end
    // 3, index 2 lands in slot 1, while 0 and 3 are refused above.
    values[index - first] = value;
}

float NxContWaveFresnel::value(float const* values, int first, int end, int index) const
{
    if (index < first || index >= end) {
        reportUnknownIndex(m_logger, tc_c_fresnelUnknownChannel, __FILE__, __LINE__);
        return fresnelMarker();
    }
    return values[index - first];
}

void NxContWaveFresnel::write(QJsonObject& json) const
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
        unsigned char stride;
    };
    // Channels are interleaved by phase, so a step of 3 from A1 collects A1, A2, A3 and, with
    // count 4, the neutral. The angles have no neutral entries, hence count 3. The voltage-current
    // shifts are stored per phase and use step 1.
    const Group groups[] = {
        {NxConf::GT_AbsA, nullptr, 4, &m_fundamental[A1], L123N_A_F, 3},
        {NxConf::GT_AbsU, nullptr, 3, &m_fundamental[U1], L123N_V_F, 3},
        {NxConf::GT_AbsV, nullptr, 4, &m_fundamental[V1], L123N_V_F, 3},
        {NxConf::GT_A_phi, nullptr, 3, &m_dephasing[A1], L123N_D_F, 3},
        {NxConf::GT_U_phi, nullptr, 3, &m_dephasing[U1], L123N_D_F, 3},
        {NxConf::GT_V_phi, nullptr, 3, &m_dephasing[V1], L123N_D_F, 3},
        {NxConf::GT_NONE, "Aflag", 4, &flags[A1], L123N_N_FLAG_16, 3},
        {NxConf::GT_NONE, "Uflag", 3, &flags[U1], L123N_N_FLAG_16, 3},
        {NxConf::GT_NONE, "Vflag", 4, &flags[V1], L123N_N_FLAG_16, 3},
        {NxConf::GT_VA_phi, nullptr, 3, m_dephasingVA, L123N_D_F, 1},
        {NxConf::GT_a2, nullptr, 1, &m_negativeSeqUnbRatio[0], &AUV_P_F[0], 1},
        {NxConf::GT_u2, nullptr, 1, &m_negativeSeqUnbRatio[1], &AUV_P_F[1], 1},
        {NxConf::GT_a0, nullptr, 1, &m_zeroSeqUnbRatio[0], &AUV_P_F[0], 1},
        {NxConf::GT_u0, nullptr, 1, &m_zeroSeqUnbRatio[1], &AUV_P_F[2], 1},
    };
    QMap<QString, QVariant> map;
    for (Group const& g : groups) {
        // Has to stay alive during the call below, which gets only a pointer to its bytes.
        const QByteArray key = g.literal ? QByteArray(g.literal) : NxConf::NxGlobalType(g.key).toText().toLatin1();
        NxSerializer::jsonGroupWrite(map, NxSerializer::st_GMP{g.count, key.constData(),
                                                               static_cast<const char*>(g.data), g.measures},
                                     g.stride);
    }
    // Replaces the whole object; entries the caller had put into it are gone.
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
