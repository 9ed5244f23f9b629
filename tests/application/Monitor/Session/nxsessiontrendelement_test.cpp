// Trend campaigns on the card, their descriptors made by the recording side's descriptor
// writer and their data files with its header and footer records, opened as trend session
// elements: which folders are levels, where each value lies, what each kind of measure
// reads, aggregates over a finer level and the damaged files that must not load.
#include "../nxmonitortestfixture.h"
#include "Common/nxmonitconstants.h"
#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxconftrendserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/Session/nxsessiontrendelement.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "nxtestlog.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace NxMonit;

namespace NxSessionTrendElementTestCases {

// 2024-03-05 10:00:00 UTC, a 2-hour boundary.
constexpr unsigned tc_c_trendT0 = 1709632800u;
// The common layout fills these 64 bytes exactly: the time block takes 0 to 15, the averages 16 to
// 31, the minima 32 to 47 and the maxima 48 to 63. A test that puts one more field at 60 therefore
// shares the bytes of N's maximum; anything further needs a larger record size.
constexpr unsigned tc_c_trendRecord = 64;
// The datapoint of the value tests, room for 25 harmonic and 25 interharmonic ranks.
constexpr unsigned tc_c_trendWide = 320;

// A record layout given as its descriptor entries.
class TrendTestLayout : public NxSerializer::NxObjectSerializer {
public:
    explicit TrendTestLayout(QJsonObject fields) : m_fields(std::move(fields)) {}
    int read(QJsonObject const&) override { return 5; }
    void write(QJsonObject& json) const override
    {
        // Merges the entries into the object the descriptor writer hands in, so keys already there
        // under other names stay. QJsonObject iterates in sorted key order, whatever order a test
        // inserted the fields in.
        for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
            json.insert(it.key(), it.value());
    }

private:
    QJsonObject m_fields;
};

QJsonObject trendOffset(int offset)
{
    return QJsonObject{{"Format", "float"}, {"Offset", offset}};
}

// Four channels at offset, offset + 4, ...
QJsonObject trendChannels(int offset)
{
    // Each channel is one 4-byte float, so an offset of 16 gives 16, 20, 24 and 28, and the next
    // block can begin at 32.
    return QJsonObject{{"L1", trendOffset(offset)},
                       {"L2", trendOffset(offset + 4)},
                       {"L3", trendOffset(offset + 8)},
                       {"N", trendOffset(offset + 12)}};
}

// The time block as written: "UtcEnd" at 8, the datapoint's time stamp.
QJsonObject trendUtc()
{
    // A time takes 8 bytes, seconds then nanoseconds. The tests write the seconds at 0 and 8 and,
    // where fractions matter, the nanoseconds at 4 and 12.
    return QJsonObject{{"Utc", QJsonObject{{"Format", "timespec32"}, {"Name", "Utc"}, {"Offset", 0}}},
                       {"UtcEnd", QJsonObject{{"Format", "timespec32"}, {"Name", "UtcEnd"}, {"Offset", 8}}}};
}

// "Vrms" with its average at 16 and minimum at 32, maximum at 48 of L1 to N.
QJsonObject trendVrms()
{
    return QJsonObject{{"Vrms", trendChannels(16)}, {"VrmsMin", trendChannels(32)}, {"VrmsMax", trendChannels(48)}};
}

// One datapoint under construction. The setters return the record so that fields can be chained,
// and fields that are not set stay zero.
struct TrendRecord {
    // Larger than the widest record size used here, 320. dataFile() cuts it to the level's size,
    // so the same record serves every layout.
    QByteArray bytes = QByteArray(512, '\0');
    TrendRecord& f(int at, float v)
    {
        // Copied as raw bytes in the host's byte order, which also allows an unaligned offset.
        // Nothing checks the offset: it must be at most 508. data() detaches a shared QByteArray
        // first, so writing to a copied record leaves its source unchanged.
        std::memcpy(bytes.data() + at, &v, 4);
        return *this;
    }
    TrendRecord& u(int at, quint32 v)
    {
        std::memcpy(bytes.data() + at, &v, 4);
        return *this;
    }
};

// A level: the descriptor by the descriptor writer, data files with the file header and
// footer records.
struct TrendLevel {
    QString folder;
    QJsonObject fields;
    // Goes both into the descriptor and into the header of each data file, so the two agree unless
    // a test overwrites one of them afterwards.
    unsigned recordSize = tc_c_trendRecord;
    // One inner vector for each data file, in writing order. The reading order comes from the file
    // names, not from this order.
    std::vector<std::vector<TrendRecord>> files;
    QStringList fileNames; // default 0001.trd, 0002.trd, ...
};

// A test calls writeCampaign() for the documents and then writeLevel() for each level, on the same
// directory with a trailing slash. The helpers only add or overwrite files: levels written earlier
// to a directory stay, and some tests build on that. Paths are those the loader is given; direct
// QFile and QDir calls need m_root.host() to reach the real file.
class NxSessionTrendElementTest : public NxTest::MonitorLogTest {
protected:
    void writeJson(QString const& path, QJsonObject const& json)
    {
        m_root.writeFile(path, QJsonDocument(json).toJson());
    }

    // The campaign's documents as the trend recording writes them; period its
    // "IntegrationPeriod" text, start the time of the start document.
    void writeCampaign(QString const& dir, QString const& period, unsigned start = tc_c_trendT0)
    {
        // The marker file is empty; its name carries the campaign name that the other documents
        // share. No stop document is written, so the end of a campaign has to come from its
        // datapoints.
        m_root.writeFile(dir + "TREND01.icp", "");
        QJsonObject ssi;
        NxConf::NxConfSsiSerializer().write(ssi);
        writeJson(dir + "TREND01.ssi", ssi);
        QJsonObject profile;
        NxConf::NxConfTrendSerializer().write(profile);
        writeJson(dir + "TREND01.trup", profile);
        NxConf::NxConfProgTrend state;
        state.setName(QStringLiteral("TREND01"));
        state.setAggregationPeriod(NxConf::AGGREGATION_1S);
        state.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(start, 0), 0));
        state.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(start + 7200, 0), 0));
        QJsonObject json;
        state.write(json);
        // The state is serialized with a 1 s aggregation and only the "Value" text is then
        // replaced, which keeps the other keys of the object. This allows periods such as "120s"
        // or "0s2" without going through the enumeration.
        QJsonObject p = json.value("IntegrationPeriod").toObject();
        p.insert("Value", period);
        json.insert("IntegrationPeriod", p);
        writeJson(dir + "TREND01_start.trs", json);
    }
    void writeLevel(QString const& dir, TrendLevel const& level)
    {
        const QString folder = dir + level.folder + "/";
        // Declared before the descriptor writer, which receives its address, so the layout
        // outlives the writer.
        const TrendTestLayout layout(level.fields);
        NxWriterReaderStorage::NxWriterJsonBinary descriptor;
        descriptor.buildSerializer(&layout, level.recordSize);
        // The descriptor is named after its folder, "10s/10s.trdd" for example. The QByteArray
        // copies the bytes, so the file content does not depend on the writer's container
        // afterwards.
        m_root.writeFile(folder + level.folder + ".trdd",
                         QByteArray(reinterpret_cast<char const*>(descriptor.container()->getData()),
                                    int(descriptor.getSizeContainer())));
        for (size_t k = 0; k < level.files.size(); ++k) {
            // Names given by the test are used first; any file beyond them gets its position as
            // four digits, so the first is "0001.trd". Mixing both is possible, but the names then
            // decide the reading order.
            const QString name = k < size_t(level.fileNames.size())
                                     ? level.fileNames[int(k)]
                                     : QStringLiteral("%1.trd").arg(k + 1, 4, 10, QLatin1Char('0'));
            m_root.writeFile(folder + name, dataFile(level.files[k], level.recordSize));
        }
    }
    // Builds a whole data file in memory: header, records cut to the record size, footer. No
    // records give a file of just 16 + 8 bytes, and a record size of 0 drops the payload while the
    // header still counts the records. The damage tests rely on both.
    static QByteArray dataFile(std::vector<TrendRecord> const& records, unsigned recordSize)
    {
        QByteArray payload;
        for (TrendRecord const& r : records)
            payload += r.bytes.left(int(recordSize));
        NxTools::NxBinaryFiles::NxHeaderBinaryFile header(QStringLiteral(".trd"));
        header.resetHeader();
        header.setPayloadSize(recordSize);
        header.setPayloadNumber(unsigned(records.size()));
        const QByteArray head = header.toByteArray();
        using NxTools::NxCrc::NxCrc32;
        NxTools::NxBinaryFiles::NxFooterBinaryFile footer;
        footer.setPayloadNumber(unsigned(records.size()));
        // The checksum runs over the payload first, from 0, and its result seeds the run over the
        // header. The header must therefore have its final size and count before it is turned into
        // bytes, and swapping the two runs gives another value.
        footer.setCrc(NxCrc32::calculate(head.constData(), head.size(),
                                         NxCrc32::calculate(payload.constData(), payload.size(), 0)));
        return head + payload + footer.toByteArray();
    }
    // count datapoints of the period from T0, V1 = 230 + i, V2 = 231, V3 = 232, VN = 1.
    static std::vector<TrendRecord> vrmsRecords(unsigned count, unsigned period, unsigned from = 0)
    {
        std::vector<TrendRecord> out;
        // The index is absolute, so value and time both follow it across files: (2, 10, 3) gives
        // V1 of 233 and 234, ending at T0 + 40 s and T0 + 50 s. Records split over several files
        // thus show their intended position in the values.
        for (unsigned i = from; i < from + count; ++i) {
            TrendRecord r;
            r.u(0, tc_c_trendT0 + i * period).u(8, tc_c_trendT0 + (i + 1) * period);
            r.f(16, 230.0f + float(i)).f(20, 231.0f).f(24, 232.0f).f(28, 1.0f);
            r.f(32, 220.0f + float(i)).f(48, 240.0f + float(i));
            out.push_back(r);
        }
        return out;
    }
    QJsonObject vrmsFields() const { return QJsonObject{{"Utc", trendUtc()}, {"Vrms", trendVrms()}}; }
};

