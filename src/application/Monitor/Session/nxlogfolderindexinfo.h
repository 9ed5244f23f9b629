#pragma once

#include "Monitor/Session/nxlogfileindextype.h"
#include "Monitor/Tools/nxloggeronce.h"
#include "Monitor/Tools/nxtimeandoffset.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace NxMonit {

// The class-A event log files of one session, in the order of the start times their names
// carry. Filled by the session element; the files themselves are never changed.
class NxLogFolderIndexInfo {
public:
    NxLogFolderIndexInfo();
    NxLogFolderIndexInfo(NxLogFolderIndexInfo const&) = default;
    NxLogFolderIndexInfo& operator=(NxLogFolderIndexInfo const&) = default;
    virtual ~NxLogFolderIndexInfo() = default;

    virtual void Init();
    virtual void Init(QString const& rootPath);

    // first: the file before the first one starting at or after start (it may hold the
    // period's beginning), 0 when none starts there; last: the last file starting at or
    // before end. False when no file starts at or before end.
    bool GetRangeOfLogFilesToGet(NxTimeAndOffset start, NxTimeAndOffset end, unsigned& first, unsigned& last) const;
    // Copies the indexed files into destination; files already there are left as they are.
    void CopyLogFiles(QString const& destination) const;

    QString strRootPath;
    QString strReserved;
    // No trailing separator.
    QString strClassAFolder;
    quint64 nTotalSize = 0;
    std::vector<LogFileIndexType> logFiles;

private:
    static inline NxLoggerOnce s_log{"NxLogFolderIndexInfo"};
};

} // namespace NxMonit
