#include "Campaign/Trend/nxcampaignreadertrend.h"
#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxlocator.h"
#include "Configuration/Serializers/nxconftrendserializer.h"
#include "Configuration/nxconfiguration.h"
#include "nxtrendcardfixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace NxCamp;

namespace {

const QString tc_c_readerTrendDir = QStringLiteral("2023-11-05_12h00m00+00h00");
// 2023-11-05 12:00:00 UTC.
constexpr long long tc_c_readerTrendNoon = 1699185600LL;

// The walk as it read before runs: every read of a binary file handed over on its own, once
// the one before it is judged; or in runs whose reads are all misplaced. Stops the walk at
// the judgement given, when one is.
class NxTrendReaderOneReadAHandOver : public NxCampaignReaderTrend {
public:
    enum Reads { OneAHandOver, Runs, MisplacedRuns, MisplacedRunsFollowed };
    NxTrendReaderOneReadAHandOver(NxCampaignParser* parser, NxCampaignRemover* remover, Reads reads, int stopAt)
        : NxCampaignReaderTrend(parser, remover), m_reads(reads), m_stopAt(stopAt)
    {
    }
    bool readsInRuns(NxFileReader* reader) const override
    {
        return m_reads != OneAHandOver && NxCampaignReaderTrend::readsInRuns(reader);
    }
    QVector<NxReadIterator> runReads(NxFileReader* reader, NxReadIterator const* asked, bool* whole) const override
    {
        QVector<NxReadIterator> reads = NxCampaignReaderTrend::runReads(reader, asked, whole);
        if (m_reads < MisplacedRuns)
            return reads;
        // Misplaced: every read asked costs a run of its own; the files handed over behind a
        // run said whole are read again after it.
        *whole = *whole && m_reads == MisplacedRunsFollowed;
        for (NxReadIterator& r : reads)
            ++r.offset;
        return reads;
    }
    NxReadIterator manageFileRead(NxFileReader* reader) override
    {
        const NxReadIterator order = NxCampaignReaderTrend::manageFileRead(reader);
        if (++m_judged == m_stopAt)
            stopParsing();
        return order;
    }

private:
    Reads m_reads;
    int m_stopAt;
    int m_judged = 0;
};

// Notes, at each judgement of a data file read in a run that lets the next files follow,
// whether the layout documents of its folder queued behind it were handed over with it.
class NxTrendReaderSeeingBehind : public NxCampaignReaderTrend {
public:
    using NxCampaignReaderTrend::NxCampaignReaderTrend;
    NxReadIterator manageFileRead(NxFileReader* reader) override
    {
        const QString folder = reader->path().section('/', 0, -2);
        if (reader->inRun() && reader->whole() && reader->path().endsWith(".trd")) {
            const QVector<NxFileReader*>& queue = fileReaders();
            for (int i = queue.indexOf(reader) + 1; i > 0 && i < queue.size(); ++i) {
                NxFileReader* behind = queue.at(i);
                if (behind->path().endsWith(".trdd") && behind->path().section('/', 0, -2) == folder) {
                    ++layoutsBehind;
                    layoutsStarted += behind->started() ? 1 : 0;
                }
            }
        }
        return NxCampaignReaderTrend::manageFileRead(reader);
    }
    int layoutsBehind = 0;
    int layoutsStarted = 0;
};

// Notes every data file the kind has to read again in a run of its own: a read it asked that
// the runs planned did not hold.
class NxTrendReaderSeeingRestarts : public NxCampaignReaderTrend {
public:
    using NxCampaignReaderTrend::NxCampaignReaderTrend;
    QVector<NxReadIterator> runReads(NxFileReader* reader, NxReadIterator const* asked, bool* whole) const override
    {
        if (asked != nullptr && reader->path().contains(".trd"))
            readAgain << reader->path().section('/', -2);
        return NxCampaignReaderTrend::runReads(reader, asked, whole);
    }
    mutable QStringList readAgain;
};

class NxCampaignReaderTrendTest : public NxTest::TrendCardTest {
protected:
    void SetUp() override
    {
        TrendCardTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        parser = std::make_unique<NxCampaignParser>(m_root.host("/tmp/SD"));
        remover = std::make_unique<NxCampaignRemover>();
        reader = std::make_unique<NxCampaignReaderTrend>(parser.get(), remover.get());
        QObject::connect(reader.get(), &NxCampaignReader::newDataStatus, [this](bool s) { statuses << s; });
        QObject::connect(reader.get(), &NxCampaignReader::parsingError, [this] { ++errors; });
        selectOnly(trend, {NxConf::GT_Vrms});
        layout.init(&trend, NxFrameRaw::FRAME_7);
        ASSERT_TRUE(layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1));
    }
    void TearDown() override
    {
        reader.reset();
        remover.reset();
        parser.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        TrendCardTest::TearDown();
    }
    QString campaignFile(QString const& name, QByteArray const& content) const
    {
        return cardFile("6103/Trend/" + tc_c_readerTrendDir + "/" + name, content);
    }
    // The files the recording leaves at its start; stop files on request.
    void recordCampaign(NxConf::AggregationPeriod period, bool stopped)
    {
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            *configuration->trend(0, false) = trend;
        }
        QJsonObject trup;
        NxConf::NxConfTrendSerializer().write(trup);
        campaignFile("TREND01.trup", json(trup));
        campaignFile("TREND01_start.trs", stateDocument(period, tc_c_readerTrendNoon, tc_c_readerTrendNoon + 7200, false));
        NxTools::NxTrend::NxFrameTrendMinMax minMax;
        minMax.init(&trend);
        campaignFile("TREND01.tred", json(descriptor(minMax, minMax.m_sizeFrame)));
        const QString folder = NxConf::NxAggregationPeriod(period).toText();
        campaignFile(folder + "/" + folder + ".trdd", json(descriptor(layout, layout.m_sizeFrame)));
        if (stopped)
            campaignFile("TREND01_stop.trs", stateDocument(period, tc_c_readerTrendNoon, tc_c_readerTrendNoon + 3600, true));
    }
    bool scan(bool properties, bool data)
    {
        statuses.clear();
        if (!reader->startParsing("/6103/Trend", 3, true, properties, data))
            return false;
        // A failed file drops the queue and is reported by parsingError alone.
        return waitFor([&] { return ((!statuses.isEmpty() && statuses.last()) || errors > 0) && !reader->isParsing(); });
    }
    NxCampaignTrend* campaign() const { return qobject_cast<NxCampaignTrend*>(reader->getCampaign(0)); }
    QByteArray vrmsRecord(long long ns, float v1) const
    {
        return record(layout, ns, [&](QByteArray& r) {
            putFloats(r, layout, NxConf::GT_Vrms, 0, {v1, 230, 230, 0});
            putFloats(r, layout, NxConf::GT_Vrms, 1, {v1, 230, 230, 0});
            putFloats(r, layout, NxConf::GT_Vrms, 3, {v1, 230, 230, 0});
        });
    }

    NxConf::NxConfTrend trend;
    NxTools::NxTrend::NxFrameTrend layout;
    int utcAt = 0;
    std::unique_ptr<NxCampaignParser> parser;
    std::unique_ptr<NxCampaignRemover> remover;
    std::unique_ptr<NxCampaignReaderTrend> reader;
    QList<bool> statuses;
    int errors = 0;
};

} // namespace

