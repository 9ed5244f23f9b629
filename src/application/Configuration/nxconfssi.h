#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxmodel.h"
#include "Common/nxobjectserializer.h"
#include "Configuration/nxsoftwareversioning.h"
#include "Configuration/nxssisources.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVariant>
#include <cstdint>

namespace NxConf {

inline constexpr const char* tpc_g_brand[] = {"TERVANE GROUP", "BRELCO"};
inline constexpr const char* tpc_g_batteryChemistry[] = {"LION", "NIMH"};

// Instrument identity (system static information): what the instrument is, what it
// runs and how it was adjusted. Filled at start-up from the board manager and the
// FPGA, carried as "SystemStaticInformation" in every identity document.
class NxConfSsi : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr uint16_t DEFAULT_MODEL = NxCtx::MODEL_MIDDLE;
    static constexpr int NUMBER_SIZE = 10;
    // FPGA register holding the battery chemistry in bit 1.
    static constexpr unsigned short BATTERY_REGISTER = 186;

    explicit NxConfSsi(QObject* parent = nullptr);
    ~NxConfSsi() override = default;

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;
    int _read(QJsonObject const& json);

    // Field by field through the setters (a refused value keeps this one's), then newConfigSsi().
    NxConfSsi& operator=(NxConfSsi const& other);

    // Start-up fill from the installed sources, or from the given ones. True when the
    // battery register and the whole adjustment record were read and coefficients came.
    bool initConfigSsi();
    bool initConfigSsi(NxSsiSources const& sources);

    int setInstrumentModel(NxCtx::NxModel model);
    int setInstrumentBrand(unsigned short brand);
    int setSerialNumber(unsigned char const* number);
    int setWarrantyNumber(unsigned char const* number);
    int setFirmwareVersion(NxSoftwareVersioning version);
    int setMeasurementBoardVersion(unsigned char version);
    int setMainBoardVersion(unsigned char version);
    int setFpgaVersion(NxSoftwareVersioning version);
    int setNxappVersion(NxSoftwareVersioning version);
    int setHpsVersion(NxSoftwareVersioning version);
    int setBatteryType(unsigned char type);
    int setAdjustmentDate(Nx::NxAdvancedTimeSpec date);
    int setNextAdjustmentDate(Nx::NxAdvancedTimeSpec date);
    int setAjustementSite(unsigned short const& site);
    int setSubsidiaryId(unsigned char const& id);
    int setFabricationId(unsigned char const& id);
    int setTypeId(unsigned char const& id);
    int setCoeffs(QList<QVariant> const& coeffs);

    void getSerialNumber(unsigned char* out) const;
    void getWarrantyNumber(unsigned char* out) const;
    // Up to the first NUL, at most ten characters.
    QString serialNumberText() const;
    QString warrantyNumberText() const;
    unsigned short getAjustementSite() const { return m_adjustmentSite; }
    unsigned char getSubsidiaryId() const { return m_subsidiaryId; }
    unsigned char getFabricationId() const { return m_fabricationId; }
    unsigned char getTypeId() const { return m_typeId; }
    QList<QVariant> getCoeffs() const { return m_coeffs; }

    NxCtx::NxModel instrumentModel() const { return m_instrumentModel; }
    uint8_t instrumentBrand() const { return m_instrumentBrand; }
    NxSoftwareVersioning const& firmwareVersion() const { return m_firmwareVersion; }
    uint8_t measurementBoardVersion() const { return m_measurementBoardVersion; }
    uint8_t mainBoardVersion() const { return m_mainBoardVersion; }
    NxSoftwareVersioning const& fpgaVersion() const { return m_fpgaVersion; }
    NxSoftwareVersioning const& nxappVersion() const { return m_nxappVersion; }
    NxSoftwareVersioning const& hpsVersion() const { return m_hpsVersion; }
    uint8_t batteryType() const { return m_batteryType; }
    Nx::NxAdvancedTimeSpec const& adjustmentDate() const { return m_adjustmentDate; }
    Nx::NxAdvancedTimeSpec const& nextAdjustmentDate() const { return m_nextAdjustmentDate; }

