/*
 * Checks the writer that carries register settings to the FPGA, using a fake FPGA and a fake
 * clock. A value is first queued under a register identifier, a commit closes the batch, and the
 * batch is then written, either by a direct call on the test's thread or by the writer's own
 * thread. If a register in the batch has an acknowledge bit, a four-word mask follows the data in
 * registers 4 to 7 and is polled until the FPGA has cleared it or time runs out. The register
 * table, the mask and the value encoding that this rests on are tested separately.
 */
#include "Acquisition/ackword.h"
#include "Acquisition/nxacqconfig.h"
#include "nxfakefpga.h"

#include <QtConcurrent/QtConcurrent>
#include <gtest/gtest.h>

#include <set>

namespace {

using NxAcquisition::AckWord;
using NxAcquisition::NxAcqConfig;
using NxAcquisition::to_g_registerIdent;
using NxTest::FakeFpga;
using Result = NxAcqConfig::BatchResult;
using Write = FakeFpga::Write;

// Polls per cycle, pause between polls and time limit per batch. A cycle thus lasts 300 × 100 µs =
// 30 ms, and a batch may use 10000 polls before it is given up.
constexpr NxAcqConfig::Handshake HANDSHAKE{300, std::chrono::microseconds(100), std::chrono::milliseconds(1000)};

// The writer's thread is not started here. Tests call writeCommittedBatch() themselves, which
// makes the order of writes and the fake time exact; a test that wants the thread starts it.
class NxAcqConfigTest : public ::testing::Test {
protected:
    NxAcqConfigTest()
        : fpga(std::make_shared<FakeFpga>()), clock(std::make_shared<NxTest::FakeClock>()),
          writer(std::make_unique<NxTest::FakeAccess>(fpga), clock, HANDSHAKE)
    {
    }

    // The acknowledge word as the writer handed it over in its n-th cycle (0-based).
    AckWord handedOver(size_t cycle) const
    {
        // Takes the n-th write to each of the registers 4 to 7. This matches cycles only while a
        // test does not queue identifiers 0 to 3, since the table gives identifiers 0 and 3 the
        // addresses 4 and 7 as ordinary registers. A missing write leaves its word at 0.
        AckWord w;
        for (quint16 i = 0; i < 4; ++i) {
            const auto writes = fpga->writesTo(4 + i);
            if (cycle < writes.size())
                w[i] = writes[cycle].value;
        }
        return w;
    }
    // Each cycle hands over all four words, so the writes to the first one count the cycles.
    size_t cycles() const { return fpga->writesTo(4).size(); }

