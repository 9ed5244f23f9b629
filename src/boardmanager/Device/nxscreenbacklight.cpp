#include "boardmanager/Device/nxscreenbacklight.h"

#include "boardmanager/Core/error.h"
#include "boardmanager/Core/settings.h"
#include "boardmanager/Device/nxbrightness.h"
#include "nxbacklight.h"

#include <QDebug>

namespace {
// Steps 0 to 12 are the entries step3 to step15.
const QString* const tc_c_backlightStepKeys[NxScreenBacklight::c_stepCount] = {
    &SCREEN_BACKLIGHT_STEP_3,  &SCREEN_BACKLIGHT_STEP_4,  &SCREEN_BACKLIGHT_STEP_5,  &SCREEN_BACKLIGHT_STEP_6,
    &SCREEN_BACKLIGHT_STEP_7,  &SCREEN_BACKLIGHT_STEP_8,  &SCREEN_BACKLIGHT_STEP_9,  &SCREEN_BACKLIGHT_STEP_10,
    &SCREEN_BACKLIGHT_STEP_11, &SCREEN_BACKLIGHT_STEP_12, &SCREEN_BACKLIGHT_STEP_13, &SCREEN_BACKLIGHT_STEP_14,
    &SCREEN_BACKLIGHT_STEP_15};
constexpr qint32 tc_c_backlightStepDefaults[NxScreenBacklight::c_stepCount] = {15, 20, 25, 30, 35, 40, 45,
                                                                               50, 60, 70, 80, 90, 100};
const QString c_backlightInvalid = QStringLiteral("One of the argument is invalid.");
const QString c_backlightNotRead = QStringLiteral("Could not get the current backlight value");
const QString c_backlightNotSet = QStringLiteral("Could not set the current backlight value");
} // namespace

NxScreenBacklight::NxScreenBacklight(QObject* deviceObject, QSettings& settings) : NxBmAdaptor(deviceObject)
{
    for (int i = 0; i < c_stepCount; ++i)
        m_steps[size_t(i)] = settings.value(*tc_c_backlightStepKeys[i], tc_c_backlightStepDefaults[i]).toInt();
    m_brightness = new NxBrightness(deviceObject, settings);
    connect(m_brightness, &NxBrightness::reachedBrightnessThreshold, this, &NxScreenBacklight::handleBrightnessChange);
}

NxScreenBacklight::~NxScreenBacklight() = default;

int NxScreenBacklight::stepOfLevel(int level)
{
    return level >= c_stepCount ? c_stepCount - 1 : level - 1;
}

int NxScreenBacklight::readBacklight(int* value)
{
    *value = NxBacklight().getBrightness();
    return *value == -1 ? Error::Read : 0;
}

int NxScreenBacklight::writeBacklight(int value)
{
    if (value < 0 || value > 100)
        return Error::InvalidArguments;
    return NxBacklight().setBrightness(static_cast<unsigned char>(value)) == 0 ? 0 : Error::Write;
}

int NxScreenBacklight::enable(bool on)
{
    return NxBacklight().enableBacklight(on) == 0 ? 0 : Error::Write;
}

int NxScreenBacklight::currentStep(int value) const
{
    for (int step = 0; step < c_stepCount; ++step)
        if (m_steps[size_t(step)] >= value)
            return step;
    return -1;
}

int NxScreenBacklight::applyStep(int step)
{
    if (!m_automatic)
        return writeBacklight(m_steps[size_t(step)]);
    double lux = -1;
    if (m_brightness->currentLux(&lux) != 0)
        return Error::Read;
    const int automaticStep = stepOfLevel(m_brightness->levelForLux(lux));
    const int value = m_steps[size_t(automaticStep)];
    // The caller asked for the automatic mode, which it has: a refused write is
    // told through the signal only.
    if (writeBacklight(value) == 0)
        emit backlightChanged(value, automaticStep);
    else
        emit backlightChanged(-1, -1);
    return 0;
}

int NxScreenBacklight::getBacklight(const QDBusMessage& message)
{
    int value = -1;
    if (readBacklight(&value) != 0)
        Error::sendErrorReply(Error::Read, c_backlightNotRead, message);
    return value;
}

void NxScreenBacklight::setBacklight(int backlight, const QDBusMessage& message)
{
    const int code = writeBacklight(backlight);
    if (code == Error::InvalidArguments)
        Error::sendErrorReply(code, c_backlightInvalid, message);
    else if (code != 0)
        Error::sendErrorReply(code, c_backlightNotSet, message);
}

void NxScreenBacklight::enableBacklight(bool enable, const QDBusMessage& message)
{
    if (NxScreenBacklight::enable(enable) != 0)
        Error::sendErrorReply(Error::Write, c_backlightNotSet, message);
}

int NxScreenBacklight::getBacklightStep(const QDBusMessage& message)
{
    int value = -1;
    if (readBacklight(&value) != 0) {
        Error::sendErrorReply(Error::Read, c_backlightNotRead, message);
        return -1;
    }
    const int step = currentStep(value);
    if (step < 0)
        Error::sendErrorReply(
            Error::Configuration,
            QStringLiteral("The gotten backlight value is more than the maximum found in the step configurations."),
            message);
    return step;
}

void NxScreenBacklight::setBacklightStep(bool autoBacklight, int getBacklightStep, const QDBusMessage& message)
{
    // The mode is taken even when the step is refused.
    m_automatic = autoBacklight;
    if (getBacklightStep < 0 || getBacklightStep >= c_stepCount) {
        Error::sendErrorReply(Error::InvalidArguments, c_backlightInvalid, message);
        return;
    }
    const int code = applyStep(getBacklightStep);
    if (code == Error::InvalidArguments)
        Error::sendErrorReply(code, c_backlightInvalid, message);
    else if (code == Error::Read)
        Error::sendErrorReply(code, QStringLiteral("Could not get the current brightness value"), message);
    else if (code != 0)
        Error::sendErrorReply(code, c_backlightNotSet, message);
}

void NxScreenBacklight::handleBrightnessChange(double brightness, int brightnessLevel)
{
    Q_UNUSED(brightness)
    if (!m_automatic || brightnessLevel < 1 || brightnessLevel > 16)
        return;
    int value = -1;
    if (readBacklight(&value) != 0) {
        qDebug() << Q_FUNC_INFO << "Could not retrieve current backlight";
        emit backlightChanged(-1, -1);
        return;
    }
    const int step = currentStep(value);
    if (step < 0 || step != stepOfLevel(brightnessLevel))
        applyStep(0);
}
