#include "boardmanager/Device/nxalimentation.h"

#include "nxsocmanager.h"

#include <QMetaEnum>

namespace {
constexpr unsigned short c_alimentationKeysRegister = 0x600;
constexpr unsigned int c_alimentationChargerBit = 1u << 30;
} // namespace

NxAlimentation::NxAlimentation(QObject* parent, NxCheckTimer* timer)
    : NxBmAdaptor(parent), m_timer(timer ? timer : new NxCheckTimer)
{
    m_timer->setParent(this);
    connect(m_timer, &NxCheckTimer::timeout, this, &NxAlimentation::periodicBatteryCheck);
    m_timer->start(c_fastPeriodMs);
    refreshCharger();
}

NxAlimentation::~NxAlimentation() = default;

bool NxAlimentation::chargerDetected()
{
    NxSocManager soc;
    soc.initSPI();
    unsigned int keys = 0;
    // A register that cannot be read looks like an unplugged charger.
    return NxSocManager::getSoCRegister(c_alimentationKeysRegister, &keys) == 0 && (keys & c_alimentationChargerBit);
}

void NxAlimentation::refreshCharger()
{
    m_chargerConnected = chargerDetected();
    m_batmonitor.update(m_chargerConnected);
}

NxAlimentation::BatteryStatus NxAlimentation::evaluate(int cmeterType, const cmeter_data* reading, bool charger)
{
    if (!reading)
        return CHARGER_OFF_UNKNOWN_BAT;
    const qint64 level = reading->level;
    if (charger && (cmeterType == CMETER_BQ2018 || cmeterType == CMETER_BQ34Z100)) {
        if (level >= 0)
            return reading->full ? CHARGER_ON_BAT_INF_20 : CHARGER_ON_BAT_FULL;
        const qint64 charged = -level;
        if (charged <= 20)
            return CHARGER_ON_BAT_INF_20;
        if (charged <= 40)
            return CHARGER_ON_BAT_INF_40;
        if (charged <= 60)
            return CHARGER_ON_BAT_INF_60;
        if (charged <= 80)
            return CHARGER_ON_BAT_INF_80;
        if (charged <= 100)
            return CHARGER_ON_BAT_INF_100;
        return CHARGER_OFF_UNKNOWN_BAT;
    }
    if (charger)
        return CHARGER_ON_NO_BAT;
    if (level <= 10)
        return CHARGER_OFF_BAT_PRWT;
    if (level <= 20)
        return CHARGER_OFF_BAT_INF_20;
    if (level <= 40)
        return CHARGER_OFF_BAT_INF_40;
    if (level <= 60)
        return CHARGER_OFF_BAT_INF_60;
    if (level <= 80)
        return CHARGER_OFF_BAT_INF_80;
    return CHARGER_OFF_BAT_INF_100;
}

QString NxAlimentation::currentBatteryStatus()
{
    const bool charger = chargerDetected();
    const bool changed = charger != m_chargerConnected;
    if (changed) {
        m_chargerConnected = charger;
        m_batmonitor.update(charger);
    }
    const int type = m_batmonitor.getCmeterType();
    cmeter_data reading{};
    const bool read = m_batmonitor.getBatteryInfo(&reading) == 0;
    if (read)
        m_batteryVoltage = reading.voltage;
    const BatteryStatus status = evaluate(type, read ? &reading : nullptr, m_chargerConnected);
    const QString key = QString::fromLatin1(QMetaEnum::fromType<BatteryStatus>().valueToKey(status));
    if (changed)
        emit batteryStatus(key);
    return key;
}

void NxAlimentation::prepareForShutdown()
{
    m_batmonitor.prepareForShutdown();
}

uint NxAlimentation::getBatteryVoltage()
{
    return m_batteryVoltage;
}

void NxAlimentation::periodicBatteryCheck()
{
    if (m_fastChecksLeft > 0) {
        --m_fastChecksLeft;
    } else if (m_fastChecksLeft == 0) {
        m_timer->start(c_slowPeriodMs);
        m_fastChecksLeft = -1;
    }
    refreshCharger();
    emit batteryStatus(currentBatteryStatus());
}
