/*
 * Checks how queued removals on the card run: what gets deleted, which signals are sent and in
 * which order. The fixture turns the remover's three signals into one list of strings, so a test
 * can compare a whole run with a single expected list. Removal goes on after the call has
 * returned. A test therefore connects the recorder first, queues its paths, waits for the closing
 * state and only then looks at the files.
 */
#include "Campaign/nxcampaignremover.h"
#include "nxcampaigntestfixture.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NxCamp;

namespace {

class NxCampaignRemoverTest : public NxTest::CampaignTest {
protected:
    void record(NxCampaignRemover& remover)
    {
        QObject::connect(&remover, &NxCampaignRemover::fileRemovedSignal, [this](QString p) { events << "file " + p; });
        QObject::connect(&remover, &NxCampaignRemover::directoryRemovedSignal,
                         [this](QString p) { events << "dir " + p; });
        QObject::connect(&remover, &NxCampaignRemover::stateChangedSignal,
                         [this](CampaignRemoverState s) { events << QString("state %1").arg(int(s)); });
    }
    QStringList events;
};

} // namespace

TEST_F(NxCampaignRemoverTest, TwoRemovalsInARow)
{
    const QString file = cardFile("6103/Photograph/2024-03-05_14h30m12s+01h00/a.png");
    const QString dir = cardDir("6103/Trend/2024-03-05_14h30m12s+01h00/0s2");
    cardFile("6103/Trend/2024-03-05_14h30m12s+01h00/0s2/x.trd");
    const QString campaign = QFileInfo(dir).absolutePath();
    NxCampaignRemover remover;
    record(remover);
    EXPECT_EQ(remover.state(), RemoverIdle);
    remover.removeFileOrDir(file);
    remover.removeFileOrDir(campaign);
    EXPECT_EQ(events, QStringList{"state 0"}) << "the first starts at once, the second waits";
    ASSERT_TRUE(waitFor([&] { return events.size() == 4; }));
    // Two removals give a single state 0 and a single state 1: the second path joins the run in
    // progress instead of opening its own.
    EXPECT_EQ(events, (QStringList{"state 0", "file " + file, "dir " + campaign, "state 1"}));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(campaign));
    EXPECT_TRUE(QFileInfo::exists(sd("6103/Trend")));
}

TEST_F(NxCampaignRemoverTest, QueuedThenStartedAndVanishedPathsSkipped)
{
    const QString a = cardFile("K/a");
    const QString b = cardFile("K/b");
    NxCampaignRemover remover;
    record(remover);
    // An empty path adds nothing and only asks for a start. With an empty queue that has no
    // effect; further down the same call starts the paths added by addFileOrDir.
    remover.removeFileOrDir("");
    EXPECT_TRUE(events.isEmpty()) << "nothing queued: nothing starts";
    remover.addFileOrDir(a);
    remover.addFileOrDir(sd("K/gone"));
    remover.addFileOrDir(b);
    EXPECT_TRUE(events.isEmpty());
    remover.removeFileOrDir("");
    ASSERT_TRUE(waitFor([&] { return events.contains("state 1"); }));
    // K/gone was never created. It gives no signal and does not stop the run, so b still follows
    // a.
    EXPECT_EQ(events, (QStringList{"state 0", "file " + a, "file " + b, "state 1"}));
}

TEST_F(NxCampaignRemoverTest, ALinkToAFolderIsRemovedAsALink)
{
    const QString kept = cardFile("Keep/precious");
    const QString link = sd("K/link");
    // QFile::link does not create parent folders, so K must exist before the link is made.
    cardDir("K");
    ASSERT_TRUE(QFile::link(sd("Keep"), link));
    NxCampaignRemover remover;
    record(remover);
    remover.removeFileOrDir(link);
    ASSERT_TRUE(waitFor([&] { return events.contains("state 1"); }));
    EXPECT_EQ(events, (QStringList{"state 0", "file " + link, "state 1"}));
    EXPECT_TRUE(QFileInfo::exists(kept)) << "never followed into what it points at";
}

TEST_F(NxCampaignRemoverTest, AFailedRemovalDropsTheQueue)
{
    // A file outside every mounted medium: the storage thread refuses to remove it.
    const QString outside = m_root.writeFile("/elsewhere/f", "x");
    const QString b = cardFile("K/b");
    const QString c = cardFile("K/c");
    NxCampaignRemover remover;
    record(remover);
    remover.removeFileOrDir(outside);
    remover.removeFileOrDir(b);
    remover.removeFileOrDir(c);
    ASSERT_TRUE(waitFor([&] { return events.contains("state -1"); }));
    // Exactly two events: b and c waited behind the failing path, and neither is tried afterwards.
    EXPECT_EQ(events, (QStringList{"state 0", "state -1"}));
    EXPECT_EQ(remover.state(), RemoverError);
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_TRUE(QFileInfo::exists(c));
    // The next path starts again.
    events.clear();
    remover.removeFileOrDir(b);
    ASSERT_TRUE(waitFor([&] { return events.contains("state 1"); }));
    EXPECT_FALSE(QFileInfo::exists(b));
}
