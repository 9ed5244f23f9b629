/*
 * Runs the extractor against campaigns written file by file to a test card, and checks what it
 * puts in each capture and in its own curve data. The path has one order: prepare() sets the
 * wiring and the campaign folder, the put helpers lay files there, readCampaign() walks the card
 * into a campaign object, and extract() with index -1 reads the capture files. Curves need a
 * second walk, readCurves(), before extract() with the capture's own index. The fixture's signal
 * counters tell how each extraction ended, and damage is looked for on the capture, not on the
 * campaign.
 */
#include "Campaign/Transient/nxcampaignextractortransient.h"
#include "Campaign/Transient/nxcampaignreadertransient.h"
#include "Campaign/Transient/nxcampaigntransient.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "nxsimfpga.h"
#include "nxtestwatchdog.h"
#include "nxtransientcardfixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QSet>
#include <gtest/gtest.h>

using namespace NxCamp;
using NxTools::NxBinaryFiles::NxFrameBinary;

namespace {

// The folder name and tc_c_extractT0 are the same instant: 1699178400 seconds is 2023-11-05
// 10:00:00 UTC, here scaled to nanoseconds. Change both together.
const QString tc_c_extractTransientDir = QStringLiteral("2023-11-05_10h00m00+00h00");
constexpr long long tc_c_extractT0 = 1699178400LL * 1000000000LL;
constexpr int tc_c_extractSamples = 6656;
constexpr int tc_c_extractBlocks = 13;

// Owns the reader chain and one extractor that lives for the whole test, so a test can run several
// extractions on it and see what one leaves to the next.
class NxCampaignExtractorTransientTest : public NxTest::TransientCardTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the parser is given a path under m_root.
        TransientCardTest::SetUp();
        parser = std::make_unique<NxCampaignParser>(m_root.host("/tmp/SD"));
        remover = std::make_unique<NxCampaignRemover>();
        reader = std::make_unique<NxCampaignReaderTransient>(parser.get(), remover.get());
        // The reader's status flag is kept, as walk() waits for a true one. The extractor's two
        // signals are only counted, so a test can tell one end from two, or an end from a failure.
        QObject::connect(reader.get(), &NxCampaignReader::newDataStatus, [this](bool s) { statuses << s; });
        QObject::connect(reader.get(), &NxCampaignReader::parsingError, [this] { ++readerErrors; });
        QObject::connect(&extractor, &NxCampaignExtractor::newDataStatus, [this] { ++ends; });
        QObject::connect(&extractor, &NxCampaignExtractor::extractionError, [this] { ++failures; });
    }
    void TearDown() override
    {
        // The reader was built on raw pointers to the parser and the remover, so it must go before
        // them.
        reader.reset();
        remover.reset();
        parser.reset();
        TransientCardTest::TearDown();
    }

    // Call it before any put helper: they build records for the wiring stored in distribution and
    // write under folder. With stopped false, the campaign is left as one still recording.
    void prepare(NxConf::DistributionSystem system, bool stopped = true)
    {
        distribution = system;
        folder = recordCampaign(tc_c_extractTransientDir, system, stopped);
    }
    // Capture folders are numbered from 1 and padded to four digits, so capture(2) ends in
    // "0002/". Captures in the campaign are indexed from 0, so that folder is captureAt(c, 1) when
    // no capture before it is missing.
    QString capture(int n) const { return folder + QStringLiteral("%1/").arg(n, 4, 10, QLatin1Char('0')); }
    // The bit set in word names the triggering channel: 1, 2 and 4 give V1 to V3, and 16, 32 and
    // 64 give A1 to A3. charac and count must be the fields of that same channel. firstNs is read
    // back as the trigger time and firstNs + 250000 as the peak time. A payloadNumber of 0 makes a
    // header that counts no record, and 0xFFFFFFFF one whose count is still open.
    void putTransient(int n, uint32_t word, int charac, int count, long long firstNs, unsigned payloadNumber = 1)
    {
        cardFile(capture(n) + "Measurements.ctc",
                 captureFile(".ctc",
                             transientCaptureRecord(distribution, word, charac, count, firstNs, firstNs + 250000),
                             payloadNumber));
    }
    // earthBit counts from 0 and picks the line-to-earth channel: 0 is read back as V1, 1 as V2
    // and 3 as VN. The peak of 402.5 and the pulse times of 1500 ns and 48000 ns are the same for
    // every surge, so tests compare against these constants.
    void putSurge(int n, int earthBit, long long triggerNs, unsigned char major = 1, unsigned char minor = 21)
    {
        const QString name = capture(n) + QStringLiteral("%1.stc").arg(n, 4, 10, QLatin1Char('0'));
        cardFile(name,
                 captureFile(".stc", surgeCaptureRecord(earthBit, triggerNs, 402.5f, 1500, 48000), 1, major, minor));
    }
    // A surge curve file: channel k's samples are k * 1000 + i, its scale 0.25 * (k + 1).
    void putSurgeCurves(int n)
    {
        // The layout depends on the wiring, so prepare() must have set distribution.
        const NxFrameBinary layout = layoutOf(NxTools::NxBinaryFiles::SurgeWaveform, distribution);
        QByteArray r = record(layout);
        for (int k = 0; k < 4; ++k) {
            // Raw and scale field ids alternate from one earth channel to the next, hence the step
            // of 2 * k. The largest sample, 3 * 1000 + 2047 = 5047, fits an int16_t.
            for (int i = 0; i < 2048; ++i)
                put(r, layout, NxConf::GT_SurgeRawSamplesV1E + 2 * k, int16_t(k * 1000 + i), i);
            put(r, layout, NxConf::GT_SurgeScaleSamplesV1E + 2 * k, 0.25f * float(k + 1));
        }
        put(r, layout, NxConf::GT_SurgeUtcStep, Nx::NxTimeSpec(0, 6250));
        cardFile(capture(n) + QStringLiteral("%1.stw").arg(n, 4, 10, QLatin1Char('0')), captureFile(".stw", r));
    }
    // A curve file: V, A and U samples of family f (0, 1, 2) are f * 10000 + i % 1000, block
    // b's scale f + b / 16, zero crossing 17 + f, trigger sample 1280 + f, block b at
    // 10 ms × b after the start, 39062 ns a sample.
    QByteArray curveRecord(bool neutral, unsigned payloadSize = 0) const
    {
        using namespace NxTools::NxBinaryFiles;
        // The neutral conductor has a record layout of its own, so the same family table is filled
        // against whichever layout is chosen here.
        const NxFrameBinary layout =
            layoutOf(neutral ? TransientWaveformNeutral : TransientWaveform, NxConf::DistributionSystem(distribution));
        QByteArray r = record(layout);
        // One row per family, V then A then U. The columns are the first raw sample field, the
        // scales, the zero crossing and the trigger sample, in the order the loop below indexes
        // them.
        const int families[3][4] = {{NxConf::GT_VxRawSamples, NxConf::GT_VxScaleSamples,
                                     NxConf::GT_VxZeroCrossingSamples, NxConf::GT_TransFirstSampleVx},
                                    {NxConf::GT_AxRawSamples, NxConf::GT_AxScaleSamples,
                                     NxConf::GT_AxZeroCrossingSamples, NxConf::GT_TransFirstSampleAx},
                                    {NxConf::GT_UxRawSamples, NxConf::GT_UxScaleSamples,
                                     NxConf::GT_UxZeroCrossingSamples, NxConf::GT_TransFirstSampleUx}};
        for (int f = 0; f < 3; ++f) {
            // A layout need not hold all three families: a delta phase file gives no V and a
            // neutral file gives no U. A negative offset marks a missing family, which is left
            // out.
            if (offsetOf(layout, families[f][0]) < 0)
                continue;
            for (int i = 0; i < tc_c_extractSamples; ++i) {
                // Family and position can both be read from a value: sample 6655 of U is 2 * 10000
                // + 655 = 20655. The top value, 20999, stays within an int16_t.
                put(r, layout, families[f][0], int16_t(f * 10000 + i % 1000), i);
                // The field two ids after the raw samples is read back as rawMax and the one four
                // ids after as rawMin. For A they hold 10001 and -10001, so a swap of the three
                // arrays would show.
                put(r, layout, families[f][0] + 2, int16_t(f * 10000 + 1), i);
                put(r, layout, families[f][0] + 4, int16_t(-f * 10000 - 1), i);
            }
            for (int b = 0; b < tc_c_extractBlocks; ++b)
                put(r, layout, families[f][1], float(f) + float(b) / 16, b);
            put(r, layout, families[f][2], uint16_t(17 + f));
            put(r, layout, families[f][3], uint32_t(1280 + f));
        }
        // Block times belong to the record and not to a family, so they are written once, outside
        // the family loop.
        for (int b = 0; b < tc_c_extractBlocks; ++b) {
            put(r, layout, NxConf::GT_LxUtcSamples, Nx::NxTimeSpec(tc_c_extractT0 + b * 10000000LL), b);
            put(r, layout, NxConf::GT_LxUtcStepSamples, Nx::NxTimeSpec(0, 39062), b);
        }
        // Zero stands for the whole record. Any other size cuts the end off after every field has
        // been placed, so the fields that remain keep their offsets.
        if (payloadSize != 0)
            r.truncate(int(payloadSize));
        return r;
    }
    // Each name is a conductor and becomes the file's base name. Only "N" gets the neutral layout,
    // and all phase files of a capture hold the same samples.
    void putCurves(int n, QStringList const& files, unsigned payloadSize = 0)
    {
        for (QString const& f : files)
            cardFile(capture(n) + f + ".ctw", captureFile(".ctw", curveRecord(f == "N", payloadSize)));
    }

    // True means that the walk ended, not that it succeeded: a parsing error ends the wait too.
    // The statuses are cleared before the start so that a true left by the last walk cannot end
    // this one early. readerErrors keeps its count across walks.
    bool walk(QString const& path, unsigned char depth, bool flush, bool data)
    {
        statuses.clear();
        if (!reader->startParsing(path, depth, flush, true, data))
            return false;
        // The last status alone is not enough, since the reader may still be parsing when it
        // arrives. The next startParsing() needs it idle.
        return waitFor(
            [&] { return ((!statuses.isEmpty() && statuses.last()) || readerErrors > 0) && !reader->isParsing(); });
    }
    // The list walk and the campaign walk of the screen context.
    NxCampaignTransient* readCampaign()
    {
        // The first walk flushes and finds the campaigns without their data, and the second loads
        // the data of this one without flushing what the first found. A null result means that a
        // walk did not end or that the campaign is not a transient one. Tests take the returned
        // pointer again after each call.
        if (!walk("/6103/Transient", 2, true, false) ||
            !walk("/6103/Transient/" + tc_c_extractTransientDir, 2, false, true))
            return nullptr;
        return qobject_cast<NxCampaignTransient*>(reader->getCampaign(0));
    }
    // The capture walk of one capture's curves.
    bool readCurves(NxCampaignTransient* c, int index)
    {
        // The campaign must be told to read curve files, and which capture is chosen, before the
        // walk starts. The walk then covers that capture's folder only, so its depth is 1 and not
        // 2.
        c->setReadCurvesFiles(true);
        c->setChoosedIndexCapture(index);
        return walk(c->captureDirPathFromIndex(index), 1, false, true);
    }
    // Index -1 reads the capture files of the whole campaign, while an index from 0 reads the
    // curves of that one capture.
    bool extract(NxCampaignTransient* c, int index)
    {
        // The counters start again with each extraction, so ends == 1 in a test speaks of the
        // latest one only.
        ends = failures = 0;
        if (!extractor.getTransientData(c, index))
            return false;
        const bool done = waitFor([&] { return ends + failures > 0; });
        // Objects released with deleteLater() are deleted here, before the test goes on to change
        // files or start another extraction.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return done;
    }
    // value() gives a null pointer for an index that is not there, where at() would assert.
    NxTransientCaptureParamsStruct* captureAt(NxCampaignTransient* c, int i) const
    {
        return c->getTransientCampaignParams().captures.value(i);
    }
    // This is a reference into the extractor's own data, so what it shows changes with the next
    // extraction or a clear.
    NxTransientChannelData const& channel(NxContainer::ChannelIndex c) const
    {
        return extractor.extractedTransientData()[c];
    }

    NxConf::DistributionSystem distribution = NxConf::DISTRIBUTION_3P_5W;
    QString folder;
    std::unique_ptr<NxCampaignParser> parser;
    std::unique_ptr<NxCampaignRemover> remover;
    std::unique_ptr<NxCampaignReaderTransient> reader;
    NxCampaignExtractorTransient extractor;
    QList<bool> statuses;
    int readerErrors = 0;
    int ends = 0;
    int failures = 0;
};

} // namespace

