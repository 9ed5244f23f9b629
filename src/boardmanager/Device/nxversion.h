#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "nxboardrev.h"
#include "nxeeprom.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QByteArray>
#include <QDBusMessage>
#include <QList>
#include <QVariantMap>

// Interface "Version" on "/NxDeviceMgr": the identity record of the main-board
// EEPROM, the calibration record of the measure-board EEPROM, board revisions and
// software versions.
class NxVersion : public NxBmAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Version"))

public:
    enum Model { Blind = 0x6101, Standard = 0x6103, Expert = 0x6107 };
    Q_ENUM(Model)

    explicit NxVersion(QObject* parent);
    ~NxVersion() override;

    static quint16 calculateCrc16(const QByteArray& bytes);
    // Brand and model handed to the board library; 0, or 6 when it refuses.
    int setBrand(quint8 brand);
    int setModel(quint16 model);
    int setSoMRevision(uint revision);

    // "major.minor" text of an FPGA revision word: high and low 16 bits in decimal.
    static QString fpgaRevisionText(uint revision);
    // Longest wait for the version run of NxApp.
    void setVersionRunTimeout(int milliseconds) { m_versionRunTimeoutMs = milliseconds; }

    // The identity map with every field, for the board manager itself.
    QVariantMap identityRecord();

    // Credentials are only for root, our own account and the application's group.
    static bool isTrustedUid(uint uid);

public slots:
    QVariantMap getEepromInstrument(const QDBusMessage&);
    void setEepromInstrument(const QVariantMap&, const QDBusMessage&);
    QVariantMap getEepromMesure();
    void setEepromMesure(const QVariantMap&, const QDBusMessage&);
    void invalidateEepromsContent(const QDBusMessage&);
    QVariantMap getRevision();
    QVariantMap getSoftwareVersions();

private:
    struct EepromWrite {
        e_eeprom eeprom;
        QByteArray bytes;
        unsigned int offset;
    };
    enum class WriteOutcome { NotEnabled, Failed, Written };
    // Write enable on, every write, write enable off; each failure answered at once.
    WriteOutcome writeSequence(const QList<EepromWrite>& writes, const QDBusMessage& message);
    // The record at offset 0 of the EEPROM; empty when the EEPROM cannot be read.
    QByteArray readRecord(e_eeprom eeprom, qint32 size);
    bool callerMayReadCredentials(const QDBusMessage& message) const;

    NxBoardRev m_boardRev;
    NxEeprom m_eeprom;
    QVariantMap m_revisions;
    QVariantMap m_softwareVersions;
    qint8 m_crcSize = 2;
    QVariantMap m_eepromInstrument;
    qint32 m_eepromInstrumentSize = 74;
    QVariantMap m_eepromMesure;
    qint32 m_eepromMesureSize = 1196;
    int m_versionRunTimeoutMs = 3000;
};
