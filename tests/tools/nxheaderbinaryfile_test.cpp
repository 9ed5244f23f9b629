/*
 * Fixes the byte layout of three binary file records: a 16-byte header, a 24-byte header that adds
 * two CRC fields, and an 8-byte footer. Values are set, encoded with toByteArray, compared with
 * literal little-endian bytes and decoded into a fresh object. Other tests cover input that is too
 * short, the reset values, and the JSON descriptions that give the format and offset of the
 * fields.
 */
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"
#include "tools/JsonBinary/nxreadjsonbinary.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using NxTools::NxBinaryFiles::NxFooterBinaryFile;
using NxTools::NxBinaryFiles::NxHeaderBinaryFile;
using NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile;

namespace {

QByteArray headerTestHex(const char* hex)
{
    // fromHex skips characters that are not hex digits, so the byte strings can be spaced for
    // reading.
    return QByteArray::fromHex(QByteArray(hex));
}

// Format and offset of every entry of a layout "Struct", read the way the campaign readers do.
QMap<QString, QPair<QString, int>> headerTestEntries(QJsonObject const& json)
{
    QMap<QString, QPair<QString, int>> entries;
    for (auto it = json.begin(); it != json.end(); ++it) {
        QString name, format, unit;
        // Starting at -1 makes a value that the reader fails to fill visible in the comparisons.
        int offset = -1, count = -1;
        EXPECT_EQ(NxTools::readJsonBinary(it.value().toObject(), name, &offset, format, unit, &count), 0)
            << it.key().toStdString();
        EXPECT_EQ(count, 1) << it.key().toStdString();
        // This holds for the header layouts, where an entry's key and its Name agree. The footer's
        // Crc entry is named Crc32, so that layout is checked without this helper.
        EXPECT_EQ(name, it.key());
        entries.insert(it.key(), {format, offset});
    }
    return entries;
}

} // namespace

TEST(NxHeaderBinaryFile, DefaultAndTrendHeaderBytesAndCrc)
{
    NxHeaderBinaryFile header;
    // A new header carries version 1.21 (01 15), a payload offset equal to its own 16 bytes (10
    // 00), size 0 and payload number 0xFFFFFFFF.
    EXPECT_EQ(header.toByteArray(), headerTestHex("00 00 00 00 01 15 10 00 00 00 00 00 FF FF FF FF"));
    EXPECT_EQ(header.computeCrc(), 0x3458E234u);

    header.setMagicNumber(QStringLiteral(".trd"));
    // The first character lands in the lowest byte, so the encoded record starts with the readable
    // text 2E 74 72 64.
    EXPECT_EQ(header.getMagicNumber(), 0x6472742Eu);
    EXPECT_EQ(header.toByteArray(), headerTestHex("2E 74 72 64 01 15 10 00 00 00 00 00 FF FF FF FF"));
    EXPECT_EQ(header.computeCrc(), 0x6FC58D66u);
    EXPECT_EQ(NxHeaderBinaryFile(QStringLiteral(".trd")).toByteArray(), header.toByteArray());
}

TEST(NxHeaderBinaryFile, MagicNumberIsCutOrPaddedToFourBytes)
{
    // Two characters leave the upper half zero: ".t" is 2E 74 00 00, read as 0x0000742E. A fifth
    // character is dropped.
    const struct {
        const char* text;
        unsigned int magic;
    } cases[] = {{".trd", 0x6472742Eu}, {".trdd", 0x6472742Eu}, {".t", 0x0000742Eu}, {"", 0u}, {".ICW", 0x5743492Eu}};
    for (auto const& c : cases) {
        NxHeaderBinaryFile header;
        header.setMagicNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(header.getMagicNumber(), c.magic) << c.text;
    }
}

TEST(NxHeaderBinaryFile, FieldsRoundTripLittleEndian)
{
    NxHeaderBinaryFile header(QStringLiteral(".tre"));
    header.setMajor(2);
    header.setMinor(7);
    // The multi-byte values have differing bytes, so a wrong byte order cannot pass: 0x1234 must
    // appear as 34 12.
    header.setPayloadOffset(0x1234);
    header.setPayloadSize(0x01020304);
    header.setPayloadNumber(0xA0B0C0D0);
    const QByteArray bytes = header.toByteArray();
    EXPECT_EQ(bytes, headerTestHex("2E 74 72 65 02 07 34 12 04 03 02 01 D0 C0 B0 A0"));

    NxHeaderBinaryFile decoded;
    ASSERT_TRUE(decoded.fromByteArray(bytes));
    EXPECT_EQ(decoded.getMagicNumber(), header.getMagicNumber());
    EXPECT_EQ(decoded.getMajor(), 2);
    EXPECT_EQ(decoded.getMinor(), 7);
    EXPECT_EQ(decoded.getPayloadOffset(), 0x1234);
    EXPECT_EQ(decoded.getPayloadSize(), 0x01020304u);
    EXPECT_EQ(decoded.getPayloadNumber(), 0xA0B0C0D0u);
    EXPECT_EQ(decoded.computeCrc(), header.computeCrc());
}