TEST_F(NxCampaignReaderTrendTest, DataFilesAreFiledOnlyInPeriodFolders)
{
    recordCampaign(NxConf::AGGREGATION_60S, false);
    const unsigned size = layout.m_sizeFrame;
    const QByteArray one = dataFile({vrmsRecord(tc_c_readerTrendNoon * SECOND, 230)}, size, true);
    campaignFile("60s/0002_x.trd", one);
    campaignFile("45s/0001.trd", one);
    campaignFile("0003.trd", one);
    campaignFile("60s/0001.trd~", one);
    campaignFile("10s/abcd.trd", one);
    ASSERT_TRUE(scan(false, true));
    NxCampaignTrend* c = campaign();
    ASSERT_NE(c, nullptr);
    QVector<NxTrdFileDesc>* files = c->getTrdFileDescList(NxConf::AGGREGATION_60S);
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->size(), 2) << "the open file is not filed";
    EXPECT_TRUE(files->at(0).path.isEmpty());
    EXPECT_TRUE(files->at(1).path.endsWith("60s/0002_x.trd"));
    EXPECT_EQ(files->at(1).payloadCount, 1u);
    EXPECT_EQ(files->at(1).firstTime, static_cast<unsigned long long>(tc_c_readerTrendNoon * SECOND));
    NxTrendFolderDesc* tenSeconds = c->getTrendFolderDescFromPeriod(NxConf::AGGREGATION_10S);
    ASSERT_NE(tenSeconds, nullptr) << "a folder entry, without a data file";
    EXPECT_TRUE(tenSeconds->trdFileDescList.isEmpty());
    EXPECT_EQ(c->getTrendFolderDescList().size(), 8);
    EXPECT_EQ(errors, 0);
}

