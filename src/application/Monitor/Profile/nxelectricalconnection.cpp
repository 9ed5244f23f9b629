/*
 * Reads the connection scheme and the missing channel from nodes that wrap each number in a
 * "Value", and falls back to the defaults of Init() for anything below 1.
 */
#include "Monitor/Profile/nxelectricalconnection.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

namespace NxMonit {

NxElectricalConnection::NxElectricalConnection()
{
    Init();
    NxLogger::instance()->appendLog(QStringLiteral("NxElectricalConnection"));
}

void NxElectricalConnection::Init()
{
    esConnectionConfig = 8;
    missingChan = 1;
}

void NxElectricalConnection::LoadFromJSON(QJsonObject const& connection)
{
    const auto integer = [&connection](const char* key) {
        return NxConf::NxSettingReader::toInt32(
            connection.value(QLatin1String(key)).toObject().value(QStringLiteral("Value")));
    };
    // Only the lower end is bounded: 0 becomes 8, while 12 would be kept as 12.
    const qint32 scheme = integer("DistributionSystem");
    esConnectionConfig = scheme < 1 ? 8 : scheme;
    const qint32 missing = integer("MissingChannel");
    missingChan = missing < 1 ? 1 : missing;
}

} // namespace NxMonit
