/*
 * Holds the index of a session's log files and answers which of them cover a period, or copies
 * them elsewhere. The range search relies on logFiles being sorted by timeStamp.
 */
#include "Monitor/Session/nxlogfolderindexinfo.h"

#include "nxhostpath.h"

#include <QFile>

namespace NxMonit {

NxLogFolderIndexInfo::NxLogFolderIndexInfo()
{
    s_log.ensure();
    // During construction this virtual call reaches this class's Init, never an override.
    Init();
}

void NxLogFolderIndexInfo::Init()
{
    Init(QString());
}

void NxLogFolderIndexInfo::Init(QString const& rootPath)
{
    strRootPath = rootPath;
    strReserved.clear();
    strClassAFolder.clear();
    logFiles.clear();
    nTotalSize = 0;
}

bool NxLogFolderIndexInfo::GetRangeOfLogFilesToGet(NxTimeAndOffset start, NxTimeAndOffset end, unsigned& first,
                                                   unsigned& last) const
{
    first = 0;
    last = 0;
    for (size_t i = 0; i < logFiles.size(); ++i) {
        if (start <= logFiles[i].timeStamp) {
            // Steps back one file: with starts at 10:00, 11:00 and 12:00, a period from 11:30
            // begins in file 1.
            first = i == 0 ? 0u : unsigned(i - 1);
            break;
        }
    }
    unsigned upToEnd = 0;
    for (LogFileIndexType const& f : logFiles)
        if (f.timeStamp <= end)
            ++upToEnd;
    // Sorted order makes the count an index: an end of 11:45 counts two files, so last is 1.
    last = upToEnd == 0 ? 0u : upToEnd - 1;
    return upToEnd != 0;
}

void NxLogFolderIndexInfo::CopyLogFiles(QString const& destination) const
{
    for (LogFileIndexType const& f : logFiles) {
        // QFile::copy refuses an existing destination: that file stays as it is.
        QFile::copy(NxPlatform::hostPath(strClassAFolder + QLatin1Char('/') + f.strFileName),
                    NxPlatform::hostPath(destination + QLatin1Char('/') + f.strFileName));
    }
}

} // namespace NxMonit
