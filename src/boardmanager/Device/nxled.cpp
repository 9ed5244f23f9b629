#include "boardmanager/Device/nxled.h"

#include "boardmanager/Core/error.h"
#include "boardmanager/Device/nxalimentation.h"
#include "boardmanager/Device/nxexactkey.h"

#include <QMetaEnum>

NxLED::NxLED(QObject* parent) : NxBmAdaptor(parent) {}

NxLED::~NxLED() = default;

int NxLED::batteryStatusValue(const QString& statusKey)
{
    return nxExactKeyValue(QMetaEnum::fromType<NxAlimentation::BatteryStatus>(), statusKey);
}

void NxLED::set(Led led, State state)
{
    // The handlers draw what they can; a refused LED stays as it was.
    m_leds.setLedState(e_leds(led), e_led_state(state));
}

void NxLED::handleAlimentation(const QString& statusKey)
{
    const int status = batteryStatusValue(statusKey);
    if (status < 0)
        return;
    for (Led led : {BAT_RS1, BAT_GS1, BAT_GS2, BAT_GS3, BAT_GS4, BAT_GS5})
        set(led, OFF);
    static const Led gauge[] = {BAT_GS1, BAT_GS2, BAT_GS3, BAT_GS4, BAT_GS5};
    // Steady segments from the highest down, then the one that blinks.
    const auto steady = [this](int count) {
        for (int i = count - 1; i >= 0; --i)
            set(gauge[i], ON);
    };
    switch (status) {
    case NxAlimentation::CHARGER_OFF_UNKNOWN_BAT:
        set(BAT_RS1, BLINK_3HZ);
        break;
    case NxAlimentation::CHARGER_ON_NO_BAT:
    case NxAlimentation::CHARGER_OFF_BAT_PRWT:
        set(BAT_RS1, BLINK_1HZ);
        break;
    case NxAlimentation::CHARGER_OFF_BAT_INF_20:
        set(BAT_RS1, ON);
        break;
    case NxAlimentation::CHARGER_OFF_BAT_INF_40:
    case NxAlimentation::CHARGER_OFF_BAT_INF_60:
    case NxAlimentation::CHARGER_OFF_BAT_INF_80:
    case NxAlimentation::CHARGER_OFF_BAT_INF_100:
        steady(status - NxAlimentation::CHARGER_OFF_BAT_INF_40 + 2);
        break;
    case NxAlimentation::CHARGER_ON_BAT_FULL:
        steady(5);
        break;
    default: { // charging: the segment being filled blinks
        const int filling = status - NxAlimentation::CHARGER_ON_BAT_INF_20;
        steady(filling);
        set(gauge[filling], BLINK_1HZ);
        break;
    }
    }
}

void NxLED::handlePowerButton(const QString& statusKey)
{
    const int status = batteryStatusValue(statusKey);
    if (status < 0)
        return;
    set(POWER_G, OFF);
    set(POWER_Y, OFF);
    if (status == NxAlimentation::CHARGER_OFF_BAT_PRWT)
        set(POWER_Y, BLINK_1HZ);
    else if (status >= NxAlimentation::CHARGER_OFF_BAT_INF_20 && status <= NxAlimentation::CHARGER_OFF_BAT_INF_100)
        set(POWER_Y, ON);
    else if (status >= NxAlimentation::CHARGER_ON_BAT_INF_20 && status <= NxAlimentation::CHARGER_ON_BAT_INF_100)
        set(POWER_G, BLINK_1HZ);
    else if (status == NxAlimentation::CHARGER_ON_BAT_FULL)
        set(POWER_G, ON);
}

void NxLED::handleStorage(const QString& device, bool isMounted)
{
    if (device == QLatin1String("SD"))
        set(SD_STATUS, isMounted ? ON : OFF);
}

void NxLED::setLEDStatus(const QString& led, const QString& status, const QDBusMessage& message)
{
    const int ledValue = nxExactKeyValue(QMetaEnum::fromType<Led>(), led);
    if (ledValue < 0) {
        Error::sendErrorReply(Error::InvalidArguments, QStringLiteral("The LED is unknown"), message);
        return;
    }
    const int stateValue = nxExactKeyValue(QMetaEnum::fromType<State>(), status);
    if (stateValue < 0) {
        Error::sendErrorReply(Error::InvalidArguments, QStringLiteral("The status is unknown"), message);
        return;
    }
    if (m_leds.setLedState(e_leds(ledValue), e_led_state(stateValue)) != 0)
        Error::sendErrorReply(
            Error::Write, QStringLiteral("Enable to set led ") + led + QStringLiteral(" to status ") + status, message);
}

QVariantMap NxLED::getLEDStatus()
{
    QVariantMap states;
    const QMetaEnum leds = QMetaEnum::fromType<Led>();
    const QMetaEnum stateKeys = QMetaEnum::fromType<State>();
    for (int i = 0; i < leds.keyCount(); ++i) {
        e_led_state state = LED_OFF;
        if (m_leds.getLedState(e_leds(leds.value(i)), &state) != 0)
            continue;
        states.insert(QString::fromLatin1(leds.key(i)), QString::fromLatin1(stateKeys.valueToKey(int(state))));
    }
    return states;
}

void NxLED::prepareForShutdown()
{
    set(POWER_G, OFF);
    set(POWER_Y, BLINK_3HZ);
}