TEST_F(NxSessionTrendElementTest, FolderNamesGiveTheLevels)
{
    // The third column is the number of the level expected. The same folder can change its meaning
    // with the campaign's period: "120s" is level 0 when the period is 120 s and no level when it
    // is 1 s. "Level" counts only with the period "0s2".
    struct Case {
        const char* folder;
        const char* period;
        int level; // -1: not a level folder
    } const cases[] = {
        {"0s2", "1s", 1},    {"3s", "1s", 2},     {"10s", "1s", 3}, {"60s", "1s", 4},    {"1m", "1s", 4},
        {"90s", "1s", 5},    {"600s", "1s", 6},   {"10m", "1s", 6}, {"900s", "1s", 7},   {"15m", "1s", 7},
        {"7200s", "1s", 8},  {"2h", "1s", 8},     {"1s", "1s", 0},  {"120s", "120s", 0}, {"120s", "1s", -1},
        {"Level", "0s2", 0}, {"Level", "1s", -1},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " at " + c.period);
        // A directory of its own for each case, since a level left by the case before would load
        // as well.
        const QString dir = QStringLiteral("/tmp/SD/6103/Trend/C%1/").arg(n++);
        writeCampaign(dir, c.period);
        writeLevel(dir, {c.folder, vrmsFields(), tc_c_trendRecord, {vrmsRecords(3, 1)}, {}});
        NxSessionTrendElement e;
        EXPECT_EQ(e.LoadFromDir(dir), c.level >= 0);
        // Runs one past the last level, 8, so that a folder filed under a wrong number shows up,
        // and so does an answer for a level that does not exist. For -1 all ten must be absent.
        for (unsigned l = 0; l <= 9; ++l)
            EXPECT_EQ(e.IsLevelLoaded(TrendAggFileType(l)), int(l) == c.level) << l;
        if (c.level >= 0) {
            EXPECT_EQ(e.GetTrendOriginalAggregation(), c.level);
            EXPECT_EQ(e.GetNumDatapoints(), 3);
        }
    }
}

