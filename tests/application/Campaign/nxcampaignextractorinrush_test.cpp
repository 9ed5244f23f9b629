/*
 * Runs the inrush extractor on small capture files written to a test card and checks what it
 * stores in the campaign and in the curve buffers. Extraction goes in two stages: a request
 * without page parameters reads a capture's characteristics, and a request with them fills one
 * page of points from positions that depend on those characteristics. Requests can finish later,
 * so the fixture counts end and error signals and waits on the counters. The remaining tests give
 * damaged, oversized, unfinished or odd files and check that the failure stays with the capture.
 */
#include "Campaign/Inrush/nxcampaignextractorinrush.h"
#include "Campaign/Inrush/nxcampaigninrush.h"
#include "nxinrushcardfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace NxCamp;

namespace {

// Ends with a slash because the capture folder, such as 0001/, is appended directly.
const QString tc_c_extractInrushDir = QStringLiteral("6103/Inrush/2024-03-05_14h07m10+00h00/");

// Holds one campaign, one extractor and the page table that requests point into. The files' values
// follow simple formulas, so a test can compute the expected value of any sample from its index.
class NxCampaignExtractorInrushTest : public NxTest::InrushCardTest {
protected:
    void SetUp() override
    {
        InrushCardTest::SetUp();
        QObject::connect(&extractor, &NxCampaignExtractor::newDataStatus, [this] { ++ends; });
        QObject::connect(&extractor, &NxCampaignExtractor::extractionError, [this] { ++failures; });
    }
    // Writes a file into the capture's four-digit folder and registers its path, with the RMS
    // files if it ends in .icd and with the waveforms otherwise. The number here starts at 1 while
    // the campaign counts captures from 0: capture 1 is written to 0001 and asked for as 0.
    QString captureFile(int capture, QString const& name, QByteArray const& bytes)
    {
        const QString path =
            cardFile(tc_c_extractInrushDir + QStringLiteral("%1/").arg(capture, 4, 10, QLatin1Char('0')) + name, bytes);
        if (name.endsWith(".icd"))
            campaign.addIcdFilePathName(path);
        else
            campaign.addIcwFilePathName(path);
        return path;
    }
    // An RMS file of n payloads: A1 at 10 A, then 60 A from the trigger value on.
    QByteArray rmsFile(int payloads, Positions const& at, unsigned number = 0)
    {
        QVector<QByteArray> list;
        // The trigger counted in values from the start of the file: payload 2, index 3 gives 2 ×
        // 20 + 3 = 43. The current falls by 0.1 A a value after it, so the maximum is met once, at
        // the trigger.
        const int trigger = at.trigger * RMS_VALUES + at.index;
        for (int p = 0; p < payloads; ++p)
            list << rmsPayload(p, [&](int v) { return v < trigger ? 10.0f : 60.0f - 0.1f * float(v - trigger); });
        return inrushFile(".icd", at, list, rmsLayout.getAllSize(), number);
    }
    // Runs from -500 to 499 and repeats every 1000 samples, which gives the extremes and any
    // single sample a value that is known in advance.
    static short sawTooth(int j) { return short(j % 1000 - 500); }
    QByteArray waveFile(int payloads, Positions const& at)
    {
        QVector<QByteArray> list;
        for (int p = 0; p < payloads; ++p)
            list << wavePayload(p, sawTooth);
        return inrushFile(".icw", at, list, waveLayout.getAllSize());
    }
    // Asks for the characteristics when params is null, for a page otherwise, and waits for either
    // signal. True means that the request ended, even in error, so callers check failures as well.
    bool run(NxInrushCurvesParams* params, short capture = 0)
    {
        // Counted before the request, because a request with nothing to read ends inside the call;
        // counting afterwards would wait for a signal already given.
        const int before = ends + failures;
        extractor.manageGetInrushData(&campaign, params, capture);
        return waitFor([&] { return ends + failures > before; });
    }
    // The whole curve from its first sample, step samples a point.
    void page(NxInrushCurvesParams& p, signed char type, int step, int8_t kind)
    {
        // The positions come from the campaign, so the characteristics have to be known before a
        // page can be laid out.
        const int per = campaign.valuesPerPayload(type);
        const int first = campaign.capturePayloadStart(0, type);
        const int from = campaign.captureFirstPretrigSampleInPayload(0, type);
        const int count = campaign.captureDuration(0, type).sampleCount;
        // Rounded up, so a last step with fewer samples still gets a point: 10020 samples at 256 a
        // step make 40 points. The page is capped at POINTS.
        points = std::min(NxInrushCurvesParams::POINTS, (count + step - 1) / step);
        for (int i = 0; i < points; ++i) {
            // Counted from the start of the first payload, then split into payload and index. With
            // 20 values a payload, a first payload of 1 and a first index of 5, point 15 gives s =
            // 20, that is payload 2, index 0.
            const long long s = from + static_cast<long long>(i) * step;
            table[i] = NxInrushPagePoint{int32_t(first + s / per), int32_t(s % per)};
        }
        // Marks the end of the table; the array has one entry more than POINTS so that a full page
        // still has room for it.
        table[points] = NxInrushPagePoint{NxInrushCurvesParams::END_OF_PAGE, NxInrushCurvesParams::END_OF_PAGE};
        p.firstPayload = p.currentPayload = first;
        p.lastPayload = campaign.capturePayloadStop(0, type);
        p.pointsFilled = 0;
        p.sampleCount = count;
        p.step = p.maxStep = step;
        p.curveKind = kind;
        // The parameters only point at the table, which is why it is a member: it must still exist
        // while the request runs.
        p.pageTable = table;
    }

