#include "boardmanager/Device/nxversion.h"

#include "boardmanager/Core/error.h"
#include "boardmanager/Device/nxeepromrecord.h"
#include "boardmanager/Device/nxidentityrecord.h"
#include "boardmanager/Device/nxmeasurerecord.h"
#include "nxhostpath.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {
const QString c_versionCrc = QStringLiteral("CRC");
// Group of the application's account, as in the bus policy.
constexpr const char* c_applicationGroup = "nxapp";
} // namespace

NxVersion::NxVersion(QObject* parent) : NxBmAdaptor(parent) {}

NxVersion::~NxVersion() = default;

quint16 NxVersion::calculateCrc16(const QByteArray& bytes)
{
    return NxEepromRecord::calculateCrc16(bytes);
}

int NxVersion::setBrand(quint8 brand)
{
    return m_boardRev.setBrand(static_cast<e_brand>(brand)) == 0 ? Error::None : Error::Write;
}

int NxVersion::setModel(quint16 model)
{
    e_model code = MODEL_UNKNOWN;
    switch (model) {
    case Blind:
        code = MODEL_6101;
        break;
    case Standard:
        code = MODEL_6103;
        break;
    case Expert:
        code = MODEL_6107;
        break;
    default:
        break;
    }
    return m_boardRev.setModel(code) == 0 ? Error::None : Error::Write;
}

QVariantMap NxVersion::identityRecord()
{
    if (!m_eepromInstrument.isEmpty())
        return m_eepromInstrument;
    m_eepromInstrument.insert(c_versionCrc, false);
    const QByteArray buffer = readRecord(EEPROM_MAIN_BOARD, m_eepromInstrumentSize);
    if (buffer.isEmpty())
        return m_eepromInstrument;
    const QVariantMap decoded = NxIdentityRecord::decode(buffer);
    if (!decoded.value(c_versionCrc).toBool())
        return m_eepromInstrument;
    m_eepromInstrument = decoded;
    setBrand(static_cast<quint8>(decoded.value(QStringLiteral("Brand")).toUInt()));
    setModel(NxIdentityRecord::modelCode(decoded.value(QStringLiteral("Model"))));
    return m_eepromInstrument;
}

QByteArray NxVersion::readRecord(e_eeprom eeprom, qint32 size)
{
    QByteArray buffer(size, '\0');
    char* data = buffer.data();
    if (m_eeprom.readEeprom(eeprom, &data, 0, static_cast<unsigned int>(size)) != 0)
        return QByteArray();
    return buffer;
}

bool NxVersion::isTrustedUid(uint uid)
{
    if (uid == 0 || uid == ::geteuid())
        return true;
    const passwd* account = ::getpwuid(uid);
    const group* applicationGroup = ::getgrnam(c_applicationGroup);
    if (!account || !applicationGroup)
        return false;
    const gid_t wanted = applicationGroup->gr_gid;
    int count = 32;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<size_t>(count));
        if (::getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<size_t>(i)] == wanted)
            return true;
    }
    return false;
}

bool NxVersion::callerMayReadCredentials(const QDBusMessage& message) const
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return true;
    QDBusConnectionInterface* bus = QDBusConnection::systemBus().interface();
    if (!bus)
        return false;
    const QDBusReply<uint> uid = bus->serviceUid(message.service());
    return uid.isValid() && isTrustedUid(uid.value());
}

QVariantMap NxVersion::getEepromInstrument(const QDBusMessage& message)
{
    const QVariantMap record = identityRecord();
    if (callerMayReadCredentials(message))
        return record;
    return NxIdentityRecord::withoutCredentials(record);
}

void NxVersion::setEepromInstrument(const QVariantMap& map, const QDBusMessage& message)
{
    m_eepromInstrument.clear();
    if (!NxIdentityRecord::hasPayloadKeys(map)) {
        Error::sendErrorReply(Error::Write, QStringLiteral("Data not valid"), message);
        return;
    }
    const QByteArray record = NxIdentityRecord::encode(map);
    // Only a record that reached the EEPROM is cached, in the form it was stored.
    if (writeSequence({{EEPROM_MAIN_BOARD, record, 0}}, message) == WriteOutcome::Written)
        m_eepromInstrument = NxIdentityRecord::decode(record);
}

QVariantMap NxVersion::getEepromMesure()
{
    if (!m_eepromMesure.isEmpty())
        return m_eepromMesure;
    m_eepromMesure.insert(c_versionCrc, false);
    const QByteArray buffer = readRecord(EEPROM_MEASURE_BOARD, m_eepromMesureSize);
    if (!buffer.isEmpty())
        m_eepromMesure = NxMeasureRecord::decode(buffer);
    return m_eepromMesure;
}

