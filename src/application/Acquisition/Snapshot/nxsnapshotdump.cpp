/*
 * Turns the stored frames into one JSON document, in which named sections hold groups of measures
 * and each group holds its channels. Descriptor tables give the name, unit, type and number of
 * values of a measure; group tables give the byte offset at which it starts in its frame. write()
 * first fits the descriptors to the current cycle count, then converts the samples and walks the
 * group tables. Offsets are plain numbers, so a change in a frame's layout must be carried over
 * here by hand.
 */
#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Container/nxmeasureserializer.h"

#include <QJsonObject>

#include <memory>

namespace NxAcquisition {

using NxSerializer::st_MP;

namespace {
constexpr uint32_t snapshotOne = 1;

// Builds four descriptors that differ in name alone. A group of three channels uses the same array
// with a count of 3, which leaves out the last entry.
#define NX_SNAPSHOT_L123N(unit, type, shape, size)                                                                      \
    {                                                                                                                  \
        {"L1", unit, type, shape, size}, {"L2", unit, type, shape, size}, {"L3", unit, type, shape, size},                \
        {                                                                                                              \
            "N", unit, type, shape, size                                                                                \
        }                                                                                                              \
    }
// Same pattern with S as the fourth entry in place of N.
#define NX_SNAPSHOT_L123S(unit, type, shape, size)                                                                      \
    {                                                                                                                  \
        {"L1", unit, type, shape, size}, {"L2", unit, type, shape, size}, {"L3", unit, type, shape, size},                \
        {                                                                                                              \
            "S", unit, type, shape, size                                                                                \
        }                                                                                                              \
    }
} // namespace

// Measure descriptors of the dump; the counts marked by the window are set by each write.
st_MP L123N_A_D_maxNbSample[4] = NX_SNAPSHOT_L123N("A", "double", 5120, 6144);
// Also serves the phase-to-phase voltages, with three channels. The two figures are the samples of
// 10 and of 12 cycles at 512 per cycle: 5120 and 6144.
st_MP L123N_V_D_maxNbSample[4] = NX_SNAPSHOT_L123N("V", "double", 5120, 6144);
st_MP L123N_N_UI16[4] = NX_SNAPSHOT_L123N("", "uint16", snapshotOne, 1);
// One time stamp per cycle: 10 in use, room for 12.
st_MP L123N_TSPEC_STR_sizeMaxCycle[4] = NX_SNAPSHOT_L123N("timespec", "UnicodeString", 10, 12);
st_MP L123N_TSTEP_STR_sizeMaxCycle[4] = NX_SNAPSHOT_L123N("timestep", "UnicodeString", 10, 12);
// Two values per cycle: 20 in use, room for 24. The frame keeps room for 24 whatever the
// frequency, so the next channel starts 24 values further on.
st_MP L123N_TS_STR_sizeMaxHalfCycle[4] = NX_SNAPSHOT_L123N("timespec", "UnicodeString", 20, 24);
st_MP S_TS_STR_sizeMaxHalfCycle[1] = {{"S", "timespec", "UnicodeString", 20, 24}};
st_MP S_H_F_sizeMaxHalfCycle[1] = {{"S", "Hz", "float", 20, 24}};
st_MP L123N_A_F_sizeMaxHalfCycle[4] = NX_SNAPSHOT_L123N("A", "float", 20, 24);
st_MP L123N_V_F_sizeMaxHalfCycle[4] = NX_SNAPSHOT_L123N("V", "float", 20, 24);
// Harmonic arrays do not depend on the cycle count. updateMPStruct() replaces this initial shape
// before a dump is written.
st_MP L123N_A_F_sizeMaxNbHarmonic[4] = NX_SNAPSHOT_L123N("A", "float", 128, 128);
st_MP L123N_V_F_sizeMaxNbHarmonic[4] = NX_SNAPSHOT_L123N("V", "float", 128, 128);
st_MP L123N_A_F_sizeMaxInterNbHarmonic[4] = NX_SNAPSHOT_L123N("A", "float", 127, 127);
st_MP L123N_V_F_sizeMaxInterNbHarmonic[4] = NX_SNAPSHOT_L123N("V", "float", 127, 127);
// The step from one phase to the next is 62 floats, or 248 bytes: "A-hang" at 11792 plus 3 x 248
// gives 12536, where "U-hang" starts.
st_MP L123_D_F_sizeMaxNbHarmDephasing[3] = {{"L1", "Deg", "float", st_MP::makeShape(62, 2, 63), 62},
                                            {"L2", "Deg", "float", st_MP::makeShape(62, 2, 63), 62},
                                            {"L3", "Deg", "float", st_MP::makeShape(62, 2, 63), 62}};
// 750 floats per phase, so three phases take 9000 bytes, the distance between "UBIN" and "VBIN".
st_MP L123_V_F_sizeMaxArrayPtPPtNDc3kHz[3] = {
    {"L1", "V", "float", 750, 750}, {"L2", "V", "float", 750, 750}, {"L3", "V", "float", 750, 750}};
// From here on the descriptors hold a single value per channel and are not touched by
// updateMPStruct().
st_MP L123N_A_F[4] = NX_SNAPSHOT_L123N("A", "float", snapshotOne, 1);
st_MP L123N_V_F[4] = NX_SNAPSHOT_L123N("V", "float", snapshotOne, 1);
st_MP L123N_N_F[4] = NX_SNAPSHOT_L123N("", "float", snapshotOne, 1);
st_MP L123N_P_F[4] = NX_SNAPSHOT_L123N("%", "float", snapshotOne, 1);
st_MP L123_D_F[3] = {{"L1", "Deg", "float", 1, 1}, {"L2", "Deg", "float", 1, 1}, {"L3", "Deg", "float", 1, 1}};
st_MP L123S_A_F[4] = NX_SNAPSHOT_L123S("A", "float", snapshotOne, 1);
st_MP L123S_V_F[4] = NX_SNAPSHOT_L123S("V", "float", snapshotOne, 1);
st_MP L123S_W_F[4] = NX_SNAPSHOT_L123S("W", "float", snapshotOne, 1);
st_MP L123S_VAR_F[4] = NX_SNAPSHOT_L123S("var", "float", snapshotOne, 1);
st_MP L123S_VA_F[4] = NX_SNAPSHOT_L123S("VA", "float", snapshotOne, 1);
st_MP L123S_N_F[4] = NX_SNAPSHOT_L123S("", "float", snapshotOne, 1);
st_MP S_A_F[1] = {{"S", "A", "float", 1, 1}};
st_MP S_V_F[1] = {{"S", "V", "float", 1, 1}};
st_MP S_H_F[1] = {{"S", "Hz", "float", 1, 1}};
st_MP S_W_F[1] = {{"S", "W", "float", 1, 1}};
st_MP S_VAR_F[1] = {{"S", "var", "float", 1, 1}};
st_MP S_VA_F[1] = {{"S", "VA", "float", 1, 1}};
st_MP S_N_F[1] = {{"S", "", "float", 1, 1}};
st_MP S_P_F[1] = {{"S", "%", "float", 1, 1}};
st_MP S_TS_STR[1] = {{"S", "timespec", "UnicodeString", 1, 1}};

#undef NX_SNAPSHOT_L123N
#undef NX_SNAPSHOT_L123S

namespace {

// One group of a frame: its measures read one after the other from the offset.
struct NxSnapshotGroup {
    const char* name;
    // Number of channels taken from `measures`, which must have at least that many entries.
    int count;
    st_MP const* measures;
    // In bytes from the start of the frame, header included.
    unsigned offset;
};

void snapshotWriteGroups(QMap<QString, QVariant>& map, const char* key, unsigned char const* frame,
                         NxSnapshotGroup const* groups, size_t count)
{
    QMap<QString, QVariant> inner;
    for (size_t i = 0; i < count; ++i) {
        // The frame is read in place, without any check against its size: the offsets in the table
        // must fit the frame type passed in.
        const NxSerializer::st_GMP group{groups[i].count, groups[i].name,
                                         reinterpret_cast<const char*>(frame + groups[i].offset), groups[i].measures};
        // The step of 1 means that the channels follow one another directly, unlike the converted
        // samples, which use 3.
        NxSerializer::jsonGroupWrite(inner, group, 1);
    }
    map.insert(QString::fromLatin1(key), inner);
}

// Measures lying in different frames, one measure map each.
void snapshotWriteScattered(QMap<QString, QVariant>& map, const char* key, st_MP const* mps,
                            std::initializer_list<unsigned char const*> data)
{
    QMap<QString, QVariant> inner;
    // The position in `data` selects the descriptor, so the pointers must come in the order L1,
    // L2, L3, N and must not outnumber the descriptors.
    int i = 0;
    for (unsigned char const* d : data) {
        QMap<QString, QVariant> measure;
        NxSerializer::jsonMeasureWrite(measure, reinterpret_cast<const char*>(d), mps[i]);
        inner.insert(QString::fromLatin1(mps[i].name), measure);
        ++i;
    }
    map.insert(QString::fromLatin1(key), inner);
}

// Converted samples of L1 to N in st_L123NSamples: the same sequence of the next channel
// lies three sequences further.
void snapshotWriteSamples(QMap<QString, QVariant>& map, const char* key, st_MP const* mps, int channels,
                          double const* first)
{
    QMap<QString, QVariant> inner;
    // `first` is a sequence of channel 0. With 6144 doubles per sequence, L1 samples start at 0,
    // minima at 6144, maxima at 12288, and L2 samples at 18432, which is 3 x 6144. The group has
    // no name, as the key already names it.
    const NxSerializer::st_GMP group{channels, nullptr, reinterpret_cast<const char*>(first), mps};
    NxSerializer::jsonGroupWrite(inner, group, 3);
    map.insert(QString::fromLatin1(key), inner);
}

// Offsets step by the room for 24 values, not by the number in use: "Arms" at 372 plus 4 channels
// x 24 floats x 4 bytes gives 756, where "Urms" starts. Time stamps take 8 bytes: "AUtc" at 3540
// plus 4 x 24 x 8 gives 4308, that of "UUtc".
const NxSnapshotGroup tc_c_snapshotHalfCycleGroups[] = {
    {"Hz", 1, S_H_F_sizeMaxHalfCycle, 80},
    {"UtcHZ", 1, S_TS_STR_sizeMaxHalfCycle, 176},
    {"Arms", 4, L123N_A_F_sizeMaxHalfCycle, 372},
    {"Urms", 3, L123N_V_F_sizeMaxHalfCycle, 756},
    {"Vrms", 4, L123N_V_F_sizeMaxHalfCycle, 1044},
    {"Apk+", 4, L123N_A_F_sizeMaxHalfCycle, 1428},
    {"Upk+", 3, L123N_V_F_sizeMaxHalfCycle, 1812},
    {"Vpk+", 4, L123N_V_F_sizeMaxHalfCycle, 2100},
    {"Apk-", 4, L123N_A_F_sizeMaxHalfCycle, 2484},
    {"Upk-", 3, L123N_V_F_sizeMaxHalfCycle, 2868},
    {"Vpk-", 4, L123N_V_F_sizeMaxHalfCycle, 3156},
    {"AUtc", 4, L123N_TS_STR_sizeMaxHalfCycle, 3540},
    {"UUtc", 3, L123N_TS_STR_sizeMaxHalfCycle, 4308},
    {"VUtc", 4, L123N_TS_STR_sizeMaxHalfCycle, 4884},
    {"UtcStart", 1, S_TS_STR, 5652},
    {"UtcEnd", 1, S_TS_STR, 5660},
};

// "200ms" from Frame2 and "3s" from Frame4: same layout up to the time stamps.
std::vector<NxSnapshotGroup> snapshotPowerGroups(unsigned utcStart)
{
    // Groups lie back to back: "Adc" at 80 with four floats ends at 96, where "Udc" starts. The
    // last one, "LUNB" at 432, ends at 436, which is where Frame2 has its time stamps; Frame4 has
    // them further on, hence the parameter. The end stamp follows the start by the 8 bytes of one
    // stamp.
    return {{"Adc", 4, L123S_A_F, 80},       {"Udc", 3, L123S_V_F, 96},       {"Vdc", 4, L123S_V_F, 108},
            {"P", 4, L123S_W_F, 124},        {"P1", 4, L123S_W_F, 140},       {"Pdc", 4, L123S_W_F, 156},
            {"Q1", 4, L123S_VAR_F, 172},     {"N", 4, L123S_VA_F, 188},       {"D", 4, L123S_VAR_F, 204},
            {"S", 4, L123S_VA_F, 220},       {"PF", 4, L123S_N_F, 236},       {"PF1", 4, L123S_N_F, 252},
            {"tan phi", 4, L123S_N_F, 268},  {"Ph", 4, L123S_W_F, 284},       {"P1P", 1, S_W_F, 300},
            {"Q1P", 1, S_VAR_F, 304},        {"DI", 4, L123S_VAR_F, 308},     {"DV", 4, L123S_VAR_F, 324},
            {"Dh", 4, L123S_VAR_F, 340},     {"S1", 4, L123S_W_F, 356},       {"S1P", 1, S_VA_F, 372},
            {"SNF", 4, L123S_VA_F, 376},     {"Sh", 4, L123S_VA_F, 392},      {"S1U", 1, S_VA_F, 408},
            {"PF1P", 1, S_N_F, 412},         {"PFNF", 4, L123S_W_F, 416},     {"LUNB", 1, S_P_F, 432},
            {"UtcStart", 1, S_TS_STR, utcStart}, {"UtcEnd", 1, S_TS_STR, utcStart + 8}};
}

// "10/12c" from Frame1a and "150/180c" from Frame3, whose block lies `shift` bytes further
// from "FHL" on (8 before it).
std::vector<NxSnapshotGroup> snapshotCycleGroups(bool frame3)
{
    // Two shifts are needed because Frame3 has an extra gap in the middle. "Pinst" moves from 256
    // to 264 and ends at 276, but "FHL" moves from 268 to 300. Groups up to "Pinst" must use
    // `head`, those from "FHL" on `tail`.
    const unsigned head = frame3 ? 8 : 0, tail = frame3 ? 32 : 0;
    // The offsets cannot be derived by adding up sizes, as some fields are skipped: "u2" at 308
    // ends at 312, yet "a0" starts at 316. Where groups do touch, sizes can be checked: "A-h" at
    // 528 plus 4 x 128 x 4 bytes gives 2576, that of "U-h". The four angle groups from "A-phi" on
    // take 12 bytes each.
    std::vector<NxSnapshotGroup> g = {
        {"Arms", 4, L123N_A_F, 80 + head},     {"Urms", 3, L123N_V_F, 96 + head},    {"Vrms", 4, L123N_V_F, 108 + head},
        {"Apk+", 4, L123N_A_F, 124 + head},    {"Upk+", 3, L123N_V_F, 140 + head},   {"Vpk+", 4, L123N_V_F, 152 + head},
        {"Apk-", 4, L123N_A_F, 168 + head},    {"Upk-", 3, L123N_V_F, 184 + head},   {"Vpk-", 4, L123N_V_F, 196 + head},
        {"Acf", 4, L123N_N_F, 212 + head},     {"Ucf", 3, L123N_N_F, 228 + head},    {"Vcf", 4, L123N_N_F, 240 + head},
        {"Pinst", 3, L123N_N_F, 256 + head},   {"FHL", 3, L123N_N_F, 268 + tail},    {"KF", 3, L123N_N_F, 280 + tail},
        {"FK", 3, L123N_N_F, 292 + tail},      {"a2", 1, S_A_F, 304 + tail},         {"u2", 1, S_V_F, 308 + tail},
        {"a0", 1, S_A_F, 316 + tail},          {"u0", 1, S_V_F, 320 + tail},         {"Aseqp", 1, S_A_F, 324 + tail},
        {"Useqp", 1, S_V_F, 328 + tail},       {"Aseqn", 1, S_A_F, 336 + tail},      {"Useqn", 1, S_V_F, 340 + tail},
        {"Aseqz", 1, S_A_F, 348 + tail},       {"Useqz", 1, S_V_F, 352 + tail},      {"A-phi", 3, L123_D_F, 356 + tail},
        {"U-phi", 3, L123_D_F, 368 + tail},    {"V-phi", 3, L123_D_F, 380 + tail},   {"VA-phi", 3, L123_D_F, 392 + tail},
        {"Ad", 3, L123N_A_F, 404 + tail},      {"Ud", 3, L123N_V_F, 416 + tail},     {"Vd", 3, L123N_V_F, 428 + tail},
        {"Athdf", 3, L123N_P_F, 440 + tail},   {"Uthdf", 3, L123N_P_F, 452 + tail},  {"Vthdf", 3, L123N_P_F, 464 + tail},
        {"Athde", 1, S_P_F, 476 + tail},       {"Vthde", 1, S_P_F, 480 + tail},      {"Athdr", 4, L123N_P_F, 484 + tail},
        {"Uthdr", 3, L123N_P_F, 500 + tail},   {"Vthdr", 4, L123N_P_F, 512 + tail},
        {"A-h", 4, L123N_A_F_sizeMaxNbHarmonic, 528 + tail},
        {"U-h", 3, L123N_V_F_sizeMaxNbHarmonic, 2576 + tail},
        {"V-h", 4, L123N_V_F_sizeMaxNbHarmonic, 4112 + tail},
        {"A-hrms", 4, L123N_A_F, 6160 + tail}, {"U-hrms", 3, L123N_V_F, 6176 + tail}, {"V-hrms", 4, L123N_V_F, 6188 + tail},
        {"A-ih", 4, L123N_A_F_sizeMaxInterNbHarmonic, 6204 + tail},
        {"U-ih", 3, L123N_V_F_sizeMaxInterNbHarmonic, 8236 + tail},
        {"V-ih", 4, L123N_V_F_sizeMaxInterNbHarmonic, 9760 + tail},
        {"A-hang", 3, L123_D_F_sizeMaxNbHarmDephasing, 11792 + tail},
        {"U-hang", 3, L123_D_F_sizeMaxNbHarmDephasing, 12536 + tail},
        {"V-hang", 3, L123_D_F_sizeMaxNbHarmDephasing, 13280 + tail},
        {"UMSV1", 3, L123N_V_F, 14528 + tail}, {"VMSV1", 4, L123N_V_F, 14540 + tail}, {"UMSV2", 3, L123N_V_F, 14556 + tail},
        {"VMSV2", 4, L123N_V_F, 14568 + tail},
        {"UBIN", 3, L123_V_F_sizeMaxArrayPtPPtNDc3kHz, 14584 + tail},
        {"VBIN", 3, L123_V_F_sizeMaxArrayPtPPtNDc3kHz, 23584 + tail},
        {"UtcStart", 1, S_TS_STR, 32584 + tail}, {"UtcEnd", 1, S_TS_STR, 32592 + tail}};
    return g;
}
} // namespace

void NxSnapshotData::updateMPStruct(unsigned cycles) const
{
    // Declared const, yet it changes descriptors that are shared by all stores. It must therefore
    // run before any group that uses them is written.
    for (int i = 0; i < 4; ++i) {
        // 10 cycles give 5120 samples and 12 give 6144, both well within 16 bits.
        L123N_V_D_maxNbSample[i].setNbValue(uint16_t(cycles * 512));
        L123N_A_D_maxNbSample[i].setNbValue(uint16_t(cycles * 512));
        L123N_TSPEC_STR_sizeMaxCycle[i].setNbValue(uint16_t(cycles));
        L123N_TSTEP_STR_sizeMaxCycle[i].setNbValue(uint16_t(cycles));
        // Half-cycle measures have two values per cycle: 20 or 24.
        L123N_TS_STR_sizeMaxHalfCycle[i].setNbValue(uint16_t(2 * cycles));
        L123N_A_F_sizeMaxHalfCycle[i].setNbValue(uint16_t(2 * cycles));
        L123N_V_F_sizeMaxHalfCycle[i].setNbValue(uint16_t(2 * cycles));
        // These shapes are the same for any cycle count; they replace the plain figures the tables
        // start with.
        L123N_V_F_sizeMaxNbHarmonic[i].shape = 0x3F800080u;
        L123N_A_F_sizeMaxNbHarmonic[i].shape = 0x3F800080u;
        L123N_V_F_sizeMaxInterNbHarmonic[i].shape = 0xBF00007Fu;
        L123N_A_F_sizeMaxInterNbHarmonic[i].shape = 0xBF00007Fu;
    }
    // These arrays have a single entry, so they stay out of the loop over four.
    S_H_F_sizeMaxHalfCycle[0].setNbValue(uint16_t(2 * cycles));
    S_TS_STR_sizeMaxHalfCycle[0].setNbValue(uint16_t(2 * cycles));
}

void NxSnapshotData::write(QJsonObject& json) const
{
    // Read from the configuration rather than from m_cycles, which this const method cannot
    // refresh. No lock is taken here: the caller either holds the store's lock or works on its own
    // copy made by copyFramesTo().
    const unsigned cycles = unsigned(getCyclesNb());
    updateMPStruct(cycles);
    QMap<QString, QVariant> map;
    // Gives the address of a record as bytes, the base to which the group offsets are added.
    auto bytes = [](auto const& record) { return reinterpret_cast<unsigned char const*>(&record); };

    // 576 KiB of converted samples: on the heap, reused for A, V and U in turn.
    auto samples = std::make_unique<st_L123NSamples>();
    struct Family {
        void (NxSnapshotData::*convert)(st_L123NSamples&) const;
        // In the order samples, minima, maxima, which the three calls in the loop below rely on.
        const char* keys[3];
        st_MP const* mps;
        int channels;
    };
    // U comes last and has three channels: rawUxToSample() leaves channel 3 as V filled it, and
    // the count of 3 keeps that neutral out of the U sections.
    const Family families[] = {
        {&NxSnapshotData::rawAxToSample, {"ASamples", "ASamplesMin", "ASamplesMax"}, L123N_A_D_maxNbSample, 4},
        {&NxSnapshotData::rawVxToSample, {"VSamples", "VSamplesMin", "VSamplesMax"}, L123N_V_D_maxNbSample, 4},
        {&NxSnapshotData::rawUxToSample, {"USamples", "USamplesMin", "USamplesMax"}, L123N_V_D_maxNbSample, 3}};
    for (Family const& f : families) {
        (this->*f.convert)(*samples);
        // Each call starts at a different sequence of L1, and the writer steps from there to the
        // same sequence of the next channel.
        snapshotWriteSamples(map, f.keys[0], f.mps, f.channels, samples->channel[0].samples);
        snapshotWriteSamples(map, f.keys[1], f.mps, f.channels, samples->channel[0].minima);
        snapshotWriteSamples(map, f.keys[2], f.mps, f.channels, samples->channel[0].maxima);
    }
    // The large buffer is given back before the rest of the document is built.
    samples.reset();

    // Finds a field inside one of the per-channel frames, whose measures are gathered here from
    // separate records.
    auto phase = [](auto const& frame, unsigned offset) { return reinterpret_cast<unsigned char const*>(&frame) + offset; };
    // The neutral needs its own offset: Frame0D has no U samples, so its zero-crossing words lie
    // 37008 bytes earlier (111050 - 74042). The voltage words below differ by the same amount.
    snapshotWriteScattered(map, "ZeroCrossingASamples", L123N_N_UI16,
                           {phase(m_frame0A, 111050), phase(m_frame0B, 111050), phase(m_frame0C, 111050),
                            phase(m_frame0D, 74042)});
    snapshotWriteScattered(map, "ZeroCrossingVSamples", L123N_N_UI16,
                           {phase(m_frame0A, 111048), phase(m_frame0B, 111048), phase(m_frame0C, 111048),
                            phase(m_frame0D, 74040)});
    // No neutral here, so the first three of the four descriptors are used.
    snapshotWriteScattered(map, "ZeroCrossingUSamples", L123N_N_UI16,
                           {phase(m_frame0A, 111052), phase(m_frame0B, 111052), phase(m_frame0C, 111052)});
    // The stamps have room for 12 cycles of 8 bytes, or 96 bytes: 111056 + 96 gives 111152 and
    // 74044 + 96 gives 74140, the offsets of the step values below.
    snapshotWriteScattered(map, "UtcSamples", L123N_TSPEC_STR_sizeMaxCycle,
                           {phase(m_frame0A, 111056), phase(m_frame0B, 111056), phase(m_frame0C, 111056),
                            phase(m_frame0D, 74044)});
    snapshotWriteScattered(map, "UtcStepSamples", L123N_TSTEP_STR_sizeMaxCycle,
                           {phase(m_frame0A, 111152), phase(m_frame0B, 111152), phase(m_frame0C, 111152),
                            phase(m_frame0D, 74140)});

    snapshotWriteGroups(map, "0.5c", bytes(m_frame1b), tc_c_snapshotHalfCycleGroups,
                        sizeof tc_c_snapshotHalfCycleGroups / sizeof tc_c_snapshotHalfCycleGroups[0]);
    // The vector has to stay alive until the groups are written, as the writer gets a bare pointer
    // to its elements.
    const std::vector<NxSnapshotGroup> power200ms = snapshotPowerGroups(436);
    snapshotWriteGroups(map, "200ms", bytes(m_frame2), power200ms.data(), power200ms.size());
    // A single float at 80 is followed directly by the two stamps at 84 and 92. The 150/180-cycle
    // frequency frame below has the same layout under other names.
    const NxSnapshotGroup tenSeconds[] = {
        {"HZ10S", 1, S_H_F, 80}, {"UtcStart", 1, S_TS_STR, 84}, {"UtcEnd", 1, S_TS_STR, 92}};
    snapshotWriteGroups(map, "10s", bytes(m_frame10s), tenSeconds, 3);
    const NxSnapshotGroup powerFreq[] = {{"Hz", 1, S_H_F, 80}, {"UtcStart", 1, S_TS_STR, 84}, {"UtcEnd", 1, S_TS_STR, 92}};
    snapshotWriteGroups(map, "150/180cPf", bytes(m_frame150180C), powerFreq, 3);

    {
        // The 10/12-cycle frequency comes from the half-cycle frame.
        QMap<QString, QVariant> cycles1012;
        // The value at 368 sits between two half-cycle groups: the 24 stamps of "UtcHZ" from 176
        // end at 368, and "Arms" starts at 372.
        const NxSerializer::st_GMP hz{1, "Hz", reinterpret_cast<const char*>(bytes(m_frame1b) + 368), S_H_F};
        NxSerializer::jsonGroupWrite(cycles1012, hz, 1);
        for (NxSnapshotGroup const& g : snapshotCycleGroups(false)) {
            const NxSerializer::st_GMP group{g.count, g.name, reinterpret_cast<const char*>(bytes(m_frame1a) + g.offset),
                                             g.measures};
            NxSerializer::jsonGroupWrite(cycles1012, group, 1);
        }
        map.insert(QStringLiteral("10/12c"), cycles1012);
    }
    // The same groups as "10/12c" with the Frame3 shifts, but without "Hz": that frequency is
    // written in the "150/180cPf" section.
    const std::vector<NxSnapshotGroup> cycles150180 = snapshotCycleGroups(true);
    snapshotWriteGroups(map, "150/180c", bytes(m_frame3), cycles150180.data(), cycles150180.size());
    // Frame4 has its start stamp at 18484 and its end stamp at 18492. With the Frame2 value of
    // 436, other data would be read as times.
    const std::vector<NxSnapshotGroup> power3s = snapshotPowerGroups(18484);
    snapshotWriteGroups(map, "3s", bytes(m_frame4), power3s.data(), power3s.size());

    // Replaces the whole object: anything the caller had put into `json` before is lost.
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxAcquisition
