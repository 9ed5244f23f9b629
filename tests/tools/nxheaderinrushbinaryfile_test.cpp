/*
 * Checks a header record that has two encoded forms, chosen by the version stored in it: 62 bytes
 * for the current form and 40 for the old one. The current form adds trigger positions and 16
 * reserved bytes ahead of the two CRCs. Decoding reads the version first, since it decides how
 * many bytes are needed and where the CRCs lie. For the old form, the missing trigger fields are
 * filled in and the header CRC is computed afresh.
 */
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"
#include "tools/JsonBinary/nxreadjsonbinary.h"

#include <array>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QtEndian>

using NxTools::NxBinaryFiles::NxHeaderBinaryFile;
using NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile;

namespace {

// A 40-byte header of version 1.9 with its own positions and the given stored header CRC.
QByteArray inrushTestOldForm(quint32 storedHeaderCrc)
{
    // The old form ends with the CRCs at 32 and 36, directly after the trigger channel.
    std::array<unsigned char, 40> bytes{};
    unsigned char* p = bytes.data();
    qToLittleEndian<quint32>(0x6463692E, p); // ".icd"
    p[4] = 1;
    p[5] = 9;
    qToLittleEndian<quint16>(40, p + 6);
    qToLittleEndian<quint32>(1200, p + 8);
    qToLittleEndian<quint32>(30, p + 12);
    qToLittleEndian<qint32>(7, p + 16);
    qToLittleEndian<qint16>(3, p + 20);
    // Offset 22 is not a multiple of four; qToLittleEndian writes to unaligned destinations, where
    // a plain pointer cast would not be allowed.
    qToLittleEndian<qint32>(9, p + 22);
    qToLittleEndian<qint16>(5, p + 26);
    qToLittleEndian<qint32>(2, p + 28);
    qToLittleEndian<quint32>(storedHeaderCrc, p + 32);
    qToLittleEndian<quint32>(0x11223344, p + 36);
    // QByteArray copies the bytes, so the local array may go out of scope.
    return QByteArray(reinterpret_cast<const char*>(p), int(bytes.size()));
}

} // namespace

TEST(NxHeaderInrushBinaryFile, DefaultHeaderBytesAndCrc)
{
    NxHeaderInrushBinaryFile header(QStringLiteral(".icd"));
    EXPECT_EQ(header.getPayloadOffset(), 62);
    EXPECT_EQ(header.size(), 62);
    EXPECT_EQ(header.TriggerChannel, 1);
    // The twelve FF bytes are the start and stop positions at -1 (4 + 2 + 4 + 2). Trigger channel
    // 1 follows, then six FF bytes for the trigger position, sixteen reserved zeros and two CRCs
    // still at zero.
    const QByteArray expected = QByteArray::fromHex("2E 69 63 64 01 15 3E 00 00 00 00 00 FF FF FF FF") +
                                QByteArray(12, char(0xFF)) + QByteArray::fromHex("01 00 00 00") +
                                QByteArray(6, char(0xFF)) + QByteArray(16, '\0') + QByteArray(8, '\0');
    // Must come before computeCrc, which stores its result in Crc32Header and so changes bytes 54
    // to 57.
    EXPECT_EQ(header.toByteArray(), expected);
    EXPECT_EQ(header.computeCrc(), 0x0A0895E8u);
    EXPECT_EQ(header.Crc32Header, 0x0A0895E8u);
    EXPECT_EQ(header.toByteArray().mid(54, 4), QByteArray::fromHex("E8 95 08 0A"));
}

TEST(NxHeaderInrushBinaryFile, SizeFollowsTheVersion)
{
    // The choice is not a plain version comparison: 0.10 uses the long form although 1.9 uses the
    // short one. In these cases a major number of 2 or a minor number of 10 and above gives 62
    // bytes.
    const struct {
        unsigned char major, minor;
        int size;
    } cases[] = {{1, 21, 62}, {0, 10, 62}, {2, 0, 62}, {1, 9, 40}, {1, 0, 40}, {0, 9, 40}};
    for (auto const& c : cases) {
        NxHeaderInrushBinaryFile header;
        header.setMajor(c.major);
        header.setMinor(c.minor);
        EXPECT_EQ(header.size(), c.size) << int(c.major) << "." << int(c.minor);
    }
}

