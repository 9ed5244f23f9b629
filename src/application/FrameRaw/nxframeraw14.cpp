/*
 * Describes the surge records as JSON layout entries and evaluates a received surge frame: which
 * channels triggered, how high the peak was and how long after the trigger it came. The Serialize
 * methods write entries at running offsets and return the end of the record, so that calls can be
 * chained. The frame getters check their indices first and answer out-of-range ones with a marker
 * or 0.
 */
#include "FrameRaw/nxframeraw14.h"

#include "FrameRaw/nxframechannels.h"
#include "tools/JsonBinary/nxbinarylayoutentry.h"

#include <QJsonObject>
#include <QJsonValue>
#include <cstring>

namespace NxFrameRaw {

namespace {

void addSurgeEntry(QJsonObject& json, QLatin1String name, const char* format, QString const& unit, int offset)
{
    QJsonObject entry = NxTools::NxBinaryFiles::layoutEntry(name, QLatin1String(format), offset);
    // The unit has to go in before the insert below, because json stores a copy of the entry.
    entry.insert(QStringLiteral("Unit"), unit);
    json.insert(name, entry);
}

// Constructed at program start, so Serialize must not be called from static initialisers of other
// source files.
const QString tc_c_surgeTimeUnit = QStringLiteral("timespec");

} // namespace

int NxSurgeCharac::getFirstTrigChannel() const
{
    // Bit 0 is not tested, so a word of 0x1 gives 0 just as an empty word does. With 0xC both
    // channels 2 and 3 are set and the lower one, 2, is returned.
    const uint32_t word = TrigChannel;
    if (word & 0x2u)
        return 1;
    if (word & 0x4u)
        return 2;
    if (word & 0x8u)
        return 3;
    return 0;
}

void NxSurgeCharac::getAllTrigChannels(QVector<NxConf::ChannelEarth>* out) const
{
    const uint32_t word = TriggeredChannels;
    const NxConf::ChannelEarth channels[4] = {NxConf::CHANNEL_EARTH_L1E, NxConf::CHANNEL_EARTH_L2E,
                                              NxConf::CHANNEL_EARTH_L3E, NxConf::CHANNEL_EARTH_LNE};
    // Here the channels start at bit 0, unlike in TrigChannel: 0x9 appends L1E and then LNE.
    // Higher bits are ignored.
    for (unsigned bit = 0; bit < 4; ++bit)
        if (word & (1u << bit))
            out->append(channels[bit]);
}

int NxSurgeCharac::Serialize(QJsonObject& json, int offset, QString& unit)
{
    addSurgeEntry(json, to_c_tabNameSurgeCharac[0], "uint32", QStringLiteral(""), offset);
    addSurgeEntry(json, to_c_tabNameSurgeCharac[1], "uint32", QStringLiteral(""), offset + 4);
    addSurgeEntry(json, to_c_tabNameSurgeCharac[2], "timespec32", tc_c_surgeTimeUnit, offset + 8);
    addSurgeEntry(json, to_c_tabNameSurgeCharac[3], "timespec32", tc_c_surgeTimeUnit, offset + 16);
    addSurgeEntry(json, to_c_tabNameSurgeCharac[4], "float", unit, offset + 24);
    return offset + int(sizeof(NxSurgeCharac));
}

int NxSurgeCharac::DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* count, int* offset)
{
    return deSerializeFirstChannel(json, to_c_tabNameSurgeCharac[0], format, unit, count, offset);
}

NxSurgeCharacWithPulseWidthMeas& NxSurgeCharacWithPulseWidthMeas::operator=(NxSurgeCharac const& charac)
{
    // The qualified call assigns the base part only; a plain assignment to *this would call this
    // operator again without end.
    NxSurgeCharac::operator=(charac);
    return *this;
}

int NxSurgeCharacWithPulseWidthMeas::Serialize(QJsonObject& json, int offset, QString& unit)
{
    const int next = NxSurgeCharac::Serialize(json, offset, unit);
    // The base entries end at offset + 28, so the two added stamps lie at 28 and 36 and the record
    // ends at 44.
    addSurgeEntry(json, to_c_tabNameSurgeCharac[5], "timespec32", tc_c_surgeTimeUnit, next);
    addSurgeEntry(json, to_c_tabNameSurgeCharac[6], "timespec32", tc_c_surgeTimeUnit, next + 8);
    return offset + int(sizeof(NxSurgeCharacWithPulseWidthMeas));
}

int NxSurgeCharacChannel::Serialize(QJsonObject& json, int offset, QString& unit)
{
    addSurgeEntry(json, to_c_tabNameSurgeCharacChannel[0], "timespec32", tc_c_surgeTimeUnit, offset);
    // The indices run 0, 2, 1 because the packed record has the float at 8 before the second stamp
    // at 12, while the name table has them the other way round.
    addSurgeEntry(json, to_c_tabNameSurgeCharacChannel[2], "float", unit, offset + 8);
    addSurgeEntry(json, to_c_tabNameSurgeCharacChannel[1], "timespec32", tc_c_surgeTimeUnit, offset + 12);
    return offset + int(sizeof(NxSurgeCharacChannel));
}

int NxSurgeCharacChannel::DeSerialize(QJsonObject const& json, QString& format, QString& unit, int* count, int* offset)
{
    return deSerializeFirstChannel(json, to_c_tabNameSurgeCharacChannel[0], format, unit, count, offset);
}

int NxFrameRaw14::getTrigChannel(NxSurgeBlock const& surge) const
{
    return surge.SurgeCharac.getFirstTrigChannel();
}

float NxFrameRaw14::getPeakValue(unsigned blockIndex, unsigned short channel) const
{
    if (blockIndex >= BLOCKS || channel >= NxSurgeBlock::CHANNELS) {
        float invalid;
        // The pattern is a NaN as a float, so callers can't find it with ==.
        std::memcpy(&invalid, &INVALID_VALUE_BITS, sizeof invalid);
        return invalid;
    }
    return block[blockIndex].channel[channel].PeakValue;
}

uint64_t NxFrameRaw14::getPeakTime(unsigned blockIndex, unsigned short channel) const
{
    if (blockIndex >= BLOCKS || channel >= NxSurgeBlock::CHANNELS)
        return 0;
    const Nx::NxTimeSpec trigger = block[blockIndex].channel[channel].UtcTrig;
    const Nx::NxTimeSpec peak = block[blockIndex].channel[channel].UtcPeakValue;
    // An invalid stamp counts as -1 ns and would pass for a short delay.
    if (!trigger.isValid() || !peak.isValid())
        return 0;
    // The difference is signed so that a peak before the trigger shows as negative and yields 0
    // instead of a huge unsigned value. A delay of 200000 ns is returned, one of exactly 768000
    // gives 0.
    const long long delay = peak.toNanoSeconds() - trigger.toNanoSeconds();
    return delay >= 0 && delay < PEAK_TIME_LIMIT_NS ? uint64_t(delay) : 0;
}

} // namespace NxFrameRaw
