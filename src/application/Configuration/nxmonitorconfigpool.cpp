/*
 * Lists profile files from two folders and keeps one of them, selected by base name, parsed into a
 * configuration aggregate. Selecting or stepping to a profile loads that aggregate from disk, so
 * edits have to be written before the selection moves; a scan with save does this first. The write
 * compares the aggregate's serialized form with a snapshot taken at the last read or write, and
 * leaves the file alone when they match. Lookups work on the list of the last scan, not on the
 * folders themselves.
 */
#include "Configuration/nxmonitorconfigpool.h"

#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "nxhostpath.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace NxConf {

namespace {
const auto monitorConfigPoolLogger = NX_LOGGER("NxMonitorConfigPool");

const QString tc_c_suffix = QStringLiteral(".mup");

// The profile keeps its mode across the replacement.
bool writeProfileBack(QString const& path, QByteArray const& text)
{
    if (NxFileSystem::NxAtomicFile::write(path, text, NxFileSystem::NxAtomicFile::KEEP_MODE))
        return true;
    NX_WARN(monitorConfigPoolLogger, "could not replace {}", path);
    return false;
}
} // namespace

NxMonitorConfigPool::NxMonitorConfigPool() : m_editable(std::make_unique<NxConfigurationWithoutMonitorMgnt>()) {}

NxMonitorConfigPool::~NxMonitorConfigPool()
{
    // The aggregate's own change mark only opens the way here; writeEditableConfigMonitor() still
    // applies its read-only test and its comparison with the snapshot.
    if (m_editable && m_editable->getConfigurationChanged() != 0)
        writeEditableConfigMonitor();
}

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

QString NxMonitorConfigPool::baseName(QString const& path)
{
    // QFileInfo cuts at the first dot, so "a.b.mup" gives "a"; files that differ only after that
    // dot share one name in the lookups.
    return QFileInfo(path).baseName();
}

bool NxMonitorConfigPool::isValidProfileName(QString const& name)
{
    static const QRegularExpression l_s_pattern(QStringLiteral("^[A-Za-z0-9_&-]{1,12}$"));
    return l_s_pattern.match(name).hasMatch();
}

void NxMonitorConfigPool::appendFolder(QString const& folder, bool readOnly)
{
    // Every regular profile file, whatever its name: the name rule is for names that come in
    // from users and remote commands. Links are not followed out of the folder.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QStringList{QStringLiteral("*") + tc_c_suffix},
        QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::NoSort);
    // With QDir::NoSort the order inside a folder is whatever the directory gives, and stepping to
    // the next or previous profile follows it.
    for (QFileInfo const& entry : entries) {
        m_list.push_back(
            std::make_unique<NxMonitorConfigInfo>(entry.absoluteFilePath(), readOnly, entry.lastModified()));
    }
}

void NxMonitorConfigPool::monitorConfigPoolScan(bool save)
{
    if (save)
        writeEditableConfigMonitor();
    // This destroys the records, so pointers obtained from findByBaseName() do not survive a scan.
    m_list.clear();
    // The order settles duplicates: when both folders hold the same base name, findByBaseName()
    // returns the read-only file.
    appendFolder(readOnlyFolder(), true);
    appendFolder(editableFolder(), false);
    // Selects the same name again, or the first listed file if that name is gone, and reloads the
    // aggregate from disk.
    setConfigBeingEditable(m_nameBeingEdited);
}

uint16_t NxMonitorConfigPool::getNumberOfEditableConfigs()
{
    // Counting has side effects: the edited profile is saved, both folders are listed again and
    // the selection is reloaded.
    monitorConfigPoolScan(true);
    uint16_t n = 0;
    for (auto const& info : m_list) {
        if (!info->getReadOnly())
            ++n;
    }
    return n;
}

NxMonitorConfigInfo const* NxMonitorConfigPool::findByBaseName(QString const& name) const
{
    for (auto const& info : m_list) {
        if (baseName(info->getPathname()) == name)
            return info.get();
    }
    return nullptr;
}

QString NxMonitorConfigPool::getNextConfigInPool(QString const& name) const
{
    if (m_list.empty())
        return QString();
    for (size_t i = 0; i < m_list.size(); ++i) {
        // The modulo leads from the last entry to the first: with 3 files, index 2 gives (2 + 1) %
        // 3 = 0.
        if (baseName(m_list[i]->getPathname()) == name)
            return baseName(m_list[(i + 1) % m_list.size()]->getPathname());
    }
    // A name that is not listed starts the round at the first file.
    return baseName(m_list.front()->getPathname());
}

QString NxMonitorConfigPool::getPreviousConfigInPool(QString const& name) const
{
    if (m_list.empty())
        return QString();
    for (size_t i = 0; i < m_list.size(); ++i) {
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // with 3 files, index 0 gives (0 + 3 - 1) % 3 = 2.
        if (baseName(m_list[i]->getPathname()) == name)
            return baseName(m_list[(i + m_list.size() - 1) % m_list.size()]->getPathname());
    }
    return baseName(m_list.back()->getPathname());
}

bool NxMonitorConfigPool::getConfigMonitorByName(QString const& name, NxMonitorConfigInfo* info) const
{
    // Compares whole file names, so "a.b" matches "a.b.mup" here, while findByBaseName() knows
    // that file as "a".
    const QString fileName = name + tc_c_suffix;
    for (auto const& entry : m_list) {
        if (QFileInfo(entry->getPathname()).fileName() == fileName) {
            if (info)
                *info = *entry;
            return true;
        }
    }
    // On a miss info still receives the first listed file, so only the return value tells whether
    // it is the one asked for. With an empty list info is left unchanged.
    if (info && !m_list.empty())
        *info = *m_list.front();
    return false;
}

