// The inrush campaign and capture lists on a card: pages, selection, the capture filter's
// choices, campaigns that ended badly, deletions and the card taken out.
#include "Common/nxevent.h"
#include "nxinrushcontextfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace NxCtx;
using NxTest::InrushContextTest;

class NxContextInrushListsTest : public InrushContextTest {
protected:
    static Capture capture(int number, int channel)
    {
        Capture c;
        c.number = number;
        c.channel = channel;
        return c;
    }
    QString selectedReference() const
    {
        NxCamp::NxCampaign* c = inrush()->getCampaign(-1);
        return c ? c->reference() : QString();
    }
};

TEST_F(NxContextInrushListsTest, ThirteenCampaignsOnThreePagesWrapDown)
{
    for (int n = 0; n < 13; ++n)
        writeCampaign(n, true, NxConf::DISTRIBUTION_3P_5W, {capture(1, 1)});
    open();
    EXPECT_EQ(inrush()->displayId(), NxView::NxDisp::DISPLAY_INRUSH_RECORD_LIST);
    EXPECT_EQ(inrush()->recordListPage()->last(), 3);
    EXPECT_EQ(inrush()->recordList().size(), 6);
    EXPECT_EQ(selectedReference(), campaignName(0));
    soft(2);
    soft(2);
    EXPECT_EQ(inrush()->recordListPage()->current(), 3);
    ASSERT_EQ(inrush()->recordList().size(), 1);
    EXPECT_EQ(selectedReference(), campaignName(12));
    down();
    EXPECT_EQ(inrush()->recordListPage()->current(), 1);
    EXPECT_EQ(inrush()->selectedRecord(), 1);
    EXPECT_EQ(selectedReference(), campaignName(0));
    up();
    EXPECT_EQ(inrush()->recordListPage()->current(), 3);
    EXPECT_EQ(selectedReference(), campaignName(12)) << "the last page's only entry";
}

TEST_F(NxContextInrushListsTest, CampaignLeftRecordingEndedInErrorAndOpensAsAnyOther)
{
    writeCampaign(0, false, NxConf::DISTRIBUTION_3P_5W, {capture(1, 1)});
    open();
    NxCamp::NxCampaign* c = inrush()->getCampaign(-1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_ERROR);
    EXPECT_TRUE(inrush()->getWarnings()->contains(808));
    enter();
    EXPECT_EQ(subMode(), NxInrushSubMode::CaptureList);
}

TEST_F(NxContextInrushListsTest, CaptureFilterChoicesFollowTheChannels)
{
    struct Case {
        const char* what;
        std::vector<Capture> captures;
        int8_t status;
        std::array<int16_t, 4> items;
    };
    const Case cases[] = {
        {"A2 only", {capture(1, 2), capture(2, 2), capture(3, 2)}, -1, {{-1, Nx::FILTER_A2, -1, -1}}},
        {"A1 and A3", {capture(1, 1), capture(2, 3)}, 0, {{Nx::FILTER_2A, Nx::FILTER_A1, Nx::FILTER_A3, -1}}},
    };
    int n = 0;
    for (Case const& k : cases)
        writeCampaign(n++, true, NxConf::DISTRIBUTION_3P_5W, k.captures);
    open();
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        QSignalSpy maps(inrush(), &NxContextFilter::newFilterMap);
        openCaptures();
        EXPECT_EQ(inrush()->displayId(), NxView::NxDisp::DISPLAY_INRUSH_RECORD_DATA);
        EXPECT_EQ(inrush()->captureFilterStatus(), k.status);
        EXPECT_EQ(inrush()->captureFilterItems(), k.items);
        EXPECT_EQ(inrush()->captureList().size(), int(k.captures.size())) << "every capture listed";
        EXPECT_EQ(inrush()->captureCount(), k.captures.size());
        EXPECT_FALSE(inrush()->filterActivated());
        ASSERT_FALSE(maps.isEmpty());
        mgr->previousDisplayContext();
        ASSERT_EQ(subMode(), NxInrushSubMode::RecordList);
        ASSERT_TRUE(waitFor([&] { return inrush()->listReady(); }));
        down();
    }
}

TEST_F(NxContextInrushListsTest, WaveformOnlyCaptureIsNotListed)
{
    writeCampaign(0, true, NxConf::DISTRIBUTION_3P_5W, {capture(1, 1), capture(2, 1)});
    open();
    openCaptures();
    ASSERT_EQ(inrush()->captureList().size(), 2);
    // A capture whose waveforms are known but not its RMS part is hidden.
    auto* c = qobject_cast<NxCamp::NxCampaignInrush*>(inrush()->getCampaign(-1));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->setCaptureStatus(NxCamp::NxCaptureStatus::Reset, 0));
    ASSERT_TRUE(c->setCaptureStatus(NxCamp::NxCaptureStatus::WaveKnown, 0));
    ASSERT_TRUE(c->setCurrentCapture(c->icdFilePathName(0)));
    ASSERT_TRUE(c->clearCaptureStatus(NxCamp::NxCaptureStatus::Reset));
    ASSERT_EQ(c->captureStatus(0), NxCamp::NxCaptureStatus::WaveKnown);
    inrush()->manageExtractedData();
    EXPECT_EQ(inrush()->captureList(), (QVector<uint16_t>{2}));
    EXPECT_EQ(inrush()->captureCount(), 2) << "counted, not shown";
}

