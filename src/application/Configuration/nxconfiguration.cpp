#include "Configuration/nxconfiguration.h"

#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfprogmonitor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace NxConf {

namespace {
const auto configurationLogger = NX_LOGGER("NxConfiguration");

// The profile name of a new file name ("name" or "name.mup"); empty when it may not
// become a file name of the profile folder.
QString profileName(QString const& newFileName)
{
    QString name = newFileName;
    if (name.endsWith(QLatin1String(".mup")))
        name.chop(4);
    return NxMonitorConfigPool::isValidProfileName(name) ? name : QString();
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
    // Until the user chooses one, the profile edited is the one the programmed session runs,
    // however the programme changed since the last scan, not whichever the listing gives first.
    if (!m_monitorProfileChosen)
        setConfigBeingEditable(progMonitor(false)->configFilename());
    emit signalMonitorConfigListUpdated();
}

bool NxConfiguration::editNextMonitorConfigFile()
{
    m_monitorProfileChosen = true;
    const bool read = useNextConfigInPoolForEditing();
    emit signalMonitorConfigListUpdated();
    return read;
}

bool NxConfiguration::editPreviousMonitorConfigFile()
{
    m_monitorProfileChosen = true;
    const bool read = usePreviousConfigInPoolForEditing();
    emit signalMonitorConfigListUpdated();
    return read;
}

void NxConfiguration::editNewFile(QString const& name)
{
    m_monitorProfileChosen = true;
    monitorConfigPoolScan(true);
    setConfigBeingEditable(name);
    emit signalMonitorConfigListUpdated();
}

bool NxConfiguration::copyMonitorConfigFile(QString const& sourcePath, QString const& newFileName)
{
    const QString name = profileName(newFileName);
    if (name.isEmpty()) {
        NX_WARN(configurationLogger, "refused profile name {}", newFileName);
        return false;
    }
    if (getNumberOfEditableConfigs() >= MAX_EDITABLE_CONFIGS) {
        NX_WARN(configurationLogger, "already {} editable profiles", MAX_EDITABLE_CONFIGS);
        return false;
    }
    QDir().mkpath(editableFolder());
    const QString destination = editableFolder() + QLatin1Char('/') + name + QStringLiteral(".mup");
    if (!QFile::copy(sourcePath, destination))
        return false;
    // A copy of a read-only factory profile is the user's to change.
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    editNewFile(name);
    return true;
}

bool NxConfiguration::renameMonitorConfigFile(QString const& path, QString const& newFileName)
{
    const QString name = profileName(newFileName);
    if (name.isEmpty()) {
        NX_WARN(configurationLogger, "refused profile name {}", newFileName);
        return false;
    }
    const QString destination = QFileInfo(path).path() + QLatin1Char('/') + name + QStringLiteral(".mup");
    if (!QFile::rename(path, destination))
        return false;
    editNewFile(name);
    return true;
}

bool NxConfiguration::removeMonitorConfigFile(QString const& path)
{
    const bool removed = QFile::remove(path);
    monitorConfigPoolScan(true);
    emit signalMonitorConfigListUpdated();
    return removed;
}

} // namespace NxConf
