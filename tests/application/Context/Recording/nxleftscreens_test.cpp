// A screen that was left never answers a key: walks over the transient screens, then another
// screen, where the keys of the other screen once reached the transient context too.
#include "Context/Configuration/nxcontextconfiguration.h"
#include "nxinrushcontextfixture.h"
#include "nxtransientcardfixture.h"

#include <QDir>

#include <functional>
#include <string>
#include <vector>

namespace {

using NxCtx::NxInrushSubMode;

// The transient card layouts of the recording, borrowed from its card fixture.
struct TransientFiles : NxTest::TransientCardTest {
    using TransientCardTest::captureFile;
    using TransientCardTest::configurationDocument;
    using TransientCardTest::descriptor;
    using TransientCardTest::json;
    using TransientCardTest::layoutOf;
    using TransientCardTest::stateDocument;
    using TransientCardTest::transientCaptureRecord;
};

const QString tc_c_transientFolder = QStringLiteral("6103/Transient/2023-11-05_10h00m00+00h00/");

class LeftScreensTest : public NxTest::InrushContextTest {
protected:
    void SetUp() override
    {
        InrushContextTest::SetUp();
        QObject::connect(mgr.get(), &NxCtx::NxContextMgr::newAcquisitionRequest,
                         [this](NxCtx::NxAcquisitionRequest r, NxConf::NxStopType) { requests.push_back(r); });
        Capture one;
        one.number = 1;
        one.channel = 1;
        inrushDir = writeCampaign(1, true, NxConf::DISTRIBUTION_3P_5W, {one});
        transientDir = writeTransientCampaign();
    }

    // A stopped transient campaign with one capture on V1, as the recording lays it ou
    QString writeTransientCampaign()
    {
        using namespace NxTools::NxBinaryFiles;
        const NxConf::DistributionSystem system = NxConf::DISTRIBUTION_3P_5W;
        const QString dir = tc_c_transientFolder;
        const QString name = QStringLiteral("TRANS01");
        cardFile(dir + name + "_start.tss", TransientFiles::stateDocument(name, 1699178400LL, 0, false));
        cardFile(dir + name + "_stop.tss", TransientFiles::stateDocument(name, 1699178400LL, 1699182000LL, true));
        cardFile(dir + name + ".tsup", TransientFiles::json(TransientFiles::configurationDocument(system)));
        cardFile(dir + name + ".ctcd",
                 TransientFiles::json(TransientFiles::descriptor(TransientFiles::layoutOf(TransientMeasure, system))));
        cardFile(dir + name + ".stcd",
                 TransientFiles::json(TransientFiles::descriptor(TransientFiles::layoutOf(SurgeMeasure, system))));
        cardFile(dir + name + "_L123.ctwd",
                 TransientFiles::json(TransientFiles::descriptor(TransientFiles::layoutOf(TransientWaveform, system))));
        cardFile(dir + name + "_LN.ctwd", TransientFiles::json(TransientFiles::descriptor(
                                              TransientFiles::layoutOf(TransientWaveformNeutral, system))));
        cardFile(dir + name + ".stwd",
                 TransientFiles::json(TransientFiles::descriptor(TransientFiles::layoutOf(SurgeWaveform, system))));
        // Trigger word 1 (V1), its characteristic and count quantities.
        const long long first = 1699178500LL * 1000000000LL;
        cardFile(dir + "0001/Measurements.ctc",
                 TransientFiles::captureFile(
                     ".ctc", TransientFiles::transientCaptureRecord(system, 1, 136, 148, first, first + 250000)));
        return sd(dir);
    }

    NxCtx::NxContextTransient* transient() const { return mgr->contextTransient(); }
    bool transientSettled() const
    {
        return !transient()->isCampaignReading() &&
               transient()->extractor()->status(false) != NxCamp::NxCampaignExtractor::Extracting &&
               transient()->listReady();
    }
    // The transient key: its campaign list, read from the card.
    void transientList()
    {
        mgr->manageTransientKeyPressed();
        mgr->manageTransientKeyReleased();
        ASSERT_TRUE(waitFor([this] { return transientSettled(); }));
        ASSERT_EQ(transient()->recordList().size(), 1);
    }
    // The first campaign, then its capture lis
    void transientCaptures()
    {
        ASSERT_NO_FATAL_FAILURE(transientList());
        transient()->manageObjectPressed(1, 0);
        enter();
        ASSERT_TRUE(waitFor([this] { return transientSettled(); }));
        ASSERT_EQ(transient()->subMode(), NxCtx::TRANSIENT_RECORD_DATA);
    }
    // The first capture of the list, asked for its curves.
    void transientCurve()
    {
        ASSERT_NO_FATAL_FAILURE(transientCaptures());
        transient()->manageObjectPressed(1, 0);
        enter();
        ASSERT_TRUE(waitFor([this] { return transientSettled(); }));
        ASSERT_EQ(transient()->subMode(), NxCtx::TRANSIENT_RECORD_CURVE);
    }
    void setupKey()
    {
        mgr->manageSetupKeyPressed();
        mgr->manageSetupKeyReleased();
        QCoreApplication::processEvents();
    }
    void inrushKey() { ASSERT_NO_FATAL_FAILURE(open()); }
    // The current step or the one below it is the context's.
    bool historyHolds(NxCtx::NxContext* context) const
    {
        NxCtx::NxContextHistoryItem* item = mgr->getCurrentHistoryItem();
        NxCtx::NxContextHistoryItem* previous = mgr->getPreviousHistoryContext();
        return (item != nullptr && item->getContext() == context) ||
               (previous != nullptr && previous->getContext() == context);
    }
    NxCtx::NxContext* shown() const
    {
        NxCtx::NxContextHistoryItem* item = mgr->getCurrentHistoryItem();
        return item != nullptr ? item->getContext() : nullptr;
    }
    bool started(NxCtx::NxAcquisitionRequest r) const
    {
        return std::find(requests.begin(), requests.end(), r) != requests.end();
    }