    NxCampaignInrush campaign;
    NxCampaignExtractorInrush extractor;
    NxInrushPagePoint table[NxInrushCurvesParams::POINTS + 1] = {};
    int points = 0;
    // Counted by the signals, and set back to 0 by tests that make several requests.
    int ends = 0;
    int failures = 0;
};

} // namespace

TEST_F(NxCampaignExtractorInrushTest, CapturesAllKnownQueueNothing)
{
    prepare(campaign, false);
    // A hundred zero bytes are no valid capture. They do no harm here because both captures are
    // marked as known, so nothing is read.
    captureFile(1, "RMS.icd", QByteArray(100, '\0'));
    captureFile(2, "RMS.icd", QByteArray(100, '\0'));
    for (short i = 0; i < 2; ++i) {
        campaign.setCaptureStatus(NxCaptureStatus::RmsKnown, i);
        campaign.setCaptureStatus(NxCaptureStatus::WaveKnown, i);
    }
    extractor.manageGetInrushData(&campaign, nullptr, 0);
    EXPECT_EQ(ends, 1) << "at once";
    EXPECT_EQ(extractor.status(false), NxCampaignExtractor::Idle);
}

TEST_F(NxCampaignExtractorInrushTest, RmsCharacteristicsAndPageWithoutWaveforms)
{
    prepare(campaign, false);
    // First value 1 × 20 + 5 = 25, last 3 × 20 + 10 = 70, trigger 2 × 20 + 3 = 43. The checks
    // below follow from these three numbers.
    Positions at{1, 5, 3, 10, 2, 3, 1};
    captureFile(1, "RMS.icd", rmsFile(4, at));
    ASSERT_TRUE(run(nullptr));
    ASSERT_EQ(failures, 0);
    EXPECT_EQ(campaign.captureStatus(0), NxCaptureStatus::RmsKnown);
    EXPECT_EQ(campaign.capturePayloadStop(0, INRUSH_DATA_RMS), 3);
    // Value v is stamped at the end of its half-cycle, v + 1 after the start, so value 25 gives 26
    // and value 43 gives 44.
    EXPECT_EQ(campaign.captureStartTime(0, INRUSH_DATA_RMS).toNanoSeconds(), INRUSH_T0 + 26 * HALF_CYCLE);
    EXPECT_EQ(campaign.captureTriggerTime(0, INRUSH_DATA_RMS).toNanoSeconds(), INRUSH_T0 + 44 * HALF_CYCLE);
    // From value 25 to value 70 there are 45 intervals but 46 values, hence the two different
    // counts.
    EXPECT_EQ(campaign.captureDuration(0, INRUSH_DATA_RMS).duration.getValue(), static_cast<unsigned long long>(45 * HALF_CYCLE));
    EXPECT_EQ(campaign.captureDuration(0, INRUSH_DATA_RMS).sampleCount, 46);

    extractor.initFrameBinary(NxTools::NxBinaryFiles::InrushMeasure);
    NxInrushCurvesParams p;
    page(p, INRUSH_DATA_RMS, 1, 4);
    ASSERT_TRUE(run(&p));
    ASSERT_EQ(failures, 0);
    ASSERT_EQ(extractor.measures.size(), NxCampaignExtractorInrush::BUFFERS);
    EXPECT_EQ(p.pointsFilled, 46);
    for (int i = 0; i < 46; ++i) {
        // Point i of the page is value 25 + i of the file, as the page starts at the first sample
        // with a step of 1.
        const int v = 25 + i;
        EXPECT_FLOAT_EQ(float(extractor.measures[0][i]), v < 43 ? 10.0f : 60.0f - 0.1f * float(v - 43)) << i;
        EXPECT_DOUBLE_EQ(extractor.measures[1][i], 1.0);
        Nx::NxTimeSpec t;
        // This buffer holds the bytes of a time in slots meant for doubles, so the slot is copied
        // into a time, not converted; as a number it would mean nothing.
        std::memcpy(static_cast<void*>(&t), &extractor.measures[10][i], sizeof t);
        EXPECT_EQ(t.toNanoSeconds(), INRUSH_T0 + (v + 1) * HALF_CYCLE);
    }
    // Slots behind the page's 46 points stay zero.
    EXPECT_EQ(extractor.measures[0][512], 0.0);
    EXPECT_EQ(extractor.measures[24][513], 0.0);
    NxInrushExtremaTable* extrema = campaign.extremaDesc(0);
    ASSERT_NE(extrema, nullptr);
    EXPECT_TRUE(campaign.significantMeasuresStatus(0, INRUSH_DATA_RMS));
    EXPECT_FLOAT_EQ(extrema->rms[0].maximum, 60.0f);
    EXPECT_FLOAT_EQ(extrema->rms[0].minimum, 10.0f);
    // The trigger value again: payload 2, index 3, where the current jumps to 60 A.
    EXPECT_EQ(extrema->rms[0].maximumPoint.id, 2);
    EXPECT_EQ(extrema->rms[0].maximumPoint.index, 3);
    EXPECT_NEAR(extrema->frequency.sum, 50.0, 1e-9) << "the mean over the capture's 46 values";
}

