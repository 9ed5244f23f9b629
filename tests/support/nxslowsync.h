#pragma once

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

    // Installs the delay when the variable names documents.
    static void fromEnvironment()
    {
        QString text = qEnvironmentVariable(VARIABLE);
        const int at = text.lastIndexOf(QLatin1Char('@'));
        if (at >= 0) {
            delayMs() = text.mid(at + 1).toInt();
            text.truncate(at);
        }
        suffixes() = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!suffixes().isEmpty())
            NxFileSystem::NxAtomicFile::setBeforeSyncHook(&delay);
    }

private:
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
