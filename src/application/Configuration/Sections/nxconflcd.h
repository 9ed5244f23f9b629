#pragma once

#include <QObject>

namespace NxConf {

// Screen brightness and automatic shut-down.
class NxConfLcd : public QObject {
    Q_OBJECT
public:
    explicit NxConfLcd(QObject* parent = nullptr);
    ~NxConfLcd() override;

    NxConfLcd& operator=(NxConfLcd const& other);
};

} // namespace NxConf
