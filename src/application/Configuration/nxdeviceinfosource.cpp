#include "Configuration/nxdeviceinfosource.h"

#include <QMutex>

#include <utility>

namespace NxConf {

namespace {
QMutex l_g_deviceInfoMutex;
NxDeviceInfoSource::Versions l_g_versions;
NxDeviceInfoSource::Adjustment l_g_adjustment;
} // namespace

void NxDeviceInfoSource::set(Versions versions, Adjustment adjustment)
{
    QMutexLocker lock(&l_g_deviceInfoMutex);
    l_g_versions = std::move(versions);
    l_g_adjustment = std::move(adjustment);
}

QVector<QString> NxDeviceInfoSource::versions()
{
    Versions source;
    {
        QMutexLocker lock(&l_g_deviceInfoMutex);
        source = l_g_versions;
    }
    return source ? source() : QVector<QString>();
}

bool NxDeviceInfoSource::adjustment(QMap<QString, QVariant>& record)
{
    Adjustment source;
    {
        QMutexLocker lock(&l_g_deviceInfoMutex);
        source = l_g_adjustment;
    }
    return source && source(record);
}

} // namespace NxConf
