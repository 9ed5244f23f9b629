#pragma once

#include "tools/AtomicFile/nxatomicfile.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <thread>

namespace NxTest {

// A card whose sync takes long for some documents, as a slow SD card's does: in a power-cut
// child, the documents whose names end with one of the texts of NX_POWERCUT_SLOW_SYNC
// (separated by ",") wait this long before their sync, so a cut can fall while they are
// on their way.
class SlowSync {
public:
    static constexpr const char* VARIABLE = "NX_POWERCUT_SLOW_SYNC";
    static constexpr int DELAY_MS = 800;

    // Installs the delay when the variable names documents.
    static void fromEnvironment()
    {
        suffixes() = qEnvironmentVariable(VARIABLE).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!suffixes().isEmpty())
            NxFileSystem::NxAtomicFile::setBeforeSyncHook(&delay);
    }

private:
    static QStringList& suffixes()
    {
        static QStringList list;
        return list;
    }
    static void delay(QString const& target)
    {
        for (QString const& suffix : suffixes())
            if (target.endsWith(suffix))
                std::this_thread::sleep_for(std::chrono::milliseconds(DELAY_MS));
    }
};

} // namespace NxTest
