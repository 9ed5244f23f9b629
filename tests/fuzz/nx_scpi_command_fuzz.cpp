// Whole program messages through the real interpreter, keyword tree and the handlers of the
// settings (CONTrol sections, profiles, change list, SYSTem), the calibration and FPGA commands,
// on a live configuration and a simulated board in a temporary instrument root. The GUI side answers every request with
// 0 at once; the common commands, which reach the board manager, are stood in for
// (nxfuzzstandins.cpp).
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxcpinterpreter.h"
#include "nxhostpath.h"

#include "nxfuzzcharsource.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    // A root of our own: the staging file and the stored profiles live there.
    static std::string root = QDir::tempPath().toStdString() + "/nx_scpi_command_fuzz.XXXXXX";
    if (::mkdtemp(root.data()) == nullptr)
        std::abort();
    ::setenv("NX_ROOT", root.c_str(), 1);
    std::atexit([] { QDir(QString::fromStdString(root)).removeRecursively(); });
    for (const char* folder :
         {"/tmp", "/tmp/User_part/user1_profile", "/tmp/User_part/user2_profile", "/tmp/User_part/user3_profile"})
        QDir().mkpath(NxPlatform::hostPath(QString::fromLatin1(folder)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every input on the same first settings and fresh states: a password set by one does not
    // lock the next. Building the settings is slow: they are copied back from a pristine set.
    static NxConf::NxConfiguration* pristine = [] {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        return new NxConf::NxConfiguration();
    }();
    {
        auto live = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        *live = *pristine;
        live->resetConfigurationChanged();
    }
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    NxFuzzCharSource source(data, size, true);
    NxControlPanel::setCharSource(&source);
    NxControlPanel::openCharacters();
    NxControlPanel::meminit();
    {
        NxControlPanel::NxCpInterpreter::Hooks hooks;
        hooks.activity = [] {};
        hooks.handOver = [](NxControlPanel::NxCpRequest const&) {};
        const bool service = size > 0 && data[0] == '\n';
        hooks.serviceMode = [service] { return service; };
        NxControlPanel::NxCpInterpreter interpreter(nullptr, hooks);
        for (int steps = 0; steps < 200000 && !(NxControlPanel::charactersClosed() && interpreter.state() == 0);
             ++steps)
            interpreter.step();
    }
    while (NxControlPanel::memerr(2, 0) != 0) {
    }
    NxControlPanel::setCharSource(nullptr);
    NxControlPanel::openCharacters();
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
    return 0;
}
