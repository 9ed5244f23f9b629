// Alarm campaigns read back from the card: the walk over state and configuration files, and
// event logs whose records the alarm recording's own serializer wrote.
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Campaign/Alarm/nxalarmstruct.h"
#include "Campaign/Alarm/nxcampaignalarm.h"
#include "Campaign/Alarm/nxcampaignreaderalarm.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxwatchdogfeed.h"
#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextalarm.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>

namespace NxCampaignReaderAlarmTestCases {

using namespace NxCamp;

// Both paths are relative to the card. Tests walk the kind folder with a depth of 2 and a single
// campaign's directory with a depth of 1.
const QString tc_c_readerAlarmRoot = QStringLiteral("6103/Alarm");
const QString tc_c_readerAlarmDir = QStringLiteral("6103/Alarm/2024-03-05_14h07m10+00h00");
// 2024-03-05 14:07:10 UTC.
constexpr unsigned tc_c_readerAlarmStart = 1709647630u;

// The watchdog hook is a plain function pointer with no argument, so its count has to live outside
// the fixture. Tests set it to zero just before the walk they measure.
std::atomic<int> o_g_readerAlarmFeeds{0};
void readerAlarmCountFeed()
{
    ++o_g_readerAlarmFeeds;
}

// Tests write files with cardFile, run the reader over them with walk, then check the campaigns in
// the reader's list. A properties walk over the kind folder comes first, because it puts the
// campaign in the list. Data walks of its directory then fill in the alarms.
class NxCampaignReaderAlarmTest : public NxTest::StorageTest {
protected:
    // The base comes first, since it prepares the m_root used for the parser's path. The parser
    // and remover exist before the reader, which is given bare pointers to both.
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        NxCtx::NxContextAlarm::installRecordDecoder();
        parser = std::make_unique<NxCampaignParser>(m_root.host("/tmp/SD"));
        remover = std::make_unique<NxCampaignRemover>();
        reader = std::make_unique<NxCampaignReaderAlarm>(parser.get(), remover.get());
    }
    // The feed hook goes first, so that nothing counts during the teardown. The reader goes before
    // the parser and remover it was given pointers to, and the shared configuration is withdrawn
    // after all three.
    void TearDown() override
    {
        Nx::NxWatchdogFeed::install(nullptr);
        reader.reset();
        remover.reset();
        parser.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        StorageTest::TearDown();
    }
    QString cardFile(QString const& relative, QByteArray const& content) const
    {
        const QString path = sd(relative);
        // QFile does not create missing parent directories, so the campaign's directory is made
        // here by the first file written into it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Truncate lets a test write the same path again with shorter content and leave no tail of
        // the previous document.
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(content);
        return path;
    }
    static QByteArray json(QJsonObject const& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
    // Builds a state file by way of the real programme section. It starts at 1709647630 with a
    // programmed stop an hour later, at 1709651230. A stopped campaign also gets an actual stop
    // after ten minutes, at 1709648230, with memory full as the reason.
    static QByteArray stateDocument(QString const& name, bool stopped)
    {
        NxConf::NxConfProgAlarm programme;
        programme.setName(name);
        programme.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_readerAlarmStart, 0)));
        programme.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_readerAlarmStart + 3600, 0)));
        if (stopped) {
            programme.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_readerAlarmStart + 600, 0)));
            programme.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
        }
        QJsonObject o;
        programme.write(o);
        return json(o);
    }
    static QByteArray configurationDocument(NxConf::DistributionSystem system)
    {
        {
            // The values are set in the shared configuration, since the serializer calls below are
            // given just the JSON object to fill. The inner block drops the handle before they
            // run. What is set here stays in the configuration until TearDown.
            auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(system));
            c->dateTime(false)->setTimeZone(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"));
        }
        QJsonObject o;
        NxConf::NxConfSerializer::writeHookUp(o);
        NxConf::NxConfSerializer::writeDate(o);
        return json(o);
    }
    // One record as the alarm recording writes it.
    static QJsonObject record(unsigned startSecond, long long durationNs, NxConf::Channel channel,
                              NxConf::AlarmMeasurement type = NxConf::ALARM_MEAS_VRMS, float extremum = 262.5f,
                              int ending = 1)
    {
        NxAcquisition::NxAlarmTarget a;
        a.AlarmType = NxConf::NxAlarmMeasurement(type);
        a.Period = NxConf::NxPeriod(NxConf::PERIOD_HALF_CYCLE);
        a.StartTime = Nx::NxTimeSpec(startSecond, 0);
        // Adding to the time specification counts in nanoseconds: 1500000000 puts the end one and
        // a half seconds after the start. Tests expect that same number back as the alarm's
        // duration.
        a.EndTime = a.StartTime + durationNs;
        a.ExtremumTime = a.StartTime;
        a.ExtremumValue = extremum;
        a.Channel = NxConf::NxChannel(channel);
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
        // The ending is passed as a plain integer and cast, so a test can compare the raw number
        // it wrote, 1 or 9, with the one read back.
        a.TypeOfEnding = NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::AlarmTypeOfEnding(ending));
        a.HarmonicOrder = 0;
        NxAcquisition::NxSerializerAlarm s;
        s.setAlarm(a);
        QJsonObject o;
        s.writeValue(o);
        return o;
    }
    // A walk over the kind folder, or over one campaign's directory, to its end.
    void walk(QString const& relative, int depth, bool properties, bool data)
    {
        // Parsing goes on after startParsing returns, so the helper waits until the reader reports
        // its end. A failed ASSERT here leaves this helper but not the calling test.
        ASSERT_TRUE(reader->startParsing(sd(relative), uint8_t(depth), false, properties, data));
        ASSERT_TRUE(waitFor([&] { return !reader->isParsing(); }));
    }
    // Gives null when the cast fails. Tests assert the campaign count before they use the result
    // without a check.
    NxCampaignAlarm* campaign(int i = 0) const { return qobject_cast<NxCampaignAlarm*>(reader->getCampaign(i)); }

    std::unique_ptr<NxCampaignParser> parser;
    std::unique_ptr<NxCampaignRemover> remover;
    std::unique_ptr<NxCampaignReaderAlarm> reader;
};