    QString inrushDir;
    QString transientDir;
    std::vector<NxCtx::NxAcquisitionRequest> requests;
};

struct Sequence {
    const char* name;
    std::function<void()> walk;
    std::function<void()> check;
};

TEST_F(LeftScreensTest, KeysOfTheShownScreenNeverReachATransientScreenLeftBehind)
{
    const std::vector<Sequence> rows = {
        {"transient, set-up, soft key 7, enter: no campaign removed",
         [this] {
             ASSERT_NO_FATAL_FAILURE(transientList());
             setupKey();
             soft(7);
             enter();
         },
         [this] {
             EXPECT_EQ(shown(), mgr->contextConfiguration());
             EXPECT_FALSE(historyHolds(transient()));
         }},
        {"a transient campaign selected, set-up, enter: a set-up page, no capture list",
         [this] {
             ASSERT_NO_FATAL_FAILURE(transientList());
             transient()->manageObjectPressed(1, 0);
             setupKey();
             down();
             enter();
         },
         [this] {
             EXPECT_EQ(shown(), mgr->contextConfiguration());
             EXPECT_NE(displays.back(), int(NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_DATA));
             EXPECT_EQ(displays.back(), int(mgr->contextConfiguration()->displayId()));
             EXPECT_FALSE(historyHolds(transient()));
         }},
        {"a transient curve, inrush, schedule, quick start: the inrush campaign starts, no transient one",
         [this] {
             ASSERT_NO_FATAL_FAILURE(transientCurve());
             ASSERT_NO_FATAL_FAILURE(inrushKey());
             soft(6);
             ASSERT_EQ(subMode(), NxInrushSubMode::Schedule);
             soft(2);
             QCoreApplication::processEvents();
         },
         [this] {
             EXPECT_FALSE(started(NxCtx::REQUEST_TRANSIENT_START));
             EXPECT_LE(int(Machines::get()->transientState()->status()), int(NxCtx::RECORDING_IDLE));
             EXPECT_TRUE(started(NxCtx::REQUEST_INRUSH_START));
             EXPECT_EQ(shown(), inrush());
         }},
        {"the transient captures, inrush, schedule: its list key goes back to the list",
         [this] {
             ASSERT_NO_FATAL_FAILURE(transientCaptures());
             ASSERT_NO_FATAL_FAILURE(inrushKey());
             soft(6);
             ASSERT_EQ(subMode(), NxInrushSubMode::Schedule);
             soft(5);
         },
         [this] {
             EXPECT_EQ(subMode(), NxInrushSubMode::RecordList);
             EXPECT_EQ(displays.back(), int(NxView::NxDisp::DISPLAY_INRUSH_RECORD_LIST));
         }},
        {"a transient curve, inrush, its first campaign and capture: the inrush curves",
         [this] {
             ASSERT_NO_FATAL_FAILURE(transientCurve());
             ASSERT_NO_FATAL_FAILURE(inrushKey());
             ASSERT_NO_FATAL_FAILURE(openCaptures());
             ASSERT_NO_FATAL_FAILURE(openCurves(5));
         },
         [this] {
             EXPECT_EQ(shown(), inrush());
             EXPECT_EQ(displays.back(), int(NxView::NxDisp::DISPLAY_INRUSH_CURVES));
             EXPECT_NE(inrush()->measuresSize(), 0);
             EXPECT_EQ(transient()->subMode(), NxCtx::TRANSIENT_RECORD_CURVE) << "left as it was";
         }},
    };
    for (Sequence const& row : rows) {
        SCOPED_TRACE(row.name);
        mgr->manageHomeKeyPressed();
        mgr->manageHomeKeyReleased();
        requests.clear();
        setInrushStatus(NxCtx::RECORDING_IDLE);
        row.walk();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        row.check();
        EXPECT_TRUE(QDir(transientDir).exists()) << "nothing removed";
        EXPECT_TRUE(QDir(inrushDir).exists()) << "nothing removed";
        EXPECT_TRUE(QDir(transientDir + "0001").exists());
        EXPECT_FALSE(started(NxCtx::REQUEST_TRANSIENT_START));
        // What started here stops before the next row.
        if (started(NxCtx::REQUEST_INRUSH_START))
            setInrushStatus(NxCtx::RECORDING_IDLE);
    }
}

} // namespace
