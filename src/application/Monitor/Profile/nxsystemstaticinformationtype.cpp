/*
 * Keeps the identity of an instrument as plain fields that start from the defaults of Init. They
 * are then overwritten either by LoadFromJSON, key by key from an identity object, or by
 * SetReadInstIdentificationFromInst, which touches the model and serial number only. Neither path
 * resets the object first, so a field that the input does not mention keeps its previous value,
 * and a caller that reuses an object calls Init before loading. The remaining methods compare two
 * identities and turn the stored version levels into text.
 */
#include "Monitor/Profile/nxsystemstaticinformationtype.h"

#include "Configuration/nxconfssi.h"
#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxjsonlabels.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QRegularExpression>

namespace NxMonit {

namespace {

const QString tc_c_identityClassName = QStringLiteral("NxSystemStaticInformationType");

// Pads with zeros to at least two digits: 5 gives "05" and 21 gives "21". The width is a minimum,
// so 123 stays "123".
QString identityTwoDigits(unsigned n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

NxSystemStaticInformationType::NxSystemStaticInformationType()
{
    // Init is virtual, but a call from a constructor runs this class's version even when a derived
    // object is being built. The fields have no initializers of their own, so they hold no defined
    // value before this line.
    Init();
    NxLogger::instance()->appendLog(tc_c_identityClassName);
}

void NxSystemStaticInformationType::Init()
{
    // The default is one of the three models LoadFromJSON accepts, whereas 0 marks a model that
    // could not be read.
    m_model = 6103;
    m_brand = 1;
    m_serialNumber.clear();
    m_warrantyNumber.clear();
    m_spare.clear();
    m_packageMajor = m_packageMinor = m_packagePatch = 0;
    m_fpgaMajor = m_fpgaMinor = m_fpgaPatch = 0;
    m_hpsMajor = m_hpsMinor = m_hpsPatch = 0;
    m_appMajor = m_appMinor = m_appPatch = 0;
    m_mainBoardVersion = 0;
    m_measBoardVersion = 0;
    m_fabricationId = 8;
    m_lithiumIon = true;
    m_adjustmentDate.clear();
    m_adjustmentSite = 1;
    m_nextAdjustmentDate.clear();
    m_subsidiaryId = 5;
    m_typeId = 0;
}

// Walks the keys that are present, compares them exactly and ignores unknown ones. A known key
// whose entry has no "Value" is still applied: a text field becomes empty, for instance, instead
// of keeping its old text. The key spellings, "Adjustement" included, have to match the documents.
void NxSystemStaticInformationType::LoadFromJSON(QJsonObject const& identity)
{
    for (auto it = identity.begin(); it != identity.end(); ++it) {
        const QString& key = it.key();
        const QJsonObject node = it.value().toObject();
        const QJsonValue value = node.value(QStringLiteral("Value"));
        const auto integer = [&value] { return NxConf::NxSettingReader::toInt32(value); };
        // The identity writer nests a version's levels in its "Value"; a bare levels
        // object reads too.
        const auto levels = [&](unsigned& major, unsigned& minor, unsigned& patch) {
            // The fallback passes the entry itself, so both {"Value": {levels}} and {levels}
            // directly under the key reach the same reader.
            LoadFromJSON_FirmwareLevels(value.isObject() ? value : it.value(), major, minor, patch);
        };
        if (key == QLatin1String("AdjustementDate"))
            m_adjustmentDate = value.toString();
        else if (key == QLatin1String("NextAdjustementDate"))
            m_nextAdjustmentDate = value.toString();
        else if (key == QLatin1String("InstSerialNumber"))
            m_serialNumber = value.toString();
        else if (key == QLatin1String("WarrantyNumber"))
            m_warrantyNumber = value.toString();
        else if (key == QLatin1String("AdjustementSite"))
            m_adjustmentSite = integer();
        else if (key == QLatin1String("FabricationId"))
            m_fabricationId = integer();
        else if (key == QLatin1String("MainBoardVersion_RO"))
            m_mainBoardVersion = integer();
        else if (key == QLatin1String("MeasBoardVersion_RO"))
            m_measBoardVersion = integer();
        else if (key == QLatin1String("SubsidiaryId"))
            m_subsidiaryId = integer();
        else if (key == QLatin1String("TypeId"))
            m_typeId = integer();
        else if (key == QLatin1String("BatteryType_RO"))
            m_lithiumIon = value.toString() == QLatin1String(NxConf::tpc_g_batteryChemistry[0]);
        else if (key == QLatin1String("InstBrand"))
            m_brand = value.toString() == QLatin1String(NxConf::tpc_g_brand[0]) ? 0 : 1;
        else if (key == QLatin1String("InstModel")) {
            // Going through a variant lets the model be written as the number 6103 or as the text
            // "6103"; toString on the JSON value alone would give an empty text for a number.
            const QString text = value.toVariant().toString();
            if (text == QLatin1String("6101") || text == QLatin1String("6103") || text == QLatin1String("6107")) {
                m_model = text.toInt();
            } else {
                NxLogger::instance()->info(tc_c_identityClassName, "invalid instrument model {}", text);
                // A refused model becomes 0 and not the default 6103, so GetModelName then gives
                // "0".
                m_model = 0;
            }
        } else if (key == QLatin1String("FirmVersion_RO"))
            levels(m_packageMajor, m_packageMinor, m_packagePatch);
        else if (key == QLatin1String("FPGAVersion_RO"))
            levels(m_fpgaMajor, m_fpgaMinor, m_fpgaPatch);
        else if (key == QLatin1String("HPSVersion_RO"))
            levels(m_hpsMajor, m_hpsMinor, m_hpsPatch);
        else if (key == QLatin1String("SOMVersion_RO"))
            levels(m_appMajor, m_appMinor, m_appPatch);
    }
}

bool NxSystemStaticInformationType::operator==(NxSystemStaticInformationType const& o) const
{
    // The comparison is written out field by field, so a new field has to be added here too, or
    // two identities that differ only in it compare equal. The operator != follows from this one.
    return m_model == o.m_model && m_brand == o.m_brand && m_serialNumber == o.m_serialNumber &&
           m_warrantyNumber == o.m_warrantyNumber && m_spare == o.m_spare && m_packageMajor == o.m_packageMajor &&
           m_packageMinor == o.m_packageMinor && m_packagePatch == o.m_packagePatch && m_fpgaMajor == o.m_fpgaMajor &&
           m_fpgaMinor == o.m_fpgaMinor && m_fpgaPatch == o.m_fpgaPatch && m_hpsMajor == o.m_hpsMajor &&
           m_hpsMinor == o.m_hpsMinor && m_hpsPatch == o.m_hpsPatch && m_appMajor == o.m_appMajor &&
           m_appMinor == o.m_appMinor && m_appPatch == o.m_appPatch && m_mainBoardVersion == o.m_mainBoardVersion &&
           m_measBoardVersion == o.m_measBoardVersion && m_fabricationId == o.m_fabricationId &&
           m_lithiumIon == o.m_lithiumIon && m_adjustmentDate == o.m_adjustmentDate &&
           m_adjustmentSite == o.m_adjustmentSite && m_nextAdjustmentDate == o.m_nextAdjustmentDate &&
           m_subsidiaryId == o.m_subsidiaryId && m_typeId == o.m_typeId;
}

QString NxSystemStaticInformationType::GetHardwareRevisionString() const
{
    // Both texts are handed to one arg call, which replaces the markers in a single pass, so a
    // percent sign in the resource text is not taken for a marker.
    return QStringLiteral("%1%2").arg(GetResourceString(4800), QString::number(m_mainBoardVersion));
}

void NxSystemStaticInformationType::GetFirmwareVersion(unsigned& major, unsigned& minor, unsigned& patch) const
{
    // These are the application's levels; the package levels have their own getters.
    major = m_appMajor;
    minor = m_appMinor;
    patch = m_appPatch;
}

bool NxSystemStaticInformationType::isFirmwareAtLeast1_10() const
{
    // The patch level plays no part: 1.8.99 gives false, 1.9.0 and 2.0.0 give true.
    return m_appMajor > 1 || (m_appMajor == 1 && m_appMinor >= 9);
}

QString NxSystemStaticInformationType::GetFirmwareDotsString(unsigned major, unsigned minor, unsigned patch)
{
    // Trailing zero levels are dropped when there is a major one, but a zero in the middle is
    // kept: 1.0.3 gives "10003" and 1.0.0 gives "1". With major 0 the text starts at the minor
    // level, or at the patch if that is 0 too: 0.2.0 gives "200", 0.0.7 gives "7". The text cannot
    // be turned back into levels, since 1.21.0 and 0.1.21 both give "121".
    if (major != 0) {
        if (patch != 0)
            return QString::number(major) + identityTwoDigits(minor) + identityTwoDigits(patch);
        return minor == 0 ? QString::number(major) : QString::number(major) + identityTwoDigits(minor);
    }
    return minor == 0 ? QString::number(patch) : QString::number(minor) + identityTwoDigits(patch);
}

QString NxSystemStaticInformationType::GetFirmwareRevisionString() const
{
    return QStringLiteral("NxApp %1 Package %2 FPGA %3 HPS %4")
        .arg(GetFirmwareDotsString(m_appMajor, m_appMinor, m_appPatch),
             GetFirmwareDotsString(m_packageMajor, m_packageMinor, m_packagePatch),
             GetFirmwareDotsString(m_fpgaMajor, m_fpgaMinor, m_fpgaPatch),
             GetFirmwareDotsString(m_hpsMajor, m_hpsMinor, m_hpsPatch));
}

void NxSystemStaticInformationType::SetReadInstIdentificationFromInst(QString const& modelText,
                                                                      QString const& serialText)
{
    static const QRegularExpression nonDigits(QStringLiteral("[^0-9]+"));
    // Cuts the text at each run of other characters: "AB 6103-2" gives "6103" and "2", and the
    // first part is the model. Skipping empty parts matters because a text that starts with a
    // letter would otherwise yield an empty first part.
    const QStringList parts = modelText.split(nonDigits, Qt::SkipEmptyParts);
    m_model = 0;
    if (!parts.isEmpty()) {
        bool ok = false;
        const int model = parts.first().toInt(&ok);
        // The conversion fails on a number too large for an int, which also gives 0. Unlike
        // LoadFromJSON, this accepts any number as a model.
        m_model = ok ? model : 0;
    }
    // The serial number is replaced even when no model was found.
    m_serialNumber = serialText;
}

} // namespace NxMonit