TEST_F(NxCampaignReaderTrendTest, OpenDataFileCountsItsRecordsFromItsSizeAndReadsTheLast)
{
    recordCampaign(NxConf::AGGREGATION_200MS, false);
    ASSERT_LT(utcAt + 8, 100);
    // 100 records of 100 bytes, still being written: the header says nothing of the count.
    QVector<QByteArray> records;
    for (int i = 0; i < 100; ++i) {
        QByteArray r(100, '\0');
        const Nx::NxTimeSpec t(tc_c_readerTrendNoon * SECOND + 350000000LL + i * 200000000LL);
        std::memcpy(r.data() + utcAt, &t, sizeof t);
        records << r;
    }
    const QByteArray bytes = dataFile(records, 100, false);
    ASSERT_EQ(bytes.size(), 10016);
    campaignFile("0s2/0001.trd", bytes);
    ASSERT_TRUE(scan(false, true));
    NxTrdFileDesc* d = campaign()->getTrdFileDescFromPath(sd("6103/Trend/" + tc_c_readerTrendDir + "/0s2/0001.trd"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->payloadCount, 100u);
    EXPECT_EQ(d->fileSize, 10016u);
    // The last record, at 16 + 99 x 100 = 9,916: 12:00:20.150, floored to 12:00:20.000.
    EXPECT_EQ(d->lastTime, static_cast<unsigned long long>((tc_c_readerTrendNoon + 20) * SECOND));
    EXPECT_EQ(d->firstTime, static_cast<unsigned long long>(tc_c_readerTrendNoon * SECOND + 200000000LL));
    EXPECT_EQ(campaign()->lastUTC().toNanoSeconds(), (tc_c_readerTrendNoon + 20) * SECOND + 150000000LL);
    EXPECT_EQ(errors, 0);
}

TEST_F(NxCampaignReaderTrendTest, CampaignCutShortReadsTheFileLeftOpenUpToItsLastWholeRecord)
{
    recordCampaign(NxConf::AGGREGATION_60S, false);
    const unsigned size = layout.m_sizeFrame;
    const long long minute = 60 * SECOND;
    auto at = [&](int k) { return vrmsRecord(tc_c_readerTrendNoon * SECOND + k * minute, 230); };
    campaignFile("60s/0001.trd", dataFile({at(0), at(1)}, size, true));
    const QByteArray opening = dataFile({}, size, false);
    struct Cut {
        const char* what;
        QByteArray open;
        bool filed;
        unsigned records;
        int last; // minutes after noon of the campaign's last record
    };
    const Cut cuts[] = {
        {"three records and part of a fourth", dataFile({at(2), at(3), at(4)}, size, false) + at(5).left(int(size) / 2),
         true, 3, 4},
        {"only its opening header", opening, true, 0, 1},
        {"closed at the cut, not yet renamed", dataFile({at(2), at(3)}, size, true), true, 2, 3},
        {"the footer written, the header not yet", dataFile({at(2), at(3)}, size, true).replace(0, 16, opening), true, 2,
         3},
        {"an older writer's zeroed header", QByteArray(16, '\0') + at(2), false, 0, 1},
    };
    for (Cut const& cut : cuts) {
        SCOPED_TRACE(cut.what);
        errors = 0;
        campaignFile("60s/0002.trd~", cut.open);
        ASSERT_TRUE(scan(true, false));
        NxCampaignTrend* c = campaign();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->judgeCutShort(false));
        reader->flushCampaignData(0);
        statuses.clear();
        ASSERT_TRUE(reader->startParsing(c->directory(), 2, false, false, true));
        ASSERT_TRUE(waitFor([&] { return ((!statuses.isEmpty() && statuses.last()) || errors > 0) && !reader->isParsing(); }));
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(c->getError(), CampaignNoError);
        QVector<NxTrdFileDesc>* files = c->getTrdFileDescList(NxConf::AGGREGATION_60S);
        ASSERT_NE(files, nullptr);
        ASSERT_EQ(files->size(), 2);
        EXPECT_EQ(files->at(0).payloadCount, 2u);
        EXPECT_EQ(!files->at(1).path.isEmpty(), cut.filed);
        if (cut.filed) {
            EXPECT_EQ(files->at(1).payloadCount, cut.records);
        }
        const long long last = tc_c_readerTrendNoon * SECOND + cut.last * minute;
        EXPECT_EQ(c->lastUTC().toNanoSeconds(), last);
        EXPECT_EQ(c->stop().toMSecsSinceEpoch(), last / 1000000) << "stopped at its last record";
        EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_ERROR);
    }
}

TEST_F(NxCampaignReaderTrendTest, CampaignCutShortStaysAnErrorStopOverRescansThatKeepTheList)
{
    recordCampaign(NxConf::AGGREGATION_60S, false);
    ASSERT_TRUE(scan(true, false));
    NxCampaignTrend* c = campaign();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->state(), CampaignInProgress);
    ASSERT_TRUE(c->judgeCutShort(false));
    for (int rescan = 0; rescan < 3; ++rescan) {
        SCOPED_TRACE(rescan);
        statuses.clear();
        ASSERT_TRUE(reader->startParsing("/6103/Trend", 3, false, true, false));
        ASSERT_TRUE(
            waitFor([&] { return ((!statuses.isEmpty() && statuses.last()) || errors > 0) && !reader->isParsing(); }));
        ASSERT_EQ(campaign(), c) << "the list is kept";
        EXPECT_EQ(c->state(), CampaignStopped);
        EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_ERROR);
        EXPECT_TRUE(c->judgeCutShort(false)) << "judged the same every time";
        EXPECT_EQ(c->state(), CampaignStopped);
    }
    EXPECT_EQ(errors, 0);
}

