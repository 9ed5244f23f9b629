// A trend campaign recorded from the simulated board's frames through the whole graph: the
// FPGA context programs the board's trend, the measurement object starts and stops the
// campaign, and the files on the card are read back.
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxmeasurerequester.h"
#include "Common/nxevent.h"
#include "Common/nxappversion.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Trend/nxframetrend.h"
#include "Configuration/Trend/nxframetrendminmax.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "Container/nxlivedisplay.h"
#include "Context/Device/nxcontextfpga.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframechannels.h"
#include "Monitor/Profile/nxconfigfullprofile.h"
#include "Monitor/Profile/nxsystemstaticinformationtype.h"
#include "Monitor/Profile/nxtrendscheduletype.h"
#include "Monitor/Session/nxelementdatafileinfo.h"
#include "Monitor/Session/nxsessiontrendelement.h"
#include "Monitor/Tools/nxjsonlabels.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"
#include "nxtestwait.h"
#include "tools/Crc/nxcrc32.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace NxTrendScenarioTestCases {

constexpr int64_t tc_c_trendScenarioNs = 1000000000LL;
// Step of the simulated clock. The instants given to runTo are multiples of it, so each run ends
// exactly on its target.
constexpr int64_t tc_c_trendScenarioTick = 200000000LL;
// A 2-hour boundary of the board clock: the campaign starts there.
constexpr int64_t tc_c_trendScenarioStart = 7200LL * 236000;
// Long enough for 2400 records of 1 s and two of 900 s, yet too short for one of 7200 s, so the
// case of a period without any record is met too.
constexpr int64_t tc_c_trendScenarioMinutes = 40;
// The order in which the board writes the frames of one instant (SoC types), samples aside.
const int tc_c_trendScenarioOrder[] = {20, 5, 6, 7, 8, 24, 23, 21, 22};
// The buffers a type keeps: longer than the graph holds any of its frames.
constexpr size_t tc_c_trendScenarioKept = 64;

// What a test needs of a binary file. The defaults stand for a file that could not be read: a zero
// magic and a false crcValid make the caller's expectations fail.
struct TrendScenarioFile {
    // payloadSize is the size of one record, not of the whole payload, which is payloadSize *
    // records bytes long.
    uint32_t magic = 0, payloadSize = 0, records = 0, footerRecords = 0;
    bool crcValid = false;
    QByteArray payload;
};

// A data file (CRC over the records, then the header) or, headerFirst, the min/max file.
TrendScenarioFile trendScenarioRead(QString const& path, bool headerFirst = false)
{
    QFile f(path);
    TrendScenarioFile out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = f.readAll();
    // 16 bytes of header and 8 of footer are the least a file can have. Anything shorter returns
    // the defaults, which also keeps the reads from the end within the buffer.
    if (bytes.size() < 24)
        return out;
    uint32_t crc = 0;
    // Fields are copied out with memcpy in the host's byte order, since the buffer gives no
    // promise of alignment. The footer is found from the end of the file: the record count at size
    // - 8, the CRC at size - 4.
    std::memcpy(&out.magic, bytes.constData(), 4);
    std::memcpy(&out.payloadSize, bytes.constData() + 8, 4);
    std::memcpy(&out.records, bytes.constData() + 12, 4);
    std::memcpy(&out.footerRecords, bytes.constData() + bytes.size() - 8, 4);
    std::memcpy(&crc, bytes.constData() + bytes.size() - 4, 4);
    out.payload = bytes.mid(16, bytes.size() - 24);
    using NxTools::NxCrc::NxCrc32;
    // The third argument carries the CRC of the bytes already covered, so two calls chain two
    // ranges. The order matters: the same bytes taken header first or payload first give different
    // values. The footer's record count is in neither range, which is why the test compares it
    // with the header's on its own.
    const uint32_t expected =
        headerFirst ? NxCrc32::calculate(out.payload.constData(), out.payload.size(),
                                         NxCrc32::calculate(bytes.constData(), 16, 0))
                    : NxCrc32::calculate(bytes.constData(), 16,
                                         NxCrc32::calculate(out.payload.constData(), out.payload.size(), 0));
    out.crcValid = crc == expected;
    return out;
}

// Records of the data files of a period as they are planned: 30 s, 1, 5, 15 and 60 minutes
// of records, then 52,428,800 bytes of them, never fewer than one.
uint32_t trendScenarioPlanned(uint32_t file, uint32_t recordSize, double periodSeconds)
{
    // Indexed by file - 1, so file numbers start at 1. From the sixth file on, the table is not
    // used and the byte limit alone decides.
    static const uint32_t seconds[] = {30, 60, 300, 900, 3600};
    // Bytes written in a minute, cut to a whole number. With records of 100 bytes, a 1 s period
    // gives 6000, and a 900 s period gives 6 from 6.67.
    const auto q = static_cast<uint32_t>(recordSize * (60.0 / periodSeconds));
    // The product is made in 64 bits before the limit applies. With 100-byte records each second,
    // the third file gets 6000 * 300 / 60 = 30,000 bytes, so 300 records.
    const uint64_t bytes = file <= 5 ? std::min<uint64_t>(52428800, uint64_t(q) * seconds[file - 1] / 60) : 52428800;
    // The max keeps one record for long periods: 100-byte records each 600 s give 10 * 30 / 60 = 5
    // bytes for the first file, raised to 100, so one record. The division drops any part of a
    // record.
    return uint32_t(std::max<uint64_t>(recordSize, bytes) / recordSize);
}