TEST_F(NxCampaignExtractorInrushTest, PayloadProductAndOpenFiles)
{
    struct Case {
        char const* what;
        unsigned size;
        unsigned number;
        bool refused;
    };
    // Size and number are what the header claims; the file itself holds one payload. The largest
    // product let through is 150,000,000 bytes. 0x10000000 × 16 is exactly 2 to the power 32,
    // which a 32-bit product would turn into 0 and let pass.
    for (Case const& k : {Case{"151 MB", 1000000u, 151u, true}, Case{"150 MB", 1000000u, 150u, false},
                          Case{"wraps in 32 bits", 0x10000000u, 16u, true}, Case{"no payload size", 0u, 3u, true}}) {
        SCOPED_TRACE(k.what);
        // Empties the campaign, so that the file of the previous case is not asked for again.
        campaign.flushData();
        prepare(campaign, false);
        Positions at{0, 0, 0, 0, 0, 0, 1};
        QByteArray bytes = inrushFile(".icd", at, {rmsPayload(0, [](int) { return 1.0f; })}, k.size, k.number);
        captureFile(1, "RMS.icd", bytes);
        ends = failures = 0;
        ASSERT_TRUE(run(nullptr));
        // Gives a second error signal the chance to arrive before the count is compared with 1.
        QCoreApplication::processEvents();
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(extractor.status(true), NxCampaignExtractor::EndedInError);
        // A refused header stores no size, while an accepted one keeps it even though the
        // extraction fails later.
        EXPECT_EQ(campaign.capturePayloadSize(0, INRUSH_DATA_RMS), k.refused ? -1 : int(k.size));
        // The views read the refusal from the capture, not from a warning.
        // Not too large, the file still lacks the payloads it counts; a payload without size
        // is no large file either: the reader cannot place them.
        const NxCaptureReading::Kind kind = k.refused && k.size != 0 ? NxCaptureReading::TooLarge
                                                                     : NxCaptureReading::Unplaceable;
        EXPECT_EQ(campaign.captureReading(0, INRUSH_DATA_RMS).kind, kind);
    }

    // Still being written: ten whole payloads and a cut one.
    campaign.flushData();
    // The stop position is left at 0, so the end has to come from the file's length: ten whole
    // payloads give payload 9, index 19 and 10 × 20 = 200 values. The 100 bytes behind them are
    // ignored. The trigger is value 4 × 20 + 2 = 82, stamped 83.
    Positions at{0, 0, 0, 0, 4, 2, 1};
    QByteArray open = rmsFile(10, at, 0xFFFFFFFFu);
    open += QByteArray(100, '\0');
    captureFile(1, "RMS.icd", open);
    ends = failures = 0;
    ASSERT_TRUE(run(nullptr));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(campaign.capturePayloadStop(0, INRUSH_DATA_RMS), 9);
    EXPECT_EQ(campaign.captureLastPostrigSampleInPayload(0, INRUSH_DATA_RMS), 19);
    EXPECT_EQ(campaign.captureDuration(0, INRUSH_DATA_RMS).sampleCount, 200);
    EXPECT_EQ(campaign.captureTriggerTime(0, INRUSH_DATA_RMS).toNanoSeconds(), INRUSH_T0 + 83 * HALF_CYCLE);
    EXPECT_EQ(campaign.captureStatus(0) & NxCaptureStatus::RmsKnown, 0) << "read again next time";
}

