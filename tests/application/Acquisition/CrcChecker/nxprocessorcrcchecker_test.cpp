#include "Acquisition/CrcChecker/nxprocessorcrcchecker.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimcrc16.h"
#include "nxsimframes.h"
#include "nxsimsoc.h"
#include "nxtestlog.h"
#include "nxtestroot.h"
#include "nxtestsystemlog.h"
#include "tools/Crc/nxcrc16.h"
#include "tools/Crc/nxcrc16umts.h"

#include <fmt/format.h>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using NxAcquisition::NxFrame;
using NxAcquisition::NxProcessorCrcChecker;
using NxTools::NxCrc::NxCrc16Umts;
namespace Raw = NxFrameRaw;

// Counts the holds and releases the checker reports to the owner of the buffers.
class CrcOwnerSource : public NxAcquisition::NxProcessorSrcBase {
public:
    void useFrame(NxFrame&) override { ++uses; }
    void unuseFrame(NxFrame&) override { ++releases; }
    int uses = 0;
    int releases = 0;
};

class CrcRecordingSink : public NxAcquisition::NxProcessorSinkBase {
public:
    CrcRecordingSink() : NxProcessorSinkBase(nullptr) {}
    bool process(NxFrame& frame) override
    {
        types.push_back(frame.frameType());
        return true;
    }
    std::vector<int> types;
};

// A frame of `size` bytes with a body of `fill`, the body's CRC and the stop word.
std::vector<unsigned char> crcSealed(unsigned size, unsigned char fill)
{
    std::vector<unsigned char> b(size, fill);
    const uint16_t crc = NxCrc16Umts::calculate(b.data(), size - 12);
    b[size - 12] = uint8_t(crc & 0xFF);
    b[size - 11] = uint8_t(crc >> 8);
    b[size - 10] = 0xA5; // not checked
    b[size - 9] = 0x5A;
    std::memset(b.data() + size - 8, 0x55, 8);
    return b;
}

class NxCrcCheckerTest : public NxTest::InstrumentRootTest {
protected:
    NxCrcCheckerTest()
    {
        for (Raw::NxFrameType t = Raw::FRAME_0A; t != Raw::FRAME_NONE; t++)
            checker.link(t, sink);
    }
    bool check(Raw::NxFrameType type, std::vector<unsigned char>& bytes)
    {
        NxFrame frame(type, bytes.data(), NxFrame::nofree);
        return checker.process(frame);
    }

    // The system-log manager reads the configuration and the recording states.
    struct Services {
        Services()
        {
            Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        }
        ~Services()
        {
            Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
            Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        }
    } services;
    // Lines of the system log at the level; they are posted to its manager.
    int systemLogCount(const char* level, std::string const& text)
    {
        QCoreApplication::sendPostedEvents();
        return systemLog.count(std::string(level) + " - " + text + "\n");
    }
    NxTest::SystemLogLines systemLog;
    NxTest::LogLines log{"NxProcessorCrcChecker"};
    CrcOwnerSource owner;
    NxProcessorCrcChecker checker{&owner};
    CrcRecordingSink sink;
};

TEST(NxCrc16Umts, CheckValueZeroBodyAndNotTheEepromCrc)
{
    EXPECT_EQ(NxCrc16Umts::calculate("123456789", 9), 0xFEE8);
    const std::vector<unsigned char> zero(111300, 0);
    EXPECT_EQ(NxCrc16Umts::calculate(zero.data(), zero.size()), 0);
    EXPECT_NE(NxCrc16Umts::calculate("123456789", 9), NxTools::NxCrc::NxCrc16::calculate("123456789", 9));
    // Continued in pieces, the CRC is that of the whole.
    EXPECT_EQ(NxCrc16Umts::calculate("56789", 5, NxCrc16Umts::calculate("1234", 4)), 0xFEE8);
}

TEST(NxCrc16Umts, AgreesWithTheBoard)
{
    std::vector<unsigned char> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t((i * 131 + 7) ^ (i >> 5));
    for (size_t n : {size_t(0), size_t(1), size_t(9), size_t(4096)})
        EXPECT_EQ(NxCrc16Umts::calculate(bytes.data(), n), NxSim::crc16(bytes.data(), n)) << n;
}

TEST_F(NxCrcCheckerTest, SealedSampleFramePassesAndIsPushed)
{
    std::vector<unsigned char> f0a = crcSealed(111312, 0x3C);
    EXPECT_TRUE(check(Raw::FRAME_0A, f0a));
    EXPECT_EQ(sink.types, std::vector<int>{Raw::FRAME_0A});
    EXPECT_EQ(log.count("CRC is valid"), 1);
    EXPECT_EQ(systemLogCount("INFO", "CRC is valid"), 1);
    EXPECT_EQ(owner.uses, 1);
    EXPECT_EQ(owner.releases, 1);
}

