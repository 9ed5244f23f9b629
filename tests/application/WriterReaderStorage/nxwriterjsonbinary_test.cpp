/*
 * Builds the JSON descriptor of three record kinds and reads it back from the writer's container,
 * checking sizes, offsets and formats. The record given to buildSerializer supplies the payload's
 * Struct through its write method, and the second argument becomes the payload's Size. The last
 * test sends the same text through open, write and close and compares the file with the container.
 */
#include "Common/nxobjectserializer.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "WriterReaderStorage/Writer/nxwriterjsonsuperheader.h"
#include "WriterReaderStorage/Writer/nxwriterjsonsuperheaderinrush.h"
#include "nxstoragetestfixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <memory>

using NxWriterReaderStorage::NxStorageMsgValue;
using NxWriterReaderStorage::NxWriterJsonBinary;
using NxWriterReaderStorage::NxWriterJsonSuperHeader;
using NxWriterReaderStorage::NxWriterJsonSuperHeaderInrush;

namespace {

// The payload part of a record layout: one array of eleven words and a time stamp.
class DescriptorTestRecord : public NxSerializer::NxObjectSerializer {
public:
    int read(QJsonObject const&) override { return 5; }
    void write(QJsonObject& json) const override
    {
        json.insert("Urms", QJsonObject{{"Name", "Urms"}, {"Format", "float<11>"}, {"Offset", 8}, {"Unit", "V"}});
        json.insert("Utc", QJsonObject{{"Name", "Utc"}, {"Format", "timespec32"}, {"Offset", 0}});
    }
};

// Parses the text now held by the writer's container. The length is passed explicitly, so a size
// that cuts the text or runs past it shows up as a parse error. After such an error the returned
// object is empty and the caller's checks go on.
QJsonObject descriptorTestDocument(NxWriterJsonBinary& writer)
{
    const auto* data = reinterpret_cast<char const*>(writer.container()->getData());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(data, int(writer.getSizeContainer())), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    return doc.object();
}

// One row per writer kind. make is a factory, so each pass of the loop starts with a writer that
// has built nothing yet.
struct DescriptorKind {
    const char* kind;
    std::function<std::unique_ptr<NxWriterJsonBinary>()> make;
    int headerSize;
    bool footer;
    const char* crcFormat; // of the header CRCs, null when the header has none
};

const DescriptorKind descriptorTestKinds[] = {
    {"trend", [] { return std::make_unique<NxWriterJsonBinary>(); }, 16, true, nullptr},
    {"capture", [] { return std::make_unique<NxWriterJsonSuperHeader>(); }, 24, false, "int32"},
    {"inrush", [] { return std::make_unique<NxWriterJsonSuperHeaderInrush>(); }, 62, false, "uint32"},
};

} // namespace

TEST(NxWriterJsonBinary, DocumentOfEveryKind)
{
    const DescriptorTestRecord record;
    for (auto const& k : descriptorTestKinds) {
        SCOPED_TRACE(k.kind);
        std::unique_ptr<NxWriterJsonBinary> writer = k.make();
        const int size = writer->buildSerializer(&record, 1060);
        EXPECT_EQ(size, int(writer->getSizeContainer()));
        const QJsonObject doc = descriptorTestDocument(*writer);

        QStringList keys{"Header", "Payload"};
        if (k.footer)
            keys << "Footer";
        // QJsonObject returns its keys sorted, so the expected list is sorted too: Footer, Header,
        // Payload for the trend row.
        keys.sort();
        EXPECT_EQ(doc.keys(), keys);
        const QJsonObject header = doc.value("Header").toObject();
        EXPECT_EQ(header.value("Size").toInt(), k.headerSize);
        const QJsonObject fields = header.value("Struct").toObject();
        // PayloadNumber sits at byte 12 in all three headers, although their sizes differ.
        EXPECT_EQ(fields.value("PayloadNumber").toObject().value("Offset").toInt(), 12);
        if (k.crcFormat) {
            EXPECT_EQ(fields.value("Crc32Header").toObject().value("Format").toString(), k.crcFormat);
            EXPECT_EQ(fields.value("Crc32Payload").toObject().value("Format").toString(), k.crcFormat);
        } else {
            EXPECT_FALSE(fields.contains("Crc32Header"));
        }
        const QJsonObject payload = doc.value("Payload").toObject();
        EXPECT_EQ(payload.value("Size").toInt(), 1060);
        QJsonObject expectedPayload;
        // The expected layout comes from the record's own write, so the descriptor must carry it
        // over unchanged.
        record.write(expectedPayload);
        EXPECT_EQ(payload.value("Struct").toObject(), expectedPayload);
    }
}

