#pragma once

#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "Configuration/nxmonitorconfigpool.h"

namespace NxConf {

// Root of the whole configuration: the sections and the pool of monitoring profiles.
// Reached only through Nx::NxLocatorMt<NxConf::NxConfiguration>.
class NxConfiguration : public NxConfigurationWithoutMonitorMgnt, public NxMonitorConfigPool {
    Q_OBJECT
public:
    NxConfiguration();
    ~NxConfiguration() override;

    // The sections; the pool keeps its own files and selection.
    NxConfiguration& operator=(NxConfiguration const& other);

    void scanMonitorConfigFiles(bool saveEdited);
    bool editNextMonitorConfigFile();
    bool editPreviousMonitorConfigFile();
    bool copyMonitorConfigFile(QString const& sourcePath, QString const& newFileName);
    bool renameMonitorConfigFile(QString const& path, QString const& newFileName);
    bool removeMonitorConfigFile(QString const& path);

signals:
    void signalMonitorConfigListUpdated();

private:
    void editNewFile(QString const& name);

    // Set by a choice on the profile page (the next or previous profile, a copy, a new name);
    // until then every scan edits the profile the programmed session runs.
    bool m_monitorProfileChosen = false;
};

} // namespace NxConf
