#pragma once

#include <QMetaType>

#include <cstdint>

namespace NxConf {

// Scale of a primary: 1 volts, 2 kilovolts, 3 megavolts.
enum NxRatiosScale : uint8_t { RATIOS_SCALE_NONE = 0, RATIOS_SCALE_UNIT = 1, RATIOS_SCALE_KILO = 2, RATIOS_SCALE_MEGA = 3 };

// Ratio of a voltage transformer: primary (in units of its scale) over secondary (volts),
// either of them possibly divided by sqrt(3).
struct NxVoltageRatio {
    uint32_t primary = 1;
    bool primaryDividedBySqrt3 = false;
    NxRatiosScale primaryScale = RATIOS_SCALE_KILO;
    uint16_t secondary = 1000;
    bool secondaryDividedBySqrt3 = false;

    NxVoltageRatio() = default;
    NxVoltageRatio(unsigned int p, bool pSqrt3, NxRatiosScale scale, unsigned short s, bool sSqrt3)
        : primary(p), primaryDividedBySqrt3(pSqrt3), primaryScale(scale), secondary(s), secondaryDividedBySqrt3(sSqrt3)
    {
    }

    bool isValid() const
    {
        return primary >= 1 && primary <= 99999 && primaryScale >= RATIOS_SCALE_UNIT &&
               primaryScale <= RATIOS_SCALE_MEGA && secondary >= 1 && secondary <= 10000;
    }
    bool operator!=(NxVoltageRatio const& o) const
    {
        return primary != o.primary || primaryDividedBySqrt3 != o.primaryDividedBySqrt3 ||
               primaryScale != o.primaryScale || secondary != o.secondary ||
               secondaryDividedBySqrt3 != o.secondaryDividedBySqrt3;
    }
    bool operator==(NxVoltageRatio const& o) const { return !(*this != o); }
};

// Ratio of a current sensor with a programmable ratio, in amperes.
struct NxCurrentRatio {
    uint16_t primary = 0;
    uint8_t secondary = 0;
    NxRatiosScale scale = RATIOS_SCALE_UNIT; // carried along, never written to documents

    NxCurrentRatio() = default;
    NxCurrentRatio(unsigned int p, unsigned short s, NxRatiosScale sc)
        : primary(uint16_t(p)), secondary(uint8_t(s)), scale(sc)
    {
    }

    bool isValid() const { return primary >= 1 && primary <= 60000 && (secondary == 1 || secondary == 2 || secondary == 5); }
    bool operator==(NxCurrentRatio const& o) const
    {
        return primary == o.primary && secondary == o.secondary && scale == o.scale;
    }
    bool operator!=(NxCurrentRatio const& o) const { return !(*this == o); }
};

// 10 kV to 10000 V: ratio 1.
extern const NxVoltageRatio defaultVoltageRatios;

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxVoltageRatio)
Q_DECLARE_METATYPE(NxConf::NxCurrentRatio)
