/*
 * Pins the binary layout of the frame records: their sizes, the offsets of their members and the
 * bytes their constructors leave behind. A table built by records() describes each type with
 * literal numbers, next to what sizeof and offsetof give, plus a list of byte ranges with the
 * expected content. The main test walks that table, first proving that the ranges cover the record
 * without gaps and then comparing a freshly constructed object with them. The remaining tests
 * check type numbers, the shift between two related frames, and the same initial values read
 * through named members.
 */
#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Acquisition/FrameSom/nxframevaluesfrom3seconds.h"
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxframevaluesfromhalfcycles.h"
#include "FrameRaw/nxframeraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

// Named, not anonymous: the helpers below stay apart from other tests of a unity batch.
namespace NxFrameRecordsTestCases {

using namespace NxFrameRaw;
using namespace NxAcquisition;

// The contents a constructor may leave in a range. Zero is 0x00 bytes, Error is 0xFF bytes, Stop
// is 0x55 bytes and One is a run of floats equal to 1.0. A float made of four 0xFF bytes is a NaN,
// which is why these tests compare bytes or bits for it.
enum class Fill { Zero, Error, One, Stop };

// A run of bytes with one kind of content. Helpers that build tables keep offsets relative to the
// block being described, and append() moves them to their place in the record.
struct Range {
    std::size_t offset;
    std::size_t length;
    Fill fill;
};

// offset is what the compiler gives through offsetof and expected is the number the layout must
// keep. Changing expected to make a test pass means accepting a new binary layout.
struct Field {
    const char* name;
    std::size_t offset;
    std::size_t expected;
};

// One row of the table. size comes from sizeof and expectedSize is a literal, so the two are
// independent. The row holds no type, only a function pointer that builds the object, which lets
// records of unrelated types sit in one vector.
struct Record {
    const char* name;
    std::size_t size;
    std::size_t expectedSize;
    int frameType; // -1: not a raw frame
    // Points to constructed<T> for the row's type and returns the raw bytes of a new object.
    std::vector<unsigned char> (*make)();
    std::vector<Range> ranges; // the whole record, in order
    std::vector<Field> fields;
};

// Builds a T in memory of its own and returns a copy of its bytes. The bytes are copied while the
// object is still alive, and the array is then released as plain storage by its unique_ptr.
template <typename T> std::vector<unsigned char> constructed()
{
    // Filled with a pattern first, so that a byte the constructor leaves alone shows.
    auto storage = std::make_unique<unsigned char[]>(sizeof(T));
    // 0xA5 is none of the bytes the tables expect: not 0x00, 0xFF or 0x55, and not 0x80 or 0x3F,
    // which occur in the float 1.0. A byte that keeps the pattern therefore fails in whichever
    // range it lies.
    std::memset(storage.get(), 0xA5, sizeof(T));
    // No parentheses after T: with T() a type without a constructor of its own would be zeroed
    // first, and a member that nobody initialises would pass as Zero.
    T* record = new (storage.get()) T;
    std::vector<unsigned char> bytes(sizeof(T));
    std::memcpy(bytes.data(), static_cast<void*>(record), sizeof(T));
    // An object made with placement new has to be destroyed by hand, because the unique_ptr only
    // knows about an array of bytes.
    record->~T();
    return bytes;
}

// Turns the type's constant into an int, so that rows for real frames and the -1 of the other
// records fit the same field.
template <typename T> int typeOf()
{
    return int(T::FRAME_TYPE);
}

// Adds the ranges of part to out, shifted by base. part must not be out itself, since push_back
// can move the elements that the loop is reading.
void append(std::vector<Range>& out, std::size_t base, std::vector<Range> const& part)
{
    for (Range const& r : part)
        out.push_back({base + r.offset, r.length, r.fill});
}

// Lays count copies of part one after the other, stride bytes apart. For the result to pass the
// gap check, the lengths in part have to add up to stride. With base 4, count 6 and stride 24 the
// copies start at 4, 28, 52, 76, 100 and 124, and the last one ends at 148. A count of 0 gives an
// empty list.
std::vector<Range> repeated(std::size_t base, unsigned count, std::size_t stride, std::vector<Range> const& part)
{
    std::vector<Range> out;
    for (unsigned i = 0; i < count; ++i)
        append(out, base + i * stride, part);
    return out;
}

// Joins the lists in the order given and sorts nothing, so the caller must pass them by ascending
// offset.
std::vector<Range> concat(std::initializer_list<std::vector<Range>> parts)
{
    std::vector<Range> out;
    for (auto const& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The last 12 bytes of a raw frame: 4 zero bytes that include the crc, then the 8 bytes of the
// stop word. For a frame of 112 bytes they are at 100 and 104. size is the size of the whole
// frame, not the offset of the trailer.
std::vector<Range> trailerAt(std::size_t size)
{
    return {{size - 12, 4, Fill::Zero}, {size - 8, 8, Fill::Stop}};
}

// Three sets of samples, each 12288 zero bytes followed by 48 bytes of scales, which is 12 floats
// of 1.0. One set takes 12336 bytes and the three take 37008, the stride used where this list is
// repeated.
const std::vector<Range> tc_c_sampleRanges = {{0, 12288, Fill::Zero},     {12288, 48, Fill::One},
                                              {12336, 12288, Fill::Zero}, {24624, 48, Fill::One},
                                              {24672, 12288, Fill::Zero}, {36960, 48, Fill::One}};
// One channel of NxFrameRaw13: 4 bytes and then six entries of 24 bytes, 148 in all. The Error
// bytes sit in the middle of an entry, between two zeroed parts.
const std::vector<Range> tc_c_transientRanges =
    concat({{{0, 4, Fill::Zero}}, repeated(4, 6, 24, {{0, 8, Fill::Zero}, {8, 8, Fill::Error}, {16, 8, Fill::Zero}})});
// One block of NxFrameRaw14: 28 bytes for the surge itself and four channels of 20 bytes, 108 in
// all. The single Error float at 24 is its PeakValue, and in a channel the PeakValue is at 8.
const std::vector<Range> tc_c_surgeBlockRanges =
    concat({{{0, 24, Fill::Zero}, {24, 4, Fill::Error}},
            repeated(28, 4, 20, {{0, 8, Fill::Zero}, {8, 4, Fill::Error}, {12, 8, Fill::Zero}})});
// One surge of NxFrameRaw15: four channels of 4096 sample bytes with one scale of 1.0 behind them,
// then 16 bytes for the time step and the time. 4 * 4100 + 16 = 16416.
const std::vector<Range> tc_c_rawSurgeRanges =
    concat({repeated(0, 4, 4100, {{0, 4096, Fill::Zero}, {4096, 4, Fill::One}}), {{16400, 16, Fill::Zero}}});
// Fourteen groups of four invalid floats and four error flags, then two times of 8 bytes: 14 * 20
// + 16 = 296. The flags start as zero, so a new group holds invalid values without being marked as
// an error.
const std::vector<Range> tc_c_energySomRanges =
    concat({repeated(0, 14, 20, {{0, 16, Fill::Error}, {16, 4, Fill::Zero}}), {{280, 16, Fill::Zero}}});

// Shared by the 0A, 0B and 0C frames. The sample block comes three times, for V at 24, A at 37032
// and U at 74040, and ends at 111048. The 48 Error bytes are the twelve TransFirstSample entries,
// ending at 111300 where the trailer starts. This constant uses tc_c_sampleRanges, and
// namespace-scope objects of one source file are initialised from top to bottom, so it has to stay
// below it.
const std::vector<Range> tc_c_phaseFrameRanges =
    concat({{{0, 24, Fill::Zero}},
            repeated(24, 3, 37008, tc_c_sampleRanges),
            {{111048, 8, Fill::Zero}, {111056, 192, Fill::Zero}, {111248, 4, Fill::Zero}, {111252, 48, Fill::Error}},
            trailerAt(111312)});
// Shared by the 10-minute and 2-hour frames, which put a second part behind the first. The 18404
// bytes from 32632 on are the energy values, 356 bytes, and six spectra of 3008 bytes. Each part
// is followed by its own pair of start and end times, and the last pair ends at 51052, 12 bytes
// before the end of the frame.
const std::vector<Range> tc_c_longPeriodRanges = concat({{{0, 88, Fill::Zero},
                                                          {88, 32528, Fill::Error},
                                                          {32616, 16, Fill::Zero},
                                                          {32632, 18404, Fill::Error},
                                                          {51036, 16, Fill::Zero}},
                                                         trailerAt(51064)});
// One float, Hz, behind the 80 bytes at the front, then two times up to 100 and the trailer to
// 112. The 10 s frame and the power frequency frame both use it.
const std::vector<Range> tc_c_frequencyRanges =
    concat({{{0, 80, Fill::Zero}, {80, 4, Fill::Error}, {84, 16, Fill::Zero}}, trailerAt(112)});

// Writes a Field from a member path. The path is used twice, as text for the failure message and
// inside offsetof, so the name printed is the one measured. Paths may go through nested members
// and constant array indexes. A type with a comma between template arguments would be split into
// two macro arguments and needs an alias first.
#define NX_FIELD(T, member, expected)                                                                                  \
    Field                                                                                                              \
    {                                                                                                                  \
#member, offsetof(T, member), expected                                                                         \
    }

// Builds the whole table anew on each call. The order of the rows matters: the raw frames come
// first, by ascending frame type, because RecordTypesAreTheirFrameTypes compares their sequence.
// The records with frame type -1 follow and are left out of that comparison.
std::vector<Record> records()
{
    using F0A = NxFrameRaw0A;
    using F1a = NxFrameRaw1a;
    using F3 = NxFrameRaw3;
    using F1b = NxFrameRaw1b;
    using F10m = NxFrameRaw10MIN;
    using S1012 = NxFrameValuesFrom1012Cycles;
    using S150 = NxFrameValuesFrom150180Cycles;
    // To add a row, give the sizes and offsets as numbers worked out from the layout, not from
    // sizeof, or the check would compare a value with itself. An empty list of fields is fine:
    // size and contents are still tested. As a worked row, NxFrameRaw2 has 80 zero bytes, 356
    // Error bytes up to 436, two times up to 452 and the trailer up to 464.
    return {
        {"NxFrameRaw0x<0>",
         sizeof(NxFrameRaw0A),
         111312,
         typeOf<NxFrameRaw0A>(),
         &constructed<NxFrameRaw0A>,
         tc_c_phaseFrameRanges,
         {NX_FIELD(F0A, V.ScaleSamples, 12312), NX_FIELD(F0A, V.RawSamplesMax, 12360),
          NX_FIELD(F0A, V.ScaleSamplesMin, 36984), NX_FIELD(F0A, A.RawSamples, 37032),
          NX_FIELD(F0A, A.ScaleSamples, 49320), NX_FIELD(F0A, A.RawSamplesMin, 61704),
          NX_FIELD(F0A, U.RawSamples, 74040), NX_FIELD(F0A, U.ScaleSamplesMax, 98664),
          NX_FIELD(F0A, U.ScaleSamplesMin, 111000), NX_FIELD(F0A, VxZeroCrossingSamples, 111048),
          NX_FIELD(F0A, AxZeroCrossingSamples, 111050), NX_FIELD(F0A, UxZeroCrossingSamples, 111052),
          NX_FIELD(F0A, LxUtcSamples, 111056), NX_FIELD(F0A, LxUtcStepSamples, 111152),
          NX_FIELD(F0A, TransFirstSample, 111252), NX_FIELD(F0A, TransFirstSample[3], 111264),
          NX_FIELD(F0A, trailer, 111300)}},
        {"NxFrameRaw0x<1>",
         sizeof(NxFrameRaw0B),
         111312,
         typeOf<NxFrameRaw0B>(),
         &constructed<NxFrameRaw0B>,
         tc_c_phaseFrameRanges,
         {}},
        {"NxFrameRaw0x<2>",
         sizeof(NxFrameRaw0C),
         111312,
         typeOf<NxFrameRaw0C>(),
         &constructed<NxFrameRaw0C>,
         tc_c_phaseFrameRanges,
         {}},
        {"NxFrameRaw0D",
         sizeof(NxFrameRaw0D),
         74288,
         typeOf<NxFrameRaw0D>(),
         &constructed<NxFrameRaw0D>,
         concat({{{0, 24, Fill::Zero}},
                 repeated(24, 2, 37008, tc_c_sampleRanges),
                 {{74040, 4, Fill::Zero}, {74044, 192, Fill::Zero}, {74236, 4, Fill::Zero}, {74240, 36, Fill::Error}},
                 trailerAt(74288)}),
         {NX_FIELD(NxFrameRaw0D, A.RawSamples, 37032), NX_FIELD(NxFrameRaw0D, VxZeroCrossingSamples, 74040),
          NX_FIELD(NxFrameRaw0D, AxZeroCrossingSamples, 74042), NX_FIELD(NxFrameRaw0D, LxUtcSamples, 74044),
          NX_FIELD(NxFrameRaw0D, LxUtcStepSamples, 74140), NX_FIELD(NxFrameRaw0D, TransFirstSample, 74240),
          NX_FIELD(NxFrameRaw0D, TransFirstSample[2], 74248)}},
        {"NxFrameRaw1a",
         sizeof(F1a),
         32612,
         typeOf<F1a>(),
         &constructed<F1a>,
         concat({{{0, 80, Fill::Zero}, {80, 32504, Fill::Error}, {32584, 16, Fill::Zero}}, trailerAt(32612)}),
         {NX_FIELD(F1a, rmsPeak.rms.A.L1, 80),
          NX_FIELD(F1a, rmsPeak.rms.U.L1, 96),
          NX_FIELD(F1a, rmsPeak.rms.V.L1, 108),
          NX_FIELD(F1a, rmsPeak.pkPlus.A.L1, 124),
          NX_FIELD(F1a, rmsPeak.pkPlus.U.L1, 140),
          NX_FIELD(F1a, rmsPeak.pkMinus.V.L1, 196),
          NX_FIELD(F1a, rmsPeak.cf.A.L1, 212),
          NX_FIELD(F1a, rmsPeak.Pinst, 256),
          NX_FIELD(F1a, values.FHL.L1, 268),
          NX_FIELD(F1a, values.KF, 280),
          NX_FIELD(F1a, values.FK, 292),
          NX_FIELD(F1a, values.unbalance.a2, 304),
          NX_FIELD(F1a, values.unbalance.reserved0, 312),
          NX_FIELD(F1a, values.unbalance.Aseqp, 324),
          NX_FIELD(F1a, values.unbalance.reserved1, 332),
          NX_FIELD(F1a, values.unbalance.reserved2, 344),
          NX_FIELD(F1a, values.unbalance.Useqz, 352),
          NX_FIELD(F1a, values.Aphi, 356),
          NX_FIELD(F1a, values.VAphi, 392),
          NX_FIELD(F1a, values.Ad, 404),
          NX_FIELD(F1a, values.Vd, 428),
          NX_FIELD(F1a, values.Athdf, 440),
          NX_FIELD(F1a, values.Vthdf, 464),
          NX_FIELD(F1a, values.Athde, 476),
          NX_FIELD(F1a, values.Vthde, 480),
          NX_FIELD(F1a, values.thdr.A, 484),
          NX_FIELD(F1a, values.thdr.V, 512),
          NX_FIELD(F1a, values.h.A.L1, 528),
          NX_FIELD(F1a, values.h.U.L1, 2576),
          NX_FIELD(F1a, values.h.V.L1, 4112),
          NX_FIELD(F1a, values.hrms.A, 6160),
          NX_FIELD(F1a, values.hrms.V, 6188),
          NX_FIELD(F1a, values.ih.A.L1, 6204),
          NX_FIELD(F1a, values.ih.U.L1, 8236),
          NX_FIELD(F1a, values.ih.V.L1, 9760),
          NX_FIELD(F1a, values.hang.A.L1, 11792),
          NX_FIELD(F1a, values.hang.U.L1, 12536),
          NX_FIELD(F1a, values.hang.V.L1, 13280),
          NX_FIELD(F1a, values.AXHRP, 14024),
          NX_FIELD(F1a, values.VXHRZ, 14044),
          NX_FIELD(F1a, values.reserved, 14048),
          NX_FIELD(F1a, values.UMSV1, 14528),
          NX_FIELD(F1a, values.VMSV1, 14540),
          NX_FIELD(F1a, values.UMSV2, 14556),
          NX_FIELD(F1a, values.VMSV2, 14568),
          NX_FIELD(F1a, values.UBIN.L1, 14584),
          NX_FIELD(F1a, values.UBIN.L2, 17584),
          NX_FIELD(F1a, values.UBIN.L3, 20584),
          NX_FIELD(F1a, values.VBIN.L1, 23584),
          NX_FIELD(F1a, values.VBIN.L3, 29584),
          NX_FIELD(F1a, UtcStart, 32584),
          NX_FIELD(F1a, UtcEnd, 32592),
          NX_FIELD(F1a, trailer, 32600)}},
        {"NxFrameRaw2",
         sizeof(NxFrameRaw2),
         464,
         typeOf<NxFrameRaw2>(),
         &constructed<NxFrameRaw2>,
         concat({{{0, 80, Fill::Zero}, {80, 356, Fill::Error}, {436, 16, Fill::Zero}}, trailerAt(464)}),
         {NX_FIELD(NxFrameRaw2, energy.Adc, 80), NX_FIELD(NxFrameRaw2, energy.P, 124),
          NX_FIELD(NxFrameRaw2, energy.Q1P, 304), NX_FIELD(NxFrameRaw2, energy.PFNF, 416),
          NX_FIELD(NxFrameRaw2, energy.LUNB, 432), NX_FIELD(NxFrameRaw2, UtcStart, 436),
          NX_FIELD(NxFrameRaw2, UtcEnd, 444), NX_FIELD(NxFrameRaw2, trailer.stopWord, 456)}},
        {"NxFrameRaw3",
         sizeof(F3),
         32644,
         typeOf<F3>(),
         &constructed<F3>,
         concat({{{0, 80, Fill::Zero}, {80, 32536, Fill::Error}, {32616, 16, Fill::Zero}}, trailerAt(32644)}),
         {NX_FIELD(F3, block.rmsPeak.rms.A.L1, 88),
          NX_FIELD(F3, block.rmsPeak.rms.U.L1, 104),
          NX_FIELD(F3, block.rmsPeak.rms.V.L1, 116),
          NX_FIELD(F3, block.rmsPeak.pkPlus, 132),
          NX_FIELD(F3, block.rmsPeak.pkMinus.U, 192),
          NX_FIELD(F3, block.rmsPeak.cf.V, 248),
          NX_FIELD(F3, block.rmsPeak.Pinst, 264),
          NX_FIELD(F3, block.Pst, 276),
          NX_FIELD(F3, block.Plt, 288),
          NX_FIELD(F3, block.values.FHL.L1, 300),
          NX_FIELD(F3, block.values.KF, 312),
          NX_FIELD(F3, block.values.FK, 324),
          NX_FIELD(F3, block.values.unbalance.a2, 336),
          NX_FIELD(F3, block.values.unbalance.reserved0, 344),
          NX_FIELD(F3, block.values.unbalance.reserved1, 364),
          NX_FIELD(F3, block.values.unbalance.reserved2, 376),
          NX_FIELD(F3, block.values.unbalance.Useqz, 384),
          NX_FIELD(F3, block.values.Aphi, 388),
          NX_FIELD(F3, block.values.VAphi, 424),
          NX_FIELD(F3, block.values.Ad, 436),
          NX_FIELD(F3, block.values.Athdf, 472),
          NX_FIELD(F3, block.values.Athde, 508),
          NX_FIELD(F3, block.values.thdr, 516),
          NX_FIELD(F3, block.values.h.U.L1, 2608),
          NX_FIELD(F3, block.values.h.V.L1, 4144),
          NX_FIELD(F3, block.values.hrms, 6192),
          NX_FIELD(F3, block.values.ih.U.L1, 8268),
          NX_FIELD(F3, block.values.ih.V.L1, 9792),
          NX_FIELD(F3, block.values.hang.U, 12568),
          NX_FIELD(F3, block.values.hang.V, 13312),
          NX_FIELD(F3, block.values.AXHRP, 14056),
          NX_FIELD(F3, block.values.reserved, 14080),
          NX_FIELD(F3, block.values.UMSV1, 14560),
          NX_FIELD(F3, block.values.VMSV1, 14572),
          NX_FIELD(F3, block.values.UMSV2, 14588),
          NX_FIELD(F3, block.values.VMSV2, 14600),
          NX_FIELD(F3, block.values.UBIN.L2, 17616),
          NX_FIELD(F3, block.values.VBIN.L1, 23616),
          NX_FIELD(F3, block.values.VBIN.L3, 29616),
          NX_FIELD(F3, UtcStart, 32616),
          NX_FIELD(F3, UtcEnd, 32624)}},
        {"NxFrameRaw4",
         sizeof(NxFrameRaw4),
         18512,
         typeOf<NxFrameRaw4>(),
         &constructed<NxFrameRaw4>,
         concat({{{0, 80, Fill::Zero}, {80, 18404, Fill::Error}, {18484, 16, Fill::Zero}}, trailerAt(18512)}),
         {NX_FIELD(NxFrameRaw4, energy, 80), NX_FIELD(NxFrameRaw4, UBIN.L1, 436), NX_FIELD(NxFrameRaw4, UBIN.L2, 3444),
          NX_FIELD(NxFrameRaw4, UBIN.L3, 6452), NX_FIELD(NxFrameRaw4, VBIN.L1, 9460),
          NX_FIELD(NxFrameRaw4, VBIN.L2, 12468), NX_FIELD(NxFrameRaw4, VBIN.L3, 15476),
          NX_FIELD(NxFrameRaw4, UtcStart, 18484), NX_FIELD(NxFrameRaw4, UtcEnd, 18492)}},
        {"NxFrameRaw5_12<8>",
         sizeof(NxFrameRaw5_12<FRAME_5>),
         50008,
         typeOf<NxFrameRaw5_12<FRAME_5>>(),
         &constructed<NxFrameRaw5_12<FRAME_5>>,
         concat({{{0, 49996, Fill::Zero}}, trailerAt(50008)}),
         {NX_FIELD(NxFrameRaw5_12<FRAME_5>, body, 80), NX_FIELD(NxFrameRaw5_12<FRAME_5>, trailer, 49996)}},
        {"NxFrameRaw5_12<15>",
         sizeof(NxFrameRaw5_12<FRAME_12>),
         50008,
         typeOf<NxFrameRaw5_12<FRAME_12>>(),
         &constructed<NxFrameRaw5_12<FRAME_12>>,
         concat({{{0, 49996, Fill::Zero}}, trailerAt(50008)}),
         {}},
        {"NxFrameRaw13",
         sizeof(NxFrameRaw13),
         1224,
         typeOf<NxFrameRaw13>(),
         &constructed<NxFrameRaw13>,
         concat({{{0, 28, Fill::Zero}}, repeated(28, 8, 148, tc_c_transientRanges), trailerAt(1224)}),
         {NX_FIELD(NxFrameRaw13, TransTrigChannel, 24), NX_FIELD(NxFrameRaw13, channel[NxFrameRaw13::V2], 176),
          NX_FIELD(NxFrameRaw13, channel[NxFrameRaw13::VN], 472),
          NX_FIELD(NxFrameRaw13, channel[NxFrameRaw13::A1], 620),
          NX_FIELD(NxFrameRaw13, channel[NxFrameRaw13::AN], 1064), NX_FIELD(NxFrameRaw13, channel[0].charac, 32),
          NX_FIELD(NxFrameRaw13, channel[0].charac[1].RmsValue, 68)}},
        {"NxFrameRaw14",
         sizeof(NxFrameRaw14),
         472,
         typeOf<NxFrameRaw14>(),
         &constructed<NxFrameRaw14>,
         concat({{{0, 28, Fill::Zero}}, repeated(28, 4, 108, tc_c_surgeBlockRanges), trailerAt(472)}),
         {NX_FIELD(NxFrameRaw14, block[1], 136), NX_FIELD(NxFrameRaw14, block[2], 244),
          NX_FIELD(NxFrameRaw14, block[3], 352), NX_FIELD(NxFrameRaw14, block[0].SurgeCharac.PeakValue, 52),
          NX_FIELD(NxFrameRaw14, block[0].channel[0].PeakValue, 64),
          NX_FIELD(NxFrameRaw14, block[1].channel[2].PeakValue, 212),
          NX_FIELD(NxFrameRaw14, block[0].channel[3], 116)}},
        {"NxFrameRaw15",
         sizeof(NxFrameRaw15),
         65704,
         typeOf<NxFrameRaw15>(),
         &constructed<NxFrameRaw15>,
         concat({{{0, 28, Fill::Zero}}, repeated(28, 4, 16416, tc_c_rawSurgeRanges), trailerAt(65704)}),
         {NX_FIELD(NxFrameRaw15, surge[1], 16444), NX_FIELD(NxFrameRaw15, surge[2], 32860),
          NX_FIELD(NxFrameRaw15, surge[3], 49276), NX_FIELD(NxFrameRaw15, surge[0].channel[1], 4128),
          NX_FIELD(NxFrameRaw15, surge[0].channel[0].ScaleSamples, 4124),
          NX_FIELD(NxFrameRaw15, surge[0].SurgeUtcStep, 16428), NX_FIELD(NxFrameRaw15, surge[0].SurgeUtc, 16436)}},
        {"NxFrameRaw1b",
         sizeof(F1b),
         5680,
         typeOf<F1b>(),
         &constructed<F1b>,
         concat({{{0, 80, Fill::Zero},
                  {80, 96, Fill::Error},
                  {176, 192, Fill::Zero},
                  {368, 3172, Fill::Error},
                  {3540, 2128, Fill::Zero}},
                 trailerAt(5680)}),
         {NX_FIELD(F1b, Hz, 80),         NX_FIELD(F1b, UtcHZ, 176),
          NX_FIELD(F1b, Hz1012, 368),    NX_FIELD(F1b, Arms, 372),
          NX_FIELD(F1b, Urms, 756),      NX_FIELD(F1b, Vrms, 1044),
          NX_FIELD(F1b, ApkPlus, 1428),  NX_FIELD(F1b, UpkPlus, 1812),
          NX_FIELD(F1b, VpkPlus, 2100),  NX_FIELD(F1b, ApkMinus, 2484),
          NX_FIELD(F1b, UpkMinus, 2868), NX_FIELD(F1b, VpkMinus, 3156),
          NX_FIELD(F1b, AUtc.L1, 3540),  NX_FIELD(F1b, AUtc.L2, 3732),
          NX_FIELD(F1b, AUtc.L3, 3924),  NX_FIELD(F1b, AUtc.L1[23], 3724),
          NX_FIELD(F1b, UUtc, 4308),     NX_FIELD(F1b, VUtc, 4884),
          NX_FIELD(F1b, UtcStart, 5652), NX_FIELD(F1b, UtcEnd, 5660)}},
        {"NxFrameRaw10MIN",
         sizeof(F10m),
         51064,
         typeOf<F10m>(),
         &constructed<F10m>,
         tc_c_longPeriodRanges,
         {NX_FIELD(F10m, block.rmsPeak.rms.A.L1, 88), NX_FIELD(F10m, block.Pst, 276), NX_FIELD(F10m, block.Plt, 288),
          NX_FIELD(F10m, block.values.VBIN.L3, 29616), NX_FIELD(F10m, UtcStart, 32616), NX_FIELD(F10m, UtcEnd, 32624),
          NX_FIELD(F10m, energy.Adc, 32632), NX_FIELD(F10m, energy.LUNB, 32984), NX_FIELD(F10m, UBIN.L1, 32988),
          NX_FIELD(F10m, UBIN.L2, 35996), NX_FIELD(F10m, UBIN.L3, 39004), NX_FIELD(F10m, VBIN.L1, 42012),
          NX_FIELD(F10m, VBIN.L2, 45020), NX_FIELD(F10m, VBIN.L3, 48028), NX_FIELD(F10m, UtcStartPower, 51036),
          NX_FIELD(F10m, UtcEndPower, 51044)}},
        {"NxFrameRaw2h",
         sizeof(NxFrameRaw2h),
         51064,
         typeOf<NxFrameRaw2h>(),
         &constructed<NxFrameRaw2h>,
         tc_c_longPeriodRanges,
         {}},
        {"NxFrameRaw10s",
         sizeof(NxFrameRaw10s),
         112,
         typeOf<NxFrameRaw10s>(),
         &constructed<NxFrameRaw10s>,
         tc_c_frequencyRanges,
         {NX_FIELD(NxFrameRaw10s, Hz, 80), NX_FIELD(NxFrameRaw10s, UtcStart, 84), NX_FIELD(NxFrameRaw10s, UtcEnd, 92)}},
        {"NxFrameRaw150PowerFreq",
         sizeof(NxFrameRaw150PowerFreq),
         112,
         typeOf<NxFrameRaw150PowerFreq>(),
         &constructed<NxFrameRaw150PowerFreq>,
         tc_c_frequencyRanges,
         {}},
        {"NxFrameValuesFromHalfCycles",
         sizeof(NxFrameValuesFromHalfCycles),
         264,
         -1,
         &constructed<NxFrameValuesFromHalfCycles>,
         {{0, 80, Fill::Zero}, {80, 176, Fill::Error}, {256, 8, Fill::Zero}},
         {NX_FIELD(NxFrameValuesFromHalfCycles, rmsMin, 80), NX_FIELD(NxFrameValuesFromHalfCycles, rmsMax, 124),
          NX_FIELD(NxFrameValuesFromHalfCycles, peakMinusMin, 168),
          NX_FIELD(NxFrameValuesFromHalfCycles, peakPlusMax, 212), NX_FIELD(NxFrameValuesFromHalfCycles, UtcEnd, 256)}},
        {"NxFrameValuesFrom1012Cycles",
         sizeof(S1012),
         79400,
         -1,
         &constructed<S1012>,
         {{0, 80, Fill::Zero}, {80, 79312, Fill::Error}, {79392, 8, Fill::Zero}},
         {NX_FIELD(S1012, values.ratio, 80),          NX_FIELD(S1012, values.ratio.interHarm, 80 + 1408 * 4),
          NX_FIELD(S1012, values.ratioFun, 11300),    NX_FIELD(S1012, values.ratioFun.interHarm, 11300 + 1152 * 4),
          NX_FIELD(S1012, values.ratioMax, 20480),    NX_FIELD(S1012, values.ratioMin, 31700),
          NX_FIELD(S1012, values.ratioFunMax, 42920), NX_FIELD(S1012, values.ratioFunMin, 52100),
          NX_FIELD(S1012, values.UBINMax.L1, 61280),  NX_FIELD(S1012, values.UBINMax.L2, 64280),
          NX_FIELD(S1012, values.UBINMax.L3, 67280),  NX_FIELD(S1012, values.VBINMax.L1, 70280),
          NX_FIELD(S1012, values.VBINMax.L2, 73280),  NX_FIELD(S1012, values.VBINMax.L3, 76280),
          NX_FIELD(S1012, values.Ums1Max, 79280),     NX_FIELD(S1012, values.Ums1Min, 79292),
          NX_FIELD(S1012, values.Vms1Max, 79304),     NX_FIELD(S1012, values.Vms1Min, 79320),
          NX_FIELD(S1012, values.Ums2Max, 79336),     NX_FIELD(S1012, values.Ums2Min, 79348),
          NX_FIELD(S1012, values.Vms2Max, 79360),     NX_FIELD(S1012, values.Vms2Min, 79376),
          NX_FIELD(S1012, values.UtcEnd, 79392)}},
        {"NxFrameValuesFrom150180Cycles",
         sizeof(S150),
         79488,
         -1,
         &constructed<S150>,
         {{0, 80, Fill::Zero}, {80, 79400, Fill::Error}, {79480, 8, Fill::Zero}},
         {NX_FIELD(S150, peakMinusMin, 80), NX_FIELD(S150, peakPlusMax, 124), NX_FIELD(S150, values.ratio, 168),
          NX_FIELD(S150, values.UBINMax, 61368), NX_FIELD(S150, values.VBINMax, 70368),
          NX_FIELD(S150, values.Ums1Max, 79368), NX_FIELD(S150, values.UtcEnd, 79480)}},
        {"NxFrameValuesFrom3Seconds",
         sizeof(NxFrameValuesFrom3Seconds),
         18136,
         -1,
         &constructed<NxFrameValuesFrom3Seconds>,
         {{0, 80, Fill::Zero}, {80, 18048, Fill::Error}, {18128, 8, Fill::Zero}},
         {NX_FIELD(NxFrameValuesFrom3Seconds, P2NMax.L1, 80), NX_FIELD(NxFrameValuesFrom3Seconds, P2NMax.L2, 3088),
          NX_FIELD(NxFrameValuesFrom3Seconds, P2NMax.L3, 6096), NX_FIELD(NxFrameValuesFrom3Seconds, P2PMax.L1, 9104),
          NX_FIELD(NxFrameValuesFrom3Seconds, P2PMax.L2, 12112), NX_FIELD(NxFrameValuesFrom3Seconds, P2PMax.L3, 15120),
          NX_FIELD(NxFrameValuesFrom3Seconds, UtcEnd, 18128)}},
        {"NxFrameEnergy",
         sizeof(NxFrameEnergy),
         672,
         -1,
         &constructed<NxFrameEnergy>,
         concat({{{0, 80, Fill::Zero}}, repeated(80, 2, 296, tc_c_energySomRanges)}),
         {NX_FIELD(NxFrameEnergy, energy.group[0].error, 96), NX_FIELD(NxFrameEnergy, energy.group[1], 100),
          NX_FIELD(NxFrameEnergy, energy.UtcFirst, 360), NX_FIELD(NxFrameEnergy, energy.UtcLast, 368),
          NX_FIELD(NxFrameEnergy, money, 376), NX_FIELD(NxFrameEnergy, money.UtcFirst, 656),
          NX_FIELD(NxFrameEnergy, money.UtcLast, 664)}},
        {"NxAUV",
         sizeof(NxAUV),
         44,
         -1,
         &constructed<NxAUV>,
         {{0, 44, Fill::Error}},
         {NX_FIELD(NxAUV, U, 16), NX_FIELD(NxAUV, V, 28)}},
        {"NxHarm<128>", sizeof(NxHarm<128>), 5632, -1, &constructed<NxHarm<128>>, {{0, 5632, Fill::Error}}, {}},
        {"NxHarm<127>", sizeof(NxHarm<127>), 5588, -1, &constructed<NxHarm<127>>, {{0, 5588, Fill::Error}}, {}},
        {"NxHarmDephas",
         sizeof(NxHarmDephas),
         2232,
         -1,
         &constructed<NxHarmDephas>,
         {{0, 2232, Fill::Error}},
         {NX_FIELD(NxHarmDephas, V, 1488)}},
        {"NxEnergy", sizeof(NxEnergy), 356, -1, &constructed<NxEnergy>, {{0, 356, Fill::Error}}, {}},
        {"NxSurgeCharacWithPulseWidthMeas",
         sizeof(NxSurgeCharacWithPulseWidthMeas),
         44,
         -1,
         &constructed<NxSurgeCharacWithPulseWidthMeas>,
         {{0, 24, Fill::Zero}, {24, 4, Fill::Error}, {28, 16, Fill::Error}},
         {}},
        {"NxFrameSomHarmRatio",
         sizeof(NxFrameSomHarmRatio),
         11220,
         -1,
         &constructed<NxFrameSomHarmRatio>,
         {{0, 11220, Fill::Error}},
         {}},
        {"NxFrameSomHarmRatioFun",
         sizeof(NxFrameSomHarmRatioFun),
         9180,
         -1,
         &constructed<NxFrameSomHarmRatioFun>,
         {{0, 9180, Fill::Error}},
         {}},
    };
}

#undef NX_FIELD

// Tells whether a range has its expected content and stops at the first byte that differs, storing
// its absolute position in bad. When all bytes match, bad is not written, so the caller has to
// initialise it. The range must lie inside bytes, as the index is not checked here. A range of
// length 0 holds.
bool holds(std::vector<unsigned char> const& bytes, Range const& r, std::size_t* bad)
{
    for (std::size_t i = 0; i < r.length; ++i) {
        const std::size_t at = r.offset + i;
        unsigned char want = 0;
        switch (r.fill) {
        case Fill::Zero:
            want = 0;
            break;
        case Fill::Error:
            want = 0xFF;
            break;
        case Fill::Stop:
            want = 0x55;
            break;
        // The bytes of 1.0 are taken from a real float, so the comparison follows the byte order
        // of the machine. i counts from the start of the range, which must therefore begin on a
        // float: byte 5 of the range is compared with byte 1 of the value.
        case Fill::One: {
            const float one = 1.0f;
            unsigned char b[4];
            std::memcpy(b, &one, 4);
            want = b[i % 4];
            break;
        }
        }
        if (bytes[at] != want) {
            *bad = at;
            return false;
        }
    }
    return true;
}

// The order of the checks protects the later ones. Size and coverage are ASSERTs, because a range
// reaching past the record would make holds() read outside the vector. The contents are EXPECTs,
// so a failure in one range still lets the others be reported. A failed ASSERT leaves the whole
// test, and the rows after it are then not looked at.
TEST(NxFrameRecordsTest, SizesOffsetsAndConstructedContents)
{
    for (Record const& rec : records()) {
        SCOPED_TRACE(rec.name);
        ASSERT_EQ(rec.size, rec.expectedSize);
        for (Field const& f : rec.fields)
            EXPECT_EQ(f.offset, f.expected) << f.name;

        // The ranges describe every byte once, in order.
        std::size_t next = 0;
        // next is the end of the previous range. For the 112-byte frequency frame it runs through
        // 80, 84, 100, 104 and 112. Padding between members has to be described as well, or the
        // next range would not start where this one ends.
        for (Range const& r : rec.ranges) {
            ASSERT_EQ(r.offset, next) << "range table has a gap or overlap";
            next += r.length;
        }
        // Without this a table that stops early would pass, and the tail of the record would go
        // untested.
        ASSERT_EQ(next, rec.size);

        const std::vector<unsigned char> bytes = rec.make();
        for (Range const& r : rec.ranges) {
            // Reset for each range. The message after EXPECT_TRUE is only evaluated on failure,
            // when holds() has stored the position.
            std::size_t bad = 0;
            EXPECT_TRUE(holds(bytes, r, &bad))
                << "byte " << bad << " = " << int(bytes[bad]) << " in range at " << r.offset;
        }
    }
}

TEST(NxFrameRecordsTest, RecordTypesAreTheirFrameTypes)
{
    // The frame types of the raw rows in table order. The numbers go from 8 to 15 because the
    // table has only two instances of NxFrameRaw5_12, for FRAME_5 and FRAME_12.
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    std::vector<int> seen;
    for (Record const& rec : records())
        if (rec.frameType >= 0)
            seen.push_back(rec.frameType);
    // Vectors are equal only with the same length, order and values, so a missing, doubled or
    // swapped row fails here.
    EXPECT_EQ(seen, std::vector<int>(std::begin(expected), std::end(expected)));
    // The other records are numbered on a scale of their own, FRAME_SOM_TYPE, whose values overlap
    // the raw frame types: 6, 2, 3, 4 and 0 all occur in the list above too. The two kinds of
    // number must not be mixed.
    EXPECT_EQ(NxFrameValuesFromHalfCycles::FRAME_SOM_TYPE, 6);
    EXPECT_EQ(NxFrameValuesFrom1012Cycles::FRAME_SOM_TYPE, 2);
    EXPECT_EQ(NxFrameValuesFrom150180Cycles::FRAME_SOM_TYPE, 3);
    EXPECT_EQ(NxFrameValuesFrom3Seconds::FRAME_SOM_TYPE, 4);
    EXPECT_EQ(NxFrameEnergy::FRAME_SOM_TYPE, 0);
}

// Both frames carry the same measured values, but Frame 3 has more in front of them. Its RMS block
// starts 8 bytes later, at 88 instead of 80, and the 24 bytes of Pst and Plt come in before FHL.
// Together that is 32, the distance kept from FHL to the end time.
TEST(NxFrameRecordsTest, Frame3IsFrame1aShiftedFromFhlOn)
{
    EXPECT_EQ(offsetof(NxFrameRaw3, block.values) - offsetof(NxFrameRaw1a, values), 32u);
    EXPECT_EQ(offsetof(NxFrameRaw3, block.values.FHL.L1), 300u);
    EXPECT_EQ(offsetof(NxFrameRaw1a, values.FHL.L1), 268u);
    // Ahead of FHL the shift is only 8, so one constant offset cannot turn every position of one
    // frame into that of the other.
    EXPECT_EQ(offsetof(NxFrameRaw3, block.rmsPeak.rms.A.L1), 88u);
    EXPECT_EQ(offsetof(NxFrameRaw1a, rmsPeak.rms.A.L1), 80u);
    // 32624 - 32592: nothing after FHL changes the shift again.
    EXPECT_EQ(offsetof(NxFrameRaw3, UtcEnd) - offsetof(NxFrameRaw1a, UtcEnd), 32u);
}

// Gives the bit pattern of a float. A NaN is not equal to anything, itself included, so an invalid
// value can only be recognised by its bits. memcpy reads them without breaking the aliasing rules
// that a pointer cast would.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The byte ranges show what is stored; this test shows that the members give the same meaning to
// it, such as a scale of 1.0, an index of all ones or a default time.
TEST(NxFrameRecordsTest, EmptyFramesReadAsInvalidThroughTheirMembers)
{
    auto phase = std::make_unique<NxFrameRaw0B>();
    EXPECT_EQ(phase->V.ScaleSamples[0], 1.0f);
    EXPECT_EQ(phase->V.RawSamples[0], 0);
    // The last of the twelve entries, in the 48 Error bytes at 111252.
    EXPECT_EQ(phase->TransFirstSample[11], 0xFFFFFFFFu);
    EXPECT_EQ(phase->trailer.crc, 0);
    EXPECT_EQ(phase->trailer.stopWord, STOP_WORD);

    auto tenMinutes = std::make_unique<NxFrameRaw10MIN>();
    EXPECT_EQ(bitsOf(tenMinutes->block.rmsPeak.rms.A.L1), 0xFFFFFFFFu);
    // Copied into a local first, so that the reference parameters of EXPECT_EQ bind to the copy
    // and not to a member inside the record.
    const Nx::NxTimeSpec end = tenMinutes->UtcEndPower;
    EXPECT_EQ(end, Nx::DEFAULT_TIME);

    // A const object without an initialiser compiles only if its type initialises itself, so this
    // line also fails to build if the default contents are dropped.
    const NxFrameRaw150PowerFreq frequency;
    EXPECT_EQ(bitsOf(frequency.Hz), 0xFFFFFFFFu);

    const NxFrameEnergy energy;
    EXPECT_EQ(bitsOf(energy.energy.group[0].value.S), 0xFFFFFFFFu);
    // The last flag of the last group, at 80 + 13 * 20 + 16 + 3 = 359, directly in front of
    // UtcFirst at 360.
    EXPECT_FALSE(energy.energy.group[13].error[3]);
    const Nx::NxTimeSpec first = energy.energy.UtcFirst;
    EXPECT_EQ(first, Nx::DEFAULT_TIME);
}

} // namespace NxFrameRecordsTestCases
