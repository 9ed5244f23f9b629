#pragma once

#include <QObject>
#include <QString>

namespace NxConf {

// Memory page of a removable medium (0 SD card, 1 USB key).
class NxConfMemoryMedia : public QObject {
    Q_OBJECT
public:
    NxConfMemoryMedia(int device, QString const& modelCode, QObject* parent = nullptr);
    ~NxConfMemoryMedia() override;

    NxConfMemoryMedia& operator=(NxConfMemoryMedia const& other);

    int device() const { return m_device; }
    // The instrument model as lower-case hexadecimal digits, the folder of its files.
    QString modelCode() const { return m_modelCode; }

private:
    int m_device;
    QString m_modelCode;
};

} // namespace NxConf