    // One reader and one writer per document entry.
    int readInstrumentModel(QJsonObject const& json);
    int readInsrumenttBrand(QJsonObject const& json);
    int readSerialNumber(QJsonObject const& json);
    int readWarrantyNumber(QJsonObject const& json);
    int readFirmwareVersion(QJsonObject const& json);
    int readMeasurementBoardVersion(QJsonObject const& json);
    int readMainBoardVersion(QJsonObject const& json);
    int readFpgaVersion(QJsonObject const& json);
    int readNxappVersion(QJsonObject const& json);
    int readHpsVersion(QJsonObject const& json);
    int readBatteryType(QJsonObject const& json);
    int readAdjustmentDate(QJsonObject const& json);
    int readNextAdjustmentDate(QJsonObject const& json);
    int readAdjustementSite(QJsonObject const& json);
    int readSubsidiaryId(QJsonObject const& json);
    int readFabricationId(QJsonObject const& json);
    int readTypeId(QJsonObject const& json);
    int readAdjustementCoeffs(QJsonObject const& json);

    void writeInstrumentModel(QJsonObject& json) const;
    void writeInstrumentBrand(QJsonObject& json) const;
    void writeSerialNumber(QJsonObject& json) const;
    void writeWarrantyNumber(QJsonObject& json) const;
    void writeFirmwareVersion(QJsonObject& json) const;
    void writeMeasurementBoardVersion(QJsonObject& json) const;
    void writeMainBoardVersion(QJsonObject& json) const;
    void writeFpgaVersion(QJsonObject& json) const;
    void writeNxappVersion(QJsonObject& json) const;
    void writeHpsVersion(QJsonObject& json) const;
    void writeBatteryType(QJsonObject& json) const;
    void writeAdjustmentDate(QJsonObject& json) const;
    void writeNextAdjustmentDate(QJsonObject& json) const;
    void writeAdjustementSite(QJsonObject& json) const;
    void writeSubsidiaryId(QJsonObject& json) const;
    void writeFabricationId(QJsonObject& json) const;
    void writeTypeId(QJsonObject& json) const;
    void writeAdjustementCoeffs(QJsonObject& json) const;

signals:
    void newInstrumentModel(NxCtx::NxModel model);
    void newInstrumentBrand(unsigned short brand);
    void newSerialNumber(unsigned char* number);
    void newWarrantyNumber(unsigned char* number);
    void newFirmwareVersion(NxConf::NxSoftwareVersioning& version);
    void newMeasurementBoardVersion(unsigned char version);
    void newMainBoardVersion(unsigned char version);
    void newFpgaVersion(NxConf::NxSoftwareVersioning& version);
    void newNxappVersion(NxConf::NxSoftwareVersioning& version);
    void newHpsVersion(NxConf::NxSoftwareVersioning& version);
    void newBatteryType(unsigned char type);
    void newCalDate(Nx::NxAdvancedTimeSpec date);
    void newNextCalDate(Nx::NxAdvancedTimeSpec date);
    void newConfigSsi();

private:
    friend bool operator==(NxConfSsi const& a, NxConfSsi const& b);

    NxCtx::NxModel m_instrumentModel = DEFAULT_MODEL;
    uint8_t m_instrumentBrand = 0;
    unsigned char m_serialNumber[NUMBER_SIZE] = {'1', '2', '3', '4', '5', '6', '7', '8', 0, 0};
    unsigned char m_warrantyNumber[NUMBER_SIZE] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
    NxSoftwareVersioning m_firmwareVersion;
    uint8_t m_measurementBoardVersion = 0;
    uint8_t m_mainBoardVersion = 15;
    NxSoftwareVersioning m_fpgaVersion;
    NxSoftwareVersioning m_nxappVersion;
    NxSoftwareVersioning m_hpsVersion;
    uint8_t m_batteryType = 0;
    uint16_t m_adjustmentSite = 0;
    Nx::NxAdvancedTimeSpec m_adjustmentDate;
    Nx::NxAdvancedTimeSpec m_nextAdjustmentDate;
    uint8_t m_subsidiaryId = 0;
    uint8_t m_fabricationId = 0;
    uint8_t m_typeId = 0;
    QList<QVariant> m_coeffs;
};

bool operator==(NxConfSsi const& a, NxConfSsi const& b);
bool operator!=(NxConfSsi const& a, NxConfSsi const& b);

} // namespace NxConf
