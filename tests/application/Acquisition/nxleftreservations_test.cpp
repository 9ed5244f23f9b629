// What a cut leaves of the room the campaigns hold on the card, swept when a card is
// announced: the instrument's reservations go, whatever else has a like name stays.
#include "Acquisition/nxrecordingcampaign.h"
#include "FileSystem/nxfilesystem.h"
#include "nxtestroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString tc_c_campaign = QStringLiteral("2026-12-30_13h49m05+01h00");

struct KindCase {
    QString folder;         // the kind folder, under the model folder
    QStringList extensions; // of the documents it reserves room for
};

class LeftReservationsTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_card = m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_card);
        m_root.makeDir("/tmp/SD/6103");
        m_outside = m_root.writeFile("/home/user/kept.txt", "the user's");
    }

    QString file(QString const& path, QByteArray const& content = QByteArray(100, 'x'))
    {
        m_root.writeFile("/tmp/SD/6103/" + path, content);
        return m_card + "/6103/" + path;
    }

    QString link(QString const& path, QString const& target)
    {
        const QString at = m_card + "/6103/" + path;
        QDir().mkpath(QFileInfo(at).absolutePath());
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
        return at;
    }

    static bool present(QString const& path) { return QFileInfo(path).isSymLink() || QFileInfo::exists(path); }

    QString m_card;
    QString m_outside;
};

const KindCase tc_c_kinds[] = {
    {"Alarm", {"acs", "acup"}},
    {"Inrush", {"iss"}},
    {"Transient", {"tss"}},
    {"Trend", {"trs"}},
    {"Monitoring", {"mss"}},
    {"Monitoring/" + tc_c_campaign + "/Alarm", {"acs", "acup"}},
    {"Monitoring/" + tc_c_campaign + "/Transient", {"tss"}},
    {"Monitoring/" + tc_c_campaign + "/Trend", {"trs"}},
};

} // namespace

TEST_F(LeftReservationsTest, TheInstrumentsReservationsGoAndNothingElse)
{
    QStringList gone;
    QStringList kept;
    for (KindCase const& k : tc_c_kinds) {
        const QString campaign = k.folder + "/" + tc_c_campaign + "/";
        // What the campaign's own documents are, and what the user put beside them.
        kept << file(campaign + "BUS.icp") << file(campaign + "A_STOP.ssi") << file(campaign + "a_stop.b.ssi")
             << file(campaign + "BUS_start." + k.extensions.first()) << file(campaign + "BUS_stop.notes.tmp")
             << file(campaign + "BUS_start." + k.extensions.first() + ".tmp")
             << file(campaign + "BUS_stop." + k.extensions.first()) << file(campaign + "_stop.tmp")
             << file(campaign + "BUS_stop." + k.extensions.first() + ".tmp.bak")
             << file(k.folder + "/notes." + k.extensions.first() + ".tmp")
             << file(k.folder + "/" + tc_c_campaign + "_stop.notes.tmp")
             << file(k.folder + "/" + tc_c_campaign + "_stop.jpg.tmp");
        // A link with a reservation's name, in a campaign folder and in the kind folder, and a
        // campaign folder that is a link to a folder elsewhere: neither they nor what they
        // point to go.
        kept << link(campaign + "link_stop." + k.extensions.first() + ".tmp", m_outside)
             << link(k.folder + "/" + "2026-12-31_00h00m00+00h00_stop." + k.extensions.first() + ".tmp", m_outside);
        const QString elsewhere = m_root.makeDir("/home/user/" + QString(k.folder).replace('/', '-'));
        const QString elsewhereRoom = elsewhere + "/bus_stop." + k.extensions.first() + ".tmp";
        QFile room(elsewhereRoom);
        ASSERT_TRUE(room.open(QIODevice::WriteOnly));
        room.close();
        kept << link(k.folder + "/2026-12-31_01h00m00+00h00", elsewhere) << elsewhereRoom;
        for (QString const& extension : k.extensions) {
            gone << file(campaign + "BUS_stop." + extension + ".tmp", QByteArray())
                 << file(campaign + "A_STOP_stop." + extension + ".tmp");
            // Named by a document, but a name no campaign is given: the user's.
            kept << file(campaign + "a_stop.b_stop." + extension + ".tmp");
            gone
                 << file(k.folder + "/" + tc_c_campaign + "_start." + extension + ".tmp")
                 << file(k.folder + "/2026-06-30_23h59m59-09h30_stop." + extension + ".tmp");
        }
    }
    kept << m_outside;
    // Another kind's extension is not this kind's reservation.
    kept << file("Trend/" + tc_c_campaign + "/BUS_stop.acs.tmp") << file("Alarm/" + tc_c_campaign + "_stop.trs.tmp")
         << file("Photograph/" + tc_c_campaign + "/BUS_stop.acs.tmp") << file("BUS_stop.acs.tmp");

    EXPECT_EQ(NxAcquisition::NxRecordingCampaign::removeLeftReservations(m_card + "/6103"), gone.size());
    for (QString const& path : gone)
        EXPECT_FALSE(present(path)) << path.toStdString();
    for (QString const& path : kept)
        EXPECT_TRUE(present(path)) << path.toStdString();
    QFile outside(m_outside);
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), QByteArray("the user's"));
}

