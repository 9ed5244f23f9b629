/*
 * Checks the path from the frame buffer to the photo folder on the card: captures pile up in a
 * ring of five, a save encodes them as PNG files named by their age, and companion documents and a
 * marker follow. The fixture builds the storage thread, the configuration, a main window and a
 * screenshot manager over a directory that stands in for the device. A plain file plays the frame
 * buffer: the window or a test writes it, the manager reads it. A test announces the screen first,
 * then adds captures, then starts a save and waits for its end signal in the event loop. The ring
 * and the encoder also have tests of their own, without the fixture.
 */
#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Container/nxlivedisplay.h"
#include "Context/Screen/nxmessages.h"
#include "Context/Screen/nxscreenshotdataring.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "Context/Screen/nxscreenshotworker.h"
#include "Context/Screen/nxwritepngtomemory.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/nxdisplay.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfaccess.h"
#include "nxframebuffer.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sys/stat.h>
#include <vector>

using namespace NxCtx;
using NxView::NxDisp::NxDisplayId;

namespace {

constexpr unsigned BASE_SECONDS = 1742000000u; // 2025-03-15

Nx::NxTimeSpec at(unsigned seconds, int milliseconds)
{
    // Widened before the multiplication: 2500 ms is 2,500,000,000 ns, which a 32-bit int cannot
    // hold.
    return Nx::NxTimeSpec(seconds, 0u) + static_cast<long long>(milliseconds) * 1000000LL;
}

// A picture of one colour (blue, green, red, alpha in memory), or noise when seed is set.
std::vector<uint32_t> picture(uint32_t bgra, unsigned seed = 0)
{
    // As a 32-bit word the colour reads 0xAARRGGBB, so 0xff0000ff is opaque blue. With a seed, the
    // colour passed in is overwritten altogether.
    std::vector<uint32_t> pixels(NxScreenshotData::PIXELS, bgra);
    if (seed != 0) {
        // A fixed seed gives the same noise on each run, so a test can build the picture again or
        // compare with it. Noise hardly compresses, which makes its PNG large and slow to encode.
        // The alpha byte is forced to 0xff.
        std::mt19937 random(seed);
        for (uint32_t& p : pixels)
            p = random() | 0xff000000u;
    }
    return pixels;
}

// The picture a PNG file decodes to, in the frame buffer's byte order.
QImage decoded(QString const& path)
{
    // QImage's comparison also looks at the format, so both sides of a check are brought to
    // ARGB32. A file that cannot be read gives a null image, which equals no real picture.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QImage asImage(std::vector<uint32_t> const& bgra)
{
    // This constructor only wraps the vector's memory; copy() gives the image pixels of its own,
    // so it may outlive the vector, even a temporary one.
    return QImage(reinterpret_cast<uchar const*>(bgra.data()), NxScreenshotData::WIDTH, NxScreenshotData::HEIGHT,
                  QImage::Format_ARGB32)
        .copy();
}

bool pngcheckAccepts(QString const& path)
{
    QProcess check;
    check.start(QStringLiteral("pngcheck"), {QStringLiteral("-q"), path});
    // If pngcheck is not installed, the process does not start, waitForFinished answers false and
    // the picture counts as refused. The same holds for a run longer than ten seconds or one that
    // crashes.
    return check.waitForFinished(10000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
}

QByteArray fileBytes(QString const& path)
{
    // A file that cannot be opened and an empty file both give an empty array, so a check for
    // emptiness alone does not show that the file exists.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

long long modifiedNs(QString const& path)
{
    // Nanoseconds, since files of one save can be written within the same second. A missing file
    // gives -1, below the 0 from which the order check starts, so it fails there.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// The manager holds a pointer to the window, and the window holds pointers to the context manager
// and to both live displays. Construction follows that chain and TearDown undoes it from the other
// end.
class ScreenshotTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        // The mount point is static state shared by the whole process; TearDown sets it back so
        // that the next test does not inherit this root.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        ::umask(022);
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        // The shared services are registered before the context manager and the window are built,
        // and stay registered until both are destroyed.
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        m_snapshot = std::make_shared<NxAcquisition::NxSnapshotData>();
        NxAcquisition::provideSnapshotData(m_snapshot);
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        // The window writes its picture to the same file that the manager below reads, so a
        // refresh of the window can be followed right into a saved PNG.
        m_window->mirrorToFrameBuffer(fbPath());
        m_manager = std::make_unique<NxScreenshotManager>(m_window.get(), nullptr, fbPath());
    }
    void TearDown() override
    {
        // Reset by hand, because the members' own destructors run after TearDown, when the
        // services are already withdrawn. The users go first: manager, window, context manager.
        m_manager.reset();
        m_window.reset();
        m_mgr.reset();
        // The registered reference is withdrawn before the fixture drops its own.
        NxAcquisition::provideSnapshotData(nullptr);
        m_snapshot.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxContextStateMachines>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
    }

    QString fbPath() const { return m_root.host(QStringLiteral("/dev/fb0")); }
    void showOnFrameBuffer(std::vector<uint32_t> const& bgra)
    {
        // A failed ASSERT leaves this helper and not the test that called it, so the test goes on
        // with the old picture and its later comparisons report it too.
        ASSERT_TRUE(NxFrameBuffer(fbPath().toStdString()).write(bgra.data()));
    }
    // One refresh of the main window announcing a capture of that screen at that time,
    // with that picture on the frame buffer.
    void capture(NxDisplayId id, Nx::NxTimeSpec time, std::vector<uint32_t> const& bgra)
    {
        // The picture must be there before the announcement, since the slot takes what the frame
        // buffer holds at that moment. Tests call this several times in a row without running the
        // event loop and still find each kept picture under its own age.
        showOnFrameBuffer(bgra);
        m_manager->slotCaptureFrameBuffer(id, time);
    }
    // Starts a save and waits for its end; false when it reported a failure.
    bool save()
    {
        // The spy is connected before the save starts, so an end reported from within the call is
        // counted as well. The signal's first argument tells success; a wait that runs out is
        // recorded as a failure and also answers false.
        QSignalSpy ended(m_manager.get(), &NxScreenshotManager::signalAllFilesWrited);
        m_manager->formatAndSavePngFiles();
        EXPECT_TRUE(NxTest::waitFor([&] { return !ended.isEmpty(); }));
        return !ended.isEmpty() && ended.first().at(0).toBool();
    }
    // The manager names the folder by its path on the device; host() turns that into the path
    // under the test's root. It needs a living manager.
    QString photoFolder() const { return m_root.host(m_manager->photoFolder()); }
    // The save folders, oldest name first.
    QStringList saveFolders() const
    {
        // Tests take last() as the newest save, which works because the names start with the date
        // and so sort by time. A photo folder that does not exist gives an empty list.
        QStringList folders;
        for (QString const& name : QDir(photoFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            folders << photoFolder() + QLatin1Char('/') + name;
        return folders;
    }
    static QStringList files(QString const& folder)
    {
        // Directories are listed along with files, so a stray one makes an exact comparison fail
        // too.
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // What the display processors do: fill the writer side and swap it.
    template <typename T> T* publish(NxContainer::NxLiveDisplay& live, NxDisplayId id)
    {
        // A writer container of the right type is used again; another type, or none yet, has one
        // added for this id. The cast below is unchecked, so T must be the class that belongs to
        // the id.
        if (!live.GetWriteContainer() || live.GetWriteContainer()->type() != id)
            live.AddWriterContainer(id);
        auto* container = static_cast<T*>(live.GetWriteContainer());
        live.SwapWriterContainer();
        return container;
    }
    void tick(Nx::NxTimeSpec time)
    {
        publish<NxContainer::NxContSig>(m_signalLive, NxView::NxDisp::DISPLAY_SIGNAGE);
        // The stamp is set through the returned pointer after the swap. That is early enough, as
        // the window looks at the containers in the refresh below, on this same thread.
        publish<NxContainer::NxContWaveRmsThdCf>(m_screenLive, NxView::NxDisp::DISPLAY_WAVEFORM)->setTimestamp(time);
        // Called by name through the meta-object. The window lives in this thread, so the refresh
        // has finished when tick() returns.
        QMetaObject::invokeMethod(m_window.get(), "updateDisplayValues");
    }

    // Handed out by start() and given back to stop() in TearDown; the fixture does not delete it
    // itself.
    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    std::shared_ptr<NxAcquisition::NxSnapshotData> m_snapshot;
    std::unique_ptr<NxContextMgr> m_mgr;
    // Both displays are declared before the window, which keeps their addresses, so they also
    // outlive it if TearDown is cut short.
    NxContainer::NxLiveDisplay m_screenLive;
    NxContainer::NxLiveDisplay m_signalLive;
    std::unique_ptr<NxView::NxMainWindow> m_window;
    std::unique_ptr<NxScreenshotManager> m_manager;
};

// Compared byte for byte with the .icp files, carriage returns included.
const QString MARKER =
    QStringLiteral("AppName=Zeltor3.exe\r\nGeneratedBy=Lumetra2\r\nFileFormat=Not yet implemented\r\n");

} // namespace

TEST(NxScreenshotDataRing, KeepsTheLastFiveCaptures)
{
    struct Case {
        int captures;
        std::vector<unsigned> newestFirst;
    };
    // The counts sit around the limit: 5 fills the ring, 6 is the first to push one out (capture
    // 1), and 13 goes round more than twice.
    const Case cases[] = {
        {0, {}}, {1, {1}}, {5, {5, 4, 3, 2, 1}}, {6, {6, 5, 4, 3, 2}}, {8, {8, 7, 6, 5, 4}}, {13, {13, 12, 11, 10, 9}}};
    for (Case const& c : cases) {
        NxScreenshotDataRing ring;
        EXPECT_EQ(ring.getDisplayId(), NxView::NxDisp::DISPLAY_NONE);
        for (int i = 1; i <= c.captures; ++i) {
            // Capture i is stamped with i seconds, so the stamps alone tell which captures
            // survived. The returned buffer is the one getScreenshot() then gives as the newest.
            uint32_t* pixels = ring.incrementImageIndex(Nx::NxTimeSpec(unsigned(i), 0u));
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(pixels, ring.getScreenshot());
        }
        std::vector<unsigned> seen;
        // removeLastImage() drops the newest and the one before it becomes current. After 8
        // captures the loop reads 8, 7, 6, 5, 4 and ends.
        while (!ring.isEmpty()) {
            seen.push_back(ring.getTimeSpec().seconds);
            ring.removeLastImage();
        }
        EXPECT_EQ(seen, c.newestFirst) << c.captures;
        EXPECT_EQ(ring.getTimeSpec(), Nx::DEFAULT_TIME);
        ring.removeLastImage();
        EXPECT_TRUE(ring.isEmpty()) << "nothing to drop";
    }
    NxScreenshotDataRing ring;
    ring.setDisplayId(NxView::NxDisp::DISPLAY_HOME);
    ring.incrementImageIndex(Nx::NxTimeSpec(7u, 0u));
    EXPECT_EQ(ring.getTimeSpec(ring.getLatestImageIndex()).seconds, 7u);
    // An index outside the ring, above or below, answers the default time instead of some slot's
    // stamp.
    EXPECT_EQ(ring.getTimeSpec(6), Nx::DEFAULT_TIME);
    EXPECT_EQ(ring.getTimeSpec(-1), Nx::DEFAULT_TIME);
    // Unlike removing images one by one, a reset also forgets the screen and puts the index back
    // to 0.
    ring.reset();
    EXPECT_TRUE(ring.isEmpty());
    EXPECT_EQ(ring.getDisplayId(), NxView::NxDisp::DISPLAY_NONE);
    EXPECT_EQ(ring.getLatestImageIndex(), 0);
}

TEST(NxScreenshotPng, SwapAndEncoder)
{
    uint32_t pixels[] = {0x11223344u, 0xff0000ffu, 0x00ff00ffu};
    // Works in place, and the 3 counts pixels, not bytes. The second and fourth bytes of the word
    // change places: 0x11223344 becomes 0x11443322. In the third pixel red and blue are equal, so
    // it stays as it was, its zero alpha included.
    NxScreenshotWorker::convertBgraToRgba(pixels, 3);
    EXPECT_EQ(pixels[0], 0x11443322u);
    EXPECT_EQ(pixels[1], 0xffff0000u);
    EXPECT_EQ(pixels[2], 0x00ff00ffu);

    // Memory order red, green, blue, alpha: one red, one green, one blue, one clear pixel.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 0};
    // Starts with three stray bytes: the encoder has to replace the content, since a stream
    // appended after them would not begin with the PNG signature and would not decode.
    std::vector<uint8_t> png{1, 2, 3};
    ASSERT_TRUE(WritePngToMemory(2, 2, rgba, png));
    const QImage image = QImage::fromData(png.data(), int(png.size()), "PNG").convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(0, 0, 255));
    // The pixel is fully clear, so its alpha is what counts and its colour is not compared.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);

    // libpng refuses an empty picture: nothing, not a broken stream.
    EXPECT_FALSE(WritePngToMemory(0, 480, rgba, png));
    // The vector still held the 2 x 2 picture, so this shows that a refusal clears what was there.
    EXPECT_TRUE(png.empty());
}

TEST_F(ScreenshotTest, EightRefreshesSaveFiveByAgeNewestFirstThenTheCompanions)
{
    m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, Nx::DEFAULT_TIME); // the screen is set
    std::vector<std::vector<uint32_t>> shown;
    for (int i = 0; i < 8; ++i) {
        // Blue rises and red falls with i, so no two pictures are alike and one saved under the
        // wrong age is noticed. The first is 0xffff0000, the last 0xff7300d9.
        shown.push_back(picture(0xff000000u | uint32_t(i * 0x1f) | uint32_t(255 - i * 20) << 16));
        capture(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 200 * i), shown.back());
    }
    QSignalSpy ended(m_manager.get(), &NxScreenshotManager::signalAllFilesWrited);
    m_manager->formatAndSavePngFiles();
    m_manager->formatAndSavePngFiles(); // a second press during the save
    ASSERT_TRUE(NxTest::waitFor([&] { return !ended.isEmpty(); }));
    EXPECT_TRUE(ended.first().at(0).toBool());
    // Runs the event loop a little longer, so that a second end signal would have time to arrive
    // before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(ended.size(), 1) << "the second press did nothing";

    const QStringList folders = saveFolders();
    ASSERT_EQ(folders.size(), 1);
    // The moment lies less than an hour after midnight UTC, so a time zone behind UTC names the
    // day before. The prefix therefore stops short of the day's last digit.
    EXPECT_TRUE(QFileInfo(folders[0]).fileName().startsWith(QStringLiteral("2025-03-1"))) << folders[0].toStdString();
    // Listed in the order of writing, which the time check below relies on; the sorted copy serves
    // the comparison with the directory listing.
    const QStringList written = {
        QStringLiteral("Waveform-0s0.png"), QStringLiteral("Waveform-0s2.png"), QStringLiteral("Waveform-0s4.png"),
        QStringLiteral("Waveform-0s6.png"), QStringLiteral("Waveform-0s8.png"), QStringLiteral("Waveform.icp"),
        QStringLiteral("Waveform.ssi"),     QStringLiteral("Waveform.up"),      QStringLiteral("Waveform.rtd")};
    QStringList expected = written;
    expected.sort();
    EXPECT_EQ(files(folders[0]), expected) << "no .dd: the window showed no container";

    // Newest first, the companions after, the photo folder's marker last.
    long long previous = 0;
    QStringList order = written;
    for (QString const& name : order) {
        const long long t = modifiedNs(folders[0] + QLatin1Char('/') + name);
        // Equal times are allowed, because two files written in quick succession can get the same
        // stamp from the file system's clock.
        EXPECT_GE(t, previous) << name.toStdString();
        previous = t;
    }
    EXPECT_GE(modifiedNs(photoFolder() + QStringLiteral("/Photograph.icp")), previous);

    // Each PNG holds the picture of its capture, swapped to RGBA by the encoder.
    for (int age = 0; age < 5; ++age) {
        const QString png = folders[0] + QStringLiteral("/Waveform-0s%1.png").arg(age * 2);
        EXPECT_TRUE(pngcheckAccepts(png)) << png.toStdString();
        // Captures 3 to 7 are left of the eight. Age 0 is capture 7 at 1400 ms; age 4 is capture 3
        // at 600 ms, 800 ms older, hence "0s8".
        EXPECT_EQ(decoded(png), asImage(shown[std::size_t(7 - age)])) << png.toStdString();
    }
    EXPECT_EQ(fileBytes(folders[0] + QStringLiteral("/Waveform.icp")), MARKER.toLatin1());
    EXPECT_EQ(fileBytes(photoFolder() + QStringLiteral("/Photograph.icp")), MARKER.toLatin1());

    const QJsonObject identity =
        QJsonDocument::fromJson(fileBytes(folders[0] + QStringLiteral("/Waveform.ssi"))).object();
    EXPECT_TRUE(identity.contains(QStringLiteral("SystemStaticInformation")));
    EXPECT_TRUE(identity.contains(QStringLiteral("ProfileConfiguration")));
    const QByteArray profileText = fileBytes(folders[0] + QStringLiteral("/Waveform.up"));
    const QJsonObject profile = QJsonDocument::fromJson(profileText).object();
    EXPECT_FALSE(profile.isEmpty());
    // These sections must be missing from the top level of the profile. The loop after it searches
    // the raw text instead, so a secret's key is found at any depth.
    for (const char* section : {"EthernetConfiguration", "WifiConfiguration", "WifiAccessPointConfiguration",
                                "HrxConfiguration", "EmailConfiguration", "SystemConfiguration"})
        EXPECT_FALSE(profile.contains(QLatin1String(section))) << section;
    for (const char* secret : {"Passphrase", "Password", "DevicePassword"})
        EXPECT_FALSE(profileText.contains(secret)) << secret;
    EXPECT_TRUE(QJsonDocument::fromJson(fileBytes(folders[0] + QStringLiteral("/Waveform.rtd"))).isObject());

    // The ring is empty after the save: the next one captures the screen now. The marker of
    // the photo folder is not written again.
    ASSERT_TRUE(QFile(photoFolder() + QStringLiteral("/Photograph.icp")).open(QIODevice::WriteOnly));
    // With the default time this tells the manager which screen is shown and adds no picture, so
    // the ring stays empty and the save has to read the frame buffer itself.
    m_manager->slotCaptureFrameBuffer(m_window->display()->getDisplayId(), Nx::DEFAULT_TIME);
    showOnFrameBuffer(picture(0xff123456u));
    ASSERT_TRUE(save());
    ASSERT_EQ(saveFolders().size(), 2);
    const QString later = saveFolders().last();
    const QString name = QString::fromLatin1(NxView::NxDisp::getModeName(m_window->display()->getDisplayId()));
    EXPECT_EQ(files(later).filter(QStringLiteral(".png")), QStringList{name + QStringLiteral("-0s0.png")});
    EXPECT_EQ(fileBytes(photoFolder() + QStringLiteral("/Photograph.icp")), QByteArray()) << "kept as it was";
}

// A photo of the access-point or relay page shows their secrets on its picture, as the page
// does; the companion documents beside it hold neither, raw or in the documents' Base64 form.
TEST_F(ScreenshotTest, CompanionsOfTheSecretPagesHoldNoSecret)
{
    const QString passphrase = QStringLiteral("Kp2uW2qOgY8kQ9hX");
    const QString password = QStringLiteral("Rel4y#Pairing!77");
    {
        auto live = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Stops the test if a value is refused: a secret that was not stored could not turn up in
        // any document, and the search below would pass without meaning.
        ASSERT_EQ(live->wap(false)->setPassphrase(passphrase), 0);
        ASSERT_EQ(live->hrx(false)->setDevicePassword(password), 0);
    }
    for (NxDisplayId page : {NxView::NxDisp::DISPLAY_CONF_NETWORK_WAP, NxView::NxDisp::DISPLAY_CONF_NETWORK_HRX}) {
        const int before = saveFolders().size();
        m_manager->slotCaptureFrameBuffer(page, Nx::DEFAULT_TIME);
        // The folder's name comes from the time of the capture, so the second page is stamped 60
        // seconds later and gets a folder of its own, which sorts last.
        capture(page, at(BASE_SECONDS + 60 * before, 0), picture(0xff204060u));
        ASSERT_TRUE(save()) << int(page);
        ASSERT_EQ(saveFolders().size(), before + 1);
        const QString folder = saveFolders().last();
        int companions = 0;
        for (QString const& name : files(folder)) {
            if (name.endsWith(QStringLiteral(".png")))
                continue;
            // Counted because the search proves nothing in a folder that holds pictures alone.
            ++companions;
            const QByteArray bytes = fileBytes(folder + QLatin1Char('/') + name);
            for (QString const& secret : {passphrase, password}) {
                EXPECT_FALSE(bytes.contains(secret.toUtf8())) << name.toStdString();
                EXPECT_FALSE(bytes.contains(secret.toUtf8().toBase64())) << name.toStdString();
            }
        }
        EXPECT_GE(companions, 3) << "identity, profile and frames beside the picture";
    }
}

TEST_F(ScreenshotTest, RepeatedStampsScreenChangesAndTheDefaultTime)
{
    struct Shot {
        // 92 is the waveform screen set before each case; 93 is the one saved as WaveformSummary.
        int display;
        int milliseconds; // after the case's base; -1 the default time
    };
    struct Case {
        const char* name;
        std::vector<Shot> shots;
        QStringList pngs;
        int newestShot; // index of the shot whose picture is in the "-0s0" file
    };
    // In the first case shot 2 takes the place of shot 1, and shot 0 is the one 200 ms old. In the
    // second, shot 2 brings the new screen, clears the ring and is not kept itself, which leaves
    // shot 3. In the last, 2500 ms gives 2 whole seconds and 25 tenths, so "2s25" and not "2s5".
    const Case cases[] = {
        {"a repeated stamp replaces the newest",
         {{92, 0}, {92, 200}, {92, 200}},
         {"Waveform-0s0.png", "Waveform-0s2.png"},
         2},
        {"a screen change empties the ring",
         {{92, 0}, {92, 200}, {93, 400}, {93, 600}},
         {"WaveformSummary-0s0.png"},
         3},
        {"the default time empties the ring", {{92, 0}, {92, -1}, {92, 400}}, {"Waveform-0s0.png"}, 2},
        {"tenths count the whole difference", {{92, 0}, {92, 2500}}, {"Waveform-0s0.png", "Waveform-2s25.png"}, 1},
    };
    unsigned base = BASE_SECONDS;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A later base gives the case its own folder, sorted after the earlier ones, so last()
        // finds it.
        base += 100;
        // A capture that changes the screen is not kept, so the screen is set beforehand and shot
        // 0 goes into the ring.
        m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, Nx::DEFAULT_TIME);
        std::vector<std::vector<uint32_t>> shown;
        for (Shot const& s : c.shots) {
            // The size is read before the new picture is added: the blue values are 10, 50, 90 and
            // 130, one for each shot.
            shown.push_back(picture(0xff000000u | uint32_t(shown.size() * 40 + 10)));
            capture(NxDisplayId(s.display), s.milliseconds < 0 ? Nx::DEFAULT_TIME : at(base, s.milliseconds),
                    shown.back());
        }
        ASSERT_TRUE(save());
        const QString folder = saveFolders().last();
        EXPECT_EQ(files(folder).filter(QStringLiteral(".png")), c.pngs);
        EXPECT_EQ(decoded(folder + QLatin1Char('/') + c.pngs.first()), asImage(shown[std::size_t(c.newestShot)]));
    }
    EXPECT_EQ(saveFolders().size(), 4);
}

