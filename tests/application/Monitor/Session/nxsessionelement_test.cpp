// Campaign folders written by the recording side's own serializers, opened as sessions: which
// documents a folder needs, which variant of each is read, the names a session gets, the
// sub-folder order and the defaults of a session kind that reads no data files.
#include "../nxmonitortestfixture.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/nxconfiguration.h"
#include "Monitor/Session/nxsessionelement.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"
#include "nxtestlog.h"

#include <QDir>
#include <QJsonDocument>

using namespace NxMonit;

namespace NxSessionElementTestCases {

// 2024-03-05 10:00:00 UTC.
constexpr unsigned tc_c_sessionT0 = 1709632800u;
// The trailing separator matters: without it S1 is taken for the start of a file name and the
// parent folder is searched.
const QString tc_c_sessionDir = QStringLiteral("/tmp/SD/6103/Monitoring/S1/");

NxTimeAndOffset sessionAt(quint64 seconds)
{
    NxTimeAndOffset t;
    t.nUTCSec = seconds;
    return t;
}

// A monitoring session that tells which state documents it was handed.
class SeenMonitoring : public NxSessionMonitoring {
public:
    void LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                    QJsonObject const& stop) override
    {
        // Records what it was given and then passes it on to the real class; without that last
        // call the start, end and schedule checked below would stay unset.
        ++calls;
        sawStart = hasStart;
        sawStop = hasStop;
        NxSessionMonitoring::LoadSearchSettingsFromJSON(hasStart, start, hasStop, stop);
    }
    int calls = 0;
    bool sawStart = false;
    bool sawStop = false;
};

// A session of any kind over the hour from 10:00, with the sub-folders it is asked to load.
class KindSession : public NxSessionElement {
public:
    explicit KindSession(DataType type) : m_type(type) {}
    DataType GetDataType() const override { return m_type; }
    NxTimeAndOffset GetStartTime() const override { return sessionAt(tc_c_sessionT0); }
    NxTimeAndOffset GetEndTime() const override { return sessionAt(tc_c_sessionT0 + 3600); }
    bool LoadASubDirectory(QString const& dir) override
    {
        // The visit is recorded before the result is chosen, so folders that fail to load are
        // listed too. Only 600s succeeds, which gives LoadSubDirs a mix of results.
        visited << dir;
        return dir.endsWith(QLatin1String("600s/"));
    }
    QStringList visited;

private:
    DataType m_type;
};

class NxSessionElementTest : public NxTest::MonitorLogTest {
protected:
    void writeJson(QString const& path, QJsonObject const& json)
    {
        m_root.writeFile(path, QJsonDocument(json).toJson());
    }
    void writeIdentity(QString const& path)
    {
        QJsonObject json;
        NxConf::NxConfSsiSerializer().write(json);
        writeJson(path, json);
    }
    // The live configuration's monitoring profile, at the nominal frequency.
    void writeProfile(QString const& path, bool is50Hz)
    {
        // This changes the live configuration that the serializer reads, so it must come before
        // the write. The value stays set afterwards, which is why each profile sets its own
        // frequency.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->nominal(false)->setNominalFreq(
            NxConf::NxNominalFreq(is50Hz ? NxConf::NOMINAL_FREQ_50HZ : NxConf::NOMINAL_FREQ_60HZ));
        QJsonObject json;
        NxConf::NxConfMonitorSerializer().write(json);
        writeJson(path, json);
    }
    // A state document of the session started at T0; with a stop, ended 3660 s later.
    void writeState(QString const& path, bool stopped)
    {
        // A local object, so writing a state document leaves the live configuration alone.
        NxConf::NxConfProgMonitor state;
        state.setName(QStringLiteral("MONIT01"));
        state.setStart(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_sessionT0, 0), 0));
        // The programmed stop, two hours after the start, differs on purpose from the actual one
        // at 3660 s, so a test can tell which of them became the session's end.
        state.setStopProgrammed(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_sessionT0 + 7200, 0), 0));
        if (stopped) {
            state.setStop(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(tc_c_sessionT0 + 3660, 0), 0));
            state.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        }
        QJsonObject json;
        state.write(json);
        writeJson(path, json);
    }
    // The documents named by the suffixes, as the monitoring recording writes them.
    void writeCampaign(QString const& dir, QString const& base, QStringList const& suffixes)
    {
        // The suffix decides the content. A suffix ending in "up" is a profile, and that is tested
        // before the state documents because "_stop.msup" also begins with "_stop". A stop profile
        // is written at 60 Hz and a plain one at 50 Hz, so the frequency read back tells which
        // file was used.
        for (QString const& s : suffixes) {
            const QString path = dir + base + s;
            // The marker is an empty file; only its presence and its name matter.
            if (s == ".icp")
                m_root.writeFile(path, "");
            else if (s == ".ssi")
                writeIdentity(path);
            else if (s.endsWith("up"))
                writeProfile(path, !s.startsWith("_stop"));
            else
                writeState(path, s.startsWith("_stop"));
        }
    }
};

