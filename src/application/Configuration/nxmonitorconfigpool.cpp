#include "nxmonitorconfigpool.h"

#include "nxhostpath.h"
#include "nxlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace NxConf {

namespace {
const auto logger = NX_LOGGER("NxMonitorConfigPool");

QStringList filesOf(QString const& folder)
{
    QStringList list;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (QFileInfo const& entry : entries)
        list << entry.absoluteFilePath();
    return list;
}
} // namespace

NxMonitorConfigPool::NxMonitorConfigPool() = default;

NxMonitorConfigPool::~NxMonitorConfigPool() = default;

NxMonitorConfigPool& NxMonitorConfigPool::operator=(NxMonitorConfigPool const& other)
{
    Q_UNUSED(other)
    return *this;
}

QString NxMonitorConfigPool::readOnlyFolder()
{
    return NxPlatform::hostPath(QStringLiteral("/tmp/Monitor_part"));
}

QString NxMonitorConfigPool::editableFolder()
{
    return NxPlatform::hostPath(QStringLiteral("/tmp/User_part/monitor_profiles"));
}

QString NxMonitorConfigPool::editedFile() const
{
    return (m_index >= 0 && m_index < m_files.size()) ? m_files.at(m_index) : QString();
}

void NxMonitorConfigPool::monitorConfigPoolScan(bool save)
{
    bool readOnly = true;
    // A file removed meanwhile stays removed.
    if (save && getRoAttrConfigBeingEditable(readOnly) && !readOnly && QFileInfo::exists(editedFile())) {
        QSaveFile out(editedFile());
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(m_edited).toJson()) < 0 || !out.commit())
            NX_WARN(logger, "could not save {}", editedFile());
    }
    const QString current = editedFile();
    m_files = filesOf(readOnlyFolder()) + filesOf(editableFolder());
    m_index = m_files.indexOf(current);
    if (m_index < 0) {
        m_editedRead = false;
        m_edited = QJsonObject();
    }
}

int NxMonitorConfigPool::select(int index)
{
    if (m_files.isEmpty()) {
        m_index = -1;
        m_editedRead = false;
        return 0;
    }
    m_index = (index % m_files.size() + m_files.size()) % m_files.size();
    return readEditableConfigMonitor();
}

int NxMonitorConfigPool::useNextConfigInPoolForEditing()
{
    return select(m_index + 1);
}

int NxMonitorConfigPool::usePreviousConfigInPoolForEditing()
{
    return select(m_index < 0 ? -1 : m_index - 1);
}

void NxMonitorConfigPool::setConfigBeingEditable(QString const& baseName)
{
    int found = 0;
    for (int i = 0; i < m_files.size(); ++i) {
        if (QFileInfo(m_files.at(i)).completeBaseName() == baseName) {
            found = i;
            break;
        }
    }
    select(found);
}

int NxMonitorConfigPool::readEditableConfigMonitor()
{
    m_editedRead = false;
    m_edited = QJsonObject();
    QFile in(editedFile());
    if (editedFile().isEmpty() || !in.open(QIODevice::ReadOnly))
        return 0;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        NX_WARN(logger, "{} is not a monitoring profile", editedFile());
        return 0;
    }
    m_edited = doc.object();
    m_editedRead = true;
    return 1;
}

bool NxMonitorConfigPool::getRoAttrConfigBeingEditable(bool& readOnly) const
{
    if (!m_editedRead)
        return false;
    readOnly = !editedFile().startsWith(editableFolder() + QLatin1Char('/'));
    return true;
}

} // namespace NxConf