TEST_F(NxCampaignReaderTrendTest, RecordTimesAreFlooredIn200msButTheCampaignKeepsThemExact)
{
    recordCampaign(NxConf::AGGREGATION_200MS, true);
    const long long first = tc_c_readerTrendNoon * SECOND + 350000000LL;
    const long long last = (tc_c_readerTrendNoon + 3599) * SECOND + 950000000LL;
    campaignFile("0s2/0001.trd", dataFile({vrmsRecord(first, 231), vrmsRecord(last, 229)}, layout.m_sizeFrame, true));
    // A second period folder: its earlier first record becomes the campaign's first.
    campaignFile("1s/1s.trdd", json(descriptor(layout, layout.m_sizeFrame)));
    campaignFile("1s/0001.trd", dataFile({vrmsRecord(first - SECOND, 230)}, layout.m_sizeFrame, true));
    // The campaign's extremes, folded by the recording's own min/max record.
    NxTools::NxTrend::NxFrameTrendMinMax minMax;
    minMax.init(&trend);
    QByteArray r1 = vrmsRecord(first, 231), r2 = vrmsRecord(last, 229);
    minMax.setMeasureMinMax(layout, reinterpret_cast<unsigned char*>(r1.data()));
    minMax.setMeasureMinMax(layout, reinterpret_cast<unsigned char*>(r2.data()));
    ASSERT_NE(minMax.buffer(), nullptr);
    campaignFile("TREND01.tre", extremesFile(*minMax.buffer(), minMax.m_sizeFrame));

    ASSERT_TRUE(scan(true, true));
    NxCampaignTrend* c = campaign();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getError(), CampaignNoError);
    EXPECT_EQ(c->state(), CampaignStopped);
    EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_MANUAL);
    EXPECT_EQ(c->name(), "TREND01");
    EXPECT_EQ(c->stop(), QDateTime::fromSecsSinceEpoch(tc_c_readerTrendNoon + 3600, Qt::UTC));
    EXPECT_EQ(c->period(), NxConf::AGGREGATION_200MS);
    NxTrdFileDesc const& d = c->getTrdFileDescList(NxConf::AGGREGATION_200MS)->at(0);
    EXPECT_EQ(d.firstTime, static_cast<unsigned long long>(tc_c_readerTrendNoon * SECOND + 200000000LL));
    EXPECT_EQ(d.lastTime, static_cast<unsigned long long>((tc_c_readerTrendNoon + 3599) * SECOND + 800000000LL));
    EXPECT_EQ(c->firstUTC().toNanoSeconds(), first - SECOND);
    EXPECT_EQ(c->lastUTC().toNanoSeconds(), last);
    ASSERT_EQ(c->getMeasureCount(), 1);
    NxMeasureStruct* vrms = c->getMeasure(0);
    EXPECT_FLOAT_EQ(vrms->max[0], 231.0f);
    EXPECT_FLOAT_EQ(vrms->min[0], 229.0f);
    EXPECT_EQ(vrms->maxUtc[0].toNanoSeconds(), first);
    EXPECT_EQ(vrms->minUtc[0].toNanoSeconds(), last);
    EXPECT_EQ(c->treFileDesc().payloadNumber, 1u);
    EXPECT_EQ(errors, 0);
}

TEST_F(NxCampaignReaderTrendTest, PropertyWalkReadsTheStateAndSettingsOnly)
{
    recordCampaign(NxConf::AGGREGATION_1S, true);
    campaignFile("1s/0001.trd", dataFile({vrmsRecord(tc_c_readerTrendNoon * SECOND, 230)}, layout.m_sizeFrame, true));
    ASSERT_TRUE(scan(true, false));
    NxCampaignTrend* c = campaign();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->valid());
    EXPECT_EQ(c->period(), NxConf::AGGREGATION_1S);
    EXPECT_EQ(c->getError(), CampaignNoError);
    EXPECT_EQ(c->getMeasureCount(), 1) << "the recorded set-up";
    EXPECT_EQ(c->getTrdFileDescList(NxConf::AGGREGATION_1S)->at(0).payloadSize, 0u) << "not read";
    EXPECT_TRUE(c->getTrddFileDesc(NxConf::AGGREGATION_1S)->json.isEmpty());
    EXPECT_FALSE(c->firstUTC().isValid());
}

TEST_F(NxCampaignReaderTrendTest, StartFileAnnouncedBeforeTheStopFileIsReadFirst)
{
    recordCampaign(NxConf::AGGREGATION_1S, false);
    const QString start = campaignFile("TREND01_start.trs", stateDocument(NxConf::AGGREGATION_1S, tc_c_readerTrendNoon,
                                                                          tc_c_readerTrendNoon + 7200, false));
    const QString stop = campaignFile(
        "TREND01_stop.trs", stateDocument(NxConf::AGGREGATION_1S, tc_c_readerTrendNoon, tc_c_readerTrendNoon + 60, true,
                                          NxConf::STOP_TYPE_MEMORY_FULL));
    // A walk of the kind folder's campaign alone, then the two files in a chosen order.
    QFile::rename(start, start + ".hidden");
    QFile::rename(stop, stop + ".hidden");
    ASSERT_TRUE(scan(true, false));
    QFile::rename(start + ".hidden", start);
    QFile::rename(stop + ".hidden", stop);
    for (QString const& path : {start, stop}) {
        reader->onNewFileDiscover(path);
        reader->onNewJsonFileReading(path);
        reader->onNewBinaryFileReading(path);
    }
    statuses.clear();
    reader->manageParsingFinished();
    ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last() && !reader->isParsing(); }));
    NxCampaignTrend* c = campaign();
    EXPECT_EQ(c->state(), CampaignStopped);
    EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(c->stop(), QDateTime::fromSecsSinceEpoch(tc_c_readerTrendNoon + 60, Qt::UTC)) << "the real stop";
}