TEST_F(ScreenshotTest, HomeScreenSavesTheWindowAsTheFrameBufferHeldIt)
{
    m_window->setDisplay(NxView::NxDisp::DISPLAY_HOME);
    m_window->show();
    tick(at(BASE_SECONDS, 0)); // a refresh: the window goes to the frame buffer
    // The screen's 800 x 480 from the top left of the window.
    const QImage grabbed = m_window->grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(0, 0, 800, 480);
    std::vector<uint32_t> fb(NxScreenshotData::PIXELS);
    ASSERT_TRUE(NxFrameBuffer(fbPath().toStdString()).read(fb.data()));
    ASSERT_EQ(asImage(fb), grabbed) << "the frame buffer holds the window";

    ASSERT_TRUE(save());
    const QStringList folders = saveFolders();
    ASSERT_EQ(folders.size(), 1);
    // The exact list also shows that this screen saves no .dd, unlike a live screen.
    EXPECT_EQ(files(folders[0]), (QStringList{"Home-0s0.png", "Home.icp", "Home.rtd", "Home.ssi", "Home.up"}));
    const QString png = folders[0] + QStringLiteral("/Home-0s0.png");
    EXPECT_TRUE(pngcheckAccepts(png));
    const QImage saved = decoded(png);
    EXPECT_EQ(saved, grabbed);
    // The bytes of the file are the frame buffer's with red and blue swapped.
    const QImage rgba = QImage(png).convertToFormat(QImage::Format_RGBA8888);
    // Corners, edges and middle. The last sample, x 799 and y 479, has index 479 * 800 + 799 =
    // 383999, the final pixel of the screen.
    for (int y : {0, 200, 479})
        for (int x : {0, 400, 799}) {
            const uint32_t v = fb[std::size_t(y * 800 + x)];
            const uchar* p = rgba.constScanLine(y) + x * 4;
            // A frame buffer word is 0xAARRGGBB, so red sits in bits 16 to 23, while the RGBA
            // image has red in its first byte.
            EXPECT_EQ(p[0], (v >> 16) & 0xff);
            EXPECT_EQ(p[1], (v >> 8) & 0xff);
            EXPECT_EQ(p[2], v & 0xff);
            EXPECT_EQ(p[3], v >> 24);
        }
}