TEST(NxWriterJsonBinary, TrendFooterNamesItsCrc)
{
    NxWriterJsonBinary writer;
    // A null record is accepted: the footer is still written although there is no payload layout.
    writer.buildSerializer(nullptr, 0);
    const QJsonObject footer = descriptorTestDocument(writer).value("Footer").toObject();
    EXPECT_EQ(footer.value("Size").toInt(), 8);
    const QJsonObject fields = footer.value("Struct").toObject();
    EXPECT_EQ(fields.value("Crc").toObject().value("Name").toString(), QStringLiteral("Crc32"));
    // The eight footer bytes divide into the payload number from 0 and the CRC from 4. The key is
    // Crc while its Name is Crc32.
    EXPECT_EQ(fields.value("Crc").toObject().value("Offset").toInt(), 4);
    EXPECT_EQ(fields.value("PayloadNumber").toObject().value("Offset").toInt(), 0);
}

TEST(NxWriterJsonBinary, InrushHeaderEntries)
{
    NxWriterJsonSuperHeaderInrush writer;
    writer.buildSerializer(nullptr, 960);
    const QJsonObject fields = descriptorTestDocument(writer).value("Header").toObject().value("Struct").toObject();
    // The two CRCs close the header: 54 + 4 = 58 for the second one, and 58 + 4 = 62, the header
    // size in the table above.
    EXPECT_EQ(fields.value("Crc32Header").toObject().value("Offset").toInt(), 54);
    EXPECT_EQ(fields.value("Crc32Payload").toObject().value("Offset").toInt(), 58);
    EXPECT_EQ(fields.value("TriggerChannel").toObject().value("Available_RO").toArray(),
              (QJsonArray{"1: A1", "2: A2", "3: A3"}));
    // No field may start in bytes 38 to 53. An entry without an Offset would read as 0 and pass.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int offset = it.value().toObject().value("Offset").toInt();
        EXPECT_TRUE(offset < 38 || offset >= 54) << it.key().toStdString();
    }
}

TEST(NxWriterJsonBinary, PayloadSizeZeroAndRebuildReplaces)
{
    const DescriptorTestRecord record;
    NxWriterJsonSuperHeader writer;
    // A size of zero does not suppress the layout: size and Struct are independent of each other.
    const int first = writer.buildSerializer(&record, 0);
    QJsonObject payload = descriptorTestDocument(writer).value("Payload").toObject();
    EXPECT_EQ(payload.value("Size").toInt(), 0);
    EXPECT_TRUE(payload.value("Struct").toObject().contains("Urms"));

    const int second = writer.buildSerializer(nullptr, 2048);
    // The second text has lost the layout of Urms and Utc, so it is shorter although 2048 takes
    // more digits than 0. A build that appended to the old text would be longer.
    EXPECT_LT(second, first);
    EXPECT_EQ(second, int(writer.getSizeContainer()));
    payload = descriptorTestDocument(writer).value("Payload").toObject();
    EXPECT_EQ(payload.value("Size").toInt(), 2048);
    EXPECT_TRUE(payload.value("Struct").toObject().isEmpty());
}

TEST(NxWriterJsonBinary, NotRebuiltWhileItsTextIsBeingWritten)
{
    const DescriptorTestRecord record;
    NxWriterJsonBinary writer;
    writer.buildSerializer(&record, 100);
    const QJsonObject before = descriptorTestDocument(writer);
    writer.container()->setUsed(true); // as while the storage thread writes it
    // While the container is marked as used, the request to rebuild leaves the text alone and
    // returns the size of the text that was kept.
    EXPECT_EQ(writer.buildSerializer(nullptr, 5), int(writer.getSizeContainer()));
    EXPECT_EQ(descriptorTestDocument(writer), before);
    writer.container()->setUsed(false);
}

using DescriptorFileTest = NxTest::StorageTest;

TEST_F(DescriptorFileTest, DescriptorFileHoldsTheDocument)
{
    const DescriptorTestRecord record;
    NxWriterJsonSuperHeaderInrush writer;
    QStringList events;
    QObject::connect(&writer, &NxWriterJsonBinary::closeSync, [&](QString) { events << "close"; });
    QObject::connect(&writer, &NxWriterJsonBinary::errorWriter,
                     [&](QString, NxStorageMsgValue c) { events << QStringLiteral("error:%1").arg(int(c)); });
    const QString name = sd("campaign.icdd");
    // A longer file in place must not leave its tail behind the new document.
    m_root.writeFile("/tmp/SD/campaign.icdd", QByteArray(8000, 'x'));
    writer.buildSerializer(&record, 1200);
    writer.open(name, false, false, true);
    writer.write(name);
    writer.close(name);
    // The outcome arrives as a signal after the calls have returned. The wait ends on the first
    // event of either kind, so an error reported first fails the comparison below.
    ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
    EXPECT_EQ(events, (QStringList{"close"}));
    const QJsonDocument doc = QJsonDocument::fromJson(readAll(name));
    EXPECT_EQ(doc.object(), descriptorTestDocument(writer));
    EXPECT_EQ(doc.object().value("Header").toObject().value("Size").toInt(), 62);
}
