/*
 * Builds a complete transient or surge campaign on a temporary card and drives the application's
 * transient context until the curves are loaded and a screen shows them. A test's request is
 * stored first; opening then writes settings, layout descriptors and binary records, sends the
 * same key events a user would, and runs the event loop until the readers are idle. Descriptors
 * and records are derived from the same layouts, so a reader finds each field where it was
 * written. Filter, zoom, tube and page are set last, in that order, because the page position
 * depends on the zoom.
 */
#pragma once

#include "Campaign/nxcampaignreader.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Serializers/nxconftransientserializer.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframeraw13.h"
#include "FrameRaw/nxframeraw14.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurveclassic.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvesurge.h"
#include "View/Display/Transient/Widget/nxdispsurgevalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcursorvalues.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvesclassic.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvessurge.h"
#include "View/Display/Transient/Widget/nxdisptransientvalues.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxrecordedcurvetestsupport.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

#include <set>

namespace NxRecordedCurveTest {

// Nanoseconds since 1970 in UTC, at noon of the day that names the campaign folder in
// writeCampaign. Sample 0 of a capture has this time, so the constant and the folder name must
// change together.
constexpr long long tc_c_transientStartNs = 1797465600000000000LL + 12LL * 3600 * 1000000000LL;

// A capture of the simulated installation laid on the card as the recording lays it, opened
// through the transient context: the campaign list, the capture list, then its curves.
class TransientFixture : public Fixture {
protected:
    // The folders and mount points come before the storage manager starts, and the storage manager
    // before the base SetUp. The context is fetched last, from the manager that is available after
    // the base SetUp.
    void SetUp() override
    {
        m_root.makeDir(QStringLiteral("/tmp/SD/6103/Transient"));
        m_root.makeDir(QStringLiteral("/tmp/User_part"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        Fixture::SetUp();
        m_transient = m_mgr->contextTransient();
    }
    // Undoes SetUp in reverse: the application goes first, then the storage thread it was using,
    // and the locator is emptied last so that no later test finds a stopped manager.
    void TearDown() override
    {
        Fixture::TearDown();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    // The screens were built on raw pointers to m_mgr, m_menu and m_header, so they have to be
    // destroyed before those owners.
    void releaseScreens() override
    {
        m_classic.reset();
        m_surge.reset();
    }

    // The capture to lay: `samples` of the run from `from`, the trigger at capture sample
    // `trigger`, of kind 2 (transient) or 1 (surge) on `channel`.
    void loadCapture(SimRun const& run, size_t from, size_t samples, uint32_t trigger, int kind, int channel,
                     float peak = 0.0f)
    {
        // The run is often a temporary of the caller's: the files are written later, from a copy.
        m_runCopy = run;
        m_run = &m_runCopy;
        // Must not pass the end of the run: fill computes x.size() - m_from on unsigned values.
        m_from = from;
        m_samples = samples;
        m_trigger = trigger;
        m_kind = kind;
        m_channel = channel;
        m_peak = peak;
    }
    // A failed ASSERT leaves this function but not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE and do not go on with a null screen.
    void showClassic(Nx::FilterMode filter, int distribution, int page = 1, int zoom = 0, bool tube = false)
    {
        ASSERT_TRUE(openCapture(distribution));
        // The context chooses the screen from the capture it opened. Checking its choice first
        // avoids building a classic screen on a surge capture.
        ASSERT_EQ(m_transient->displayId(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE);
        m_classic = std::make_unique<NxView::NxDisp::NxDispTransientRecordCurveClassic>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE, m_header.get());
        // Compares the system the screen works with against the one written to the card, before
        // any slot or channel is interpreted.
        ASSERT_EQ(int(m_classic->distributionSystem().value()), distribution);
        select(filter);
        // Counts down from the zoom found on entry, one key stroke per level: from 3 to a wanted 1
        // makes two strokes. Nothing is pressed if the zoom is already at or below the wanted
        // level.
        for (unsigned z = m_transient->zoom(); z > unsigned(zoom); --z)
            softKey8();
        if (tube) {
            // Soft key 5 toggles the tube, so this relies on the tube being off when the capture
            // opens; the ASSERT below confirms the result.
            m_transient->manageMenu5KeyPressed();
            m_transient->manageMenu5KeyReleased();
            ASSERT_TRUE(m_transient->tubeSelected());
        }
        // Comes after the zoom, because showPage converts points to samples with the current
        // sampling step.
        showPage(uint16_t(page));
    }
    void showSurge(Nx::FilterMode filter, int distribution)
    {
        ASSERT_TRUE(openCapture(distribution));
        ASSERT_EQ(m_transient->displayId(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE);
        m_surge = std::make_unique<NxView::NxDisp::NxDispTransientRecordCurveSurge>(
            m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_TRANSIENT_RECORD_CURVE_SURGE, m_header.get());
        ASSERT_EQ(int(m_surge->distributionSystem().value()), distribution);
        select(filter);
        // Every sample, from the first.
        softKey8();
        softKey8();
        showPage(1);
    }
    // The filter chosen in the context's own map, as the arrows leave it; a map of that filter
    // alone when the capture's map lacks it.
    void select(Nx::FilterMode filter)
    {
        const Nx::NxFilterMap_t own = m_transient->filterMap();
        // The capture's own map is kept when it holds the filter, so the neighbouring filters stay
        // as they were. If several positions hold it, the lowest key is used.
        const QList<unsigned char> at = own.keys(filter);
        if (at.isEmpty())
            m_transient->setFilters({{0, filter}}, 0);
        else
            m_transient->setFilters(own, at.first());
    }
    // Page p of the window, the cursor in its middle.
    void showPage(uint16_t page)
    {
        // Pages are 512 points wide and begin 256 points apart, so the middle of page p lies p *
        // 256 points after the zero crossing: 512 for page 2, 768 for page 3. Each point counts
        // for d samples, so at a step of 12 page 2 is reached 6144 samples after the crossing.
        // Page 1 uses the crossing itself. The sum is stored in 16 bits and has to stay below
        // 65536.
        const int d = m_transient->getZoomSampling();
        const int e = m_transient->getZeroCrossing(NxContainer::ChannelIndex(m_channel));
        m_transient->setCursorMemo(uint16_t(e + (page > 1 ? page : 0) * 256 * d));
        m_transient->updateDisplayToCursor();
        ASSERT_EQ(m_transient->currentPage(), page);
    }
    // Moves the cursor with the context's own steps to a point of the page.
    void cursorTo(double point)
    {
        // The context moves the cursor by a distance, not to a position: from point 256 to point
        // 37 takes -219 steps. Whole points are exact in a double, which makes the equality check
        // below valid.
        const double steps = point - m_transient->getCursorPositionInPage();
        if (steps != 0.0)
            m_transient->moveCursor(steps);
        ASSERT_EQ(m_transient->getCursorPositionInPage(), point);
    }
    void softKey8()
    {
        m_transient->manageMenu8KeyPressed();
        m_transient->manageMenu8KeyReleased();
    }
    // Physical value of capture sample k of a channel as the plot computes it.
    double sample(int channel, size_t k) const
    {
        // Each factor covers 512 samples, so sample 1000 uses factor 1. The values are those read
        // back from the card, not those of the simulation, so the 16-bit rounding is already in
        // them. k is not checked here and must lie within the record.
        NxCamp::NxTransientChannelData const& d = m_transient->getCampaignData()[channel];
        return double(d.rawSamples[int(k)]) * double(d.scaleSamples[int(k / 512)]);
    }

    // Borrowed from m_mgr and not deleted here.
    NxCtx::NxContextTransient* m_transient = nullptr;
    std::unique_ptr<NxView::NxDisp::NxDispTransientRecordCurveClassic> m_classic;
    std::unique_ptr<NxView::NxDisp::NxDispTransientRecordCurveSurge> m_surge;
    // This field and the settings below are read while the campaign is written, so a change made
    // after showClassic or showSurge has no effect on the open capture.
    NxConf::NominalFreq m_frequency = NxConf::NOMINAL_FREQ_50HZ;
    // Curve files left off the card ("L2", "N" ...).
    std::set<QString> m_missingFiles;
    // Leaves out the surge's curve file while its characteristics are still written, so the
    // capture can be listed and opened without samples.
    bool m_noSurgeCurves = false;
    // The capture file cut to that many bytes, as a damaged card may hold it (0 keeps it whole).
    int m_keepCaptureFile = 0;
    // The campaign's recorded settings.
    QString m_timeZone;
    // No value occurs twice in the three threshold tables, so a wrong channel or a wrong table
    // shows up as a wrong number.
    uint16_t m_thresholdV[4] = {10, 11, 12, 13};
    uint16_t m_thresholdU[3] = {18, 19, 20};
    uint16_t m_thresholdA[4] = {1, 2, 3, 4};
    // Sub-seconds of the trigger time stamp, in nanoseconds; -1 keeps the sample's own.
    long long m_triggerSubSecondNs = -1;

private:
    using Layout = NxTools::NxBinaryFiles::NxFrameBinary;

    // A layout may not exist for a given system, as with the neutral's; callers that can meet this
    // check getStatusInit before they use it.
    static Layout layoutOf(NxTools::NxBinaryFiles::NxMeasurementBinary kind, int system)
    {
        Layout layout;
        layout.init(kind, NxConf::NxDistributionSystem(NxConf::DistributionSystem(system)));
        return layout;
    }
    static QByteArray json(QJsonObject const& o) { return QJsonDocument(o).toJson(); }
    // Describes a record in JSON: its total size and its fields. It has to be made from the same
    // kind and system as the record, or the offsets would not match the bytes.
    static QJsonObject descriptor(Layout const& layout)
    {
        QJsonObject entries;
        layout.write(entries);
        return QJsonObject{{"Payload", QJsonObject{{"Size", int(layout.getAllSize())}, {"Struct", entries}}}};
    }
    // Starts from -1, which put and the curve writers take to mean that the layout does not have
    // the field.
    static int offsetOf(Layout const& layout, int type)
    {
        int offset = -1;
        layout.getOffset(NxConf::NxGlobalType(NxConf::GlobalType(type)), &offset);
        return offset;
    }
    // Number of elements in an array field, or 0 when the layout does not know it, so loops
    // bounded by it do nothing.
    static int countOf(Layout const& layout, int type)
    {
        int size = 0;
        return layout.getSizeArray(NxConf::NxGlobalType(NxConf::GlobalType(type)), &size) ? size : 0;
    }
    // Copies the bytes of a value into element `element` of a field. T must have the width the
    // field has in the layout: an int16_t at element 3 goes to offset + 6. A missing field or a
    // write past the end of the record changes nothing and returns false. Callers rely on this and
    // offer fields that some layouts lack.
    template <typename T>
    static bool put(QByteArray& r, Layout const& layout, int type, T const& value, int element = 0)
    {
        const int offset = offsetOf(layout, type);
        const long long at = offset + static_cast<long long>(element) * static_cast<long long>(sizeof(T));
        if (offset < 0 || at + static_cast<long long>(sizeof(T)) > r.size())
            return false;
        std::memcpy(r.data() + at, &value, sizeof(T));
        return true;
    }
    // Puts a header before the payload with its size and a checksum over its bytes. Cutting the
    // result afterwards, as m_keepCaptureFile does, leaves a header that announces more bytes than
    // the file holds.
    static QByteArray binaryFile(QString const& magic, QByteArray const& payload)
    {
        NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile header;
        header.resetHeader();
        header.setMagicNumber(magic);
        header.setMajor(1);
        header.setMinor(21);
        header.setPayloadSize(unsigned(payload.size()));
        header.setPayloadNumber(1);
        header.computeCrc();
        header.setCrcPayload(NxTools::NxCrc::NxCrc32::calculate(payload.constData(), unsigned(payload.size()), 0));
        return header.toByteArray() + payload;
    }
    // Creates the folders on the way, so callers can write in any order. The content is flushed
    // when f goes out of scope. A failed open marks the test as failed, but the caller carries on.
    void file(QString const& relative, QByteArray const& content)
    {
        const QString path = m_root.host(QStringLiteral("/tmp/SD/6103/Transient/") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Converts a sample index to a time at 25600 samples per second: 2304 / 25600 = 0.09 s after
    // the start.
    static Nx::NxTimeSpec stampAt(double sample)
    {
        return stampOfNs(tc_c_transientStartNs + (long long)(sample * 1e9 / 25600.0));
    }

    // The run's samples of a channel as 16-bit values with a factor per block of 512.
    void fill(QByteArray& r, Layout const& layout, int raw, int scale, NxContainer::ChannelIndex channel) const
    {
        std::vector<float> const& x = m_run->samples[frameChannel(channel)];
        const int capacity = countOf(layout, raw);
        // The shortest of the request, the room in the layout and the rest of the run sets the
        // count. Elements beyond it keep the zeros the record was created with.
        const int count = int(std::min<size_t>({m_samples, size_t(capacity), x.size() - m_from}));
        for (int b = 0; b * 512 < count; ++b) {
            float m = 0.0f;
            for (int k = b * 512; k < std::min(count, (b + 1) * 512); ++k)
                m = std::max(m, std::fabs(x[m_from + size_t(k)]));
            // Scales the largest magnitude of the block to 32000, just inside the 16-bit range.
            // With a peak of 600 the factor is 0.01875 and a sample of 325 is stored as 17333. A
            // silent block gets factor 1, which avoids a division by zero.
            const float factor = m > 0.0f ? m / 32000.0f : 1.0f;
            // The same data is offered to three field types two apart; put drops those the layout
            // does not have. Samples and factors must go to matching types, since a reader
            // multiplies one by the other.
            for (int q : {scale, scale + 2, scale + 4})
                put(r, layout, q, factor, b);
            for (int k = b * 512; k < std::min(count, (b + 1) * 512); ++k) {
                const int16_t v = int16_t(std::lround(x[m_from + size_t(k)] / factor));
                for (int q : {raw, raw + 2, raw + 4})
                    put(r, layout, q, v, k);
            }
        }
    }
    // Finds the first sample at or above zero that follows a negative one, counted from m_from,
    // within the first 512 samples. The search starts at 1 because it looks at the previous
    // sample. 0xFFFF means that none was found.
    uint16_t zeroCrossing(NxContainer::ChannelIndex channel) const
    {
        std::vector<float> const& x = m_run->samples[frameChannel(channel)];
        for (size_t k = 1; k < std::min<size_t>(m_samples, 512); ++k)
            if (x[m_from + k - 1] < 0.0f && x[m_from + k] >= 0.0f)
                return uint16_t(k);
        return 0xFFFF;
    }

    void writeCampaign(int system)
    {
        using namespace NxTools::NxBinaryFiles;
        // A test may open several captures in turn; clearing the folder keeps files of an earlier
        // one, such as a curve file now meant to be missing, from being read again.
        QDir(m_root.host(QStringLiteral("/tmp/SD/6103/Transient"))).removeRecursively();
        const QString dir = QStringLiteral("2026-12-17_12h00m00+00h00/");
        {
            // The settings go into the shared configuration first, because the serializer further
            // down is given no values of its own. The block ends the life of c before that
            // serializer runs.
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DistributionSystem(system)));
            c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(m_frequency));
            if (!m_timeZone.isEmpty())
                c->dateTime(false)->setTimeZone(m_timeZone);
            for (uint8_t n = 0; n < 4; ++n) {
                c->transient(false)->setThresholdV(m_thresholdV[n], NxConf::MEASUREMENT_UNIT_V, n, false);
                c->transient(false)->setThresholdA(m_thresholdA[n], NxConf::MEASUREMENT_UNIT_A, n, false);
            }
            for (uint8_t n = 0; n < 3; ++n)
                c->transient(false)->setThresholdU(m_thresholdU[n], NxConf::MEASUREMENT_UNIT_V, n, false);
        }
        // Writes the programme twice: as it stood at its start, and as it stood after a manual
        // stop one minute later, well before the programmed end one hour after the start.
        for (bool stop : {false, true}) {
            NxConf::NxConfProgTransient programme(nullptr);
            programme.setName(QStringLiteral("TRANS1"));
            programme.setCount(10);
            programme.setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE_AND_TRANSIENT));
            programme.setStart(Nx::NxAdvancedTimeSpec(stampOfNs(tc_c_transientStartNs)));
            programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(stampOfNs(tc_c_transientStartNs + 3600000000000LL)));
            if (stop) {
                programme.setStop(Nx::NxAdvancedTimeSpec(stampOfNs(tc_c_transientStartNs + 60000000000LL)));
                programme.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
            }
            QJsonObject o;
            programme.write(o);
            file(dir + (stop ? "TRANS1_stop.tss" : "TRANS1_start.tss"), json(o));
        }
        QJsonObject configuration;
        NxConf::NxConfTransientSerializer().write(configuration);
        file(dir + "TRANS1.tsup", json(configuration));
        file(dir + "TRANS1.ctcd", json(descriptor(layoutOf(TransientMeasure, system))));
        file(dir + "TRANS1.stcd", json(descriptor(layoutOf(SurgeMeasure, system))));
        file(dir + "TRANS1_L123.ctwd", json(descriptor(layoutOf(TransientWaveform, system))));
        // Systems without a neutral record have no such layout, and then no descriptor is written
        // for it either.
        const Layout neutral = layoutOf(TransientWaveformNeutral, system);
        if (neutral.getStatusInit())
            file(dir + "TRANS1_LN.ctwd", json(descriptor(neutral)));
        file(dir + "TRANS1.stwd", json(descriptor(layoutOf(SurgeWaveform, system))));

        const QString capture = dir + "0001/";
        using namespace NxContainer;
        ChannelIndex channel = ChannelIndex(m_channel);
        if (m_kind == 2) {
            // Without a neutral the voltage triggers are the phase-to-phase channels'.
            if ((system == NxConf::DISTRIBUTION_SPLIT_2W || system == NxConf::DISTRIBUTION_3P_3W) &&
                (channel == V1 || channel == V2 || channel == V3))
                channel = ChannelIndex(channel + 2);
            // These three tables are indexed by channel and must follow the order of ChannelIndex.
            // In the last one a phase-to-phase channel repeats the bit of the voltage two places
            // before it, as with the 1 at positions 0 and 2.
            static const int charac[CHANNEL_COUNT] = {136, 140, 144, 137, 141, 145, 138, 142, 146, 139, 143};
            static const int count[CHANNEL_COUNT] = {148, 152, 156, 149, 153, 157, 150, 154, 158, 151, 155};
            static const uint32_t word[CHANNEL_COUNT] = {1, 16, 1, 2, 32, 2, 4, 64, 4, 8, 128};
            const Layout layout = layoutOf(TransientMeasure, system);
            QByteArray r(int(layout.getAllSize()), '\0');
            put(r, layout, NxConf::GT_TransTrigChannel, word[channel]);
            put(r, layout, count[channel], uint32_t(1));
            NxFrameRaw::NxTransientCharac c;
            // With a sub-second given, the stamp is the start second plus that value and no longer
            // follows m_trigger: 123456000 gives 0.123456 s after noon.
            c.UtcFirstSample = m_triggerSubSecondNs < 0 ? stampAt(m_trigger)
                                                        : Nx::NxTimeSpec(unsigned(tc_c_transientStartNs / 1000000000LL),
                                                                         unsigned(m_triggerSubSecondNs));
            c.PeakValue = m_peak;
            c.UtcPeakValue = stampAt(m_trigger + 10);
            put(r, layout, charac[channel], c);
            QByteArray bytes = binaryFile(".ctc", r);
            // Cuts the finished file, header included. The curve files are written whole all the
            // same.
            if (m_keepCaptureFile > 0)
                bytes.truncate(m_keepCaptureFile);
            file(capture + "Measurements.ctc", bytes);
            writeCurves(capture, system);
        } else {
            const Layout layout = layoutOf(SurgeMeasure, system);
            QByteArray r(int(layout.getAllSize()), '\0');
            // Channels other than V1, V2 and V3 fall to bit 3, so a surge should be loaded on one
            // of the four voltages to earth.
            const int bit = channel == V1 ? 0 : channel == V2 ? 1 : channel == V3 ? 2 : 3;
            NxFrameRaw::NxSurgeCharacWithPulseWidthMeas c;
            c.TrigChannel = uint32_t(1) << bit;
            c.TriggeredChannels = uint32_t(1) << bit;
            c.UtcTrig = stampAt(m_trigger);
            c.UtcPeakValue = stampAt(m_trigger + 2);
            c.PeakValue = m_peak;
            // 1200 ns and 50000 ns are the 1.200 µs and 50.00 µs that the values test expects on
            // screen.
            c.SurgeTValue = stampOfNs(1200);
            c.SurgeTwValue = stampOfNs(50000);
            put(r, layout, NxConf::GT_SurgeCharac, c);
            file(capture + "0001.stc", binaryFile(".stc", r));
            if (!m_noSurgeCurves)
                writeSurgeCurves(capture, system);
        }
    }
    void writeCurves(QString const& capture, int system)
    {
        using namespace NxContainer;
        using namespace NxTools::NxBinaryFiles;
        const bool delta = system == NxConf::DISTRIBUTION_SPLIT_2W || system == NxConf::DISTRIBUTION_3P_3W;
        struct File {
            const char* name;
            ChannelIndex v, a, u;
        };
        // The neutral has no phase-to-phase channel. VN only fills the third place of its entry
        // and would be used only if the neutral layout had a Ux field.
        const File files[] = {{"L1", V1, A1, U1}, {"L2", V2, A2, U2}, {"L3", V3, A3, U3}, {"N", VN, AN, VN}};
        // The files of the lines the system has.
        const bool line2 = system >= NxConf::DISTRIBUTION_SPLIT_3W;
        const bool line3 = system >= NxConf::DISTRIBUTION_3P_3W;
        const bool neutral = system == NxConf::DISTRIBUTION_1P_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
                             system == NxConf::DISTRIBUTION_3P_5W;
        for (File const& f : files) {
            const QLatin1String name(f.name);
            if (m_missingFiles.count(name) != 0 || (name == QLatin1String("L2") && !line2) ||
                (name == QLatin1String("L3") && !line3) || (name == QLatin1String("N") && !neutral))
                continue;
            const Layout layout =
                layoutOf(name == QLatin1String("N") ? TransientWaveformNeutral : TransientWaveform, system);
            if (!layout.getStatusInit())
                continue;
            QByteArray r(int(layout.getAllSize()), '\0');
            const struct {
                int raw, scale, zero, first;
                ChannelIndex channel;
            } families[3] = {{NxConf::GT_VxRawSamples, NxConf::GT_VxScaleSamples, NxConf::GT_VxZeroCrossingSamples,
                              NxConf::GT_TransFirstSampleVx, f.v},
                             {NxConf::GT_AxRawSamples, NxConf::GT_AxScaleSamples, NxConf::GT_AxZeroCrossingSamples,
                              NxConf::GT_TransFirstSampleAx, f.a},
                             {NxConf::GT_UxRawSamples, NxConf::GT_UxScaleSamples, NxConf::GT_UxZeroCrossingSamples,
                              NxConf::GT_TransFirstSampleUx, f.u}};
            int blocks = 0;
            for (auto const& family : families) {
                if (offsetOf(layout, family.raw) < 0)
                    continue;
                // In a delta system the voltage records of the phase files are phase to phase.
                const ChannelIndex channel =
                    delta && family.raw == NxConf::GT_VxRawSamples ? ChannelIndex(family.channel + 2) : family.channel;
                fill(r, layout, family.raw, family.scale, channel);
                // Each record gets the crossing of the trigger channel, not its own, so all curves
                // share one start sample.
                put(r, layout, family.zero, zeroCrossing(ChannelIndex(m_channel)));
                // m_trigger is 32 bits wide, so put writes four bytes here; changing the member's
                // type would change what lands in the record.
                put(r, layout, family.first, m_trigger);
                blocks = std::max(blocks, countOf(layout, family.scale));
            }
            for (int b = 0; b < blocks; ++b) {
                // A block is stamped with the time of its last sample: 511 for block 0, 1023 for
                // block 1. The step is 1 / 25600 s = 39062.5 ns, cut to whole nanoseconds.
                put(r, layout, NxConf::GT_LxUtcSamples, stampAt(b * 512 + 511), b);
                put(r, layout, NxConf::GT_LxUtcStepSamples, stampOfNs(39062), b);
            }
            file(capture + f.name + ".ctw", binaryFile(".ctw", r));
        }
    }
    void writeSurgeCurves(QString const& capture, int system)
    {
        using namespace NxContainer;
        const Layout layout = layoutOf(NxTools::NxBinaryFiles::SurgeWaveform, system);
        QByteArray r(int(layout.getAllSize()), '\0');
        const ChannelIndex earth[4] = {V1, V2, V3, VN};
        // The order has to be ascending. Each fill also writes the two following types, so V1's
        // samples first land in the fields of V2 and V3, and the next passes replace them with the
        // right ones.
        for (int k = 0; k < 4; ++k)
            if (offsetOf(layout, NxConf::GT_SurgeRawSamplesV1E + 2 * k) >= 0)
                fill(r, layout, NxConf::GT_SurgeRawSamplesV1E + 2 * k, NxConf::GT_SurgeScaleSamplesV1E + 2 * k,
                     earth[k]);
        put(r, layout, NxConf::GT_SurgeUtcStep, stampOfNs(39062));
        file(capture + "0001.stw", binaryFile(".stw", r));
    }