// Before any processor has written, a message shown at start-up is on the frame buffer, as is
// a window shown over the main one (a pop-up of its own), where it stands; hidden, the main
// window leaves the screen.
TEST_F(ScreenshotTest, FrameBufferHoldsTheMessageAndTheWindowsShownOverTheScreen)
{
    // Noise over the whole buffer makes every spot that the refresh leaves unwritten show up in
    // the comparison.
    showOnFrameBuffer(picture(0, 7)); // a killed run's last picture
    m_window->show();
    NxMessages notice(NxMessageID::MainsLossShutdown);
    notice.setMessage(NxMessages::toString(NxMessageID::MainsLossShutdown));
    m_mgr->setNewMessage(notice);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_window->shownDisplayId(), NxView::NxDisp::DISPLAY_MESSAGES);
    auto refresh = [this] {
        // Called without publishing anything first, unlike tick(), so the refresh has to manage
        // with no container.
        QMetaObject::invokeMethod(m_window.get(), "updateDisplayValues");
        std::vector<uint32_t> fb(NxScreenshotData::PIXELS);
        EXPECT_TRUE(NxFrameBuffer(fbPath().toStdString()).read(fb.data()));
        return asImage(fb);
    };
    auto shot = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_ARGB32); };
    const QImage window = shot(*m_window);
    EXPECT_EQ(refresh(), window) << "the message, with no container yet";

    QFrame over;
    // Without a frame the widget covers exactly its geometry, and grab() gives the picture that
    // belongs at 200, 120.
    over.setWindowFlags(Qt::FramelessWindowHint);
    over.setStyleSheet(QStringLiteral("background-color: #20c040;"));
    over.setGeometry(200, 120, 300, 150);
    over.show();
    QCoreApplication::processEvents();
    // Painting on the copy detaches it, so the plain window picture stays as it was. The painter
    // has its own block because it must end before the image is compared or filled.
    QImage expected = window;
    {
        QPainter painter(&expected);
        painter.drawImage(200, 120, shot(over));
    }
    EXPECT_EQ(refresh(), expected) << "the window shown over it, in its place";

    m_window->hide();
    // Where the hidden window was, the screen is black, and the pop-up is painted again at its old
    // place.
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        painter.drawImage(200, 120, shot(over));
    }
    EXPECT_EQ(refresh(), expected) << "the hidden window off the screen";
}

