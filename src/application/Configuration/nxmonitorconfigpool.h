#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace NxConf {

// The monitoring profile files: the read-only folder "/tmp/Monitor_part" and the editable
// folder "/tmp/User_part/monitor_profiles", with the one being edited read into memory.
class NxMonitorConfigPool {
public:
    NxMonitorConfigPool();
    virtual ~NxMonitorConfigPool();

    // Copies nothing: each pool keeps its own files and selection.
    NxMonitorConfigPool& operator=(NxMonitorConfigPool const& other);

    // With save, writes the edited profile back first; then lists both folders again.
    void monitorConfigPoolScan(bool save);
    int useNextConfigInPoolForEditing();
    int usePreviousConfigInPoolForEditing();
    // Selects the file of that base name (case-sensitive), else the first one, and reads it.
    void setConfigBeingEditable(QString const& baseName);
    // Reads the selected file again; non-zero when it was read.
    int readEditableConfigMonitor();
    // Whether a profile is read for editing; readOnly tells whether it comes from the read-only folder.
    bool getRoAttrConfigBeingEditable(bool& readOnly) const;

    QStringList configFiles() const { return m_files; }
    QString editedFile() const;
    bool editedRead() const { return m_editedRead; }
    QJsonObject editedDocument() const { return m_edited; }

    static QString readOnlyFolder();
    static QString editableFolder();

private:
    int select(int index);

    QStringList m_files;
    int m_index = -1;
    bool m_editedRead = false;
    QJsonObject m_edited;
};

} // namespace NxConf
