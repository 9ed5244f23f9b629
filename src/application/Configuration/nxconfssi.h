#pragma once

#include <QObject>
#include <cstdint>

namespace NxConf {

// Instrument identity, filled at start-up from the board manager and the FPGA.
class NxConfSsi : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t DEFAULT_MODEL = 0x6103;

    explicit NxConfSsi(QObject* parent = nullptr) : QObject(parent) {}
    ~NxConfSsi() override = default;

    NxConfSsi& operator=(NxConfSsi const& other);

    bool initConfigSsi();

    uint16_t instrumentModel() const { return m_instrumentModel; }
    int setInstrumentModel(uint16_t model);

signals:
    void newInstrumentModel(uint16_t model);
    void newConfigSsi();

private:
    uint16_t m_instrumentModel = DEFAULT_MODEL;
};

} // namespace NxConf
