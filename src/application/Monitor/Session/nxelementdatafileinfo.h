#pragma once

#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxloggeronce.h"
#include "Monitor/Tools/nxmonittimestamp.h"
#include "Monitor/Tools/nxtimeandoffset.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace NxMonit {

// The datapoints and times one set of time fields of a data file covers.
struct TimeDataPerDatapoint {
    quint64 nFirstDatapoint = 0;
    quint64 nEndDatapoint = 0;
    NxTimespec firstTime;
    NxTimespec lastTime;
};

// Random access to the values of one binary element data file: fixed-size datapoints after
// a header whose field positions come from the file's descriptor. The file is opened on the
// first read and stays open; after a failed open every read is refused. GUI thread.
class NxElementDataFileInfo {
public:
    // A header offset of all bits set: the field is absent.
    static constexpr quint64 tc_c_absent = ~quint64(0);

    NxElementDataFileInfo();
    virtual ~NxElementDataFileInfo();
    NxElementDataFileInfo(NxElementDataFileInfo const&) = delete;
    NxElementDataFileInfo& operator=(NxElementDataFileInfo const&) = delete;

    quint64 GetNumDatapoints() const { return nNumDatapoints; }
    NxTimeAndOffset GetStartTime() const { return startTime; }

    QFile* GetOpenFile();
    // The file on disk stays.
    void CloseAndDeleteFile();

    // Reads at nDataOffset + datapoint * nDatapointSize + fieldOffset + offsetWithinDatapoint.
    bool GetByteArray(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint, unsigned char* out,
                      unsigned length);
    // A NaN read fails (and is still stored).
    bool GetFloat(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint, float& value);
    bool GetUINT16(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint, quint16& value);
    bool GetINT16(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint, qint16& value);
    bool GetUINT32(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint, quint32& value);
    bool GetINT32(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint, qint32& value);
    // True only for a stamp in a valid year.
    bool GetTimespecZeltor3(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint, NxTimespec& value);
    bool GetTimespecZeltor3_Diff(quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                                 NxTimespec& value);
    // A 16-bit raw value times the datapoint's scale factor (1 without one).
    bool GetScaledFloat(unsigned scaleIndex, quint64 offsetWithinDatapoint, quint64 fieldOffset, quint64 datapoint,
                        bool isSigned, float& value);

    // The datapoint count, data offset, datapoint size, trigger channel and version from the
    // header fields that are present.
    void SetValueFromHeaderOffsets();
    // out's last time is where the search starts.
    void SetTimeDataForDatapoint(std::vector<NxTimespec> const* times, std::vector<NxTimespec> const* diffs,
                                 TimeDataPerDatapoint& out) const;

    // Instrument path.
    QString strFilePath;
    ElementHeaderOffsets headerOffsets;
    bool bFailed = false;
    bool bOpenOk = true;
    quint64 nNumDatapoints = 0;
    quint64 nDataOffset = 0;
    quint64 nDatapointSize = 0;
    qint32 nTriggerChannel = 0;
    quint16 nVersion = 0;
    // Row = datapoint, column = scale index.
    std::vector<std::vector<float>> scaleTable;
    NxTimeAndOffset startTime;
    // Bit 0: the last time field is followed by a duration to add.
    quint8 nTimeFlags = 0;
    quint32 nNumTimeFields = 1;
    quint64 nTimeFieldSpan = 512;
    quint64 nTimeFieldBytes = 8;

private:
    bool refused() const { return nNumDatapoints == 0 && bFailed; }
    void failOpen();

    QFile* m_file = nullptr;
    static inline NxLoggerOnce s_log{"NxElementDataFileInfo"};
};

} // namespace NxMonit
