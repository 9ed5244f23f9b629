/*
 * Declares a copyable value class whose getters hand out the stored fields unchanged or as simple
 * text, while loading and version formatting are done in the source file. Several getters read a
 * special value as "not known": board version 0 and an empty adjustment date. Init sets these
 * values, so a fresh object reports neither a hardware version nor calibration data until an
 * identity has been loaded.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// The identity of the instrument that recorded a campaign ("SystemStaticInformation" of its
// identity document): model, brand, serial and warranty numbers, versions, boards,
// battery, adjustment dates and factory identifiers.
class NxSystemStaticInformationType {
public:
    NxSystemStaticInformationType();
    NxSystemStaticInformationType(NxSystemStaticInformationType const&) = default;
    NxSystemStaticInformationType& operator=(NxSystemStaticInformationType const&) = default;
    virtual ~NxSystemStaticInformationType() = default;

    // Puts every field back to its default. An override has to call this version, since the fields
    // are private and have no other way to be reset together.
    virtual void Init();
    void LoadFromJSON(QJsonObject const& identity);
    bool operator==(NxSystemStaticInformationType const& o) const;
    bool operator!=(NxSystemStaticInformationType const& o) const { return !(*this == o); }

    QString GetModelName() const { return QString::number(m_model); }
    qint32 GetRegModelNum() const { return m_model; }
    qint32 GetModelID() const { return m_model; }
    QString GetSerialString() const { return m_serialNumber; }
    QString GetWarrantyString() const { return m_warrantyNumber; }
    // 0 when the loaded brand text equals the first entry of the brand table, 1 for any other text
    // and by default.
    quint8 GetInstBrand() const { return m_brand; }
    bool GetHasHardwareVersion() const { return m_mainBoardVersion != 0; }
    qint32 GetMainBoard_SOMVersion() const { return m_mainBoardVersion; }
    qint32 GetMeasurementBoardVersion() const { return m_measBoardVersion; }
    QString GetHardwareRevisionStringNoPrefix() const { return QString::number(m_mainBoardVersion); }
    QString GetHardwareRevisionString() const;
    // Looks at the adjustment date only; the next date may still be empty when this is true. Both
    // dates are returned as the text that was read, with no parsing or conversion.
    bool GetHasCalibrationInfo() const { return !m_adjustmentDate.isEmpty(); }
    QString GetUTCCalibrationDate() const { return m_adjustmentDate; }
    QString GetUTCCalibrationNextDate() const { return m_nextAdjustmentDate; }
    void GetFirmwareVersion(unsigned& major, unsigned& minor, unsigned& patch) const;
    unsigned GetPackageRevisionMajor() const { return m_packageMajor; }
    unsigned GetPackageRevisionMinor() const { return m_packageMinor; }
    unsigned GetPackageRevisionPatch() const { return m_packagePatch; }
    bool GetIsLithiumIon() const { return m_lithiumIon; }
    qint32 GetFabricationId() const { return m_fabricationId; }
    qint32 GetAdjustmentSite() const { return m_adjustmentSite; }
    qint32 GetSubsidiaryId() const { return m_subsidiaryId; }
    qint32 GetTypeId() const { return m_typeId; }
    // Application 1.9 or later (1.9 already counts).
    bool isFirmwareAtLeast1_10() const;
    // Compact version text without separators: 1.21.3 "12103", 1.21.0 "121", 0.2.5 "205".
    static QString GetFirmwareDotsString(unsigned major, unsigned minor, unsigned patch);
    QString GetFirmwareRevisionString() const;
    // Model = the first run of digits of the model text (0 without one).
    void SetReadInstIdentificationFromInst(QString const& modelText, QString const& serialText);

private:
    // None of the fields has an initializer, so a new one must be given its value in Init and be
    // added to operator==.
    qint32 m_model;
    quint8 m_brand;
    QString m_serialNumber;
    QString m_warrantyNumber;
    QString m_spare;
    unsigned m_packageMajor, m_packageMinor, m_packagePatch;
    unsigned m_fpgaMajor, m_fpgaMinor, m_fpgaPatch;
    unsigned m_hpsMajor, m_hpsMinor, m_hpsPatch;
    unsigned m_appMajor, m_appMinor, m_appPatch;
    qint32 m_mainBoardVersion;
    qint32 m_measBoardVersion;
    qint32 m_fabricationId;
    // True by default, but a loaded battery text sets it to false unless it equals the first entry
    // of the chemistry table.
    bool m_lithiumIon;
    QString m_adjustmentDate;
    qint32 m_adjustmentSite;
    QString m_nextAdjustmentDate;
    qint32 m_subsidiaryId;
    qint32 m_typeId;
};

} // namespace NxMonit
