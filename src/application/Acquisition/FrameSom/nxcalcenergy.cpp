/*
 * Turns the mean powers of an interval into energies, adds them to running totals and prices them
 * by the tariff window in force. The sign of the active power P picks the consumed or generated
 * side per channel, and the code counts on each generated group following its consumed one
 * directly, so that adding side (0 or 1) selects it. calEnergy fills the set of one interval;
 * cumulate and cumuleMoney add that set to totals in double precision and copy these out as
 * floats.
 */
#include "Acquisition/FrameSom/nxcalcenergy.h"

#include "Configuration/Sections/nxconfenergy.h"
#include "tools/DateTimeZone/nxdatetimezone.h"
#include "tools/MinMax/nxminmax.h"

#include <QDateTime>

#include <cstring>

namespace NxAcquisition {

namespace {

// Counter sets are packed: values and flags are reached by byte offset.
constexpr unsigned tc_c_energyGroupBytes = sizeof(NxEnergySomGroup);
// Four floats fill the first 16 bytes of a group, then comes one flag byte per channel: the flag
// of channel 2 is at byte 18 of its group.
constexpr unsigned tc_c_energyFlagOffset = 16;

// Copied with memcpy because a float in a packed set may be misaligned. There is no range check:
// group must be below GROUPS and k below 4.
float energyValue(NxEnergySom const& sums, unsigned group, unsigned k)
{
    float v;
    std::memcpy(&v, reinterpret_cast<unsigned char const*>(&sums) + group * tc_c_energyGroupBytes + k * sizeof v,
                sizeof v);
    return v;
}

void setEnergyValue(NxEnergySom& sums, unsigned group, unsigned k, float v)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&sums) + group * tc_c_energyGroupBytes + k * sizeof v, &v, sizeof v);
}

bool energyFlag(NxEnergySom const& sums, unsigned group, unsigned k)
{
    return reinterpret_cast<unsigned char const*>(&sums)[group * tc_c_energyGroupBytes + tc_c_energyFlagOffset + k] != 0;
}

void setEnergyFlag(NxEnergySom& sums, unsigned group, unsigned k, bool on)
{
    reinterpret_cast<unsigned char*>(&sums)[group * tc_c_energyGroupBytes + tc_c_energyFlagOffset + k] = on ? 1 : 0;
}

// Relies on L1, L2, L3 and S being adjacent floats: k = 0 to 2 are the phases and k = 3 is the
// sum.
float powerOf(NxFrameRaw::NxFrameL123SValue<float> const& block, unsigned k)
{
    float v;
    std::memcpy(&v, reinterpret_cast<unsigned char const*>(&block) + k * sizeof v, sizeof v);
    return v;
}

// Must be asked before any test of the sign, or a marker would be booked as a real power.
bool invalidPower(float v)
{
    return NxTools::NxMinMax::isMarker(v);
}

// The quantities that follow the side of the active power: (block, consumed group).
struct NxEnergySideQuantity {
    NxFrameRaw::NxFrameL123SValue<float> NxFrameRaw::NxEnergy::*block;
    unsigned consumedGroup;
};

const NxEnergySideQuantity tc_c_energySideQuantities[] = {
    {&NxFrameRaw::NxEnergy::N, NxEnergySom::NH_CONSUMED},
    {&NxFrameRaw::NxEnergy::D, NxEnergySom::DH_CONSUMED},
    {&NxFrameRaw::NxEnergy::S, NxEnergySom::SH_CONSUMED},
};

// An invalid time becomes the start of 1970, and fractions of a second are dropped.
QDateTime utcDateTimeOf(Nx::NxTimeSpec const& time)
{
    const qint64 seconds = time.isValid() ? qint64(time.seconds) : 0;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

bool windowOnDay(NxConf::NxBillingTimeWindow const& w, int weekDay)
{
    switch (weekDay) {
    case 0:
        return w.sunday;
    case 1:
        return w.monday;
    case 2:
        return w.tuesday;
    case 3:
        return w.wednesday;
    case 4:
        return w.thursday;
    case 5:
        return w.friday;
    default:
        return w.saturday;
    }
}

} // namespace

