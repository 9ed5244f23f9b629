#pragma once

#include "FileSystem/nxfilesystem.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <thread>

namespace NxTest {

// A card whose sync takes long for some documents, as a slow SD card's does: in a power-cut
// child, the documents whose names end with one of the texts of NX_POWERCUT_SLOW_SYNC
// (separated by ",") wait before their sync, so a cut can fall while they are on their way:
// 800 ms, or the milliseconds after an "@" at the end ("_start.acup,.ssi@2000").
class SlowSync {
public:
    static constexpr const char* VARIABLE = "NX_POWERCUT_SLOW_SYNC";

    // The same for the renames of the files whose names end so (a closed data file's from
    // its open name to its own), in the same form.
    static constexpr const char* RENAME_VARIABLE = "NX_POWERCUT_SLOW_RENAME";

    // Installs the delays when the variables name documents.
    static void fromEnvironment()
    {
        read(VARIABLE, &suffixes(), &delayMs());
        if (!suffixes().isEmpty())
            NxFileSystem::NxAtomicFile::setBeforeSyncHook(&delay);
        read(RENAME_VARIABLE, &renameSuffixes(), &renameDelayMs());
        if (!renameSuffixes().isEmpty())
            NxFileSystem::NxFileSystem::setRenameHook(&delayRename);
    }

private:
    static void read(const char* variable, QStringList* list, int* ms)
    {
        QString text = qEnvironmentVariable(variable);
        const int at = text.lastIndexOf(QLatin1Char('@'));
        if (at >= 0) {
            *ms = text.mid(at + 1).toInt();
            text.truncate(at);
        }
        *list = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    static QStringList& renameSuffixes()
    {
        static QStringList list;
        return list;
    }
    static int& renameDelayMs()
    {
        static int ms = 800;
        return ms;
    }
    static void delayRename(QString const& source)
    {
        for (QString const& suffix : renameSuffixes())
            if (source.endsWith(suffix))
                std::this_thread::sleep_for(std::chrono::milliseconds(renameDelayMs()));
    }
    static QStringList& suffixes()
    {
        static QStringList list;
        return list;
    }
    static int& delayMs()
    {
        static int ms = 800;
        return ms;
    }
    static void delay(QString const& target)
    {
        for (QString const& suffix : suffixes())
            if (target.endsWith(suffix))
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs()));
    }
};

} // namespace NxTest
