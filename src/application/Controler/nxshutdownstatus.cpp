#include "Controler/nxshutdownstatus.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>

namespace NxControler {

namespace {
const QString KEY_STATUS = QStringLiteral("PowerOffStatus");
const QString KEY_TIME = QStringLiteral("PowerOffDateTime");
const QString KEY_VALUE = QStringLiteral("Value");
const QString KEY_AVAILABLE = QStringLiteral("Available_RO");

// Mask bit, document key and section, in the order the document lists them.
struct ProgRecEntry {
    int bit;
    const char* key;
    NxConf::NxConfProgRec* (*section)(NxConf::NxConfiguration&);
};
const ProgRecEntry tc_c_progRecs[] = {
    {NxShutdownStatus::REC_ALARM, "AlarmProgRec",
     [](NxConf::NxConfiguration& c) -> NxConf::NxConfProgRec* { return c.progAlarm(false); }},
    {NxShutdownStatus::REC_TREND, "TrendProgRec",
     [](NxConf::NxConfiguration& c) -> NxConf::NxConfProgRec* { return c.progTrend(false); }},
    {NxShutdownStatus::REC_INRUSH, "InrushProgRec",
     [](NxConf::NxConfiguration& c) -> NxConf::NxConfProgRec* { return c.progInrush(false); }},
    {NxShutdownStatus::REC_TRANSIENT, "TransientProgRec",
     [](NxConf::NxConfiguration& c) -> NxConf::NxConfProgRec* { return c.progTransient(false); }},
    {NxShutdownStatus::REC_MONITOR, "MonitoringProgRec",
     [](NxConf::NxConfiguration& c) -> NxConf::NxConfProgRec* { return c.progMonitor(false); }},
};

// The temporary name of earlier versions, which wrote the document beside itself as
// "<name>.tmp": one left by a power cut is never read.
QString legacyTempPath(QString const& full)
{
    return full + QStringLiteral(".tmp");
}
} // namespace

QString const& NxShutdownStatus::documentPath()
{
    static const QString path = QStringLiteral("/tmp/User_part/shutdownStatus.json");
    return path;
}

NxShutdownStatus::NxShutdownStatus() : m_logger(NX_LOGGER("NxCore")) {}

void NxShutdownStatus::set(NxShutdownType type, Nx::NxAdvancedTimeSpec const& powerOffTime, int recordingsMask)
{
    m_type = type;
    m_powerOffTime = powerOffTime;
    m_powerOffTime.setToleranceNs(0);
    m_mask = recordingsMask;
}

void NxShutdownStatus::write(QJsonObject& json) const
{
    QJsonObject status;
    QJsonArray available;
    auto const* table = NxShutdownType::textTable();
    for (int i = 0; i < table->count; ++i)
        available.append(QString::fromLatin1(table->texts[i]));
    status.insert(KEY_AVAILABLE, available);
    status.insert(KEY_VALUE, m_type.toText());
    json.insert(KEY_STATUS, status);

    QJsonObject time;
    m_powerOffTime.write(time);
    json.insert(KEY_TIME, time);

    if (m_mask == 0)
        return;
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    for (auto const& entry : tc_c_progRecs) {
        if (!(m_mask & entry.bit))
            continue;
        QJsonObject prog;
        entry.section(*conf)->write(prog);
        json.insert(QLatin1String(entry.key), prog);
    }
}

int NxShutdownStatus::read(QJsonObject const& json)
{
    if (!json.contains(KEY_STATUS) || !json.contains(KEY_TIME))
        return 1;
    if (!json.value(KEY_STATUS).isObject() || !json.value(KEY_TIME).isObject())
        return 4;
    const QJsonObject status = json.value(KEY_STATUS).toObject();
    if (!status.contains(KEY_VALUE))
        return 1;
    if (!status.value(KEY_VALUE).isString())
        return 4;
    const QString text = status.value(KEY_VALUE).toString();
    auto const* table = NxShutdownType::textTable();
    int kind = -1;
    for (int i = 0; i < table->count && kind < 0; ++i) {
        if (text == QLatin1String(table->texts[i]))
            kind = i;
    }
    if (kind < 0)
        return 2;
    m_type = NxShutdownType(static_cast<ShutdownType>(kind));

    Nx::NxAdvancedTimeSpec time;
    if (const int rc = time.read(json.value(KEY_TIME).toObject()))
        return rc;
    m_powerOffTime = time;
    m_mask = 0;
    bool anyProg = false;
    for (auto const& entry : tc_c_progRecs)
        anyProg = anyProg || json.value(QLatin1String(entry.key)).isObject();
    if (!anyProg)
        return 0;
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    for (auto const& entry : tc_c_progRecs) {
        const QJsonValue prog = json.value(QLatin1String(entry.key));
        if (prog.isObject() && entry.section(*conf)->read(prog.toObject()) == 0)
            m_mask |= entry.bit;
    }
    return 0;
}

bool NxShutdownStatus::save() const
{
    QJsonObject json;
    write(json);
    const QByteArray text = QJsonDocument(json).toJson();

    NxFileSystem::NxFileSystem fs;
    const auto device = NxFileSystem::USER_PART;
    const QString full = fs.fullPath(device, documentPath());
    QString temporary;
    NxFileSystem::NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    const int fd = fs.openFileReplace(device, full, uint64_t(text.size()), true, &temporary, &error);
    if (fd < 0) {
        NX_DEBUG(m_logger, "shutdown status not written, error {}", int(error));
        return false;
    }
    if (fs.writeData(device, fd, text.constData(), int(text.size()), false, &error) != text.size()) {
        NxFileSystem::NxAtomicFile::discard(fd, temporary);
        NX_DEBUG(m_logger, "shutdown status not written, error {}", int(error));
        return false;
    }
    if (!NxFileSystem::NxAtomicFile::commit(fd, temporary, full, NxFileSystem::NxFileSystem::FILE_MODE)) {
        NX_DEBUG(m_logger, "shutdown status not committed: {}", std::strerror(errno));
        return false;
    }
    return true;
}

void NxShutdownStatus::load()
{
    NxFileSystem::NxFileSystem fs;
    const auto device = NxFileSystem::USER_PART;
    const QString full = fs.fullPath(device, documentPath());
    fs.unlink(legacyTempPath(full));
    const QFileInfo info(full);
    if (!info.exists()) {
        m_type = NxShutdownType(SHUTDOWN_SUDDEN);
        return;
    }
    int rc = -1;
    NxFileSystem::NxFileSystemERROR error = NxFileSystem::FS_NO_ERROR;
    const int fd = fs.openFileRead(device, full, error);
    if (fd >= 0) {
        struct stat st {};
        if (fs.stat(full, &st) == 0 && st.st_size >= 0 && st.st_size < (1 << 20)) {
            QByteArray text(int(st.st_size), '\0');
            int got = 0;
            while (got < text.size()) {
                const ssize_t n = fs.readData(fd, text.data() + got, size_t(text.size() - got));
                if (n <= 0)
                    break;
                got += int(n);
            }
            if (got == text.size()) {
                QJsonParseError parse{};
                const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
                rc = doc.isObject() ? read(doc.object()) : -1;
            }
        }
        fs.closeFile(fd);
    }
    if (rc != 0) {
        NX_INFO(m_logger, "shutdown status unreadable ({}), counted as sudden", rc);
        m_type = NxShutdownType(SHUTDOWN_SUDDEN);
    }
    if (fs.unlink(full) != 0 && info.isDir())
        fs.rmdir(full);
}

} // namespace NxControler