TEST_F(ScreenshotTest, LiveScreenSavesTheShownContainerBeside)
{
    for (int i = 0; i < 4; ++i)
        tick(at(BASE_SECONDS, 200 * i));
    ASSERT_TRUE(save());
    const QString folder = saveFolders().value(0);
    const QString name = QString::fromLatin1(NxView::NxDisp::getModeName(m_window->display()->getDisplayId()));
    EXPECT_TRUE(files(folder).contains(name + QStringLiteral(".dd"))) << files(folder).join(' ').toStdString();
    EXPECT_TRUE(
        QJsonDocument::fromJson(fileBytes(folder + QLatin1Char('/') + name + QStringLiteral(".dd"))).isObject());
    // A lower bound, as a refresh that first makes the screen known leaves no picture in the ring.
    EXPECT_GE(files(folder).filter(QStringLiteral(".png")).size(), 2);
    // The container is lent to one holder at a time and must be handed back. Getting one here
    // shows that the save returned its own loan, and the call below returns this one.
    NxContainer::NxContainer* lent = m_window->displayedContainer();
    EXPECT_NE(lent, nullptr) << "the container was given back";
    m_window->giveBackDisplayedContainer(lent);
}

TEST_F(ScreenshotTest, ThirdPngRefusedLeavesTwoAndNoCompanion)
{
    // The two newest pictures are plain and small, the third is noise: its PNG needs more than the card has left.
    m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, Nx::DEFAULT_TIME);
    // Capture 2 is the third newest, so it would become "0s4", after captures 4 and 3 as "0s0" and
    // "0s2".
    for (int i = 0; i < 5; ++i)
        capture(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 200 * i),
                i == 2 ? picture(0, 7) : picture(0xff808080u));
    // 614,400 bytes. The noise has three random bytes for each of 800 x 480 pixels, about
    // 1,152,000 in all, and does not compress; the two plain pictures take a small part of the
    // room.
    NxSim::Media::setFreeLimit(STORAGE_SD, 600 * 1024);
    EXPECT_FALSE(save());
    NxSim::Media::setFreeLimit(STORAGE_SD, -1);
    const QStringList folders = saveFolders();
    ASSERT_EQ(folders.size(), 1);
    // The two finished pictures stay. A failed picture ends the save before the companions and the
    // marker of the photo folder.
    EXPECT_EQ(files(folders[0]), (QStringList{"Waveform-0s0.png", "Waveform-0s2.png"}));
    EXPECT_FALSE(QFileInfo::exists(photoFolder() + QStringLiteral("/Photograph.icp")));

    // Every capture went, the screen with them: the next press only learns the screen again,
    // the one after saves it as it is now.
    EXPECT_FALSE(save());
    EXPECT_EQ(saveFolders().size(), 1);
    ASSERT_TRUE(save());
    EXPECT_EQ(saveFolders().size(), 2);
}