    std::shared_ptr<FakeFpga> fpga;
    std::shared_ptr<NxTest::FakeClock> clock;
    NxAcqConfig writer;
};

TEST(NxRegisterIdent, TableFacts)
{
    ASSERT_EQ(to_g_registerIdent.size(), 232u);
    std::set<int> bits;
    std::set<int> addresses;
    int withBit = 0;
    for (const auto& e : to_g_registerIdent) {
        addresses.insert(e.address);
        if (e.ackBit >= 0) {
            ++withBit;
            // The mask has four words of 32 bits, so bit 127 is the last that fits.
            EXPECT_LT(e.ackBit, 128);
            bits.insert(e.ackBit);
        }
    }
    EXPECT_EQ(withBit, 104);
    // As many distinct bits as registers with a bit: were two registers to share one, a cleared
    // bit would not say which of them was taken.
    EXPECT_EQ(bits.size(), 104u);
    // Distinct addresses are what makes the lookup from address back to identifier unambiguous.
    EXPECT_EQ(addresses.size(), 232u);
    std::set<int> unused;
    for (int b = 0; b < 128; ++b)
        if (!bits.count(b))
            unused.insert(b);
    // Three single gaps and the 21 bits from 106 to 126 make 24, which is 128 less the 104 in use.
    std::set<int> expectedUnused{63, 64, 95};
    for (int b = 106; b <= 126; ++b)
        expectedUnused.insert(b);
    EXPECT_EQ(unused, expectedUnused);

    struct Row {
        int id;
        int address;
        int bit;
    };
    // A bit of -1 marks a register that is written without acknowledgement. Bits do not follow the
    // identifiers: 11 has bit 100 while 30 has bit 16.
    for (const Row r : {Row{0, 0x004, -1}, Row{3, 0x007, -1}, Row{8, 0x104, -1}, Row{9, 0x106, 2}, Row{11, 0x108, 100},
                        Row{30, 0x310, 16}, Row{38, 0x327, 105}, Row{40, 0x401, 18}, Row{57, 0x507, 127},
                        Row{58, 0x509, 101}, Row{109, 0x829, -1}, Row{110, 0x845, 62}, Row{143, 0x89B, 61},
                        Row{154, 0x90A, 75}, Row{179, 0xA1A, 99}, Row{185, 0xC02, 94}, Row{187, 0x0BA, -1},
                        Row{207, 0xE12, -1}, Row{227, 0xE53, -1}, Row{231, 0xF03, -1}}) {
        EXPECT_EQ(to_g_registerIdent[r.id].address, r.address) << r.id;
        EXPECT_EQ(to_g_registerIdent[r.id].ackBit, r.bit) << r.id;
    }
}

TEST(NxRegisterIdent, IdentifierFromAddress)
{
    struct Case {
        quint32 address;
        int id;
    };
    // 0x10004 must not be cut to 16 bits, or it would be found as 0x0004, identifier 0.
    for (const Case c : {Case{0x004, 0}, Case{0x0BA, 187}, Case{0x105, -1}, Case{0xD06, 188}, Case{0xF03, 231},
                         Case{0x10004, -1}, Case{0x000, -1}}) {
        EXPECT_EQ(NxAcqConfig::getRegisterIdentFromAddress(c.address), c.id) << std::hex << c.address;
    }
}

TEST(AckWord, BitPositions)
{
    struct Case {
        qint16 bit;
        quint32 w0, w1, w2, w3;
    };
    // Bit 100 is 3 × 32 + 4, so it lands in word 3 as 0x10. The values just outside the range, -1
    // and 128, set nothing, which lets registers without a bit go through the same call.
    for (const Case c : {Case{-1, 0, 0, 0, 0}, Case{128, 0, 0, 0, 0}, Case{0, 1, 0, 0, 0}, Case{31, 0x80000000u, 0, 0, 0},
                         Case{32, 0, 1, 0, 0}, Case{100, 0, 0, 0, 0x10}, Case{127, 0, 0, 0, 0x80000000u}}) {
        AckWord w;
        w.setAckBit(c.bit);
        EXPECT_EQ(w[0], c.w0) << c.bit;
        EXPECT_EQ(w[1], c.w1) << c.bit;
        EXPECT_EQ(w[2], c.w2) << c.bit;
        EXPECT_EQ(w[3], c.w3) << c.bit;
        EXPECT_EQ(w.isZero(), c.w0 + c.w1 + c.w2 + c.w3 == 0) << c.bit;
    }
    AckWord w;
    w.setAckBit(5);
    // Setting a bit again must leave it set; adding instead of combining would give 0x40.
    w.setAckBit(5);
    EXPECT_EQ(w[0], 0x20u);
    w.reset();
    EXPECT_TRUE(w.isZero());
}

TEST(TNxRegAddressData, ValueEncodings)
{
    using NxAcquisition::TNxRegAddressData;
    // Floats keep their IEEE 754 bit pattern and are not converted to an integer: 1.0f becomes
    // 0x3F800000, not 1.
    EXPECT_EQ(TNxRegAddressData<float>(0, 1.0f).getData(), 0x3F800000u);
    EXPECT_EQ(TNxRegAddressData<float>(0, 2000.0f).getData(), 0x44FA0000u);
    EXPECT_EQ(TNxRegAddressData<float>(0, -0.5f).getData(), 0xBF000000u);
    // Wider integers lose everything above the low 32 bits, so 2^32 + 2 arrives as 2.
    EXPECT_EQ(TNxRegAddressData<long long>(0, (1LL << 32) + 2).getData(), 2u);
    EXPECT_EQ(TNxRegAddressData<long>(0, (1L << 40) | 7L).getData(), 7u);
    EXPECT_EQ(TNxRegAddressData<int>(0, -1).getData(), 0xFFFFFFFFu);
    EXPECT_EQ(TNxRegAddressData<unsigned int>(0, 0xDEADBEEFu).getData(), 0xDEADBEEFu);
}

TEST_F(NxAcqConfigTest, BatchWithAcknowledgeBitsHandsOverTheirWord)
{
    // The hook runs at each poll and plays the FPGA, here one that acknowledges everything at the
    // first look.
    fpga->onPoll = [](FakeFpga& f, int) { f.clearAckWord(); };
    writer.setRegisterInFifo(9, 3u);
    writer.setRegisterInFifo(11, 1);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::Acknowledged);