TEST_F(NxCampaignExtractorInrushTest, RefusedFileClosingAfterItsErrorWasReadEndsNothing)
{
    // The screen reads (and resets) the error status as the file is refused, the file
    // still closing; then asks nothing, or the characteristics again once the card is mended.
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "asked again" : "nothing asked");
        campaign.flushData();
        prepare(campaign, false);
        Positions at{1, 5, 3, 10, 2, 3, 1};
        // The header counts 16,777,216 payloads where the file has four, which makes it too large
        // to be read.
        captureFile(1, "RMS.icd", rmsFile(4, at, 0x01000000u));
        ends = failures = 0;
        // Holds back the completion of the file's close, so the error signal is handled while the
        // close is still under way, the moment this test is about.
        NxTest::CompletionHold hold(NxWriterReaderStorage::CLOSE_READ);
        hold.watch(QCoreApplication::instance());
        const QMetaObject::Connection screen =
            QObject::connect(&extractor, &NxCampaignExtractor::extractionError, [&] {
                // Passing true resets the status as it is read; a later call must not find the old
                // error.
                EXPECT_EQ(extractor.status(true), NxCampaignExtractor::EndedInError);
                if (again) {
                    // Replaces the refused file under the same path and asks again from inside the
                    // error signal, so the new request is made before the old file has finished
                    // closing.
                    cardFile(tc_c_extractInrushDir + "0001/RMS.icd", rmsFile(4, at));
                    extractor.manageGetInrushData(&campaign, nullptr, 0);
                }
            });
        extractor.manageGetInrushData(&campaign, nullptr, 0);
        // The error has been reported while the close is held, which fixes the order that the rest
        // relies on.
        ASSERT_TRUE(waitFor([&] { return hold.held() == 1; }));
        ASSERT_EQ(failures, 1);
        hold.release();
        // Delivers the late close, which must count neither as an end nor as a second failure.
        QCoreApplication::sendPostedEvents();
        if (again)
            ASSERT_TRUE(waitFor([&] { return ends == 1; }));
        // The slot refers to variables of this pass, so it is disconnected before they go out of
        // scope.
        QObject::disconnect(screen);
        EXPECT_EQ(ends, again ? 1 : 0) << "the refused file's close is no page";
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(extractor.status(false), NxCampaignExtractor::Idle);
        EXPECT_EQ(campaign.captureStatus(0) & NxCaptureStatus::RmsKnown, again ? NxCaptureStatus::RmsKnown : 0);
    }
}

