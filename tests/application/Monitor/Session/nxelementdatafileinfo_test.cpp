// The element data-file reader on files written byte by byte: where a read lands, how
// refused reads and short files fail, the header fields, the scale factors and the time
// fields' span.
#include "../nxmonitortestfixture.h"
#include "Common/nxmonitconstants.h"
#include "Monitor/Session/nxelementdatafileinfo.h"
#include "nxtestlog.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <limits>

using namespace NxMonit;

namespace NxElementDataFileInfoTestCases {

// 2024-03-05 10:00:00 UTC.
constexpr quint32 tc_c_dataFileT0 = 1709632800u;

// Byte i holds the low eight bits of i, so a value read back tells its own position: 0x0302 can
// only have come from bytes 2 and 3. The pattern repeats after 256 bytes, so positions 0 and 256
// look alike in a longer file.
QByteArray dataFileBytes(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i & 0xFF);
    return b;
}

// Stores the low byte first, the order in which the reader puts its integers together. The array
// must already reach at + 1.
void dataFilePut16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void dataFilePut32(QByteArray& b, int at, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = char((v >> (8 * k)) & 0xFF);
}

// GoogleTest builds a new fixture for each test, so m_info starts unopened every time. That
// matters because a reader that has once failed to open its file stays failed.
class NxElementDataFileInfoTest : public NxTest::MonitorLogTest {
protected:
    // The reader on a file of the instrument root holding the bytes.
    void onFile(QByteArray const& bytes, char const* name = "/tmp/SD/data.bin")
    {
        // The file has to exist before the first read, since the reader opens it on demand and
        // does not retry after a failure.
        m_root.writeFile(name, bytes);
        m_info.strFilePath = QString::fromLatin1(name);
    }
    NxElementDataFileInfo m_info;
};

TEST_F(NxElementDataFileInfoTest, AMissingFileIsTriedOnceAndThenRefused)
{
    const QString path = "/tmp/SD/later.bin";
    m_info.strFilePath = path;
    // A non-zero count set by hand, so that the 0 expected below must come from the failed open
    // and not from the default.
    m_info.nNumDatapoints = 5;
    quint16 v = 7;
    EXPECT_FALSE(m_info.GetUINT16(0, 0, 0, v));
    // A refused read leaves the caller's variable as it was, so the return value is the only sign
    // of failure here.
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(m_info.GetNumDatapoints(), 0u);
    EXPECT_EQ(m_info.GetOpenFile(), nullptr);
    // The file appears: the reader does not try again.
    m_root.writeFile("/tmp/SD/later.bin", dataFileBytes(16));
    EXPECT_FALSE(m_info.GetUINT16(0, 0, 0, v));
    EXPECT_EQ(m_info.GetOpenFile(), nullptr);
    // A reader that has not failed opens the same file.
    NxElementDataFileInfo fresh;
    fresh.strFilePath = path;
    EXPECT_TRUE(fresh.GetUINT16(0, 0, 0, v));
    // Bytes 0 and 1 hold 0x00 and 0x01, and with the low byte first they make 0x0100.
    EXPECT_EQ(v, 0x0100u);
    EXPECT_NE(fresh.GetOpenFile(), nullptr);
    fresh.CloseAndDeleteFile();
    // Despite the name of the call above, the file itself must still be on the disk.
    EXPECT_TRUE(QFile::exists(m_root.host(path)));
}

TEST_F(NxElementDataFileInfoTest, ReadsLandAtTheDatapointsFieldAndOffset)
{
    onFile(dataFileBytes(300));
    m_info.nDataOffset = 100;
    m_info.nDatapointSize = 40;
    unsigned char out[4] = {};
    // The arguments are the offset inside the field, the field's offset in the datapoint, and the
    // datapoint. The position is 100 + 3 * 40 + 8 + 2 = 230, and four bytes from there end at 233.
    ASSERT_TRUE(m_info.GetByteArray(2, 8, 3, out, 4));
    EXPECT_EQ(out[0], 230);
    EXPECT_EQ(out[3], 233);
    quint32 dword = 0;
    ASSERT_TRUE(m_info.GetUINT32(2, 8, 3, dword));
    // 230 to 233 are 0xE6 to 0xE9, with the lowest address in the lowest byte.
    EXPECT_EQ(dword, 0xE9E8E7E6u);
    qint32 signedWord = 0;
    // With all three arguments zero the read begins at nDataOffset itself, byte 100, which is
    // 0x64.
    ASSERT_TRUE(m_info.GetINT32(0, 0, 0, signedWord));
    EXPECT_EQ(signedWord, qint32(0x67666564));
}