// The reader looks keys up by number, from AlarmNum00001 on, and stops at the first one missing.
// With 1, 2 and 4 present it finds two alarms, tries 3 in vain and does not reach 4: two alarms,
// three feeds.
TEST_F(NxCampaignReaderAlarmTest, EventLogKeysAreNumberedFromOne)
{
    struct Case {
        const char* what;
        QStringList keys;
        int alarms;
        int feeds; // register reads: one per number tried, the missing one included
    };
    const Case cases[] = {
        {"00001, 00002, 00004", {"AlarmNum00001", "AlarmNum00002", "AlarmNum00004"}, 2, 3},
        {"first key 00000", {"AlarmNum00000", "AlarmNum00001x"}, 0, 1},
        {"first key AlarmNum1", {"AlarmNum1", "AlarmNum2"}, 0, 1},
    };
    cardFile(tc_c_readerAlarmDir + "/A_start.acs", stateDocument("LOG", false));
    walk(tc_c_readerAlarmRoot, 2, true, false);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    Nx::NxWatchdogFeed::install(&readerAlarmCountFeed);
    // The walk feeds the watchdog too: its share is what a log without alarms costs, less
    // the one number that log tries.
    cardFile(tc_c_readerAlarmDir + "/A.kx", "{}");
    o_g_readerAlarmFeeds = 0;
    walk(tc_c_readerAlarmDir, 1, false, true);
    // If the empty log's walk counts 5 feeds, the walk's own share is 4, and the first case has to
    // count 7 in all.
    const int walkFeeds = o_g_readerAlarmFeeds.load() - 1;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The description entry shares the log with the alarms but must not be counted as one.
        QJsonObject log{{QStringLiteral("AlarmDescription_RO"), QJsonObject{}}};
        unsigned second = tc_c_readerAlarmStart;
        for (QString const& key : c.keys)
            log.insert(key, record(second += 10, 1000000000LL, NxConf::CHANNEL_L1));
        // Each case overwrites the same log, so the count has to fall from 2 to 0 on the second
        // one: alarms of the previous read must not remain.
        cardFile(tc_c_readerAlarmDir + "/A.kx", json(log));
        o_g_readerAlarmFeeds = 0;
        walk(tc_c_readerAlarmDir, 1, false, true);
        EXPECT_EQ(campaign()->getAlarmCount(), c.alarms);
        EXPECT_EQ(o_g_readerAlarmFeeds.load() - walkFeeds, c.feeds);
        EXPECT_EQ(campaign()->getError(), CampaignNoError);
    }
}