TEST_F(NxCrcCheckerTest, Frame2PassesOnItsStopWordAlone)
{
    std::vector<unsigned char> f2(464, 0xEE);
    std::memset(f2.data() + 456, 0x55, 8);
    EXPECT_TRUE(check(Raw::FRAME_2, f2));
    EXPECT_EQ(sink.types, std::vector<int>{Raw::FRAME_2});
    EXPECT_EQ(log.count("CRC is valid"), 0);
}

TEST_F(NxCrcCheckerTest, BadStopWordFailsWithTheWordReadLittleEndian)
{
    std::vector<unsigned char> f2(464, 0);
    std::memset(f2.data() + 456, 0x55, 8);
    f2[463] = 0x54;
    std::vector<unsigned char> before = f2;
    EXPECT_FALSE(check(Raw::FRAME_2, f2));
    EXPECT_TRUE(sink.types.empty());
    EXPECT_EQ(f2, before);
    const char* line = "illformed frame stop got 5455555555555555 expected 5555555555555555";
    EXPECT_EQ(log.count(line), 1);
    EXPECT_EQ(systemLogCount("ERROR", line), 1);
    EXPECT_EQ(owner.releases, 1);
}

TEST_F(NxCrcCheckerTest, BadCrcAndStopWordLogBoth)
{
    std::vector<unsigned char> f4 = crcSealed(18512, 0x00);
    f4[100] = 0x01;
    f4[18511] = 0x54;
    const uint16_t computed = NxCrc16Umts::calculate(f4.data(), 18500);
    EXPECT_FALSE(check(Raw::FRAME_4, f4));
    EXPECT_TRUE(sink.types.empty());
    EXPECT_EQ(log.count("illformed frame stop got 5455555555555555"), 1);
    EXPECT_EQ(log.count(fmt::format("invalid CRC, computed {:X}, expexted 0", computed)), 1);
    EXPECT_EQ(systemLogCount("ERROR", fmt::format("invalid CRC, computed {:X}, expexted 0", computed)), 1);
    EXPECT_EQ(owner.releases, 1);
}

TEST_F(NxCrcCheckerTest, UncheckedTypesAreUnsupported)
{
    for (Raw::NxFrameType type : {Raw::FRAME_5, Raw::FRAME_7, Raw::FRAME_1B, Raw::FRAME_150180C}) {
        std::vector<unsigned char> f = crcSealed(464, 0);
        EXPECT_FALSE(check(type, f)) << type;
    }
    EXPECT_TRUE(sink.types.empty());
    EXPECT_EQ(log.count("Unsupported frame type"), 4);
    EXPECT_EQ(systemLogCount("ERROR", "Unsupported frame type"), 4);
    EXPECT_EQ(owner.uses, 4);
    EXPECT_EQ(owner.releases, 4);
}

// Every checked type as the simulated board writes it: board and checker agree on the CRC.
TEST_F(NxCrcCheckerTest, FramesOfTheSimulatedBoardPass)
{
    NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
    fpga.reset();
    fpga.advanceTo(7200LL * 100000 * 1000000000LL);
    const Raw::NxFrameType types[] = {Raw::FRAME_0A, Raw::FRAME_0B, Raw::FRAME_0C, Raw::FRAME_0D, Raw::FRAME_1A,
                                      Raw::FRAME_2,  Raw::FRAME_3,  Raw::FRAME_4,  Raw::FRAME_6,  Raw::FRAME_15};
    std::vector<int> passed;
    for (Raw::NxFrameType type : types) {
        std::vector<unsigned char> f(NxSim::Soc::frameSize(type + 1));
        fpga.fill(type + 1, f.data(), unsigned(f.size()));
        const unsigned size = unsigned(f.size());
        const uint16_t stored = uint16_t(f[size - 12] | (f[size - 11] << 8));
        if (type != Raw::FRAME_2 && type != Raw::FRAME_6) {
            EXPECT_EQ(NxCrc16Umts::calculate(f.data(), size - 12), stored) << type;
        }
        EXPECT_TRUE(check(type, f)) << type;
        passed.push_back(type);
    }
    EXPECT_EQ(sink.types, passed);
    EXPECT_EQ(log.count("CRC is valid"), 8);
    fpga.reset();
}

} // namespace