TEST_F(NxCampaignReaderTrendTest, StopFileAnnouncedFirstKeepsTheStartFileUnread)
{
    recordCampaign(NxConf::AGGREGATION_1S, true);
    const QString dir = sd("6103/Trend/" + tc_c_readerTrendDir + "/");
    ASSERT_TRUE(scan(true, false));
    NxCampaignTrend* c = campaign();
    reader->onNewFileDiscover(dir + "TREND01_stop.trs");
    reader->onNewFileDiscover(dir + "TREND01_start.trs");
    reader->onNewJsonFileReading(dir + "TREND01_start.trs");
    statuses.clear();
    reader->manageParsingFinished();
    EXPECT_TRUE(statuses.isEmpty()) << "nothing queued";
    EXPECT_EQ(c->state(), CampaignStopped);
}

TEST_F(NxCampaignReaderTrendTest, DataFilesThatDisagreeWithTheirHeaderFail)
{
    const unsigned size = layout.m_sizeFrame;
    struct Case {
        const char* what;
        QByteArray bytes;
        bool running;
        bool fails;
    };
    const QByteArray one = vrmsRecord(tc_c_readerTrendNoon * SECOND, 230);
    // "Utc" at the record's last 4 bytes: its stamp would end past what is read.
    QByteArray shortRecord(utcAt + 4, '\0');
    const Case cases[] = {
        {"header only, campaign over", dataFile({}, size, true), false, true},
        {"header only, campaign running", dataFile({}, size, false), true, false},
        {"Utc at payloadSize - 4", dataFile({shortRecord}, unsigned(utcAt + 4), true), false, true},
        // 16 + 100 x 2^30 wraps to 16 in 32 bits, and would pass for the first record.
        {"count wrapping the offset", dataFile({one}, 100, true, (1u << 30) + 1), false, true},
        {"payload size 0, open", dataFile({}, 0, false), true, true},
        {"count 0", dataFile({one}, size, true, 0) /* 0 means closed with no record */, false, true},
        {"records as the header says", dataFile({one, one}, size, true), true, false},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        QDir(sd("6103")).removeRecursively();
        recordCampaign(NxConf::AGGREGATION_1S, !k.running);
        QByteArray bytes = k.bytes;
        if (QByteArray(k.what) == "count 0") {
            // A closed file whose header says it holds no record, yet has one.
            bytes = dataFile({}, size, true);
            bytes.insert(16, one);
        }
        campaignFile("1s/0001.trd", bytes);
        errors = 0;
        ASSERT_TRUE(scan(false, true));
        NxCampaignTrend* c = campaign();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getError() == CampaignFileError, k.fails);
        EXPECT_EQ(errors > 0, k.fails);
    }
}

TEST_F(NxCampaignReaderTrendTest, ADataFileAnnouncedBeforeItsFolderDescriptorIsStillDated)
{
    recordCampaign(NxConf::AGGREGATION_1S, false);
    const QString dir = sd("6103/Trend/" + tc_c_readerTrendDir + "/1s/");
    const QString data = campaignFile("1s/0001.trd", dataFile({vrmsRecord(tc_c_readerTrendNoon * SECOND, 230)},
                                                              layout.m_sizeFrame, true));
    const QString descriptorPath = dir + "1s.trdd";
    QFile::rename(data, data + ".hidden");
    QFile::rename(descriptorPath, descriptorPath + ".hidden");
    ASSERT_TRUE(scan(false, true));
    QFile::rename(data + ".hidden", data);
    QFile::rename(descriptorPath + ".hidden", descriptorPath);
    // The folder lists the data file first, as a card's directory may.
    for (QString const& path : {data, descriptorPath}) {
        reader->onNewFileDiscover(path);
        reader->onNewJsonFileReading(path);
        reader->onNewBinaryFileReading(path);
    }
    statuses.clear();
    reader->manageParsingFinished();
    ASSERT_TRUE(waitFor([&] { return ((!statuses.isEmpty() && statuses.last()) || errors > 0) && !reader->isParsing(); }));
    EXPECT_EQ(errors, 0);
    NxTrdFileDesc* d = campaign()->getTrdFileDescFromPath(data);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->firstTime, static_cast<unsigned long long>(tc_c_readerTrendNoon * SECOND));
    EXPECT_EQ(campaign()->getError(), CampaignNoError);
}