TEST_F(NxCampaignReaderAlarmTest, AlarmsCarryTheirRecordAndAreNotDoubledOnASecondRead)
{
    cardFile(tc_c_readerAlarmDir + "/A_start.acs", stateDocument("LOG", false));
    // Insert replaces the value under an existing key, so this record is whole except for a
    // channel name that the decoder must reject.
    QJsonObject refused = record(tc_c_readerAlarmStart + 30, 1, NxConf::CHANNEL_L2);
    refused.insert(QStringLiteral("Channel"), QJsonObject{{QStringLiteral("Value"), QStringLiteral("L7")}});
    // Unlike a missing number, an entry that is present but unusable does not end the numbering.
    // Entries 2 and 3 are passed over and 4 is still read, which makes two alarms.
    const QJsonObject log{
        {QStringLiteral("AlarmNum00001"), record(tc_c_readerAlarmStart + 20, 1500000000LL, NxConf::CHANNEL_L3)},
        {QStringLiteral("AlarmNum00002"), refused},
        {QStringLiteral("AlarmNum00003"), QJsonValue(12)},
        {QStringLiteral("AlarmNum00004"),
         record(tc_c_readerAlarmStart + 40, 2000000000LL, NxConf::CHANNEL_S, NxConf::ALARM_MEAS_HZ, 51.25f, 9)}};
    cardFile(tc_c_readerAlarmDir + "/A.kx", json(log));
    walk(tc_c_readerAlarmRoot, 2, true, false);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    // The second pass reads the unchanged file into the same campaign, so the count must stay at 2
    // and not become 4. The error is cleared at the end of each pass, to show that the next read
    // raises it again by itself.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        walk(tc_c_readerAlarmDir, 1, false, true);
        NxCampaignAlarm* c = campaign();
        // The refused record sets error 3 and is skipped; the value that is no object is skipped.
        EXPECT_EQ(c->getError(), CampaignContentError);
        ASSERT_EQ(c->getAlarmCount(), 2);
        NxAlarmStruct const* a = c->getAlarm(0);
        EXPECT_EQ(a->dateTime, QDateTime::fromSecsSinceEpoch(tc_c_readerAlarmStart + 20, Qt::UTC));
        EXPECT_EQ(a->duration.getValue(), 1500000000ULL);
        EXPECT_EQ(a->channel.value(), NxConf::CHANNEL_L3);
        EXPECT_EQ(a->measurement.value(), NxConf::ALARM_MEAS_VRMS);
        EXPECT_EQ(a->comparator.value(), NxConf::ALARM_COMPARATOR_GREATER);
        EXPECT_EQ(a->typeOfEnding, 1);
        // The value has been through JSON and a float, so it is compared with a small tolerance.
        EXPECT_NEAR(a->value.getValue(), 262.5f, 0.01f);
        EXPECT_EQ(a->value.unit(), NxTools::NxAlarm::getThresholdUnit(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS)));
        EXPECT_FALSE(a->value.showPlus());
        EXPECT_TRUE(a->value.autoPrefix());
        NxAlarmStruct const* b = c->getAlarm(1);
        EXPECT_EQ(b->channel.value(), NxConf::CHANNEL_S);
        EXPECT_EQ(b->typeOfEnding, 9);
        EXPECT_EQ(b->value.unit(), NxTools::NxAlarm::getThresholdUnit(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_HZ)));
        // With two alarms, 2 and -1 are the nearest indexes outside the range, and both must give
        // null.
        EXPECT_EQ(c->getAlarm(2), nullptr);
        EXPECT_EQ(c->getAlarm(-1), nullptr);
        // The reader answers nothing for an index outside its list.
        EXPECT_EQ(reader->getCampaignDataCount(0), 2);
        EXPECT_EQ(reader->getCampaignDataCount(1), 0);
        EXPECT_EQ(reader->getCampaignData(1, 0), nullptr);
        EXPECT_EQ(reader->getCampaignData(-1, 0), nullptr);
        c->setError(CampaignNoError);
    }
}

