#pragma once

#include "Monitor/Tools/nxtimeandoffset.h"

#include <QString>
#include <QtGlobal>

namespace NxMonit {

// One class-A event log file of a session's log folder.
struct LogFileIndexType {
    // Name with its suffix, in the class-A folder.
    QString strFileName;
    // Start of the file, from its name.
    NxTimeAndOffset timeStamp;
    // Size when indexed; 0 once it is known to hold no event of the session, 1 for an
    // empty file that does.
    qint64 nSize = 0;
};

} // namespace NxMonit
