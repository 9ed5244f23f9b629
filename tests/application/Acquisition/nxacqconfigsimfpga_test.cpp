/*
 * Runs the register writer against the simulated FPGA and checks both the batch result and what
 * reached the registers. Values are queued with setRegisterInFifo(), closed into a batch by
 * writeRegistersToFpga() and sent by writeCommittedBatch(), called directly or left to the
 * writer's own thread. Register numbers are identifiers, not addresses: identifier 9 lands at
 * 0x106 and 40 at 0x401. The simulator's acknowledge settings must be in place before the batch
 * goes out, since they decide how the handshake ends.
 */
#include "Acquisition/nxacqconfig.h"
#include "Acquisition/nxsocfpgaaccess.h"
#include "Common/nxwatchdogfeed.h"
#include "nxfakefpga.h"
#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxtestroot.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using NxAcquisition::NxAcqConfig;
using Result = NxAcqConfig::BatchResult;

// The writer against the simulated board's FPGA, which clears the acknowledge word
// some polls after it was written.
class NxAcqConfigSimFpga : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        fpga = NxSim::Fpga::current();
        ASSERT_NE(fpga, nullptr);
    }

    // Writer on the SoC library with time driven by the test.
    std::unique_ptr<NxAcqConfig> makeWriter()
    {
        return std::make_unique<NxAcqConfig>(std::make_unique<NxAcquisition::NxSocFpgaAccess>(), clock,
                                             NxAcqConfig::Handshake{});
    }

    NxSim::Fpga* fpga = nullptr;
    std::shared_ptr<NxTest::FakeClock> clock = std::make_shared<NxTest::FakeClock>();
};

TEST_F(NxAcqConfigSimFpga, BatchIsAcknowledgedEndToEnd)
{
    ASSERT_TRUE(NxSim::Board::instance().setValue("boardrev", "som", "7"));
    // The word stays set for 40 polls, so a writer that looked only once would not get
    // Acknowledged.
    fpga->setAckDelayPolls(40);
    NxAcqConfig writer; // the instrument's own: SoC library, steady clock
    EXPECT_EQ(writer.boardRevision(), 7u);
    writer.setRegisterInFifo(9, 0x2u);
    writer.setRegisterInFifo(11, 1);
    writer.setRegisterInFifo(40, 2000.0f);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::Acknowledged);

    const NxSim::FpgaStatus status = fpga->status();
    EXPECT_EQ(status.ackCount, 1u);
    // Identifier 9 accounts for bit 2 and 11 for bit 18 of the first word; identifier 40 sets 0x10
    // in the fourth.
    EXPECT_EQ(status.lastAck[0], (1u << 2) | (1u << 18));
    EXPECT_EQ(status.lastAck[1], 0u);
    EXPECT_EQ(status.lastAck[2], 0u);
    EXPECT_EQ(status.lastAck[3], 0x10u);
    EXPECT_EQ(fpga->peek(0x106), 0x2u);
    EXPECT_EQ(fpga->peek(0x108), 1u);
    // Floats arrive as their IEEE 754 bits: 2000.0f is 0x44FA0000.
    EXPECT_EQ(fpga->peek(0x401), 0x44FA0000u);
    for (uint16_t a = 4; a <= 7; ++a)
        EXPECT_EQ(fpga->peek(a), 0u) << a;
}

TEST_F(NxAcqConfigSimFpga, WriterThreadGetsTheBatchAcknowledged)
{
    fpga->setAckDelayPolls(3);
    NxAcqConfig writer;
    writer.start();
    writer.setRegisterInFifo(57, 16.0f);
    writer.writeRegistersToFpga();
    QElapsedTimer bound;
    bound.start();
    // The acknowledgement comes from another thread, so it is polled for at most 10 s; if it never
    // comes, the count check below fails instead of the test hanging.
    while (fpga->status().ackCount == 0 && bound.elapsed() < 10000)
        QThread::yieldCurrentThread();
    EXPECT_EQ(fpga->status().ackCount, 1u);
    EXPECT_EQ(fpga->status().lastAck[3], 0x80000000u);
    EXPECT_EQ(fpga->peek(0x507), 0x41800000u);
    // The thread has to end before the local writer is destroyed.
    writer.stop();
    EXPECT_TRUE(writer.wait(10000));
}

