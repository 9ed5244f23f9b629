#pragma once

#include <QObject>

namespace NxConf {

// Instrument identity, filled at start-up from the board manager and the FPGA.
class NxConfSsi : public QObject {
    Q_OBJECT
public:
    explicit NxConfSsi(QObject* parent = nullptr) : QObject(parent) {}
    ~NxConfSsi() override = default;

    bool initConfigSsi();
};

} // namespace NxConf