// The steps build on each other: files are added one at a time, and what an earlier walk learned
// decides what a later one expects to find. Their order cannot be changed.
TEST_F(NxCampaignReaderAlarmTest, WalksDecideStateValidityAndMissingFiles)
{
    // A running campaign: start state file alone, with its configuration.
    cardFile(tc_c_readerAlarmDir + "/A_start.acs", stateDocument("RUN", false));
    cardFile(tc_c_readerAlarmDir + "/A_start.acup", configurationDocument(NxConf::DISTRIBUTION_3P_4W));
    // The spy is tied to this reader object. Its counts are checked before the reader is replaced
    // further down.
    QSignalSpy errors(reader.get(), &NxCampaignReader::parsingError);
    walk(tc_c_readerAlarmRoot, 2, true, false);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    NxCampaignAlarm* c = campaign();
    EXPECT_TRUE(c->valid());
    EXPECT_EQ(c->state(), CampaignInProgress);
    EXPECT_EQ(c->getError(), CampaignNoError);
    EXPECT_EQ(c->name(), QStringLiteral("RUN"));
    EXPECT_EQ(c->start(), QDateTime::fromSecsSinceEpoch(tc_c_readerAlarmStart, Qt::UTC));
    EXPECT_EQ(c->distributionSystem().value(), NxConf::DISTRIBUTION_3P_4W);
    EXPECT_EQ(c->timeZone(), QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"));
    EXPECT_EQ(errors.count(), 0);

    // It stops: a walk of its data files alone still reads the new stop state file.
    cardFile(tc_c_readerAlarmDir + "/A_stop.acs", stateDocument("RUN", true));
    // The pointer taken after the first walk is still used here, so a data walk has to update the
    // listed campaign in place. After a walk of the kind folder the campaign is fetched again.
    walk(tc_c_readerAlarmDir, 1, false, true);
    EXPECT_EQ(c->state(), CampaignStopped);
    EXPECT_EQ(c->abort().value(), NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(c->stop(), QDateTime::fromSecsSinceEpoch(tc_c_readerAlarmStart + 600, Qt::UTC));

    // Now known as finished, the next walk finds its stop configuration missing.
    walk(tc_c_readerAlarmRoot, 2, true, false);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    EXPECT_EQ(campaign()->state(), CampaignStopped);
    EXPECT_EQ(campaign()->getError(), CampaignPropertyFilesMissing);
    EXPECT_GE(errors.count(), 1);

    // With it, a fresh list finds nothing missing on its second walk.
    cardFile(tc_c_readerAlarmDir + "/A_stop.acup", "{}");
    // The new reader starts with no knowledge of the campaign. Its first walk learns that the
    // campaign has stopped, and its second is the one that would report a missing stop
    // configuration, as happened above. One walk would not prove the point.
    reader = std::make_unique<NxCampaignReaderAlarm>(parser.get(), remover.get());
    walk(tc_c_readerAlarmRoot, 2, true, false);
    walk(tc_c_readerAlarmRoot, 2, true, false);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    EXPECT_EQ(campaign()->state(), CampaignStopped);
    EXPECT_EQ(campaign()->getError(), CampaignNoError);
    EXPECT_EQ(campaign()->stopAcupFilePath(), sd(tc_c_readerAlarmDir + "/A_stop.acup"));
}

// A campaign whose state file cannot be decoded is still listed, marked as not valid and carrying
// the error, so the user of the list can see it.
TEST_F(NxCampaignReaderAlarmTest, UndecodableStateFileIsAContentError)
{
    cardFile(tc_c_readerAlarmDir + "/A_start.acs", "not json");
    walk(tc_c_readerAlarmRoot, 2, true, false);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    EXPECT_FALSE(campaign()->valid());
    EXPECT_EQ(campaign()->getError(), CampaignContentError);
}

} // namespace NxCampaignReaderAlarmTestCases

namespace NxCampaignReaderAlarmTestCases {

TEST_F(NxCampaignReaderAlarmTest, ACutLogIsReadUpToItsLastWholeAlarm)
{
    // A log as the recording leaves it, its end taken by a cut: every whole alarm is shown.
    cardFile(tc_c_readerAlarmDir + "/A_start.acs", stateDocument("CUT", false));
    QJsonObject log{{QStringLiteral("AlarmDescription_RO"), QJsonObject{{QStringLiteral("Version"), 1}}}};
    // QJsonObject keeps its keys sorted. With five padded digits the alarms lie in the text in the
    // order of their numbers, after the description, so a cut takes the last ones first.
    for (int n = 1; n <= 4; ++n)
        log.insert(QStringLiteral("AlarmNum%1").arg(n, 5, 10, QLatin1Char('0')),
                   record(tc_c_readerAlarmStart + unsigned(10 * n), 1000000000LL, NxConf::CHANNEL_L1));
    const QByteArray whole = QJsonDocument(log).toJson(QJsonDocument::Indented);
    std::vector<int> ends; // where each alarm's member ends
    // The last closing brace before the key of alarm n belongs to alarm n-1. Adding one gives the
    // length of text that just includes that brace.
    for (int n = 2; n <= 4; ++n)
        ends.push_back(whole.lastIndexOf('}', whole.indexOf(QStringLiteral("AlarmNum%1").arg(n, 5, 10, QLatin1Char('0')).toLatin1())) + 1);
    // No key follows the last alarm. The indented text ends with a brace and a line break, so
    // searching back from size - 3 steps over the document's own brace and finds that of alarm 4.
    ends.push_back(whole.lastIndexOf('}', whole.size() - 3) + 1);
    walk(tc_c_readerAlarmRoot, 2, true, false);
    ASSERT_EQ(reader->getCampaignCount(), 1);
    // Besides the whole text, one cut takes just the document's closing brace and line break,
    // which must cost no alarm. Ten bytes end inside the first key, so none can be read.
    std::vector<int> cuts{int(whole.size()), int(whole.size()) - 2, 10};
    for (int end : ends)
        for (int d : {-1, 0, 1, 2, 40})
            cuts.push_back(end + d);
    for (int cut : cuts) {
        SCOPED_TRACE(cut);
        cardFile(tc_c_readerAlarmDir + "/A.kx", whole.left(cut));
        walk(tc_c_readerAlarmDir, 1, false, true);
        int expected = 0;
        // An alarm counts when its closing brace lies within the cut. A cut one byte short of the
        // second end gives 1, and a cut at that end gives 2.
        for (int end : ends)
            expected += end <= cut ? 1 : 0;
        EXPECT_EQ(campaign()->getAlarmCount(), expected);
    }
}

} // namespace NxCampaignReaderAlarmTestCases