    // Keeps the event loop running while it waits, since the readers' results may arrive as
    // events. The condition is tested first, so a state already reached returns at once. After 20
    // s it gives up and returns false, leaving the failure to the caller's ASSERT.
    static bool waitFor(std::function<bool()> const& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // The files are parsed, no extraction is running and the list is filled. All three are needed
    // before a key is sent, because Enter acts on the list shown at that moment.
    bool settled() const
    {
        return !m_transient->getCampaignReader()->isParsing() &&
               m_transient->extractor()->status(false) != NxCamp::NxCampaignExtractor::Extracting &&
               m_transient->listReady();
    }
    // The campaign is written before the transient key opens the list, so the reader finds it
    // complete. An empty list ends the attempt, as Enter would have nothing to open.
    bool openCapture(int system)
    {
        writeCampaign(system);
        m_mgr->clearHistory();
        m_mgr->manageTransientKeyReleased();
        if (!waitFor([&] { return settled(); }) || m_transient->recordList().isEmpty())
            return false;
        // The first Enter opens the campaign and the second the capture; each starts its own
        // loading, so each is followed by a wait.
        for (int step = 0; step < 2; ++step) {
            m_transient->manageEnterKeyPressed();
            m_transient->manageEnterKeyReleased();
            if (!waitFor([&] { return settled(); }))
                return false;
        }
        auto* campaign = qobject_cast<NxCamp::NxCampaignTransient*>(m_transient->getCampaign(-1));
        // Polls until readCurvesFiles returns false. It is called only once settled() holds, so it
        // does not run during parsing.
        return campaign != nullptr && waitFor([&] { return settled() && !campaign->readCurvesFiles(); });
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    SimRun m_runCopy;
    // Null until loadCapture has run. The curve writers dereference it, so loadCapture must come
    // before a show call.
    SimRun const* m_run = nullptr;
    size_t m_from = 0;
    size_t m_samples = 0;
    uint32_t m_trigger = 0;
    // writeCampaign treats 2 as a transient and other values as a surge.
    int m_kind = 2;
    // Kept as the test asked for it; in a system without neutral, writeCampaign shifts a local
    // copy to the phase-to-phase channel and leaves this one alone.
    int m_channel = 0;
    float m_peak = 0.0f;
};

} // namespace NxRecordedCurveTest
