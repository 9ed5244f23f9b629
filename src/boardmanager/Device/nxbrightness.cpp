#include "boardmanager/Device/nxbrightness.h"

#include "boardmanager/Core/error.h"
#include "boardmanager/Core/settings.h"

#include <QDebug>

#include <unistd.h>

namespace {
const QString* const tc_c_brightnessLevelKeys[NxBrightness::c_boundaryCount] = {
    &BRIGHTNESS_LEVEL_0,  &BRIGHTNESS_LEVEL_1,  &BRIGHTNESS_LEVEL_2,  &BRIGHTNESS_LEVEL_3,  &BRIGHTNESS_LEVEL_4,
    &BRIGHTNESS_LEVEL_5,  &BRIGHTNESS_LEVEL_6,  &BRIGHTNESS_LEVEL_7,  &BRIGHTNESS_LEVEL_8,  &BRIGHTNESS_LEVEL_9,
    &BRIGHTNESS_LEVEL_10, &BRIGHTNESS_LEVEL_11, &BRIGHTNESS_LEVEL_12, &BRIGHTNESS_LEVEL_13, &BRIGHTNESS_LEVEL_14,
    &BRIGHTNESS_LEVEL_15, &BRIGHTNESS_LEVEL_16, &BRIGHTNESS_LEVEL_17};
constexpr qint32 tc_c_brightnessLevelDefaults[NxBrightness::c_boundaryCount] = {
    0, 10, 15, 25, 50, 75, 100, 150, 175, 200, 250, 300, 350, 400, 450, 500, 1000, 10000};
constexpr unsigned int c_brightnessTimerDefault = 5;
} // namespace

NxBrightness::NxBrightness(QObject* deviceObject, QSettings& settings) : NxBmAdaptor(deviceObject)
{
    for (int i = 0; i < c_boundaryCount; ++i)
        m_levels[size_t(i)] = settings.value(*tc_c_brightnessLevelKeys[i], tc_c_brightnessLevelDefaults[i]).toInt();
    m_timer = settings.value(BRIGHTNESS_TIMER, c_brightnessTimerDefault).toUInt();
    m_initError = initSensor(deviceObject);
}

NxBrightness::~NxBrightness()
{
    // Nobody would read the descriptor any more: a notifier left behind would fire on
    // every pending interrupt.
    delete m_notifier.data();
}

int NxBrightness::currentLux(double* lux)
{
    *lux = -1;
    if (m_initError != 0)
        return m_initError;
    float read = 0;
    if (m_als.readLux(&read) != 0)
        return Error::Read;
    *lux = double(read);
    return 0;
}

int NxBrightness::levelForLux(double lux) const
{
    for (int level = 1; level <= 16; ++level)
        if (double(m_levels[size_t(level)]) >= lux)
            return level;
    return 16;
}

int NxBrightness::applyThresholds(double low, double high)
{
    if (m_initError != 0)
        return m_initError;
    if (low < 0 || low > high)
        return Error::InvalidArguments;
    const unsigned char upper = m_als.convLuxInExponentMantissaByte(float(high));
    const unsigned char lower = m_als.convLuxInExponentMantissaByte(float(low));
    return m_als.setThresholds(upper, lower) == 0 ? 0 : Error::Write;
}

int NxBrightness::applyLevel(int level)
{
    return applyThresholds(m_levels[size_t(level - 1)], m_levels[size_t(level + 1)]);
}

int NxBrightness::initSensor(QObject* deviceObject)
{
    if (m_als.init() != 0)
        return Error::Initialisation;
    float lux = 0;
    if (m_als.readLux(&lux) != 0)
        return Error::Initialisation;
    if (applyLevel(levelForLux(double(lux))) != 0)
        return Error::Initialisation;
    // The sensor takes the timer in tenths, on one byte.
    if (m_als.setThresholdsTimer(static_cast<unsigned char>((m_timer * 10) & 0xFF)) != 0)
        return Error::Initialisation;
    if (m_als.interruptEnable(true) != 0)
        return Error::Initialisation;
    const int descriptor = m_als.getinterruptHandler();
    if (descriptor == -2)
        return Error::Initialisation;
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Exception, deviceObject);
    connect(m_notifier.data(), &QSocketNotifier::activated, this, &NxBrightness::handleAlsActivation);
    m_notifier->setEnabled(true);
    return 0;
}

double NxBrightness::getBrightness(const QDBusMessage& message)
{
    double lux = -1;
    const int code = currentLux(&lux);
    if (code == Error::Read)
        Error::sendErrorReply(code, QStringLiteral("Could not get the current brightness value"), message);
    else if (code != 0)
        Error::sendErrorReply(code, QStringLiteral("The initialisation of the ALS failed"), message);
    return lux;
}

void NxBrightness::handleAlsActivation(int socket)
{
    if (m_initError != 0)
        return;
    float lux = 0;
    const bool read = m_als.readLux(&lux) == 0;
    // The event bytes are only the wake-up: the sensor holds the state.
    char discarded[8];
    (void)::read(socket, discarded, sizeof discarded);
    bool pending = false;
    if (m_als.interruptRead(&pending) != 0)
        qDebug() << Q_FUNC_INFO << "Read interrupt ALS failed";
    // A failed read is no light level: arming level 1 on it would dim the screen on a
    // glitch, so the window in place stays and nothing is announced.
    if (!read) {
        qDebug() << Q_FUNC_INFO << "Reading the ALS failed, the thresholds stay";
        return;
    }
    const int level = levelForLux(double(lux));
    if (applyLevel(level) != 0) {
        qDebug() << Q_FUNC_INFO << "Setting the new theresholds for ALS failed";
        return;
    }
    emit reachedBrightnessThreshold(double(lux), level);
}
