#include "nxinrushtestsupport.h"
#include "nxpowercutseed.h"
#include "nxslowsync.h"
#include "nxtestprocess.h"

#include "Acquisition/Inrush/nxprocessorinrush.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

namespace NxInrushPowerCutTestCases {

using namespace NxAcquisition;
using namespace NxInrushTest;
using Header = NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;

const char* const tc_c_inrushCutDirVar = "NX_INRUSH_POWERCUT_DIR";
// Milliseconds between the child's frames (5 when unset): the instrument's 200 ms, shortened.
const char* const tc_c_inrushCutPaceVar = "NX_INRUSH_POWERCUT_PACE_MS";
constexpr unsigned tc_c_inrushCutRecord = 5644;
// Frame numbers are carried in the first half-cycle frequency, record byte 72.
constexpr int tc_c_inrushCutMarkAt = 72;

class InrushCutRoot : public NxProcessorSrcBase {};

class InrushCutEvents : public QObject {
public:
    bool startWritten = false;
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        startWritten = startWritten || (ev->subMode() == Nx::SUBMODE_FILE_DONE && ev->name().endsWith("_start.iss"));
        return true;
    }
};

// Frame n of the child's installation: an inrush of three frames every ten.
bool inrushCutHigh(int n)
{
    return n % 10 >= 2 && n % 10 <= 4;
}

// Run by the power-cut test in a child process of its own: records inrush captures until
// it is killed, telling each processed frame on stdout.
TEST(InrushPowerCutChild, RecordsUntilKilled)
{
    const QString dir = qEnvironmentVariable(tc_c_inrushCutDirVar);
    if (dir.isEmpty())
        GTEST_SKIP() << "run by InrushPowerCutTest only";
    NxTest::SlowSync::fromEnvironment();
    qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, dir);
    auto* thread = NxWriterReaderStorage::NxStorageManager::start();
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_3P_4W);
        conf->nominal(false)->setNominalFreq(NxConf::NOMINAL_FREQ_50HZ);
    }
    NxConf::NxConfProgInrush programmed;
    programmed.setName("CUT");
    programmed.setStart(Nx::NxAdvancedTimeSpec(1709647629, 0));
    programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(1709647629 + 36000, 0));
    programmed.setCount(1000);
    programmed.setWaveform(false);
    NxConf::NxConfInrush settings;
    settings.setThreshold(20, NxConf::MEASUREMENT_UNIT_A);
    settings.setCurrentFilter(NxConf::CURRENT_FILTER_A1);
    InrushCutRoot root;
    InrushCutEvents events;
    NxProcessorInrush processor(&root, nullptr, &events);
    ASSERT_TRUE(QDir().mkpath(dir + "/6103"));
    ASSERT_EQ(processor.startInrush(programmed, settings, dir + "/6103/Inrush/"), 0);
    const int pace =
        qEnvironmentVariableIsSet(tc_c_inrushCutPaceVar) ? qEnvironmentVariableIntValue(tc_c_inrushCutPaceVar) : 5;
    for (int n = 0; n < 100000; ++n) {
        auto raw = inrushTestHalfCycles(n, inrushCutHigh(n) ? 60.0f : 1.0f);
        const float mark = float(n);
        std::memcpy(reinterpret_cast<unsigned char*>(raw.get()) + 8 + tc_c_inrushCutMarkAt, &mark, sizeof mark);
        // A buffer stays the frame's while a writer holds it, as the acquisition's do.
        NxFrame frame(NxFrameRaw::FRAME_1B, raw.release(),
                      [](void* data) { delete static_cast<NxFrameRaw::NxFrameRaw1b*>(data); });
        processor.process(frame);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < pace)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The start documents are written long before the first inrush on the instrument.
        while (!events.startWritten)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("frame %d\n", n);
        std::fflush(stdout);
    }
    NxWriterReaderStorage::NxStorageManager::stop(thread);
}