TEST_F(NxElementDataFileInfoTest, ShortAndRefusedReadsFailAndSayWhy)
{
    NxTest::LogLines lines("NxElementDataFileInfo");
    onFile(dataFileBytes(10));
    quint32 v = 99;
    // Four bytes from position 8 would need 12, but the file has 10. The 2 at the end of the
    // logged message is the number of bytes that were there.
    EXPECT_FALSE(m_info.GetUINT32(0, 8, 0, v));
    EXPECT_EQ(v, 99u);
    EXPECT_EQ(lines.count("invalid number of read data 2"), 1);
    // A sign-extended negative position reads nothing, not the bytes at the old position.
    quint16 w = 5;
    // This read leaves the file position at 4. If the refused seek that follows were ignored, the
    // next read would return 0x0504, so w keeping 0x0302 proves that nothing was read.
    EXPECT_TRUE(m_info.GetUINT16(0, 2, 0, w));
    EXPECT_FALSE(m_info.GetUINT16(0, quint64(-4), 0, w));
    EXPECT_EQ(w, 0x0302u);
    EXPECT_EQ(lines.count("invalid seek"), 1);
    // The file stays usable.
    EXPECT_TRUE(m_info.GetUINT16(0, 4, 0, w));
    EXPECT_EQ(w, 0x0504u);

    QByteArray nan(4, '\0');
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    // The float is copied in the host's byte order, so this part relies on a host that stores
    // floats as the reader expects them.
    std::memcpy(nan.data(), &quiet, 4);
    NxElementDataFileInfo other;
    m_root.writeFile("/tmp/SD/nan.bin", nan);
    other.strFilePath = "/tmp/SD/nan.bin";
    float f = 0.0f;
    // Unlike a short read, this one does write its result: the NaN reaches f and only the return
    // value marks it as unusable.
    EXPECT_FALSE(other.GetFloat(0, 0, 0, f));
    EXPECT_TRUE(std::isnan(f));
    EXPECT_EQ(lines.count("invalid data file info value"), 1);
}

TEST_F(NxElementDataFileInfoTest, HeaderFieldsSetTheGeometry)
{
    QByteArray header = dataFileBytes(64);
    dataFilePut16(header, 0, 12);          // datapoints
    dataFilePut16(header, 2, 16);          // data offset
    dataFilePut32(header, 4, 40);          // datapoint size
    // Stored as the bit pattern 0xFFFFFFFD, which has to come back as the signed value -3.
    dataFilePut32(header, 8, quint32(-3)); // trigger channel
    header[12] = char(2);                  // major
    header[13] = char(5);                  // minor
    onFile(header);
    {
        // Every field absent: the geometry stays as built.
        m_info.SetValueFromHeaderOffsets();
        EXPECT_EQ(m_info.GetNumDatapoints(), 0u);
        EXPECT_EQ(m_info.nDataOffset, 0u);
        EXPECT_EQ(m_info.nDatapointSize, 0u);
        EXPECT_EQ(m_info.nVersion, 0u);
        EXPECT_EQ(m_info.nTriggerChannel, 0);
    }
    // Offset 0 is a real position, the first bytes of the file, so an absent field must be marked
    // by some value other than 0.
    m_info.headerOffsets.payloadNumberOffset = 0;
    m_info.headerOffsets.payloadOffsetOffset = 2;
    m_info.headerOffsets.payloadSizeOffset = 4;
    m_info.headerOffsets.triggerChannelOffset = 8;
    m_info.headerOffsets.majorOffset = 12;
    m_info.headerOffsets.minorOffset = 13;
    m_info.SetValueFromHeaderOffsets();
    EXPECT_EQ(m_info.GetNumDatapoints(), 12u);
    EXPECT_EQ(m_info.nDataOffset, 16u);
    EXPECT_EQ(m_info.nDatapointSize, 40u);
    EXPECT_EQ(m_info.nTriggerChannel, -3);
    // The major number fills the high byte and the minor number the low one: 2 * 256 + 5 = 517.
    EXPECT_EQ(m_info.nVersion, 2u * 256u + 5u);

    // A field whose offset is a sign-extended -4 is refused and leaves its value.
    NxTest::LogLines lines("NxElementDataFileInfo");
    NxElementDataFileInfo negative;
    negative.strFilePath = m_info.strFilePath;
    // A count set beforehand shows that the refused field keeps its old value instead of being
    // cleared.
    negative.nNumDatapoints = 3;
    negative.headerOffsets.payloadNumberOffset = quint64(qint64(-4));
    // The minor offset stays absent, so only the major part arrives and the version is 512. It
    // also shows that one refused field does not stop the fields after it.
    negative.headerOffsets.majorOffset = 12;
    negative.SetValueFromHeaderOffsets();
    EXPECT_EQ(negative.GetNumDatapoints(), 3u);
    EXPECT_EQ(negative.nVersion, 2u * 256u);
    EXPECT_EQ(lines.count("invalid seek"), 1);
}

