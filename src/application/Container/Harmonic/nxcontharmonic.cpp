/*
 * Stores one refresh of harmonic results per channel and turns them into JSON. The constructor
 * sets nearly all entries to an error marker; the set methods then overwrite what the frames or
 * single values supply, so an entry never supplied still shows as the marker. Frame blocks come in
 * A, U, V order and pass through the two channel tables before they reach arrays indexed by
 * ChannelIndex. The scalar accessors share one bounds check per direction, and write() gathers
 * scalars, flags and spectra into one map that becomes the JSON object.
 */
#include "Container/Harmonic/nxcontharmonic.h"

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxlog.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"
#include "FrameRaw/nxframechannels.h"
#include "FrameRaw/nxframesomharmratio.h"

#include <QJsonObject>
#include <algorithm>

namespace NxContainer {

namespace {
// Channel of each block of the frames: all eleven channels, then the nine phase channels.
const ChannelIndex tc_c_harmBlocksAll[11] = {A1, A2, A3, AN, U1, U2, U3, V1, V2, V3, VN};
// Without the neutrals the block numbers shift: U1 is block 3 here but block 4 in the table above.
// A frame has to be read with the table that matches its own layout, or the U and V spectra land
// on the wrong channels.
const ChannelIndex tc_c_harmBlocksPhases[9] = {A1, A2, A3, U1, U2, U3, V1, V2, V3};

// The float form of the error value, used both for entries not yet set and for answers to a
// refused channel.
float harmMarker()
{
    return NxNumericValue(__qerror_value).getFloat();
}

// Takes the array by reference so that its length is deduced; a row already reduced to a pointer
// needs std::fill with an explicit length, as in the constructor.
template <std::size_t N>
void harmFillMarker(float (&values)[N])
{
    std::fill(std::begin(values), std::end(values), harmMarker());
}

// Maps a numeric quantity code to the text used as JSON key. It returns an owning array, so a
// caller that passes constData() on must keep that array alive for the whole call.
QByteArray harmKey(int quantity)
{
    return NxConf::NxGlobalType(NxConf::GlobalType(quantity)).toText().toLatin1();
}

// The frames are packed runs of float blocks (their layouts are asserted with the frames).
template <typename Frame>
float const* harmBlocks(Frame const* frame)
{
    // Views the frame as one flat float array, which lets block b be found at b times the block
    // length. This holds only while the frame is nothing but floats without padding.
    return reinterpret_cast<float const*>(frame);
}
} // namespace

NxContHarmonic::NxContHarmonic() : m_logger(NX_LOGGER("NxContHarmonic"))
{
    harmFillMarker(m_hrms);
    harmFillMarker(m_thdf);
    harmFillMarker(m_thdr);
    harmFillMarker(m_distortion);
    for (NxHarmonic_t& h : m_harmonics) {
        // The list turns the seven rows into pointers and loses their length, hence the explicit
        // RANKS. A row added to the record must be added here too, or it starts with indeterminate
        // values.
        for (float* row : {h.values, h.ratio, h.ratioMax, h.ratioMin, h.ratioFun, h.ratioFunMax, h.ratioFunMin})
            std::fill(row, row + NxHarmonic_t::RANKS, harmMarker());
        harmFillMarker(h.dephas);
        // Has to follow the fill, which has just put the marker in this entry. No setter in this
        // class writes entry 1 again, so the reference angle of 0 is set here once.
        h.dephas[1] = 0.0f;
    }
    for (NxInterHarmonic_t& h : m_interHarmonics) {
        for (float* row : {h.values, h.ratio, h.ratioMax, h.ratioMin, h.ratioFun, h.ratioFunMax, h.ratioFunMin})
            std::fill(row, row + NxInterHarmonic_t::RANKS, harmMarker());
    }
}

NxContHarmonic::~NxContHarmonic() = default;

// Ignores the object, leaves the stored values as they are and answers 0 whatever the input.
int NxContHarmonic::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

// Both frames must be present, as neither pointer is tested. The two block lengths differ: U1 is
// block 4, so its harmonics start at float 4 * 128 = 512 and its inter-harmonics at 4 * 127 = 508.
void NxContHarmonic::setHarm(NxFrameRaw::NxHarm<128> const* harmonics, NxFrameRaw::NxHarm<127> const* interHarmonics)
{
    float const* h = harmBlocks(harmonics);
    float const* ih = harmBlocks(interHarmonics);
    for (int b = 0; b < 11; ++b) {
        const ChannelIndex c = tc_c_harmBlocksAll[b];
        std::copy_n(h + b * NxHarmonic_t::RANKS, NxHarmonic_t::RANKS, m_harmonics[c].values);
        std::copy_n(ih + b * NxInterHarmonic_t::RANKS, NxInterHarmonic_t::RANKS, m_interHarmonics[c].values);
    }
}

void NxContHarmonic::setHarmDephas(NxFrameRaw::NxHarmDephas const* dephasing)
{
    // The frame carries angles from rank 2 on, so a block holds 64 - 2 = 62 floats. Block 3 (U1)
    // starts at float 186 and fills dephas[2] to dephas[63]; entries 0 and 1 are left as the
    // constructor set them.
    constexpr int angles = NxHarmonic_t::DEPHAS_RANKS - 2;
    float const* d = harmBlocks(dephasing);
    for (int b = 0; b < PHASE_CHANNELS; ++b)
        std::copy_n(d + b * angles, angles, m_harmonics[tc_c_harmBlocksPhases[b]].dephas + 2);
}

void NxContHarmonic::setHarmRatio(NxAcquisition::NxFrameSomHarmRatio const* current,
                                  NxAcquisition::NxFrameSomHarmRatio const* maximum,
                                  NxAcquisition::NxFrameSomHarmRatio const* minimum)
{
    // The three frames share one layout and differ only in the row they fill, so their order in
    // the call decides which values count as current, maximum and minimum. The neutrals are
    // included, unlike in setHarmRatioFun.
    for (int b = 0; b < 11; ++b) {
        NxHarmonic_t& h = m_harmonics[tc_c_harmBlocksAll[b]];
        NxInterHarmonic_t& ih = m_interHarmonics[tc_c_harmBlocksAll[b]];
        std::copy_n(current->harm[b], NxHarmonic_t::RANKS, h.ratio);
        std::copy_n(maximum->harm[b], NxHarmonic_t::RANKS, h.ratioMax);
        std::copy_n(minimum->harm[b], NxHarmonic_t::RANKS, h.ratioMin);
        std::copy_n(current->interHarm[b], NxInterHarmonic_t::RANKS, ih.ratio);
        std::copy_n(maximum->interHarm[b], NxInterHarmonic_t::RANKS, ih.ratioMax);
        std::copy_n(minimum->interHarm[b], NxInterHarmonic_t::RANKS, ih.ratioMin);
    }
}

void NxContHarmonic::setHarmRatioFun(NxAcquisition::NxFrameSomHarmRatioFun const* current,
                                     NxAcquisition::NxFrameSomHarmRatioFun const* maximum,
                                     NxAcquisition::NxFrameSomHarmRatioFun const* minimum)
{
    // These frames hold nine blocks, so the fundamental-relative rows of AN and VN are not touched
    // and stay at the marker.
    for (int b = 0; b < PHASE_CHANNELS; ++b) {
        NxHarmonic_t& h = m_harmonics[tc_c_harmBlocksPhases[b]];
        NxInterHarmonic_t& ih = m_interHarmonics[tc_c_harmBlocksPhases[b]];
        std::copy_n(current->harm[b], NxHarmonic_t::RANKS, h.ratioFun);
        std::copy_n(maximum->harm[b], NxHarmonic_t::RANKS, h.ratioFunMax);
        std::copy_n(minimum->harm[b], NxHarmonic_t::RANKS, h.ratioFunMin);
        std::copy_n(current->interHarm[b], NxInterHarmonic_t::RANKS, ih.ratioFun);
        std::copy_n(maximum->interHarm[b], NxInterHarmonic_t::RANKS, ih.ratioFunMax);
        std::copy_n(minimum->interHarm[b], NxInterHarmonic_t::RANKS, ih.ratioFunMin);
    }
}

// Bounds check shared by the scalar setters; count must be the length of the array passed as
// values. A channel beyond it is logged with the caller's text and nothing is stored.
void NxContHarmonic::store(float* values, int count, ChannelIndex channel, float value, const char* warning)
{
    if (channel >= count)
        return reportUnknownIndex(m_logger, warning, __FILE__, __LINE__);
    values[channel] = value;
}

// Reading counterpart of store(). A refused channel yields the same marker as an entry that was
// never set, so the returned number alone does not tell the two cases apart.
float NxContHarmonic::value(float const* values, int count, ChannelIndex channel, const char* warning) const
{
    if (channel >= count) {
        reportUnknownIndex(m_logger, warning, __FILE__, __LINE__);
        return harmMarker();
    }
    return values[channel];
}

void NxContHarmonic::setHRms(ChannelIndex channel, float v)
{
    store(m_hrms, CHANNEL_COUNT, channel, v, "NxContHarmonic setHRms : Unknown channel");
}

void NxContHarmonic::setThdf(ChannelIndex channel, float v)
{
    // The limit is nine here, not CHANNEL_COUNT: index 9 is accepted by setHRms but refused by
    // setThdf and setDistortion, whose arrays have no such entry.
    store(m_thdf, PHASE_CHANNELS, channel, v, "NxContHarmonic setThdf : Unknown channel");
}

void NxContHarmonic::setThdr(ChannelIndex channel, float v)
{
    store(m_thdr, CHANNEL_COUNT, channel, v, "NxContHarmonic setThdr : Unknown channel");
}

void NxContHarmonic::setDistortion(ChannelIndex channel, float v)
{
    store(m_distortion, PHASE_CHANNELS, channel, v, "NxContHarmonic setDistortion : Unknown channel");
}

float NxContHarmonic::hrms(ChannelIndex channel) const
{
    return value(m_hrms, CHANNEL_COUNT, channel, "NxContHarmonic hrms : Unknown channel");
}

float NxContHarmonic::thdf(ChannelIndex channel) const
{
    return value(m_thdf, PHASE_CHANNELS, channel, "NxContHarmonic thdf : Unknown channel");
}

float NxContHarmonic::thdr(ChannelIndex channel) const
{
    return value(m_thdr, CHANNEL_COUNT, channel, "NxContHarmonic thdr : Unknown channel");
}

float NxContHarmonic::distortion(ChannelIndex channel) const
{
    return value(m_distortion, PHASE_CHANNELS, channel, "NxContHarmonic distortion : Unknown channel");
}

// Never answers null. The pointer refers to the container's own record, so writing through it
// changes the stored spectra, and it is valid only as long as the container.
NxHarmonic_t* NxContHarmonic::harmonics(ChannelIndex channel)
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContHarmonic harmonics : Unknown channel", __FILE__, __LINE__);
        // Since this is the real V1 record and not a spare one, a caller that means to write must
        // check its channel first.
        return &m_harmonics[V1];
    }
    return &m_harmonics[channel];
}

