#include "Campaign/nxfilereader.h"
#include "WriterReaderStorage/Reader/nxreader.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "nxcampaigntestfixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace NxCamp;

using NxFileReaderTest = NxTest::CampaignTest;

TEST_F(NxFileReaderTest, BinarySlicesStayInsideTheFile)
{
    const QByteArray data = pattern(100, 3);
    const QString path = cardFile("f.bin", data);
    NxFileReader reader(BinaryFile, path);
    ASSERT_NE(reader.binaryReader(), nullptr);
    EXPECT_EQ(reader.readerObject(), reader.binaryReader());
    QSignalSpy opened(reader.binaryReader(), &NxWriterReaderStorage::NxReader::openSync);
    QSignalSpy read(reader.binaryReader(), &NxWriterReaderStorage::NxReader::readSync);
    QSignalSpy closed(reader.binaryReader(), &NxWriterReaderStorage::NxReader::closeSync);
    reader.open(path);
    ASSERT_TRUE(waitFor([&] { return opened.count() == 1; }));
    EXPECT_EQ(reader.fileSize(), 100u);
    EXPECT_FALSE(reader.read(path, 60, 41)) << "one byte past the end";
    ASSERT_TRUE(reader.read(path, 60, 40));
    ASSERT_TRUE(waitFor([&] { return read.count() == 1; }));
    EXPECT_EQ(reader.byteArray(), data.mid(60, 40));
    reader.close(path);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
}

TEST_F(NxFileReaderTest, JsonIsReadWholeAndAMissingFileQueuesNothing)
{
    const QString path = cardFile("d.json", "{\"a\": 1}");
    NxFileReader reader(JsonFile, path);
    ASSERT_NE(reader.jsonReader(), nullptr);
    QSignalSpy opened(reader.jsonReader(), &NxWriterReaderStorage::NxReader::openSync);
    QSignalSpy read(reader.jsonReader(), &NxWriterReaderStorage::NxReader::readSync);
    reader.open(path);
    ASSERT_TRUE(waitFor([&] { return opened.count() == 1; }));
    ASSERT_TRUE(reader.read(path, 0, 0xFFFFFFFFu));
    ASSERT_TRUE(waitFor([&] { return read.count() == 1; }));
    QJsonObject json;
    ASSERT_TRUE(reader.jsonReader()->getJson(json));
    EXPECT_EQ(json.value("a").toInt(), 1);

    NxFileReader gone(JsonFile, sd("gone.json"));
    EXPECT_FALSE(gone.read(sd("gone.json"), 0, 0xFFFFFFFFu));
    EXPECT_EQ(gone.userData(), NxFileReader::FAILED_FILE) << "reported as a failed file, never left waiting";
}

TEST(NxFileReader, UnknownTypeHasNoReader)
{
    NxFileReader reader(NxFileType(7), "/x");
    EXPECT_EQ(reader.readerObject(), nullptr);
    EXPECT_FALSE(reader.read("/x", 0, 1));
}

// The reads of a run are all queued before the first is done: each keeps its own bytes, taken
// in turn; a later run opens the file again, its reads still bounded by the first open's size.
TEST_F(NxFileReaderTest, ARunsReadsKeepTheirOwnBytesAndALaterRunTheFirstSize)
{
    const QByteArray data = pattern(100, 5);
    const QString path = cardFile("r.bin", data);
    NxFileReader reader(BinaryFile, path);
    QSignalSpy read(reader.binaryReader(), &NxWriterReaderStorage::NxReader::readSync);
    QSignalSpy closed(reader.binaryReader(), &NxWriterReaderStorage::NxReader::closeSync);
    reader.openRun(path);
    EXPECT_EQ(reader.fileSize(), 100u);
    ASSERT_TRUE(reader.read(path, 0, 16));
    ASSERT_TRUE(reader.read(path, 92, 8));
    ASSERT_TRUE(reader.read(path, 16, 76));
    EXPECT_FALSE(reader.read(path, 95, 6)) << "one byte past the end";
    reader.close(path);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    ASSERT_EQ(read.count(), 3);
    ASSERT_EQ(reader.runReads(), 3);
    const int offsets[] = {0, 92, 16}, sizes[] = {16, 8, 76};
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(reader.takeRunRead(), k);
        EXPECT_EQ(reader.runOffset(k), static_cast<unsigned long long>(offsets[k]));
        EXPECT_EQ(reader.byteArray(), data.mid(offsets[k], sizes[k]));
    }
    EXPECT_EQ(reader.takeRunRead(), -1) << "no completion beyond the run's reads";

    // The file grows; the next run still judges reads against the size found first.
    cardFile("r.bin", data + data);
    EXPECT_TRUE(reader.accepts(20, 80));
    EXPECT_FALSE(reader.accepts(20, 81));
    reader.openRun(path);
    EXPECT_FALSE(reader.read(path, 100, 1));
    ASSERT_TRUE(reader.read(path, 50, 50));
    reader.close(path);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 2; }));
    ASSERT_EQ(reader.takeRunRead(), 0);
    EXPECT_EQ(reader.byteArray(), data.mid(50, 50));
}