TEST_F(NxCampaignExtractorInrushTest, CardValuesPointingOutsideFailTheFile)
{
    struct Case {
        char const* what;
        Positions at;
        int icddOffset; // the A1 stamps' offset in the descriptor, -2 unchanged
    };
    // Size of one RMS payload. Stamps placed 4 bytes before its end would run past it, as a single
    // one takes 8 bytes.
    const int payload = int(rmsLayout.getAllSize());
    // An RMS payload holds 20 values, so the indexes 300 and 400 lie well outside it. An offset of
    // -1 takes the name out of the descriptor altogether.
    for (Case const& k : {Case{"trigger channel 7", Positions{0, 0, 1, 5, 0, 2, 7}, -2},
                          Case{"first sample past the payload", Positions{0, 300, 1, 5, 0, 2, 1}, -2},
                          Case{"trigger index past the payload", Positions{0, 0, 1, 5, 0, 400, 1}, -2},
                          Case{"stamps past the payload", Positions{0, 0, 1, 5, 0, 2, 1}, payload - 4},
                          Case{"stamps without a name", Positions{0, 0, 1, 5, 0, 2, 1}, -1}}) {
        SCOPED_TRACE(k.what);
        NxCampaignInrush c;
        QJsonObject icdd = descriptor(rmsLayout);
        if (k.icddOffset != -2) {
            // toObject() returns a copy, so the change is made in the innermost object and put
            // back level by level. Without the three inserts the descriptor would stay unchanged.
            QJsonObject payloadObj = icdd.value("Payload").toObject();
            QJsonObject fields = payloadObj.value("Struct").toObject();
            QJsonObject utc = fields.value("Utc0.5c").toObject();
            if (k.icddOffset == -1)
                utc.remove("A1");
            else
                utc.insert("A1", QJsonObject{{"Offset", k.icddOffset}});
            fields.insert("Utc0.5c", utc);
            payloadObj.insert("Struct", fields);
            icdd.insert("Payload", payloadObj);
        }
        c.setDistributionSystem(NxConf::DISTRIBUTION_3P_5W);
        c.setIcddJsonFile(icdd);
        c.getRmsUtcOffsets();
        // Starts from no error, so the check further down sees only what the extraction itself
        // sets.
        c.setError(CampaignNoError);
        const QString path = cardFile(tc_c_extractInrushDir + "0001/RMS.icd", rmsFile(2, k.at));
        c.addIcdFilePathName(path);
        ends = failures = 0;
        // Asked directly, as run() works on the fixture's campaign and not on this one.
        extractor.manageGetInrushData(&c, nullptr, 0);
        ASSERT_TRUE(waitFor([&] { return ends + failures > 0; }));
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(c.getError(), CampaignNoError) << "the capture's damage, not the campaign's";
        EXPECT_EQ(extractor.status(true), NxCampaignExtractor::EndedInError);
        EXPECT_EQ(c.captureStatus(0) & NxCaptureStatus::RmsKnown, 0);
        const NxCaptureReading reading = c.captureReading(0, INRUSH_DATA_RMS);
        EXPECT_EQ(reading.kind, NxCaptureReading::Unplaceable);
        // The reason is kept with the capture, together with a text that can be shown.
        EXPECT_TRUE(reading.failed());
        EXPECT_FALSE(reading.text().isEmpty());
    }
}

