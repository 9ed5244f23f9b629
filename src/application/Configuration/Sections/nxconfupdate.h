#pragma once

#include <QObject>

namespace NxConf {

// Firmware-update check.
class NxConfUpdate : public QObject {
    Q_OBJECT
public:
    explicit NxConfUpdate(QObject* parent = nullptr);
    ~NxConfUpdate() override;

    NxConfUpdate& operator=(NxConfUpdate const& other);
};

} // namespace NxConf