TEST_F(NxCampaignExtractorTransientTest, CaptureFilesGiveEachCaptureItsTriggerChannelAndCharacteristics)
{
    prepare(NxConf::DISTRIBUTION_3P_5W);
    // Surges and transients are mixed on purpose, at both ends and in the middle, so each file
    // type must land on its own capture. The trigger times are one second apart, so an exchange of
    // two captures would show.
    putSurge(1, 0, tc_c_extractT0 + 5 * SECOND);
    putTransient(2, 4, NxConf::GT_TransCharacV3, NxConf::GT_TransNbV3, tc_c_extractT0 + 6 * SECOND);
    putTransient(3, 64, NxConf::GT_TransCharacA3, NxConf::GT_TransNbA3, tc_c_extractT0 + 7 * SECOND);
    putSurge(4, 3, tc_c_extractT0 + 8 * SECOND);
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->getTransientCampaignParams().captures.size(), 4);
    const NxTest::BoardWatchdogFeed feed;
    // The count is taken just before the extraction, so that the reads made by the two walks are
    // not credited to it.
    const uint64_t watchdog = NxSim::Fpga::current()->status().watchdogReads;
    ASSERT_TRUE(extract(c, -1));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::Idle);
    EXPECT_GE(NxSim::Fpga::current()->status().watchdogReads - watchdog, 4u) << "fed at every file read";

    NxTransientCaptureParamsStruct const* surge = captureAt(c, 0);
    EXPECT_EQ(surge->triggerChannel, NxContainer::V1) << "L1E";
    EXPECT_EQ(surge->characteristics.triggerTime.toNanoSeconds(), tc_c_extractT0 + 5 * SECOND);
    // The surge record puts its peak 2000 ns after the trigger. The pulse times are durations and
    // are compared as they stand.
    EXPECT_EQ(surge->characteristics.peakTime.toNanoSeconds(), tc_c_extractT0 + 5 * SECOND + 2000);
    EXPECT_FLOAT_EQ(surge->characteristics.peakValue, 402.5f);
    EXPECT_EQ(surge->characteristics.surgeT.toNanoSeconds(), 1500);
    EXPECT_EQ(surge->characteristics.surgeTw.toNanoSeconds(), 48000);
    EXPECT_EQ(captureAt(c, 3)->triggerChannel, NxContainer::VN) << "LNE";
    NxTransientCaptureParamsStruct const* transient = captureAt(c, 1);
    EXPECT_EQ(transient->triggerChannel, NxContainer::V3);
    EXPECT_EQ(transient->characteristics.triggerTime.toNanoSeconds(), tc_c_extractT0 + 6 * SECOND);
    EXPECT_EQ(transient->characteristics.peakTime.toNanoSeconds(), tc_c_extractT0 + 6 * SECOND + 250000);
    EXPECT_EQ(captureAt(c, 2)->triggerChannel, NxContainer::A3);
    EXPECT_EQ(c->captureCount(NxConf::NxFilterTransientCaptureData(NxConf::FilterTransientCaptureData(11))), 2);

    // A finished campaign's capture files are read once.
    putTransient(2, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, tc_c_extractT0 + 9 * SECOND);
    ASSERT_TRUE(extract(c, -1));
    EXPECT_EQ(ends, 1);
    // The rewritten file names V1, so V3 still being there shows that the second extraction did
    // not take the new content. It still ends with one signal, as a caller waiting for the end
    // needs.
    EXPECT_EQ(captureAt(c, 1)->triggerChannel, NxContainer::V3);
}