namespace {

// Everything a data walk leaves of the campaigns, as text to compare line by line.
QStringList walkOutcome(NxCampaignReader& reader, int errors, QList<bool> const& statuses)
{
    QStringList lines;
    lines << QString("errors %1, statuses %2").arg(errors).arg(statuses.size());
    for (int i = 0; i < reader.getCampaignCount(); ++i) {
        auto* c = qobject_cast<NxCampaignTrend*>(reader.getCampaign(i));
        if (c == nullptr)
            continue;
        lines << QString("campaign %1 error %2 state %3 valid %4 abort %5 stop %6")
                     .arg(c->reference())
                     .arg(c->getError())
                     .arg(c->state())
                     .arg(c->valid())
                     .arg(c->abort().value())
                     .arg(c->stop().toMSecsSinceEpoch());
        lines << QString("utc %1 %2 %3 %4")
                     .arg(c->firstUTC().seconds)
                     .arg(c->firstUTC().nanoseconds)
                     .arg(c->lastUTC().seconds)
                     .arg(c->lastUTC().nanoseconds);
        NxTreFileDesc const& e = c->treFileDesc();
        lines << QString("tre %1 %2 %3 %4").arg(e.path).arg(e.fileSize).arg(e.payloadSize).arg(e.payloadNumber);
        for (int period = 1; period <= 19; ++period) {
            QVector<NxTrdFileDesc>* files = c->getTrdFileDescList(NxConf::AggregationPeriod(period));
            for (int k = 0; files && k < files->size(); ++k) {
                NxTrdFileDesc const& d = files->at(k);
                lines << QString("trd %1/%2 %3 size %4 first %5 last %6 record %7 count %8")
                             .arg(period)
                             .arg(k)
                             .arg(d.path)
                             .arg(d.fileSize)
                             .arg(d.firstTime)
                             .arg(d.lastTime)
                             .arg(d.payloadSize)
                             .arg(d.payloadCount);
            }
        }
        for (int m = 0; m < c->getMeasureCount(); ++m) {
            NxMeasureStruct const* x = c->getMeasure(m);
            QString line = QString("measure %1").arg(x->type.value());
            for (int ch = 0; ch < 4; ++ch)
                line += QString(" %1@%2 %3@%4")
                            .arg(double(x->min[ch]))
                            .arg(x->minUtc[ch].toNanoSeconds())
                            .arg(double(x->max[ch]))
                            .arg(x->maxUtc[ch].toNanoSeconds());
            lines << line;
        }
    }
    return lines;
}

// The outcome of a whole walk of the card's trend campaigns by the reader, as walkOutcome
// gives it; empty when the walk does not start or end.
std::string walkedOutcome(NxCampaignReader& reader, std::function<bool(std::function<bool()> const&)> const& wait)
{
    QList<bool> seen;
    int failed = 0;
    const auto status = QObject::connect(&reader, &NxCampaignReader::newDataStatus, [&](bool s) { seen << s; });
    const auto error = QObject::connect(&reader, &NxCampaignReader::parsingError, [&] { ++failed; });
    const bool ended = reader.startParsing("/6103/Trend", 3, true, true, true) &&
                       wait([&] { return ((!seen.isEmpty() && seen.last()) || failed > 0) && !reader.isParsing(); });
    QObject::disconnect(status);
    QObject::disconnect(error);
    return ended ? walkOutcome(reader, failed, seen).join("\n").toStdString() : std::string();
}

} // namespace

