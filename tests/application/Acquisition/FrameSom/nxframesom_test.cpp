/*
 * Pins down who owns what in an NxFrameSom, a handle that joins a raw frame to a processor's
 * result record. Copies of a handle share both parts, assigning a plain frame swaps the raw side
 * alone, and assigning another NxFrameSom replaces both. With nofreeSom the record stays with its
 * processor, so a kept copy follows later results; with owning deleters the last copy frees both
 * parts. The closing tests read a fresh record's invalid marks and the stop on converting to the
 * wrong record type.
 */
#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/FrameSom/nxframevaluesfromcycles.h"
#include "Acquisition/FrameSom/nxframevaluesfromhalfcycles.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace NxFrameSomTestCases {

using NxAcquisition::NxFrame;
using NxAcquisition::NxFrameSom;
using NxAcquisition::NxFrameValuesFromHalfCycles;

// The invalid mark 0xFFFFFFFF is a NaN as a float and compares unequal even to itself, so marks
// are compared as integers.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A processor's own record, wrapped once with the do-nothing deleter.
struct HalfCycleProcessor {
    // Declared before som, which points at it: members are destroyed in reverse order, so the
    // handle goes first.
    NxFrameValuesFromHalfCycles record;
    NxFrameSom som{NxAcquisition::FRAME_SOM_HALF_CYCLES, &record, &NxFrameSom::nofreeSom};

    NxFrameSom const& push(NxFrame const& frame, float rmsMin)
    {
        // Replaces the raw side and leaves the record pointer alone, so the write below is seen by
        // the handles that share the record. The caller gets a reference to the one som and must
        // copy it to keep this frame.
        som = frame;
        record.rmsMin.A.L1 = rmsMin;
        return som;
    }
};

TEST(NxFrameSomTest, RecordOnlyFormHasNoRawFrameUntilOneIsAssigned)
{
    NxFrameValuesFromHalfCycles record;
    NxFrameSom som(NxAcquisition::FRAME_SOM_HALF_CYCLES, &record, &NxFrameSom::nofreeSom);
    EXPECT_EQ(som.frameType(), NxFrameRaw::FRAME_0A);
    EXPECT_TRUE(som.isNull());
    EXPECT_EQ(som.som(), &record);

    auto raw = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    som = NxFrame(NxFrameRaw::FRAME_1B, raw.get(), &NxFrame::nofree);
    EXPECT_EQ(som.frameType(), NxFrameRaw::FRAME_1B);
    EXPECT_EQ(som.data(), raw.get());
    EXPECT_EQ(som.frameSomType(), NxAcquisition::FRAME_SOM_HALF_CYCLES);
    EXPECT_EQ(&som.convertSomTo<NxFrameValuesFromHalfCycles>(), &record);
}

TEST(NxFrameSomTest, KeptCopyShowsTheNextPushValues)
{
    HalfCycleProcessor processor;
    auto first = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    auto second = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    // Must be a copy: a reference would follow the second push, and data() would then return
    // second.
    const NxFrameSom kept = processor.push(NxFrame(NxFrameRaw::FRAME_1B, first.get(), &NxFrame::nofree), 1.5f);
    EXPECT_EQ(kept.convertSomTo<NxFrameValuesFromHalfCycles>().rmsMin.A.L1, 1.5f);

    processor.push(NxFrame(NxFrameRaw::FRAME_1B, second.get(), &NxFrame::nofree), 2.5f);
    // The kept copy still holds its own raw frame but reads the live record.
    EXPECT_EQ(kept.data(), first.get());
    EXPECT_EQ(kept.convertSomTo<NxFrameValuesFromHalfCycles>().rmsMin.A.L1, 2.5f);
}

TEST(NxFrameSomTest, DestroyingEveryCopyLeavesTheRecord)
{
    auto record = std::make_unique<NxFrameValuesFromHalfCycles>();
    {
        NxFrameSom som(NxAcquisition::FRAME_SOM_HALF_CYCLES, record.get(), &NxFrameSom::nofreeSom);
        NxFrameSom copy(som);
        NxFrameSom moved(std::move(copy));
        EXPECT_EQ(copy.som(), nullptr);
        EXPECT_EQ(moved.som(), record.get());
    }
    // Had a handle deleted the record, this write would land in freed memory and the unique_ptr
    // would delete it again.
    record->rmsMax.V.N = 3.0f;
    EXPECT_EQ(record->rmsMax.V.N, 3.0f);
}