TEST(NxHeaderBinaryFile, SizesAndResets)
{
    EXPECT_EQ(NxHeaderBinaryFile::GetSize(), 16);
    EXPECT_EQ(NxSuperHeaderBinaryFile::GetSize(), 24);
    EXPECT_EQ(NxFooterBinaryFile::GetSize(), 8);

    // Fields are moved away from their defaults first, so that the checks after resetHeader prove
    // something. The offset returns to 24, the size of this larger record, and the magic number
    // given to the constructor is cleared too.
    NxSuperHeaderBinaryFile super(QStringLiteral(".stw"));
    super.setPayloadOffset(3);
    super.setPayloadNumber(5);
    super.setCrcHeader(1);
    super.setCrcPayload(2);
    super.resetHeader();
    EXPECT_EQ(super.getPayloadOffset(), 24);
    EXPECT_EQ(super.getPayloadNumber(), 0xFFFFFFFFu);
    EXPECT_EQ(super.getMagicNumber(), 0u);
    EXPECT_EQ(super.getCrcHeader(), 0u);
    EXPECT_EQ(super.getCrcPayload(), 0u);
    EXPECT_EQ(super.getMajor(), 1);
    EXPECT_EQ(super.getMinor(), 21);

    NxFooterBinaryFile footer;
    // Unlike the headers, which start at 0xFFFFFFFF, the footer starts with payload number 0.
    EXPECT_EQ(footer.getPayloadNumber(), 0u);
    EXPECT_EQ(footer.getCrc(), 0u);
}