// Fixture that stands in for the instrument around a trend: configuration, state machines, a card
// folder in the test's root, the storage thread and the simulated board. Tests build their own
// measurement object and drive it with runTo, which moves the clock and hands over the frames due.
// Registers, locators and the card's mount are shared by the process, so SetUp sets them anew for
// each test and TearDown releases them.
class NxTrendScenarioTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        // Started after the mount directory has been turned to the test's root and the reservation
        // cleared, both of which concern the card it writes to.
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
    }
    void TearDown() override
    {
        // The thread stops while the card's folder and the configuration are still in place; these
        // are withdrawn after it.
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // The board's frames up to that instant, each in a buffer of its type's ring.
    void runTo(NxAcquisition::NxAcqMeasure& measure, int64_t until)
    {
        NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
        while (m_instant < until) {
            // The member keeps the time between calls, so successive runs form one unbroken
            // sequence of frames.
            m_instant += tc_c_trendScenarioTick;
            fpga.advanceTo(m_instant);
            // The test is on the absolute instant, so frames align on the board clock. As the
            // campaign starts on a multiple of 7200 s, a period that divides 7200 s has a frame
            // falling exactly on the start.
            for (int t : tc_c_trendScenarioOrder)
                if (m_instant % (NxSim::Soc::periodMs(t) * 1000000LL) == 0)
                    deliver(measure, t);
            for (int t = 9; t <= 16; ++t)
                if (fpga.eventFrameDue(t))
                    deliver(measure, t);
            // Lets queued signals and events of this thread run between ticks. The loop never
            // returns to an event loop otherwise.
            QCoreApplication::processEvents();
        }
    }
    void deliver(NxAcquisition::NxAcqMeasure& measure, int socType)
    {
        std::deque<std::vector<unsigned char>>& ring = m_buffers[socType];
        // Dropping the oldest buffer before adding one bounds the memory over 40 minutes. The
        // deque does not move the buffers that stay, so the pointers handed out for them remain
        // good.
        if (ring.size() == tc_c_trendScenarioKept)
            ring.pop_front();
        ring.emplace_back(NxSim::Soc::frameSize(socType));
        NxSim::FrameProducer::instance().fill(socType, ring.back().data(), unsigned(ring.back().size()));
        // The frame is filled before it is handed over, and its type is passed as an index from 0,
        // one less than the SoC type.
        measure.receiveFrame(ring.back().data(), socType - 1);
    }
    static bool trendCommandIs(uint32_t command)
    {
        // Polls the board's trend command register: the test expects 1 after startOfTrend(true)
        // and 2 after startOfTrend(false).
        return NxTest::waitFor([command] { return NxSim::Fpga::current()->peek(0x90A) == command; });
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    // 20 s ahead of the start, so frames already flow through the graph when the recording is
    // asked for.
    int64_t m_instant = (tc_c_trendScenarioStart - 20) * tc_c_trendScenarioNs;
    std::map<int, std::deque<std::vector<unsigned char>>> m_buffers;
};

TEST_F(NxTrendScenarioTest, FortyMinutesWithASwellOfV1)
{
    const int64_t t0 = tc_c_trendScenarioStart * tc_c_trendScenarioNs;
    // The default installation, V1 up to 250 V for three minutes from the tenth.
    NxSim::Scenario scenario = NxSim::Scenario::defaults(0);
    // Worked out from the scenario's own level, so it holds if the default changes: from 230 V,
    // (250 / 230 - 1) * 100 is about 8.696 percent.
    const double depth = (250.0 / scenario.ch[NxSim::SRC_V1].rms - 1.0) * 100.0;
    std::string error;
    ASSERT_TRUE(scenario.addEvent("swell start=" + std::to_string(tc_c_trendScenarioStart + 600) +
                                      " duration=180 depth=" + std::to_string(depth) + " phases=1",
                                  0, &error))
        << error;
    ASSERT_TRUE(NxSim::ScenarioFile::write(scenario));

    // Copy of the chosen set-up, filled below. The record layouts are later computed from it, so
    // sizes and offsets come from the same choice of measures as the recorded files.
    NxConf::NxConfTrend trend;
    int chosenSetup = 0;
    NxConf::NxSoftwareVersioning written;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfProgTrend* programmed = configuration->progTrend(false);
        ASSERT_EQ(programmed->setAggregationPeriod(NxConf::AGGREGATION_1S), 0);
        // The third set-up, so that reading it back tells it from the first.
        ASSERT_EQ(programmed->setTrendConfigurationId(NxConf::NxTrendNumberType::TREND_3), 0);
        programmed->setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(tc_c_trendScenarioStart), 0)));
        // 7000 s is later than the 2400 s played, so the campaign is still running when the manual
        // stop arrives.
        programmed->setStopProgrammed(
            Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(unsigned(tc_c_trendScenarioStart + 7000), 0)));
        NxConf::NxConfTrend* chosen =
            configuration->trend(static_cast<signed char>(programmed->getTrendConfigurationId()), false);
        ASSERT_NE(chosen, nullptr);
        for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g)
            chosen->setSelectedMeas(NxConf::NxGlobalType(static_cast<NxConf::GlobalType>(g)), false);
        chosen->setSelectedMeas(NxConf::NxGlobalType(NxConf::GT_Vrms), true);
        trend = *chosen;
        // The configuration counts set-ups from 0 and the profile read back at the end counts them
        // from 1.
        chosenSetup = int(programmed->getTrendConfigurationId()) + 1;
        // A version apart from the identity's default, so that the one read is the one written.
        ASSERT_EQ(configuration->ssi(false)->setNxappVersion(NxConf::NxSoftwareVersioning(1, 21, 3)), 0);
        written = configuration->ssi(false)->nxappVersion();
    }
    // One bit per frame type that a 1 s campaign records. Bit 0 stands for FRAME_5, and the loop
    // over the periods adds the bit to FRAME_5 to find each layout.
    const uint16_t mask = NxConf::NxConfProgTrend::frameMask(NxConf::AGGREGATION_1S);

    NxContainer::NxLiveDisplay screen, signal;
    NxAcquisition::NxAcqMeasure measure(-1, &screen, &signal, nullptr);
    NxCtx::NxContextFpga fpga(nullptr);
    // Stops 10 s short of the start, so that the command and the request are both in before the
    // boundary passes.
    runTo(measure, t0 - 10 * tc_c_trendScenarioNs);
    // "TrendStart" as the context manager sends it: the board's trend, then the recording.
    fpga.startOfTrend(true);
    ASSERT_TRUE(trendCommandIs(1));
    measure.newAcquisitionRequest(NxCtx::REQUEST_TREND_START, NxConf::NxStopType());
    EXPECT_GT(NxFileSystem::NxFileSystem().getOffset(NxFileSystem::SD_CARD), 0) << "the duration is reserved";

    // The extra tick brings frames later than the last full second, 2400 s after the start.
    runTo(measure, t0 + tc_c_trendScenarioMinutes * 60 * tc_c_trendScenarioNs + tc_c_trendScenarioTick);
    fpga.startOfTrend(false);
    ASSERT_TRUE(trendCommandIs(2));
    measure.newAcquisitionRequest(NxCtx::REQUEST_TREND_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    // The campaign is over once its reservation is cleared.
    ASSERT_TRUE(
        NxTest::waitFor([] { return NxFileSystem::NxFileSystem().getOffset(NxFileSystem::SD_CARD) == 0; }, 20000));

    const QString kind = m_root.host("/tmp/SD/6103/Trend/");
    const QStringList campaigns = QDir(kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The start, 7200 * 236000 = 1,699,200,000 s, is 5 November 2023 at 16:00 UTC, and the folder
    // is named after it. Comparing the whole list also shows that no second campaign was opened.
    ASSERT_EQ(campaigns, QStringList{"2023-11-05_16h00m00+00h00"});
    EXPECT_EQ(QDir(kind).entryList(QDir::Files), QStringList{"Trend.icp"});
    const QString campaign = kind + campaigns.first() + "/";

    // Every period of the mask that brought a record in 40 minutes: 1 s and 3 s to 900 s.
    struct Period {
        // Position in the frame mask, and distance of the frame type from FRAME_5.
        int bit;
        const char* folder;
        double seconds;
    };
    const Period periods[] = {{0, "1s", 1},     {2, "3s", 3},     {3, "10s", 10},    {4, "60s", 60},
                              {5, "600s", 600}, {6, "900s", 900}, {7, "7200s", 7200}};
    // The files beside the period folders. The loop adds the folders that must exist, and the
    // final comparison then covers the entire content of the campaign.
    QStringList expectedTop{"TREND01.icp",  "TREND01.ssi",      "TREND01_start.trs", "TREND01.trup",
                            "TREND01.tred", "TREND01_stop.trs", "TREND01.tre"};
    // Records found per folder, kept for the session element further down, which must report the
    // same numbers.
    std::map<std::string, uint32_t> counted;
    for (Period const& p : periods) {
        ASSERT_TRUE(mask & (1u << p.bit)) << p.folder;
        const auto type = NxFrameRaw::NxFrameType(NxFrameRaw::FRAME_5 + p.bit);
        NxTools::NxTrend::NxFrameTrend layout;
        layout.init(&trend, type);
        const uint32_t r = layout.m_sizeFrame;
        int utcAt = 0;
        ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1));
        // The fraction is cut off: 2400 s give 4 records of 600 s, 2 of 900 s and 0 of 7200 s.
        const auto expectedRecords = uint32_t(tc_c_trendScenarioMinutes * 60 / p.seconds);
        // A period without a complete record must leave no folder at all, not an empty one.
        if (expectedRecords == 0) {
            EXPECT_FALSE(QFileInfo::exists(campaign + p.folder)) << p.folder;
            continue;
        }
        expectedTop << p.folder;
        SCOPED_TRACE(p.folder);
        const QDir folder(campaign + p.folder);
        // Sorting by name puts the descriptor last, because data files carry a zero-padded number
        // such as 0001.trd while descriptors begin with the period, such as 1s.trdd.
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        ASSERT_GE(names.size(), 2);
        EXPECT_EQ(names.last(), QString(p.folder) + ".trdd");
        // A file that cannot be opened gives empty bytes, and these parse to a null document, so
        // both a missing and a malformed descriptor fail here.
        EXPECT_FALSE(QJsonDocument::fromJson([&] {
                         QFile f(folder.filePath(names.last()));
                         return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                     }())
                         .isNull());

        uint32_t total = 0;
        // Set to the campaign's start, so the first record must end exactly one period after it.
        long long previous = t0;
        // Stops before the last name, the descriptor.
        for (int k = 0; k + 1 < names.size(); ++k) {
            const uint32_t number = uint32_t(k + 1);
            EXPECT_EQ(names[k], QStringLiteral("%1.trd").arg(number, 4, 10, QLatin1Char('0')));
            const TrendScenarioFile f = trendScenarioRead(folder.filePath(names[k]));
            EXPECT_EQ(f.magic, 0x6472742Eu) << "\".trd\"";
            EXPECT_EQ(f.payloadSize, r);
            EXPECT_EQ(f.records, f.footerRecords);
            EXPECT_EQ(uint32_t(f.payload.size()), f.records * r);
            EXPECT_TRUE(f.crcValid) << names[k].toStdString();
            // With 0001.trd, 0002.trd and the descriptor, size is 3 and k = 1 is the last data
            // file. It alone may be short, since the stop came while it was filling. At 1 s, the
            // first four files plan 30 + 60 + 300 + 900 = 1290 records.
            const bool last = k + 2 == names.size();
            if (last) {
                EXPECT_GE(f.records, 1u);
                EXPECT_LE(f.records, trendScenarioPlanned(number, r, p.seconds));
            } else {
                EXPECT_EQ(f.records, trendScenarioPlanned(number, r, p.seconds)) << names[k].toStdString();
            }
            // "Utc" ends one period after the previous record's, across the files.
            for (uint32_t i = 0; i < f.records; ++i) {
                Nx::NxTimeSpec utc;
                // Record i starts at i * r, and the stamp may sit on any byte, so it is copied and
                // not read through a cast pointer.
                std::memcpy(&utc, f.payload.constData() + i * r + utcAt, sizeof utc);
                const long long end = Nx::NxAdvancedTimeSpec(utc).toNanoSeconds();
                // Exact equality catches a gap, a repeated record and a disorder alike. As
                // previous is not reset between files, the passage from one file to the next is
                // checked too.
                ASSERT_EQ(end - previous, (long long)(p.seconds * 1e9)) << "record " << total + i;
                previous = end;
            }
            total += f.records;
        }
        counted[p.folder] = total;
        // The last period may still have been in the graph at the stop.
        EXPECT_GE(total + 1, expectedRecords);
        EXPECT_LE(total, expectedRecords);
    }
    expectedTop.sort();
    // Hidden entries are listed too, so a leftover working file would show up in the comparison.
    QStringList top = QDir(campaign).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    top.sort();
    EXPECT_EQ(top, expectedTop);

    // An unreadable file gives an empty object, whose missing value reads as an empty string and
    // fails the comparison with "Manual".
    const QJsonObject stop = [&] {
        QFile f(campaign + "TREND01_stop.trs");
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }();
    EXPECT_EQ(stop.value("StatusStop").toObject().value("Value").toString(), "Manual");

    // The monitoring library reads the campaign back: the 1 s level's descriptor, its first
    // data file and the stop document.
    {
        using namespace NxMonit;
        QJsonObject trdd;
        // The descriptor is found by a pattern, so the caller need not know its name.
        ASSERT_TRUE(NxJsonReader::ReadJSONFromSearchString(campaign + "1s/*.trdd", trdd));
        ElementHeaderOffsets offsets;
        const QJsonObject fields = LoadFromJSONHeaderAndReturnStruct(trdd, offsets);
        // These are the places that trendScenarioRead takes for granted: record size at 8, record
        // count at 12, payload from 16 and 8 bytes of footer. The descriptor must announce the
        // same ones.
        EXPECT_EQ(offsets.headerSize, 16u);
        EXPECT_EQ(offsets.majorOffset, 4u);
        EXPECT_EQ(offsets.minorOffset, 5u);
        EXPECT_EQ(offsets.payloadOffsetOffset, 6u);
        EXPECT_EQ(offsets.payloadSizeOffset, 8u);
        EXPECT_EQ(offsets.payloadNumberOffset, 12u);
        EXPECT_EQ(offsets.footerSize, 8u);
        EXPECT_EQ(offsets.triggerChannelOffset, 0u);
        ASSERT_TRUE(fields.contains("Vrms"));
        const MeasurementType vrms = GetTRDDMeasTypeFromJSONString("Vrms");
        EXPECT_EQ(vrms, MeasVrms);
        EXPECT_EQ(GetMeasTypeByMeas(vrms), 3u);
        // Each field named in the descriptor must map to a known measurement type, or the library
        // could not interpret its column.
        for (QString const& key : fields.keys())
            EXPECT_NE(GetTRDDMeasTypeFromJSONString(key), MeasNone) << key.toStdString();

        NxTools::NxTrend::NxFrameTrend layout;
        layout.init(&trend, NxFrameRaw::FRAME_5);
        int utcAt = 0;
        ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1));
        QFile data(campaign + "1s/0001.trd");
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        unsigned short payloadOffset = 0;
        unsigned int recordSize = 0;
        ASSERT_TRUE(GetUINT16FromFile(&data, offsets.payloadOffsetOffset, payloadOffset));
        EXPECT_EQ(payloadOffset, 16u);
        ASSERT_TRUE(GetUINT32FromFile(&data, offsets.payloadSizeOffset, recordSize));
        EXPECT_EQ(recordSize, layout.m_sizeFrame);
        // The position comes from the file's own header and from the computed layout, so this step
        // fails if writer, descriptor and layout disagree.
        ASSERT_TRUE(data.seek(payloadOffset + utcAt));
        const QByteArray stamp = data.read(8);
        ASSERT_EQ(stamp.size(), 8);
        const NxTimespec first = DecodeTimespecZeltor3(reinterpret_cast<const unsigned char*>(stamp.constData()));
        // Despite its name, nSec holds whole seconds. A record is stamped with its end, so the
        // first one carries start + 1.
        EXPECT_EQ(first.nSec, uint32_t(tc_c_trendScenarioStart + 1));
        EXPECT_EQ(first.nNanoSec, 0u);

        // The same file through the element data-file reader at the descriptor's offsets.
        NxElementDataFileInfo reader;
        reader.strFilePath = campaign + "1s/0001.trd";
        reader.headerOffsets = offsets;
        reader.headerOffsets.triggerChannelOffset = NxElementDataFileInfo::tc_c_absent; // a trend has none
        // Reads the header at the offsets set just above, so the path and the offsets, with the
        // trigger channel marked absent, have to be in place first.
        reader.SetValueFromHeaderOffsets();
        const TrendScenarioFile first1s = trendScenarioRead(campaign + "1s/0001.trd");
        EXPECT_EQ(reader.GetNumDatapoints(), quint64(first1s.records));
        EXPECT_GE(reader.GetNumDatapoints(), 1u);
        EXPECT_EQ(reader.nDataOffset, 16u);
        EXPECT_EQ(reader.nDatapointSize, quint64(layout.m_sizeFrame));
        const QStringList version = QString::fromLatin1(Nx::APP_VERSION).split('.');
        // Major and minor are the two bytes at offsets 4 and 5, read as one number with the major
        // on top: a version 1.21 would give 1 * 256 + 21 = 277.
        EXPECT_EQ(reader.nVersion, quint16(version.value(0).toUInt() * 256 + version.value(1).toUInt()));
        NxTimespec stored;
        ASSERT_TRUE(reader.GetTimespecZeltor3(0, quint64(utcAt), 0, stored));
        EXPECT_EQ(stored, first);
        // The last valid index is the count less one. Records follow each other by a second, so
        // its stamp is the first one's plus that index.
        ASSERT_TRUE(reader.GetTimespecZeltor3(0, quint64(utcAt), reader.GetNumDatapoints() - 1, stored));
        EXPECT_EQ(stored.nSec, first.nSec + unsigned(reader.GetNumDatapoints() - 1));

        // The start document as recorded, its period changed in its text: the same document
        // with that one value changed, every byte outside the value as it was.
        QFile start(campaign + "TREND01_start.trs");
        ASSERT_TRUE(start.open(QIODevice::ReadOnly));
        const QString original = QString::fromUtf8(start.readAll());
        NxJsonReader::Document text(original.begin(), original.end());
        // The new value is passed as raw JSON text, so it brings its own quotes.
        ASSERT_TRUE(NxJsonReader::ChangeJSONValueField({"IntegrationPeriod"}, "\"600s\"", text, "Value"));
        const QString changed(text.data(), int(text.size()));
        // The same change made on the parsed original gives the document to compare with.
        QJsonObject expected = QJsonDocument::fromJson(original.toUtf8()).object();
        QJsonObject period = expected.value("IntegrationPeriod").toObject();
        EXPECT_EQ(period.value("Value").toString(), "1s");
        period.insert("Value", "600s");
        expected.insert("IntegrationPeriod", period);
        EXPECT_EQ(QJsonDocument::fromJson(changed.toUtf8()).object(), expected);
        const int valueAt = original.indexOf("\"Value\"", original.indexOf("\"IntegrationPeriod\""));
        // Looked for from the "Value" key onwards, so that an earlier "1s" in the document is not
        // taken for the period.
        const int at = original.indexOf("\"1s\"", valueAt);
        ASSERT_GT(valueAt, 0);
        // With its quotes, the new value takes 6 characters and the old one 4. Putting the old one
        // back between the text before and the text after it must yield the original, which a
        // comparison of parsed documents alone would not show.
        EXPECT_EQ(changed.left(at) + "\"1s\"" + changed.mid(at + 6), original);

        bool ok = false;
        EXPECT_EQ(GetScheduledEndFromJSON_String(stop.value("StatusStop").toObject().value("Value").toString(), ok),
                  EndManual);
        EXPECT_TRUE(ok);
    }

    // Its configuration documents read back into the library's records: the profile, the
    // schedule of the start document with the stop conditions of the stop document, the
    // instrument's identity.
    {
        using namespace NxMonit;
        // A document that cannot be opened comes back as an empty object, and the expectations on
        // the loaded values then fail.
        const auto document = [&](const char* name) {
            QFile f(campaign + name);
            return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
        };
        NxConfigFullProfile profile;
        profile.LoadFromJSON(document("TREND01.trup"), false, false);
        EXPECT_EQ(profile.GetEsConnectionConfig(), 8);
        EXPECT_EQ(profile.GetMissingChan(), 1);
        EXPECT_EQ(profile.GetNominalFreq_Hz(), 50);
        EXPECT_EQ(profile.GetNominalVFromProfile(), 230);
        EXPECT_EQ(profile.GetNominalUFromProfile(), 400);
        EXPECT_EQ(profile.GetOffsetSecondsOfInstLocalTimeZone(), 0) << "the default zone";

        NxTrendScheduleType schedule;
        // The profile is loaded first because the schedule needs its time zone offset.
        schedule.LoadFromJSON(document("TREND01_start.trs"), profile.GetOffsetSecondsOfInstLocalTimeZone());
        // Comes after the start document: it completes the same schedule with how and when the
        // campaign really ended.
        schedule.LoadFromJSON_OnlyStopConditions(document("TREND01_stop.trs"));
        EXPECT_EQ(schedule.GetName(), "TREND01");
        NxTimeAndOffset folderStart;
        folderStart.LoadFromJSONString(campaigns.first());
        EXPECT_EQ(schedule.GetStart(), folderStart);
        EXPECT_EQ(schedule.GetStart().nUTCSec, quint64(tc_c_trendScenarioStart));
        EXPECT_EQ(schedule.GetIntegrationPeriod_0For200ms(), 1);
        EXPECT_EQ(schedule.GetEndType(), 1) << "Manual";
        const double lasted = schedule.GetStart().GetDurationTo(schedule.GetActualEnd());
        // The end is the actual one from the stop document. It may lie up to 5 s after the 40
        // minutes, but not before.
        EXPECT_GE(lasted, tc_c_trendScenarioMinutes * 60.0);
        EXPECT_LE(lasted, tc_c_trendScenarioMinutes * 60.0 + 5.0);

        ASSERT_EQ(schedule.GetRecordingProfileNumFrom1(), chosenSetup);
        NxTrendSetupConfigurationElement const* setup =
            profile.GetTrendSetup().GetConfigurationFrom1(unsigned(schedule.GetRecordingProfileNumFrom1()));
        ASSERT_NE(setup, nullptr);
        // Frequency is expected although the loop above cleared the whole range from GT_Hz and
        // only Vrms was set again. Current, cleared in the same loop, must stay out.
        EXPECT_TRUE(setup->GetIsMeasIncluded(MeasFrequency, false));
        EXPECT_TRUE(setup->GetIsMeasIncluded(MeasVrms, false));
        EXPECT_FALSE(setup->GetIsMeasIncluded(MeasArms, false));
        NxTrendSetupConfigurationElement const* first = profile.GetTrendSetup().GetConfigurationFrom1(1);
        ASSERT_NE(first, nullptr);
        // Shows that the selection went into the third set-up and did not spill over into the
        // first.
        EXPECT_NE(*first, *setup) << "the first set-up kept its own measures";

        NxSystemStaticInformationType identity;
        identity.LoadFromJSON(
            document("TREND01.ssi").value(QLatin1String(NxConf::NxConfSsiSerializer::IDENTITY)).toObject());
        EXPECT_EQ(identity.GetRegModelNum(), 6103);
        unsigned major = 0, minor = 0, patch = 0;
        identity.GetFirmwareVersion(major, minor, patch);
        EXPECT_EQ(major, written.major());
        EXPECT_EQ(minor, written.minor());
        EXPECT_EQ(patch, written.patch());
        EXPECT_TRUE(identity.isFirmwareAtLeast1_10());
    }

    // The whole campaign opened as a trend session element: its levels, V1's datapoints
    // through the swell and the 600 s aggregate built from the 1 s level.
    {
        using namespace NxMonit;
        NxSessionTrendElement element;
        ASSERT_TRUE(element.LoadFromDir(campaign));
        EXPECT_EQ(element.GetTrendOriginalAggregation(), TaftIntegrationPeriod);
        EXPECT_EQ(element.GetTrendOriginalAggregationSeconds_0For200ms(), 1);
        // The element must find as many datapoints as were counted file by file, the number spread
        // over several data files included.
        EXPECT_EQ(element.GetNumDatapoints(TaftIntegrationPeriod), int(counted["1s"]));
        EXPECT_EQ(element.GetNumDatapoints(), int(counted["1s"]));
        EXPECT_EQ(element.GetNumDatapoints(Taft10min), int(counted["600s"]));
        for (TrendAggFileType level : {TaftIntegrationPeriod, Taft3s, Taft10s, Taft1min, Taft10min, Taft15min})
            EXPECT_TRUE(element.IsLevelLoaded(level)) << int(level);
        // The campaign starts at 1 s, so it has no 200 ms level, and 40 minutes bring no 2 h
        // record.
        for (TrendAggFileType level : {Taft200ms, Taft90s, Taft2h})
            EXPECT_FALSE(element.IsLevelLoaded(level)) << int(level) << ": no folder";
        const double normal = scenario.ch[NxSim::SRC_V1].rms;
        const ChanMeas v1(ChanPhase1, MeasVrms, 1);
        // Datapoint n covers the second ending at t0 + n + 1; the swell lasts from t0 + 600 to t0 + 780.
        for (unsigned n = 0; n < counted["1s"]; ++n) {
            // Around each edge of the swell, four datapoints are left out, as they may mix both
            // levels. What remains is 250 V for n from 602 to 777 and the normal level elsewhere.
            if (n >= 598 && n <= 601)
                continue;
            if (n >= 778 && n <= 781)
                continue;
            // Set back for every datapoint, so that an earlier success cannot hide a missing
            // value.
            SampleAvailability a = SaNotAvailable;
            const double v = element.GetValueFromDatapoint(TaftIntegrationPeriod, n, v1, AmmAverage, a);
            ASSERT_EQ(a, SaAvailable) << n;
            ASSERT_NEAR(v, n > 600 && n < 778 ? 250.0 : normal, 0.5) << n;
        }
        EXPECT_EQ(element.GetTimeFieldForDatapoint(TaftIntegrationPeriod, 0).nUTCSec,
                  quint64(tc_c_trendScenarioStart + 1));
        TrendAggregationInfo info;
        ASSERT_TRUE(element.GetTrendAggInfo(600, info));
        EXPECT_EQ(info.level, Taft10min);
        // A ratio of 1 means that the recorded 600 s level is used as it is, one datapoint for one
        // aggregate.
        EXPECT_EQ(info.ratio, 1u);
        MinMaxAvgType range;
        // Datapoints 600 to 1199 cover the seconds from t0 + 600 to t0 + 1200, the same span as
        // datapoint 1 of the 600 s level, so both averages must agree.
        element.GetRangeOfDatapointRange(v1, 600, 1199, TaftIntegrationPeriod, &range, nullptr, false);
        SampleAvailability a = SaNotAvailable;
        const double recorded = element.GetValueFromDatapoint(Taft10min, 1, v1, AmmAverage, a);
        ASSERT_EQ(a, SaAvailable);
        EXPECT_NEAR(range.dAvg, recorded, 0.5);
        // RMS values average by their squares. With 180 s at 250 V and 420 s at 230 V, the result
        // is the root of 55,780, about 236.2 V.
        EXPECT_NEAR(range.dAvg, std::sqrt((180 * 250.0 * 250.0 + 420 * normal * normal) / 600), 0.5);
        // The same aggregate through the report's road from the 1 s level.
        TrendAggregationInfo fine;
        fine.level = TaftIntegrationPeriod;
        // 600 datapoints of 1 s per aggregate, so aggregate 1 starts at datapoint 600, as in the
        // range above.
        fine.ratio = 600;
        EXPECT_NEAR(element.GetDatapointValueAtAggregation(fine, 1, v1, a), recorded, 0.5);
        EXPECT_EQ(a, SaAvailable);
        EXPECT_TRUE(element.checkTypeMonitored(DIV_VRMS));
        EXPECT_FALSE(element.checkTypeMonitored(DIV_ARMS));
    }

    // The campaign's extremes: V1 reached the swell's 250 V.
    const TrendScenarioFile tre = trendScenarioRead(campaign + "TREND01.tre", true);
    EXPECT_EQ(tre.magic, 0x6572742Eu) << "\".tre\"";
    EXPECT_TRUE(tre.crcValid);
    NxTools::NxTrend::NxFrameTrendMinMax minMax;
    minMax.init(&trend);
    // Fatal on purpose: the extremes are looked up at offsets of this layout, which mean nothing
    // if the record has another size.
    ASSERT_EQ(tre.payloadSize, minMax.m_sizeFrame);
    // A modifiable copy, since the lookup takes a pointer to a non-const array and the file read
    // is const. It stays alive for as long as the values and stamps are used.
    QByteArray payload = tre.payload;
    NxFrameRaw::NxFrameL123NValue<float>* values = nullptr;
    NxFrameRaw::NxFrameL123NValue<Nx::NxTimeSpec>* stamps = nullptr;
    ASSERT_TRUE(minMax.getMeasureMax(NxConf::NxGlobalType(NxConf::GT_Vrms), &values, &stamps, &payload));
    EXPECT_NEAR(values->L1, 250.0, 0.5);
    // Its descriptor gives the record's layout and size, built while the records were folded.
    const QJsonObject descriptor = [&] {
        QFile f(campaign + "TREND01.tred");
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }();
    const QJsonObject described = descriptor.value("Payload").toObject();
    // A missing or non-numeric Size reads as 0, so it fails here as well.
    EXPECT_EQ(described.value("Size").toInt(), int(minMax.m_sizeFrame));
    EXPECT_FALSE(described.value("Struct").toObject().isEmpty());
    EXPECT_NEAR(values->L2, scenario.ch[NxSim::SRC_V2].rms, 0.5) << "V2 stayed where it was";
    const long long at = Nx::NxAdvancedTimeSpec(stamps->L1).toNanoSeconds();
    EXPECT_GT(at, t0 + 600 * tc_c_trendScenarioNs);
    // The latest stamp allowed is one second past the end of the swell, 600 + 180 + 1.
    EXPECT_LE(at, t0 + 781 * tc_c_trendScenarioNs);
}