// A capture file gone from the card since the walk (or that the card cannot read) is its own
// capture's damage: the capture files of the others are read on in the same extraction.
TEST_F(NxCampaignExtractorTransientTest, ACaptureFileTheCardCannotReadLeavesTheOthersRead)
{
    prepare(NxConf::DISTRIBUTION_3P_5W);
    for (int n = 1; n <= 4; ++n)
        putTransient(n, 64, NxConf::GT_TransCharacA3, NxConf::GT_TransNbA3, tc_c_extractT0 + n * SECOND);
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->getTransientCampaignParams().captures.size(), 4);
    // The file goes only after the walk, so the campaign still lists it and the extraction itself
    // meets the failure. Removed earlier, it would be a folder without a capture file, which is
    // another case.
    ASSERT_TRUE(QFile::remove(sd(capture(2) + "Measurements.ctc")));
    ASSERT_TRUE(extract(c, -1));
    EXPECT_EQ(c->getError(), CampaignNoError);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        // Index 1 is capture 2. The captures after it matter as much as the one before: they show
        // that the reading went on past the failure.
        EXPECT_EQ(NxCampaignTransient::captureRefused(captureAt(c, i)), i == 1);
        EXPECT_EQ(captureAt(c, i)->triggerChannel,
                  i == 1 ? NxTransientCaptureParamsStruct::NO_CHANNEL : NxContainer::A3);
    }
    EXPECT_EQ(captureAt(c, 1)->damage.text().toStdString(), "Capture not readable: its file Measurements.ctc cannot be read");
}

TEST_F(NxCampaignExtractorTransientTest, ACampaignStillRecordingReadsItsLastCaptureFileAgainAtEveryRefresh)
{
    prepare(NxConf::DISTRIBUTION_3P_4W, false);
    putTransient(1, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, tc_c_extractT0 + 1 * SECOND);
    putTransient(2, 2, NxConf::GT_TransCharacV2, NxConf::GT_TransNbV2, tc_c_extractT0 + 2 * SECOND);
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->state(), CampaignInProgress);
    ASSERT_TRUE(extract(c, -1));
    EXPECT_EQ(captureAt(c, 1)->triggerChannel, NxContainer::V2);
    for (int refresh = 0; refresh < 2; ++refresh) {
        // Each round has its own time, T0 + 10 s and then T0 + 11 s. The second round would
        // otherwise pass on what the first one had left.
        const long long later = tc_c_extractT0 + (10 + refresh) * SECOND;
        // Both files are rewritten with another channel, so the one that is read again and the one
        // that is not can be told apart by channel as well as by time.
        putTransient(1, 16, NxConf::GT_TransCharacA1, NxConf::GT_TransNbA1, later);
        putTransient(2, 32, NxConf::GT_TransCharacA2, NxConf::GT_TransNbA2, later);
        ASSERT_TRUE(extract(c, -1));
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(captureAt(c, 0)->triggerChannel, NxContainer::V1) << "read once";
        EXPECT_EQ(captureAt(c, 0)->characteristics.triggerTime.toNanoSeconds(), tc_c_extractT0 + SECOND);
        EXPECT_EQ(captureAt(c, 1)->triggerChannel, NxContainer::A2) << "the last capture, again";
        EXPECT_EQ(captureAt(c, 1)->characteristics.triggerTime.toNanoSeconds(), later);
    }
}