bool NxMonitorConfigPool::getNameConfigBeingEditable(QString& name) const
{
    name = m_nameBeingEdited;
    return !name.isEmpty();
}

bool NxMonitorConfigPool::getDescrConfigBeingEditable(NxMonitorConfigInfo& info) const
{
    return getConfigMonitorByName(m_nameBeingEdited, &info);
}

bool NxMonitorConfigPool::getPathConfigBeingEditable(QString& path) const
{
    NxMonitorConfigInfo const* info = findByBaseName(m_nameBeingEdited);
    if (!info)
        return false;
    path = info->getPathname();
    return true;
}

bool NxMonitorConfigPool::getRoAttrConfigBeingEditable(bool& readOnly) const
{
    // Set before the lookup, so that a profile that is not found reads as read-only.
    readOnly = true;
    NxMonitorConfigInfo const* info = findByBaseName(m_nameBeingEdited);
    if (!info)
        return false;
    readOnly = info->getReadOnly();
    return true;
}

void NxMonitorConfigPool::setConfigBeingEditable(QString const& name)
{
    // An unknown name falls back to the first listed file. With an empty list the old name stays,
    // and the reload below fails before it touches the aggregate.
    if (findByBaseName(name))
        m_nameBeingEdited = name;
    else if (!m_list.empty())
        m_nameBeingEdited = baseName(m_list.front()->getPathname());
    readEditableConfigMonitor();
}

bool NxMonitorConfigPool::useNextConfigInPoolForEditing()
{
    m_nameBeingEdited = getNextConfigInPool(m_nameBeingEdited);
    return readEditableConfigMonitor();
}

bool NxMonitorConfigPool::usePreviousConfigInPoolForEditing()
{
    m_nameBeingEdited = getPreviousConfigInPool(m_nameBeingEdited);
    return readEditableConfigMonitor();
}

bool NxMonitorConfigPool::readEditableConfigMonitor()
{
    NxMonitorConfigInfo const* info = findByBaseName(m_nameBeingEdited);
    QJsonObject root;
    if (info == nullptr || !readDocument(info->getPathname(), root) ||
        NxConfMonitorSerializer().read(root, m_editable.get(), true) != 0)
        return false;
    m_refusedBeingEdited = NxRefusedAlarmSlots(root.value(QLatin1String(NxConfSerializer::ALARM)).toObject());
    // The snapshot is serialized from the aggregate, not taken from the file's text, so whatever
    // the reading itself altered or left out does not count later as a change by the user.
    m_editableAsRead = QJsonObject();
    NxConfMonitorSerializer().write(m_editable.get(), m_editableAsRead);
    return true;
}

bool NxMonitorConfigPool::readDocument(QString const& path, QJsonObject& root)
{
    if (path.isEmpty())
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Text that does not parse, a root that is not an object and an empty object all end as an
    // empty root, hence false.
    root = QJsonDocument::fromJson(in.readAll()).object();
    return !root.isEmpty();
}

bool NxMonitorConfigPool::getConfigFromFile(QString const& path, NxConfigurationWithoutMonitorMgnt* target) const
{
    // Fills only the caller's aggregate; the selection, the snapshot and the edited profile are
    // not touched.
    QJsonObject root;
    if (!target || !readDocument(path, root))
        return false;
    return NxConfMonitorSerializer().read(root, target, true) == 0;
}

bool NxMonitorConfigPool::writeEditableConfigMonitor()
{
    NxMonitorConfigInfo const* info = findByBaseName(m_nameBeingEdited);
    if (!info)
        return false;
    // Read-only profiles are never written, whatever the pages allowed.
    if (info->getReadOnly())
        return false;
    const QString path = info->getPathname();
    QJsonObject root;
    NxConfMonitorSerializer().write(m_editable.get(), root);
    // Only what its user changed: not a file written anew by someone else meanwhile, whose
    // settings differ from those read before (the extra parameters are not compared).
    bool changed = false;
    for (const char* member : {NxConfSerializer::ALARM, NxConfSerializer::TRANSIENT, NxConfSerializer::TREND})
        changed = changed || root.value(QLatin1String(member)) != m_editableAsRead.value(QLatin1String(member));
    // An unchanged profile answers false too, so false does not by itself mean that a write
    // failed.
    if (!changed)
        return false;
    // The file is read again because the refused slots to keep must come from its present content.
    // The reading without a target serves only for its result code.
    QJsonObject stored;
    // An unreadable profile is never overwritten.
    if (!readDocument(path, stored) || NxConfMonitorSerializer().read(stored, nullptr, true) != 0)
        return false;
    const QLatin1String alarmMember(NxConfSerializer::ALARM);
    QJsonObject alarm = root.value(alarmMember).toObject();
    NxRefusedAlarmSlots(stored.value(alarmMember).toObject()).keepIn(alarm, *m_editable->alarm(false));
    // toObject() gave a copy, so the merged alarm section has to be inserted again to reach the
    // document.
    root.insert(alarmMember, alarm);
    if (!writeProfileBack(path, QJsonDocument(root).toJson(QJsonDocument::Indented)))
        return false;
    // Moves the snapshot to what was just written; a second call without further edits then writes
    // nothing.
    m_editableAsRead = QJsonObject();
    NxConfMonitorSerializer().write(m_editable.get(), m_editableAsRead);
    return true;
}

std::vector<NxMonitorConfigInfo> NxMonitorConfigPool::configList() const
{
    // Copies the records, so the result stays valid after a later scan.
    std::vector<NxMonitorConfigInfo> list;
    for (auto const& info : m_list)
        list.push_back(*info);
    return list;
}

} // namespace NxConf
