#include "boardmanager/Device/nxtemperaturewatcher.h"

#include "boardmanager/Core/error.h"
#include "boardmanager/Device/nxexactkey.h"
#include "nxtemperature.h"

#include <QDebug>
#include <QMetaEnum>

NxTemperatureWatcher::NxTemperatureWatcher(QObject* parent, NxCheckTimer* timer)
    : NxBmAdaptor(parent), m_timer(timer ? timer : new NxCheckTimer)
{
    m_timer->setParent(this);
    connect(m_timer, &NxCheckTimer::timeout, this, &NxTemperatureWatcher::periodicTemperatureCheck);
    m_timer->start(c_defaultPeriodMs);
}

NxTemperatureWatcher::~NxTemperatureWatcher() = default;

QVariantMap NxTemperatureWatcher::getTemperatures()
{
    const struct {
        Device device;
        qint32 threshold;
        const char* failure;
    } sensors[] = {
        {SOM, m_somThreshold, "Failed to get SoM chain temperature !"},
        {ANALOG_CHAIN, m_analogChainThreshold, "Failed to get analog chain temperature !"},
    };
    QVariantMap answer;
    NxTemperature temperature;
    const QMetaEnum keys = QMetaEnum::fromType<Device>();
    for (const auto& sensor : sensors) {
        int celsius = 0;
        if (temperature.getTemperature(e_tempdev(sensor.device), &celsius) != 0) {
            qDebug() << sensor.failure;
            continue;
        }
        const QString key = QString::fromLatin1(keys.valueToKey(sensor.device));
        answer.insert(key, celsius);
        if (sensor.threshold <= celsius)
            emit temperatureReached(key, celsius);
    }
    return answer;
}

void NxTemperatureWatcher::setTemperatureThreshold(const QString& device, int threshold, const QDBusMessage& message)
{
    const int value = nxExactKeyValue(QMetaEnum::fromType<Device>(), device);
    if (value < 0) {
        Error::sendErrorReply(Error::InvalidArguments, QStringLiteral("Unknown device"), message);
        return;
    }
    if (value == SOM)
        m_somThreshold = threshold;
    else
        m_analogChainThreshold = threshold;
}

void NxTemperatureWatcher::setInterval(int interval, const QDBusMessage& message)
{
    if (interval < c_shortestPeriodMs) {
        Error::sendErrorReply(Error::InvalidArguments, QStringLiteral("Intervall is too short, should be > 1s (1000)"),
                              message);
        return;
    }
    m_timer->start(interval);
}

void NxTemperatureWatcher::periodicTemperatureCheck()
{
    getTemperatures();
}