// In a campaign still recording, the capture file of its last capture may be being written:
// one without a whole header yet, or with a header that counts no record yet, is skipped in
// silence and read once written.
TEST_F(NxCampaignExtractorTransientTest, TheLastCaptureOfACampaignStillRecordingIsNotDamagedWhileWritten)
{
    for (bool headerCut : {true, false}) {
        SCOPED_TRACE(headerCut ? "header cut" : "no record counted yet");
        // The campaign of the last round has the same folder name, so its files must go before new
        // ones are laid.
        QDir(sd("6103")).removeRecursively();
        prepare(NxConf::DISTRIBUTION_3P_4W, false);
        putTransient(1, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, tc_c_extractT0 + 1 * SECOND);
        // The two stages of writing: ten bytes, too few for a header, or a whole header with a
        // record count of 0 in front of a record.
        if (headerCut)
            cardFile(capture(2) + "Measurements.ctc", QByteArray(10, '\0'));
        else
            putTransient(2, 2, NxConf::GT_TransCharacV2, NxConf::GT_TransNbV2, tc_c_extractT0 + 2 * SECOND, 0);
        NxCampaignTransient* c = readCampaign();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->state(), CampaignInProgress);
        extractor.status(true);
        ASSERT_TRUE(extract(c, -1));
        EXPECT_EQ(failures, 0);
        EXPECT_FALSE(c->anyCaptureRefused());
        // The finished capture ahead of the unfinished one must be read as usual.
        EXPECT_EQ(captureAt(c, 0)->triggerChannel, NxContainer::V1);

        putTransient(2, 2, NxConf::GT_TransCharacV2, NxConf::GT_TransNbV2, tc_c_extractT0 + 2 * SECOND);
        // The campaign is walked again once the file is complete, and the extraction runs on the
        // object this walk returns.
        c = readCampaign();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(extract(c, -1));
        EXPECT_FALSE(c->anyCaptureRefused());
        EXPECT_EQ(captureAt(c, 1)->triggerChannel, NxContainer::V2);
    }
}

TEST_F(NxCampaignExtractorTransientTest, SurgePulseTimesComeFromFilesOfVersion113On)
{
    struct Case {
        unsigned char major, minor;
        bool pulseTimes;
    };
    // The major number is compared before the minor: 2.0 has the pulse times although its minor is
    // below 13, and 0.30 has none although its minor is above it.
    const Case cases[] = {{1, 12, false}, {1, 13, true}, {1, 21, true}, {2, 0, true}, {0, 30, false}};
    prepare(NxConf::DISTRIBUTION_3P_5W);
    for (int n = 1; n <= 5; ++n)
        putSurge(n, 1, tc_c_extractT0 + n * SECOND, cases[n - 1].major, cases[n - 1].minor);
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(extract(c, -1));
    EXPECT_EQ(failures, 0);
    for (int i = 0; i < 5; ++i) {
        NxTransientCaptureParamsStruct const* s = captureAt(c, i);
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(std::to_string(cases[i].major) + "." + std::to_string(cases[i].minor));
        EXPECT_EQ(s->triggerChannel, NxContainer::V2);
        EXPECT_FLOAT_EQ(s->characteristics.peakValue, 402.5f);
        if (cases[i].pulseTimes) {
            EXPECT_EQ(s->characteristics.surgeT.toNanoSeconds(), 1500);
            EXPECT_EQ(s->characteristics.surgeTw.toNanoSeconds(), 48000);
        } else {
            // Below 1.13 the record's bytes still hold 1500 and 48000, since putSurge() writes
            // them for every version. Both times must come out as ERROR_TIME all the same, and not
            // as those numbers. Channel and peak are read in every version.
            for (Nx::NxTimeSpec const& t : {s->characteristics.surgeT, s->characteristics.surgeTw}) {
                EXPECT_EQ(t.seconds, Nx::ERROR_TIME.seconds);
                EXPECT_EQ(t.nanoseconds, Nx::ERROR_TIME.nanoseconds);
            }
        }
    }
}

