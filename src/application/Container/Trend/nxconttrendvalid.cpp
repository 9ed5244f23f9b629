/*
 * Keeps one yes/no answer per quantity slot and starts with every slot valid. The overload taking
 * a quantity turns its value into a slot number and goes through the slot version, which holds the
 * upper range check.
 */
#include "Container/Trend/nxconttrendvalid.h"

#include "Common/nxlog.h"

#include <algorithm>

namespace NxContainer {

NxContTrendValid::NxContTrendValid() : m_logger(NX_LOGGER("NxContTrendValid"))
{
    std::fill(std::begin(m_valid), std::end(m_valid), true);
}

NxContTrendValid::~NxContTrendValid() = default;

int NxContTrendValid::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

// Configuration screens are not photographed with their validity: nothing to write.
void NxContTrendValid::write(QJsonObject& json) const
{
    Q_UNUSED(json)
}

bool NxContTrendValid::getMeasTrendValid(unsigned slot) const
{
    return slot < TREND_COUNT && m_valid[slot];
}

bool NxContTrendValid::getMeasTrendValid(NxConf::NxGlobalType const& quantity) const
{
    const int value = int(quantity.value());
    return value >= 0 && getMeasTrendValid(unsigned(value));
}

void NxContTrendValid::setMeasTrendValid(unsigned slot, bool valid)
{
    if (slot < TREND_COUNT)
        m_valid[slot] = valid;
}

void NxContTrendValid::setMeasTrendValid(const bool* flags)
{
    // Reads exactly TREND_COUNT values with no check, so the caller's array must hold at least 77.
    std::copy(flags, flags + TREND_COUNT, m_valid);
}

} // namespace NxContainer
