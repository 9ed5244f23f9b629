#pragma once

#include "Common/nxinstalled.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace NxConf {

// Where the start-up fill of the identity gets its facts: the board manager's maps and
// the FPGA registers. The application points them at the device context and the
// register writer; a source left empty fails, as an unreachable service would.
struct NxSsiSources {
    using MapRequest = std::function<bool(QMap<QString, QVariant>&)>;
    using RegisterRead = std::function<int(unsigned short identifier, unsigned int* value)>;
    using Pause = std::function<void(int milliseconds)>;

    MapRequest revisions;
    MapRequest softwareVersions;
    MapRequest identity;
    MapRequest adjustment;
    RegisterRead readRegister;
    // Before the second revision request; a real wait unless replaced.
    Pause pause;

    static void install(NxSsiSources value) { Nx::NxInstalled<NxSsiSources>::install(std::move(value)); }
    static NxSsiSources installed() { return Nx::NxInstalled<NxSsiSources>::installed(); }
};

} // namespace NxConf