TEST_F(NxCampaignExtractorInrushTest, WaveformPageOneChannelAFile)
{
    prepare(campaign);
    // First sample 100, last 5120 + 4999 = 10119, trigger 2000 on channel 2. That makes 10020
    // samples.
    Positions at{0, 100, 1, 4999, 0, 2000, 2};
    captureFile(1, "RMS.icd", rmsFile(2, Positions{0, 0, 1, 19, 0, 5, 2}));
    for (char const* name : {"L1.icw", "L2.icw", "L3.icw", "N.icw"})
        captureFile(1, name, waveFile(2, at));
    ASSERT_TRUE(run(nullptr));
    ASSERT_EQ(failures, 0);
    EXPECT_EQ(campaign.captureStatus(0), NxCaptureStatus::RmsKnown | NxCaptureStatus::WaveKnown);
    // Samples 100 and 2000 at their own times (the stamps are rounded to the nanosecond).
    EXPECT_NEAR(double(campaign.captureStartTime(0, INRUSH_DATA_WAVE).toNanoSeconds() - sampleTime(100)), 0.0, 2.0);
    EXPECT_NEAR(double(campaign.captureTriggerTime(0, INRUSH_DATA_WAVE).toNanoSeconds() - sampleTime(2000)), 0.0,
                2.0);
    const int count = 4999 + 5120 - 100 + 1;
    EXPECT_EQ(campaign.captureDuration(0, INRUSH_DATA_WAVE).sampleCount, count);

    struct Case {
        int step;
    };
    for (Case const& k : {Case{32}, Case{256}}) {
        SCOPED_TRACE(k.step);
        // Cleared before each page, so that the check at the end proves this page set it again.
        campaign.setSignificantMeasuresStatus(false, 0, INRUSH_DATA_WAVE);
        extractor.initFrameBinary(NxTools::NxBinaryFiles::InrushWaveform);
        NxInrushCurvesParams p;
        page(p, INRUSH_DATA_WAVE, k.step, 1);
        // Each file starts the page again: the buffers of the other channels are cleared
        // only by this test, so that every file is seen to fill its own.
        for (int b = 0; b < NxCampaignExtractorInrush::BUFFERS && !extractor.measures.isEmpty(); ++b)
            std::fill(extractor.measures[b], extractor.measures[b] + 512, -1000.0);
        ends = failures = 0;
        ASSERT_TRUE(run(&p));
        ASSERT_EQ(failures, 0);
        // Four files were counted down to none, one for the neutral and one for each phase.
        EXPECT_EQ(p.filesLeft, 0);
        EXPECT_EQ(campaign.captureStatus(0) & NxCaptureStatus::Extracting, 0) << "cleared after the fourth file";
        EXPECT_EQ(p.pointsFilled, points);
        // The point sample ranges on the page, absolute sample = 100 + i × step.
        auto raw = [](long long s) { return double(sawTooth(int(s))); };
        for (int kind : {0, 1, 2, 3}) {
            SCOPED_TRACE(kind);
            // Buffers lie in groups of four, one per channel: values from 0, current minima from
            // 4, current maxima from 8 and voltage maxima from 20. Channel 2 therefore uses 2, 6,
            // 10 and 22.
            double* aValue = extractor.measures[kind];
            double* aMin = extractor.measures[4 + kind];
            double* aMax = extractor.measures[8 + kind];
            double* vMax = extractor.measures[20 + kind];
            for (int i = 0; i < points; ++i) {
                const long long from = 100 + static_cast<long long>(i) * k.step;
                // The last point can cover fewer samples. At step 32 it starts at 10116 and stops
                // at 10120, so it takes 4 samples in place of 32.
                const long long to = std::min<long long>(from + k.step, 100 + count);
                double lo = 1e9, hi = -1e9, vHi = -1e9;
                for (long long s = from; s < to; ++s) {
                    // The stored minimum and maximum lie 10 counts below and above the sample,
                    // scaled by 0.01: a raw 100 has the limits 0.90 and 1.10. The voltage is twice
                    // the current before the 10 are added.
                    lo = std::min(lo, 0.01 * (raw(s) - 10));
                    hi = std::max(hi, 0.01 * (raw(s) + 10));
                    vHi = std::max(vHi, 0.01 * (2 * raw(s) + 10));
                }
                ASSERT_NEAR(aMin[i], lo, 1e-6) << i;
                ASSERT_NEAR(aMax[i], hi, 1e-6) << i;
                ASSERT_NEAR(vMax[i], vHi, 1e-6) << i;
                // Up to 128 samples a point the curve shows the first sample of the point; above
                // that the step is too wide for a single sample to stand for it.
                if (k.step <= 128) {
                    ASSERT_NEAR(aValue[i], 0.01 * raw(from), 1e-6) << i;
                } else if (i + 1 < points) {
                    // Pairs of points become an envelope: the pair's minimum, then its maximum.
                    const double expected = i % 2 == 0 ? std::min(aMin[i], aMin[i + 1]) : std::max(aMax[i - 1], aMax[i]);
                    ASSERT_DOUBLE_EQ(aValue[i], expected) << i;
                }
            }
        }
        // Times on the trigger channel's file (L2) only.
        Nx::NxTimeSpec t;
        std::memcpy(static_cast<void*>(&t), &extractor.measures[24][1], sizeof t);
        // Point 1 starts one step behind the first sample: sample 132 at step 32, and 356 at step
        // 256.
        const long long s = 100 + k.step;
        EXPECT_NEAR(double(t.toNanoSeconds() - sampleTime(s)), 0.0, 2.0);
        EXPECT_TRUE(campaign.significantMeasuresStatus(0, INRUSH_DATA_WAVE));
        NxInrushExtremaTable* extrema = campaign.extremaDesc(0);
        // The capture's extremes come from the samples alone: 499 × 0.01 = 4.99, while the page's
        // maxima reach 5.09 with the 10 counts added.
        EXPECT_FLOAT_EQ(extrema->wave[2].maximum, 4.99f) << "A1: raw 499 scaled";
        EXPECT_FLOAT_EQ(extrema->wave[0].minimum, -5.0f) << "AN";
        EXPECT_FLOAT_EQ(extrema->wave[1].maximum, 9.98f) << "VN, twice the current";
    }
}

