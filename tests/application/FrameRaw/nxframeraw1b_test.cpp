/*
 * Checks how NxFrameRaw1b picks the oldest or youngest half-cycle time from AUtc for a given
 * distribution system. A table of cases is planted in the frame and read back through the two
 * getters, at both ends of the half-cycle arrays. Two more tests pin the byte position of the last
 * entry and the answer to an index outside the arrays.
 */
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "FrameRaw/nxframeraw1b.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace NxFrameRaw1bTestCases {

using Nx::NxTimeSpec;
using NxConf::DistributionSystem;

// l1 to l3 go into AUtc, oldest chooses the getter, and expected and valid are what it writes and
// returns. An invalid result still has an expected time, ERROR_TIME.
struct HalfCycleCase {
    const char* name;
    DistributionSystem system;
    NxTimeSpec l1, l2, l3;
    bool oldest;
    NxTimeSpec expected;
    bool valid;
};

const NxTimeSpec tc_c_t1{100, 10};
const NxTimeSpec tc_c_t2{100, 20};
// Older than tc_c_t1 despite its larger nanoseconds, so a comparison that ignored the seconds
// would pick wrongly. As L3 it also shows up if a split system reads a third phase.
const NxTimeSpec tc_c_t3{99, 999};

TEST(NxFrameRaw1bTest, OldestAndYoungestHalfCycleTimes)
{
    const HalfCycleCase cases[] = {
        {"single phase takes L1 as stored", NxConf::DISTRIBUTION_1P_2W, Nx::DEFAULT_TIME, tc_c_t1, tc_c_t3, true,
         Nx::DEFAULT_TIME, true},
        {"single phase keeps an invalid L1", NxConf::DISTRIBUTION_1P_2W, Nx::ERROR_TIME, tc_c_t1, tc_c_t3, true,
         Nx::ERROR_TIME, false},
        {"split 2 wires is L1 alone", NxConf::DISTRIBUTION_SPLIT_2W, tc_c_t2, tc_c_t1, tc_c_t3, true, tc_c_t2, true},
        {"split 3 wires oldest of L1, L2", NxConf::DISTRIBUTION_SPLIT_3W, tc_c_t2, tc_c_t1, tc_c_t3, true, tc_c_t1,
         true},
        {"split 4 wires youngest of L1, L2", NxConf::DISTRIBUTION_SPLIT_4W, tc_c_t1, tc_c_t2, Nx::ERROR_TIME, false,
         tc_c_t2, true},
        {"three phases oldest", NxConf::DISTRIBUTION_3P_4W, tc_c_t1, tc_c_t2, tc_c_t3, true, tc_c_t3, true},
        {"three phases youngest", NxConf::DISTRIBUTION_3P_5W, tc_c_t1, tc_c_t2, tc_c_t3, false, tc_c_t2, true},
        {"three phases only L3 valid", NxConf::DISTRIBUTION_3P_3W, Nx::ERROR_TIME, Nx::INCOMPATIBLE_TIME, tc_c_t3, true,
         tc_c_t3, true},
        {"three phases none valid", NxConf::DISTRIBUTION_3P_3W, Nx::ERROR_TIME, Nx::ERROR_TIME, Nx::ERROR_TIME, false,
         Nx::ERROR_TIME, false},
    };
    // First and last of the 24 half cycles.
    for (int index : {0, 23}) {
        for (HalfCycleCase const& c : cases) {
            SCOPED_TRACE(c.name);
            auto frame = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
            frame->AUtc.L1[index] = c.l1;
            frame->AUtc.L2[index] = c.l2;
            frame->AUtc.L3[index] = c.l3;
            // The neutral never counts.
            frame->AUtc.N[index] = NxTimeSpec(1, 0);
            NxConf::NxDistributionSystem system(c.system);
            // No case expects 7 s, so a getter that returned without writing its output would
            // fail.
            NxTimeSpec out(7, 7);
            const bool valid = c.oldest ? frame->getOldestTimeHcWithoutAn(system, index, &out)
                                        : frame->getYoungestTimeHcWithoutAn(system, index, &out);
            EXPECT_EQ(valid, c.valid) << index;
            EXPECT_EQ(out.seconds, c.expected.seconds) << index;
            EXPECT_EQ(out.nanoseconds, c.expected.nanoseconds) << index;
        }
    }
}

TEST(NxFrameRaw1bTest, LastHalfCycleIsReadAtItsFrameOffset)
{
    auto frame = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    const NxTimeSpec written(1234, 5678);
    // L1 starts at byte 3540 and 184 is 23 entries of 8 bytes. Writing raw bytes tests the layout
    // without going through the member.
    std::memcpy(reinterpret_cast<unsigned char*>(frame.get()) + 3540 + 184, &written, sizeof written);
    NxConf::NxDistributionSystem system(NxConf::DISTRIBUTION_1P_2W);
    NxTimeSpec out;
    EXPECT_TRUE(frame->getOldestTimeHcWithoutAn(system, 23, &out));
    EXPECT_EQ(out, written);
}

TEST(NxFrameRaw1bTest, IndexOutsideTheHalfCyclesGivesTheErrorTime)
{
    auto frame = std::make_unique<NxFrameRaw::NxFrameRaw1b>();
    // What an index of 24 would read on L1: the first entry of L2.
    frame->AUtc.L2[0] = NxTimeSpec(5, 5);
    NxConf::NxDistributionSystem system(NxConf::DISTRIBUTION_1P_2W);
    for (int index : {-1, 24, 1000}) {
        // Starts equal to the planted L2 entry, so an untouched output fails the check on seconds
        // just as a read past L1 does.
        NxTimeSpec out(5, 5);
        EXPECT_FALSE(frame->getYoungestTimeHcWithoutAn(system, index, &out)) << index;
        EXPECT_EQ(out.seconds, Nx::ERROR_TIME.seconds) << index;
    }
}

} // namespace NxFrameRaw1bTestCases
