#pragma once

#include "Configuration/Sections/nxrefusedalarmslots.h"
#include "Configuration/nxmonitorconfiginfo.h"

#include <QJsonObject>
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
    // Only an editable profile that still reads and whose settings its user changed since they
    // were read is rewritten, atomically (temporary file, fsync, rename); the alarm slots its
    // file holds that the instrument refuses keep their stored texts unless they were changed.
    bool writeEditableConfigMonitor();
    // The alarm slots of the profile being edited, as last read, that the instrument refuses:
    // empty in the editable configuration.
    NxRefusedAlarmSlots const& refusedSlotsBeingEdited() const { return m_refusedBeingEdited; }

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
    // The profile document of a file; false when it cannot be read or holds none.
    static bool readDocument(QString const& path, QJsonObject& root);

    std::vector<std::unique_ptr<NxMonitorConfigInfo>> m_list;
    QString m_nameBeingEdited;
    std::unique_ptr<NxConfigurationWithoutMonitorMgnt> m_editable;
    // The profile being edited as it was read, by the settings written back: what its user
    // changed since is what differs from it.
    QJsonObject m_editableAsRead;
    NxRefusedAlarmSlots m_refusedBeingEdited;
};

} // namespace NxConf