    const auto writes = fpga->writes();
    // Two data writes and four mask words. The data has to go first, because the mask asks the
    // FPGA to take over registers that must already hold their new values.
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes[0], (Write{0x106, 3}));
    EXPECT_EQ(writes[1], (Write{0x108, 1}));
    // Then the word, registers 4 to 7 in order: bits 2 and 100.
    EXPECT_EQ(writes[2], (Write{4, 4}));
    EXPECT_EQ(writes[3], (Write{5, 0}));
    EXPECT_EQ(writes[4], (Write{6, 0}));
    EXPECT_EQ(writes[5], (Write{7, 0x10}));
    EXPECT_EQ(fpga->totalPolls(), 1);
    EXPECT_EQ(fpga->opens(), 1);
    EXPECT_EQ(fpga->closes(), 1);
}

TEST_F(NxAcqConfigTest, NoHandshakeWithoutAcknowledgeBits)
{
    writer.setRegisterInFifo(8, 0);
    writer.setRegisterInFifo(4, 0x55u);
    writer.setRegisterInFifo(231, 2);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::NothingToAcknowledge);
    // Written in the order of queuing, not of address or identifier.
    EXPECT_EQ(fpga->writes(), (std::vector<Write>{{0x104, 0}, {0x100, 0x55}, {0xF03, 2}}));
    EXPECT_EQ(fpga->totalPolls(), 0);
    // The fake clock starts at one second, so this says that no time was spent waiting.
    EXPECT_EQ(clock->elapsed(), std::chrono::seconds(1));
}

TEST_F(NxAcqConfigTest, EmptyCommitOpensAndClosesOnce)
{
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::NothingToAcknowledge);
    EXPECT_TRUE(fpga->writes().empty());
    // Even a commit without values opens the link, which gives the thread tests an event to wait
    // for.
    EXPECT_EQ(fpga->opens(), 1);
    EXPECT_EQ(fpga->closes(), 1);
}

TEST_F(NxAcqConfigTest, ValuesAreWrittenAsTheirRegisterWords)
{
    writer.setRegisterInFifo(4, 2000.0f);
    writer.setRegisterInFifo(6, (1LL << 32) + 2);
    // Negative numbers travel as two's complement: -2 is 0xFFFFFFFE.
    writer.setRegisterInFifo(10, -2);
    writer.writeRegistersToFpga();
    writer.writeCommittedBatch();
    EXPECT_EQ(fpga->writes(), (std::vector<Write>{{0x100, 0x44FA0000u}, {0x102, 2}, {0x107, 0xFFFFFFFEu}}));
}

TEST_F(NxAcqConfigTest, PendingWritesWaitForTheNextCommitInOrder)
{
    writer.setRegisterInFifo(4, 1);
    writer.setRegisterInFifo(6, 2);
    // Queued but not committed, the two values are invisible to the writer, and the call returns
    // without touching the FPGA.
    EXPECT_EQ(writer.writeCommittedBatch(), Result::NothingToAcknowledge);
    EXPECT_TRUE(fpga->writes().empty());
    writer.writeRegistersToFpga();
    writer.setRegisterInFifo(10, 3); // after the commit: belongs to the next one
    writer.writeCommittedBatch();
    EXPECT_EQ(fpga->writes(), (std::vector<Write>{{0x100, 1}, {0x102, 2}}));
    writer.writeRegistersToFpga();
    writer.writeCommittedBatch();
    EXPECT_EQ(fpga->writes().back(), (Write{0x107, 3}));
}

TEST_F(NxAcqConfigTest, UnknownIdentifierIsRefused)
{
    // The table ends at 231, so 232 is the first identifier outside it. Such a value is dropped
    // when queued and the commit that follows is empty.
    writer.setRegisterInFifo(232, 1);
    writer.setRegisterInFifo(0xFFFF, 1);
    writer.writeRegistersToFpga();
    writer.writeCommittedBatch();
    EXPECT_TRUE(fpga->writes().empty());
    unsigned int value = 7;
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(232, &value), -1);
    // A refused read leaves the caller's variable alone, so the return value has to be checked
    // before the variable is used.
    EXPECT_EQ(value, 7u);
}

// Polls counted within one cycle of 300: a word cleared on the 300th poll ends the
// batch; one cleared later costs another cycle, which hands over what was left.
TEST_F(NxAcqConfigTest, ClearedOnThe300thPollEndsTheBatch)
{
    // The poll number passed to the hook runs on across the cycles of a batch, which is why the
    // next test can wait for poll 301.
    fpga->onPoll = [](FakeFpga& f, int poll) {
        if (poll == 300)
            f.clearAckWord();
    };
    writer.setRegisterInFifo(9, 1);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::Acknowledged);
    EXPECT_EQ(cycles(), 1u);
    EXPECT_EQ(fpga->totalPolls(), 300);
}

