#include "nxconfiguration.h"

#include "nxlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace NxConf {

namespace {
const auto logger = NX_LOGGER("NxConfiguration");

// A profile name stays inside its folder.
bool isPlainFileName(QString const& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
} // namespace

NxConfiguration::NxConfiguration() = default;

NxConfiguration::~NxConfiguration() = default;

NxConfiguration& NxConfiguration::operator=(NxConfiguration const& other)
{
    NxConfigurationWithoutMonitorMgnt::operator=(other);
    NxMonitorConfigPool::operator=(other);
    return *this;
}

void NxConfiguration::scanMonitorConfigFiles(bool saveEdited)
{
    monitorConfigPoolScan(saveEdited);
    emit signalMonitorConfigListUpdated();
}

bool NxConfiguration::editNextMonitorConfigFile()
{
    const bool read = useNextConfigInPoolForEditing() != 0;
    emit signalMonitorConfigListUpdated();
    return read;
}

bool NxConfiguration::editPreviousMonitorConfigFile()
{
    const bool read = usePreviousConfigInPoolForEditing() != 0;
    emit signalMonitorConfigListUpdated();
    return read;
}

void NxConfiguration::editNewFile(QString const& newFileName)
{
    monitorConfigPoolScan(true);
    const int dot = newFileName.lastIndexOf(QLatin1Char('.'));
    setConfigBeingEditable(dot < 0 ? newFileName : newFileName.left(dot));
    emit signalMonitorConfigListUpdated();
}

bool NxConfiguration::copyMonitorConfigFile(QString const& sourcePath, QString const& newFileName)
{
    if (!isPlainFileName(newFileName)) {
        NX_WARN(logger, "refused profile name {}", newFileName);
        return false;
    }
    QDir().mkpath(editableFolder());
    const QString destination = editableFolder() + QLatin1Char('/') + newFileName;
    if (!QFile::copy(sourcePath, destination))
        return false;
    editNewFile(newFileName);
    return true;
}

bool NxConfiguration::renameMonitorConfigFile(QString const& path, QString const& newFileName)
{
    if (!isPlainFileName(newFileName)) {
        NX_WARN(logger, "refused profile name {}", newFileName);
        return false;
    }
    const QString destination = QFileInfo(path).path() + QLatin1Char('/') + newFileName;
    if (!QFile::rename(path, destination))
        return false;
    editNewFile(newFileName);
    return true;
}

bool NxConfiguration::removeMonitorConfigFile(QString const& path)
{
    const bool removed = QFile::remove(path);
    monitorConfigPoolScan(true);
    readEditableConfigMonitor();
    emit signalMonitorConfigListUpdated();
    return removed;
}

} // namespace NxConf
