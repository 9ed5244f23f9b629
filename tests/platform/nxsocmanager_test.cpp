/*
 * Exercises the simulated FPGA from two sides: calls made in this process through NxSocManager,
 * NxSocLoader and NxSim::Fpga, and runs of the nxsim tool, whose exit code tells whether it took
 * the command. A typical test lets the tool set a condition (a delay, a fault, a key, an
 * interrupt) and then checks what register reads or event descriptors show here. Both sides meet
 * in the board's stored state, so the order of tool runs and reads matters. The checks on counters
 * and untouched registers count on each test starting with a fresh board.
 */
#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxsimtestsupport.h"
#include "nxsocloader.h"
#include "nxsocmanager.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace NxSimTest;

namespace {
// The starting pattern makes a read that reports success without storing anything show up as
// 0xDEADBEEF in the caller's comparison. EXPECT is used because ASSERT macros cannot return from a
// function that yields a value; a failed read is recorded and the test goes on.
unsigned reg(unsigned short address)
{
    unsigned v = 0xDEADBEEF;
    EXPECT_EQ(NxSocManager::getSoCRegister(address, &v), 0) << address;
    return v;
}
} // namespace

TEST_F(BoardTest, FreshFpgaIsReadyAndHasNoSensors)
{
    NxSocManager soc;
    EXPECT_EQ(soc.initSPI(), 0);
    // Mask 0x2 picks the ready bit, which the ready, ready-after and bitstream tests below also
    // watch.
    EXPECT_EQ(reg(263) & 0x2u, 0x2u);
    EXPECT_NE(reg(107), 0u);
    for (unsigned short a = 0x300; a <= 0x303; ++a)
        EXPECT_EQ(reg(a), 0x03F003F0u) << a;
    EXPECT_EQ(reg(0x600), 0u);
    // A null destination is accepted: the read succeeds and stores nothing. The watchdog test
    // depends on this.
    EXPECT_EQ(NxSocManager::getSoCRegister(0x104, nullptr), 0);
}