TEST_F(NxSessionElementTest, AFolderNeedsItsMarkerIdentityProfileAndAStateDocument)
{
    struct Case {
        const char* what;
        QStringList files;
        bool loads;
        bool hasStart;
        bool hasStop;
        int nominalHz;
    } const cases[] = {
        {"all documents", {".icp", ".ssi", ".msup", "_start.mss", "_stop.mss"}, true, true, true, 50},
        {"the stop profile alone", {".icp", ".ssi", "_stop.msup", "_start.mss"}, true, true, false, 60},
        {"the plain state document", {".icp", ".ssi", ".msup", ".mss"}, true, true, false, 50},
        {"the stop state alone", {".icp", ".ssi", ".msup", "_stop.mss"}, true, false, true, 50},
        {"no state document", {".icp", ".ssi", ".msup"}, false, false, false, 50},
        {"no profile", {".icp", ".ssi", "_start.mss"}, false, false, false, 50},
        {"no identity", {".icp", ".msup", "_start.mss"}, false, false, false, 50},
        {"no marker", {".ssi", ".msup", "_start.mss"}, false, false, false, 50},
    };
    int n = 0;
    for (Case const& c : cases) {
        const QString dir = QStringLiteral("/tmp/SD/6103/Monitoring/C%1/").arg(n++);
        writeCampaign(dir, "MONIT01", c.files);
        SeenMonitoring s;
        // The qualified call runs the base class's loader even if a derived class overrides it.
        // Virtual calls made inside it still reach SeenMonitoring, and that is how the calls are
        // counted.
        EXPECT_EQ(s.NxSessionElement::LoadFromDir(dir), c.loads) << c.what;
        // An incomplete folder is refused before any state document is handed over, and a complete
        // one hands them over in a single call.
        EXPECT_EQ(s.calls, c.loads ? 1 : 0) << c.what;
        if (!c.loads)
            continue;
        // The plain .mss document counts as a start document, so the third case expects hasStart
        // without any "_start" file.
        EXPECT_EQ(s.sawStart, c.hasStart) << c.what;
        EXPECT_EQ(s.sawStop, c.hasStop) << c.what;
        EXPECT_EQ(s.GetConfigProfile().GetNominalFreq_Hz(), c.nominalHz) << c.what;
        // Holds for the stop state alone as well, because a stop document carries the start time
        // too.
        EXPECT_EQ(s.GetStartTime().nUTCSec, tc_c_sessionT0) << c.what;
        // A session without a stop document has the end time 0; the programmed stop is not used in
        // its place.
        EXPECT_EQ(s.GetEndTime().nUTCSec, c.hasStop ? tc_c_sessionT0 + 3660 : 0u) << c.what;
        EXPECT_EQ(s.GetPathName(), dir) << c.what;
        EXPECT_EQ(s.GetICPLocalName(), "MONIT01.icp") << c.what;
        EXPECT_EQ(s.GetSearchName(), "MONIT01") << c.what;
        EXPECT_EQ(s.GetModelName(), "6103") << c.what;
        // n was already raised when the folder name was built, hence the n - 1.
        EXPECT_EQ(s.GetDisplayName(), QStringLiteral("C%1").arg(n - 1)) << c.what;
        // Named after the folder, then by the document.
        EXPECT_EQ(s.GetSchedule().GetName(), "MONIT01") << c.what;
    }
}

TEST_F(NxSessionElementTest, WithoutTheTrailingSeparatorTheParentIsSearched)
{
    writeCampaign(tc_c_sessionDir, "MONIT01", {".icp", ".ssi", ".msup", "_start.mss"});
    // A second campaign in the parent folder, named like the session's folder, gives the wrong
    // search a marker to find.
    writeCampaign("/tmp/SD/6103/Monitoring/", "S1", {".icp", ".ssi", ".msup", "_start.mss"});
    SeenMonitoring s;
    QString noSeparator = tc_c_sessionDir;
    noSeparator.chop(1);
    // The marker found is the parent's "S1*.icp"; its documents are then looked for as
    // "S1S1...", which do not exist.
    EXPECT_FALSE(s.NxSessionElement::LoadFromDir(noSeparator));
    // The marker's name is already set when the load fails, while the path stays empty. A caller
    // must therefore go by the return value, not by the marker's name.
    EXPECT_EQ(s.GetICPLocalName(), "S1.icp");
    EXPECT_TRUE(s.GetPathName().isEmpty());
    SeenMonitoring with;
    EXPECT_TRUE(with.NxSessionElement::LoadFromDir(tc_c_sessionDir));
    EXPECT_EQ(with.GetICPLocalName(), "MONIT01.icp");
}