TEST_F(NxCampaignExtractorInrushTest, NeutralFileFillsTheNeutralBuffers)
{
    prepare(campaign);
    Positions at{0, 0, 0, 5119, 0, 10, 1};
    captureFile(1, "RMS.icd", rmsFile(1, Positions{0, 0, 0, 19, 0, 5, 1}));
    // Ten bytes are too few for a waveform file, so the neutral file is the one from which points
    // can be read.
    for (char const* name : {"L1.icw", "L2.icw", "L3.icw"})
        captureFile(1, name, QByteArray(10, '\0'));
    captureFile(1, "N.icw", waveFile(1, at));
    // The capture and the data type are selected first, because the setters below name neither and
    // act on the selection. The characteristics are set by hand, as reading them would meet the
    // three unreadable files.
    campaign.setCurrentCapture(campaign.icdFilePathName(0));
    campaign.setDataType(INRUSH_DATA_WAVE);
    NxInrushCaptureParams params;
    params.payloadSize = int(waveLayout.getAllSize());
    params.payloadNumber = 1;
    params.payloadStart = 0;
    params.firstPretrigSampleInPayload = 0;
    params.payloadStop = 0;
    params.lastPostrigSampleInPayload = 5119;
    params.payloadTrigger = 0;
    params.triggerIndexInPayload = 10;
    ASSERT_TRUE(campaign.setInrushCaptureParams(&params));
    ASSERT_TRUE(campaign.setDuration(NxTools::NxDuration(1)));
    // With both marks set, the request skips the characteristics and goes straight to the page.
    campaign.setCaptureStatus(NxCaptureStatus::RmsKnown, 0);
    campaign.setCaptureStatus(NxCaptureStatus::WaveKnown, 0);
    extractor.initFrameBinary(NxTools::NxBinaryFiles::InrushWaveform);
    NxInrushCurvesParams p;
    page(p, INRUSH_DATA_WAVE, 16, 1);
    ASSERT_TRUE(run(&p));
    ASSERT_EQ(failures, 0);
    ASSERT_FALSE(extractor.measures.isEmpty());
    // The page asked for kind 1; the extractor changed it to match the file it read.
    EXPECT_EQ(p.curveKind, 0) << "N.icw";
    EXPECT_EQ(p.filesLeft, 3) << "the three phase files held nothing to read";
    EXPECT_NE(campaign.captureStatus(0) & NxCaptureStatus::Extracting, 0) << "the page waits for its other files";
    EXPECT_EQ(p.pointsFilled, 0) << "the next file starts the page again";
    // The neutral's own buffers, one in each group of four, are filled, while those of the next
    // channel stay zero.
    for (int b : {0, 4, 8, 12, 16, 20})
        EXPECT_NE(extractor.measures[b][5], 0.0) << b;
    for (int b : {1, 5, 9, 13, 17, 21})
        EXPECT_EQ(extractor.measures[b][5], 0.0) << b;
    // Point 5 at 16 samples a point is sample 80, whose raw value is 80 - 500 = -420, or -4.2
    // scaled.
    EXPECT_NEAR(extractor.measures[0][5], 0.01 * sawTooth(80), 1e-6);
}

TEST_F(NxCampaignExtractorInrushTest, OddPayloadSizeStillReadsItsValues)
{
    prepare(campaign, false);
    // First value 2, last 20 + 10 = 30, so the page has 29 points.
    Positions at{0, 2, 1, 10, 0, 4, 1};
    QVector<QByteArray> list;
    for (int p = 0; p < 2; ++p)
        list << rmsPayload(p, [](int v) { return float(v); }) + QByteArray(1, '\x7f');
    captureFile(1, "RMS.icd", inrushFile(".icd", at, list, rmsLayout.getAllSize() + 1));
    ASSERT_TRUE(run(nullptr));
    ASSERT_EQ(failures, 0);
    extractor.initFrameBinary(NxTools::NxBinaryFiles::InrushMeasure);
    NxInrushCurvesParams p;
    page(p, INRUSH_DATA_RMS, 1, 4);
    ASSERT_TRUE(run(&p));
    ASSERT_EQ(failures, 0);
    ASSERT_EQ(p.pointsFilled, 29);
    for (int i = 0; i < 29; ++i)
        ASSERT_FLOAT_EQ(float(extractor.measures[0][i]), float(2 + i)) << i;
}