void NxVersion::setEepromMesure(const QVariantMap& map, const QDBusMessage& message)
{
    m_eepromMesure.clear();
    // The record holds exactly 296 coefficients: any other count is refused rather
    // than stored cut or padded.
    if (!NxMeasureRecord::isWritable(map)) {
        Error::sendErrorReply(Error::Write, QStringLiteral("Data not valid"), message);
        return;
    }
    const QByteArray record = NxMeasureRecord::encode(map);
    // As for the identity record: only a record that reached the EEPROM is cached.
    if (writeSequence({{EEPROM_MEASURE_BOARD, record, 0}}, message) == WriteOutcome::Written)
        m_eepromMesure = NxMeasureRecord::decode(record);
}

void NxVersion::invalidateEepromsContent(const QDBusMessage& message)
{
    m_eepromInstrument.clear();
    m_eepromMesure.clear();
    const QByteArray zeros(m_crcSize, '\0');
    writeSequence({{EEPROM_MAIN_BOARD, zeros, 0}, {EEPROM_MEASURE_BOARD, zeros, 0}}, message);
}

NxVersion::WriteOutcome NxVersion::writeSequence(const QList<EepromWrite>& writes, const QDBusMessage& message)
{
    if (m_eeprom.setWriteEnable(true) != 0) {
        Error::sendErrorReply(Error::Initialisation, QStringLiteral("Not able to enable write permission in eeprom"),
                              message);
        return WriteOutcome::NotEnabled;
    }
    bool written = true;
    for (const EepromWrite& write : writes) {
        QByteArray bytes = write.bytes;
        if (m_eeprom.writeEeprom(write.eeprom, bytes.data(), write.offset, static_cast<unsigned int>(bytes.size())) !=
            0) {
            Error::sendErrorReply(Error::Write, QStringLiteral("Not able to write in eeprom"), message);
            written = false;
        }
    }
    if (m_eeprom.setWriteEnable(false) != 0)
        Error::sendErrorReply(Error::Write, QStringLiteral("Not able to disable write permission in eeprom"), message);
    return written ? WriteOutcome::Written : WriteOutcome::Failed;
}

int NxVersion::setSoMRevision(uint revision)
{
    return m_boardRev.setSoMRevision(revision) == 0 ? Error::None : Error::Write;
}

QString NxVersion::fpgaRevisionText(uint revision)
{
    return QString::number(revision >> 16) + QLatin1Char('.') + QString::number(revision & 0xFFFFu);
}

QVariantMap NxVersion::getRevision()
{
    if (!m_revisions.isEmpty())
        return m_revisions;
    unsigned int value = 0;
    if (m_boardRev.getRevision(DEVICE_SOM, &value) == 0) {
        m_revisions.insert(QStringLiteral("SOM"), uint(value));
        setSoMRevision(value);
    }
    if (m_boardRev.getRevision(DEVICE_HPS, &value) == 0)
        m_revisions.insert(QStringLiteral("HPS"), uint(value));
    if (m_boardRev.getRevision(DEVICE_FPGA, &value) == 0)
        m_revisions.insert(QStringLiteral("FPGA"), fpgaRevisionText(value));
    if (m_boardRev.getRevision(DEVICE_MEASURE_CARD, &value) == 0)
        m_revisions.insert(QStringLiteral("MESURE_CARD"), uint(value));
    return m_revisions;
}

QVariantMap NxVersion::getSoftwareVersions()
{
    if (!m_softwareVersions.isEmpty())
        return m_softwareVersions;
    QFile bsp(NxPlatform::hostPath(QStringLiteral("/etc/sw_version")));
    if (bsp.open(QIODevice::ReadOnly | QIODevice::Text))
        m_softwareVersions.insert(QStringLiteral("BSP"), bsp.readLine().trimmed());
    m_softwareVersions.insert(QStringLiteral("NxBoardManager"), QCoreApplication::applicationVersion());

    // Started directly with its argument vector: no shell sees the command.
    QProcess app;
    app.start(NxPlatform::hostPath(QStringLiteral("/opt/NxApp")), {QStringLiteral("-V")});
    if (app.waitForFinished(m_versionRunTimeoutMs) && app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0) {
        m_softwareVersions.insert(QStringLiteral("NxApp"), app.readAllStandardOutput().trimmed());
    } else if (app.state() != QProcess::NotRunning) {
        app.kill();
        app.waitForFinished(1000);
    }
    return m_softwareVersions;
}
