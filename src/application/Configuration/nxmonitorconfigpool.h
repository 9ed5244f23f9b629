#pragma once

#include "Configuration/nxmonitorconfiginfo.h"

#include <QString>

#include <memory>
#include <vector>

namespace NxConf {

class NxConfigurationWithoutMonitorMgnt;

// The monitoring profile files "*.mup": the read-only ones of "/tmp/Monitor_part", then the
// user's editable ones of "/tmp/User_part/monitor_profiles"; the profile being edited is
// held read into a configuration aggregate and written back when it changed.
class NxMonitorConfigPool {
public:
    static constexpr int MAX_EDITABLE_CONFIGS = 15;

    NxMonitorConfigPool();
    virtual ~NxMonitorConfigPool();

    // Copies nothing: each pool keeps its own files and selection.
    NxMonitorConfigPool& operator=(NxMonitorConfigPool const& other);

    // With save, writes the edited profile back first; then lists both folders again.
    void monitorConfigPoolScan(bool save);
    uint16_t getNumberOfEditableConfigs();
    QString getNextConfigInPool(QString const& name) const;
    QString getPreviousConfigInPool(QString const& name) const;
    bool getConfigMonitorByName(QString const& name, NxMonitorConfigInfo* info) const;
    bool getNameConfigBeingEditable(QString& name) const;
    bool getDescrConfigBeingEditable(NxMonitorConfigInfo& info) const;
    bool getPathConfigBeingEditable(QString& path) const;
    bool getRoAttrConfigBeingEditable(bool& readOnly) const;
    NxConfigurationWithoutMonitorMgnt* getEditableConfigMonitor() const { return m_editable.get(); }

    void setConfigBeingEditable(QString const& name);
    bool useNextConfigInPoolForEditing();
    bool usePreviousConfigInPoolForEditing();
    bool readEditableConfigMonitor();
    bool getConfigFromFile(QString const& path, NxConfigurationWithoutMonitorMgnt* target) const;
    // Only an editable profile that still reads and whose settings changed is rewritten,
    // atomically (temporary file, fsync, rename).
    bool writeEditableConfigMonitor();

    // The listed files, read-only ones first.
    std::vector<NxMonitorConfigInfo> configList() const;

    static QString readOnlyFolder();
    static QString editableFolder();
    static QString baseName(QString const& path);
    // A profile name that may become a file name: 1 to 12 of A-Z, a-z, 0-9, "_", "&", "-".
    static bool isValidProfileName(QString const& name);

private:
    NxMonitorConfigInfo const* findByBaseName(QString const& name) const;
    void appendFolder(QString const& folder, bool readOnly);

    std::vector<std::unique_ptr<NxMonitorConfigInfo>> m_list;
    QString m_nameBeingEdited;
    std::unique_ptr<NxConfigurationWithoutMonitorMgnt> m_editable;
};

} // namespace NxConf