TEST_F(NxCampaignExtractorInrushTest, AStepStampThatCannotBeRightMakesAnErrorCapture)
{
    // A sample's stamp is its block's stamp plus its index in the block times the block's
    // step: a step read from the card as large as 578501155836216134 ns leaves 64 bits.
    struct Case {
        char const* what;
        int block; // block of payload 0 whose step is out of range
        bool page; // found by the page, the characteristics being right
    };
    for (Case const& k : {Case{"the first sample's block", 0, false}, Case{"a block inside the page", 5, true}}) {
        SCOPED_TRACE(k.what);
        NxCampaignInrush c;
        prepare(c);
        Positions at{0, 300, 1, 4999, 0, 2000, 2};
        QVector<QByteArray> payloads;
        for (int p = 0; p < 2; ++p)
            payloads << wavePayload(p, sawTooth);
        // Sixteen times this number already exceeds the largest signed 64-bit value, so the stamp
        // of any sample from index 16 of the block on cannot be computed in nanoseconds.
        const long long huge = 578501155836216134LL;
        // The steps are an array of 8-byte times, one a block, written here as whole seconds and
        // the remaining nanoseconds. Block 0 contains the first sample, 300, which the
        // characteristics need; block 5 contains neither the first sample nor the trigger.
        put(payloads[0], offsetOf(waveLayout, NxConf::GT_LxUtcStepSamples) + 8 * k.block,
            Nx::NxTimeSpec(unsigned(huge / 1000000000LL), unsigned(huge % 1000000000LL)));
        const QString dir = tc_c_extractInrushDir + QStringLiteral("0001/");
        c.addIcdFilePathName(cardFile(dir + "RMS.icd", rmsFile(2, Positions{0, 0, 1, 19, 0, 5, 2})));
        // The damage is in L1 alone; the other three waveform files are whole.
        c.addIcwFilePathName(cardFile(dir + "L1.icw", inrushFile(".icw", at, payloads, waveLayout.getAllSize())));
        for (char const* name : {"L2.icw", "L3.icw", "N.icw"})
            c.addIcwFilePathName(cardFile(dir + name, waveFile(2, at)));
        ends = failures = 0;
        // Resets the error left in the extractor by the previous case.
        extractor.status(true);
        extractor.manageGetInrushData(&c, nullptr, 0);
        ASSERT_TRUE(waitFor([&] { return ends + failures > 0; }));
        if (!k.page) {
            EXPECT_EQ(failures, 1);
            EXPECT_EQ(c.getError(), CampaignNoError);
            // The failed waveforms are not marked as known, so the bad step is caught before a
            // page can be built on it.
            EXPECT_EQ(c.captureStatus(0) & NxCaptureStatus::WaveKnown, 0);
            continue;
        }
        ASSERT_EQ(failures, 0);
        ASSERT_NE(c.captureStatus(0) & NxCaptureStatus::WaveKnown, 0);
        if (!c.setCurrentCapture(c.icdFilePathName(0)))
            FAIL() << "no capture";
        c.setDataType(INRUSH_DATA_WAVE);
        extractor.initFrameBinary(NxTools::NxBinaryFiles::InrushWaveform);
        NxInrushCurvesParams p;
        const int per = c.valuesPerPayload(INRUSH_DATA_WAVE);
        const int count = c.captureDuration(0, INRUSH_DATA_WAVE).sampleCount;
        // The layout of page() repeated for this campaign, since page() reads the fixture's own.
        // The capture has 5120 + 4999 - 300 + 1 = 9820 samples, and adding 31 rounds the division
        // by 32 up.
        points = std::min(NxInrushCurvesParams::POINTS, (count + 31) / 32);
        for (int i = 0; i < points; ++i) {
            // Counted from payload 0, so the start of 300 is included: point 151 is sample 5132,
            // that is payload 1, index 12.
            const long long s = 300 + static_cast<long long>(i) * 32;
            table[i] = NxInrushPagePoint{int32_t(s / per), int32_t(s % per)};
        }
        table[points] = NxInrushPagePoint{NxInrushCurvesParams::END_OF_PAGE, NxInrushCurvesParams::END_OF_PAGE};
        p.firstPayload = p.currentPayload = 0;
        p.lastPayload = c.capturePayloadStop(0, INRUSH_DATA_WAVE);
        p.sampleCount = count;
        p.step = p.maxStep = 32;
        p.curveKind = 1;
        p.pageTable = table;
        // Cleared again, as the characteristics have already counted one end and the wait below
        // would return at once.
        ends = failures = 0;
        extractor.manageGetInrushData(&c, &p, 0);
        ASSERT_TRUE(waitFor([&] { return ends + failures > 0; }));
        EXPECT_EQ(failures, 1);
        // As with the characteristics, the damage is the capture's and leaves the campaign without
        // an error.
        EXPECT_EQ(c.getError(), CampaignNoError);
        EXPECT_EQ(extractor.status(true), NxCampaignExtractor::EndedInError);
    }
}