// The walk reading its binary files in runs leaves what one read a hand-over leaves, on a
// table of campaigns: several files and the extremes, files still being written, a failed
// file among good ones, a file cut short, an abort, nothing to read; and so do runs whose
// planned reads all miss, each read asked then costing a run of its own.
TEST_F(NxCampaignReaderTrendTest, RunsOfReadsLeaveWhatOneReadAHandOverLeaves)
{
    const unsigned size = layout.m_sizeFrame;
    const long long noon = tc_c_readerTrendNoon * SECOND;
    auto at = [&](NxConf::AggregationPeriod period, int k, float v) {
        return vrmsRecord(noon + k * static_cast<long long>(NxCampaignTrend::periodDuration(period)), v);
    };
    auto records = [&](NxConf::AggregationPeriod period, int from, int count) {
        QVector<QByteArray> r;
        for (int k = from; k < from + count; ++k)
            r << at(period, k, 225.0f + float(k % 9));
        return r;
    };
    auto extremes = [&](QByteArray payload) {
        NxTools::NxTrend::NxFrameTrendMinMax minMax;
        minMax.init(&trend);
        QByteArray r1 = at(NxConf::AGGREGATION_1S, 3, 238), r2 = at(NxConf::AGGREGATION_1S, 70, 221);
        minMax.setMeasureMinMax(layout, reinterpret_cast<unsigned char*>(r1.data()));
        minMax.setMeasureMinMax(layout, reinterpret_cast<unsigned char*>(r2.data()));
        campaignFile("TREND01.tre", extremesFile(payload.isNull() ? *minMax.buffer() : payload, minMax.m_sizeFrame));
    };
    const NxConf::AggregationPeriod s1 = NxConf::AGGREGATION_1S;
    struct Case {
        const char* what;
        std::function<void()> lay;
        bool cutShort; // walked for its properties first, then for its data
        int stopAt;    // the judgement the walk is stopped at, 0 for none
    };
    const Case cases[] = {
        {"several files and the extremes",
         [&] {
             recordCampaign(s1, true);
             campaignFile("1s/0001.trd", dataFile(records(s1, 0, 30), size, true));
             campaignFile("1s/0002.trd", dataFile(records(s1, 30, 45), size, true));
             campaignFile("1s/0003.trd", dataFile(records(s1, 75, 1), size, true));
             campaignFile("0s2/0s2.trdd", json(descriptor(layout, size)));
             campaignFile("0s2/0001.trd", dataFile(records(NxConf::AGGREGATION_200MS, 0, 12), size, true));
             extremes({});
         },
         false, 0},
        {"still being written",
         [&] {
             recordCampaign(s1, false);
             campaignFile("1s/0001.trd", dataFile(records(s1, 0, 20), size, true));
             campaignFile("1s/0002.trd", dataFile(records(s1, 20, 7), size, false) + at(s1, 27, 230).left(5));
             campaignFile("1s/0003.trd", dataFile({}, size, false));
             extremes({});
         },
         false, 0},
        {"a failed file among good ones",
         [&] {
             recordCampaign(s1, true);
             campaignFile("1s/0001.trd", dataFile(records(s1, 0, 10), size, true));
             campaignFile("1s/0002.trd", dataFile(records(s1, 10, 3), size, true, 5));
             campaignFile("1s/0003.trd", dataFile(records(s1, 13, 10), size, true));
             extremes({});
         },
         false, 0},
        {"a header alone in a campaign over",
         [&] {
             recordCampaign(s1, true);
             campaignFile("1s/0001.trd", dataFile(records(s1, 0, 10), size, true));
             campaignFile("1s/0002.trd", dataFile({}, size, true));
         },
         false, 0},
        {"a count that wraps its offset",
         [&] {
             recordCampaign(s1, true);
             campaignFile("1s/0001.trd", dataFile(records(s1, 0, 1), 100, true, (1u << 30) + 1));
         },
         false, 0},
        {"an extremes file shorter than its header and footer",
         [&] {
             recordCampaign(s1, true);
             campaignFile("1s/0001.trd", dataFile(records(s1, 0, 10), size, true));
             campaignFile("TREND01.tre", QByteArray(20, '\0'));
         },
         false, 0},
        {"extremes of another layout",
         [&] {
             recordCampaign(s1, true);
             campaignFile("1s/0001.trd", dataFile(records(s1, 0, 10), size, true));
             extremes(QByteArray(3, '\0'));
         },
         false, 0},
        {"a file cut short",
         [&] {
             recordCampaign(NxConf::AGGREGATION_60S, false);
             const NxConf::AggregationPeriod m1 = NxConf::AGGREGATION_60S;
             campaignFile("60s/0001.trd", dataFile(records(m1, 0, 2), size, true));
             campaignFile("60s/0002.trd~", dataFile(records(m1, 2, 3), size, false) + at(m1, 5, 230).left(int(size) / 2));
         },
         true, 0},
        {"an abort in the middle of the data files",
         [&] {
             recordCampaign(s1, true);
             for (int f = 1; f <= 4; ++f)
                 campaignFile(QString("1s/000%1.trd").arg(f), dataFile(records(s1, 10 * f, 10), size, true));
             extremes({});
         },
         false, 6},
        {"nothing to read but the documents",
         [&] {
             recordCampaign(s1, true);
         },
         false, 0},
    };
    for (Case const& k : cases) {
        SCOPED_TRACE(k.what);
        QDir(sd("6103")).removeRecursively();
        k.lay();
        std::string outcomes[4];
        for (int runs = 0; runs < 4; ++runs) {
            SCOPED_TRACE(runs == 0   ? "one read a hand-over"
                         : runs == 1 ? "in runs"
                         : runs == 2 ? "in misplaced runs"
                                     : "in misplaced runs followed by the next files");
            NxCampaignParser walker(m_root.host("/tmp/SD"));
            NxCampaignRemover remover;
            NxTrendReaderOneReadAHandOver walk(&walker, &remover, NxTrendReaderOneReadAHandOver::Reads(runs), k.stopAt);
            QList<bool> seen;
            int failed = 0;
            QObject::connect(&walk, &NxCampaignReader::newDataStatus, [&](bool s) { seen << s; });
            QObject::connect(&walk, &NxCampaignReader::parsingError, [&] { ++failed; });
            auto finished = [&] {
                return ((!seen.isEmpty() && seen.last()) || failed > 0) && !walk.isParsing();
            };
            if (k.cutShort) {
                ASSERT_TRUE(walk.startParsing("/6103/Trend", 3, true, true, false));
                ASSERT_TRUE(waitFor(finished));
                auto* c = qobject_cast<NxCampaignTrend*>(walk.getCampaign(0));
                ASSERT_NE(c, nullptr);
                ASSERT_TRUE(c->judgeCutShort(false));
                walk.flushCampaignData(0);
                seen.clear();
                ASSERT_TRUE(walk.startParsing(c->directory(), 2, false, false, true));
            } else {
                ASSERT_TRUE(walk.startParsing("/6103/Trend", 3, true, true, true));
            }
            ASSERT_TRUE(waitFor([&] { return finished() || (k.stopAt > 0 && !walk.isParsing()); }));
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            outcomes[runs] = walkOutcome(walk, failed, seen).join("\n").toStdString();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(outcomes[1], outcomes[0]);
        EXPECT_EQ(outcomes[2], outcomes[0]);
        EXPECT_EQ(outcomes[3], outcomes[0]);
        EXPECT_NE(outcomes[0].find("campaign "), std::string::npos) << outcomes[0];
    }
}

// A folder's layout document queued behind its data files goes to the storage thread with
// their runs, not in a hand-over of its own once they are done; what the walk leaves is the
// same as reading it alone.
TEST_F(NxCampaignReaderTrendTest, LayoutDocumentsGoWithTheDataFilesRunsAheadOfThem)
{
    const unsigned size = layout.m_sizeFrame;
    recordCampaign(NxConf::AGGREGATION_1S, true);
    // Several folders of several files: in a listing's order, some layout comes after a data file.
    const NxConf::AggregationPeriod periods[] = {NxConf::AGGREGATION_1S, NxConf::AGGREGATION_10S,
                                                 NxConf::AGGREGATION_60S, NxConf::AGGREGATION_200MS};
    for (NxConf::AggregationPeriod period : periods) {
        const QString folder = NxConf::NxAggregationPeriod(period).toText();
        campaignFile(folder + "/" + folder + ".trdd", json(descriptor(layout, size)));
        const long long step = static_cast<long long>(NxCampaignTrend::periodDuration(period));
        for (int f = 0; f < 4; ++f) {
            QVector<QByteArray> r;
            for (int k = 0; k < 3; ++k)
                r << vrmsRecord(tc_c_readerTrendNoon * SECOND + (f * 3 + k) * step, 225.0f + float(k));
            campaignFile(QString("%1/000%2.trd").arg(folder).arg(f + 1), dataFile(r, size, true));
        }
    }
    NxCampaignParser walker(m_root.host("/tmp/SD"));
    NxCampaignRemover remover;
    NxTrendReaderSeeingBehind walk(&walker, &remover);
    const std::string outcome = walkedOutcome(walk, waitFor);
    EXPECT_EQ(outcome.rfind("errors 0,", 0), 0u) << outcome;
    ASSERT_GT(walk.layoutsBehind, 0) << "no layout listed after a data file of its folder";
    EXPECT_EQ(walk.layoutsStarted, walk.layoutsBehind);

    // The same walk reading one file at a time leaves the same campaign.
    NxCampaignParser alone(m_root.host("/tmp/SD"));
    NxCampaignRemover aloneRemover;
    NxTrendReaderOneReadAHandOver oneByOne(&alone, &aloneRemover, NxTrendReaderOneReadAHandOver::OneAHandOver, 0);
    EXPECT_EQ(outcome, walkedOutcome(oneByOne, waitFor));
}

// A data file whose record size nothing gives yet (the first of its folder, and those handed
// over with it) is read in one run all the same: its first and last bytes, bounded, hold its
// first and last records. Records larger than that are read in runs of their own; either way
// the walk leaves what one read at a time leaves.
TEST_F(NxCampaignReaderTrendTest, DataFilesOfAFolderNotYetSizedAreReadInOneRunEach)
{
    const unsigned size = layout.m_sizeFrame;
    const struct {
        const char* what;
        unsigned payload;
        bool stopped;
        bool readAgain;
    } cases[] = {{"records of the layout", size, true, false},
                 {"a campaign still being written", size, false, false},
                 {"records larger than the bytes read at each end", 9000, true, true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(sd("6103")).removeRecursively();
        recordCampaign(NxConf::AGGREGATION_1S, c.stopped);
        const NxConf::AggregationPeriod periods[] = {NxConf::AGGREGATION_1S, NxConf::AGGREGATION_10S};
        for (NxConf::AggregationPeriod period : periods) {
            const QString folder = NxConf::NxAggregationPeriod(period).toText();
            campaignFile(folder + "/" + folder + ".trdd", json(descriptor(layout, c.payload)));
            const long long step = static_cast<long long>(NxCampaignTrend::periodDuration(period));
            for (int f = 0; f < 3; ++f) {
                QVector<QByteArray> r;
                for (int k = 0; k < 4; ++k) {
                    QByteArray record = vrmsRecord(tc_c_readerTrendNoon * SECOND + (f * 4 + k) * step, 226.0f + float(k));
                    record.append(QByteArray(int(c.payload) - record.size(), '\0'));
                    r << record;
                }
                const bool open = !c.stopped && f == 2;
                campaignFile(QString("%1/000%2.trd").arg(folder).arg(f + 1), dataFile(r, c.payload, !open));
            }
        }
        NxCampaignParser walker(m_root.host("/tmp/SD"));
        NxCampaignRemover remover;
        NxTrendReaderSeeingRestarts walk(&walker, &remover);
        const std::string outcome = walkedOutcome(walk, waitFor);
        EXPECT_EQ(!walk.readAgain.isEmpty(), c.readAgain) << walk.readAgain.join(" ").toStdString();

        NxCampaignParser alone(m_root.host("/tmp/SD"));
        NxCampaignRemover aloneRemover;
        NxTrendReaderOneReadAHandOver oneByOne(&alone, &aloneRemover, NxTrendReaderOneReadAHandOver::OneAHandOver, 0);
        EXPECT_EQ(outcome, walkedOutcome(oneByOne, waitFor));
        EXPECT_NE(outcome.find("campaign "), std::string::npos) << outcome;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