// A document read too early and never taken is read afresh when its file starts again:
// every request is counted and answered, and the document is the file as it is then.
TEST_F(NxFileReaderTest, AJsonFileStartedAgainIsReadAfreshAndAwaitsEveryCompletion)
{
    const QString path = cardFile("d.json", "{\"a\": 1}");
    NxFileReader reader(JsonFile, path);
    QSignalSpy read(reader.jsonReader(), &NxWriterReaderStorage::NxReader::readSync);
    QSignalSpy closed(reader.jsonReader(), &NxWriterReaderStorage::NxReader::closeSync);
    reader.openOnce(path);
    ASSERT_TRUE(reader.read(path, 0, 0xFFFFFFFFu));
    reader.close(path);
    EXPECT_EQ(reader.pending(), 3);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    reader.setVoid();
    for (int i = 0; i < 3; ++i)
        reader.completed();
    reader.startAgain();
    cardFile("d.json", "{\"a\": 2}");

    reader.openOnce(path);
    ASSERT_TRUE(reader.read(path, 0, 0xFFFFFFFFu)) << "the untaken document does not hold the read back";
    reader.close(path);
    EXPECT_EQ(reader.pending(), 3);
    ASSERT_TRUE(waitFor([&] { return read.count() == 2 && closed.count() == 2; }));
    QJsonObject json;
    ASSERT_TRUE(reader.jsonReader()->getJson(json));
    EXPECT_EQ(json.value("a").toInt(), 2);
}

// A run's read may cover several that its owner asks: narrowed to the one asked, it gives
// that part alone, as a read of its own would; a read not covered is not held.
TEST_F(NxFileReaderTest, ARunsReadNarrowedToThePartAskedGivesThatPartAlone)
{
    const QByteArray data = pattern(200, 9);
    const QString path = cardFile("n.bin", data);
    NxFileReader reader(BinaryFile, path);
    QSignalSpy closed(reader.binaryReader(), &NxWriterReaderStorage::NxReader::closeSync);
    reader.openRun(path);
    ASSERT_TRUE(reader.read(path, 0, 16));
    ASSERT_TRUE(reader.read(path, 16, 100));
    ASSERT_TRUE(reader.read(path, 100, 100));
    reader.close(path);
    const struct {
        int k;
        unsigned long long offset;
        unsigned size;
        bool held;
    } asks[] = {{0, 0, 16, true},     {1, 16, 101, false}, {1, 15, 10, false}, {1, 40, 30, true},
                {2, 150, 50, true},   {2, 199, 2, false},  {3, 0, 1, false},   {-1, 0, 1, false}};
    for (auto const& a : asks)
        EXPECT_EQ(reader.runHolds(a.k, a.offset, a.size), a.held) << a.k << " " << a.offset << " " << a.size;
    reader.narrowRunRead(1, 40, 30);
    reader.narrowRunRead(2, 150, 50);
    reader.narrowRunRead(0, 0, 17); // not held: the read stays whole
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    ASSERT_EQ(reader.takeRunRead(), 0);
    EXPECT_EQ(reader.byteArray(), data.mid(0, 16));
    ASSERT_EQ(reader.takeRunRead(), 1);
    EXPECT_EQ(reader.byteArray(), data.mid(40, 30));
    ASSERT_EQ(reader.takeRunRead(), 2);
    EXPECT_EQ(reader.byteArray(), data.mid(150, 50));

    // The next run's reads are whole again until narrowed.
    reader.openRun(path);
    ASSERT_TRUE(reader.read(path, 16, 100));
    reader.close(path);
    ASSERT_TRUE(waitFor([&] { return closed.count() == 2; }));
    ASSERT_EQ(reader.takeRunRead(), 0);
    EXPECT_EQ(reader.byteArray(), data.mid(16, 100));
}