void NxCalcEnergy::calEnergy(NxFrameRaw::NxEnergy const& powers, NxEnergySom& energy, float periodSeconds)
{
    const float h = periodSeconds / 3600.0f;
    for (unsigned k = 0; k < 4; ++k) {
        const float pdc = powerOf(powers.Pdc, k);
        if (invalidPower(pdc)) {
            setEnergyFlag(energy, NxEnergySom::PDCH_CONSUMED, k, true);
            setEnergyFlag(energy, NxEnergySom::PDCH_GENERATED, k, true);
        } else if (pdc >= 0.0f) {
            setEnergyValue(energy, NxEnergySom::PDCH_CONSUMED, k, pdc * h);
        } else {
            setEnergyValue(energy, NxEnergySom::PDCH_GENERATED, k, -(pdc * h));
        }

        const float p = powerOf(powers.P, k);
        if (invalidPower(p)) {
            // Without a valid P the side is unknown, so every group from PH_CONSUMED on is flagged
            // and the channel's other quantities are skipped.
            for (unsigned g = NxEnergySom::PH_CONSUMED; g < NxEnergySom::GROUPS; ++g)
                setEnergyFlag(energy, g, k, true);
            continue;
        }
        const unsigned side = p >= 0.0f ? 0 : 1;
        if (side == 0)
            setEnergyValue(energy, NxEnergySom::PH_CONSUMED, k, p * h);
        else
            setEnergyValue(energy, NxEnergySom::PH_GENERATED, k, -(p * h));

        const float q1 = powerOf(powers.Q1, k);
        // The sign of Q1 separates inductive from capacitive. If it is unknown both are flagged,
        // but only on the side given by P.
        if (invalidPower(q1)) {
            setEnergyFlag(energy, NxEnergySom::Q1H_CAPACITIVE_CONSUMED + side, k, true);
            setEnergyFlag(energy, NxEnergySom::Q1H_INDUCTIVE_CONSUMED + side, k, true);
        } else if (q1 >= 0.0f) {
            setEnergyValue(energy, NxEnergySom::Q1H_INDUCTIVE_CONSUMED + side, k, q1 * h);
        } else {
            setEnergyValue(energy, NxEnergySom::Q1H_CAPACITIVE_CONSUMED + side, k, -(q1 * h));
        }

        // On the generated side the sign is flipped, so a quantity that carries the sign of P is
        // counted as positive: -360 over 10 s gives +1.
        for (NxEnergySideQuantity const& q : tc_c_energySideQuantities) {
            const float v = powerOf(powers.*q.block, k);
            if (invalidPower(v))
                setEnergyFlag(energy, q.consumedGroup + side, k, true);
            else
                setEnergyValue(energy, q.consumedGroup + side, k, side == 0 ? v * h : -(v * h));
        }
    }
}

// Puts the markers of invalid powers into the float sums, choosing sides as calEnergy does. The
// double totals stay untouched, and cumulate rewrites every value from them, so markers set before
// a cumulate are lost.
void NxCalcEnergy::errorEnergy(NxFrameRaw::NxEnergy const& powers, NxEnergySom& sums)
{
    for (unsigned k = 0; k < 4; ++k) {
        const float pdc = powerOf(powers.Pdc, k);
        if (invalidPower(pdc)) {
            setEnergyValue(sums, NxEnergySom::PDCH_CONSUMED, k, pdc);
            setEnergyValue(sums, NxEnergySom::PDCH_GENERATED, k, pdc);
        }
        const float p = powerOf(powers.P, k);
        if (invalidPower(p)) {
            for (unsigned g = NxEnergySom::PH_CONSUMED; g < NxEnergySom::GROUPS; ++g)
                setEnergyFlag(sums, g, k, true);
            continue;
        }
        const unsigned side = p >= 0.0f ? 0 : 1;
        const float q1 = powerOf(powers.Q1, k);
        if (invalidPower(q1)) {
            setEnergyValue(sums, NxEnergySom::Q1H_CAPACITIVE_CONSUMED + side, k, q1);
            setEnergyValue(sums, NxEnergySom::Q1H_INDUCTIVE_CONSUMED + side, k, q1);
        }
        for (NxEnergySideQuantity const& q : tc_c_energySideQuantities) {
            const float v = powerOf(powers.*q.block, k);
            if (invalidPower(v))
                setEnergyValue(sums, q.consumedGroup + side, k, v);
        }
    }
}

// The totals are doubles because a float stops counting single Wh at 16,777,216. The float in sums
// is a rounded copy that is never added to. Flags stay set once raised, until the sums are reset.
void NxCalcEnergy::cumulate(NxEnergySom const& energy, NxEnergyTotals& totals, NxEnergySom& sums)
{
    for (unsigned g = 0; g < NxEnergySom::GROUPS; ++g) {
        for (unsigned k = 0; k < 4; ++k) {
            totals.value[g][k] += double(energyValue(energy, g, k));
            setEnergyValue(sums, g, k, float(totals.value[g][k]));
            setEnergyFlag(sums, g, k, energyFlag(sums, g, k) || energyFlag(energy, g, k));
        }
    }
}