TEST(NxHeaderInrushBinaryFile, FieldsRoundTripWithoutGaps)
{
    NxHeaderInrushBinaryFile header(QStringLiteral(".icw"));
    header.PayloadStart = 0x01020304;
    header.IndexStart = 0x0506;
    header.PayloadStop = 0x0708090A;
    header.IndexStop = -2;
    header.TriggerChannel = 3;
    header.PayloadTrigger = 0x0B0C0D0E;
    header.IndexTrigger = 0x0F10;
    header.Crc32Payload = 0xCAFEF00D;
    header.computeCrc();
    const QByteArray bytes = header.toByteArray();
    ASSERT_EQ(bytes.size(), 62);
    // The fields are packed: the 2-byte index at 20 is followed at once by the 4-byte PayloadStop
    // at 22, where an ordinary struct would insert padding. Together they take 22 bytes and end at
    // 38. IndexStop shows the sign: -2 is FE FF.
    EXPECT_EQ(bytes.mid(16, 22), QByteArray::fromHex("04030201 0605 0A090807 FEFF 03000000 0E0D0C0B 100F"));
    EXPECT_EQ(bytes.mid(38, 16), QByteArray(16, '\0'));

    NxHeaderInrushBinaryFile decoded;
    ASSERT_TRUE(decoded.fromByteArray(bytes));
    EXPECT_EQ(decoded.PayloadStart, header.PayloadStart);
    EXPECT_EQ(decoded.IndexStart, header.IndexStart);
    EXPECT_EQ(decoded.PayloadStop, header.PayloadStop);
    EXPECT_EQ(decoded.IndexStop, -2);
    EXPECT_EQ(decoded.TriggerChannel, 3);
    EXPECT_EQ(decoded.PayloadTrigger, header.PayloadTrigger);
    EXPECT_EQ(decoded.IndexTrigger, header.IndexTrigger);
    EXPECT_EQ(decoded.Crc32Header, header.Crc32Header);
    EXPECT_EQ(decoded.Crc32Payload, 0xCAFEF00Du);
    EXPECT_EQ(decoded.toByteArray(), bytes);
}

TEST(NxHeaderInrushBinaryFile, OldFormTakesTheStartAsTriggerAndRecomputesItsCrc)
{
    NxHeaderInrushBinaryFile first;
    NxHeaderInrushBinaryFile second;
    // The two inputs differ in their stored header CRC alone, so equal results at the end show
    // that the stored value is not used.
    ASSERT_TRUE(first.fromByteArray(inrushTestOldForm(0xDEADBEEF)));
    ASSERT_TRUE(second.fromByteArray(inrushTestOldForm(0x00000000)));
    EXPECT_EQ(first.size(), 40);
    EXPECT_EQ(first.getPayloadOffset(), 40);
    EXPECT_EQ(first.getPayloadSize(), 1200u);
    EXPECT_EQ(first.getPayloadNumber(), 30u);
    EXPECT_EQ(first.PayloadStart, 7);
    EXPECT_EQ(first.IndexStart, 3);
    EXPECT_EQ(first.PayloadStop, 9);
    EXPECT_EQ(first.IndexStop, 5);
    EXPECT_EQ(first.TriggerChannel, 2);
    EXPECT_EQ(first.PayloadTrigger, first.PayloadStart);
    EXPECT_EQ(first.IndexTrigger, first.IndexStart);
    EXPECT_EQ(first.Crc32Payload, 0x11223344u);

    // computeCrc writes to the object it is called on. Working on a copy leaves the decoded value
    // in place to be compared.
    NxHeaderInrushBinaryFile copy = first;
    EXPECT_EQ(first.Crc32Header, copy.computeCrc());
    EXPECT_NE(first.Crc32Header, 0xDEADBEEFu);
    EXPECT_EQ(first.Crc32Header, second.Crc32Header);
}