TEST_F(LeftReservationsTest, AKindsStartGivesBackOnlyItsOwnWaitingRooms)
{
    const QString kind = m_root.makeDir("/tmp/SD/6103/Trend");
    const QString room = file("Trend/" + tc_c_campaign + "_start.trs.tmp");
    const QString user = file("Trend/mine.trs.tmp");
    const QString other = file("Trend/" + tc_c_campaign + "_stop.mss.tmp");
    const QString linked = link("Trend/2026-12-31_00h00m00+00h00_stop.trs.tmp", m_outside);
    NxAcquisition::NxRecordingCampaign::removeWaitingRooms(kind + "/", "trs");
    EXPECT_FALSE(present(room));
    for (QString const& path : {user, other, linked, m_outside})
        EXPECT_TRUE(present(path)) << path.toStdString();
}

// A reservation's name holds its campaign's: a like file of another name in a campaign folder
// is the user's, and stays. A campaign cut before any of its documents holds only its own.
TEST_F(LeftReservationsTest, OnlyTheCampaignsOwnNameIsItsReservation)
{
    struct FolderCase {
        const char* what;
        QStringList documents; // beside the reservations, kept
        QStringList reservations;
        QStringList gone;
    };
    const FolderCase cases[] = {
        {"named by its marker", {"BUS.icp"}, {"BUS_stop.trs.tmp", "NOTES_stop.trs.tmp"}, {"BUS_stop.trs.tmp"}},
        {"named by its identity", {"BUS.ssi"}, {"BUS_stop.trs.tmp", "NOTES_stop.trs.tmp"}, {"BUS_stop.trs.tmp"}},
        {"named by its start", {"BUS_start.trs"}, {"BUS_stop.trs.tmp", "NOTES_stop.trs.tmp"}, {"BUS_stop.trs.tmp"}},
        {"another kind's start names nothing", {"BUS_start.acs"}, {"BUS_stop.trs.tmp"}, {}},
        {"a user's file alone with campaign files", {"BUS.icp", "notes.txt"}, {"NOTES_stop.trs.tmp"}, {}},
        {"cut before its documents", {}, {"BUS_stop.trs.tmp"}, {"BUS_stop.trs.tmp"}},
        {"two names and nothing else", {}, {"BUS_stop.trs.tmp", "NOTES_stop.trs.tmp"}, {}},
        {"one name beside a user's file", {"notes.txt"}, {"BUS_stop.trs.tmp"}, {}},
    };
    for (FolderCase const& c : cases) {
        SCOPED_TRACE(c.what);
        const QString campaign = "Trend/" + tc_c_campaign + "/";
        QDir(m_card + "/6103/Trend").removeRecursively();
        for (QString const& name : c.documents + c.reservations)
            file(campaign + name);
        EXPECT_EQ(NxAcquisition::NxRecordingCampaign::removeLeftReservations(m_card + "/6103"), c.gone.size());
        for (QString const& name : c.documents + c.reservations)
            EXPECT_EQ(present(m_card + "/6103/" + campaign + name), !c.gone.contains(name)) << name.toStdString();
    }
}