// The acquisition's errors as the context manager receives them.
class NxTrendScenarioErrors : public NxAcquisition::NxMeasureRequester {
public:
    bool event(QEvent* event) override
    {
        // Events of other kinds, and NxEvents that are no errors, go on to the base QObject
        // handling. An error is sorted by its mode: measurement errors into one list, those of any
        // other mode into the other. Returning true marks it as handled.
        auto* generic = dynamic_cast<Nx::NxEvent*>(event);
        if (generic == nullptr || generic->subMode() != Nx::SUBMODE_ERROR)
            return QObject::event(event);
        (generic->mode() == Nx::MODE_MEASURE ? measure : recording).push_back(generic->first());
        return true;
    }
    std::vector<int> measure;
    std::vector<int> recording;
};

// Starts a campaign on a card without room. The recording must report a full memory, while the
// model's marker file must neither raise an error of its own nor leave anything behind. No frames
// are played: the start request alone brings about the outcome.
TEST_F(NxTrendScenarioTest, ModelMarkerOnAFullCardIsNoCardErrorAndLeavesNoFile)
{
    // No room for any opening nor any write on the card.
    NxFileSystem::NxFileSystem::setRoomHook([](e_storagedevice device, int64_t) { return device != NxFileSystem::SD_CARD; },
                                            true);
    NxContainer::NxLiveDisplay screen, signal;
    // Declared before the measurement object that reports to it, and still alive when that object
    // is gone, so its lists can be checked afterwards.
    NxTrendScenarioErrors errors;
    {
        NxAcquisition::NxAcqMeasure measure(-1, &screen, &signal, &errors);
        measure.newAcquisitionRequest(NxCtx::REQUEST_TREND_START, NxConf::NxStopType());
        ASSERT_TRUE(NxTest::waitFor([&] { return !errors.recording.empty(); }, 5000));
        EXPECT_EQ(errors.recording.front(), int(NxAcquisition::ErrorMemoryFull));
        // The marker's outcome, had it been a card error, is no later than the recording's.
        EXPECT_FALSE(NxTest::waitFor([&] { return !errors.measure.empty(); }, 300));
        measure.newAcquisitionRequest(NxCtx::REQUEST_TREND_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        NxTest::waitFor([] { return NxFileSystem::NxFileSystem().getOffset(NxFileSystem::SD_CARD) == 0; }, 5000);
    }
    // The room is given back after the inner scope, so the measurement object also closes down
    // against a full card.
    NxFileSystem::NxFileSystem::setRoomHook(nullptr);
    // Looked at once more, as the stop and the destruction of the measurement object could have
    // reported something since.
    EXPECT_TRUE(errors.measure.empty());
    const QString model = m_root.host("/tmp/SD/6103/");
    // The trailing star and the hidden entries take in names derived from the marker's as well. A
    // model folder that does not exist gives the same empty list.
    EXPECT_EQ(QDir(model).entryList(QStringList{"6103.icp*"}, QDir::Files | QDir::Hidden), QStringList{});
}

} // namespace NxTrendScenarioTestCases