TEST_F(NxAcqConfigSimFpga, WithoutAcknowledgementTheWriterTimesOutAndTheNextBatchStillGoes)
{
    auto writer = makeWriter();
    fpga->setAckNever(true);
    writer->setRegisterInFifo(11, 1);
    writer->writeRegistersToFpga();
    EXPECT_EQ(writer->writeCommittedBatch(), Result::TimedOut);
    EXPECT_EQ(writer->droppedBatches(), 1);
    // The subtracted second tightens the bound: the fake clock must read at least the batch
    // timeout plus 1 s.
    EXPECT_GE(clock->elapsed() - std::chrono::seconds(1), writer->handshake().batchTimeout);
    EXPECT_EQ(fpga->status().ackCount, 0u);

    fpga->setAckNever(false);
    // Identifier 9 alone gives 4 in the first word. Bit 18 of the timed-out batch must not come
    // back with it.
    writer->setRegisterInFifo(9, 5u);
    writer->writeRegistersToFpga();
    EXPECT_EQ(writer->writeCommittedBatch(), Result::Acknowledged);
    EXPECT_EQ(writer->droppedBatches(), 1);
    EXPECT_EQ(fpga->status().ackCount, 1u);
    EXPECT_EQ(fpga->status().lastAck[0], 4u); // only the bit of this batch
    EXPECT_EQ(fpga->status().lastAck[3], 0u);
    EXPECT_EQ(fpga->peek(0x106), 5u);
}

TEST_F(NxAcqConfigSimFpga, FailingReadsTimeOutInsteadOfPassingForAnAcknowledgement)
{
    auto writer = makeWriter();
    // A failed read yields no word, and a value left at 0 would look just like a cleared one.
    fpga->setFailReads(true);
    writer->setRegisterInFifo(9, 1u);
    writer->writeRegistersToFpga();
    EXPECT_EQ(writer->writeCommittedBatch(), Result::TimedOut);
    fpga->setFailReads(false);
    unsigned int value = 0;
    // The write itself got through: once reads work again, the register holds the 1 of the batch
    // that timed out.
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(9, &value), 0);
    EXPECT_EQ(value, 1u);
}

TEST_F(NxAcqConfigSimFpga, ReadGoesToTheRegisterOfTheIdentifier)
{
    fpga->poke(0x0BA, 0x1234);
    fpga->poke(0x104, 77);
    // The count is compared as a difference. Identifier 8 is read twice below and 187 once, and
    // only the reads of 8 may add to it.
    const uint64_t watchdogReads = fpga->status().watchdogReads;
    unsigned int value = 0;
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(187, &value), 0);
    EXPECT_EQ(value, 0x1234u);
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(8, &value), 0);
    EXPECT_EQ(value, 77u);
    // The watchdog read: performed for its effect, nothing stored.
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(8, nullptr), 0);
    EXPECT_EQ(fpga->status().watchdogReads, watchdogReads + 2);
}

// The file system's and the storage's long operations feed the watchdog through the feeder
// the start-up installs: the read of the watchdog register.
TEST_F(NxAcqConfigSimFpga, InstalledFeederReadsTheWatchdogRegister)
{
    const uint64_t before = fpga->status().watchdogReads;
    Nx::NxWatchdogFeed::feed();
    EXPECT_EQ(fpga->status().watchdogReads, before);
    Nx::NxWatchdogFeed::install(&NxAcqConfig::feedWatchdog);
    Nx::NxWatchdogFeed::feed();
    Nx::NxWatchdogFeed::feed();
    // The feeder is installed through a static call and outlives this test's objects, so it is
    // taken out again for the tests that follow.
    Nx::NxWatchdogFeed::install(nullptr);
    EXPECT_EQ(fpga->status().watchdogReads, before + 2);
}

TEST_F(NxAcqConfigSimFpga, BatchWithoutAcknowledgementLeavesTheWordRegistersAlone)
{
    // A marker in the first word: a writer that touched it for this batch, or waited for it to
    // clear, would show here or in the result.
    fpga->poke(4, 0xAAAA);
    NxAcqConfig writer;
    writer.setRegisterInFifo(4, 0xCAFEu);
    writer.setRegisterInFifo(59, 0x80000001u);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::NothingToAcknowledge);
    EXPECT_EQ(fpga->peek(0x100), 0xCAFEu);
    EXPECT_EQ(fpga->peek(0x600), 0x80000001u);
    EXPECT_EQ(fpga->peek(4), 0xAAAAu);
    EXPECT_EQ(fpga->status().ackCount, 0u);
}

TEST_F(NxAcqConfigSimFpga, ReadReportsTheLibraryFailure)
{
    fpga->poke(0x104, 9);
    fpga->setFailReads(true);
    // Neither 0 nor the register's 9, so the 0 expected below can only have been stored by the
    // call.
    unsigned int value = 3;
    EXPECT_NE(NxAcqConfig::readRegisterFromFpga(8, &value), 0);
    EXPECT_EQ(value, 0u); // preset, the library stored nothing
}

} // namespace