// A file named like a reservation alone in its folder is the instrument's only where the
// folder is a campaign folder of the extension's kind and the name one a campaign is given;
// anywhere else it is the user's, and stays.
TEST_F(LeftReservationsTest, ALoneFileIsAReservationOnlyInACampaignFolderOfItsKindAndUnderACampaignsName)
{
    const QString session = "Monitoring/" + tc_c_campaign + "/";
    struct LoneCase {
        QString path;
        int removed; // entries: the session folder it leaves empty goes with it
    };
    const LoneCase cases[] = {
        {"Trend/myfolder/notes_stop.trs.tmp", 0},
        {"Trend/" + tc_c_campaign + "/notes_stop.trs.tmp", 0},
        {"Alarm/myalarm/ALARM01_stop.acs.tmp", 0},
        {"Trend/myfolder/BUS_stop.trs.tmp", 0},
        {"Trend/2026-12-30_13h49m05/BUS_stop.trs.tmp", 0},
        {"Trend/" + tc_c_campaign + "/Bus_stop.trs.tmp", 0},
        {"Trend/" + tc_c_campaign + "/BUS.1_stop.trs.tmp", 0},
        {"Trend/" + tc_c_campaign + "/BUSBUSBUSBUSB_stop.trs.tmp", 0},
        {"Alarm/" + tc_c_campaign + "/BUS_stop.trs.tmp", 0},
        {"Trend/" + tc_c_campaign + "/ALARM01_stop.acs.tmp", 0},
        {"Inrush/" + tc_c_campaign + "/BUS_stop.tss.tmp", 0},
        {"Monitoring/myfolder/BUS_stop.mss.tmp", 0},
        {"Monitoring/myfolder/Trend/" + tc_c_campaign + "/BUS_stop.trs.tmp", 0},
        {session + "Trend/myfolder/notes_stop.trs.tmp", 0},
        {session + "Alarm/" + tc_c_campaign + "/BUS_stop.trs.tmp", 0},
        {session + "Inrush/" + tc_c_campaign + "/BUS_stop.iss.tmp", 0},
        // Digits of another script, and a name running on past its end, are no campaign's.
        {QString::fromUtf8("Trend/\u0662\u0660\u0662\u0666-12-30_13h49m05+01h00/BUS_stop.trs.tmp"), 0},
        {QString::fromUtf8("Trend/\uff12\uff10\uff12\uff16-12-30_13h49m05+01h00_start.trs.tmp"), 0},
        {"Trend/" + tc_c_campaign + "\n/BUS_stop.trs.tmp", 0},
        {"Trend/" + tc_c_campaign + "/BUS_stop.trs.tmp\n", 0},
        {"Trend/" + tc_c_campaign + "_start.trs.tmp\n", 0},
        {"Trend/" + tc_c_campaign + "/BUS\n_stop.trs.tmp", 0},
        // A date or time no start has is no campaign's: month 13, 30 February, 25 o'clock, 60
        // minutes, an offset of 25 hours or of 60 minutes, for a folder as for a waiting room.
        {"Trend/2026-13-30_08h00m00+00h00/BUS_stop.trs.tmp", 0},
        {"Trend/2026-02-30_08h00m00+00h00/BUS_stop.trs.tmp", 0},
        {"Trend/2026-12-30_25h00m00+00h00/BUS_stop.trs.tmp", 0},
        {"Alarm/2026-12-30_08h60m00+00h00/ALARM01_stop.acs.tmp", 0},
        {"Alarm/2026-12-30_08h00m61-00h00/ALARM01_stop.acs.tmp", 0},
        {"Inrush/2026-12-30_08h00m00+25h00/BUS_stop.iss.tmp", 0},
        {"Inrush/2026-12-30_08h00m00+01h60/BUS_stop.iss.tmp", 0},
        {"Trend/2026-13-30_08h00m00+00h00_start.trs.tmp", 0},
        {"Transient/2026-12-32_08h00m00+00h00_stop.tss.tmp", 0},
        {"Monitoring/2026-13-30_08h00m00+00h00/MONIT01_stop.mss.tmp", 0},
        {"Monitoring/2026-13-30_08h00m00+00h00/Trend/" + tc_c_campaign + "/BUS_stop.trs.tmp", 0},
        // The instrument's own, on a real date (a leap day, an offset of its zones) as on any, alone as a cut before
        // the campaign's documents leaves them.
        {"Trend/" + tc_c_campaign + "/BUS_stop.trs.tmp", 1},
        {"Alarm/" + tc_c_campaign + "/ALARM01_stop.acs.tmp", 1},
        {"Inrush/" + tc_c_campaign + "/B&_-9_stop.iss.tmp", 1},
        {session + "Trend/" + tc_c_campaign + "/MONIT01_stop.trs.tmp", 1},
        {"Monitoring/" + tc_c_campaign + "/MONIT01_stop.mss.tmp", 2},
        {"Trend/2028-02-29_23h59m59-03h30/BUS_stop.trs.tmp", 1},
        {"Transient/2026-06-30_00h00m00+05h45_stop.tss.tmp", 1},
        {"Alarm/2026-01-01_12h00m00+14h00/ALARM01_stop.acs.tmp", 1},
    };
    for (LoneCase const& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (const char* kind : {"Alarm", "Inrush", "Transient", "Trend", "Monitoring"})
            QDir(m_card + "/6103/" + kind).removeRecursively();
        const QString path = file(c.path);
        EXPECT_EQ(NxAcquisition::NxRecordingCampaign::removeLeftReservations(m_card + "/6103"), c.removed);
        EXPECT_EQ(present(path), c.removed == 0);
    }
}