void NxCalcEnergy::cumuleMoney(NxEnergySom const& energy, float tariff, NxEnergyTotals& totals, NxEnergySom& money)
{
    // Tariffs are per kWh, energies in Wh.
    const float t = tariff * 0.001f;
    for (unsigned g = 0; g < NxEnergySom::GROUPS; ++g) {
        for (unsigned k = 0; k < 4; ++k) {
            totals.value[g][k] += double(t * energyValue(energy, g, k));
            setEnergyValue(money, g, k, float(totals.value[g][k]));
        }
    }
}

// Clears only the float copy and its flags. To restart a count, reset the totals too, or the next
// cumulate brings the old values back.
void NxCalcEnergy::reset(NxEnergySom& sums)
{
    for (unsigned g = 0; g < NxEnergySom::GROUPS; ++g) {
        for (unsigned k = 0; k < 4; ++k) {
            setEnergyValue(sums, g, k, 0.0f);
            setEnergyFlag(sums, g, k, false);
        }
    }
    sums.UtcFirst = Nx::NxTimeSpec();
    sums.UtcLast = Nx::NxTimeSpec();
}

void NxCalcEnergy::reset(NxEnergyTotals& totals)
{
    totals = NxEnergyTotals();
}

// Builds the zone on each call; a caller with many lookups can keep one and use the overload
// below.
NxFindTimeWindow NxCalcEnergy::findWindowsTime(NxConf::NxBillingTimeWindow const* windows, int count,
                                               Nx::NxAdvancedTimeSpec const& time, bool daylightSaving,
                                               QString const& zoneLabel)
{
    const NxTools::NxDateTimeZone zone(zoneLabel, daylightSaving);
    return findWindowsTime(windows, count, time, zone);
}

// The first enabled window that fits wins, so the array order settles overlaps. Without a match
// only time and found are set.
NxFindTimeWindow NxCalcEnergy::findWindowsTime(NxConf::NxBillingTimeWindow const* windows, int count,
                                               Nx::NxAdvancedTimeSpec const& time, NxTools::NxDateTimeZone const& zone)
{
    NxFindTimeWindow result;
    result.time = time;
    result.found = false;
    const QDateTime utc = utcDateTimeOf(time);
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, as windowOnDay
    // expects.
    const int weekDay = utc.date().dayOfWeek() % 7;
    // -1 means not converted yet: the zone conversion runs at most once, and not at all if no
    // window applies to the day.
    int localHour = -1;
    for (int i = 0; i < count; ++i) {
        NxConf::NxBillingTimeWindow const& w = windows[i];
        if (!w.enabled || !windowOnDay(w, weekDay))
            continue;
        if (localHour < 0)
            localHour = zone.utcToLocal(utc).time().hour();
        // The start hour is included and the end hour is not: start 8 with duration 4 covers 8:00
        // to 11:59.
        if (int(w.startingHour) <= localHour && localHour < int(w.startingHour) + int(w.duration)) {
            result.found = true;
            result.weekDay = uint8_t(weekDay);
            QDateTime start(utc.date(), QTime(int(w.startingHour) % 24, 0), Qt::UTC);
            result.windowStart = Nx::NxAdvancedTimeSpec(start, 0);
            result.tariff = float(w.specificTariff);
            return result;
        }
    }
    return result;
}

float NxCalcEnergy::findTariff(NxConf::NxBillingTimeWindow const* windows, int count, Nx::NxTimeSpec const& time,
                               float baseTariff, bool daylightSaving, QString const& zoneLabel)
{
    const NxTools::NxDateTimeZone zone(zoneLabel, daylightSaving);
    return findTariff(windows, count, time, baseTariff, zone);
}

// The base tariff applies whenever no window matches, which includes a count of 0.
float NxCalcEnergy::findTariff(NxConf::NxBillingTimeWindow const* windows, int count, Nx::NxTimeSpec const& time,
                               float baseTariff, NxTools::NxDateTimeZone const& zone)
{
    const Nx::NxAdvancedTimeSpec at(time, 0);
    const NxFindTimeWindow found = findWindowsTime(windows, count, at, zone);
    return found.found ? found.tariff : baseTariff;
}

} // namespace NxAcquisition