NxInterHarmonic_t* NxContHarmonic::interHarmonics(ChannelIndex channel)
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, "NxContHarmonic interHarmonics : Unknown channel", __FILE__, __LINE__);
        return &m_interHarmonics[V1];
    }
    return &m_interHarmonics[channel];
}

void NxContHarmonic::write(QJsonObject& json) const
{
    using NxSerializer::st_GMP;
    QMap<QString, QVariant> map;

    // The flags are copied to a local array because the serializer reads its data through a
    // pointer, while flag() gives them one at a time. The array must live until the group loop has
    // ended.
    uint16_t flags[CHANNEL_COUNT];
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        flags[c] = NxContainer::flag(ChannelIndex(c));
    // A non-null literal is the JSON key and key is then ignored; otherwise the text comes from
    // harmKey(key). The data pointer is untyped because floats and 16-bit flags share the list, so
    // measures must describe the type it points to.
    struct Group {
        int key;
        const char* literal;
        int count;
        const void* data;
        st_MP const* measures;
    };
    // The count is 4 where the quantity has a neutral (A and V) and 3 for U. THDf and distortion
    // use 3 throughout, since their arrays hold no neutral.
    const Group groups[] = {
        {203, nullptr, 4, &m_hrms[A1], L123N_A_F},
        {204, nullptr, 3, &m_hrms[U1], L123N_V_F},
        {205, nullptr, 4, &m_hrms[V1], L123N_V_F},
        {28, nullptr, 3, &m_thdf[A1], L123N_P_F},
        {29, nullptr, 3, &m_thdf[U1], L123N_P_F},
        {30, nullptr, 3, &m_thdf[V1], L123N_P_F},
        {31, nullptr, 4, &m_thdr[A1], L123N_P_F},
        {32, nullptr, 3, &m_thdr[U1], L123N_P_F},
        {33, nullptr, 4, &m_thdr[V1], L123N_P_F},
        {281, nullptr, 3, &m_distortion[A1], L123N_A_F},
        {282, nullptr, 3, &m_distortion[U1], L123N_V_F},
        {283, nullptr, 3, &m_distortion[V1], L123N_V_F},
        {0, "Aflag", 4, &flags[A1], L123N_N_FLAG_16},
        {0, "Uflag", 3, &flags[U1], L123N_N_FLAG_16},
        {0, "Vflag", 4, &flags[V1], L123N_N_FLAG_16},
    };
    for (Group const& g : groups) {
        // A named variable on purpose: the group keeps only a raw pointer to these characters,
        // which must stay valid during the jsonGroupWrite call.
        const QByteArray key = g.literal ? QByteArray(g.literal) : harmKey(g.key);
        NxSerializer::jsonGroupWrite(
            map, st_GMP{g.count, key.constData(), static_cast<const char*>(g.data), g.measures}, 3);
    }

    // One family per quantity letter A, U, V: a sub-family per row kind, one list per member.
    const ChannelIndex familyChannels[3][4] = {{A1, A2, A3, AN}, {U1, U2, U3, U3}, {V1, V2, V3, VN}};
    // Limits how much of familyChannels is used: the U row repeats U3 only to fill its fourth
    // place, and with 3 members that place is not read.
    const int familyMembers[3] = {4, 3, 4};
    // Writes one sub-family: rowOf(m) gives the first float of member m, table[m] describes it,
    // and the result goes into the family under the text of key.
    auto writeSub = [](QMap<QString, QVariant>& family, int key, int members, st_MP const* table,
                       auto rowOf) {
        QMap<QString, QVariant> sub;
        for (int m = 0; m < members; ++m)
            NxSerializer::jsonGroupWrite(sub, st_GMP{1, nullptr, reinterpret_cast<const char*>(rowOf(m)), &table[m]},
                                         1);
        family.insert(QString::fromLatin1(harmKey(key)), sub);
    };
    for (int f = 0; f < 3; ++f) {
        ChannelIndex const* channels = familyChannels[f];
        const int members = familyMembers[f];
        st_MP const* valueTable = f == 0 ? L123N_A_F_sizeMaxNbHarmonic : L123N_V_F_sizeMaxNbHarmonic;
        QMap<QString, QVariant> family;
        // Takes a pointer to a record row and returns the function that finds this row for member
        // m. With f = 1 and m = 0, the values row resolves to m_harmonics[U1].values.
        auto harm = [this, channels](float (NxHarmonic_t::*row)[NxHarmonic_t::RANKS]) {
            return [this, channels, row](int m) { return &(m_harmonics[channels[m]].*row)[0]; };
        };
        // Each row kind needs three consecutive codes in A, U, V order, because f is added to the
        // first: for f = 1 the values use 47 and the ratios 279. The values sub-family has the
        // same code as the family that contains it.
        writeSub(family, 46 + f, members, valueTable, harm(&NxHarmonic_t::values));
        writeSub(family, 278 + f, members, L123N_P_F_sizeMaxNbHarmonic, harm(&NxHarmonic_t::ratio));
        writeSub(family, 266 + f, members, L123N_P_F_sizeMaxNbHarmonic, harm(&NxHarmonic_t::ratioMin));
        writeSub(family, 224 + f, members, L123N_P_F_sizeMaxNbHarmonic, harm(&NxHarmonic_t::ratioMax));
        writeSub(family, 206 + f, members, L123N_P_F_sizeMaxNbHarmonic, harm(&NxHarmonic_t::ratioFun));
        writeSub(family, 272 + f, members, L123N_P_F_sizeMaxNbHarmonic, harm(&NxHarmonic_t::ratioFunMin));
        writeSub(family, 230 + f, members, L123N_P_F_sizeMaxNbHarmonic, harm(&NxHarmonic_t::ratioFunMax));
        // Starts at rank 2, as the frame does, and always has three members because the neutrals
        // get no angles.
        writeSub(family, 174 + f, 3, L123N_D_F_sizeMaxNbHarmDephasing,
                 [this, channels](int m) { return &m_harmonics[channels[m]].dephas[2]; });
        map.insert(QString::fromLatin1(harmKey(46 + f)), family);
    }
    // Same scheme for the inter-harmonics, with 127-entry tables and no angles. Family codes 49 to
    // 51 follow the harmonic 46 to 48, so the two loops use distinct codes in the map.
    for (int f = 0; f < 3; ++f) {
        ChannelIndex const* channels = familyChannels[f];
        const int members = familyMembers[f];
        st_MP const* valueTable = f == 0 ? L123N_A_F_sizeMaxInterNbHarmonic : L123N_V_F_sizeMaxInterNbHarmonic;
        QMap<QString, QVariant> family;
        auto inter = [this, channels](float (NxInterHarmonic_t::*row)[NxInterHarmonic_t::RANKS]) {
            return [this, channels, row](int m) { return &(m_interHarmonics[channels[m]].*row)[0]; };
        };
        writeSub(family, 49 + f, members, valueTable, inter(&NxInterHarmonic_t::values));
        writeSub(family, 209 + f, members, L123N_P_F_sizeMaxInterNbHarmonic, inter(&NxInterHarmonic_t::ratio));
        writeSub(family, 269 + f, members, L123N_P_F_sizeMaxInterNbHarmonic, inter(&NxInterHarmonic_t::ratioMin));
        writeSub(family, 227 + f, members, L123N_P_F_sizeMaxInterNbHarmonic, inter(&NxInterHarmonic_t::ratioMax));
        writeSub(family, 212 + f, members, L123N_P_F_sizeMaxInterNbHarmonic, inter(&NxInterHarmonic_t::ratioFun));
        writeSub(family, 275 + f, members, L123N_P_F_sizeMaxInterNbHarmonic,
                 inter(&NxInterHarmonic_t::ratioFunMin));
        writeSub(family, 233 + f, members, L123N_P_F_sizeMaxInterNbHarmonic,
                 inter(&NxInterHarmonic_t::ratioFunMax));
        map.insert(QString::fromLatin1(harmKey(49 + f)), family);
    }
    // Replaces the caller's object as a whole; entries it held before the call are lost.
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
