/*
 * Checks the error queue and the event and status registers, whose functions take an operation
 * code first. error() queues an error and sets its event bit; the enable mask decides whether that
 * bit reaches the status byte, and the service request mask whether the master summary follows.
 */
#include "controlpanel/memdat.h"

#include <gtest/gtest.h>

#include <string>

namespace NxControlPanel {

class MemdatTest : public ::testing::Test {
protected:
    void SetUp() override { meminit(); }
    void TearDown() override { meminit(); }
    static unsigned char statusByte() { return memsbr(2, 0, 0); }
};

TEST_F(MemdatTest, TwentyFiveErrorsKeepNineteenThenOverflowThenNone)
{
    for (int i = 1; i <= 25; ++i)
        memerr(1, i);
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(memerr(2, 0), i);
    // Twenty entries fit: errors 1 to 19, then the overflow mark in place of error 20; 21 to 25
    // leave nothing.
    EXPECT_EQ(memerr(2, 0), ERR_QUEUE_OVERFLOW);
    EXPECT_EQ(std::string(MessageErreur[memerr(2, 0)]), "0,No error \n\r");
    EXPECT_EQ(memerr(2, 0), 0);
}

TEST_F(MemdatTest, QueueGivesOldestFirstAndEmptiesOnRequest)
{
    memerr(1, 10);
    memerr(1, 26);
    EXPECT_EQ(memerr(2, 0), 10);
    memerr(1, 5);
    EXPECT_EQ(memerr(2, 0), 26);
    memerr(0, 0);
    EXPECT_EQ(memerr(2, 0), 0);
    // After an overflow has been read out the queue takes errors again.
    for (int i = 0; i < 30; ++i)
        memerr(1, 1);
    for (int i = 0; i < 20; ++i)
        memerr(2, 0);
    memerr(1, 12);
    EXPECT_EQ(memerr(2, 0), 12);
}

TEST_F(MemdatTest, PowerOnGivesStatusByte96AndEventRegister128)
{
    memesr(1, ESR_POWER_ON, 1);
    // 96 is 32 for the event summary plus 64 for the master summary; reading the event register
    // below clears both.
    EXPECT_EQ(statusByte(), 96);
    EXPECT_EQ(memesr(3, 0, 0), 128); // read and cleared
    EXPECT_EQ(memesr(3, 0, 0), 0);
    EXPECT_EQ(statusByte(), 0);
}

TEST_F(MemdatTest, EventEnableMaskDecidesTheSummaryBit)
{
    struct Case {
        unsigned char mask;
        int error;
        unsigned char esrBit;
        bool summary;
    };
    // The summary needs a bit shared by mask and event: 8 & 8 for error 3, but 8 & 4 is 0 for
    // error 37.
    const Case cases[] = {
        {0, 3, ESR_DEVICE_ERROR, false}, {8, 3, ESR_DEVICE_ERROR, true},    {8, 37, ESR_QUERY_ERROR, false},
        {4, 37, ESR_QUERY_ERROR, true},  {255, 36, ESR_DEVICE_ERROR, true},
    };
    for (const Case& c : cases) {
        meminit();
        EXPECT_EQ(memesr(5, 0, c.mask), c.mask);
        EXPECT_EQ(memesr(6, 0, 0), c.mask);
        error(c.error);
        EXPECT_EQ(memesr(1, 0, 1), c.esrBit) << "error " << c.error;
        EXPECT_EQ((statusByte() & SBR_EVENT_SUMMARY) != 0, c.summary) << "mask " << int(c.mask);
        EXPECT_EQ((statusByte() & SBR_MASTER_SUMMARY) != 0, c.summary);
        EXPECT_EQ(memerr(2, 0), c.error);
    }
}

TEST_F(MemdatTest, ServiceRequestMaskDecidesTheMasterSummary)
{
    memesr(1, ESR_POWER_ON, 1);
    EXPECT_EQ(memsbr(5, 0, 0), 0);
    EXPECT_EQ(statusByte(), SBR_EVENT_SUMMARY);
    EXPECT_EQ(memsbr(5, 0, SBR_EVENT_SUMMARY), SBR_EVENT_SUMMARY);
    EXPECT_EQ(statusByte(), SBR_EVENT_SUMMARY | SBR_MASTER_SUMMARY);
    // Masking a bit off recomputes the master summary too.
    EXPECT_EQ(memsbr(1, static_cast<unsigned char>(~SBR_EVENT_SUMMARY), 0), 0);
}

} // namespace NxControlPanel