TEST_F(BoardTest, RegisterFileIsOwnerOnly)
{
    // The temporary manager is gone at the end of this statement, so the modes checked below
    // belong to what stays on disk after it.
    ASSERT_EQ(NxSocManager().initSPI(), 0);
    struct stat st {};
    ASSERT_EQ(::stat((NxSim::Board::instance().folder() + "/fpga-registers.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(NxSim::Board::instance().folder().c_str(), &st), 0);
    // Mask 0077 looks at group and other bits alone; the folder's owner bits are left open, unlike
    // the file's exact 0600 above.
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(BoardTest, TwoProcessesSeeTheSameRegisters)
{
    ASSERT_EQ(NxSocManager::setSoCRegister(0x500, 0x12345678), 0);
    ToolResult r = nxsim({"reg", "get", "0x500"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "0x12345678");

    ASSERT_EQ(nxsim({"reg", "set", "0x501", "0xCAFE"}).exitCode, 0);
    EXPECT_EQ(reg(0x501), 0xCAFEu);
}

TEST_F(BoardTest, TwoThreadsSeeEachOthersWrites)
{
    // The default ordering of the atomic makes the register write happen before the reader's read.
    // A plain bool here would be a data race.
    std::atomic<bool> go{false};
    std::atomic<unsigned> seen{0};
    std::thread reader([&] {
        NxSocManager soc;
        soc.initSPI();
        while (!go.load()) {
        }
        unsigned v = 0;
        // The writer finished before go was set: the value must be there at once.
        NxSocManager::getSoCRegister(0x700, &v);
        seen = v;
    });
    std::thread writer([&] {
        NxSocManager soc;
        soc.initSPI();
        NxSocManager::setSoCRegister(0x700, 77);
        go = true;
    });
    writer.join();
    reader.join();
    // A failed or stale read would leave 0 here, since v starts at 0 in the reader.
    EXPECT_EQ(seen.load(), 77u);
}

// The writer's handshake: write the word to 4..7, then poll 4..7 until all read zero.
static int handshakePolls(const unsigned word[4], int maxPolls)
{
    for (unsigned i = 0; i < 4; ++i)
        NxSocManager::setSoCRegister(static_cast<unsigned short>(4 + i), word[i]);
    // Polls count from 1, so the result is the number of the first poll that saw all four words
    // zero, or -1 once maxPolls is used up. One poll reads all four registers even when the first
    // is still set.
    for (int poll = 1; poll <= maxPolls; ++poll) {
        unsigned v[4];
        for (unsigned i = 0; i < 4; ++i)
            NxSocManager::getSoCRegister(static_cast<unsigned short>(4 + i), &v[i]);
        if ((v[0] | v[1] | v[2] | v[3]) == 0)
            return poll;
    }
    return -1;
}

TEST_F(BoardTest, AcknowledgeWordIsClearedAfterTheConfiguredPolls)
{
    const unsigned word[4] = {4, 0, 0, 0x10};
    struct Case {
        const char* delay;
        int polls;
    };
    // A delay of n lets n polls still see the word, so poll n + 1 is the first clear one: 0 gives
    // 1 and 299 gives 300.
    const Case cases[] = {{"0", 1}, {"1", 2}, {"299", 300}, {"300", 301}};
    unsigned batches = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(nxsim({"fpga", "ack-delay", c.delay}).exitCode, 0);
        EXPECT_EQ(handshakePolls(word, 1000), c.polls) << c.delay;
        ++batches;
        const NxSim::FpgaStatus s = NxSim::Fpga::current()->status();
        // The board is not reset between cases, so the count grows by one per handshake: after the
        // third case both sides are 3. lastAck keeps the word although registers 4 to 7 have been
        // zeroed.
        EXPECT_EQ(s.ackCount, batches);
        EXPECT_EQ(s.lastAck[0], 4u);
        EXPECT_EQ(s.lastAck[3], 0x10u);
    }
    EXPECT_EQ(reg(4) | reg(5) | reg(6) | reg(7), 0u);
}

TEST_F(BoardTest, AcknowledgeCanBeWithheld)
{
    ASSERT_EQ(nxsim({"fpga", "ack", "never"}).exitCode, 0);
    const unsigned word[4] = {1, 0, 0, 0};
    EXPECT_EQ(handshakePolls(word, 600), -1);
    EXPECT_EQ(reg(4), 1u);
    ASSERT_EQ(nxsim({"fpga", "ack", "normal"}).exitCode, 0);
    // The word was not written again: switching back to normal is enough for the one still pending
    // to be taken, and this first read finds it gone.
    EXPECT_EQ(reg(4), 0u);
}

TEST_F(BoardTest, ReadAndWriteFailuresCanBeSwitchedOn)
{
    ASSERT_EQ(nxsim({"fpga", "fail-read", "on"}).exitCode, 0);
    unsigned v = 5;
    EXPECT_NE(NxSocManager::getSoCRegister(263, &v), 0);
    EXPECT_EQ(v, 5u); // nothing stored on failure
    ASSERT_EQ(nxsim({"fpga", "fail-read", "off"}).exitCode, 0);
    EXPECT_EQ(NxSocManager::getSoCRegister(263, &v), 0);

    ASSERT_EQ(nxsim({"fpga", "fail-write", "on"}).exitCode, 0);
    EXPECT_NE(NxSocManager::setSoCRegister(0x400, 1), 0);
    ASSERT_EQ(nxsim({"fpga", "fail-write", "off"}).exitCode, 0);
    // The refused write must leave the register at its fresh value, 0, instead of storing 1 and
    // then reporting an error.
    EXPECT_EQ(reg(0x400), 0u);
}

TEST_F(BoardTest, ReadyBitCanBeDelayedOrCleared)
{
    // The delay is counted in reads of register 263: the first three return the bit clear and the
    // fourth returns it set. An extra read before the loop would shift the result.
    ASSERT_EQ(nxsim({"fpga", "ready-after", "3"}).exitCode, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reg(263) & 0x2u, 0u) << i;
    EXPECT_EQ(reg(263) & 0x2u, 0x2u);

    ASSERT_EQ(nxsim({"fpga", "ready", "off"}).exitCode, 0);
    EXPECT_EQ(reg(263) & 0x2u, 0u);
}

TEST_F(BoardTest, WatchdogReadsAreCounted)
{
    ASSERT_NE(NxSim::Fpga::current(), nullptr);
    const uint64_t before = NxSim::Fpga::current()->status().watchdogReads;
    NxSocManager::getSoCRegister(0x104, nullptr);
    NxSocManager::getSoCRegister(104, nullptr);
    NxSocManager::getSoCRegister(0x105, nullptr);
    // 0x104 and decimal 104 are two different registers (0x104 is 260) and both count as watchdog
    // reads; 0x105 does not, hence 2 for three reads.
    EXPECT_EQ(NxSim::Fpga::current()->status().watchdogReads, before + 2);
}

TEST_F(BoardTest, SocTimeTakesTheBoardClockAndFailuresCanBeQueued)
{
    NxSim::Board& board = NxSim::Board::instance();
    board.setBoardTimeNs(NxSim::Board::realtimeNs() - 3600LL * 1000000000LL); // board clock one hour late
    // Each update uses up one queued failure, whatever its argument, so the third call is the
    // first to succeed.
    ASSERT_EQ(nxsim({"fpga", "time-fail", "2"}).exitCode, 0);
    EXPECT_NE(NxSocManager::updateSoCTime(false), 0);
    EXPECT_NE(NxSocManager::updateSoCTime(true), 0);
    const int64_t before = NxSim::Board::realtimeNs();
    EXPECT_EQ(NxSocManager::updateSoCTime(false), 0);
    const NxSim::FpgaStatus s = NxSim::Fpga::current()->status();
    // The two failed attempts do not count as updates.
    EXPECT_EQ(s.timeUpdates, 1u);
    // The host time is taken just before the update, so the lag is about 3600 s; the limits leave
    // 10 s either way for a slow run.
    const int64_t lag = before - s.socTimeNs;
    EXPECT_GT(lag, 3590LL * 1000000000LL);
    EXPECT_LT(lag, 3610LL * 1000000000LL);

    ASSERT_EQ(nxsim({"fpga", "time-fail", "always"}).exitCode, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(NxSocManager::updateSoCTime(false), 0);
}

TEST_F(BoardTest, KeyPressInAnotherProcessWakesThePollerWithTwoBytes)
{
    const int fd = NxSocManager::getSoCEventHandler(EVENT_KEYBOARD);
    ASSERT_GE(fd, 0);
    // Asking again for the same source hands back the same descriptor, not a second one.
    EXPECT_EQ(NxSocManager::getSoCEventHandler(EVENT_KEYBOARD), fd);
    char buf[8];
    EXPECT_EQ(::read(fd, buf, 2), -1); // nothing pending: the read does not block
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_FALSE(urgentNow(fd));

    ASSERT_EQ(nxsim({"key", "press", "23"}).exitCode, 0);
    ASSERT_TRUE(urgentWithin(fd, 5000));
    EXPECT_EQ(::read(fd, buf, 2), 2);
    EXPECT_FALSE(urgentNow(fd));
    // One bit per key: key 23 gives 1 << 23, and the release below returns the word to 0.
    EXPECT_EQ(reg(0x600), 1u << 23);

    ASSERT_EQ(nxsim({"key", "release", "23"}).exitCode, 0);
    ASSERT_TRUE(urgentWithin(fd, 5000));
    // An event is two bytes even when the caller offers room for eight.
    EXPECT_EQ(::read(fd, buf, 8), 2);
    EXPECT_EQ(reg(0x600), 0u);
}

TEST_F(BoardTest, EachSourceHasItsOwnHandle)
{
    int fds[5];
    for (int s = 0; s < 5; ++s) {
        fds[s] = NxSocManager::getSoCEventHandler(e_eventsoc(s));
        ASSERT_GE(fds[s], 0);
        for (int k = 0; k < s; ++k)
            EXPECT_NE(fds[s], fds[k]);
    }
    // Sources run from 0 to 4; the values on either side are refused with -1.
    EXPECT_EQ(NxSocManager::getSoCEventHandler(e_eventsoc(5)), -1);
    EXPECT_EQ(NxSocManager::getSoCEventHandler(e_eventsoc(-1)), -1);

    struct Case {
        const char* irq;
        int source;
    };
    const Case cases[] = {{"keyboard", 0}, {"hps", 1}, {"fifo-full", 2}, {"fifo-alert", 3}, {"sensors", 4}};
    for (const Case& c : cases) {
        ASSERT_EQ(nxsim({"irq", c.irq}).exitCode, 0);
        ASSERT_TRUE(urgentWithin(fds[c.source], 5000)) << c.irq;
        for (int s = 0; s < 5; ++s) {
            if (s != c.source) {
                EXPECT_FALSE(urgentNow(fds[s])) << c.irq << " on " << s;
            }
        }
        char buf[2];
        // Reading takes the event away, so the next case starts with nothing pending on this
        // source.
        EXPECT_EQ(::read(fds[c.source], buf, 2), 2);
    }
}

TEST_F(BoardTest, SensorChangeSetsTheWordAndSignalsTheSensorSource)
{
    const int fd = NxSocManager::getSoCEventHandler(EVENT_SENSORS);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(nxsim({"sensor", "A2", "0x00B003F0"}).exitCode, 0);
    ASSERT_TRUE(urgentWithin(fd, 5000));
    EXPECT_EQ(reg(0x301), 0x00B003F0u);
    // The neighbouring sensor word keeps its fresh value.
    EXPECT_EQ(reg(0x300), 0x03F003F0u);
}

TEST_F(BoardTest, EventsRaisedBeforeTheReadAreMergedIntoOne)
{
    const int fd = NxSocManager::getSoCEventHandler(EVENT_KEYBOARD);
    ASSERT_GE(fd, 0);
    NxSim::Fpga::current()->setKey(1, true);
    ASSERT_TRUE(urgentWithin(fd, 5000));
    NxSim::Fpga::current()->setKey(2, true);
    // The second press is delivered on the same pending event; give the board's
    // thread the same bounded time to (not) add another one.
    ASSERT_EQ(nxsim({"irq", "hps"}).exitCode, 0);
    ASSERT_TRUE(urgentWithin(NxSocManager::getSoCEventHandler(EVENT_HPS_FAILURE), 5000));
    char buf[8];
    EXPECT_EQ(::read(fd, buf, 8), 2);
    EXPECT_FALSE(urgentNow(fd));
    // Merging loses no key state: the single event stands for both presses, and the word holds 0x2
    // | 0x4 = 0x6.
    EXPECT_EQ(reg(0x600), 0x6u);
}

TEST_F(BoardTest, BitstreamIsRecordedAndMakesTheFpgaReady)
{
    NxSocLoader loader;
    EXPECT_NE(loader.sendBitstream("/etc/fpga_conf.ttf"), 0);
    m_root.writeFile("/etc/fpga_conf.ttf", QByteArray(1000, '\x5a'));
    // Ready is switched off first, so the set bit checked below must come from loading the
    // bitstream.
    ASSERT_EQ(nxsim({"fpga", "ready", "off"}).exitCode, 0);
    EXPECT_EQ(loader.sendBitstream("/etc/fpga_conf.ttf"), 0);
    EXPECT_EQ(reg(263) & 0x2u, 0x2u);
    EXPECT_EQ(NxSim::Board::instance().intValue("fpga", "bitstream_size", 0), 1000);
    // The first attempt, made before the file existed, is not counted as a load.
    EXPECT_EQ(NxSim::Board::instance().intValue("fpga", "bitstream_loads", 0), 1);
}

TEST_F(BoardTest, CalibrationEngineAnswersAStepAsNxsimSwitchedIt)
{
    struct Case {
        const char* mode;
        unsigned afterPrepare;
        unsigned afterStart;
        unsigned afterRelease;
        bool computes;
    };
    const Case cases[] = {{"normal", 0x0, 0x4, 0x0, true},
                          {"fail", 0x0, 0xC, 0x8, false},
                          {"busy", 0xC, 0xC, 0xC, false},
                          {"silent", 0x0, 0x0, 0x0, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(nxsim({"fpga", "calibration", c.mode}).exitCode, 0) << c.mode;
        // Both registers are primed again for each mode: the leftover 0x8 shows whether the
        // prepare write resets the status, and 0x1234 shows whether a result was stored. Without
        // this, the coefficient from the normal case would still be there in the next ones.
        NxSim::Fpga::current()->poke(0xB02, 0x8);
        NxSim::Fpga::current()->poke(0x819, 0x1234);
        ASSERT_EQ(NxSocManager::setSoCRegister(0xB00, 1), 0);
        EXPECT_EQ(reg(0xB02), c.afterPrepare) << c.mode;
        // The step number sits above the two lowest bits: 13 * 4 is 0x34, so this writes 0x135,
        // and the release below writes 0x1B5.
        ASSERT_EQ(NxSocManager::setSoCRegister(0xB00, 13 * 4 | 0x101), 0);
        EXPECT_EQ(reg(0xB02), c.afterStart) << c.mode;
        // Step 13 computes the third coefficient of the second voltage set (0x819-0x81D).
        EXPECT_EQ(reg(0x819), c.computes ? 0x00C00D19u : 0x1234u) << c.mode;
        EXPECT_EQ(reg(0x81E), 0u) << c.mode;
        ASSERT_EQ(NxSocManager::setSoCRegister(0xB00, 13 * 4 | 0x181), 0);
        // After release just bit 0x4 is compared: it drops in normal and fail mode and stays set
        // in busy mode.
        EXPECT_EQ(reg(0xB02) & 0x4u, c.afterRelease & 0x4u) << c.mode;
    }
    EXPECT_EQ(nxsim({"fpga", "calibration", "sometimes"}).exitCode, 2);
}

TEST_F(BoardTest, SensorSupplyFaultShowsInTheControlAndStatusRegisters)
{
    ASSERT_EQ(nxsim({"sensor-fault", "A2", "on"}).exitCode, 0);
    // The fault shows twice: as bit 0x8 of the control register and as bit 0x1 of 0xF00.
    EXPECT_EQ(reg(0x305) & 0x8u, 0x8u);
    EXPECT_EQ(reg(0xF00) & 0x1u, 0x1u);
    // Writing the control register without the fault bit clears it.
    ASSERT_EQ(NxSocManager::setSoCRegister(0x305, 0x6), 0);
    EXPECT_EQ(reg(0xF00) & 0x1u, 0x0u);
    ASSERT_EQ(nxsim({"sensor-fault", "AN", "on"}).exitCode, 0);
    ASSERT_EQ(nxsim({"sensor-fault", "AN", "off"}).exitCode, 0);
    EXPECT_EQ(reg(0xF00) & 0x1u, 0x0u);
    EXPECT_EQ(nxsim({"sensor-fault", "A5", "on"}).exitCode, 2);
}