// The photo key's save opens every file as the card's own opens do: a link in a picture's
// place, or a photo folder that is a link, leads nothing off the card.
TEST_F(ScreenshotTest, APhotoFollowsNoLinkOffTheCard)
{
    const QString victim = m_root.writeFile(QStringLiteral("/home/victim.png"), "keep me");
    const QString outside = m_root.host(QStringLiteral("/home/elsewhere"));
    ASSERT_TRUE(QDir().mkpath(outside));
    m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, Nx::DEFAULT_TIME);
    capture(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 0), picture(0xff336699u));
    ASSERT_TRUE(save());
    ASSERT_EQ(saveFolders().size(), 1);
    const QString png = saveFolders()[0] + QStringLiteral("/Waveform-0s0.png");
    EXPECT_TRUE(QFileInfo(png).isFile() && !QFileInfo(png).isSymLink()) << "saved inside the card";

    // The same moment again: the same folder, whose picture is now a link off the card.
    ASSERT_TRUE(QFile::remove(png));
    // The first argument is the target, the second the link's own name, so the link stands where
    // the PNG was.
    ASSERT_TRUE(QFile::link(victim, png));
    capture(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 0), picture(0xff336699u));
    EXPECT_FALSE(save());
    EXPECT_EQ(fileBytes(victim), QByteArray("keep me"));

    // The photo folder itself a link off the card.
    ASSERT_TRUE(QDir(photoFolder()).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, photoFolder()));
    capture(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 400), picture(0xff336699u));
    EXPECT_FALSE(save());
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_EQ(fileBytes(victim), QByteArray("keep me"));
}