TEST(NxSuperHeaderBinaryFile, DefaultCaptureHeaderBytesAndCrc)
{
    NxSuperHeaderBinaryFile header(QStringLiteral(".ctc"));
    EXPECT_EQ(header.toByteArray(),
              headerTestHex("2E 63 74 63 01 15 18 00 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(header.computeCrc(), 0xC9FEE58Eu);
    // computeCrc also stores its result in the header CRC field; it does not merely return it.
    EXPECT_EQ(header.getCrcHeader(), 0xC9FEE58Eu);

    // The CRC fields are not covered by the header CRC.
    header.setCrcHeader(0x11111111);
    header.setCrcPayload(0x22222222);
    // This call also overwrites the 0x11111111 set above, which is why the encoded bytes below
    // begin with 8E E5 FE C9.
    EXPECT_EQ(header.computeCrc(), 0xC9FEE58Eu);
    header.setCrcPayload(0x01020304);
    const QByteArray bytes = header.toByteArray();
    EXPECT_EQ(bytes.mid(16), headerTestHex("8E E5 FE C9 04 03 02 01"));

    NxSuperHeaderBinaryFile decoded;
    ASSERT_TRUE(decoded.fromByteArray(bytes));
    EXPECT_EQ(decoded.getCrcHeader(), 0xC9FEE58Eu);
    EXPECT_EQ(decoded.getCrcPayload(), 0x01020304u);
    EXPECT_EQ(decoded.getPayloadOffset(), 24);
}

TEST(NxHeaderBinaryFile, ByteArrayDecodesTheRecordsOwnLayout)
{
    NxSuperHeaderBinaryFile source(QStringLiteral(".stc"));
    source.setCrcHeader(0xAABBCCDD);
    source.setCrcPayload(0x01234567);
    NxSuperHeaderBinaryFile target;
    // Decoding through a base reference must still read all 24 bytes. If the call were bound to
    // the base type, the two CRC fields would keep their initial zeros.
    NxHeaderBinaryFile& asBase = target;
    ASSERT_TRUE(asBase.fromByteArray(source.toByteArray()));
    EXPECT_EQ(target.getCrcHeader(), 0xAABBCCDDu);
    EXPECT_EQ(target.getCrcPayload(), 0x01234567u);
    EXPECT_EQ(target.getMagicNumber(), source.getMagicNumber());
}

TEST(NxHeaderBinaryFile, ShortInputIsRefusedAndChangesNothing)
{
    NxHeaderBinaryFile base(QStringLiteral(".trd"));
    NxSuperHeaderBinaryFile super(QStringLiteral(".ctc"));
    NxFooterBinaryFile footer;
    footer.setPayloadNumber(9);
    const QByteArray baseBefore = base.toByteArray();
    const QByteArray superBefore = super.toByteArray();
    const QByteArray footerBefore = footer.toByteArray();
    const QByteArray junk(64, char(0x5A));

    // Each record accepts input from its own size upward: the footer from 8 bytes, the base header
    // from 16, the larger one from 24, which this loop stops just short of.
    for (int n = 0; n < 24; ++n) {
        EXPECT_EQ(base.fromArray(junk.constData(), n), n >= 16) << n;
        EXPECT_EQ(super.fromByteArray(junk.left(n)), false) << n;
        EXPECT_EQ(footer.fromByteArray(junk.left(n)), n >= 8) << n;
        // From 16 bytes on, the base header has taken over the junk, so the comparison with its
        // former bytes no longer applies.
        if (n < 16) {
            EXPECT_EQ(base.toByteArray(), baseBefore) << n;
        }
        if (n < 8) {
            EXPECT_EQ(footer.toByteArray(), footerBefore) << n;
        }
    }
    EXPECT_EQ(super.toByteArray(), superBefore);
    // A null pointer is refused even when the stated length would be enough.
    EXPECT_FALSE(base.fromArray(nullptr, 16));
    EXPECT_FALSE(footer.fromArray(nullptr, 8));
    EXPECT_TRUE(super.fromByteArray(junk.left(24)));
    EXPECT_EQ(super.getCrcPayload(), 0x5A5A5A5Au);
}

TEST(NxFooterBinaryFile, BytesRoundTrip)
{
    NxFooterBinaryFile footer;
    footer.setPayloadNumber(3);
    footer.setCrc(0x11223344);
    EXPECT_EQ(footer.toByteArray(), headerTestHex("03 00 00 00 44 33 22 11"));
    NxFooterBinaryFile decoded;
    ASSERT_TRUE(decoded.fromByteArray(footer.toByteArray()));
    EXPECT_EQ(decoded.getPayloadNumber(), 3u);
    EXPECT_EQ(decoded.getCrc(), 0x11223344u);
}

TEST(NxHeaderBinaryFile, DescriptorsCannotBeReadBack)
{
    const QJsonObject json{{QStringLiteral("MagicNumber"), 5}};
    NxHeaderBinaryFile base(QStringLiteral(".trd"));
    NxSuperHeaderBinaryFile super(QStringLiteral(".ctc"));
    NxFooterBinaryFile footer;
    EXPECT_EQ(base.read(json), 5);
    EXPECT_EQ(super.read(json), 5);
    EXPECT_EQ(footer.read(json), 5);
    // The descriptor offers 5 as MagicNumber, yet the header keeps its own value: a refused read
    // stores nothing.
    EXPECT_EQ(base.getMagicNumber(), 0x6472742Eu);
}

TEST(NxHeaderBinaryFile, LayoutEntries)
{
    const QMap<QString, QPair<QString, int>> base{{"MagicNumber", {"uint32", 0}}, {"Major_RO", {"uint8", 4}},
                                                  {"Minor_RO", {"uint8", 5}},     {"PayloadOffset", {"uint16", 6}},
                                                  {"PayloadSize", {"uint32", 8}}, {"PayloadNumber", {"uint32", 12}}};
    QJsonObject json;
    NxHeaderBinaryFile().write(json);
    EXPECT_EQ(headerTestEntries(json), base);

    QMap<QString, QPair<QString, int>> super = base;
    // These two CRC entries are described as int32, whereas the inrush header describes its own as
    // uint32.
    super.insert("Crc32Header", {"int32", 16});
    super.insert("Crc32Payload", {"int32", 20});
    QJsonObject superJson;
    NxSuperHeaderBinaryFile().write(superJson);
    EXPECT_EQ(headerTestEntries(superJson), super);

    QJsonObject footerJson;
    NxFooterBinaryFile().write(footerJson);
    ASSERT_EQ(footerJson.keys(), (QStringList{"Crc", "PayloadNumber"}));
    const QJsonObject crc = footerJson.value("Crc").toObject();
    EXPECT_EQ(crc.value("Name").toString(), QStringLiteral("Crc32"));
    EXPECT_EQ(crc.value("Format").toString(), QStringLiteral("uint32"));
    EXPECT_EQ(crc.value("Offset").toInt(), 4);
    EXPECT_EQ(NxTools::readJsonBinaryOffset(footerJson, QStringLiteral("PayloadNumber")), 0);
}
