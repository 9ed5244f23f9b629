/*
 * Keeps per-phase power figures in plain float arrays and turns them into one JSON object. The
 * constructor fills them with the error marker, so a figure that was never set reads as that
 * marker and not as zero. The per-phase setters and getters of the class pass through store and
 * value, which check the index and report a bad one. Flags live in the base container; write
 * gathers them with the values into a table of groups, while read takes nothing from JSON.
 */
#include "Container/Power/nxcontpower.h"

#include "Common/nxcontainerdescriptors.h"
#include "Common/nxlog.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"

#include <QJsonObject>
#include <algorithm>

namespace NxContainer {

namespace {
const char* const tc_c_powerUnknownChannel = "NxContPower : Unknown channel";

float powerMarker()
{
    return NxNumericValue(__qerror_value).getFloat();
}
} // namespace

NxContPower::NxContPower() : m_logger(NX_LOGGER("NxContPower"))
{
    // m_angle is left out of this loop because it has only three entries; filling PHASES_TOTAL
    // floats there would run past its end.
    for (float* row : {m_p, m_p1, m_pdc, m_q1, m_n, m_d, m_s, m_pf, m_pf1, m_tan})
        std::fill(row, row + PHASES_TOTAL, powerMarker());
    std::fill(std::begin(m_angle), std::end(m_angle), powerMarker());
    m_efficiency = m_pm = m_rpm = m_torque = powerMarker();
}

NxContPower::~NxContPower() = default;

int NxContPower::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

void NxContPower::store(float* values, int count, ChannelIndex phase, float value)
{
    // The bound comes from the caller: index 3 is the total when count is 4, but is refused for
    // the angle, whose count is 3. A refused value is dropped and the array stays as it was.
    if (phase >= count)
        return reportUnknownIndex(m_logger, tc_c_powerUnknownChannel, __FILE__, __LINE__);
    values[phase] = value;
}

float NxContPower::value(float const* values, int count, ChannelIndex phase) const
{
    if (phase >= count) {
        reportUnknownIndex(m_logger, tc_c_powerUnknownChannel, __FILE__, __LINE__);
        return powerMarker();
    }
    return values[phase];
}

// Only the three lines and the total carry flags here.
void NxContPower::setFlag(ChannelIndex phase, unsigned short flag)
{
    if (phase >= PHASES_TOTAL)
        return reportUnknownIndex(m_logger, tc_c_powerUnknownChannel, __FILE__, __LINE__);
    storeFlag(phase, flag);
}

uint16_t NxContPower::flag(ChannelIndex phase) const
{
    if (phase >= PHASES_TOTAL) {
        reportUnknownIndex(m_logger, tc_c_powerUnknownChannel, __FILE__, __LINE__);
        return NO_FLAG;
    }
    // The qualified call reaches the base's flag word; an unqualified one would call this method
    // again without end.
    return NxContainer::flag(phase);
}

void NxContPower::write(QJsonObject& json) const
{
    uint16_t flags[PHASES_TOTAL];
    for (int phase = 0; phase < PHASES_TOTAL; ++phase)
        flags[phase] = NxContainer::flag(ChannelIndex(phase));
    struct Group {
        NxConf::GlobalType key;
        const char* literal;
        int count;
        const void* data;
        st_MP const* measures;
    };
    const Group groups[] = {
        {NxConf::GlobalType(37), nullptr, 4, m_p, L123S_W_F},
        {NxConf::GlobalType(60), nullptr, 4, m_p1, L123S_W_F},
        {NxConf::GlobalType(38), nullptr, 4, m_pdc, L123S_W_F},
        {NxConf::GlobalType(39), nullptr, 4, m_q1, L123S_VAR_F},
        {NxConf::GlobalType(40), nullptr, 4, m_n, L123S_VAR_F},
        {NxConf::GlobalType(41), nullptr, 4, m_d, L123S_VARD_F},
        {NxConf::GlobalType(42), nullptr, 4, m_s, L123S_VA_F},
        {NxConf::GlobalType(43), nullptr, 4, m_pf, L123S_N_F},
        {NxConf::GlobalType(44), nullptr, 4, m_pf1, L123S_N_F},
        {NxConf::GlobalType(45), nullptr, 4, m_tan, L123S_N_F},
        {NxConf::GlobalType(177), nullptr, 3, m_angle, L123N_D_F},
        {NxConf::GT_NONE, "Pflag", 4, flags, L123S_N_FLAG_16},
    };
    QMap<QString, QVariant> map;
    for (Group const& g : groups) {
        // The group structure receives only the bare pointer from constData, so this byte array
        // has to live until the serializer call has returned.
        const QByteArray key = g.literal ? QByteArray(g.literal) : NxConf::NxGlobalType(g.key).toText().toLatin1();
        NxSerializer::jsonGroupWrite(
            map, NxSerializer::st_GMP{g.count, key.constData(), static_cast<const char*>(g.data), g.measures}, 1);
    }
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