TEST_F(ScreenshotTest, CardAbsentOrProtectedWritesNothingAndKeepsTheCaptures)
{
    struct Case {
        const char* name;
        bool inserted;
        bool writeProtected;
    };
    const Case cases[] = {{"absent", false, false}, {"write-protected", true, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends with a good save. Its photo folder has to go, or the check that none
        // exists would fail in the second case.
        QDir(m_root.host(QStringLiteral("/tmp/SD"))).removeRecursively();
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, Nx::DEFAULT_TIME);
        for (int i = 0; i < 3; ++i)
            capture(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 200 * i), picture(0xff0000ffu));
        // The directory stays in place; the simulated media alone reports the card as missing, so
        // the save has to ask for the card's state.
        NxSim::Media::setInserted(STORAGE_SD, c.inserted);
        NxSim::Media::setWriteProtected(STORAGE_SD, c.writeProtected);
        EXPECT_FALSE(save());
        EXPECT_FALSE(QFileInfo::exists(photoFolder()));

        NxSim::Media::setWriteProtected(STORAGE_SD, false);
        NxSim::Media::setInserted(STORAGE_SD, true);
        // The ring is emptied by a save that gets as far as the pictures, not by one turned away
        // at the card. So the three captures, 0, 200 and 400 ms, are still there for this press.
        ASSERT_TRUE(save());
        EXPECT_EQ(files(saveFolders().value(0)).filter(QStringLiteral(".png")),
                  (QStringList{"Waveform-0s0.png", "Waveform-0s2.png", "Waveform-0s4.png"}))
            << "the captures were kept";
    }
}