TEST_F(NxSessionElementTest, WildcardsInTheBaseNameMatchOnlyThemselves)
{
    // Each campaign marker sits beside another campaign's documents its name would match
    // as a pattern; it has no state document of its own.
    struct Case {
        // Read as patterns, "MON*" and "MO?" also match the other name, and "MON[1]" matches
        // "MON1" but not itself. An unescaped base name would thus pick up foreign documents or
        // miss its own.
        const char* base;
        const char* other;
    } const cases[] = {{"MON*", "MONIT01"}, {"MON[1]", "MON1"}, {"MO?", "MOX"}};
    int n = 0;
    for (Case const& c : cases) {
        const QString dir = QStringLiteral("/tmp/SD/6103/Monitoring/W%1/").arg(n++);
        // The other campaign gets no .icp, so the marker found can only be that of the base name.
        writeCampaign(dir, c.other, {".ssi", ".msup", "_start.mss", "_stop.mss"});
        // The campaign lacks just its state document. Its stop profile is written at 60 Hz and the
        // other's profile at 50 Hz, so the frequency shows whose profile was read.
        writeCampaign(dir, c.base, {".icp", ".ssi", "_stop.msup"});
        SeenMonitoring s;
        EXPECT_FALSE(s.NxSessionElement::LoadFromDir(dir)) << c.base;
        EXPECT_EQ(s.calls, 0) << c.base;
        // With its own state document it opens, and reads its own profile (60 Hz), not the other's.
        writeState(dir + c.base + "_start.mss", false);
        SeenMonitoring own;
        ASSERT_TRUE(own.NxSessionElement::LoadFromDir(dir)) << c.base;
        EXPECT_EQ(own.GetSearchName(), QString::fromLatin1(c.base));
        // The other campaign does have a stop state in this folder, so a true here would mean that
        // it had been matched.
        EXPECT_FALSE(own.sawStop) << c.base;
        EXPECT_EQ(own.GetConfigProfile().GetNominalFreq_Hz(), 60) << c.base;
    }
    // Each *, ? and [ is put in a bracket set of its own, which matches just that character. A
    // closing bracket needs no escape once its opening one has been taken out of play.
    EXPECT_EQ(EscapeForNameFilter("a*b?c[d]"), "a[*]b[?]c[[]d]");
}

TEST_F(NxSessionElementTest, OnlyTrendAndMonitoringSessionsIndexClassALogs)
{
    // An empty JSON object is enough here: the folder is found because it contains a file, even
    // though that file holds no event.
    m_root.writeFile("/tmp/SD/6103/Log/Class-A_Events/2024-3-5_10h0m0s0+0h0.class", "{}");
    const struct {
        DataType type;
        const char* prefix;
        bool indexes;
    } cases[] = {{DataTypeAlarm, "ac", false},
                 {DataTypeTransient, "ts", false},
                 {DataTypeInrush, "is", false},
                 {DataTypeTrend, "tr", true},
                 {DataTypeMonitoring, "ms", true}};
    for (auto const& c : cases) {
        const QString dir = QStringLiteral("/tmp/SD/6103/Monitoring/K%1/").arg(int(c.type));
        const QString x = QString::fromLatin1(c.prefix);
        // The document names follow from the two-letter prefix: "ac" gives .acup and _start.acs,
        // and "ms" gives .msup and _start.mss.
        writeCampaign(dir, "K", {".icp", ".ssi", "." + x + "up", "_start." + x + "s"});
        KindSession s(c.type);
        // Each kind has to load first; otherwise an empty log folder would say nothing about
        // whether that kind indexes logs.
        ASSERT_TRUE(s.LoadFromDir(dir)) << c.prefix;
        EXPECT_EQ(s.GetLogFolderIndex().strClassAFolder.isEmpty(), !c.indexes) << c.prefix;
        if (c.indexes) {
            EXPECT_EQ(s.GetLogFolderIndex().strClassAFolder, "/tmp/SD/6103/Log/Class-A_Events");
        }
    }
}

