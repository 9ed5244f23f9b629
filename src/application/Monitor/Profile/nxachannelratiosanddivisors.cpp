#include "Monitor/Profile/nxachannelratiosanddivisors.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_aChanClassName = QStringLiteral("NxAChannelRatiosAndDivisors");

template <typename T> void aChanLogInfo(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_aChanClassName, format, value);
}

qint32 aChanIntegerOf(QJsonValue const& v)
{
    return NxConf::NxSettingReader::toInt32(v);
}

} // namespace

NxAChannelRatiosAndDivisors::NxAChannelRatiosAndDivisors()
    : sensorType(1), sensorInversion(false), ratioPrimary(5), ratioSecondary(5), kh70Transducer(1), flexRange(1),
      sensorStatus(1)
{
    NxLogger::instance()->appendLog(tc_c_aChanClassName);
}

void NxAChannelRatiosAndDivisors::Init()
{
    sensorType = 1;
    sensorInversion = false;
    ratioPrimary = 5;
    ratioSecondary = 5;
    kh70Transducer = 2;
    flexRange = 3;
    sensorStatus = 1;
}

bool NxAChannelRatiosAndDivisors::operator==(NxAChannelRatiosAndDivisors const& o) const
{
    return sensorInversion == o.sensorInversion && ratioPrimary == o.ratioPrimary &&
           ratioSecondary == o.ratioSecondary && kh70Transducer == o.kh70Transducer && flexRange == o.flexRange;
}

void NxAChannelRatiosAndDivisors::SetToCorrectValues()
{
    if (ratioPrimary == 0 || ratioPrimary > 60000) {
        aChanLogInfo("invalid primary value {}", ratioPrimary);
        ratioPrimary = ratioPrimary == 0 ? 1 : 60000;
    }
    if (ratioSecondary != 1 && ratioSecondary != 2 && ratioSecondary != 5) {
        aChanLogInfo("invalid secondary value {}", ratioSecondary);
        ratioSecondary = 5;
    }
}

void NxAChannelRatiosAndDivisors::LoadFromJSON(QJsonObject const& channel)
{
    for (auto it = channel.begin(); it != channel.end(); ++it) {
        const QString& key = it.key();
        const QJsonValue v = it.value();
        if (key == QLatin1String("SensorType_RO")) {
            sensorType = quint8(std::clamp(aChanIntegerOf(v), 1, 13));
        } else if (key == QLatin1String("SensorInversion")) {
            sensorInversion = NxJsonReader::GetFromJSONNode_Bool(v);
        } else if (key == QLatin1String("RatioPrimary")) {
            if (!v.isDouble())
                continue;
            // Beyond the 32-bit range the number is still far too large.
            const double d = v.toDouble();
            ratioPrimary = d > 59999.0 ? 60000u : quint32(std::max(aChanIntegerOf(v), 1));
        } else if (key == QLatin1String("RatioSecondary")) {
            if (!v.isDouble())
                continue;
            const qint32 n = aChanIntegerOf(v);
            if (n == 1 || n == 2 || n == 5) {
                ratioSecondary = quint32(n);
            } else {
                aChanLogInfo("invalid secondary value {}", v.toDouble());
                ratioSecondary = 1;
            }
        } else if (key == QLatin1String("KH70Transducer")) {
            kh70Transducer = aChanIntegerOf(v) < 2 ? 1 : 2;
        } else if (key == QLatin1String("FlexRange")) {
            flexRange = quint8(std::clamp(aChanIntegerOf(v), 1, 3));
        } else if (key == QLatin1String("SensorStatus_RO")) {
            sensorStatus = quint8(std::clamp(aChanIntegerOf(v), 1, 5));
        }
    }
}

} // namespace NxMonit
