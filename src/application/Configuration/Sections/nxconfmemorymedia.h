#pragma once

#include "Configuration/Sections/nxconfmemory.h"
#include "FileSystem/nxfilesystem.h"

#include <QString>

namespace NxConf {

// The data folders of a removable medium (SD card or USB key) for the instrument model:
// snapshots, trend, alarm, transient, inrush and monitoring.
class NxConfMemoryMedia : public NxConfMemory {
    Q_OBJECT
public:
    // modelCode: the instrument model in lower-case hexadecimal, the folder of its files.
    NxConfMemoryMedia(e_storagedevice device, QString const& modelCode, QObject* parent = nullptr);
    ~NxConfMemoryMedia() override;

    // The items only: the device stays.
    NxConfMemoryMedia& operator=(NxConfMemoryMedia const& other);

    e_storagedevice device() const { return m_device; }
    QString modelCode() const { return m_modelCode; }
    // Points the six items at another model's folders (the identity is known only once
    // the instrument was asked); names and flags stay.
    void setModelCode(QString const& modelCode);

    // The selected item when exactly one is, else -1.
    int getActiveItemId() const;

    // Selectable when the folder exists; an item whose folder is gone is unselected.
    void evaluateSelectableItems() override;

    // "/tmp/SD/<model>/" or "/tmp/USB/<model>/", as the instrument names it.
    static QString baseDirectory(e_storagedevice device, QString const& modelCode);

private:
    e_storagedevice m_device;
    QString m_modelCode;
};

} // namespace NxConf
