/*
 * Feeds hand-built capture frames to the transient and surge writers, then checks the files they
 * leave and the holds they take on the frames. A test creates a writer with a folder index and a
 * capture number, passes frames to process(), and polls finishes() until the writer object is
 * gone. The capture number decides which frames belong to the writer, while the folder name comes
 * from the index plus one. All writers report their holds to m_root, so a total of zero at the end
 * means that no frame is still kept.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxtransientfilecheck.h"
#include "nxtransienttestframes.h"

#include "Acquisition/Transient/nxwritersurge.h"
#include "Acquisition/Transient/nxwritertransient.h"

#include <QDir>
#include <QPointer>

#include <gtest/gtest.h>

namespace NxWriterTransientTestCases {

using namespace NxAcquisition;
using namespace NxTransientTest;

class WriterTransientTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        m_campaign = sd("6103/Transient/C/");
        ASSERT_TRUE(QDir().mkpath(m_campaign));
    }
    // Index 0 gives folder 0001, whatever the capture number is. The test does not delete the
    // returned writer: it puts it in a QPointer and waits for it in finishes().
    NxWriterTransient* transient(int index, short capture,
                                 NxConf::DistributionSystem system = NxConf::DISTRIBUTION_1P_2W)
    {
        return new NxWriterTransient(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                     NxConf::NxDistributionSystem(system), index, m_campaign, capture, 1, &m_root,
                                     false, nullptr);
    }
    template <typename W> bool finishes(QPointer<W> const& writer)
    {
        // Qt does not deliver a deferred delete posted outside a running event loop unless it is
        // asked for by type, so each poll asks for it. The QPointer turns null once the writer is
        // destroyed, which is what ends the wait.
        return waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return writer.isNull();
        });
    }
    CountingSource m_root;
    QString m_campaign;
};

// One numbering case: the trigger frame's number and that of one neighbour. The test works out the
// neighbour on the other side itself.
struct NumberCase {
    uint16_t trigger;
    uint16_t other;
    bool before; // the other frame comes before the trigger
};

TEST_F(WriterTransientTest, FrameNumbersWrapAtTheirSixteenBits)
{
    // The first two cases cross the 16-bit limit in each direction: 0 follows 65535, and 65535
    // precedes 0. The third is the plain case without a wrap.
    const NumberCase cases[] = {{65535, 0, false}, {0, 65535, true}, {300, 301, false}};
    int index = 0;
    for (NumberCase const& c : cases) {
        SCOPED_TRACE(c.trigger);
        QPointer<NxWriterTransient> w = transient(index, short(index + 1));
        NxFrame f13 = frame13(uint16_t(index + 1), 1);
        NxFrame trig = sampleFrame(0, c.trigger, 2);
        trigger(trig, 0, index + 1, 0, 1000);
        NxFrame other = sampleFrame(0, c.other, 3);
        // The sum is computed as int, so the cast is what brings it back to 16 bits. The three
        // cases give 65534, 1 and 299, the neighbour that completes the capture in each.
        NxFrame third = sampleFrame(0, c.before ? uint16_t(c.trigger + 1) : uint16_t(c.trigger - 1), 1);
        EXPECT_TRUE(w->process(f13));
        EXPECT_TRUE(w->process(trig));
        // Offering the same frame again is accepted but must not add a hold, or the single release
        // at the end would leave the total above zero.
        EXPECT_TRUE(w->process(trig)) << "offered twice";
        EXPECT_EQ(m_root.held[trig.data()], 1) << "kept once";
        EXPECT_TRUE(w->process(other));
        EXPECT_EQ(m_root.held[other.data()], 1);
        EXPECT_TRUE(w->process(third));
        ASSERT_TRUE(finishes(w));
        EXPECT_EQ(m_root.total(), 0) << "every frame released";
        const QString folder = m_campaign + QStringLiteral("%1/").arg(index + 1, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(captureFileProblem(folder + "Measurements.ctc", 1208, ".ctc"), QString());
        EXPECT_EQ(captureFileProblem(folder + "L1.ctw", 80404, ".ctw"), QString());
        ++index;
    }
}

TEST_F(WriterTransientTest, OnlyDirectNeighboursOfTheTriggerAreKept)
{
    QPointer<NxWriterTransient> w = transient(0, 5);
    NxFrame trig = sampleFrame(0, 10, 2);
    // The frame carries two captures in two slots, and the writer's own, 5, is not in the first. A
    // writer that always read slot 0 would pick up sample 10 instead of 1000.
    trigger(trig, 1, 5, 0, 1000);
    trigger(trig, 0, 4, 0, 10);
    NxFrame far = sampleFrame(0, 12, 4);
    NxFrame otherCapture = sampleFrame(0, 9, 1);
    trigger(otherCapture, 0, 4, 0, 10); // marked for capture 4 only: not marked for this one
    w->process(trig);
    w->process(far);
    EXPECT_EQ(m_root.held[far.data()], 0) << "trigger + 2 is ignored";
    // Number 9 is the trigger minus one, so it is kept as a neighbour even though its own trigger
    // mark belongs to another capture.
    w->process(otherCapture);
    EXPECT_EQ(m_root.held[otherCapture.data()], 1) << "taken as the frame before";
    NxFrame after = sampleFrame(0, 11, 3);
    w->process(after);
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0001")) << "no Frame13 yet";
    NxFrame f13 = frame13(5, 1);
    w->process(f13);
    ASSERT_TRUE(finishes(w));
    // 1000 % 512 is 488, and 488 + 512 gives 1000. The index in slot 0 would have given 10 + 512 =
    // 522, so this value also proves that the right slot was read.
    EXPECT_EQ(get<int32_t>(capturePayload(m_campaign + "0001/L1.ctw"), 80396), 1000 % 512 + 512);
    EXPECT_EQ(m_root.total(), 0);
}

TEST_F(WriterTransientTest, AnIncompleteCaptureReleasesItsFramesWhenStopped)
{
    QPointer<NxWriterTransient> w = transient(0, 1, NxConf::DISTRIBUTION_3P_5W);
    NxFrame f13 = frame13(1, 1);
    NxFrame trig = sampleFrame(0, 10, 2);
    trigger(trig, 0, 1, 0, 1000);
    w->process(f13);
    w->process(trig);
    // One hold for the Frame13 and one for the trigger frame. Neighbours 9 and 11 are not sent, so
    // it is stop() that ends this writer.
    EXPECT_EQ(m_root.total(), 2);
    w->stop();
    ASSERT_TRUE(finishes(w));
    EXPECT_EQ(m_root.total(), 0);
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0001"));
}

TEST_F(WriterTransientTest, MeasuresOnlyWritesTheCharacteristicsFile)
{
    // The argument before the parent is true here, which limits the output to the characteristics.
    // Index 6 leads to folder 0007 although the capture is 9.
    QPointer<NxWriterTransient> w = new NxWriterTransient(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                                          NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_3W), 6,
                                                          m_campaign, 9, 1, &m_root, true, nullptr);
    NxFrame f13 = frame13(9, 1);
    w->process(f13);
    // Each of the three phase frame types brings its own trigger frame and both neighbours, with
    // the trigger first.
    for (int k = 0; k < 3; ++k) {
        NxFrame trig = sampleFrame(k, 10, 2);
        trigger(trig, 0, 9, 2, 100);
        NxFrame before = sampleFrame(k, 9, 1);
        NxFrame after = sampleFrame(k, 11, 3);
        w->process(trig);
        w->process(before);
        w->process(after);
    }
    ASSERT_TRUE(finishes(w));
    EXPECT_EQ(captureFileProblem(m_campaign + "0007/Measurements.ctc", 1060, ".ctc"), QString());
    // The count of one excludes .ctw files under any name, not just the expected ones.
    EXPECT_EQ(QDir(m_campaign + "0007").entryList(QDir::Files).size(), 1);
}

TEST_F(WriterTransientTest, SurgePairWritesOneFolderPerSurge)
{
    QPointer<NxWriterSurge> w = new NxWriterSurge(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                                  NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W), 7,
                                                  m_campaign, 3, &m_root, false, nullptr);
    NxFrame other = frame14(4, 1);
    w->process(other);
    EXPECT_EQ(w->getNbSurge(), 0) << "a Frame14 of another capture";
    NxFrame f14 = frame14(3, 2);
    NxFrame f15 = frame15(3, 2);
    w->process(f14);
    EXPECT_EQ(w->getNbSurge(), 2);
    w->process(f15);
    ASSERT_TRUE(finishes(w));
    for (char const* number : {"0008", "0009"}) {
        const QString base = m_campaign + number + "/" + number;
        EXPECT_EQ(captureFileProblem(base + ".stc", 144, ".stc"), QString()) << number;
        EXPECT_EQ(captureFileProblem(base + ".stw", 16436, ".stw"), QString()) << number;
    }
    // Both frames carry four filled blocks but announce two surges, so index 7 yields folders 0008
    // and 0009 and nothing after them.
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0010"));
    const QByteArray stc = capturePayload(m_campaign + "0009/0009.stc");
    EXPECT_EQ(stc.left(20), QByteArray(static_cast<char const*>(f14.data()), 20));
    // Folder 0009 holds the second surge, whose block starts at 28 + 108 = 136 in the Frame14. The
    // 80 bytes from 28 into that block run to its end, at 108.
    EXPECT_EQ(stc.mid(64, 80), QByteArray(static_cast<char const*>(f14.data()) + 56 + 108, 80));
    // The measured front and width replace the error times.
    EXPECT_FLOAT_EQ(get<float>(stc, 20 + 24), 10000.0f);
    // The peak above is 20000 counts times the scale of 0.5 in the Frame15, the same 10000 that
    // the Frame14 announces.
    EXPECT_EQ(get<uint32_t>(stc, 20 + 28), 0u);
    // The rise gains 2000 counts per sample from sample 511 on: 6000 (30 %) at 513 and 18000 (90
    // %) at 519.
    EXPECT_EQ(get<uint32_t>(stc, 20 + 32), 3000u) << "30 % to 90 %: 6 samples of 500 ns";
    // Half of the peak is 10000. Sample 514 (8000) is the last one below it on the rise and 622
    // (9900) the first below it on the decay: 622 - 514 = 108, times 500 ns.
    EXPECT_EQ(get<uint32_t>(stc, 20 + 40), 54000u) << "between the half values: 108 samples";
    const QByteArray stw = capturePayload(m_campaign + "0008/0008.stw");
    EXPECT_EQ(stw.mid(20), QByteArray(static_cast<char const*>(f15.data()) + 28, 16416));
    EXPECT_EQ(m_root.total(), 0);
}

TEST_F(WriterTransientTest, SurgeCountsAreKeptToTheFourBlocks)
{
    QPointer<NxWriterSurge> none = new NxWriterSurge(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                                     NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W), 0,
                                                     m_campaign, 1, &m_root, false, nullptr);
    NxFrame a14 = frame14(1, 0), a15 = frame15(1, 0);
    none->process(a14);
    none->process(a15);
    // A count of zero does not end the writer by itself, so the test has to call stop() before it
    // can wait for the deletion.
    EXPECT_EQ(none->getStatus(), NxWriterTransientSurge::STATUS_WRITING) << "nothing to write: waits for the stop";
    none->stop();
    ASSERT_TRUE(finishes(none));

    QPointer<NxWriterSurge> many = new NxWriterSurge(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                                     NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W), 0,
                                                     m_campaign, 2, &m_root, true, nullptr);
    NxFrame b14 = frame14(2, 9), b15 = frame15(2, 9);
    many->process(b14);
    EXPECT_EQ(many->getNbSurge(), 4);
    many->process(b15);
    ASSERT_TRUE(finishes(many));
    // The announced 9 is cut to 4, the number of blocks in a frame. The writer before used the
    // same index, so four folders in all also show that it created none.
    EXPECT_EQ(QDir(m_campaign).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 4);
    EXPECT_EQ(captureFileProblem(m_campaign + "0004/0004.stc", 144, ".stc"), QString());
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "0004/0004.stw")) << "measures only";
}

} // namespace NxWriterTransientTestCases