TEST_F(NxCampaignExtractorTransientTest, TheCurvesOfATransientCaptureArePointedAtInTheirPayloads)
{
    prepare(NxConf::DISTRIBUTION_3P_5W);
    putTransient(1, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, tc_c_extractT0 + SECOND);
    putCurves(1, {"L1", "L2", "L3", "N"});
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    // The capture file is read first, so that the curve extraction further down finds this capture
    // already known.
    ASSERT_TRUE(extract(c, -1));
    ASSERT_TRUE(readCurves(c, 0));
    // Its capture file was read: the curve extraction asks for the curve files only.
    putTransient(1, 2, NxConf::GT_TransCharacV2, NxConf::GT_TransNbV2, tc_c_extractT0 + 2 * SECOND);
    ASSERT_TRUE(extract(c, 0));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(captureAt(c, 0)->triggerChannel, NxContainer::V1);

    using namespace NxContainer;
    const ChannelIndex all[] = {V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN};
    // The family of each channel in the list above, used to work out the values that curveRecord()
    // wrote. The neutral has V and A only, which makes 3 * 3 + 2 = 11 channels.
    const int family[] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1};
    for (int k = 0; k < 11; ++k) {
        NxTransientChannelData const& d = channel(all[k]);
        const int f = family[k];
        SCOPED_TRACE(k);
        ASSERT_EQ(d.present, 1);
        // The counts are asserted before any element is read, so a short array stops the test
        // instead of giving a string of wrong values.
        ASSERT_EQ(d.rawSamples.count(), tc_c_extractSamples);
        ASSERT_EQ(d.scaleSamples.count(), tc_c_extractBlocks);
        ASSERT_EQ(d.utc.count(), tc_c_extractBlocks);
        ASSERT_EQ(d.utcStep.count(), tc_c_extractBlocks);
        EXPECT_EQ(d.rawSamples[0], f * 10000);
        EXPECT_EQ(d.rawSamples[6655], f * 10000 + 655);
        // An index one past the last sample must give 0 and not the field that follows in the
        // payload.
        EXPECT_EQ(d.rawSamples[6656], 0) << "outside the array";
        EXPECT_EQ(d.rawMax[100], f * 10000 + 1);
        EXPECT_EQ(d.rawMin[100], -f * 10000 - 1);
        // Index 12 is the last of the 13 blocks, so its scale is f + 0.75 and its time is 12 * 10
        // ms = 120 ms after the start. A wrong block count or stride would show here first.
        EXPECT_FLOAT_EQ(d.scaleSamples[12], float(f) + 12.0f / 16);
        EXPECT_EQ(d.zeroCrossing[0], 17 + f);
        EXPECT_EQ(d.firstSample[0], uint32_t(1280 + f));
        EXPECT_EQ(d.utc[12].toNanoSeconds(), tc_c_extractT0 + 120000000LL);
        EXPECT_EQ(d.utcStep[3].nanoseconds, 39062u);
    }
    // No surge curve file was read, so the surge time step must stay at zero.
    EXPECT_EQ(extractor.surgeTimeStep().toNanoSeconds(), 0);

    // The next capture's curves replace them; a clear drops them.
    extractor.clearExtractedData();
    EXPECT_EQ(channel(V1).present, 0);
    EXPECT_TRUE(channel(V1).rawSamples.isNull());
}

TEST_F(NxCampaignExtractorTransientTest, InADeltaSystemThePhaseFileGivesCurrentsAndPhaseToPhaseVoltages)
{
    prepare(NxConf::DISTRIBUTION_3P_3W);
    // The bit is 1, the same as for V1 elsewhere. The wiring alone turns it into U1.
    putTransient(1, 1, NxConf::GT_TransCharacU1, NxConf::GT_TransNbU1, tc_c_extractT0 + SECOND);
    putCurves(1, {"L1", "L2", "L3"});
    putTransient(2, 16, NxConf::GT_TransCharacA1, NxConf::GT_TransNbA1, tc_c_extractT0 + 2 * SECOND);
    // Every file of its wiring: its damage is the neutral file's own.
    putCurves(2, {"L1", "L2", "L3"});
    // A neutral file in a system without a neutral cannot be laid out.
    cardFile(capture(2) + "N.ctw", captureFile(".ctw", QByteArray(120502, '\0')));
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(extract(c, -1));
    EXPECT_EQ(captureAt(c, 0)->triggerChannel, NxContainer::U1) << "phase bits are U in a delta system";
    ASSERT_TRUE(readCurves(c, 0));
    ASSERT_TRUE(extract(c, 0));
    EXPECT_EQ(failures, 0);
    using namespace NxContainer;
    for (ChannelIndex ch : {A1, U1, A2, U2, A3, U3}) {
        EXPECT_EQ(channel(ch).present, 1) << int(ch);
        EXPECT_EQ(channel(ch).rawSamples.count(), tc_c_extractSamples) << int(ch);
    }
    // U is family 2, so sample 1 is 2 * 10000 + 1. This shows that the U channel was given the U
    // field and not the currents.
    EXPECT_EQ(channel(U1).rawSamples[1], 20001);
    // The extractor's channels are the same in every wiring, so those a delta system lacks must be
    // marked absent and point at nothing.
    for (ChannelIndex ch : {V1, V2, V3, VN, AN}) {
        EXPECT_EQ(channel(ch).present, 0) << int(ch);
        EXPECT_TRUE(channel(ch).rawSamples.isNull()) << int(ch);
    }

    ASSERT_TRUE(readCurves(c, 1));
    // The walk must have listed the neutral file. Without it the extraction would have nothing to
    // fail on.
    ASSERT_FALSE(captureAt(c, 1)->ctwNFile.path.isEmpty());
    ASSERT_TRUE(extract(c, 1));
    // A failed extraction gives the error signal in place of the end signal, not both, so a caller
    // can wait for either.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::EndedInError);
    // The capture's damage, not the campaign's.
    EXPECT_EQ(c->getError(), CampaignNoError);
    EXPECT_TRUE(NxCampaignTransient::captureRefused(captureAt(c, 1)));
    EXPECT_FALSE(NxCampaignTransient::captureRefused(captureAt(c, 0)));
    EXPECT_TRUE(captureAt(c, 1)->damage.text().contains(QLatin1String("N.ctw cannot be decoded")))
        << captureAt(c, 1)->damage.text().toStdString();
    // A1 was in a phase file that is whole, yet it goes too: a failed extraction leaves no partial
    // set of curves behind.
    EXPECT_EQ(channel(A1).present, 0) << "the extraction's data go";
    // The next capture's curves are read on their own.
    ASSERT_TRUE(readCurves(c, 0));
    ASSERT_TRUE(extract(c, 0));
    EXPECT_EQ(channel(A1).present, 1);
    extractor.status(true);
}

