/*
 * Keeps the figures of the waveform summary screen and turns them into JSON. Float setters and
 * getters go through shared helpers that check the channel against one of two layouts: arrays
 * indexed directly by channel, and three-entry arrays indexed by channel / 3, one entry per phase.
 * A refused channel is reported, changes nothing and reads as a marker. write() walks a table
 * describing the same layouts, so an array's size, its helper and its table row have to agree.
 */
#include "Container/Waveform/nxcontwavesummary.h"

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxlog.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"

#include <QJsonObject>

namespace NxContainer {

namespace {

// The constructor and the refusing getters both take the marker from here, so a figure never set
// and a channel not accepted read the same.
float summaryMarker()
{
    return NxNumericValue(__qerror_value).getFloat();
}

// Taking the array by reference lets the compiler deduce N, so arrays of different lengths are
// each filled to their end.
template <std::size_t N>
void summaryFillMarker(float (&values)[N])
{
    for (float& v : values)
        v = summaryMarker();
}

} // namespace

// The float arrays have no initialisers in the class; one left out here would reach the getters
// and the JSON with indeterminate values.
NxContWaveSummary::NxContWaveSummary() : m_logger(NX_LOGGER("NxContWaveSummary"))
{
    summaryFillMarker(m_rms);
    summaryFillMarker(m_thdf);
    summaryFillMarker(m_thdr);
    summaryFillMarker(m_cf);
    summaryFillMarker(m_pstInst);
    summaryFillMarker(m_pst);
    summaryFillMarker(m_plt);
    summaryFillMarker(m_fhl);
    summaryFillMarker(m_fk);
    summaryFillMarker(m_kf);
    summaryFillMarker(m_dc);
    for (uint16_t& f : m_flagDc)
        f = NO_FLAG;
}

NxContWaveSummary::~NxContWaveSummary() = default;

int NxContWaveSummary::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

// The line is passed in because __LINE__ expanded here would be the same for every caller.
// Accessors share helpers, so it tells which check failed, not which figure was asked for.
void NxContWaveSummary::unknownChannel(int line) const
{
    reportUnknownIndex(m_logger, "NxContWaveSummary : Unknown channel", __FILE__, line);
}

// accepted must not exceed the length of values. Index 9, for instance, is refused with THDF_COUNT
// but stored with CHANNEL_COUNT.
void NxContWaveSummary::storeChannel(float* values, int accepted, ChannelIndex channel, float value)
{
    if (channel >= accepted)
        return unknownChannel(__LINE__);
    values[channel] = value;
}

float NxContWaveSummary::channelValue(float const* values, int accepted, ChannelIndex channel) const
{
    if (channel >= accepted) {
        unknownChannel(__LINE__);
        return summaryMarker();
    }
    return values[channel];
}

// Only the exact V channels pass, because channel / 3 would send a phase's other channels to the
// same slot and overwrite its value.
void NxContWaveSummary::storeVoltagePhase(float* values, ChannelIndex channel, float value)
{
    if (channel != V1 && channel != V2 && channel != V3)
        return unknownChannel(__LINE__);
    values[channel / 3] = value;
}

// Reading is wider than storing: indices 3 and 5 both give slot 1, while 4 leaves remainder 1 and
// is refused. From VN on, the division would run past the three slots.
float NxContWaveSummary::voltagePhase(float const* values, ChannelIndex channel) const
{
    if (channel >= VN || channel % 3 == 1) {
        unknownChannel(__LINE__);
        return summaryMarker();
    }
    return values[channel / 3];
}

void NxContWaveSummary::storeCurrentPhase(float* values, ChannelIndex channel, float value)
{
    if (channel != A1 && channel != A2 && channel != A3)
        return unknownChannel(__LINE__);
    values[channel / 3] = value;
}

// Accepts just the three channels that can be stored, unlike the voltage side.
float NxContWaveSummary::currentPhase(float const* values, ChannelIndex channel) const
{
    if (channel != A1 && channel != A2 && channel != A3) {
        unknownChannel(__LINE__);
        return summaryMarker();
    }
    return values[channel / 3];
}

void NxContWaveSummary::setRms(ChannelIndex channel, float value) { storeChannel(m_rms, CHANNEL_COUNT, channel, value); }
// The shorter bound refuses the neutral channels, for which m_thdf has no room.
void NxContWaveSummary::setThdf(ChannelIndex channel, float value) { storeChannel(m_thdf, THDF_COUNT, channel, value); }
void NxContWaveSummary::setThdr(ChannelIndex channel, float value) { storeChannel(m_thdr, CHANNEL_COUNT, channel, value); }
void NxContWaveSummary::setCf(ChannelIndex channel, float value) { storeChannel(m_cf, CHANNEL_COUNT, channel, value); }
void NxContWaveSummary::setDc(ChannelIndex channel, float value) { storeChannel(m_dc, CHANNEL_COUNT, channel, value); }
void NxContWaveSummary::setPstInst(ChannelIndex channel, float value) { storeVoltagePhase(m_pstInst, channel, value); }
void NxContWaveSummary::setPst(ChannelIndex channel, float value) { storeVoltagePhase(m_pst, channel, value); }
void NxContWaveSummary::setPlt(ChannelIndex channel, float value) { storeVoltagePhase(m_plt, channel, value); }
void NxContWaveSummary::setFhl(ChannelIndex channel, float value) { storeCurrentPhase(m_fhl, channel, value); }
void NxContWaveSummary::setFk(ChannelIndex channel, float value) { storeCurrentPhase(m_fk, channel, value); }
void NxContWaveSummary::setKf(ChannelIndex channel, float value) { storeCurrentPhase(m_kf, channel, value); }

void NxContWaveSummary::setFlagDc(ChannelIndex channel, uint16_t value)
{
    if (channel >= CHANNEL_COUNT)
        return unknownChannel(__LINE__);
    m_flagDc[channel] = value;
}

float NxContWaveSummary::rms(ChannelIndex channel) const { return channelValue(m_rms, CHANNEL_COUNT, channel); }
float NxContWaveSummary::thdf(ChannelIndex channel) const { return channelValue(m_thdf, THDF_COUNT, channel); }
float NxContWaveSummary::thdr(ChannelIndex channel) const { return channelValue(m_thdr, CHANNEL_COUNT, channel); }
float NxContWaveSummary::cf(ChannelIndex channel) const { return channelValue(m_cf, CHANNEL_COUNT, channel); }
float NxContWaveSummary::dc(ChannelIndex channel) const { return channelValue(m_dc, CHANNEL_COUNT, channel); }
float NxContWaveSummary::pstInst(ChannelIndex channel) const { return voltagePhase(m_pstInst, channel); }
float NxContWaveSummary::pst(ChannelIndex channel) const { return voltagePhase(m_pst, channel); }
float NxContWaveSummary::plt(ChannelIndex channel) const { return voltagePhase(m_plt, channel); }
float NxContWaveSummary::fhl(ChannelIndex channel) const { return currentPhase(m_fhl, channel); }
float NxContWaveSummary::fk(ChannelIndex channel) const { return currentPhase(m_fk, channel); }
float NxContWaveSummary::kf(ChannelIndex channel) const { return currentPhase(m_kf, channel); }

uint16_t NxContWaveSummary::flagDc(ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        unknownChannel(__LINE__);
        return NO_FLAG;
    }
    return m_flagDc[channel];
}