TEST_F(NxAcqConfigTest, ClearedOnThe301stReadHandsOverTheLastWordReadOnce)
{
    // Cycle one hands over 4 and 0x10. Poll 5 sees the first word cleared, but the batch goes on
    // because bit 100 is pending. After 300 polls only what was last read, 0 and 0x10, is handed
    // over, so a register already acknowledged is not requested twice. Poll 301 then finds all
    // words at zero.
    fpga->onPoll = [](FakeFpga& f, int poll) {
        if (poll == 5)
            f.setReg(4, 0); // bit 2 acknowledged early, bit 100 still pending
        if (poll == 301)
            f.clearAckWord();
    };
    writer.setRegisterInFifo(9, 1);
    writer.setRegisterInFifo(11, 1);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::Acknowledged);
    ASSERT_EQ(cycles(), 2u);
    const AckWord first = handedOver(0);
    const AckWord second = handedOver(1);
    EXPECT_EQ(first[0], 4u);
    EXPECT_EQ(first[3], 0x10u);
    EXPECT_EQ(second[0], 0u);
    EXPECT_EQ(second[3], 0x10u);
    EXPECT_EQ(fpga->totalPolls(), 301);
}

TEST_F(NxAcqConfigTest, SameBitTwiceIsSetOnceAndBatchesDoNotMix)
{
    fpga->onPoll = [](FakeFpga& f, int) { f.clearAckWord(); };
    writer.setRegisterInFifo(9, 1);
    // Both values are still written; only their shared bit 2 appears once in the mask.
    writer.setRegisterInFifo(9, 2);
    writer.writeRegistersToFpga();
    writer.writeCommittedBatch();
    writer.setRegisterInFifo(57, 1.5f);
    writer.writeRegistersToFpga();
    writer.writeCommittedBatch();
    ASSERT_EQ(cycles(), 2u);
    EXPECT_EQ(handedOver(0)[0], 4u);
    EXPECT_EQ(handedOver(0)[3], 0u);
    EXPECT_EQ(handedOver(1)[0], 0u);
    // Identifier 57 has bit 127, the top bit of the last word. Nothing of bit 2 is left over from
    // the batch before.
    EXPECT_EQ(handedOver(1)[3], 0x80000000u);
}

TEST_F(NxAcqConfigTest, UnacknowledgedBatchTimesOutAndTheNextStillGoes)
{
    writer.setRegisterInFifo(11, 1);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::TimedOut);
    // The clock's starting second is taken off to get the time the batch itself used.
    const auto spent = clock->elapsed() - std::chrono::seconds(1);
    EXPECT_GE(spent, HANDSHAKE.batchTimeout);
    // The limit may be overrun by less than two pauses, so a hanging FPGA holds up later batches
    // for a bounded time only.
    EXPECT_LT(spent, HANDSHAKE.batchTimeout + HANDSHAKE.pollInterval * 2);
    // Every poll was preceded by a pause, and the word was handed over again every 300 polls.
    EXPECT_EQ(fpga->totalPolls(), int(HANDSHAKE.batchTimeout / HANDSHAKE.pollInterval));
    // Division rounded up: 10000 polls make 33 full cycles and one of 100 polls, 34 in all.
    EXPECT_EQ(cycles(), size_t((fpga->totalPolls() + 299) / 300));
    // A batch that times out is counted and given up; it is not queued again.
    EXPECT_EQ(writer.droppedBatches(), 1);

    fpga->onPoll = [](FakeFpga& f, int) { f.clearAckWord(); };
    writer.setRegisterInFifo(9, 5);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::Acknowledged);
    EXPECT_EQ(fpga->writesTo(0x106), (std::vector<Write>{{0x106, 5}}));
    // Its word carries only its own bit.
    EXPECT_EQ(handedOver(cycles() - 1)[0], 4u);
    EXPECT_EQ(handedOver(cycles() - 1)[3], 0u);
}

// With no FPGA behind the link the reads fail and store nothing: that is no
// acknowledgement, the batch times out.
TEST_F(NxAcqConfigTest, FailedReadsAreNotAnAcknowledgement)
{
    fpga->readsFail = true;
    // The mask really is cleared here, but the failing reads never show it. Taking an unread word
    // for zero would wrongly end the batch as acknowledged.
    fpga->onPoll = [](FakeFpga& f, int) { f.clearAckWord(); };
    writer.setRegisterInFifo(9, 1);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), Result::TimedOut);
    EXPECT_EQ(writer.droppedBatches(), 1);
    // Every further cycle hands over the whole word again.
    ASSERT_GT(cycles(), 1u);
    EXPECT_EQ(handedOver(cycles() - 1)[0], 4u);
}