TEST_F(NxSessionTrendElementTest, HeaderAndFooterSizesBoundTheDatapointsOfAFile)
{
    // A file holds (size - header - footer) / datapoint size datapoints: one of exactly that
    // many bytes holds 3, one byte less 2. The descriptor writer's own sizes: a 16-byte header,
    // an 8-byte footer, as the data file's records are.
    const auto loadedCount = [&](QString const& dir, QByteArray const& file, QJsonObject const* descriptor) {
        // Rewriting the level restores the writer's own descriptor, so a descriptor put there by
        // an earlier call does not carry over. The replacements for descriptor and data file have
        // to come after it.
        writeLevel(dir, {"1s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(3, 1)}, {}});
        if (descriptor != nullptr)
            writeJson(dir + "1s/1s.trdd", *descriptor);
        m_root.writeFile(dir + "1s/0001.trd", file);
        NxSessionTrendElement e;
        // -1 keeps a level that fails to load apart from one that loads with a wrong count.
        if (!e.LoadFromDir(dir))
            return -1;
        // Datapoint 1 is present whether 3 or 2 are counted. Its value lies at byte 16 + 64 + 16 =
        // 96 of the file in every case, so reading 231 also shows that the descriptor's header
        // size changes the count but not where the records begin.
        SampleAvailability a = SaNotAvailable;
        EXPECT_FLOAT_EQ(float(e.GetValueFromDatapoint(TaftIntegrationPeriod, 1, ChanMeas(ChanPhase1, MeasVrms, 1),
                                                      AmmAverage, a)),
                        231.0f);
        return e.GetNumDatapoints(TaftIntegrationPeriod);
    };
    const QByteArray written = dataFile(vrmsRecords(3, 1), tc_c_trendRecord);
    const QString dir = QStringLiteral("/tmp/SD/6103/Trend/H/");
    writeCampaign(dir, "1s");
    EXPECT_EQ(loadedCount(dir, written, nullptr), 3);
    // The file has 16 + 3 * 64 + 8 = 216 bytes. One less leaves 215 - 24 = 191 bytes for
    // datapoints, which is 2 whole ones.
    EXPECT_EQ(loadedCount(dir, written.left(written.size() - 1), nullptr), 2);

    // The writer's descriptor with other sizes. Without "Size" the header is 8 bytes, without
    // "Footer" the footer 16; a "Size" of -4 reads 0, one given as text is not read.
    writeLevel(dir, {"1s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(3, 1)}, {}});
    QJsonObject own;
    ASSERT_TRUE(NxJsonReader::ReadJSONFromFile(dir + "1s/1s.trdd", own));
    // Makes sure that the header section holds more than its size, so that removing "Size" below
    // still leaves a section to read.
    ASSERT_TRUE(own.value("Header").toObject().contains("Struct"));
    const auto resized = [&own](QJsonValue header, QJsonValue footer) {
        // Works on a copy, so each case starts from the writer's descriptor. An undefined header
        // value removes only the "Size" key, whereas an undefined footer value removes the whole
        // "Footer" section.
        QJsonObject d = own;
        QJsonObject h = d.value("Header").toObject();
        if (header.isUndefined())
            h.remove("Size");
        else
            h.insert("Size", header);
        d.insert("Header", h);
        if (footer.isUndefined()) {
            d.remove("Footer");
        } else {
            QJsonObject f = d.value("Footer").toObject();
            f.insert("Size", footer);
            d.insert("Footer", f);
        }
        return d;
    };
    struct Case {
        const char* what;
        QJsonObject descriptor;
        int bytesOfHeaderAndFooter;
    } const cases[] = {
        {"no sizes", resized(QJsonValue::Undefined, QJsonValue::Undefined), 8 + 16},
        {"sizes of -4", resized(-4, -4), 0},
        {"a header of 20, a footer size as text", resized(20, "8"), 20 + 16},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        const QString other = QStringLiteral("/tmp/SD/6103/Trend/H%1/").arg(n++);
        writeCampaign(other, "1s");
        // The records from the file's own header on, cut or padded.
        const int exact = c.bytesOfHeaderAndFooter + 3 * int(tc_c_trendRecord);
        // The three cases need 216, 192 and 228 bytes. The second cuts the 216 written bytes, the
        // third pads them with 12 zeros. Even the file of 192 bytes still contains datapoint 1,
        // which ends at byte 144.
        QByteArray file = written.left(exact);
        file.append(QByteArray(exact - file.size(), '\0'));
        EXPECT_EQ(loadedCount(other, file, &c.descriptor), 3);
        EXPECT_EQ(loadedCount(other, file.left(exact - 1), &c.descriptor), 2);
    }
    // No room for one datapoint beyond the header and footer: the level does not load.
    EXPECT_EQ(loadedCount(dir, written.left(24), nullptr), -1);
}

TEST_F(NxSessionTrendElementTest, TheFilesOfALevelReadInNameOrder)
{
    // Files named B, a and C read a, B, C: the values of the datapoints 0 to 5 follow them.
    const QString sorted = QStringLiteral("/tmp/SD/6103/Trend/S/");
    writeCampaign(sorted, "1s");
    // The order must ignore case. Sorting by character code would give B, C, a, and datapoint 0
    // would then read 233 instead of 230.
    writeLevel(sorted, {"10s",
                        vrmsFields(),
                        tc_c_trendRecord,
                        {vrmsRecords(2, 10, 3), vrmsRecords(3, 10, 0), vrmsRecords(1, 10, 5)},
                        {"B.trd", "a.trd", "C.trd"}});
    const ChanMeas v1(ChanPhase1, MeasVrms, 1);
    NxSessionTrendElement s;
    ASSERT_TRUE(s.LoadFromDir(sorted));
    EXPECT_EQ(s.GetNumDatapoints(Taft10s), 6);
    SampleAvailability a = SaNotAvailable;
    for (unsigned n = 0; n < 6; ++n)
        EXPECT_FLOAT_EQ(float(s.GetValueFromDatapoint(Taft10s, n, v1, AmmAverage, a)), 230.0f + float(n)) << n;

    // A short last file holds none and moves none.
    m_root.writeFile(sorted + "10s/D.trd", QByteArray(10, '\0'));
    // A new element has to load the directory, since the added file is to be seen at load time. D
    // sorts last, so a wrong count for its 10 bytes would show as a datapoint 6.
    NxSessionTrendElement shortFile;
    ASSERT_TRUE(shortFile.LoadFromDir(sorted));
    EXPECT_EQ(shortFile.GetNumDatapoints(Taft10s), 6);
    for (unsigned n = 0; n < 6; ++n)
        EXPECT_FLOAT_EQ(float(shortFile.GetValueFromDatapoint(Taft10s, n, v1, AmmAverage, a)), 230.0f + float(n))
            << n;
    EXPECT_EQ(shortFile.GetValueFromDatapoint(Taft10s, 6, v1, AmmAverage, a), F_NA_VALUE);
}

TEST_F(NxSessionTrendElementTest, DamagedLevelsDoNotLoad)
{
    // Each damage is applied to a level that is otherwise complete, so the one change is the
    // reason for the failed load. The functions receive the level's folder, not the campaign's.
    struct Case {
        const char* what;
        std::function<void(QString const&)> damage;
    } const cases[] = {
        {"no data file", [&](QString const& f) { QFile::remove(m_root.host(f + "0001.trd")); }},
        {"a first file of header and footer only",
         [&](QString const& f) { m_root.writeFile(f + "0001.trd", dataFile({}, tc_c_trendRecord)); }},
        {"a first file shorter than its header",
         [&](QString const& f) { m_root.writeFile(f + "0001.trd", QByteArray(5, '\0')); }},
        {"a datapoint size of 0",
         [&](QString const& f) {
             // The descriptor still says 64 here while the file's header says 0, and the log line
             // expected below shows that the header's size is the one checked. The 200 extra bytes
             // make the file long enough for three records of 64, so it cannot be refused for
             // being short.
             m_root.writeFile(f + "0001.trd", dataFile(vrmsRecords(2, 1), 0) + QByteArray(200, 'x'));
         }},
        {"less than one datapoint",
         [&](QString const& f) {
             QByteArray bytes = dataFile(vrmsRecords(1, 1), tc_c_trendRecord);
             // Removing 10 of the 88 bytes leaves 78 - 24 = 54 for datapoints, less than the 64
             // that one needs, although the header still announces a record.
             bytes.remove(30, 10);
             m_root.writeFile(f + "0001.trd", bytes);
         }},
        {"no descriptor", [&](QString const& f) { QFile::remove(m_root.host(f + "1s.trdd")); }},
        {"a descriptor that is no JSON", [&](QString const& f) { m_root.writeFile(f + "1s.trdd", "{\"Payload\":"); }},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QStringLiteral("/tmp/SD/6103/Trend/D%1/").arg(n++);
        writeCampaign(dir, "1s");
        writeLevel(dir, {"1s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(2, 1)}, {}});
        c.damage(dir + "1s/");
        // Created before the load so that the messages of loading are captured, and anew for each
        // case so that the count starts at zero.
        NxTest::LogLines lines("NxSessionTrendElement");
        NxSessionTrendElement e;
        EXPECT_FALSE(e.LoadFromDir(dir));
        EXPECT_FALSE(e.IsLevelLoaded(TaftIntegrationPeriod));
        EXPECT_EQ(e.GetNumDatapoints(TaftIntegrationPeriod), 0);
        // Starts as available, so the check below shows that the call itself sets it back.
        SampleAvailability a = SaAvailable;
        EXPECT_EQ(e.GetValueFromDatapoint(TaftIntegrationPeriod, 0, ChanMeas(ChanPhase1, MeasVrms, 1), AmmAverage, a),
                  F_NA_VALUE);
        EXPECT_EQ(a, SaNotAvailable);
        if (std::string(c.what) == "a datapoint size of 0") {
            EXPECT_EQ(lines.count("invalid m_numBytesPerDatapoint[taft] 0"), 1);
        }
    }
}

// Records that end by the campaign's start are another trend's, which the board handed first:
// left out, at every level and across files; the campaign's datapoints begin with its own
// first, ended after the start even within its second. With none of its own, no level loads.
TEST_F(NxSessionTrendElementTest, RecordsEndedByTheStartAreNotTheCampaigns)
{
    struct Case {
        const char* folder;
        unsigned periodMs;
        unsigned startAfterT0; // seconds
        unsigned records;      // from T0, the first four in the first file
        int own;               // datapoints left; 0: nothing of its own
        unsigned firstEndMs;   // end of the first one kept, after T0
    } const cases[] = {
        {"3s", 3000, 9, 10, 7, 12000},  // three ended by the start, one exactly at it
        {"3s", 3000, 10, 10, 7, 12000}, // the one across the start ends after it: kept
        {"0s2", 200, 1, 10, 5, 1200},   // within the start's second, to the nanosecond
        {"3s", 3000, 0, 10, 10, 3000},  // a campaign from the first record keeps them all
        {"3s", 3000, 60, 10, 0, 0},     // all before the start
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " from T0 + " + std::to_string(c.startAfterT0));
        const QString dir = QStringLiteral("/tmp/SD/6103/Trend/S%1/").arg(n++);
        writeCampaign(dir, "1s", tc_c_trendT0 + c.startAfterT0);
        // With the first four records in one file, the case that drops five loses the whole first
        // file and one record of the second, so the skipping has to carry on across files.
        std::vector<std::vector<TrendRecord>> files(2);
        for (unsigned i = 0; i < c.records; ++i) {
            const unsigned long long begin = i * c.periodMs, end = begin + c.periodMs;
            TrendRecord r;
            // Start and end are split into seconds and nanoseconds. Record 5 of the 200 ms level
            // runs from 1000 to 1200 ms and ends at T0 + 1 s and 200000000 ns: comparing whole
            // seconds with a start at T0 + 1 s would drop it wrongly.
            r.u(0, tc_c_trendT0 + unsigned(begin / 1000)).u(4, unsigned(begin % 1000) * 1000000u);
            r.u(8, tc_c_trendT0 + unsigned(end / 1000)).u(12, unsigned(end % 1000) * 1000000u);
            // The value carries the record's index, so the first value read tells how many records
            // were left out.
            r.f(16, 200.0f + float(i));
            files[i < 4 ? 0 : 1].push_back(r);
        }
        writeLevel(dir, {c.folder, vrmsFields(), tc_c_trendRecord, files, {}});
        const TrendAggFileType level = c.periodMs == 200 ? Taft200ms : Taft3s;
        NxSessionTrendElement e;
        EXPECT_EQ(e.LoadFromDir(dir), c.own > 0);
        EXPECT_EQ(e.IsLevelLoaded(level), c.own > 0);
        EXPECT_EQ(e.GetNumDatapoints(level), c.own);
        NxTimeAndOffset end;
        EXPECT_EQ(e.GetLastRecordEnd(end), c.own > 0);
        if (c.own == 0)
            continue;
        // In the first case the records ending at 3, 6 and 9 s go, so 3 are skipped and datapoint
        // 0 must read 203.
        const unsigned skipped = c.records - unsigned(c.own);
        SampleAvailability a = SaNotAvailable;
        EXPECT_FLOAT_EQ(float(e.GetValueFromDatapoint(level, 0, ChanMeas(ChanPhase1, MeasVrms, 1), AmmAverage, a)),
                        200.0f + float(skipped));
        EXPECT_EQ(a, SaAvailable);
        const NxTimeAndOffset first = e.GetDatapoint(level, 0, ChanMeas(ChanPhase1, MeasVrms, 1), a).timestamp();
        EXPECT_EQ(first.nUTCSec, quint64(tc_c_trendT0 + c.firstEndMs / 1000));
        EXPECT_EQ(first.nNanoSec, quint64(c.firstEndMs % 1000) * 1000000u);
        // Leaving out the first records must not move the end: it stays that of the last record
        // written, T0 + 30 s for ten records of 3 s.
        EXPECT_EQ(end.nUTCSec, quint64(tc_c_trendT0 + c.records * c.periodMs / 1000));
    }
}

TEST_F(NxSessionTrendElementTest, HarmonicRangesFundamentalAndFlagsAreFiled)
{
    // Ranks 3, 5, 7, 9 at G, G + 4, G + 8, G + 12.
    const QJsonObject vh{
        {"V-h", QJsonObject{{"L1", QJsonObject{{"Offset", 100}, {"FirstHarm", 2}, {"LastHarm", 9}, {"Odd", 1}}}}}};
    NxSessionTrendElement e;
    // Decoding works on an element that has loaded nothing, which allows the offsets to be checked
    // without files.
    e.DecodeTRDD_HarmonicAnglesHARMS(MeasurementType(47), vh, Taft3s, false);
    quint64 p = 0;
    for (quint32 r = 0; r <= 10; ++r) {
        const bool filed = r >= 3 && r <= 9 && r % 2 == 1;
        EXPECT_EQ(
            e.GetOffsetWithinDatapointHarmonic(Taft3s, ChanMeas(ChanPhase1, MeasurementType(47), r), HarmonicValue, p),
            filed)
            << r;
        if (filed) {
            // Only the filed ranks take a slot, so the step is 4 bytes for two ranks: rank 9 lies
            // at 100 + 4 * 6 / 2 = 112. The even FirstHarm of 2 gets no slot, and rank 3 is at the
            // offset itself.
            EXPECT_EQ(p, 100u + 4 * (r - 3) / 2) << r;
        }
    }
    // Loaded, the series and its ranks are available.
    {
        const QString dir = QStringLiteral("/tmp/SD/6103/Trend/V/");
        writeCampaign(dir, "1s");
        QJsonObject fields = vrmsFields();
        fields.insert("V-h", vh);
        // The record is widened to 128 bytes because the four ranks end at 116, beyond the common
        // 64.
        writeLevel(dir, {"1s", fields, 128, {vrmsRecords(1, 1)}, {}});
        NxSessionTrendElement loaded;
        ASSERT_TRUE(loaded.LoadFromDir(dir));
        EXPECT_TRUE(loaded.MeasIsAvailable(MeasurementType(47), TaftIntegrationPeriod));
        for (quint32 r = 1; r <= 10; ++r)
            EXPECT_EQ(loaded.HarmonicNumIsIncluded(ChanMeas(ChanPhase1, MeasurementType(47), r), TaftIntegrationPeriod),
                      r >= 3 && r <= 9 && r % 2 == 1)
                << r;
    }

    // "Fund" files rank 1 from firmware 1.10 on (minor 9 and later); the ranges of the keys
    // after it skip rank 1 without a slot for it.
    const QJsonObject withFund{
        {"V-hFund", QJsonObject{{"L1", QJsonObject{{"Offset", 96}}}}},
        {"V-hMax", QJsonObject{{"L1", QJsonObject{{"Offset", 200}, {"FirstHarm", 1}, {"LastHarm", 3}}}}}};
    for (bool recent : {true, false}) {
        SCOPED_TRACE(recent ? "1.10" : "1.8");
        // The version is set before the campaign is written, since writeCampaign() serializes the
        // ssi document along with the others.
        ASSERT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->ssi(false)->setNxappVersion(
                      recent ? NxConf::NxSoftwareVersioning(1, 10, 0) : NxConf::NxSoftwareVersioning(1, 8, 0)),
                  0);
        const QString dir = QStringLiteral("/tmp/SD/6103/Trend/F%1/").arg(recent);
        writeCampaign(dir, "1s");
        QJsonObject fields = vrmsFields();
        fields.insert("V-h", withFund);
        writeLevel(dir, {"1s", fields, 256, {vrmsRecords(1, 1)}, {}});
        NxSessionTrendElement f;
        ASSERT_TRUE(f.LoadFromDir(dir));
        // Gives the offset, or -1 when the rank is not filed, so that both outcomes can be
        // compared in one expression.
        const auto at = [&](quint32 rank, HarmonicSubType hst) {
            quint64 q = 0;
            return f.GetOffsetWithinDatapointHarmonic(TaftIntegrationPeriod,
                                                      ChanMeas(ChanPhase1, MeasurementType(47), rank), hst, q)
                       ? qint64(q)
                       : -1;
        };
        EXPECT_EQ(at(1, HarmonicValue), recent ? 96 : -1);
        EXPECT_EQ(at(1, HarmonicRms), recent ? 96 : -1);
        // The range starts at 200 and names ranks 1 to 3. With rank 1 skipped, ranks 2 and 3 lie
        // at 200 and 204; without the skip, ranks 1 to 3 lie at 200, 204 and 208. "V-hFund" sorts
        // before "V-hMax", so it is met first.
        EXPECT_EQ(at(1, HarmonicAngleMax), recent ? -1 : 200);
        EXPECT_EQ(at(2, HarmonicAngleMax), recent ? 200 : 204);
        EXPECT_EQ(at(3, HarmonicAngleMax), recent ? 204 : 208);
    }

    // "Flag" at 200: V flags of phases 1 to 3 and N, A flags, U flags.
    NxSessionTrendElement g;
    g.DecodeTRDD_Disturbance(MeasurementType(78), QJsonObject{{"Offset", 200}}, Taft3s);
    const struct {
        int m;
        ChanIndexType c;
        qint64 at;
    } flags[] = {{78, ChanPhase1, 200},  {78, ChanPhase2, 212},  {78, ChanPhase3, 224},  {78, ChanNeutral, 236},
                 {100, ChanPhase1, 204}, {100, ChanPhase2, 216}, {100, ChanPhase3, 228}, {100, ChanNeutral, 240},
                 {99, ChanPhase1, 208},  {99, ChanPhase2, 220},  {99, ChanPhase3, 232}};
    // Each phase holds its V, A and U flag of 4 bytes in turn, so phase n begins at 200 + 12 * (n
    // - 1): the U flag of phase 3 is at 200 + 24 + 8 = 232. N follows with V and A only, hence the
    // refusal checked after the loop.
    for (auto const& fl : flags) {
        ASSERT_TRUE(g.GetOffsetWithinDatapoint(Taft3s, ChanMeas(fl.c, MeasurementType(fl.m), 1), AmmAverage, p))
            << fl.m << " " << int(fl.c);
        EXPECT_EQ(qint64(p), fl.at) << fl.m << " " << int(fl.c);
    }
    EXPECT_FALSE(g.GetOffsetWithinDatapoint(Taft3s, ChanMeas(ChanNeutral, MeasurementType(99), 1), AmmAverage, p));
}

TEST_F(NxSessionTrendElementTest, ScheduleProfileAndMonitoredDivisionsFollowTheLevels)
{
    // No valid start in the document: the first level's first time; no stop document: the
    // first time plus the datapoints' intervals.
    const QString dir = QStringLiteral("/tmp/SD/6103/Trend/P/");
    // A start 100 seconds after 1970 does not count as valid, which forces the fallback to the
    // datapoints. It also lies before all the records, so none is left out.
    writeCampaign(dir, "1s", 100);
    QJsonObject withU2 = vrmsFields();
    withU2.insert("u2", QJsonObject{{"Unbn", QJsonObject{{"Offset", 60}}}});
    writeLevel(dir, {"3s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(4, 3)}, {}});
    // Only this coarser level records the unbalance. The profile and the monitored divisions must
    // therefore look at both levels, not just at the finest one.
    writeLevel(dir, {"600s", withU2, tc_c_trendRecord, {vrmsRecords(2, 600)}, {}});
    NxSessionTrendElement e;
    ASSERT_TRUE(e.LoadFromDir(dir));
    EXPECT_EQ(e.GetTrendOriginalAggregation(), Taft3s);
    EXPECT_EQ(e.GetTrendOriginalAggregationSeconds_0For200ms(), 3);
    EXPECT_EQ(e.GetStartTime().nUTCSec, quint64(tc_c_trendT0 + 3));
    // Counted from the first time stamp, which is itself the end of a datapoint: T0 + 3 + 4 * 3 =
    // T0 + 15, one interval after the last stored end at T0 + 12.
    EXPECT_EQ(e.GetEndTime().nUTCSec, quint64(tc_c_trendT0 + 3 + 4 * 3));
    EXPECT_EQ(e.GetSearchName(), "TREND01");
    // Every configuration of the profile is the union of the two levels', each read from the
    // profile of a campaign of that level alone.
    NxTrendSetupConfigurationElement alone[2];
    const char* const levels[2] = {"3s", "600s"};
    for (int k = 0; k < 2; ++k) {
        const QString one = QStringLiteral("/tmp/SD/6103/Trend/P%1/").arg(levels[k]);
        writeCampaign(one, "1s", 100);
        writeLevel(one, {levels[k], k == 0 ? vrmsFields() : withU2, tc_c_trendRecord, {vrmsRecords(2, 3)}, {}});
        NxSessionTrendElement single;
        ASSERT_TRUE(single.LoadFromDir(one));
        NxTrendSetupConfigurationElement const* c = single.GetConfigProfile().GetTrendSetup().GetConfigurationFrom1(1);
        ASSERT_NE(c, nullptr);
        alone[k] = *c;
    }
    NxTrendSetupConfigurationElement expected = alone[0];
    expected.AddToQuantities(alone[1]);
    // Proves that the second level really adds something. If both configurations were equal, the
    // comparisons below would pass without a union being made.
    EXPECT_NE(expected, alone[0]);
    for (unsigned k = 1; k <= 4; ++k) {
        NxTrendSetupConfigurationElement const* c = e.GetConfigProfile().GetTrendSetup().GetConfigurationFrom1(k);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(*c, expected) << k;
        EXPECT_TRUE(c->m_measIncluded[21]) << k;
    }
    EXPECT_TRUE(e.checkTypeMonitored(DIV_VRMS));
    EXPECT_TRUE(e.checkTypeMonitored(DIV_UNBALANCE));
    EXPECT_FALSE(e.checkTypeMonitored(DIV_FREQUENCY));
    EXPECT_FALSE(e.checkTypeMonitored(DIV_ARMS));
    EXPECT_TRUE(e.checkTypeMonitored(DIV_NONE));

    // Nothing is loaded here: a decoded descriptor with an "Hz" field is enough for the division
    // to count as monitored.
    NxSessionTrendElement hz;
    hz.DecodeTRDDMap(QJsonObject{{"Payload", QJsonObject{{"Struct", QJsonObject{{"Hz", QJsonObject{{"Offset", 4}}}}}}}},
                     Taft3s);
    EXPECT_TRUE(hz.checkTypeMonitored(DIV_FREQUENCY));
}

// A loaded level with data files of 10 and 5 datapoints of the given fields.
class NxSessionTrendValuesTest : public NxSessionTrendElementTest {
protected:
    // Writes 15 datapoints of 3 s and loads them into m_element, which the test bodies then read
    // through value(). The fill function receives the index over both files, 0 to 14.
    void load(QJsonObject const& fields, std::function<void(TrendRecord&, unsigned)> fill)
    {
        std::vector<std::vector<TrendRecord>> files(2);
        for (unsigned i = 0; i < 15; ++i) {
            TrendRecord r;
            r.u(8, tc_c_trendT0 + (i + 1) * 3);
            // Called after the time stamp is set, so a test may overwrite it as well.
            fill(r, i);
            files[i < 10 ? 0 : 1].push_back(r);
        }
        writeCampaign(m_dir, "1s");
        writeLevel(m_dir, {"3s", fields, tc_c_trendWide, files, {}});
        ASSERT_TRUE(m_element.LoadFromDir(m_dir));
    }
    // The availability is passed through by reference; a test that expects a change sets it to the
    // opposite beforehand.
    double value(unsigned n, ChanMeas cm, SampleAvailability& a, AvgMinMaxType amm = AmmAverage)
    {
        return m_element.GetValueFromDatapoint(Taft3s, n, cm, amm, a);
    }
    const QString m_dir = QStringLiteral("/tmp/SD/6103/Trend/V/");
    NxSessionTrendElement m_element;
};

TEST_F(NxSessionTrendValuesTest, DatapointsAcrossFilesAndStoredMarkers)
{
    load(vrmsFields(), [](TrendRecord& r, unsigned i) {
        r.f(16, 200.0f + float(i));
        // Three ways of marking a missing value, one on each remaining channel: a NaN, the bit
        // pattern one below the largest float, and all bits set, which is also a NaN. The minimum
        // of L1 holds the largest float itself, a single bit away from the second marker, and must
        // still be read as a value.
        r.f(20, std::numeric_limits<float>::quiet_NaN());
        r.u(24, 0x7F7FFFFEu);
        r.u(28, 0xFFFFFFFFu);
        r.f(32, std::numeric_limits<float>::max());
    });
    int file = -1;
    quint64 p = 0;
    ASSERT_TRUE(m_element.GetOffsetAndFilenum(Taft3s, 12, ChanMeas(ChanPhase1, MeasVrms, 1), AmmAverage, file, p));
    EXPECT_EQ(file, 1);
    // Datapoint 12 is the third of the second file: the header of 16, two records of 320 and the
    // field's offset of 16 give 672.
    EXPECT_EQ(p, 16u + 2 * tc_c_trendWide + 16);
    SampleAvailability a = SaNotAvailable;
    EXPECT_FLOAT_EQ(float(value(12, ChanMeas(ChanPhase1, MeasVrms, 1), a)), 212.0f);
    EXPECT_EQ(a, SaAvailable);
    {
        NxTest::LogLines lines("NxSessionTrendElement");
        // Fifteen datapoints have the numbers 0 to 14, so 15 is the first one refused.
        EXPECT_EQ(value(15, ChanMeas(ChanPhase1, MeasVrms, 1), a), F_NA_VALUE);
        EXPECT_EQ(a, SaNotAvailable);
        EXPECT_EQ(lines.count("invalid data point num 15"), 1);
    }
    for (ChanIndexType c : {ChanPhase2, ChanPhase3, ChanNeutral}) {
        a = SaAvailable;
        EXPECT_EQ(value(3, ChanMeas(c, MeasVrms, 1), a), F_NA_VALUE) << int(c);
        EXPECT_EQ(a, SaNotAvailable) << int(c);
    }
    // The largest float of a measure without a range is a value.
    EXPECT_EQ(value(3, ChanMeas(ChanPhase1, MeasVrms, 1), a, AmmMin), double(std::numeric_limits<float>::max()));
    EXPECT_EQ(a, SaAvailable);

    // The datapoint with its stored time stamp; the computed one agrees.
    const NxDataPoint point = m_element.GetDatapoint(Taft3s, 12, ChanMeas(ChanPhase1, MeasVrms, 1), a);
    EXPECT_EQ(a, SaAvailable);
    EXPECT_FLOAT_EQ(point.value().toFloat(), 212.0f);
    EXPECT_EQ(point.timestamp().nUTCSec, quint64(tc_c_trendT0 + 13 * 3));
    // Computed as the first time plus twelve intervals, T0 + 3 + 12 * 3 = T0 + 39, the same as the
    // stored end of datapoint 12.
    EXPECT_EQ(m_element.GetTimeFieldForDatapoint(Taft3s, 12).nUTCSec, quint64(tc_c_trendT0 + 13 * 3));

    // Energies are never values; measures above 101 without a rule are refused.
    NxTest::LogLines lines("NxSessionTrendElement");
    for (int m : {156, 170, 192}) {
        a = SaAvailable;
        EXPECT_EQ(value(0, ChanMeas(ChanPhase1, MeasurementType(m), 1), a), F_NA_VALUE) << m;
        EXPECT_EQ(a, SaNotAvailable) << m;
    }
    EXPECT_EQ(lines.count("invalid measure"), 0);
    // Only the log matters here. 101 is the last measure accepted without a rule of its own, so
    // the first message must come from 150.
    value(0, ChanMeas(ChanPhase1, MeasurementType(101), 1), a);
    EXPECT_EQ(lines.count("invalid measure"), 0);
    value(0, ChanMeas(ChanPhase1, MeasurementType(150), 1), a);
    EXPECT_EQ(lines.count("invalid measure"), 1);
}

TEST_F(NxSessionTrendValuesTest, AFileCutAfterLoadingReadsNothingPastItsEnd)
{
    load(vrmsFields(), [](TrendRecord& r, unsigned i) { r.f(16, 200.0f + float(i)); });
    // The second file loses its last three datapoints and its footer.
    ASSERT_TRUE(QFile::resize(m_root.host(m_dir + "3s/0002.trd"), 16 + 2 * tc_c_trendWide));
    NxTest::LogLines lines("NxSessionTrendElement");
    SampleAvailability a = SaNotAvailable;
    // The file now ends at byte 656. Datapoint 11 has its value at 16 + 320 + 16 = 352 and still
    // reads; that of datapoint 12 would be at 672, where the read yields 0 of the 4 bytes.
    EXPECT_FLOAT_EQ(float(value(11, ChanMeas(ChanPhase1, MeasVrms, 1), a)), 211.0f);
    EXPECT_EQ(a, SaAvailable);
    EXPECT_EQ(value(12, ChanMeas(ChanPhase1, MeasVrms, 1), a), F_NA_VALUE);
    EXPECT_EQ(a, SaNotAvailable);
    EXPECT_EQ(lines.count("nActualRead 0 != nReadSize 4"), 1);
    // The count was fixed at loading, so 14 is still a valid number and the failure has to come
    // from the read. A time stamp of 0 shows that no part of the datapoint is handed out.
    const NxDataPoint point = m_element.GetDatapoint(Taft3s, 14, ChanMeas(ChanPhase1, MeasVrms, 1), a);
    EXPECT_EQ(a, SaNotAvailable);
    EXPECT_EQ(point.timestamp().nUTCSec, 0u);
}

TEST_F(NxSessionTrendValuesTest, FieldsThatDoNotFitTheDatapointAreNotRead)
{
    QJsonObject fields = vrmsFields();
    // Vrms L1 at the datapoint's last 2 bytes, the time stamp across its end.
    QJsonObject vrms = trendVrms();
    // A float at 318 would end at 322 and take its last two bytes from the next record. The
    // replacement leaves just L1 among the averages; minima and maxima stay as they were.
    vrms.insert("Vrms", QJsonObject{{"L1", trendOffset(int(tc_c_trendWide - 2))}});
    fields.insert("Vrms", vrms);
    QJsonObject utc = trendUtc();
    // A time of 8 bytes at 316 would end at 324. Its seconds alone would fit, so the check has to
    // cover the whole field.
    utc.insert("UtcEnd", QJsonObject{{"Offset", int(tc_c_trendWide - 4)}});
    fields.insert("Utc", utc);
    load(fields, [](TrendRecord& r, unsigned) { r.f(16, 230.0f); });
    SampleAvailability a = SaAvailable;
    EXPECT_EQ(value(0, ChanMeas(ChanPhase1, MeasVrms, 1), a), F_NA_VALUE);
    EXPECT_EQ(a, SaNotAvailable);
    const NxDataPoint point = m_element.GetDatapoint(Taft3s, 0, ChanMeas(ChanPhase1, MeasVrms, 1), a);
    EXPECT_EQ(a, SaNotAvailable);
    EXPECT_EQ(point.timestamp().nUTCSec, 0u);
}

TEST_F(NxSessionTrendValuesTest, DerivedValues)
{
    QJsonObject fields = vrmsFields();
    // u0 and Useqp; Useqz not recorded.
    fields.insert("u0", QJsonObject{{"Unbz", QJsonObject{{"Offset", 64}}}, {"Seqp", QJsonObject{{"Offset", 68}}}});
    // V-h ranks 1 to 25 from 72, V-ih ranks 1 to 25 from 172.
    fields.insert(
        "V-h",
        QJsonObject{{"V-h", QJsonObject{{"L1", QJsonObject{{"Offset", 72}, {"FirstHarm", 1}, {"LastHarm", 25}}}}}});
    fields.insert(
        "V-ih",
        QJsonObject{{"V-ih", QJsonObject{{"L1", QJsonObject{{"Offset", 172}, {"FirstHarm", 1}, {"LastHarm", 25}}}}}});
    // Datapoint 1 has Vrms 0; datapoint 2 misses rank 7 of V-h and of V-ih.
    load(fields, [](TrendRecord& r, unsigned i) {
        r.f(16, i == 1 ? 0.0f : 230.0f).f(20, 230.0f).f(24, 230.0f);
        r.f(64, 2.0f).f(68, 230.0f);
        for (int k = 1; k <= 25; ++k) {
            // Ranks fall with the square of their number, rank 3 being 230 / 9 = 25.56. Rank 1
            // equals Vrms, so percentages of either are the same here. V-h ends at 72 + 100 = 172,
            // where V-ih begins.
            const float h = k == 1 ? 230.0f : 230.0f / float(k * k);
            r.f(72 + 4 * (k - 1), (i == 2 && k == 7) ? std::numeric_limits<float>::quiet_NaN() : h);
            r.f(172 + 4 * (k - 1), (i == 2 && k == 7) ? std::numeric_limits<float>::quiet_NaN() : 0.5f * float(k));
        }
    });
    SampleAvailability a = SaNotAvailable;
    // Useqz recovered from u0 and Useqp.
    EXPECT_NEAR(value(0, ChanMeas(ChanNeutral, MeasurementType(56), 1), a), 4.6, 1e-5);
    // The zero sequence follows from the ratio: 2 % of 230 is 4.6.
    EXPECT_EQ(a, SaAvailable);
    // 113: rank value x 100 / Vrms; none at a Vrms of 0.
    EXPECT_NEAR(value(0, ChanMeas(ChanPhase1, MeasurementType(113), 3), a), 230.0 / 9 * 100 / 230, 1e-4);
    EXPECT_EQ(a, SaAvailable);
    EXPECT_EQ(value(1, ChanMeas(ChanPhase1, MeasurementType(113), 3), a), F_NA_VALUE);
    EXPECT_EQ(a, SaNotAvailable);

    // THD-N of V over ranks 1 to 25, and of the V interharmonics after a 100 % fundamental.
    m_element.SetIfTrendHasTHDN(Taft3s, 25);
    // The harmonic sum starts at rank 2, because rank 1 is the fundamental it is divided by. The
    // interharmonic sum starts at rank 1 and turns each rank into a percentage first: rank 1 gives
    // 0.5 * 100 / 230 = 0.217.
    double harmonics = 0, inter = 0;
    for (int k = 2; k <= 25; ++k)
        harmonics += std::pow(230.0 / (k * k), 2);
    for (int k = 1; k <= 25; ++k)
        inter += std::pow(0.5 * k * 100 / 230, 2);
    EXPECT_NEAR(value(0, ChanMeas(ChanPhase1, MeasurementType(132), 1), a), 100 * std::sqrt(harmonics) / 230, 1e-4);
    EXPECT_EQ(a, SaAvailable);
    EXPECT_NEAR(value(0, ChanMeas(ChanPhase1, MeasurementType(134), 1), a), std::sqrt(inter), 1e-4);
    EXPECT_EQ(a, SaAvailable);
    for (int m : {132, 134}) {
        // One missing rank makes the whole sum unavailable; a sum over the other ranks would read
        // too low without any sign of it.
        EXPECT_EQ(value(2, ChanMeas(ChanPhase1, MeasurementType(m), 1), a), F_NA_VALUE) << m;
        EXPECT_EQ(a, SaNotAvailable) << m;
    }
    EXPECT_TRUE(m_element.MeasIsAvailable(MeasurementType(132), Taft3s));
    EXPECT_TRUE(m_element.MeasIsAvailable(MeasurementType(134), Taft3s));
    EXPECT_FALSE(m_element.MeasIsAvailable(MeasurementType(130), Taft3s));

    // 40 harmonics on a V-h range ending at 25: no THD-N of V.
    NxSessionTrendElement forty;
    ASSERT_TRUE(forty.LoadFromDir(m_dir));
    // A fresh element on the same files, so the availability set for 25 ranks above has no part in
    // the answer.
    forty.SetIfTrendHasTHDN(Taft3s, 40);
    EXPECT_FALSE(forty.MeasIsAvailable(MeasurementType(132), Taft3s));
}

// Every harmonic rank reads 1: the THD-N of 127 interharmonics sums all of them.
class AllRanksTrendElement : public NxSessionTrendElement {
public:
    double GetValueFromDatapoint(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                 SampleAvailability& a) const override
    {
        // The distortion measures go to the base class, which fetches its ranks through this same
        // virtual method and so gets 1 for each. No harmonic fields are needed in the data files.
        if (cm.measType >= 130 && cm.measType <= 134)
            return NxSessionTrendElement::GetValueFromDatapoint(level, n, cm, amm, a);
        a = SaAvailable;
        return 1.0;
    }
};

TEST_F(NxSessionTrendElementTest, InterharmonicTHDNOf127RanksStaysInItsBuffer)
{
    const QString dir = QStringLiteral("/tmp/SD/6103/Trend/T/");
    writeCampaign(dir, "1s");
    writeLevel(dir, {"1s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(1, 1)}, {}});
    AllRanksTrendElement e;
    ASSERT_TRUE(e.LoadFromDir(dir));
    e.SetIfTrendHasTHDN(TaftIntegrationPeriod, 127);
    // The interharmonic ranks are taken as percentages already, so the 1 of each counts as 1 % and
    // the result has no factor of 100. With the fundamental in front, 128 values have to find
    // room.
    SampleAvailability a = SaNotAvailable;
    // 100 % fundamental then 127 ranks of 1 %.
    EXPECT_NEAR(
        e.GetValueFromDatapoint(TaftIntegrationPeriod, 0, ChanMeas(ChanPhase1, MeasurementType(134), 1), AmmAverage, a),
        std::sqrt(127.0), 1e-6);
    EXPECT_EQ(a, SaAvailable);
    // Ranks 2 to 127 are 126 values of 1 over a fundamental of 1, here scaled to percent: 100 *
    // sqrt(126).
    EXPECT_NEAR(
        e.GetValueFromDatapoint(TaftIntegrationPeriod, 0, ChanMeas(ChanPhase1, MeasurementType(132), 1), AmmAverage, a),
        100 * std::sqrt(126.0), 1e-6);
}

TEST_F(NxSessionTrendElementTest, LevelsAboveEightAnswerAsAbsent)
{
    const QString dir = QStringLiteral("/tmp/SD/6103/Trend/N/");
    writeCampaign(dir, "1s");
    writeLevel(dir, {"1s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(3, 1)}, {}});
    NxSessionTrendElement e;
    ASSERT_TRUE(e.LoadFromDir(dir));
    const ChanMeas v1(ChanPhase1, MeasVrms, 1);
    // 9 is the first number past the last level, 8; the others lie further out. Each method that
    // takes a level must refuse them before using the number as an index.
    for (int level : {9, 10, 255}) {
        SCOPED_TRACE(level);
        const auto l = TrendAggFileType(level);
        SampleAvailability a = SaAvailable;
        EXPECT_FALSE(e.MeasIsAvailable(MeasVrms, l));
        EXPECT_FALSE(e.HarmonicNumIsIncluded(ChanMeas(ChanPhase1, MeasurementType(47), 3), l));
        EXPECT_EQ(e.GetNumDatapoints(l), 0);
        EXPECT_EQ(e.GetValueFromDatapoint(l, 0, v1, AmmAverage, a), F_NA_VALUE);
        EXPECT_EQ(a, SaNotAvailable);
        a = SaAvailable;
        e.GetDatapoint(l, 0, v1, a);
        EXPECT_EQ(a, SaNotAvailable);
        MinMaxAvgType out, extremes;
        e.GetRangeOfDatapointRange(v1, 0, 2, l, &out, &extremes, false);
        EXPECT_FALSE(GetIsSaAvailable(out.dAvg));
        NxTimeAndOffset start, end;
        e.GetStartAndEndOfZoomLevel(l, start, end, true);
        EXPECT_FALSE(start.GetIsValidYear());
        EXPECT_FALSE(end.GetIsValidYear());
        EXPECT_FALSE(e.GetTimeFieldForDatapoint(l, 1).GetIsValidYear());
        TrendAggregationInfo info;
        info.level = l;
        info.ratio = 2;
        EXPECT_FALSE(GetIsSaAvailable(e.GetDatapointValueAtAggregation(info, 0, v1, a)));
        // This call stores something for a level, so the number must be refused on writing too.
        // The lookup that follows must still find nothing.
        e.SetIfTrendHasTHDN(l, 25);
        EXPECT_FALSE(e.MeasIsAvailable(MeasurementType(132), l));
    }
}

TEST_F(NxSessionTrendElementTest, ALevelLoadedTwiceKeepsTheSecondFolderOnly)
{
    const QString dir = QStringLiteral("/tmp/SD/6103/Trend/R/");
    writeCampaign(dir, "1s");
    std::vector<TrendRecord> first = vrmsRecords(3, 60), second = vrmsRecords(2, 60);
    for (TrendRecord& r : first)
        r.f(16, 100.0f);
    for (TrendRecord& r : second)
        r.f(16, 200.0f);
    // The first folder also records u0, which the second one does not.
    QJsonObject withU0 = vrmsFields();
    // The field is described in the first folder only, yet the second folder's records hold 3.0 at
    // the same place. An offset left over from the first descriptor would find a plausible value
    // there, so the leftover would be noticed.
    withU0.insert("u0", QJsonObject{{"Unbz", QJsonObject{{"Offset", 60}}}});
    for (TrendRecord& r : first)
        r.f(60, 2.0f);
    for (TrendRecord& r : second)
        r.f(60, 3.0f);
    // "1m" and "60s" are two names of the same level. Names sort as text, so "60s" is read second
    // and is the one to keep.
    writeLevel(dir, {"1m", withU0, tc_c_trendRecord, {first}, {}});
    writeLevel(dir, {"60s", vrmsFields(), tc_c_trendRecord, {second}, {}});
    NxSessionTrendElement e;
    ASSERT_TRUE(e.LoadFromDir(dir));
    EXPECT_EQ(e.GetNumDatapoints(Taft1min), 2);
    SampleAvailability a = SaNotAvailable;
    for (unsigned n = 0; n < 2; ++n)
        EXPECT_EQ(e.GetValueFromDatapoint(Taft1min, n, ChanMeas(ChanPhase1, MeasVrms, 1), AmmAverage, a), 200.0);
    // The first folder had three datapoints. A third one here would mean that its files were kept
    // next to those of the second.
    EXPECT_EQ(e.GetValueFromDatapoint(Taft1min, 2, ChanMeas(ChanPhase1, MeasVrms, 1), AmmAverage, a), F_NA_VALUE);
    quint64 p = 0;
    EXPECT_FALSE(e.GetOffsetWithinDatapoint(Taft1min, ChanMeas(ChanNeutral, MeasurementType(23), 1), AmmAverage, p));
    EXPECT_FALSE(e.MeasIsAvailable(MeasurementType(23), Taft1min));
}

TEST_F(NxSessionTrendElementTest, AggregationsChooseALevelAndCombineItsDatapoints)
{
    const QString dir = QStringLiteral("/tmp/SD/6103/Trend/A/");
    writeCampaign(dir, "1s");
    // The three levels cover different spans: 1200 s at 10 s, 1200 s at 600 s and 30 s at 1 s. The
    // number of aggregates therefore tells which level was chosen.
    writeLevel(dir, {"10s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(120, 10)}, {}});
    writeLevel(dir, {"600s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(2, 600)}, {}});
    writeLevel(dir, {"1s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(30, 1)}, {}});
    NxSessionTrendElement both;
    ASSERT_TRUE(both.LoadFromDir(dir));
    TrendAggregationInfo info;
    ASSERT_TRUE(both.GetTrendAggInfo(600, info));
    EXPECT_EQ(info.level, Taft10min);
    EXPECT_EQ(info.ratio, 1u);
    EXPECT_EQ(info.numAggregates, 2u);
    ASSERT_TRUE(both.GetTrendAggInfo(1, info));
    EXPECT_EQ(info.level, TaftIntegrationPeriod);
    EXPECT_EQ(info.numAggregates, 30u);
    // 10 s is longer than 7 s, which leaves the 1 s level. Its 30 datapoints make 4 whole
    // aggregates of 7, and the 2 left over are not counted.
    ASSERT_TRUE(both.GetTrendAggInfo(7, info));
    EXPECT_EQ(info.level, TaftIntegrationPeriod);
    EXPECT_EQ(info.ratio, 7u);
    EXPECT_EQ(info.numAggregates, 4u);
    EXPECT_EQ(both.GetTaftAndNumDatapoints(600), qMakePair(Taft10min, 1u));
    // Both 2 datapoints of 10 s and 20 of 1 s would make 20 s; the coarser level, with fewer
    // datapoints to combine, is expected.
    EXPECT_EQ(both.GetTaftAndNumDatapoints(20), qMakePair(Taft10s, 2u));

    // Without a data file the level no longer loads, so a new element has to make up 600 s from a
    // finer level: 60 datapoints of 10 s, twice. The 1 s level has only 30 datapoints, too few for
    // one aggregate.
    QFile::remove(m_root.host(dir + "600s/0001.trd"));
    NxSessionTrendElement fine;
    ASSERT_TRUE(fine.LoadFromDir(dir));
    ASSERT_TRUE(fine.GetTrendAggInfo(600, info));
    EXPECT_EQ(info.level, Taft10s);
    EXPECT_EQ(info.ratio, 60u);
    EXPECT_EQ(info.numAggregates, 2u);
    // Aggregate 1: the RMS of datapoints 60 to 119, V1 = 230 + i.
    double sum = 0;
    // The values run from 290 to 349. Their plain mean is 319.5 and their RMS about 319.97, far
    // enough apart for the tolerance of 0.001 to tell which one is computed.
    for (int i = 60; i < 120; ++i)
        sum += (230.0 + i) * (230.0 + i);
    SampleAvailability a = SaNotAvailable;
    EXPECT_NEAR(fine.GetDatapointValueAtAggregation(info, 1, ChanMeas(ChanPhase1, MeasVrms, 1), a), std::sqrt(sum / 60),
                1e-3);
    EXPECT_EQ(a, SaAvailable);

    // Ratio 3, aggregate 2: datapoints 6 to 8, stamped with datapoint 6.
    TrendAggregationInfo three;
    // Filled by hand: level and ratio are enough to locate an aggregate, and the number of
    // aggregates is left unset.
    three.level = Taft10s;
    three.ratio = 3;
    const NxDataPoint point = fine.GetDatapointAtAggregation(three, 2, ChanMeas(ChanPhase1, MeasVrms, 1), a);
    EXPECT_EQ(a, SaAvailable);
    EXPECT_EQ(point.timestamp().nUTCSec, quint64(tc_c_trendT0 + 7 * 10));
    // The point carries both results: average() is the RMS of the three, about 237.0014, while
    // value() is the first datapoint's own 236. The plain mean of 237 would miss the tolerance.
    EXPECT_NEAR(point.average(), std::sqrt((236.0 * 236 + 237.0 * 237 + 238.0 * 238) / 3), 1e-3);
    EXPECT_FLOAT_EQ(point.value().toFloat(), 236.0f);
    // The extremes of the datapoints themselves.
    MinMaxAvgType out, extremes;
    // The extremes come from the stored minima and maxima, 220 + 6 and 240 + 8, not from the
    // averages, which span only 236 to 238.
    fine.GetRangeOfDatapointRange(ChanMeas(ChanPhase1, MeasVrms, 1), 6, 8, Taft10s, &out, &extremes, false);
    EXPECT_NEAR(extremes.dMin, 226.0, 1e-4);
    EXPECT_NEAR(extremes.dMax, 248.0, 1e-4);

    // Nothing finer than 600 s: no level serves 10 s.
    const QString coarse = QStringLiteral("/tmp/SD/6103/Trend/Z/");
    writeCampaign(coarse, "1s");
    writeLevel(coarse, {"600s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(2, 600)}, {}});
    NxSessionTrendElement z;
    ASSERT_TRUE(z.LoadFromDir(coarse));
    // The structure still holds the level found above, so TaftNone shows that a failed search
    // overwrites it.
    EXPECT_FALSE(z.GetTrendAggInfo(10, info));
    EXPECT_EQ(info.level, TaftNone);
    EXPECT_EQ(z.GetTaftAndNumDatapoints(10), qMakePair(TaftNone, 1u));

    // One datapoint: start = end, one interval earlier with widen; 200 ms is not widened.
    const QString one = QStringLiteral("/tmp/SD/6103/Trend/O/");
    writeCampaign(one, "1s");
    writeLevel(one, {"10s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(1, 10)}, {}});
    // Its single record ends at T0 + 10 s like that of the 10 s level, so a start moved by any
    // interval would differ from the end.
    writeLevel(one, {"0s2", vrmsFields(), tc_c_trendRecord, {vrmsRecords(1, 10)}, {}});
    NxSessionTrendElement single;
    ASSERT_TRUE(single.LoadFromDir(one));
    for (bool widen : {false, true}) {
        NxTimeAndOffset start, end;
        single.GetStartAndEndOfZoomLevel(Taft10s, start, end, widen);
        EXPECT_EQ(end.nUTCSec, quint64(tc_c_trendT0 + 10));
        EXPECT_EQ(start.nUTCSec, quint64(tc_c_trendT0 + (widen ? 0 : 10)));
        single.GetStartAndEndOfZoomLevel(Taft200ms, start, end, widen);
        EXPECT_EQ(start, end);
    }
}

TEST_F(NxSessionTrendElementTest, AMonitoringSessionLoadsTheFirstTrendCampaignThatLoads)
{
    // The session's own documents are written by the monitoring serializers under other file
    // endings; the trend campaigns lie below its "Trend" folder, one folder each.
    const QString session = QStringLiteral("/tmp/SD/6103/Monitoring/M/");
    m_root.writeFile(session + "MONIT01.icp", "");
    QJsonObject ssi;
    NxConf::NxConfSsiSerializer().write(ssi);
    writeJson(session + "MONIT01.ssi", ssi);
    QJsonObject profile;
    NxConf::NxConfMonitorSerializer().write(profile);
    writeJson(session + "MONIT01.msup", profile);
    NxConf::NxConfProgMonitor state;
    state.setName(QStringLiteral("MONIT01"));
    state.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_trendT0, 0), 0));
    QJsonObject json;
    state.write(json);
    writeJson(session + "MONIT01_start.mss", json);
    // The first folder holds no level, the second one does.
    writeCampaign(session + "Trend/A/", "1s");
    // A sorts first and is complete except for its levels, so the session has to go on after a
    // failed campaign instead of giving up. The path checked below tells which one it took.
    writeCampaign(session + "Trend/B/", "1s");
    writeLevel(session + "Trend/B/", {"1s", vrmsFields(), tc_c_trendRecord, {vrmsRecords(4, 1)}, {}});
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(session));
    EXPECT_TRUE(s.GetTrendElement().IsLevelLoaded(TaftIntegrationPeriod));
    EXPECT_EQ(s.GetTrendElement().GetNumDatapoints(), 4);
    EXPECT_EQ(s.GetTrendElement().GetPathName(), session + "Trend/B/");

    NxSessionMonitoring without;
    // Only B's level folder goes; both campaigns keep their documents. The element is loaded after
    // the removal, so neither campaign has data to offer.
    QDir(m_root.host(session + "Trend/B/1s")).removeRecursively();
    // The session's documents load, but without trend data nothing is judged.
    EXPECT_FALSE(without.LoadFromDir(session));
    EXPECT_FALSE(without.GetTrendElement().IsLevelLoaded(TaftIntegrationPeriod));
    EXPECT_EQ(without.GetTrendElement().GetNumDatapoints(), 0);
}

} // namespace NxSessionTrendElementTestCases