// Builds the whole object from the table and replaces whatever json held before.
void NxContWaveSummary::write(QJsonObject& json) const
{
    // The base keeps its flags private, so they are copied into a local array that the table can
    // point into.
    uint16_t flags[CHANNEL_COUNT];
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        flags[c] = NxContainer::flag(ChannelIndex(c));
    struct Group {
        NxConf::GlobalType key;
        const char* literal;
        int count;
        // The pointer drops the element type, so measures has to match it: 16-bit rows use
        // L123N_N_FLAG_16, float rows a descriptor ending in _F.
        const void* data;
        st_MP const* measures;
        unsigned char stride;
    };
    // With stride 3, a group starting at V1 with count 4 reads V1, V1 + 3, V1 + 6 and V1 + 9, the
    // last being the neutral. The thdf groups stop at 3 because m_thdf ends before the neutral.
    // Per-phase arrays are dense, hence stride 1.
    const Group groups[] = {
        {NxConf::GT_Arms, nullptr, 4, &m_rms[A1], L123N_A_F, 3},
        {NxConf::GT_Urms, nullptr, 3, &m_rms[U1], L123N_V_F, 3},
        {NxConf::GT_Vrms, nullptr, 4, &m_rms[V1], L123N_V_F, 3},
        {NxConf::GT_Athdf, nullptr, 3, &m_thdf[A1], L123N_P_F, 3},
        {NxConf::GT_Uthdf, nullptr, 3, &m_thdf[U1], L123N_P_F, 3},
        {NxConf::GT_Vthdf, nullptr, 3, &m_thdf[V1], L123N_P_F, 3},
        {NxConf::GT_Athdr, nullptr, 4, &m_thdr[A1], L123N_P_F, 3},
        {NxConf::GT_Uthdr, nullptr, 3, &m_thdr[U1], L123N_P_F, 3},
        {NxConf::GT_Vthdr, nullptr, 4, &m_thdr[V1], L123N_P_F, 3},
        {NxConf::GT_Acf, nullptr, 4, &m_cf[A1], L123N_N_F, 3},
        {NxConf::GT_Ucf, nullptr, 3, &m_cf[U1], L123N_N_F, 3},
        {NxConf::GT_Vcf, nullptr, 4, &m_cf[V1], L123N_N_F, 3},
        {NxConf::GT_Adc, nullptr, 4, &m_dc[A1], L123N_A_F, 3},
        {NxConf::GT_Udc, nullptr, 3, &m_dc[U1], L123N_V_F, 3},
        {NxConf::GT_Vdc, nullptr, 4, &m_dc[V1], L123N_V_F, 3},
        {NxConf::GT_NONE, "Aflag", 4, &flags[A1], L123N_N_FLAG_16, 3},
        {NxConf::GT_NONE, "Uflag", 3, &flags[U1], L123N_N_FLAG_16, 3},
        {NxConf::GT_NONE, "Vflag", 4, &flags[V1], L123N_N_FLAG_16, 3},
        {NxConf::GT_NONE, "ADCflag", 4, &m_flagDc[A1], L123N_N_FLAG_16, 3},
        {NxConf::GT_NONE, "UDCflag", 3, &m_flagDc[U1], L123N_N_FLAG_16, 3},
        {NxConf::GT_NONE, "VDCflag", 4, &m_flagDc[V1], L123N_N_FLAG_16, 3},
        {NxConf::GT_Pinst, nullptr, 3, m_pstInst, V123_N_F, 1},
        {NxConf::GT_Pst, nullptr, 3, m_pst, V123_N_F, 1},
        {NxConf::GT_Plt, nullptr, 3, m_plt, V123_N_F, 1},
        {NxConf::GT_FHL, nullptr, 3, m_fhl, A123_N_F, 1},
        {NxConf::GT_FK, nullptr, 3, m_fk, A123_N_F, 1},
        {NxConf::GT_KF, nullptr, 3, m_kf, A123_N_F, 1},
    };
    QMap<QString, QVariant> map;
    for (Group const& g : groups) {
        // A named variable keeps the bytes behind constData() alive through the call below. The
        // GT_NONE rows carry a literal, which takes precedence over the key.
        const QByteArray key = g.literal ? QByteArray(g.literal) : NxConf::NxGlobalType(g.key).toText().toLatin1();
        NxSerializer::jsonGroupWrite(map, NxSerializer::st_GMP{g.count, key.constData(),
                                                               static_cast<const char*>(g.data), g.measures},
                                     g.stride);
    }
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