TEST(NxHeaderInrushBinaryFile, ShortInputIsRefusedAndChangesNothing)
{
    NxHeaderInrushBinaryFile header(QStringLiteral(".icd"));
    header.PayloadStart = 4;
    const QByteArray before = header.toByteArray();

    NxHeaderInrushBinaryFile current(QStringLiteral(".icw"));
    const QByteArray currentForm = current.toByteArray();
    const QByteArray oldForm = inrushTestOldForm(0);
    // The 40-byte cut of the current form is the telling case: it is long enough for the old form,
    // but its own version asks for 62 bytes.
    const struct {
        QByteArray bytes;
        bool accepted;
    } cases[] = {{currentForm.left(15), false},
                 {currentForm.left(40), false},
                 {currentForm.left(61), false},
                 {oldForm.left(39), false},
                 {oldForm, true},
                 {currentForm, true}};
    for (auto const& c : cases) {
        // Each case starts from a fresh copy, because an accepted input replaces the contents.
        NxHeaderInrushBinaryFile target = header;
        EXPECT_EQ(target.fromByteArray(c.bytes), c.accepted) << c.bytes.size();
        if (!c.accepted) {
            EXPECT_EQ(target.toByteArray(), before) << c.bytes.size();
        }
    }
    EXPECT_FALSE(header.fromArray(nullptr, 62));
}

TEST(NxHeaderInrushBinaryFile, AssignmentFromABaseHeaderKeepsTheInrushFields)
{
    NxHeaderInrushBinaryFile header(QStringLiteral(".icd"));
    header.PayloadStart = 11;
    header.IndexTrigger = 12;
    header.Crc32Header = 13;
    header.Crc32Payload = 14;
    NxHeaderBinaryFile base(QStringLiteral(".icw"));
    base.setPayloadSize(960);
    base.setPayloadNumber(4);
    base.setPayloadOffset(16);
    // Assigning a base header replaces the common fields as they are, so even the offset 16 is
    // taken over unadjusted. The stored CRC stays at 13, so computeCrc has to be called afterwards
    // if it is to match the new contents.
    header = base;
    EXPECT_EQ(header.getMagicNumber(), base.getMagicNumber());
    EXPECT_EQ(header.getPayloadSize(), 960u);
    EXPECT_EQ(header.getPayloadNumber(), 4u);
    EXPECT_EQ(header.getPayloadOffset(), 16);
    EXPECT_EQ(header.PayloadStart, 11);
    EXPECT_EQ(header.IndexTrigger, 12);
    EXPECT_EQ(header.Crc32Header, 13u);
    EXPECT_EQ(header.Crc32Payload, 14u);
}

TEST(NxHeaderInrushBinaryFile, LayoutEntries)
{
    QJsonObject json;
    NxHeaderInrushBinaryFile().write(json);
    const struct {
        const char* name;
        const char* format;
        int offset;
    } expected[] = {{"MagicNumber", "uint32", 0},   {"Major_RO", "uint8", 4},        {"Minor_RO", "uint8", 5},
                    {"PayloadOffset", "uint16", 6}, {"PayloadSize", "uint32", 8},    {"PayloadNumber", "uint32", 12},
                    {"PayloadStart", "int32", 16},  {"IndexStart", "int16", 20},     {"PayloadStop", "int32", 22},
                    {"IndexStop", "int16", 26},     {"TriggerChannel", "int32", 28}, {"PayloadTrigger", "int32", 32},
                    {"IndexTrigger", "int16", 36},  {"Crc32Header", "uint32", 54},   {"Crc32Payload", "uint32", 58}};
    // The loop below looks up expected names and would not notice an additional entry; the count
    // does.
    EXPECT_EQ(json.size(), int(sizeof expected / sizeof expected[0]));
    for (auto const& e : expected) {
        QString name, format, unit;
        int offset = -1, count = -1;
        ASSERT_EQ(NxTools::readJsonBinary(json.value(e.name).toObject(), name, &offset, format, unit, &count), 0)
            << e.name;
        EXPECT_EQ(name, QString::fromLatin1(e.name));
        EXPECT_EQ(format, QString::fromLatin1(e.format)) << e.name;
        EXPECT_EQ(offset, e.offset) << e.name;
        // Nothing describes the reserved bytes.
        EXPECT_TRUE(offset < 38 || offset >= 54) << e.name;
    }
    // The choices offered for the channel are numbered from 1, in line with the default
    // TriggerChannel of 1.
    EXPECT_EQ(json.value("TriggerChannel").toObject().value("Available_RO").toArray(),
              (QJsonArray{"1: A1", "2: A2", "3: A3"}));
}