QByteArray inrushCutReadAll(QString const& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

float inrushCutMark(QByteArray const& bytes, int record)
{
    float mark = -1;
    std::memcpy(&mark, bytes.constData() + Header::SIZE + record * int(tc_c_inrushCutRecord) + tc_c_inrushCutMarkAt,
                sizeof mark);
    return mark;
}

// Records inrush captures in a child, a frame every `pace` ms, cuts it after a frame from
// `first` to `last` and checks the card; `slow` names the documents whose sync the card makes
// slow.
void inrushCutAndCheck(int pace, int first, int last, QString const& slow)
{
    const NxTest::PowerCutSeed seed;
    std::mt19937 random(seed.value());
    const int killAt = first + int(random() % unsigned(last - first + 1));
    SCOPED_TRACE(testing::Message() << "killed after frame " << killAt << ", slow sync of " << slow.toStdString());

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString sd = root.path() + "/tmp/SD";
    ASSERT_TRUE(QDir().mkpath(sd));
    NxTest::CutChild child(root.path(), "InrushPowerCutChild.RecordsUntilKilled",
                           {{tc_c_inrushCutDirVar, sd},
                            {tc_c_inrushCutPaceVar, QString::number(pace)},
                            {NxTest::SlowSync::VARIABLE, slow}});
    ASSERT_TRUE(child.readUntil([&](QByteArray const& line) {
        return line.startsWith("frame ") && line.mid(6).toInt() >= killAt;
    })) << child.errors();
    child.cut();

    const QString kind = sd + "/6103/Inrush/";
    const QStringList campaigns = QDir(kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(campaigns.size(), 1);
    const QString campaign = kind + campaigns.first() + "/";
    EXPECT_FALSE(QJsonDocument::fromJson(inrushCutReadAll(campaign + "CUT_start.iss")).isNull());

    const QStringList captures = QDir(campaign).entryList({"[0-9][0-9][0-9][0-9]"}, QDir::Dirs, QDir::Name);
    ASSERT_GE(captures.size(), 1);
    // Folders are made at the trigger, files once the campaign's documents are on the card:
    // the last captures may have their folders only.
    int filed = 0;
    for (int c = 0; c < captures.size(); ++c)
        if (QFileInfo(campaign + captures[c] + "/RMS.icd").size() >= Header::SIZE)
            filed = c + 1;
    int open = 0;
    for (int c = 0; c < captures.size(); ++c) {
        SCOPED_TRACE(captures[c].toStdString());
        const QString path = campaign + captures[c] + "/RMS.icd";
        const QByteArray bytes = inrushCutReadAll(path);
        if (c >= filed - 1 && bytes.size() < Header::SIZE)
            continue; // folder made, file not yet
        // A capture on the card is read with the campaign's documents.
        for (const char* document : {"CUT.ssi", "CUT.isup", "CUT.icdd"})
            EXPECT_TRUE(QJsonDocument::fromJson(inrushCutReadAll(campaign + document)).isObject()) << document;
        Header h;
        ASSERT_TRUE(h.fromArray(bytes.constData(), bytes.size()));
        // Capture c rises at the start of frame 10 c + 2: it holds the frames from 10 c + 1
        // on, whose end is its 100 ms before the trigger.
        const int first = 10 * c + 1;
        if (h.getPayloadNumber() == 0xFFFFFFFFu) {
            ++open;
            EXPECT_EQ(c + 1, filed) << "only the last capture may be open";
            const int records = (bytes.size() - Header::SIZE) / int(tc_c_inrushCutRecord);
            for (int r = 0; r < records; ++r)
                EXPECT_EQ(inrushCutMark(bytes, r), float(first + r)) << r;
            continue;
        }
        EXPECT_EQ(uint64_t(bytes.size()), Header::SIZE + uint64_t(h.getPayloadNumber()) * tc_c_inrushCutRecord);
        Header copy = h;
        EXPECT_EQ(copy.computeCrc(), h.Crc32Header);
        EXPECT_EQ(h.Crc32Payload,
                  NxTools::NxCrc::NxCrc32::calculate(bytes.constData() + Header::SIZE, bytes.size() - Header::SIZE, 0));
        EXPECT_LE(h.PayloadStart, h.PayloadTrigger);
        EXPECT_LE(h.PayloadTrigger, h.PayloadStop);
        EXPECT_LT(h.PayloadStop, int32_t(h.getPayloadNumber()));
        for (int r = 0; r < int(h.getPayloadNumber()); ++r)
            EXPECT_EQ(inrushCutMark(bytes, r), float(first + r)) << r;
    }
    EXPECT_LE(open, 1);
    EXPECT_GE(captures.size(), (killAt - 2) / 10) << "every capture begun before the kill has its folder";
}

TEST(InrushPowerCutTest, KilledCampaignLeavesValidCaptures)
{
    inrushCutAndCheck(5, 12, 101, QString());
}

// A card slow to sync the campaign's documents: captures written before them could not be
// read. At a slower pace the cut falls while they are on their way, then after.
TEST(InrushPowerCutTest, KilledOnACardSlowForTheStartDocumentsLeavesThemBeforeTheCaptures)
{
    inrushCutAndCheck(20, 12, 35, QStringLiteral(".icdd,.ssi,.isup"));
    inrushCutAndCheck(20, 70, 101, QStringLiteral(".icdd,.ssi,.isup"));
}

} // namespace NxInrushPowerCutTestCases