// The writer thread: a commit made while a batch hangs in its handshake returns at
// once, and both batches are written in order once the FPGA answers.
TEST_F(NxAcqConfigTest, CommitNeverWaitsForABatchInProgress)
{
    QSemaphore inHandshake;
    QSemaphore answer;
    // The first poll of a batch reports that the handshake has begun and then blocks the writer
    // thread until the test answers, which holds the batch open as long as needed.
    fpga->onPoll = [&](FakeFpga& f, int poll) {
        if (poll == 1) {
            inHandshake.release();
            answer.acquire();
        }
        f.clearAckWord();
    };
    writer.start();
    writer.setRegisterInFifo(9, 1);
    writer.writeRegistersToFpga();
    ASSERT_TRUE(inHandshake.tryAcquire(1, 10000));

    QFuture<void> commit = QtConcurrent::run([&] {
        writer.setRegisterInFifo(11, 2);
        writer.writeRegistersToFpga();
    });
    QFutureWatcher<void> watcher;
    watcher.setFuture(commit);
    QElapsedTimer bound;
    bound.start();
    // Bounded, so a commit that does block fails the test instead of hanging it.
    while (!commit.isFinished() && bound.elapsed() < 10000)
        QThread::yieldCurrentThread();
    // Not an assertion that returns: the answers below must still be given, or the writer thread
    // and the commit would stay blocked.
    EXPECT_TRUE(commit.isFinished()) << "the commit waited for the handshake";
    // One permit for the batch that is waiting now and one for the second, which stops at its own
    // first poll.
    answer.release(2);
    commit.waitForFinished();

    // The three waits follow the sequence of events: first batch closed, second handshake begun,
    // second batch closed. Only then is the record of writes complete.
    ASSERT_TRUE(fpga->linkClosed.tryAcquire(1, 10000));
    ASSERT_TRUE(inHandshake.tryAcquire(1, 10000));
    ASSERT_TRUE(fpga->linkClosed.tryAcquire(1, 10000));
    const auto writes = fpga->writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(fpga->writesTo(0x106), (std::vector<Write>{{0x106, 1}}));
    EXPECT_EQ(fpga->writesTo(0x108), (std::vector<Write>{{0x108, 2}}));
    EXPECT_EQ(cycles(), 2u);
    writer.stop();
    // stop() only asks the thread to end; wait() confirms that it did.
    EXPECT_TRUE(writer.wait(10000));
}

TEST(NxAcqConfigThread, StopEndsAHandshakeThatNeverFinishes)
{
    auto fpga = std::make_shared<FakeFpga>();
    QSemaphore polling;
    // Never clears the mask. The tenth poll merely tells the test that the thread is well inside
    // the handshake.
    fpga->onPoll = [&](FakeFpga&, int poll) {
        if (poll == 10)
            polling.release();
    };
    // With a limit of 1000 hours the timeout cannot end the batch, so if the thread ends, stopping
    // did it.
    auto writer = std::make_unique<NxAcqConfig>(std::make_unique<NxTest::FakeAccess>(fpga),
                                                std::make_shared<NxTest::FakeClock>(),
                                                NxAcqConfig::Handshake{300, std::chrono::microseconds(100),
                                                                       std::chrono::hours(1000)});
    writer->start();
    writer->setRegisterInFifo(11, 1);
    writer->writeRegistersToFpga();
    ASSERT_TRUE(polling.tryAcquire(1, 10000));
    writer.reset(); // stops and joins the thread
    // The link is closed even when the handshake is cut short.
    EXPECT_EQ(fpga->closes(), 1);
}

TEST(NxAcqConfigThread, IdleThreadStopsOnDestruction)
{
    auto fpga = std::make_shared<FakeFpga>();
    {
        NxAcqConfig writer(std::make_unique<NxTest::FakeAccess>(fpga), std::make_shared<NxTest::FakeClock>(),
                           NxAcqConfig::Handshake{});
        writer.start();
        writer.writeRegistersToFpga();
        // Once the link has closed, the empty batch is done and the thread has nothing left to
        // write when the writer is destroyed.
        ASSERT_TRUE(fpga->linkClosed.tryAcquire(1, 10000));
    }
    EXPECT_EQ(fpga->opens(), 1);
}

} // namespace