TEST_F(NxCampaignExtractorTransientTest, SurgeCurvesByDistributionSystem)
{
    struct Case {
        NxConf::DistributionSystem system;
        QVector<int> filled; // earth channels, V1E = 0
    };
    // The filled channels follow the conductors of the wiring, with 3 for the neutral: a
    // single-phase system has only 0 and 3. The last case has an empty list and expects the
    // extraction to fail.
    const Case cases[] = {{NxConf::DISTRIBUTION_1P_3W, {0, 3}},
                          {NxConf::DISTRIBUTION_SPLIT_4W, {0, 1, 3}},
                          {NxConf::DISTRIBUTION_3P_5W, {0, 1, 2, 3}},
                          {NxConf::DISTRIBUTION_3P_4W, {}}};
    for (Case const& k : cases) {
        SCOPED_TRACE(int(k.system));
        QDir(sd("6103")).removeRecursively();
        extractor.status(true);
        prepare(k.system);
        putSurge(1, 0, tc_c_extractT0 + SECOND);
        putSurgeCurves(1);
        NxCampaignTransient* c = readCampaign();
        ASSERT_NE(c, nullptr);
        // No extraction with -1 has run here, so the curve extraction has to read the capture file
        // itself. The trigger channel checked further down depends on that.
        ASSERT_TRUE(readCurves(c, 0));
        ASSERT_FALSE(captureAt(c, 0)->stwFile.path.isEmpty());
        ASSERT_TRUE(extract(c, 0));
        if (k.filled.isEmpty()) {
            EXPECT_EQ(failures, 1) << "no surge curves in this system";
            EXPECT_EQ(extractor.surgeTimeStep().toNanoSeconds(), 0);
            continue;
        }
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(captureAt(c, 0)->triggerChannel, NxContainer::V1) << "its capture file with it";
        EXPECT_EQ(extractor.surgeTimeStep(), Nx::NxTimeSpec(0, 6250));
        NxSamplesSurge const* samples = extractor.extractedTransientDataSurge();
        for (int e = 0; e < 4; ++e) {
            if (!k.filled.contains(e)) {
                // Channels the wiring lacks must be empty. The extractor has also served the
                // earlier cases, so samples left over from one of them would show here.
                EXPECT_TRUE(samples[e].samples.isEmpty()) << e;
                continue;
            }
            ASSERT_EQ(samples[e].samples.size(), 2048) << e;
            EXPECT_EQ(samples[e].samples[0], e * 1000);
            // The first and last samples of channel 3 are 3000 and 5047, so the whole range and
            // the right channel are checked together.
            EXPECT_EQ(samples[e].samples[2047], e * 1000 + 2047);
            EXPECT_FLOAT_EQ(samples[e].scale, 0.25f * float(e + 1));
        }
    }
}

TEST_F(NxCampaignExtractorTransientTest, AnOpenFileTooShortForOneRecordIsSkippedWithoutError)
{
    prepare(NxConf::DISTRIBUTION_3P_5W, false);
    // The record is made once and laid twice, first cut and then whole, so the two captures differ
    // only in how much of it is on the card.
    const QByteArray whole = transientCaptureRecord(distribution, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1,
                                                    tc_c_extractT0 + SECOND, 0);
    // The count is open in both headers, so the number of records has to come from the file's
    // size. This file holds 100 bytes where the header gives 1208 for one record, which makes
    // none. The next one holds the whole record.
    cardFile(capture(1) + "Measurements.ctc", captureFile(".ctc", whole.left(100), 0xFFFFFFFFu, 1, 21, 1208));
    cardFile(capture(2) + "Measurements.ctc", captureFile(".ctc", whole, 0xFFFFFFFFu));
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(extract(c, -1));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(c->getError(), CampaignNoError);
    // No channel and no failure: the file that is too short is passed over, and the capture behind
    // it is still read.
    EXPECT_EQ(captureAt(c, 0)->triggerChannel, NxTransientCaptureParamsStruct::NO_CHANNEL) << "skipped";
    EXPECT_EQ(captureAt(c, 1)->triggerChannel, NxContainer::V1) << "its whole record read";
}

TEST_F(NxCampaignExtractorTransientTest, ALayoutPlacingSamplesPastThePayloadFailsTheFile)
{
    // The descriptor moves V's samples to the end of the record; the file holds its payload
    // whole, or stops before the end.
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "cut");
        QDir(sd("6103")).removeRecursively();
        extractor.status(true);
        prepare(NxConf::DISTRIBUTION_1P_2W);
        // The descriptor was laid by prepare() and is edited in place, so everything but the one
        // offset stays as the campaign has it.
        QJsonObject ctwd = QJsonDocument::fromJson(readAll(sd(folder + "SURGE01_L123.ctwd"))).object();
        QJsonObject payload = ctwd["Payload"].toObject();
        QJsonObject entries = payload["Struct"].toObject();
        QJsonObject raw = entries["VxRawSamples"].toObject();
        // The default of -1 makes a missing or renamed entry fail here. A plain toInt() would give
        // 0 and pass.
        ASSERT_EQ(raw["Offset"].toInt(-1), 0);
        // Each sample takes 2 bytes, so the array is 2 * 6656 = 13312 bytes long and its last byte
        // becomes the last byte of the payload.
        const int moved = payload["Size"].toInt() - 2 * tc_c_extractSamples;
        raw["Offset"] = moved;
        // A QJsonObject taken out of another is a copy, so each level must be put back into the
        // one above it, from the inside out.
        entries["VxRawSamples"] = raw;
        payload["Struct"] = entries;
        ctwd["Payload"] = payload;
        cardFile(folder + "SURGE01_L123.ctwd", json(ctwd));
        putTransient(1, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, tc_c_extractT0 + SECOND);
        // The record still has V at its old offset 0, so other values are written at the new
        // place. Sample 99 is 99 at the old offset and 5099 at the moved one, which tells which
        // offset was used.
        QByteArray r = curveRecord(false);
        for (int i = 0; i < tc_c_extractSamples; ++i) {
            const int16_t v = int16_t(5000 + i % 100);
            std::memcpy(r.data() + moved + 2 * i, &v, 2);
        }
        // Dropping 1000 bytes takes away the last 500 of the moved samples. The start of the array
        // is still in the file, so a check of its first byte alone would not notice.
        if (!whole)
            r.truncate(r.size() - 1000);
        cardFile(capture(1) + "L1.ctw", captureFile(".ctw", r));
        NxCampaignTransient* c = readCampaign();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(readCurves(c, 0));
        ASSERT_TRUE(extract(c, 0));
        if (whole) {
            EXPECT_EQ(failures, 0);
            EXPECT_EQ(channel(NxContainer::V1).rawSamples[99], 5099);
        } else {
            EXPECT_EQ(failures, 1);
            EXPECT_EQ(c->getError(), CampaignNoError);
            EXPECT_TRUE(NxCampaignTransient::captureRefused(captureAt(c, 0)));
            // The channel must not keep a pointer to an array that runs past the bytes read.
            EXPECT_TRUE(channel(NxContainer::V1).rawSamples.isNull());
        }
    }
}