TEST(NxFrameSomTest, OwningDeleterRunsOnceWithTheLastCopy)
{
    int recordDeletes = 0;
    int frameDeletes = 0;
    auto* record = new NxAcquisition::NxFrameEnergy;
    auto* frame = new unsigned char[464];
    {
        // The deleters get a void*, so each casts back to the type that was allocated, and the
        // frame needs delete[] to match new[]. The counters are captured by reference and outlive
        // the handles.
        NxFrameSom som(
            NxAcquisition::FRAME_SOM_ENERGY, record, NxFrameRaw::FRAME_2, frame,
            [&](void* p) {
                ++recordDeletes;
                delete static_cast<NxAcquisition::NxFrameEnergy*>(p);
            },
            [&](void* p) {
                ++frameDeletes;
                delete[] static_cast<unsigned char*>(p);
            });
        NxFrameSom copy = som;
        EXPECT_EQ(copy.useCount(), 2);
    }
    EXPECT_EQ(recordDeletes, 1);
    EXPECT_EQ(frameDeletes, 1);
}

TEST(NxFrameSomTest, AssigningAFrameKeepsTheRecordAssigningASomReplacesBoth)
{
    NxAcquisition::NxFrameValuesFrom1012Cycles cycles;
    NxFrameValuesFromHalfCycles half;
    auto raw1a = std::make_unique<NxFrameRaw::NxFrameRaw1a>();
    auto raw1b = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    const NxFrame frame1a(NxFrameRaw::FRAME_1A, raw1a.get(), &NxFrame::nofree);

    NxFrameSom som(NxAcquisition::FRAME_SOM_HALF_CYCLES, &half, NxFrame(NxFrameRaw::FRAME_1B, raw1b.get(), nullptr),
                   &NxFrameSom::nofreeSom);
    som = frame1a;
    EXPECT_EQ(som.frameType(), NxFrameRaw::FRAME_1A);
    EXPECT_EQ(som.frameSomType(), NxAcquisition::FRAME_SOM_HALF_CYCLES);
    EXPECT_EQ(som.som(), &half);
    EXPECT_EQ(frame1a.useCount(), 2);

    const NxFrameSom other(NxAcquisition::FRAME_SOM_1012_CYCLES, &cycles, frame1a, &NxFrameSom::nofreeSom);
    // Drops frame1a first; otherwise som would still hold raw1a from the earlier assignment, and
    // the data() check below could pass without the frame being copied.
    som = NxFrameSom(NxAcquisition::FRAME_SOM_HALF_CYCLES, &half, &NxFrameSom::nofreeSom);
    som = other;
    EXPECT_EQ(som.frameSomType(), NxAcquisition::FRAME_SOM_1012_CYCLES);
    EXPECT_EQ(som.som(), &cycles);
    EXPECT_EQ(som.data(), raw1a.get());

    NxFrameSom swapped(NxAcquisition::FRAME_SOM_HALF_CYCLES, &half, &NxFrameSom::nofreeSom);
    swapped.swap(som);
    EXPECT_EQ(swapped.som(), &cycles);
    EXPECT_EQ(swapped.frameType(), NxFrameRaw::FRAME_1A);
    EXPECT_EQ(som.som(), &half);
    EXPECT_TRUE(som.isNull());
}

TEST(NxFrameSomTest, FreshHalfCycleRecordIsInvalid)
{
    const NxFrameValuesFromHalfCycles record;
    unsigned char bytes[sizeof record];
    std::memcpy(bytes, static_cast<const void*>(&record), sizeof record);
    // Reads 44 words from byte 80, the last one at 80 + 4 * 43 = 252, so the record must span at
    // least 256 bytes in this layout.
    for (unsigned i = 0; i < 44; ++i) {
        uint32_t word;
        std::memcpy(&word, bytes + 80 + 4 * i, 4);
        EXPECT_EQ(word, 0xFFFFFFFFu) << i;
    }
    EXPECT_EQ(bitsOf(record.peakPlusMax.U.L3), 0xFFFFFFFFu);
    EXPECT_EQ(Nx::NxTimeSpec(record.UtcEnd), Nx::DEFAULT_TIME);
}

TEST(NxFrameSomDeathTest, ConvertingToAnotherKindStops)
{
    NxAcquisition::NxFrameValuesFrom150180Cycles record;
    NxFrameSom som(NxAcquisition::FRAME_SOM_150180_CYCLES, &record, &NxFrameSom::nofreeSom);
    // The statement runs in a child process and the text is matched against its error output, so
    // rewording the asserted condition breaks this test.
    EXPECT_DEATH(som.convertSomTo<NxAcquisition::NxFrameValuesFrom1012Cycles>(), "T::FRAME_SOM_TYPE == m_frameSomType");
}

} // namespace NxFrameSomTestCases