TEST_F(NxElementDataFileInfoTest, ScaleFactorsApplyToTheirDatapoints)
{
    QByteArray b(8, '\0');
    // The same two bytes, 0xFFFC, read as -4 when signed and as 65532 when unsigned. The first and
    // last cases below rest on this.
    dataFilePut16(b, 0, quint16(qint16(-4)));
    dataFilePut16(b, 2, quint16(qint16(-6)));
    dataFilePut16(b, 4, 0xFFFE);
    dataFilePut16(b, 6, 0xFFFE);
    onFile(b);
    m_info.nDatapointSize = 2;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The outer index is the datapoint and the inner one the scale column. A missing column or an
    // empty row means no scaling, while a column that is present but holds 0, the not-available
    // value or NaN makes the read fail.
    m_info.scaleTable = {{0.5f}, {}, {0.0f}, {fF_NA_VALUE, nan}};
    NxTest::LogLines lines("NxElementDataFileInfo");
    struct Case {
        unsigned scale;
        quint64 datapoint;
        bool isSigned;
        bool read;
        float value;
    } const cases[] = {
        {0, 0, true, true, -2.0f},           // 0.5 x -4
        {1, 0, true, true, -4.0f},           // no column 1: the raw value
        {0, 1, true, true, -6.0f},           // an empty row
        {0, 2, true, false, fF_NA_VALUE},    // factor 0
        {0, 3, true, false, fF_NA_VALUE},    // the not-available factor
        {0, 0, false, true, 0.5f * 65532.0f} // unsigned raw
    };
    for (Case const& c : cases) {
        // Starts at a value that no case expects, so a result that was never written would show.
        float v = 1.0f;
        EXPECT_EQ(m_info.GetScaledFloat(c.scale, 0, 0, c.datapoint, c.isSigned, v), c.read)
            << c.scale << " " << c.datapoint;
        EXPECT_EQ(v, c.value) << c.scale << " " << c.datapoint;
    }
    // A factor of 0 and the not-available factor are refused silently; they count as missing data,
    // not as an error.
    EXPECT_EQ(lines.count("invalid scaled float value"), 0);
    float v = 1.0f;
    // Column 1 of datapoint 3 holds the NaN. Of the refused factors tried here it is the one that
    // is logged.
    EXPECT_FALSE(m_info.GetScaledFloat(1, 0, 0, 3, true, v));
    EXPECT_EQ(lines.count("invalid scaled float value"), 1);
}

TEST_F(NxElementDataFileInfoTest, TimeFieldsGiveTheSpanOfTheirDatapoints)
{
    const NxTimespec ten(tc_c_dataFileT0, 0);
    // One hour before the preceding field, so time runs backwards here and the span must not take
    // this field in.
    const NxTimespec nine(tc_c_dataFileT0 - 3600, 0);
    const std::vector<NxTimespec> times = {NxTimespec(), ten, nine};
    m_info.nNumTimeFields = 3;
    TimeDataPerDatapoint out;
    m_info.SetTimeDataForDatapoint(&times, nullptr, out);
    // A time field stands for 512 datapoints. Field 0 has no time and field 2 goes back, which
    // leaves field 1 alone: from 1 * 512 = 512 up to, but not including, 2 * 512 = 1024.
    EXPECT_EQ(out.nFirstDatapoint, 512u);
    EXPECT_EQ(out.nEndDatapoint, 1024u);
    EXPECT_EQ(out.firstTime, ten);
    EXPECT_EQ(out.lastTime, ten);

    // With the duration flag the last field's duration per datapoint is added; vectors
    // shorter than the field count are walked as far as they go.
    m_info.nNumTimeFields = 6;
    m_info.nTimeFlags = 1;
    const std::vector<NxTimespec> diffs = {NxTimespec(), NxTimespec(0, 200000000u)};
    TimeDataPerDatapoint withDiff;
    m_info.SetTimeDataForDatapoint(&times, &diffs, withDiff);
    // Field 1 has 0.2 s per datapoint, and 512 * 0.2 s = 102.4 s is added to 10:00:00.
    EXPECT_EQ(withDiff.lastTime, NxTimespec(tc_c_dataFileT0 + 102, 400000000u));
    // Only field 0 has a duration, so there is none for field 1, and its start time stands as the
    // last time.
    const std::vector<NxTimespec> noDiff = {NxTimespec()};
    TimeDataPerDatapoint skipped;
    m_info.SetTimeDataForDatapoint(&times, &noDiff, skipped);
    EXPECT_EQ(skipped.lastTime, ten);

    NxTest::LogLines lines("NxElementDataFileInfo");
    TimeDataPerDatapoint untouched;
    // Without times the output is left as built and the call is logged. A null second vector was
    // accepted above, so only the first one is required.
    m_info.SetTimeDataForDatapoint(nullptr, &diffs, untouched);
    EXPECT_EQ(untouched.nEndDatapoint, 0u);
    EXPECT_EQ(lines.count("invalid time data for datapoint"), 1);
}

} // namespace NxElementDataFileInfoTestCases