// A kill in a session's standby leaves its folder with only its recordings' kind folders and
// their markers: the sweep takes it whole. Anything else in it keeps it all.
TEST_F(LeftReservationsTest, ASessionLeftInItsStandbyIsTakenWhole)
{
    const QString session = "Monitoring/" + tc_c_campaign;
    struct SkeletonCase {
        const char* what;
        QStringList files; // under the session folder
        QStringList folders;
        bool gone;
    };
    const SkeletonCase cases[] = {
        {"the three markers", {"Alarm/Alarm.icp", "Transient/Transient.icp", "Trend/Trend.icp"}, {}, true},
        {"one marker", {"Alarm/Alarm.icp"}, {}, true},
        {"kind folders only", {}, {"Alarm", "Trend"}, true},
        {"nothing at all", {}, {""}, true},
        {"with their waiting rooms",
         {"Alarm/Alarm.icp", "Trend/Trend.icp", "Trend/" + tc_c_campaign + "_start.trs.tmp"},
         {},
         true},
        {"a campaign folder", {"Alarm/Alarm.icp"}, {"Alarm/" + tc_c_campaign}, false},
        {"the session's marker", {"Alarm/Alarm.icp", "M1.icp"}, {}, false},
        {"a user's file", {"Trend/Trend.icp", "Trend/notes.txt"}, {}, false},
        {"another kind's folder", {"Alarm/Alarm.icp"}, {"Inrush"}, false},
        {"a marker of another kind", {"Alarm/Trend.icp"}, {}, false},
    };
    for (SkeletonCase const& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(m_card + "/6103/Monitoring").removeRecursively();
        file("Monitoring/Monitoring.icp");
        for (QString const& name : c.files)
            file(session + "/" + name);
        for (QString const& name : c.folders)
            QDir().mkpath(m_card + "/6103/" + session + "/" + name);
        NxAcquisition::NxRecordingCampaign::removeLeftReservations(m_card + "/6103");
        EXPECT_EQ(present(m_card + "/6103/" + session), !c.gone);
        EXPECT_TRUE(present(m_card + "/6103/Monitoring/Monitoring.icp"));
        for (QString const& name : c.files) {
            if (!name.endsWith(".tmp")) {
                EXPECT_EQ(present(m_card + "/6103/" + session + "/" + name), !c.gone) << name.toStdString();
            }
        }
    }
    // A folder not named as a session is not one.
    QDir(m_card + "/6103/Monitoring").removeRecursively();
    file("Monitoring/mine/Alarm/Alarm.icp");
    NxAcquisition::NxRecordingCampaign::removeLeftReservations(m_card + "/6103");
    EXPECT_TRUE(present(m_card + "/6103/Monitoring/mine/Alarm/Alarm.icp"));
    // Nor is a link to such a skeleton followed.
    const QString elsewhere = m_root.makeDir("/home/user/skeleton/Alarm");
    QFile(elsewhere + "/Alarm.icp").open(QIODevice::WriteOnly);
    link("Monitoring/" + tc_c_campaign, m_root.host("/home/user/skeleton"));
    NxAcquisition::NxRecordingCampaign::removeLeftReservations(m_card + "/6103");
    EXPECT_TRUE(present(elsewhere + "/Alarm.icp"));
    EXPECT_TRUE(present(m_card + "/6103/Monitoring/" + tc_c_campaign));
}
