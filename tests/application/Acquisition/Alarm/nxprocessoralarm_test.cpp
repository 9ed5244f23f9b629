/*
 * Drives the alarm processor alone, without a measurement graph: frames made by hand go straight
 * into it, and the tests look at its status, its posted events and the files it leaves. Frame
 * times decide when a campaign begins and ends, while file work finishes later, so the tests wait
 * for events before they read the card. Several tests limit the card's room at a chosen moment and
 * check which documents and alarms survive. Campaigns are checked both from the raw files and
 * through the application's own campaign reader.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Alarm/nxalarmdetection.h"
#include "Acquisition/Alarm/nxprocessoralarm.h"
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Acquisition/Alarm/nxwriteralarm.h"
#include "Campaign/Alarm/nxcampaignalarm.h"
#include "Campaign/Alarm/nxcampaignreaderalarm.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "nxalarmtestsupport.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>

namespace NxProcessorAlarmTestCases {

using namespace NxAcquisition;
using namespace NxAlarmTest;

// Holds one processor with slot 0 set, a campaign whose start is already past at the first frame,
// and the helpers that feed frames, wait for the end and read the results.
class ProcessorAlarmTest : public NxTest::StorageTest {
protected:
    // The configuration is provided before the processor is made and taken away after it is gone.
    void SetUp() override
    {
        StorageTest::SetUp();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            configuration->hookUp(false)->setDistributionSystem(
                NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
            configuration->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
        }
        m_programmed.setName("ALARM01");
        // 10 s before ALARM_T0, 14:07:09, gives 14:06:59, the time found in the folder name of
        // m_campaign below. The two must be changed together.
        m_programmed.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(ALARM_T0 - 10, 0), 0));
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(ALARM_T0 + 3600, 0), 0));
        // Far above what the tests with few alarms reach, so that the count does not stop a
        // campaign unless a test lowers it.
        m_programmed.setNumMaxAlarm(1000);
        ASSERT_TRUE(QDir().mkpath(sd("6103")));
        // The closing slash matters: files() cuts this many characters off each path to get a
        // relative one.
        m_kind = sd("6103/Alarm/");
        m_campaign = m_kind + "2024-03-05_14h06m59+00h00/";
        m_processor = std::make_unique<NxProcessorAlarm>(nullptr, nullptr, &m_sink);
        m_processor->setAlarmConf(
            0, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER, 250.0f));
    }
    void TearDown() override
    {
        // The processor goes first, then the objects it left for deletion, then the card's folder,
        // and the configuration last.
        m_processor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageTest::TearDown();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    // Processing runs within this call, so the status can be checked right after it; events and
    // files come later and have to be waited for.
    bool feed(NxFrame frame) { return m_processor->process(frame); }
    // Waits until the processor is idle and the sink has been told of the stop. Both queues are
    // delivered on each try, since no event loop runs here. A stop event left from an earlier
    // campaign would satisfy the second condition too early.
    bool ended()
    {
        return waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents(&m_sink);
            return m_processor->statusAlarm() == RecIdle && m_sink.has(Nx::SUBMODE_STATUS, StatusRecordingStopped);
        });
    }
    // Every file under the kind folder, relative to it.
    QStringList files() const
    {
        QStringList out;
        QDirIterator it(m_kind, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next().mid(m_kind.size());
        out.sort();
        return out;
    }
    // A document that does not parse gives an empty object, so a check on one of its values fails
    // instead of crashing.
    QJsonObject json(QString const& path) { return QJsonDocument::fromJson(readAll(path)).object(); }
    // The event log as it is on the card, with no repair: the number of its alarms, or -1
    // when it is no whole document.
    int wholeLogAlarms()
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(readAll(m_campaign + "ALARM01.kx"), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return -1;
        EXPECT_TRUE(doc.object().contains("AlarmDescription_RO"));
        // The description is a member of the same object and is no alarm: four members mean three
        // alarms.
        return doc.object().size() - 1;
    }
    // The records of the event log, in their order.
    std::vector<NxAlarmTarget> records()
    {
        const QJsonObject doc = json(m_campaign + "ALARM01.kx");
        std::vector<NxAlarmTarget> out;
        // Keys are numbered from 1 with five digits: the twelfth is AlarmNum00012. The loop ends
        // at the first number missing.
        for (int n = 1; doc.contains(QStringLiteral("AlarmNum%1").arg(n, 5, 10, QLatin1Char('0'))); ++n) {
            NxSerializerAlarm s;
            EXPECT_EQ(s.read(doc.value(QStringLiteral("AlarmNum%1").arg(n, 5, 10, QLatin1Char('0'))).toObject()), 0);
            out.push_back(s.alarm());
        }
        // One more member than records, the description. A gap in the numbers or a foreign member
        // breaks this equality.
        EXPECT_EQ(int(out.size()) + 1, doc.size());
        return out;
    }
    static QString stopType(QJsonObject const& state)
    {
        return state.value("StatusStop").toObject().value("Value").toString();
    }
    // The campaign as the application's reader lists and loads it.
    struct ReadBack {
        // The counts and codes that start at -1 tell a value never read from a real 0: alarms = 0
        // means a campaign that was loaded and has none.
        int campaigns = 0;
        bool valid = false;
        int state = -1;
        int abort = -1;
        int error = -1;
        int alarms = -1;
    };
    // Reads in two passes: the first lists the campaigns of the kind folder, the second loads the
    // directory of the campaign found. When a pass fails, the values not yet read keep their
    // defaults.
    ReadBack readBack()
    {
        // The application's decoder of a record, as its alarm context installs it.
        NxCamp::NxCampaignReaderAlarm::installRecordDecoder(
            [](QJsonObject const& record, NxCamp::NxAlarmStruct* alarm) {
                NxSerializerAlarm serializer;
                // An unreadable record is reported as false, and the alarm is left unfilled.
                if (serializer.read(record) != 0)
                    return false;
                NxAlarmTarget const a = serializer.alarm();
                alarm->fill(a.StartTime, a.EndTime, a.Channel, a.AlarmType, a.ExtremumValue, a.InequalityDirection,
                            static_cast<uint8_t>(a.TypeOfEnding.value()), a.HarmonicOrder);
                return true;
            });
        ReadBack out;
        NxCamp::NxCampaignParser parser(m_root.host("/tmp/SD"));
        // The reader is given pointers to the parser and the remover, so both are declared before
        // it and outlive it.
        NxCamp::NxCampaignRemover remover;
        NxCamp::NxCampaignReaderAlarm reader(&parser, &remover);
        if (!reader.startParsing("/6103/Alarm", 2, false, true, false) || !waitFor([&] { return !reader.isParsing(); }))
            return out;
        out.campaigns = reader.getCampaignCount();
        // Null when there is no such campaign or it is of another kind; the number of campaigns is
        // then already in the result.
        auto* campaign = qobject_cast<NxCamp::NxCampaignAlarm*>(reader.getCampaign(0));
        if (campaign == nullptr)
            return out;
        out.valid = campaign->valid();
        out.state = campaign->state();
        out.abort = campaign->abort().value();
        if (!reader.startParsing(campaign->directory(), 2, false, false, true) ||
            !waitFor([&] { return !reader.isParsing(); }))
            return out;
        // The error and the number of alarms are taken only after the second pass.
        out.error = campaign->getError();
        out.alarms = campaign->getAlarmCount();
        return out;
    }

    NxConf::NxConfProgAlarm m_programmed;
    // Declared before the processor, so that it also outlives it should TearDown not run: the
    // processor posts to it.
    AlarmEventSink m_sink;
    QString m_kind;
    QString m_campaign;
    std::unique_ptr<NxProcessorAlarm> m_processor;
};

// The test's SD folder as a small card, full once `capacity` bytes are used (-1: the folder's
// own room); with `opens` the openings that check the room are refused too, as a full card does.
struct SmallCard {
    // The hook keeps a pointer to this object, which must therefore stay where it is until its
    // destructor takes the hook away.
    SmallCard(QString const& card, bool opens)
    {
        NxFileSystem::NxFileSystem::setRoomHook(
            [this, card](e_storagedevice device, int64_t bytes) {
                // Read once, so that both tests below see the same value even if the test changes
                // it meanwhile.
                const int64_t room = capacity;
                // The folder is measured again at each question. With 10000 bytes used and a
                // capacity of 10000 even one more byte is refused; removing a file of 300 bytes
                // makes room for 300. Other devices have no limit here.
                return device != NxFileSystem::SD_CARD || room < 0 || NxTest::bytesUnder(card) + bytes <= room;
            },
            opens);
    }
    ~SmallCard() { NxFileSystem::NxFileSystem::setRoomHook(nullptr); }
    // Atomic, so that a test may change it while file work is still under way.
    std::atomic<int64_t> capacity{-1};
};

// Another file fills the card after two alarms: the campaign stops as full, its stop
// documents on the card and every alarm logged before read by the reader.
// A campaign begun on a card with no room: its documents and its stops' reservations are
// refused as full, and it ends as full, without a card error for the reservations it never had.
TEST_F(ProcessorAlarmTest, ACampaignOnAFullCardEndsAsFullWithoutACardError)
{
    // Each question about the card's room is answered no, from before the start on.
    NxFileSystem::NxFileSystem::setRoomHook(
        [](e_storagedevice device, int64_t) { return device != NxFileSystem::SD_CARD; });
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 1000);
    // An object and not plain calls at the end: a failed ASSERT returns from the test at once, and
    // the hook and the limit would otherwise stay for the tests after it.
    struct Unhook {
        ~Unhook()
        {
            NxFileSystem::NxFileSystem::setRoomHook(nullptr);
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        }
    } unhook;
    // The start is accepted in spite of the full card; the lack of room is told later, by an
    // event.
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(200, 230.0f));
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&m_sink);
        return m_sink.count(Nx::SUBMODE_ERROR, ErrorMemoryFull) > 0;
    }));
    // As the recording controller does on it.
    m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(ended());
    // The full card may be told several times, but no other error may come with it.
    for (auto const& e : m_sink.events)
        if (e.subMode() == Nx::SUBMODE_ERROR)
            EXPECT_EQ(e.first(), int(ErrorMemoryFull)) << e.name().toStdString();
}

TEST_F(ProcessorAlarmTest, AFullCardStopsTheCampaignAsFullWithItsLoggedAlarmsRead)
{
    const QString card = m_root.host("/tmp/SD");
    SmallCard small(card, false);
    std::atomic<int64_t>& capacity = small.capacity;
    // Counts how often the event log was reported written. A test compares the number before and
    // after an alarm to know that this alarm's record is done.
    auto logWrites = [&] {
        int n = 0;
        for (auto const& e : m_sink.events)
            n += e.subMode() == Nx::SUBMODE_FILE_DONE && e.first() == FileWritten && e.name().endsWith(".kx");
        return n;
    };
    // The errors as text, for the message of a failed wait.
    auto errorsTold = [&] {
        std::string out;
        for (auto const& e : m_sink.events)
            if (e.subMode() == Nx::SUBMODE_ERROR)
                out += std::to_string(e.first()) + " " + e.name().toStdString() + "; ";
        return out;
    };
    auto fullTold = [&] { return m_sink.count(Nx::SUBMODE_ERROR, ErrorMemoryFull) > 0; };
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    long long ms = 0;
    int logged = 0;
    // Each pass makes one alarm on V1, 200 ms long, and waits until it is logged or the card is
    // told full. The third pass sets the limit to what is in use, so the log cannot grow any more;
    // the later ones are there in case the full card is not told at once.
    for (int alarm = 1; alarm <= 10 && !fullTold(); ++alarm) {
        if (alarm == 3)
            capacity = NxTest::bytesUnder(card);
        const int before = logWrites();
        feed(alarmFrame1a(ms += 200, 260.0f));
        feed(alarmFrame1a(ms += 200, 230.0f));
        ASSERT_TRUE(waitFor([&] {
            QCoreApplication::sendPostedEvents(&m_sink);
            return logWrites() > before || fullTold();
        })) << alarm
            << " " << errorsTold();
        // Counts only alarms whose log write came without a full card: if it is told in the third
        // pass, logged stays 2.
        if (!fullTold())
            logged = alarm;
    }
    ASSERT_TRUE(fullTold()) << "the full card is told";
    EXPECT_GE(logged, 1);
    // As the recording controller does on it.
    m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(ended());
    for (auto const& e : m_sink.events)
        if (e.subMode() == Nx::SUBMODE_ERROR)
            EXPECT_EQ(e.first(), int(ErrorMemoryFull)) << e.name().toStdString();
    // The limit is lifted before the campaign is read back.
    capacity = -1;
    std::string listing;
    QDirIterator it(m_kind, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        listing += it.fileName().toStdString() + " " + std::to_string(it.fileInfo().size()) + "; ";
        // Neither an empty document nor a leftover reservation may remain, hidden files included.
        EXPECT_GT(it.fileInfo().size(), 0) << it.filePath().toStdString();
        EXPECT_FALSE(it.fileName().endsWith(".tmp")) << it.filePath().toStdString();
    }
    SCOPED_TRACE(listing);
    EXPECT_EQ(stopType(json(m_campaign + "ALARM01_stop.acs")), "Memory Full");
    const ReadBack read = readBack();
    ASSERT_EQ(read.campaigns, 1);
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.state, NxCamp::CampaignStopped);
    EXPECT_EQ(read.abort, NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(read.error, NxCamp::CampaignNoError);
    // At least and not exactly: a record may have reached the card in the very pass in which it
    // was told full.
    EXPECT_GE(read.alarms, logged) << "every alarm logged before the card filled";
    EXPECT_EQ(wholeLogAlarms(), read.alarms);
}

// The card fills while an alarm is active on every phase of every slot, after none or two
// rounds of alarms were logged; the programmed end then ends the 120: every one of them is
// on the card beside the logged ones, read by the reader, and the stop is the date's, as
// nothing was lost. (They take more than the stop documents' own reservations set free.)
class ProcessorAlarmFullEndTest : public ProcessorAlarmTest, public ::testing::WithParamInterface<int> {};

// The two parameters differ in whether a log exists when the card fills: with 0 it has yet to be
// created, with 2 it has to grow.
TEST_P(ProcessorAlarmFullEndTest, AlarmsActiveWhenTheCardFillsAreLoggedAtTheProgrammedEnd)
{
    const QString card = m_root.host("/tmp/SD");
    const int before = GetParam();
    {
        SmallCard small(card, true);
        std::atomic<int64_t>& capacity = small.capacity;
        // Three phases on every slot: the 120 alarms above are 3 x 40. The sums below use the
        // constant, so they follow a change of the number of slots.
        constexpr int slotCount = NxAlarmDetection::SLOT_COUNT;
        // All slots get the same condition, so one crossing on V1 starts an alarm in each of them.
        for (int k = 0; k < slotCount; ++k)
            m_processor->setAlarmConf(uint8_t(k), alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C),
                                                            NxConf::ALARM_COMPARATOR_GREATER, 250.0f));
        // Delivers the waiting events first, then counts the files reported written whose name
        // ends so.
        auto written = [&](QString const& end) {
            QCoreApplication::sendPostedEvents(&m_sink);
            int n = 0;
            for (auto const& e : m_sink.events)
                n += e.subMode() == Nx::SUBMODE_FILE_DONE && e.first() == FileWritten && e.name().endsWith(end);
            return n;
        };
        ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
        long long ms = 0;
        feed(alarmFrame1a(ms += 200, 230.0f));
        // Only V1 crosses here, so a round adds one alarm per slot and not three.
        for (int k = 0; k < before; ++k) {
            feed(alarmFrame1a(ms += 200, 260.0f));
            feed(alarmFrame1a(ms += 200, 230.0f));
        }
        // Both reservations for the stop documents must be on the card before the limit is set:
        // their room is part of what the end relies on.
        ASSERT_TRUE(waitFor(
            [&] { return written(".tmp") == 2 && written("_start.acs") == 1 && written(".kx") >= (before ? 1 : 0); }));
        // V1, V2 and V3 all go over 250 V, and no later frame brings them back: these alarms are
        // still active when the limit falls on the next line.
        feed(alarmFrame1a(ms += 200, 262.0f, 263.0f, 264.0f));
        capacity = NxTest::bytesUnder(card);
        // The first frame at the programmed end.
        feed(alarmFrame1a(3600 * 1000LL + 200, 262.0f, 263.0f, 264.0f));
        // The test makes no call to stopAlarm: the date alone ends the campaign.
        ASSERT_TRUE(ended());
        capacity = -1;

        // Unlike the other tests on a full card, no error at all is allowed, since every record
        // found its place.
        for (auto const& e : m_sink.events)
            EXPECT_NE(e.subMode(), Nx::SUBMODE_ERROR) << e.first() << " " << e.name().toStdString();
        std::string listing;
        QDirIterator it(m_kind, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            listing += it.fileName().toStdString() + " " + std::to_string(it.fileInfo().size()) + "; ";
            EXPECT_GT(it.fileInfo().size(), 0) << it.filePath().toStdString();
            EXPECT_FALSE(it.fileName().endsWith(".tmp")) << it.filePath().toStdString();
        }
        SCOPED_TRACE(listing);
        EXPECT_EQ(stopType(json(m_campaign + "ALARM01_stop.acs")), "Date_Reached");
        const ReadBack read = readBack();
        ASSERT_EQ(read.campaigns, 1);
        EXPECT_EQ(read.abort, NxConf::STOP_TYPE_DATE_REACHED);
        EXPECT_EQ(read.error, NxCamp::CampaignNoError);
        // With 40 slots that is 0 + 120 = 120 alarms, or 80 + 120 = 200 after two rounds.
        EXPECT_EQ(read.alarms, before * slotCount + 3 * slotCount);
        EXPECT_EQ(wholeLogAlarms(), read.alarms);
    }
}

INSTANTIATE_TEST_SUITE_P(LoggedBefore, ProcessorAlarmFullEndTest, ::testing::Values(0, 2));

// The card is full when an alarm ends and the programmed end comes before the stop the
// full card asks for: the stop says the card was full, the alarms logged before are read.
TEST_F(ProcessorAlarmTest, AnAlarmLostForRoomMakesTheProgrammedEndAFullCardStop)
{
    const QString card = m_root.host("/tmp/SD");
    SmallCard small(card, true);
    std::atomic<int64_t>& capacity = small.capacity;
    // Unlike in the tests above, the events are delivered within the condition itself, so it can
    // be handed to waitFor as it is.
    auto fullTold = [&] {
        QCoreApplication::sendPostedEvents(&m_sink);
        return m_sink.count(Nx::SUBMODE_ERROR, ErrorMemoryFull) > 0;
    };
    auto logWritten = [&] {
        QCoreApplication::sendPostedEvents(&m_sink);
        for (auto const& e : m_sink.events)
            if (e.subMode() == Nx::SUBMODE_FILE_DONE && e.first() == FileWritten && e.name().endsWith(".kx"))
                return true;
        return false;
    };
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(200, 230.0f));
    feed(alarmFrame1a(400, 260.0f));
    feed(alarmFrame1a(600, 230.0f));
    // The first alarm must be in the log before the limit is set, as it is the one expected to be
    // read at the end.
    ASSERT_TRUE(waitFor(logWritten));
    capacity = NxTest::bytesUnder(card);
    // The second alarm is on V2, from 800 to 1000. Its record finds no room, which is the loss the
    // stop has to tell.
    feed(alarmFrame1a(800, 230.0f, 260.0f));
    feed(alarmFrame1a(1000, 230.0f, 230.0f));
    ASSERT_TRUE(waitFor(fullTold));
    // 200 ms past the programmed end. No stopAlarm is called, so "Memory Full" in the stop
    // document comes from the processor's own knowledge of the lost alarm.
    feed(alarmFrame1a(3600 * 1000LL + 200, 230.0f));
    ASSERT_TRUE(ended());
    capacity = -1;
    EXPECT_EQ(stopType(json(m_campaign + "ALARM01_stop.acs")), "Memory Full");
    const ReadBack read = readBack();
    EXPECT_EQ(read.abort, NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(read.error, NxCamp::CampaignNoError);
    EXPECT_EQ(read.alarms, 1) << "the alarm logged before the card filled";
    EXPECT_EQ(wholeLogAlarms(), 1);
    for (QString const& file : files())
        EXPECT_FALSE(file.endsWith(".tmp")) << file.toStdString();
}

// Another file fills the card between the start's acceptance and the first record: the room
// held from the start takes the campaign's documents and its stop, so the campaign is listed
// and opened, stopped as full, with no empty file or room of it left.
// With a trend running beside it (a monitoring session's), the trend's reservation on the card
// is counted against every other write: the room held takes the documents all the same.
class ProcessorAlarmFullAtStartTest : public ProcessorAlarmTest, public ::testing::WithParamInterface<bool> {};

// Limits the room twice: once when the processor holds its reservation, and again when the first
// documents have been written from it. The alarm that follows then has no room for a log.
TEST_P(ProcessorAlarmFullAtStartTest, FullBeforeTheFirstRecordStopsAsFullWithTheCampaignListed)
{
    const QString card = m_root.host("/tmp/SD");
    SmallCard small(card, true);
    std::atomic<int64_t>& capacity = small.capacity;
    // Takes back the trend's reservation and the fixed free figure at every way out of the test, a
    // failed ASSERT included, as both outlive the fixture.
    struct NoTrend {
        ~NoTrend()
        {
            NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
            NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        }
    } noTrend;
    // The card's free figure is fixed, so that the trend's reservation leaves a known room.
    constexpr int64_t free = 50000000;
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, free);
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    // The room held is a .tmp file in the kind folder, there before any frame is fed. Its size
    // must be above 0, and the marker must be written too, or the limit set next would count too
    // little.
    const bool held = waitFor([&] {
        const QFileInfoList rooms = QDir(m_kind).entryInfoList({"*.tmp"}, QDir::Files);
        return !rooms.isEmpty() && rooms.first().size() > 0 && QFileInfo(m_kind + "Alarm.icp").size() > 0;
    });
    EXPECT_TRUE(held) << "the room is held from the start";
    // The reservation is part of the bytes in use, so from here on nothing fits until the
    // processor gives it back.
    capacity = NxTest::bytesUnder(card);
    // 50000000 - 49999000 leaves 1000 bytes beside the trend. In the run without it the limit
    // above acts alone.
    if (GetParam())
        ASSERT_TRUE(NxFileSystem::NxFileSystem().setOffset(NxFileSystem::SD_CARD, free - 1000));
    // The first frame past the start opens the campaign: the start documents and the reservations
    // for the stop take the place of the room held.
    feed(alarmFrame1a(200, 230.0f));
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&m_sink);
        return m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, m_campaign + "ALARM01_start.acs") &&
               m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, m_campaign + "ALARM01_stop.acs.tmp");
    }));
    // The filler takes what the documents left of the room too.
    capacity = NxTest::bytesUnder(card);
    // One whole alarm on V1. Its record would create the log, and that is what brings the full
    // card to light.
    feed(alarmFrame1a(400, 260.0f));
    feed(alarmFrame1a(600, 230.0f));
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&m_sink);
        return m_sink.count(Nx::SUBMODE_ERROR, ErrorMemoryFull) > 0;
    }));
    // As the recording controller does on it.
    m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(ended());
    capacity = -1;
    const QString dir = "2024-03-05_14h06m59+00h00/ALARM01";
    // Seven files: the six documents of the campaign and the marker of the kind. There is no .kx,
    // as no record was kept, and no .tmp.
    EXPECT_EQ(files().join("; ").toStdString(),
              (QStringList{dir + ".icp", dir + ".ssi", dir + "_start.acs", dir + "_start.acup", dir + "_stop.acs",
                           dir + "_stop.acup", "Alarm.icp"})
                  .join("; ")
                  .toStdString());
    for (QString const& file : files())
        EXPECT_GT(QFileInfo(m_kind + file).size(), 0) << file.toStdString();
    EXPECT_EQ(stopType(json(m_campaign + "ALARM01_stop.acs")), "Memory Full");
    const ReadBack read = readBack();
    ASSERT_EQ(read.campaigns, 1) << "the campaign is listed";
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.abort, NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(read.error, NxCamp::CampaignNoError);
    // The campaign is read as one without alarms, not as a damaged one: the missing log is no
    // error.
    EXPECT_EQ(read.alarms, 0);
}

INSTANTIATE_TEST_SUITE_P(TrendBeside, ProcessorAlarmFullAtStartTest, ::testing::Bool());

// The parameter is the number of bytes left free on the card when the first alarm comes.
class ProcessorAlarmNoRoomTest : public ProcessorAlarmTest, public ::testing::WithParamInterface<int> {};

// The card has no room, or room for the log's opening only, when the first alarm ends: the
// campaign stops as full and leaves no empty log.
TEST_P(ProcessorAlarmNoRoomTest, TheFirstAlarmOnAFullCardLeavesNoEmptyLog)
{
    const QString card = m_root.host("/tmp/SD");
    SmallCard small(card, true);
    std::atomic<int64_t>& capacity = small.capacity;
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(200, 230.0f));
    // The start document and both reservations for the stop must be complete first; a write still
    // under way would take from the few bytes left below.
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&m_sink);
        return m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, m_campaign + "ALARM01_start.acs") &&
               m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, m_campaign + "ALARM01_stop.acs.tmp") &&
               m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, m_campaign + "ALARM01_stop.acup.tmp");
    }));
    // With 0 nothing more fits; with 1000 a write of up to 1000 bytes is still accepted, so a log
    // can be begun and then fail.
    capacity = NxTest::bytesUnder(card) + GetParam();
    feed(alarmFrame1a(400, 260.0f));
    feed(alarmFrame1a(600, 230.0f));
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(&m_sink);
        return m_sink.count(Nx::SUBMODE_ERROR, ErrorMemoryFull) > 0;
    }));
    // As the recording controller does on it.
    m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MEMORY_FULL));
    ASSERT_TRUE(ended());
    capacity = -1;
    const QString dir = "2024-03-05_14h06m59+00h00/ALARM01";
    // The same seven files for both parameters: a log that was begun but holds no record is gone
    // as well.
    EXPECT_EQ(files().join("; ").toStdString(),
              (QStringList{dir + ".icp", dir + ".ssi", dir + "_start.acs", dir + "_start.acup", dir + "_stop.acs",
                           dir + "_stop.acup", "Alarm.icp"})
                  .join("; ")
                  .toStdString());
    EXPECT_EQ(stopType(json(m_campaign + "ALARM01_stop.acs")), "Memory Full");
    const ReadBack read = readBack();
    EXPECT_EQ(read.abort, NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(read.error, NxCamp::CampaignNoError);
    EXPECT_EQ(read.alarms, 0);
}

INSTANTIATE_TEST_SUITE_P(RoomLeft, ProcessorAlarmNoRoomTest, ::testing::Values(0, 1000));

TEST_F(ProcessorAlarmTest, ManualStopEndsActiveAlarmsAndWritesTheWholeCampaign)
{
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    // An accepted start only waits; the first frame past the start time makes it run, even though
    // that time was over before the call.
    EXPECT_EQ(m_processor->statusAlarm(), RecWaiting);
    feed(alarmFrame1a(0, 230.0f));
    EXPECT_EQ(m_processor->statusAlarm(), RecRunning);
    // The alarm on L1: over 250 V at 200, back below at 400. It ends by itself, before the stop.
    feed(alarmFrame1a(200, 260.0f));
    feed(alarmFrame1a(400, 230.0f));
    // V2 goes over and stays there, so this alarm is active when the stop comes.
    feed(alarmFrame1a(600, 230.0f, 261.0f));
    // Pending on L3: a second slot with a minimum duration is dropped at the stop.
    m_processor->setAlarmConf(1, alarmVrms(NxConf::NxPeriod(NxConf::PERIOD_10_12C), NxConf::ALARM_COMPARATOR_GREATER,
                                           250.0f, NxConf::ALARM_HYSTERESIS_2, 9));
    // L2 rises from 261 to 262 V, its extremum in the log. L3 starts an alarm in slot 0, while in
    // slot 1 the crossings have not lasted their 9 s and leave no record.
    feed(alarmFrame1a(800, 230.0f, 262.0f, 270.0f));
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    // The status changes within the call; the campaign is over only once its files are done.
    EXPECT_EQ(m_processor->statusAlarm(), RecStopping);
    ASSERT_TRUE(ended());

    EXPECT_EQ(files(),
              (QStringList{"2024-03-05_14h06m59+00h00/ALARM01.icp", "2024-03-05_14h06m59+00h00/ALARM01.kx",
                           "2024-03-05_14h06m59+00h00/ALARM01.ssi", "2024-03-05_14h06m59+00h00/ALARM01_start.acs",
                           "2024-03-05_14h06m59+00h00/ALARM01_start.acup", "2024-03-05_14h06m59+00h00/ALARM01_stop.acs",
                           "2024-03-05_14h06m59+00h00/ALARM01_stop.acup", "Alarm.icp"}));
    const QJsonObject stop = json(m_campaign + "ALARM01_stop.acs");
    EXPECT_EQ(stopType(stop), "Manual");
    EXPECT_EQ(stop.value("Name").toObject().value("Value").toString(), "ALARM01");
    EXPECT_FALSE(json(m_campaign + "ALARM01_stop.acup").isEmpty());
    EXPECT_FALSE(json(m_campaign + "ALARM01_start.acs").isEmpty());

    const std::vector<NxAlarmTarget> r = records();
    ASSERT_EQ(r.size(), 3u) << "L1 ended, L2 and L3 ended by the stop";
    // An ending of 1 is the threshold crossed back, 2 the manual stop. The later tests find 6 for
    // the programmed date and 8 for the maximum number.
    EXPECT_EQ(int(r[0].TypeOfEnding.value()), 1);
    EXPECT_EQ(r[0].StartTime, alarmAt(200));
    EXPECT_EQ(r[0].EndTime, alarmAt(400));
    EXPECT_EQ(int(r[1].TypeOfEnding.value()), 2);
    EXPECT_EQ(int(r[1].Channel.value()), 2);
    EXPECT_EQ(r[1].EndTime, alarmAt(800)) << "the last time examined";
    EXPECT_FLOAT_EQ(r[1].ExtremumValue, 262.0f);
    EXPECT_EQ(int(r[2].Channel.value()), 3);
    EXPECT_EQ(int(r[2].TypeOfEnding.value()), 2);

    // An alarm is told once, when it begins: the stop adds no notices for the two it ends.
    ASSERT_EQ(m_sink.alarms.size(), 3u) << "L1, L2, then L3 of slot 0";
    EXPECT_EQ(int(m_sink.alarms[0].Channel.value()), 1);
    EXPECT_EQ(m_sink.alarms[0].AlarmConfNum, 0);
    // The whole sequence is compared, so a status told twice or out of order fails as well.
    std::vector<int> status;
    for (auto const& e : m_sink.events)
        if (e.subMode() == Nx::SUBMODE_STATUS)
            status.push_back(e.first());
    EXPECT_EQ(status, (std::vector<int>{StatusStartAccepted, StatusRecordingStarted, StatusRecordingStopped}));
    EXPECT_TRUE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileFolderCreated));
    for (auto const& e : m_sink.events) {
        EXPECT_EQ(e.mode(), Nx::MODE_ALARM);
        EXPECT_NE(e.subMode(), Nx::SUBMODE_ERROR) << e.name().toStdString() << " " << e.first();
        if (e.first() == FileFolderCreated && e.subMode() == Nx::SUBMODE_FILE_DONE) {
            // The folder is told without its closing slash.
            EXPECT_EQ(e.name() + "/", m_campaign);
        }
        if (e.first() == StatusRecordingStopped && e.subMode() == Nx::SUBMODE_STATUS) {
            // The stop carries the time of the last frame examined, not the clock's time of the
            // call.
            EXPECT_EQ(e.time(), alarmAt(800));
        }
    }
}

// A stop right after the start: each reservation's close and its removal are both under
// way, and the campaign ends with the removals, not with those closes; each stop document
// waits for its reservation's room.
TEST_F(ProcessorAlarmTest, CampaignEndsOnlyOnceTheReservationsAreRemoved)
{
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    // The start documents' room, given back at the first record, lets them go first.
    NxTest::CompletionHold room(NxWriterReaderStorage::REMOVE);
    // The hold watches the writers that exist now, so it has to be set after the start and before
    // the frame that sets off the removal.
    for (QObject* writer : m_processor->findChildren<NxWriterReaderStorage::NxWriter*>())
        room.watch(writer);
    feed(alarmFrame1a(0, 230.0f));
    ASSERT_EQ(m_processor->statusAlarm(), RecRunning);
    // One removal is held: that of the room kept since the start.
    ASSERT_TRUE(waitFor([&] { return room.held() == 1; }));
    room.release();
    QCoreApplication::sendPostedEvents();
    // A new hold for the campaign's own writers, which were made after the first one was set.
    NxTest::CompletionHold hold(NxWriterReaderStorage::REMOVE);
    for (QObject* writer : m_processor->findChildren<NxWriterReaderStorage::NxWriter*>())
        hold.watch(writer);
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    const QString base = m_campaign + "ALARM01";
    // Every start document is closed and the event log's writer is gone; only the removals'
    // word is out.
    ASSERT_TRUE(waitFor([&] {
        // Deferred deletions are run on each try, as the log's writer counts as gone only once it
        // is really deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(&m_sink);
        for (char const* suffix : {".icp", ".ssi", "_start.acs", "_start.acup", "_stop.acs.tmp", "_stop.acup.tmp"})
            if (!m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, base + suffix))
                return false;
        // Two removals are held, one for each reservation of a stop document. With the log's
        // writer gone, nothing else is left to wait for.
        return hold.held() == 2 && m_processor->findChildren<NxWriterAlarm*>().isEmpty();
    }));
    // Everything queued is delivered before the checks: the campaign must still be stopping
    // because of the held removals, not because an event was waiting.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_processor->statusAlarm(), RecStopping);
    EXPECT_FALSE(m_sink.has(Nx::SUBMODE_STATUS, StatusRecordingStopped));
    // Each stop document needs the room of its reservation, so neither may be written while the
    // removal's completion is held back.
    EXPECT_FALSE(m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, base + "_stop.acs"));
    EXPECT_FALSE(m_sink.hasFile(Nx::SUBMODE_FILE_DONE, FileWritten, base + "_stop.acup"));
    // Once the removals are reported, the stop documents are written and the campaign can end.
    hold.release();
    ASSERT_TRUE(ended());
    EXPECT_FALSE(files().contains("2024-03-05_14h06m59+00h00/ALARM01_stop.acs.tmp"));
    EXPECT_FALSE(files().contains("2024-03-05_14h06m59+00h00/ALARM01_stop.acup.tmp"));
    EXPECT_TRUE(files().contains("2024-03-05_14h06m59+00h00/ALARM01_stop.acs"));
    EXPECT_TRUE(files().contains("2024-03-05_14h06m59+00h00/ALARM01_stop.acup"));
}

// The third ended alarm stops the campaign; the one still active is recorded after it.
TEST_F(ProcessorAlarmTest, MaximumNumberStopsTheCampaign)
{
    m_programmed.setNumMaxAlarm(3);
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    std::vector<NxConf::StopType> seen;
    // Records the reason given with each change to stopping; comparing the whole list also shows
    // that this change is told once.
    QObject::connect(m_processor.get(), &NxProcessorAlarm::newStatusRec,
                     [&](NxStatusRec s, NxConf::NxConfProgRec const& p) {
                         if (s == RecStopping)
                             seen.push_back(p.getStatusStop().value());
                     });
    long long t = 0;
    // V1 crosses and falls back in each round, while V2 stays at 260 V throughout. The third alarm
    // ends at 1200 and is the one that reaches the maximum.
    for (int k = 0; k < 3; ++k) {
        feed(alarmFrame1a(t += 200, 260.0f, 260.0f));
        feed(alarmFrame1a(t += 200, 230.0f, 260.0f));
    }
    // The stop takes effect within the feed of that frame, without a call to stopAlarm.
    EXPECT_EQ(m_processor->statusAlarm(), RecStopping);
    EXPECT_EQ(seen, std::vector<NxConf::StopType>{NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN});
    ASSERT_TRUE(ended());
    EXPECT_EQ(stopType(json(m_campaign + "ALARM01_stop.acs")), "Max Number Campaign");
    const std::vector<NxAlarmTarget> r = records();
    // Three alarms of L1 and the one of L2 that the stop ended: the maximum limits when the
    // campaign stops, not the number of records. The last began at 200 and carries the ending 8.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(int(r[3].Channel.value()), 2);
    EXPECT_EQ(int(r[3].TypeOfEnding.value()), 8);
    EXPECT_EQ(r[3].StartTime, alarmAt(200));
}

TEST_F(ProcessorAlarmTest, FutureStartWritesOnlyTheKindMarker)
{
    // A minute after the first frame. The two frames below would make an alarm, but they come
    // before the start and are not examined.
    m_programmed.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(ALARM_T0 + 60, 0), 0));
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(0, 260.0f));
    feed(alarmFrame1a(200, 230.0f));
    EXPECT_EQ(m_processor->statusAlarm(), RecWaiting);
    EXPECT_TRUE(m_sink.alarms.empty());
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
    EXPECT_EQ(files(), QStringList{"Alarm.icp"});
    // No campaign folder is made for a campaign that never began.
    EXPECT_TRUE(QDir(m_kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // An existing marker is not written again.
    const QDateTime written = QFileInfo(m_kind + "Alarm.icp").lastModified();
    // ended() would otherwise find the stop of the first campaign and not wait for the second.
    m_sink.events.clear();
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
    // The marker is already there, and a stop before the first record writes nothing else, so no
    // file may be reported at all.
    EXPECT_FALSE(m_sink.has(Nx::SUBMODE_FILE_DONE, FileWritten));
    EXPECT_EQ(QFileInfo(m_kind + "Alarm.icp").lastModified(), written);
}

TEST_F(ProcessorAlarmTest, CampaignWithoutAlarmHasNoEventLog)
{
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(0, 230.0f));
    // 240 V is above the nominal voltage but below the threshold of 250 V, so no alarm begins.
    feed(alarmFrame1a(200, 240.0f));
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
    // The log is created with the first record; the other documents do not depend on it.
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "ALARM01.kx"));
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "ALARM01_stop.acs"));
}

TEST_F(ProcessorAlarmTest, OtherFrameTypesAreRefused)
{
    NxTest::LogLines log("NxProcessorAlarm");
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(0, 230.0f));
    // Its content does not matter, as the frame is refused by its type. The 128 bytes are owned by
    // the frame and freed with it.
    auto* data = std::calloc(128, 1);
    EXPECT_FALSE(feed(NxFrame(NxFrameRaw::FRAME_5, data, [](void* p) { std::free(p); })));
    EXPECT_EQ(log.count("invalid frame type got Frame5 expected Frame0x"), 1);
    // The refusal touches neither the campaign nor the frames that follow: the next one still
    // starts an alarm.
    EXPECT_EQ(m_processor->statusAlarm(), RecRunning);
    EXPECT_TRUE(feed(alarmFrame1a(200, 260.0f)));
    EXPECT_EQ(m_sink.alarms.size(), 0u) << "posted, not yet delivered";
    QCoreApplication::sendPostedEvents(&m_sink);
    EXPECT_EQ(m_sink.alarms.size(), 1u);
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
}

TEST_F(ProcessorAlarmTest, RefusedStartLeavesTheRunningCampaign)
{
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(0, 230.0f));
    // It has no dates of its own: the running campaign is reason enough to refuse it.
    NxConf::NxConfProgAlarm other;
    other.setName("OTHER");
    EXPECT_FALSE(m_processor->startAlarm(other, m_kind));
    QCoreApplication::sendPostedEvents(&m_sink);
    // The refusal is told in two ways, by the returned value and by a posted error.
    ASSERT_TRUE(m_sink.has(Nx::SUBMODE_ERROR, ErrorBusy));
    EXPECT_EQ(m_processor->statusAlarm(), RecRunning);
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL)));
    ASSERT_TRUE(ended());
    // The refused start must not have replaced the name or settings of the campaign that goes on.
    EXPECT_EQ(json(m_campaign + "ALARM01_stop.acs").value("Name").toObject().value("Value").toString(), "ALARM01");
}

// A frame without a valid time stamp is skipped; the programmed stop ends the campaign as
// "Date_Reached", and an active alarm carries that ending.
TEST_F(ProcessorAlarmTest, InvalidStampIsSkippedAndTheStopDateEndsTheCampaign)
{
    // One second after ALARM_T0, so the frame stamped 1000 falls exactly on the end.
    m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(ALARM_T0 + 1, 0), 0));
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(0, 230.0f));
    feed(alarmFrame1a(200, 260.0f));
    // An ordinary frame whose end stamp is overwritten with the error time. Its 230 V would end
    // the active alarm if it were examined.
    NxFrame broken = alarmFrame1a(400, 230.0f);
    const Nx::NxTimeSpec error = Nx::ERROR_TIME;
    std::memcpy(static_cast<unsigned char*>(broken.data()) + ALARM_1A_TIME, &error, 8);
    // Skipped is not refused: the call still returns true, unlike for a foreign frame type.
    EXPECT_TRUE(feed(broken));
    EXPECT_EQ(m_processor->statusAlarm(), RecRunning);
    feed(alarmFrame1a(800, 262.0f));
    feed(alarmFrame1a(1000, 230.0f)); // at the stop: not examined
    EXPECT_EQ(m_processor->statusAlarm(), RecStopping);
    ASSERT_TRUE(ended());
    EXPECT_EQ(stopType(json(m_campaign + "ALARM01_stop.acs")), "Date_Reached");
    const std::vector<NxAlarmTarget> r = records();
    // A single record shows that the broken frame did not split the alarm in two.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(int(r[0].TypeOfEnding.value()), 6);
    // The alarm ends at the programmed stop, 1000, although the last frame examined was that of
    // 800.
    EXPECT_EQ(r[0].EndTime, alarmAt(1000));
    EXPECT_FLOAT_EQ(r[0].ExtremumValue, 262.0f);
    EXPECT_TRUE(json(m_campaign + "ALARM01.kx")
                    .value("AlarmNum00001")
                    .toObject()
                    .value("TypeOfEnding")
                    .toObject()
                    .value("Value") == QJsonValue("Date_Reached"));
}

TEST_F(ProcessorAlarmTest, ErrorStopWritesNoStopFiles)
{
    ASSERT_TRUE(m_processor->startAlarm(m_programmed, m_kind));
    feed(alarmFrame1a(0, 230.0f));
    feed(alarmFrame1a(200, 260.0f));
    // An active alarm is left at this stop. Unlike the other stops, it does not end and log it, so
    // no log is created.
    EXPECT_TRUE(m_processor->stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_ERROR)));
    ASSERT_TRUE(ended());
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "ALARM01_stop.acs"));
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "ALARM01_stop.acup"));
    EXPECT_FALSE(QFileInfo::exists(m_campaign + "ALARM01.kx")) << "no alarm is ended";
    // What was written at the first record stays on the card.
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "ALARM01_start.acs"));
}

TEST_F(ProcessorAlarmTest, ShutdownHookStopsAndDeletes)
{
    // No smart pointer owns it: after connectFinished the processor deletes itself. The QPointer
    // turns null when that happens.
    auto* processor = new NxProcessorAlarm(nullptr, nullptr, &m_sink);
    QPointer<NxProcessorAlarm> alive(processor);
    processor->connectFinished();
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return alive.isNull();
    })) << "idle: at once";

    // The same with an accepted campaign: the processor has to stop it first and is deleted only
    // after its end, without any call to stopAlarm here.
    processor = new NxProcessorAlarm(nullptr, nullptr, &m_sink);
    alive = processor;
    ASSERT_TRUE(processor->startAlarm(m_programmed, m_kind));
    processor->connectFinished();
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return alive.isNull();
    }));
}

} // namespace NxProcessorAlarmTestCases
