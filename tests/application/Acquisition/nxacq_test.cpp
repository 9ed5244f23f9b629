/*
 * Runs the frame acquisition against a simulated SoC whose clock the tests move by hand, and
 * checks the reference-counted frame handle by itself. init() asks for the buffer pools, run()
 * starts the flow, and frames are then fetched until the device descriptor has nothing left to
 * report. Each fetched frame is also announced by a signal, and its buffer goes back by type. The
 * simulator's own counters and log lines serve as evidence, so both success and failed set-up can
 * be judged from outside the class.
 */
#include "Acquisition/nxacq.h"
#include "Acquisition/nxcountframe.h"
#include "nxacqtestsupport.h"
#include "nxsimboard.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <vector>

namespace {

using NxAcquisition::NxAcq;

class NxAcqSocTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override { m_clock = NxAcqTest::manualBoardClock(); }
    // Takes the manual clock away again, so that the next test does not inherit it.
    void TearDown() override { NxSim::Soc::setClock(nullptr); }

    // Lets the producer write the frames of the next n boundaries.
    void tick(int n = 1)
    {
        // One boundary at a time, waiting for the producer after each. A failed assertion leaves
        // only this helper, not the calling test.
        for (int i = 0; i < n; ++i) {
            m_clock->advance(NxAcqTest::TICK_NS);
            ASSERT_TRUE(m_clock->settle(10000));
        }
    }
    static bool frameWaits(NxAcq& acq)
    {
        // A zero timeout makes this a pure query: it returns at once whether or not a frame is
        // there.
        pollfd p{acq.getfdDev(), POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }

    std::shared_ptr<NxSim::ManualSocClock> m_clock;
};

TEST_F(NxAcqSocTest, PoolsAreAskedInTableOrder)
{
    NxAcq acq(-1, 7);
    EXPECT_EQ(acq.getfdDev(), -1);
    EXPECT_EQ(acq.getfdMq(), 7);
    ASSERT_EQ(acq.init(), 0);
    EXPECT_GE(acq.getfdDev(), 0);
    // Entries read type:size:count, with the SoC's 1-based types. The order is that of the table,
    // not of the numbers: 21 and 22 come before 20, and 19 is last.
    EXPECT_EQ(NxSim::Soc::asked(), "1:111312:18 2:111312:18 3:111312:18 4:74288:18 5:32612:14 6:464:13 7:32644:7 "
                                   "8:18512:8 9:50008:12 10:50008:12 11:50008:4 12:50008:2 13:50008:2 14:50008:2 "
                                   "15:50008:2 16:50008:2 21:51064:2 22:51064:2 20:5680:17 23:112:2 24:112:3 "
                                   "17:1224:19 18:472:10 19:65704:11");
    const NxSim::SocCounts c = NxSim::Soc::localCounts();
    // The totals follow from the list above: the counts add up to 218, and size times count, such
    // as 111312 × 18 for type 1, adds up to 11139636 bytes.
    EXPECT_EQ(c.pools, 24);
    EXPECT_EQ(c.buffers, 218);
    EXPECT_EQ(c.bytes, 11139636);
}

// Types are 0-based here and 1-based at the SoC, both ways.
TEST_F(NxAcqSocTest, TypesCrossTheSocBoundaryShiftedByOne)
{
    NxAcq acq(-1, -1);
    ASSERT_EQ(acq.init(), 0);
    std::vector<std::pair<void*, int>> signalled;
    // Connected without a receiver object, the lambda runs directly inside the emitting call, so
    // the list is up to date as soon as a fetch returns.
    QObject::connect(&acq, &NxAcq::nxAcqFrame, [&](void* pt, int type) { signalled.emplace_back(pt, type); });
    int ready = 0;
    QObject::connect(&acq, &NxAcq::nxAcqready, [&] { ++ready; });
    // One tick short of the 3 s boundary, so that the single tick below lands on it.
    m_clock->set(NxAcqTest::BASE_NS + 3 * NxAcqTest::SECOND_NS - NxAcqTest::TICK_NS);
    acq.run();
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(m_clock->settle(10000));
    tick(); // a 3 s boundary: the 200 ms frames, then 6, 7 and 23
    std::vector<uint16_t> types;
    while (frameWaits(acq)) {
        // No frame has type 99, so a fetch that left the type alone would show up in the list.
        uint16_t type = 99;
        void* data = acq.get_frame_data(&type);
        ASSERT_NE(data, nullptr);
        types.push_back(type);
    }
    EXPECT_EQ(types, (std::vector<uint16_t>{0, 1, 2, 3, 19, 4, 5, 6, 7, 23}));
    ASSERT_EQ(signalled.size(), types.size());
    EXPECT_EQ(signalled.front().second, 0);

    struct Release {
        uint16_t type;
        int socType;
    };
    // Releasing application type 23 must raise the SoC's counter 24. The total rising by just one
    // shows that no other type was released along with it.
    for (const Release r : {Release{0, 1}, Release{23, 24}, Release{19, 20}}) {
        const NxSim::SocCounts before = NxSim::Soc::localCounts();
        acq.release_frame(r.type);
        const NxSim::SocCounts after = NxSim::Soc::localCounts();
        EXPECT_EQ(after.released[r.socType], before.released[r.socType] + 1) << r.type;
        EXPECT_EQ(after.total(after.released), before.total(before.released) + 1) << r.type;
    }
    EXPECT_EQ(NxSim::Soc::localCounts().badReleases, 0);

    // A failed fetch still reports the type, minus one, and signals nothing.
    uint16_t type = 5;
    EXPECT_EQ(acq.get_frame_data(&type), nullptr);
    // A SoC type of 0 minus one wraps to 0xFFFF in 16 bits. Callers have to test the pointer, not
    // the type.
    EXPECT_EQ(type, 0xFFFF);
    EXPECT_EQ(signalled.size(), types.size());
}

TEST_F(NxAcqSocTest, SetUpFailuresLeaveNoSocObject)
{
    struct Case {
        const char* fault;
        long long value;
        const char* line;
        int asked;
    };
    // For a pool fault the value is the SoC type, not the row. Type 19 stands in the last row, so
    // all 24 pools are asked before it fails.
    const Case cases[] = {
        {"init", 1, "driver soc sdma open failed", 0},
        {"pool", 23, "failed allocation soc FRAME10s", 20}, // row 20: rows 21 to 24 are not asked
        {"pool", 1, "failed allocation soc FRAME0A", 1},
        {"pool", 19, "failed allocation soc FRAME15", 24},
        {"descriptor", 1, "failed descriptor", 24},
    };
    for (const Case& c : cases) {
        NxTest::InstrumentRoot root; // a fresh board
        NxAcqTest::manualBoardClock();
        ASSERT_TRUE(NxSim::Soc::setFail(c.fault, c.value));
        // Capturing starts before init(), whose messages are what is counted.
        NxAcqTest::LogLines lines("NxAcq");
        NxAcq acq(-1, -1);
        EXPECT_EQ(acq.init(), -1) << c.fault;
        EXPECT_EQ(lines.count(c.line), 1) << c.fault;
        EXPECT_EQ(lines.count("func int NxAcquisition::NxAcq::initSocSdma(),thread ID "), 1) << c.fault;
        const std::string asked = NxSim::Soc::asked();
        // Entries are separated by single blanks, so there is one more entry than blanks; an empty
        // list needs its own case or it would count as one.
        const int n = asked.empty() ? 0 : int(std::count(asked.begin(), asked.end(), ' ')) + 1;
        EXPECT_EQ(n, c.asked) << c.fault;
        // Without a SoC object nothing is fetched and nothing fails harder.
        uint16_t type = 0;
        EXPECT_EQ(acq.get_frame_data(&type), nullptr);
        acq.release_frame(0);
        acq.stopAcq();
    }
}

TEST(NxCountFrameTest, SameBufferMeansSameAddressAndType)
{
    int buffer = 0;
    const NxAcquisition::NxCountFrame a(&buffer, NxFrameRaw::FRAME_0A);
    EXPECT_EQ(a, NxAcquisition::NxCountFrame(&buffer, NxFrameRaw::FRAME_0A));
    EXPECT_NE(a, NxAcquisition::NxCountFrame(&buffer, NxFrameRaw::FRAME_0B));
    // Only the address is compared, so a pointer one past the object will do; it is never read.
    EXPECT_NE(a, NxAcquisition::NxCountFrame(&buffer + 1, NxFrameRaw::FRAME_0A));
    const NxAcquisition::NxCountFrame empty;
    EXPECT_EQ(empty.getPtFrame(), nullptr);
    EXPECT_EQ(empty.getCount(), 0);
    // An empty handle has the same type as a real FRAME_0A, so only the null pointer tells them
    // apart.
    EXPECT_EQ(empty.frameType(), NxFrameRaw::FRAME_0A);

    NxAcquisition::NxCountFrame c(&buffer, NxFrameRaw::FRAME_2);
    c.decCount();
    EXPECT_EQ(c.getCount(), 0); // stays at 0
    EXPECT_EQ(c.incCount(), 1);
    EXPECT_EQ(c.incCount(), 2);
    c.decCount();
    EXPECT_EQ(c.getCount(), 1);
    NxAcquisition::NxCountFrame copy = c;
    EXPECT_EQ(copy.getCount(), 1);
    EXPECT_EQ(copy, c);
}

} // namespace
