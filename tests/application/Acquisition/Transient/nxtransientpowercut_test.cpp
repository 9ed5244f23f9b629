/*
 * Kills a recording process in the middle of a transient campaign and checks what is left in the
 * directory that stands for its SD card. The test program plays both parts: the parent starts the
 * CapturesUntilKilled test as a child and hands it the directory in an environment variable. The
 * child prints a line after each finished capture, and the parent cuts it once a randomly drawn
 * number is reached. The last number read then splits the capture folders: up to it the files must
 * be whole, beyond it they may be absent or cut short. A second variable slows the sync of chosen
 * documents.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxpowercutseed.h"
#include "nxslowsync.h"
#include "nxtestprocess.h"
#include "nxtransientfilecheck.h"
#include "nxtransienttestframes.h"

#include "Acquisition/Transient/nxprocessortransientsurge.h"
#include "Common/nxevent.h"
#include "Configuration/nxconfiguration.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>

namespace NxTransientPowerCutTestCases {

// A file that cannot be opened gives an empty array. That does not parse as a JSON object, so a
// missing document fails the same check as a damaged one.
QByteArray readAll(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using namespace NxAcquisition;
using namespace NxTransientTest;

const char* const tc_c_transientCutDirVar = "NX_TRANSIENT_POWERCUT_DIR";

// Receives the processor's events in the child. Events of the NxEvent type are reported as handled
// whatever they say; the rest go to QObject.
class TransientCutSink : public QObject {
public:
    bool startWritten = false;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        // Latches: once the start state's file is reported done, events for other files cannot
        // clear it.
        startWritten = startWritten || (ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->name().endsWith("_start.tss"));
        return true;
    }
};

// Run by the power-cut test in a child process of its own: one transient capture after the
// other until it is killed, telling each capture whose files are all closed.
TEST(TransientPowerCutChild, CapturesUntilKilled)
{
    // The parent sets this variable. In an ordinary run it is unset and the test skips, as the
    // capture loop is meant to be ended from outside.
    const QString dir = qEnvironmentVariable(tc_c_transientCutDirVar);
    if (dir.isEmpty())
        GTEST_SKIP() << "run by TransientPowerCutTest only";
    NxTest::SlowSync::fromEnvironment();
    // The card is mounted on the parent's directory, so the files outlive this process.
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, dir);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    {
        auto c = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
        c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
    }
    NxConf::NxConfProgTransient programmed;
    programmed.setName("CUT");
    programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
    programmed.setCount(1000);
    programmed.setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_SURGE_AND_TRANSIENT));
    NxConf::NxConfTransient transient;
    NxProcessorSrcBase root;
    TransientCutSink sink;
    NxProcessorTransientSurge processor(&root, nullptr, &sink);
    ASSERT_TRUE(QDir().mkpath(dir + "/6103"));
    processor.startTransient(programmed, transient, dir + "/6103/Transient/", &root);
    uint16_t n = 0;
    for (uint16_t capture = 1; capture < 1000; ++capture) {
        // Three steps per capture, with the trigger in the middle one, so a quiet step comes
        // before and after it. `n` moves on once a step and is shared by its three frames: capture
        // 1 uses 0 to 2, capture 2 uses 3 to 5.
        for (int step = 0; step < 3; ++step) {
            for (int k = 0; k < 3; ++k) {
                NxFrame f = sampleFrame(k, n, n);
                if (step == 1)
                    trigger(f, 0, capture, 0, k == 0 ? 700 : -1);
                processor.process(f);
            }
            if (step == 1) {
                NxFrame f13 = frame13(capture, 1);
                processor.process(f13);
            }
            ++n;
        }
        // Captures are rare on the instrument: the start files are long written before.
        while (processor.getNbTransientAndSurgeEventsRecorded() < capture || !sink.startWritten) {
            // No event loop runs around this test, so processEvents leaves deferred deletions
            // waiting and they are sent by hand.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Printed after the wait, so a number seen by the parent stands for a recorded capture.
        // The flush matters because output to a pipe is buffered and a kill would lose it.
        std::printf("capture %u\n", unsigned(capture));
        std::fflush(stdout);
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
}

// Records transient captures in a child, cuts it after a capture and checks the card; `slow`
// names the documents whose sync the card makes slow.
void transientCutAndCheck(QString const& slow)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    // Between 2 and 31, since the remainder is 0 to 29.
    const unsigned killAt = 2 + random() % 30;
    SCOPED_TRACE(testing::Message() << "killed after capture " << killAt << ", slow sync of " << slow.toStdString());

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString sd = root.path() + "/tmp/SD";
    ASSERT_TRUE(QDir().mkpath(sd));
    NxTest::CutChild child(root.path(), "TransientPowerCutChild.CapturesUntilKilled",
                           {{tc_c_transientCutDirVar, sd}, {NxTest::SlowSync::VARIABLE, slow}});
    unsigned last = 0;
    // Lines with another beginning leave `last` as it was; "capture 12" sets it to 12, the text
    // from the ninth character on.
    ASSERT_TRUE(child.readUntil([&](QByteArray const& line) {
        if (line.startsWith("capture "))
            last = line.mid(8).toUInt();
        return last >= killAt;
    })) << child.errors();
    child.cut();

    const QStringList campaigns = QDir(sd + "/6103/Transient").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString campaign = sd + "/6103/Transient/" + campaigns.first() + "/";
    QFile start(campaign + "CUT_start.tss");
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QJsonDocument::fromJson(start.readAll()).isNull()) << "the start state is readable";
    const QStringList folders = QDir(campaign).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // More folders than `last` are accepted, because the child goes on recording between its
    // report and the cut.
    ASSERT_GE(folders.size(), int(last));
    // The captures on the card are read with the campaign's documents.
    for (const char* document : {"CUT.ssi", "CUT.tsup", "CUT_L123.ctwd", "CUT.ctcd"})
        EXPECT_TRUE(QJsonDocument::fromJson(readAll(campaign + document)).isObject()) << document;
    for (QString const& folder : folders) {
        const unsigned number = folder.toUInt();
        const struct {
            char const* name;
            int payload;
            char const* magic;
        } files[] = {{"Measurements.ctc", 1208, ".ctc"},
                     {"L1.ctw", 120502, ".ctw"},
                     {"L2.ctw", 120502, ".ctw"},
                     {"L3.ctw", 120502, ".ctw"}};
        for (auto const& f : files) {
            const QString path = campaign + folder + "/" + f.name;
            const QString problem = captureFileProblem(path, f.payload, f.magic);
            if (number <= last) {
                EXPECT_EQ(problem, QString()) << path.toStdString() << ": a reported capture is whole";
                continue;
            }
            // The capture cut short: a file is whole, or absent, never a torn file that passes.
            EXPECT_TRUE(problem.isEmpty() || problem == "missing" || problem.startsWith("size") ||
                        problem.endsWith("CRC"))
                << path.toStdString() << ": " << problem.toStdString();
            // A file is 24 bytes longer than its payload, so a whole Measurements.ctc has 1232. At
            // that size even the CRC problem accepted above is refused: a cut may shorten a file
            // but must not leave one of full length with wrong content.
            if (QFileInfo(path).size() == 24 + f.payload) {
                EXPECT_EQ(problem, QString()) << path.toStdString() << ": a file of full size has valid CRCs";
            }
        }
    }
}

TEST(TransientPowerCutTest, KilledCampaignLeavesWholeCaptureFiles)
{
    transientCutAndCheck(QString());
}

// A card slow to sync the campaign's documents: captures written before them could not be read.
TEST(TransientPowerCutTest, KilledOnACardSlowForTheStartDocumentsLeavesThemBeforeTheCaptures)
{
    // The four endings match the four documents that transientCutAndCheck parses. If captures did
    // not wait for them, the cut could leave capture folders beside unreadable documents.
    transientCutAndCheck(QStringLiteral(".ctcd,_L123.ctwd,.ssi,.tsup"));
}

} // namespace NxTransientPowerCutTestCases