namespace {

// What the capture list shows of one capture, and what its files gave.
QString captureSummary(NxTransientCaptureParamsStruct const& p)
{
    // Only the last two parts of the path are kept, such as "0001/Measurements.ctc", so the text
    // does not depend on where the card is mounted.
    auto file = [](NxTransientBinFileDesc const& f) {
        return QStringLiteral("%1 %2/%3 v%4.%5 m%6")
            .arg(f.path.section(QLatin1Char('/'), -2))
            .arg(f.payloadSize)
            .arg(f.payloadNumber)
            .arg(f.major)
            .arg(f.minor)
            .arg(f.marks);
    };
    // Each arg() fills the lowest marker still left, so the calls must keep the order of the
    // numbers in the format.
    return QStringLiteral("#%1 kind %2 channel %3 trigger %4 peak %5 %6 T %7 Tw %8 | %9 | %10")
        .arg(p.number)
        .arg(int(p.detectionType.value()))
        .arg(int(p.triggerChannel))
        .arg(p.characteristics.triggerTime.toNanoSeconds())
        .arg(p.characteristics.peakTime.toNanoSeconds())
        .arg(double(p.characteristics.peakValue))
        .arg(p.characteristics.surgeT.toNanoSeconds())
        .arg(p.characteristics.surgeTw.toNanoSeconds())
        .arg(file(p.ctcFile))
        .arg(file(p.stcFile));
}

} // namespace

// Campaigns of 75 captures, more than two of the batches their files are read in, with bad
// captures among good ones at every place of a batch: a folder without its capture file, a
// header that is not one, a file cut short of its record, a file announcing no record (its
// trigger time and channel cannot be read), a record without a trigger channel. Each capture
// is first read alone, in a campaign of its own, one hand-over per file. Walked whole and
// extracted whole, every capture shows what it showed alone, its damage too: a damaged
// capture hides none behind it, even those handed over in the same batch.
TEST_F(NxCampaignExtractorTransientTest, ACaptureReadWithItsBatchShowsWhatItShowsReadAlone)
{
    constexpr int CAPTURES = 75;
    // Trigger bit, characteristics field and count field go together, and n % 3 picks the row.
    // Neighbouring captures so have different channels, and one that took its neighbour's result
    // would show.
    const int channels[][3] = {{1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1},
                               {4, NxConf::GT_TransCharacV3, NxConf::GT_TransNbV3},
                               {64, NxConf::GT_TransCharacA3, NxConf::GT_TransNbA3}};
    // The kind of capture n in a campaign: its place in a cycle of 8, or good (7) when only
    // captures whose file does not fail are laid.
    auto put = [&](int n, int kind) {
        const long long t = tc_c_extractT0 + n * SECOND;
        const int* ch = channels[n % 3];
        // Kinds 0 and 7 both fall to the default and are good transients, so each cycle of 8 has
        // good captures on either side of the bad ones.
        switch (kind) {
        case 1:
            // n is 1, 9, 17 and so on here, so n % 4 is 1 and each of these surges is on V2.
            putSurge(n, n % 4, t);
            break;
        case 2:
            QDir().mkpath(sd(capture(n)));
            break;
        case 3:
            cardFile(capture(n) + "Measurements.ctc", QByteArray(64, char(0x5A)));
            break;
        case 4: {
            // The header announces one record of 1208 bytes and the file holds 100 of them.
            const QByteArray whole = transientCaptureRecord(distribution, uint32_t(ch[0]), ch[1], ch[2], t, t + 1000);
            cardFile(capture(n) + "Measurements.ctc", captureFile(".ctc", whole.left(100), 1, 1, 21, 1208));
            break;
        }
        case 5:
            putTransient(n, uint32_t(ch[0]), ch[1], ch[2], t, 0);
            break;
        case 6:
            // The record is whole but its trigger word has no bit set, so no channel can be named.
            putTransient(n, 0, ch[1], ch[2], t);
            break;
        default:
            putTransient(n, uint32_t(ch[0]), ch[1], ch[2], t);
            break;
        }
    };
    auto shown = [&](NxCampaignTransient* c) {
        // The list is keyed by capture number, because a capture the walk leaves out would shift
        // the positions of all those after it.
        QMap<int, QString> list;
        for (NxTransientCaptureParamsStruct const* p : c->getTransientCampaignParams().captures)
            list.insert(p->number, captureSummary(*p) + QStringLiteral(" ") + p->damage.text());
        return list;
    };
    // The card and the extractor's status start anew for each campaign. The extractor itself stays
    // the same one throughout.
    auto fresh = [&] {
        QDir(sd("6103")).removeRecursively();
        extractor.status(true);
        prepare(NxConf::DISTRIBUTION_3P_5W);
    };

    // Alone: what the walk gave, what the extraction gave, whether the capture is damaged.
    QMap<int, QString> walkedAlone;
    QMap<int, QString> alone;
    QSet<int> damagedKinds;
    for (int n = 1; n <= CAPTURES; ++n) {
        fresh();
        // The kind follows from n here and in the whole campaign alike, so capture n has the same
        // bytes in both.
        put(n, n % 8);
        NxCampaignTransient* c = readCampaign();
        ASSERT_NE(c, nullptr) << n;
        const QMap<int, QString> walked = shown(c);
        // The campaign holds one capture, and the walk may list it or leave it out. In the second
        // case n stays out of both maps, and the whole campaign must leave it out as well.
        ASSERT_LE(walked.size(), 1) << n;
        ASSERT_TRUE(extract(c, -1)) << n;
        EXPECT_EQ(failures, 0) << n;
        if (walked.isEmpty())
            continue;
        walkedAlone.insert(n, walked.first());
        alone.insert(n, shown(c).first());
        // Which kinds count as damaged is learned from the captures read alone and not written
        // down here, so the comparison rests on the extractor's own behaviour.
        if (NxCampaignTransient::captureRefused(captureAt(c, 0)))
            damagedKinds.insert(n % 8);
    }
    ASSERT_FALSE(damagedKinds.isEmpty()) << "the table holds a damaged capture";
    ASSERT_LT(damagedKinds.size(), 7) << "and bad captures that are not";

    fresh();
    for (int n = 1; n <= CAPTURES; ++n)
        put(n, n % 8);
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    const QMap<int, QString> walked = shown(c);
    ASSERT_TRUE(extract(c, -1));
    const QMap<int, QString> together = shown(c);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(c->getError(), CampaignNoError) << "the damage is the captures'";
    int damaged = 0;
    for (int n = 1; n <= CAPTURES; ++n) {
        SCOPED_TRACE(n);
        // Being listed or not is compared first. A capture missing on one side would otherwise be
        // skipped below.
        EXPECT_EQ(walked.contains(n), walkedAlone.contains(n));
        if (!walked.contains(n))
            continue;
        // The text after the walk and the text after the extraction are compared apart, which
        // tells which of the two steps a difference comes from.
        EXPECT_EQ(walked.value(n).toStdString(), walkedAlone.value(n).toStdString());
        EXPECT_EQ(together.value(n).toStdString(), alone.value(n).toStdString());
        damaged += damagedKinds.contains(n % 8);
    }
    // 75 / 8 is 9, and each kind comes up 9 or 10 times among 75 captures. One damaged kind is
    // thus enough to reach it, provided its captures are listed.
    EXPECT_GE(damaged, CAPTURES / 8);
}