TEST_F(NxSessionElementTest, TheDisplayNameIsTheKindAndTheSearchName)
{
    writeCampaign(tc_c_sessionDir, "MONIT01", {".icp", ".ssi", ".msup", "_start.mss"});
    NxSessionMonitoring s;
    ASSERT_TRUE(s.NxSessionElement::LoadFromDir(tc_c_sessionDir));
    EXPECT_EQ(s.GetDisplayName(), "S1");
    // Loading alone names the session after its folder; this later step replaces that with the
    // kind and the search name.
    s.NxSessionElement::AfterLoadFromDir();
    EXPECT_EQ(s.GetDisplayName(), GetDataTypeName(DataTypeMonitoring) + " MONIT01");
    KindSession unnamed(DataTypeTrend);
    unnamed.AfterLoadFromDir();
    // With nothing loaded the search name is empty, but the separating space is still there.
    EXPECT_EQ(unnamed.GetDisplayName(), GetDataTypeName(DataTypeTrend) + " ");
}

TEST_F(NxSessionElementTest, SubFoldersAreLoadedInTheOrderOfTheirPeriods)
{
    // Created out of order, so the order of the visits cannot simply be the order of creation.
    for (const char* sub : {"7200s", "120s", "600s"})
        m_root.makeDir(tc_c_sessionDir + sub);
    m_root.writeFile(tc_c_sessionDir + "10s", "a file, not a folder");
    KindSession s(DataTypeTrend);
    // One folder that loads is enough for success: 120s and 7200s both return false here.
    EXPECT_TRUE(s.LoadSubDirs(tc_c_sessionDir));
    EXPECT_EQ(s.visited,
              QStringList({tc_c_sessionDir + "120s/", tc_c_sessionDir + "600s/", tc_c_sessionDir + "7200s/"}));

    // Names without a number keep the order they come in.
    QList<QFileInfo> named{QFileInfo("b"), QFileInfo("a"), QFileInfo("30s"), QFileInfo("c")};
    // The character passed is the one that ends the number in a name, so "30s" sorts as 30.
    NxSessionElement::sortAlphanumericFiles(named, QLatin1Char('s'));
    QStringList order;
    for (QFileInfo const& f : named)
        order << f.fileName();
    // Names without a number go before the numbered ones, and b, a, c keep their order, so the
    // sort must be stable.
    EXPECT_EQ(order, QStringList({"b", "a", "c", "30s"}));

    NxTest::LogLines lines("NxSessionElement");
    NxSessionMonitoring base;
    EXPECT_FALSE(base.LoadSubDirs(tc_c_sessionDir));
    // One line for each of the three folders: a failure does not end the walk, and the plain file
    // 10s is not counted.
    EXPECT_EQ(lines.count("default LoadASubDirectory, should never be called"), 3);
}

TEST_F(NxSessionElementTest, ASessionWithoutLookupHooksHasNoValues)
{
    NxTest::LogLines lines("NxSessionElement");
    NxSessionMonitoring s;
    // Starts as available, so the value checked below must have been set by the call.
    SampleAvailability a = SaAvailable;
    const ChanMeas vrms(ChanPhase1, MeasVrms, 1);
    EXPECT_EQ(s.GetValueFromDatapoint(0, vrms, AmmAverage, a), GetNotAvailableDouble(SaNotAvailable));
    EXPECT_EQ(a, SaNotAvailable);
    EXPECT_EQ(lines.count("invalid GetOffsetWithinDatapoint 0"), 1);
    MinMaxAvgType range;
    s.GetRangeOfDatapointRange(vrms, 0, 2, &range, nullptr, false);
    EXPECT_FALSE(GetIsSaAvailable(range.dAvg));
    // The count includes the earlier line. The range from 0 to 2 adds three more, which fits one
    // lookup for each of the datapoints 0, 1 and 2, both ends included.
    EXPECT_EQ(lines.count("invalid GetOffsetWithinDatapoint 0"), 4);
    EXPECT_EQ(s.SaveAddToOpened(StorageFileType(0)), 2);

    // The base class can be built on its own. Its defaults log a line and return a neutral value
    // instead of stopping the program, so a derived class that lacks an override shows up only in
    // the log.
    NxSessionElement plain;
    EXPECT_EQ(plain.GetDataType(), DataTypeUndefined);
    EXPECT_EQ(plain.GetStartTime(), NxTimeAndOffset());
    EXPECT_TRUE(plain.MeasIsAvailable(MeasVrms));
    EXPECT_EQ(lines.count("default GetDataType, should never be called (call derivate instead)"), 1);
    EXPECT_EQ(lines.count("default GetStartTime, should never be called (call derivate instead)"), 1);
    EXPECT_EQ(lines.count("default MeasIsAvailable, should never be called (call derivate instead)"), 1);
    // The default profile's three phases with neutral.
    EXPECT_EQ(plain.GetConnectionSetup(), SetupThreePhase5Wires);
    EXPECT_TRUE(plain.GetHasVNeutral());
}

} // namespace NxSessionElementTestCases