TEST_F(ScreenshotTest, FrameBufferMissingOrShortGivesNoPictureAndNoFolder)
{
    struct Case {
        const char* name;
        int bytes; // -1 no device
    };
    // Four bytes less than the full size is one pixel short, the smallest gap there can be in
    // whole pixels.
    const Case cases[] = {{"no device", -1}, {"short", int(NxFrameBuffer::SIZE) - 4}, {"empty", 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed in each round so that the file has exactly the length of the case; a negative
        // length leaves no file at all.
        QFile::remove(fbPath());
        if (c.bytes >= 0)
            m_root.writeFile(QStringLiteral("/dev/fb0"), QByteArray(c.bytes, '\x7f'));
        m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, Nx::DEFAULT_TIME);
        m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 0));
        // The captures above found no full picture, so the ring is empty, and a reading at the
        // time of the save meets the same file.
        EXPECT_FALSE(save());
        EXPECT_FALSE(QFileInfo::exists(photoFolder())) << "no empty save folder";
    }
}

TEST_F(ScreenshotTest, DestroyedDuringASaveEndsItWithoutWaiting)
{
    m_manager->slotCaptureFrameBuffer(NxView::NxDisp::DISPLAY_WAVEFORM, Nx::DEFAULT_TIME);
    // Seeds 1 to 5, as a seed of 0 would mean a plain picture. Noise is slow to encode, which
    // keeps the save busy when the manager is destroyed.
    for (int i = 0; i < 5; ++i)
        capture(NxView::NxDisp::DISPLAY_WAVEFORM, at(BASE_SECONDS, 200 * i), picture(0, unsigned(i + 1)));
    // Fetched now, because photoFolder() asks the manager, which is gone when the folder is looked
    // at.
    const QString photos = photoFolder();
    m_manager->formatAndSavePngFiles();
    // The completions would come through this thread's event loop, which does not run.
    m_manager.reset();
    const QStringList folders = QDir(photos).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    // One picture may have been finished or not. The next step would need a completion delivered
    // by the event loop, so there cannot be a second file.
    EXPECT_LE(files(photos + QLatin1Char('/') + folders[0]).size(), 1);
    // The window is not left frozen.
    QSignalSpy updated(m_window.get(), &NxView::NxMainWindow::displayUpdated);
    m_window->setDisplay(NxView::NxDisp::DISPLAY_HOME);
    EXPECT_EQ(updated.size(), 1);
}

TEST_F(ScreenshotTest, QuestionDialogIsSavedAsTheMessagesScreen)
{
    m_window->show();
    m_mgr->setNewMessage(NxMessages(NxMessageID::ConfirmShutdownRecording));
    ASSERT_EQ(m_window->display()->getDisplayId(), NxView::NxDisp::DISPLAY_MESSAGES);
    QCoreApplication::processEvents();
    tick(at(BASE_SECONDS, 0));
    // Grabbed after the refresh, so it shows the state that went to the frame buffer, cut to the
    // size of the screen.
    const QImage grabbed = m_window->grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(0, 0, 800, 480);

    ASSERT_TRUE(save());
    const QString png = saveFolders().value(0) + QStringLiteral("/Messages-0s0.png");
    EXPECT_TRUE(pngcheckAccepts(png));
    const QImage saved = decoded(png);
    EXPECT_EQ(saved, grabbed);
    // When the variable names a directory, the saved picture is also put there to be looked at;
    // the test's result does not depend on it.
    const QByteArray shots = qgetenv("NX_VIEW_SHOTS");
    if (!shots.isEmpty())
        saved.save(QString::fromLocal8Bit(shots) + QStringLiteral("/screenshot_messages_question.png"));
}