TEST_F(NxContextInrushListsTest, DeletingInACampaignBeingWrittenIsRefused)
{
    const QString dir = writeCampaign(0, false, NxConf::DISTRIBUTION_3P_5W, {capture(1, 1)});
    // The recording announces a file it writes in that campaign.
    Nx::NxEvent written(dir + "/0001/RMS.icd", Nx::MODE_INRUSH, Nx::NxSubMode(1), 8, 0, nullptr, Nx::NxTimeSpec());
    inrush()->receiveNewAcquisitionEvent(&written);
    open();
    EXPECT_NE(inrush()->getCampaign(-1)->abort().value(), NxConf::STOP_TYPE_ERROR) << "still written here";
    openCaptures();
    QSignalSpy asked(inrush(), &NxContext::deleteRequested);
    soft(7);
    EXPECT_TRUE(inrush()->getWarnings()->contains(807));
    EXPECT_FALSE(inrush()->deleteSelected());
    enter();
    EXPECT_TRUE(QFileInfo::exists(dir + "/0001/RMS.icd"));
}

TEST_F(NxContextInrushListsTest, CaptureRemovedAloneAlsoWithoutItsRmsFile)
{
    for (bool withRms : {true, false}) {
        SCOPED_TRACE(withRms ? "with its RMS file" : "without its RMS file");
        TearDown();
        SetUp();
        std::vector<Capture> captures = {capture(1, 1), capture(2, 1), capture(3, 1)};
        for (Capture& c : captures)
            c.waveforms = true;
        captures[1].withRms = withRms;
        const QString dir = writeCampaign(0, true, NxConf::DISTRIBUTION_3P_5W, captures, true);
        open();
        openCaptures();
        ASSERT_EQ(inrush()->captureList(), (QVector<uint16_t>{1, 2, 3}));
        down();
        ASSERT_EQ(inrush()->selectedCapture(), 2);
        QSignalSpy asked(inrush(), &NxContext::deleteRequested);
        soft(7);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.last().at(0).toBool());
        enter();
        ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(dir + "/0002"); }));
        EXPECT_TRUE(QFileInfo::exists(dir + "/0001/RMS.icd"));
        EXPECT_TRUE(QFileInfo::exists(dir + "/0003/RMS.icd"));
        EXPECT_TRUE(QFileInfo::exists(dir + "/I_start.iss"));
    }
}

TEST_F(NxContextInrushListsTest, CampaignDeletedFromTheList)
{
    const QString first = writeCampaign(0, true, NxConf::DISTRIBUTION_3P_5W, {capture(1, 1)});
    const QString second = writeCampaign(1, true, NxConf::DISTRIBUTION_3P_5W, {capture(1, 1)});
    open();
    down();
    soft(7);
    EXPECT_TRUE(inrush()->deleteSelected());
    enter();
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(second); }));
    EXPECT_TRUE(QFileInfo::exists(first));
}

TEST_F(NxContextInrushListsTest, BackCancelsAPendingDeletionAndStays)
{
    const QString dir = writeCampaign(0, true, NxConf::DISTRIBUTION_3P_5W, {capture(1, 1), capture(2, 1)});
    open();
    openCaptures();
    soft(7);
    ASSERT_TRUE(inrush()->deleteSelected());
    back();
    EXPECT_EQ(subMode(), NxInrushSubMode::CaptureList) << "the deletion is cancelled, nothing else";
    EXPECT_FALSE(inrush()->deleteSelected());
    enter();
    EXPECT_EQ(subMode(), NxInrushSubMode::CaptureData) << "Enter opens the capture, deletes nothing";
    EXPECT_TRUE(QFileInfo::exists(dir + "/0001/RMS.icd"));
    back();
    EXPECT_EQ(subMode(), NxInrushSubMode::CaptureList);
}

TEST_F(NxContextInrushListsTest, CardRemovedEmptiesTheListButLeavesTheSchedule)
{
    Capture c = capture(1, 1);
    c.payloads = 4;
    writeCampaign(0, true, NxConf::DISTRIBUTION_3P_5W, {c});
    open();
    openCaptures();
    openCurves(5);
    ASSERT_GT(inrush()->measuresSize(), 0);
    mgr->contextDevice()->slotSdcard(false);
    EXPECT_EQ(subMode(), NxInrushSubMode::RecordList);
    EXPECT_EQ(inrush()->getCampaign(-1), nullptr) << "nothing selected while the list is read again";
    EXPECT_TRUE(inrush()->recordList().isEmpty());
    EXPECT_EQ(displays.back(), int(NxView::NxDisp::DISPLAY_INRUSH_RECORD_LIST));
    ASSERT_TRUE(waitFor([&] { return inrush()->listReady(); })) << "a new scan";

    soft(6);
    ASSERT_EQ(subMode(), NxInrushSubMode::Schedule);
    mgr->contextDevice()->slotSdcard(false);
    mgr->contextDevice()->slotSdcard(true);
    mgr->contextDevice()->EndOfSdcardTimerSlot();
    mgr->contextDevice()->slotSdcard(false);
    EXPECT_EQ(subMode(), NxInrushSubMode::Schedule);
}

} // namespace
