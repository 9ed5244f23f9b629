/*
 * Turns positions in a binary data file into typed values, scaled floats and time ranges. The
 * typed getters share one path: GetByteArray computes the position, GetOpenFile supplies the
 * lazily opened handle, and a decoder converts the raw bytes. Callers must set strFilePath before
 * the first read. SetValueFromHeaderOffsets uses the same getters to fill the layout fields that
 * later reads depend on, so it has to run before datapoints are read through a layout taken from
 * the header. SetTimeDataForDatapoint does not touch the file; it works on time vectors already in
 * memory.
 */
#include "Monitor/Session/nxelementdatafileinfo.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"
#include "Monitor/Tools/pubnxlogger.h"
#include "nxhostpath.h"

#include <cmath>
#include <limits>

namespace NxMonit {

namespace {

template <typename T> void dataFileInfoLog(const char* format, T const& value)
{
    NxLogger::instance()->info(QStringLiteral("NxElementDataFileInfo"), format, value);
}

} // namespace

NxElementDataFileInfo::NxElementDataFileInfo()
{
    // Zero is a usable offset, so a field not yet described needs the absent mark; with zero
    // instead, SetValueFromHeaderOffsets would take the header's first bytes for its value.
    headerOffsets.payloadNumberOffset = tc_c_absent;
    headerOffsets.payloadOffsetOffset = tc_c_absent;
    headerOffsets.payloadSizeOffset = tc_c_absent;
    headerOffsets.triggerChannelOffset = tc_c_absent;
    headerOffsets.indexTriggerOffset = tc_c_absent;
    headerOffsets.payloadTriggerOffset = tc_c_absent;
    headerOffsets.majorOffset = tc_c_absent;
    headerOffsets.minorOffset = tc_c_absent;
    headerOffsets.footerSize = tc_c_absent;
    headerOffsets.headerSize = tc_c_absent;
    s_log.ensure();
    NxLogger::instance()->appendLog(QStringLiteral("NxElementDataFileInfo"));
}

NxElementDataFileInfo::~NxElementDataFileInfo()
{
    CloseAndDeleteFile();
}

// refused() tests the flag and the zero count together, so both are set here. Storing a nonzero
// count afterwards lets GetOpenFile try to open the file again.
void NxElementDataFileInfo::failOpen()
{
    bOpenOk = false;
    nNumDatapoints = 0;
    bFailed = true;
}

// The returned handle stays owned by this object and is shared by later reads, so callers must not
// delete it or keep it beyond CloseAndDeleteFile. Returns null when the open fails or is refused.
QFile* NxElementDataFileInfo::GetOpenFile()
{
    if (refused())
        return nullptr;
    if (m_file != nullptr)
        return m_file;
    auto* file = new QFile(NxPlatform::hostPath(strFilePath));
    if (file->open(QIODevice::ReadOnly)) {
        m_file = file;
        return m_file;
    }
    // The handle is stored in m_file only after a successful open, so a failed one has to be
    // released here.
    delete file;
    failOpen();
    return nullptr;
}

void NxElementDataFileInfo::CloseAndDeleteFile()
{
    if (m_file == nullptr)
        return;
    m_file->close();
    delete m_file;
    // The null pointer makes a repeated call harmless, including the one from the destructor, and
    // lets the next read open the file again.
    m_file = nullptr;
}

bool NxElementDataFileInfo::GetByteArray(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                         unsigned char* out, unsigned length)
{
    if (refused())
        return false;
    QFile* file = GetOpenFile();
    if (file == nullptr) {
        failOpen();
        return false;
    }
    // With nDataOffset 100, datapoint 3, nDatapointSize 20, fieldOffset 4 and
    // offsetWithinDatapoint 2 the position is 100 + 60 + 4 + 2 = 166. Datapoint 0 drops the size
    // term, which is why header fields can be read before the size is known.
    const quint64 position = nDataOffset + datapoint * nDatapointSize + fieldOffset + offsetWithinDatapoint;
    // Beyond qint64 the position is a sign-extended negative offset: reading at the old
    // position instead would return another value's bytes.
    if (position > quint64(std::numeric_limits<qint64>::max()) || !file->seek(qint64(position))) {
        dataFileInfoLog("invalid seek", 0);
        return false;
    }
    const qint64 read = file->read(reinterpret_cast<char*>(out), qint64(length));
    // A value cut off by the end of the file counts as a failure, although out may already hold
    // some of its bytes. A read error returns a negative count and is logged as 0.
    if (read != qint64(length)) {
        dataFileInfoLog("invalid number of read data {}", read < 0 ? qint64(0) : read);
        return false;
    }
    return true;
}

bool NxElementDataFileInfo::GetFloat(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                     float& value)
{
    unsigned char bytes[4];
    if (!GetByteArray(offsetWithinDatapoint, fieldOffset, datapoint, bytes, 4))
        return false;
    value = DecodeFloat(bytes);
    if (std::isnan(value)) {
        dataFileInfoLog("invalid data file info value", 0);
        return false;
    }
    return true;
}

// On failure value keeps what the caller put in it; the other integer getters behave the same way.
bool NxElementDataFileInfo::GetUINT16(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                      quint16& value)
{
    unsigned char bytes[2];
    if (!GetByteArray(offsetWithinDatapoint, fieldOffset, datapoint, bytes, 2))
        return false;
    value = DecodeWord(bytes);
    return true;
}

bool NxElementDataFileInfo::GetINT16(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                     qint16& value)
{
    unsigned char bytes[2];
    if (!GetByteArray(offsetWithinDatapoint, fieldOffset, datapoint, bytes, 2))
        return false;
    value = DecodeINT16(bytes);
    return true;
}

bool NxElementDataFileInfo::GetUINT32(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                      quint32& value)
{
    unsigned char bytes[4];
    if (!GetByteArray(offsetWithinDatapoint, fieldOffset, datapoint, bytes, 4))
        return false;
    value = DecodeDWord(bytes);
    return true;
}

bool NxElementDataFileInfo::GetINT32(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                     qint32& value)
{
    unsigned char bytes[4];
    if (!GetByteArray(offsetWithinDatapoint, fieldOffset, datapoint, bytes, 4))
        return false;
    value = DecodeINT32(bytes);
    return true;
}

bool NxElementDataFileInfo::GetTimespecZeltor3(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                               NxTimespec& value)
{
    unsigned char bytes[8];
    if (!GetByteArray(offsetWithinDatapoint, fieldOffset, datapoint, bytes, 8))
        return false;
    // The conversion can reject bytes that were read correctly, so its result is passed on,
    // whereas the difference variant below succeeds once the read does.
    return GetTimespecZeltor3FromBytes(bytes, value);
}

bool NxElementDataFileInfo::GetTimespecZeltor3_Diff(quint64 offsetWithinDatapoint, quint64 fieldOffset,
                                                    quint64 datapoint, NxTimespec& value)
{
    unsigned char bytes[8];
    if (!GetByteArray(offsetWithinDatapoint, fieldOffset, datapoint, bytes, 8))
        return false;
    GetTimespecZeltor3_DiffFromBytes(bytes, value);
    return true;
}

bool NxElementDataFileInfo::GetScaledFloat(unsigned scaleIndex, quint64 offsetWithinDatapoint, quint64 fieldOffset,
                                           quint64 datapoint, bool isSigned, float& value)
{
    // Set first, so each failing path leaves the not-available value behind and not a stale
    // number.
    value = fF_NA_VALUE;
    float factor = 1.0f;
    // Both indexes are checked because the rows may differ in length; a datapoint or column
    // outside the table keeps the factor 1, giving the raw value.
    if (datapoint < scaleTable.size() && scaleIndex < scaleTable[size_t(datapoint)].size()) {
        factor = scaleTable[size_t(datapoint)][scaleIndex];
        if (std::isnan(factor)) {
            dataFileInfoLog("invalid scaled float value {}", double(factor));
            return false;
        }
        // A missing or zero factor would yield a number that looks like a measurement, so the read
        // fails before the file is touched.
        if (factor == fF_NA_VALUE || factor == 0.0f)
            return false;
    }
    if (isSigned) {
        qint16 raw = 0;
        if (!GetINT16(offsetWithinDatapoint, fieldOffset, datapoint, raw))
            return false;
        // The sign choice matters from 0x8000 upwards: with factor 0.5, raw 0xFFFE gives -1 here
        // but 32767 in the unsigned branch.
        value = float(raw) * factor;
        return true;
    }
    quint16 raw = 0;
    if (!GetUINT16(offsetWithinDatapoint, fieldOffset, datapoint, raw))
        return false;
    value = float(raw) * factor;
    return true;
}

// Fields that are absent or unreadable keep their previous values, except the version, which
// restarts at 0. Header offsets are resolved against the current nDataOffset, so that must still
// point at the header's start on entry.
void NxElementDataFileInfo::SetValueFromHeaderOffsets()
{
    ElementHeaderOffsets const& h = headerOffsets;
    // The new offset is held back in a local until the end, because GetByteArray adds nDataOffset
    // to each position; storing it early would shift the remaining header reads into the data.
    quint64 dataOffset = nDataOffset;
    if (h.payloadNumberOffset != tc_c_absent) {
        quint16 n = 0;
        if (GetUINT16(0, h.payloadNumberOffset, 0, n))
            nNumDatapoints = n;
    }
    if (h.payloadOffsetOffset != tc_c_absent) {
        quint16 n = 0;
        if (GetUINT16(0, h.payloadOffsetOffset, 0, n))
            dataOffset = n;
    }
    if (h.payloadSizeOffset != tc_c_absent) {
        quint32 n = 0;
        if (GetUINT32(0, h.payloadSizeOffset, 0, n))
            nDatapointSize = n;
    }
    if (h.triggerChannelOffset != tc_c_absent) {
        qint32 n = 0;
        if (GetINT32(0, h.triggerChannelOffset, 0, n))
            nTriggerChannel = n;
    }
    nVersion = 0;
    unsigned char byte = 0;
    // Major goes in the high byte and minor in the low one: 3 and 7 give 3 * 256 + 7 = 775.
    if (h.majorOffset != tc_c_absent && GetByteArray(0, h.majorOffset, 0, &byte, 1))
        nVersion = quint16(byte * 256u);
    if (h.minorOffset != tc_c_absent && GetByteArray(0, h.minorOffset, 0, &byte, 1))
        nVersion = quint16(nVersion + byte);
    nDataOffset = dataOffset;
}

void NxElementDataFileInfo::SetTimeDataForDatapoint(std::vector<NxTimespec> const* times,
                                                    std::vector<NxTimespec> const* diffs,
                                                    TimeDataPerDatapoint& out) const
{
    if (times == nullptr) {
        dataFileInfoLog("invalid time data for datapoint", 0);
        return;
    }
    // Only the fields the vectors hold: a short vector is no reason to read past it.
    const size_t fields = std::min(size_t(nNumTimeFields), times->size());
    bool seen = false;
    size_t latest = 0;
    for (size_t i = 0; i < fields; ++i) {
        NxTimespec const& t = (*times)[i];
        // An invalid stamp is skipped but its index still counts, so later fields keep their
        // datapoint positions. With a span of 512 and only fields 1 and 2 valid and rising, the
        // range runs from 512 to 1536, the end being exclusive.
        if (!t.GetIsValidYear())
            continue;
        if (!seen) {
            seen = true;
            out.nFirstDatapoint = quint64(i) * nTimeFieldSpan;
            out.firstTime = t;
        }
        // The comparison includes the lastTime passed in, so out can carry over from an earlier
        // call. Being strict, it keeps the earlier field's end when two stamps are equal.
        if (t > out.lastTime) {
            out.lastTime = t;
            out.nEndDatapoint = quint64(i + 1) * nTimeFieldSpan;
            latest = i;
        }
    }
    if (seen && diffs != nullptr && (nTimeFlags & 1u) != 0 && latest < diffs->size()) {
        // Works on a copy because diffs is read-only. The difference is multiplied by the span, so
        // 2 ms with a span of 512 moves the last time by 1.024 s.
        NxTimespec add = (*diffs)[latest];
        add *= unsigned(nTimeFieldSpan);
        out.lastTime += add;
    }
}

} // namespace NxMonit