// The readers of an extraction's first files serve its next ones: each file is still read
// as a reader made for it reads it, whatever the file its reader read before (a surge file,
// a transient one of one, two or three records, one whose record count is open and whose
// size sizes its read), in a second extraction, and after one that failed with files in
// flight.
TEST_F(NxCampaignExtractorTransientTest, ReadersKeptFromEarlierFilesReadEachFileAsANewReaderWould)
{
    // More than twice the number of queued readers, so that readers have to be used for a second
    // and a third file.
    constexpr int CAPTURES = 2 * NxCampaignExtractor::QUEUED_READERS + 7;
    auto lay = [&](bool failing) {
        QDir(sd("6103")).removeRecursively();
        prepare(NxConf::DISTRIBUTION_3P_5W);
        for (int n = 1; n <= CAPTURES; ++n) {
            const long long t = tc_c_extractT0 + n * SECOND;
            // Each record carries the time of its own capture, so data left in a reader from an
            // earlier file would give a wrong time.
            const QByteArray one =
                transientCaptureRecord(distribution, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, t, t + 250000);
            // The cycle of 5 changes the file type and the record count from one capture to the
            // next. With failing set, only capture 5 differs: it becomes a transient without a
            // trigger bit instead of a surge, and all others keep their bytes.
            if (failing && n == 5)
                putTransient(n, 0, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, t);
            else if (n % 5 == 0)
                putSurge(n, n % 4, t);
            else if (n % 5 == 1)
                putTransient(n, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, t);
            else if (n % 5 == 2) // larger reads than their readers' last ones
                cardFile(capture(n) + "Measurements.ctc",
                         captureFile(".ctc", one + one + one, 3, 1, 21, unsigned(one.size())));
            else if (n % 5 == 3)
                cardFile(capture(n) + "Measurements.ctc",
                         captureFile(".ctc", one + one, 2, 1, 21, unsigned(one.size())));
            else
                putTransient(n, 1, NxConf::GT_TransCharacV1, NxConf::GT_TransNbV1, t, 0xFFFFFFFFu);
        }
    };
    auto shown = [&](NxCampaignTransient* c) {
        QStringList list;
        for (NxTransientCaptureParamsStruct const* p : c->getTransientCampaignParams().captures)
            list << captureSummary(*p);
        return list;
    };

    lay(false);
    NxCampaignTransient* c = readCampaign();
    ASSERT_NE(c, nullptr);
    // A second extractor gives the reference. It has read nothing before, and the fixture's own
    // extractor is left unused until the passes begin.
    NxCampaignExtractorTransient fresh;
    bool freshEnded = false;
    QObject::connect(&fresh, &NxCampaignExtractor::newDataStatus, [&] { freshEnded = true; });
    ASSERT_TRUE(fresh.getTransientData(c, -1));
    ASSERT_TRUE(waitFor([&] { return freshEnded; }));
    const QStringList expected = shown(c);
    ASSERT_EQ(expected.size(), CAPTURES);
    // Two lists of unread captures would also be equal, so the reference is first shown to have a
    // channel for every capture.
    int read = 0;
    for (NxTransientCaptureParamsStruct const* p : c->getTransientCampaignParams().captures)
        read += p->triggerChannel != NxTransientCaptureParamsStruct::NO_CHANNEL;
    ASSERT_EQ(read, CAPTURES) << "every capture read by readers made for their files";

    // Pass 0 is the first extraction of the fixture's extractor, pass 1 reuses it after a good
    // one, and pass 2 after one that met damaged files.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 2) {
            // A file the card cannot read, with the files of its batch still in flight (one
            // gone since the walk), and a damaged one are their captures' damage: the files
            // after them are read on.
            lay(true);
            c = readCampaign();
            ASSERT_NE(c, nullptr);
            // Capture 7 is removed after the walk, so its file is asked for and cannot be opened.
            // It is index 6 below, and the damaged capture 5 is index 4.
            ASSERT_TRUE(QFile::remove(sd(capture(7) + "Measurements.ctc")));
            extractor.status(true);
            ASSERT_TRUE(extract(c, -1));
            EXPECT_EQ(failures, 0);
            EXPECT_TRUE(NxCampaignTransient::captureRefused(captureAt(c, 4)));
            EXPECT_TRUE(NxCampaignTransient::captureRefused(captureAt(c, 6)));
            // Captures 6 and 8 stand next to the bad ones, and the last shows that the reading
            // went on to the end. Their files are the same as in the good layout, so the reference
            // list still holds for them.
            for (int i : {5, 7, CAPTURES - 1})
                EXPECT_EQ(shown(c).at(i).toStdString(), expected.at(i).toStdString()) << i;
            EXPECT_EQ(c->getError(), CampaignNoError);
            extractor.status(true);
            // The good files are laid again, so that the comparison below can cover every capture,
            // 5 and 7 included.
            lay(false);
        }
        // Each pass walks the card again. The capture files of a finished campaign are read once,
        // so on the old object the comparison would only see earlier results.
        c = readCampaign();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(extract(c, -1));
        EXPECT_EQ(failures, 0);
        const QStringList again = shown(c);
        // The size is asserted first because at() below must not be given an index past the end.
        ASSERT_EQ(again.size(), CAPTURES);
        for (int i = 0; i < CAPTURES; ++i)
            EXPECT_EQ(again.at(i).toStdString(), expected.at(i).toStdString()) << i;
    }
}
