/*
 * Repeats the basic register writes and reads of the configuration writer through the real SoC
 * library on a simulated board, so that identifiers are seen to reach actual register addresses.
 * The batch is written on the test's thread.
 */
#include "nxacqconfig.h"
#include "nxsocmanager.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

namespace {

using NxAcquisition::NxAcqConfig;

// Against the simulated board, through the SoC library.
class NxAcqConfigBoard : public NxTest::InstrumentRootTest {};

TEST_F(NxAcqConfigBoard, ReadGoesToTheRegisterOfTheIdentifier)
{
    // Set by address, past the class under test, so the reads below check the table's mapping from
    // 8 and 187.
    ASSERT_EQ(NxSocManager::setSoCRegister(0x104, 77), 0);
    ASSERT_EQ(NxSocManager::setSoCRegister(0x0BA, 0x1234), 0);
    unsigned int value = 0;
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(8, &value), 0);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(187, &value), 0);
    EXPECT_EQ(value, 0x1234u);
    // The watchdog read: performed for its effect, nothing stored.
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(8, nullptr), 0);
}

TEST_F(NxAcqConfigBoard, BatchWithoutAcknowledgementReachesTheRegisters)
{
    NxAcqConfig writer;
    writer.setRegisterInFifo(4, 0xCAFEu);
    // Neither register has an acknowledge bit, so no handshake is needed, and the float is read
    // back as its bit pattern.
    writer.setRegisterInFifo(59, 1.0f);
    writer.writeRegistersToFpga();
    EXPECT_EQ(writer.writeCommittedBatch(), NxAcqConfig::BatchResult::NothingToAcknowledge);
    unsigned int value = 0;
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(4, &value), 0);
    EXPECT_EQ(value, 0xCAFEu);
    EXPECT_EQ(NxAcqConfig::readRegisterFromFpga(59, &value), 0);
    EXPECT_EQ(value, 0x3F800000u);
}

} // namespace
