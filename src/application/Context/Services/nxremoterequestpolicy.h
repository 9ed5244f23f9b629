#pragma once

#include "Context/Services/nxcontrolpanelcommand.h"

#include <QString>

namespace NxCtx {

// What a remote client may ask of the instrument. Calibration, the EEPROM identity and
// adjustment writes and raw FPGA writes change the instrument for good: they are served only
// while the service mode is on. That mode is switched at the instrument by whoever owns its
// root, never remotely: it is on while SERVICE_MODE_FILE is a regular file (not a link) with
// the owner of the instrument's root folder, and it is read afresh on every request.
class NxRemoteRequestPolicy {
public:
    static constexpr const char* SERVICE_MODE_FILE = "/opt/service-mode";

    static bool isServiceCommand(NxControlPanelCommand command);

    static bool serviceMode();
    static bool allows(NxControlPanelCommand command) { return !isServiceCommand(command) || serviceMode(); }

    // Folder of the remote screenshots on the SD card: "/tmp/SD/<model>/Screenshot/".
    static QString screenshotFolder(QString const& modelFolder);
    // The instrument path once normalised when it names a file directly inside the screenshot
    // folder, under any name (no sub-folder, no escape through "..", no other folder); empty
    // otherwise, with the reason in why when given.
    static QString screenshotPath(QString const& requested, QString const& modelFolder, QString* why = nullptr);
};

} // namespace NxCtx
