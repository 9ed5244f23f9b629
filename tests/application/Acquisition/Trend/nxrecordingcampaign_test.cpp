/*
 * These tests check three static helpers of the recording campaign without starting a recording:
 * the translation of storage failures, the naming of the campaign folder and the posting of
 * events. The last one uses a small Qt receiver that keeps what it is sent, so that delivery can
 * be told apart from posting.
 */
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace NxRecordingCampaignTestCases {

using namespace NxAcquisition;
namespace Storage = NxWriterReaderStorage;

TEST(NxRecordingCampaignTest, StorageFailuresMapToCampaignErrors)
{
    struct Case {
        Storage::NxStorageMsgValue code;
        NxErrorAcq error;
    };
    // Failures on the write side each have a campaign error, while the read and seek codes give
    // `ErrorNone`.
    const Case cases[] = {
        {Storage::OPEN_WRITE, ErrorOpen},   {Storage::OPEN_DIR, ErrorOpen},
        {Storage::WRITE, ErrorWrite},       {Storage::REMOVE, ErrorRemove},
        {Storage::REMOVE_DIR, ErrorRemove}, {Storage::CLOSE_DIR, ErrorClose},
        {Storage::CLOSE_WRITE, ErrorClose}, {Storage::MKDIR_FAILED, ErrorDirectory},
        {Storage::OPEN_READ, ErrorNone},    {Storage::READ, ErrorNone},
        {Storage::LSEEK, ErrorNone},        {Storage::CLOSE_READ, ErrorNone},
    };
    for (Case const& c : cases)
        EXPECT_EQ(NxRecordingCampaign::errorOfStorage(c.code), c.error) << int(c.code);
}

TEST(NxRecordingCampaignTest, CampaignFolderIsNamedAfterTheProgrammedStart)
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    // 2024-03-05 14:07:09.25 UTC: the sub-second part is not written.
    Nx::NxAdvancedTimeSpec start(1709647629, 250000000);
    EXPECT_EQ(NxRecordingCampaign::campaignFolder("/sd/6103/Trend/", start),
              QStringLiteral("/sd/6103/Trend/2024-03-05_14h07m09+00h00/"));
    // The locator is shared by the whole process, so the configuration is withdrawn before the
    // next test.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

class EventSink : public QObject {
public:
    std::vector<Nx::NxEvent> events;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        // The event is copied because Qt deletes a posted event once it has been delivered.
        events.push_back(*static_cast<Nx::NxEvent*>(e));
        return true;
    }
};

TEST(NxRecordingCampaignTest, EventsArePostedToTheReceiver)
{
    EventSink sink;
    NxRecordingCampaign::postEvent(&sink, "TREND01", Nx::MODE_TREND, Nx::SUBMODE_ERROR, ErrorSize,
                                   Nx::NxTimeSpec(3600u, 0u));
    // A null receiver must be tolerated, and the event goes nowhere: the sink still ends with
    // exactly one.
    NxRecordingCampaign::postEvent(nullptr, "lost", Nx::MODE_TREND, Nx::SUBMODE_STATUS, 0);
    EXPECT_TRUE(sink.events.empty()) << "posted, not sent";
    // Delivery happens here, on request, so the test needs no running event loop.
    QCoreApplication::sendPostedEvents(&sink);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].name(), "TREND01");
    EXPECT_EQ(sink.events[0].mode(), Nx::MODE_TREND);
    EXPECT_EQ(sink.events[0].subMode(), Nx::SUBMODE_ERROR);
    // `ErrorSize` went in as the value and is expected back as -1.
    EXPECT_EQ(sink.events[0].first(), -1);
    EXPECT_EQ(sink.events[0].time(), Nx::NxTimeSpec(3600u, 0u));
}

} // namespace NxRecordingCampaignTestCases
