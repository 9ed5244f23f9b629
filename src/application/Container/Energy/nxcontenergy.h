#pragma once

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxenergyunit.h"
#include "Container/Waveform/nxcontwave.h"

#include <array>
#include <log4cplus/logger.h>

namespace NxContainer {

enum EnergyType : uint8_t {
    PhConsumed = 0,
    PhGenerated = 1,
    PdchConsumed = 2,
    PdchGenerated = 3,
    Q1hCapacitiveConsumed = 4,
    Q1hCapacitiveGenerated = 5,
    Q1hInductiveConsumed = 6,
    Q1hInductiveGenerated = 7,
    NhConsumed = 8,
    NhGenerated = 9,
    DhConsumed = 10,
    DhGenerated = 11,
    ShConsumed = 12,
    ShGenerated = 13
};

// One meter: the three lines and their total, each with an error flag.
struct NxEnergyMeter_t {
    float value[4];
    bool error[4];
};

// Member descriptors labelled with the energy unit and currency of one write.
struct NxEnergyUnitTables {
    std::array<st_MP, 4> energy[4];
    std::array<st_MP, 4> currency;
};

// Energy and money meters of one refresh. Meter and flag accessors take the phase index
// 0..3 (L1, L2, L3, total "S"); saturations take the full channel index.
class NxContEnergy : public NxContWave {
public:
    static constexpr int ENERGY_TYPES = 14;

    NxContEnergy();
    ~NxContEnergy() override;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    void setFlag(ChannelIndex phase, unsigned short flag) override;
    uint16_t flag(ChannelIndex phase) const;
    NxView::NxDisp::NxDisplayId type() const override { return NxView::NxDisp::DISPLAY_ENERGY; }

    void setEnergyMeter(EnergyType type, ChannelIndex phase, float value);
    float energyMeter(EnergyType type, ChannelIndex phase) const;
    void setEnergyMeterError(EnergyType type, ChannelIndex phase, bool error);
    bool energyMeterError(EnergyType type, ChannelIndex phase) const;
    void setMoneyMeter(EnergyType type, ChannelIndex phase, float value);
    float moneyMeter(EnergyType type, ChannelIndex phase) const;
    void setSaturated(ChannelIndex channel, bool saturated);
    bool saturated(ChannelIndex channel) const;
    void setFirstValDate(Nx::NxTimeSpec const& time) { m_firstValDate = time; }
    void setLastValDate(Nx::NxTimeSpec const& time) { m_lastValDate = time; }
    Nx::NxTimeSpec firstValDate() const { return m_firstValDate; }
    Nx::NxTimeSpec lastValDate() const { return m_lastValDate; }

    // The unit tables labelled from the present energy unit and currency settings. Each
    // write labels its own copy, so concurrent writers never see another's units.
    NxEnergyUnitTables updateMPStruct() const;

    // The unit of a meter's values under an energy unit setting: "Wh", "varh" or "VAh" by the
    // kind of energy for watt-hours, the setting's own text for the others.
    static QString meterUnit(EnergyType type, NxConf::NxEnergyUnit unit);
    // The meter whose key stem ("PhConsumed" ... "ShGenerated") is the text; false when none is.
    static bool meterOfStem(QString const& stem, EnergyType* type);

private:
    static constexpr int PHASES_TOTAL = 4;

    bool phaseRefused(ChannelIndex phase) const;

    NxEnergyMeter_t m_energy[ENERGY_TYPES];
    NxEnergyMeter_t m_money[ENERGY_TYPES];
    Nx::NxTimeSpec m_firstValDate;
    Nx::NxTimeSpec m_lastValDate;
    bool m_saturated[CHANNEL_COUNT];
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
