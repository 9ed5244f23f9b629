#pragma once

#include "nxcontrolpanelcommand.h"

#include <QString>

namespace NxCtx {

// What a remote client may ask of the instrument. Calibration, the EEPROM identity and
// adjustment writes and raw FPGA writes change the instrument for good: they are served only
// while the service mode is on, and that mode is switched at the instrument, never remotely.
class NxRemoteRequestPolicy {
public:
    static bool isServiceCommand(NxControlPanelCommand command);

    bool serviceMode() const { return m_serviceMode; }
    // Called by the instrument's own screens and keys only.
    void setServiceMode(bool on) { m_serviceMode = on; }
    bool allows(NxControlPanelCommand command) const { return m_serviceMode || !isServiceCommand(command); }

    // Folder of the remote screenshots on the SD card: "/tmp/SD/<model>/Screenshot/".
    static QString screenshotFolder(QString const& modelFolder);
    // The instrument path once normalised when it names a ".png" file inside the screenshot
    // folder (no sub-folder escape through "..", no other folder); empty otherwise.
    static QString screenshotPath(QString const& requested, QString const& modelFolder);

private:
    bool m_serviceMode = false;
};

} // namespace NxCtx
