/*
 * Holds the identity and adjustment data of the instrument and moves it between three forms: the
 * member fields, a JSON document and the records delivered by a set of sources at start-up.
 * Reading a document checks the presence and kind of all keys first and then runs one reader per
 * key from a table that runs parallel to the key list. Writing puts out the same keys, one writer
 * each. The start-up fill stores straight into the fields and emits no signals, whereas the
 * setters store first and then, for most fields, signal the new value. Copying goes through the
 * setters, so listeners of the target hear about it.
 */
#include "Configuration/nxconfssi.h"

#include "Configuration/nxadjustmentcoefficients.h"

#include "Common/nxlog.h"
#include "Configuration/nxsection.h"

#include <QJsonArray>
#include <QThread>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace NxConf {

namespace {
const auto confSsiLogger = NX_LOGGER("NxConfSsi");

// Names used inside each entry. Readers look only at Value; the description and the list of
// available choices are put out by the writers and not read back.
const QString K_VALUE = QStringLiteral("Value");
const QString K_DESCRIPTION = QStringLiteral("Description_RO");
const QString K_AVAILABLE = QStringLiteral("Available_RO");
const QString K_FORMAT = QStringLiteral("Format");

// These spellings are the document format itself, odd ones included. Changing one makes _read
// refuse documents written before with KEY_MISSING.
const QString K_MODEL = QStringLiteral("InstModel");
const QString K_BRAND = QStringLiteral("InstBrand");
const QString K_SERIAL = QStringLiteral("InstSerialNumber");
const QString K_WARRANTY = QStringLiteral("WarrantyNumber");
const QString K_FIRMWARE = QStringLiteral("FirmVersion_RO");
const QString K_MEASBOARD = QStringLiteral("MeasBoardVersion_RO");
const QString K_MAINBOARD = QStringLiteral("MainBoardVersion_RO");
const QString K_FPGA = QStringLiteral("FPGAVersion_RO");
const QString K_NXAPP = QStringLiteral("SOMVersion_RO");
const QString K_HPS = QStringLiteral("HPSVersion_RO");
const QString K_BATTERY = QStringLiteral("BatteryType_RO");
const QString K_DATE = QStringLiteral("AdjustementDate");
const QString K_NEXTDATE = QStringLiteral("NextAdjustementDate");
const QString K_FABRICATION = QStringLiteral("FabricationId");
const QString K_SUBSIDIARY = QStringLiteral("SubsidiaryId");
const QString K_TYPE = QStringLiteral("TypeId");
const QString K_SITE = QStringLiteral("AdjustementSite");
const QString K_COEFFS = QStringLiteral("AdjustementCoeff");

// Every key of the document, in reading order.
const QString* const tc_c_readOrder[] = {
    &K_MODEL, &K_BRAND,   &K_SERIAL, &K_WARRANTY, &K_FIRMWARE, &K_MEASBOARD,  &K_MAINBOARD,   &K_FPGA, &K_NXAPP,
    &K_HPS,   &K_BATTERY, &K_SITE,   &K_DATE,     &K_NEXTDATE, &K_SUBSIDIARY, &K_FABRICATION, &K_TYPE, &K_COEFFS};

// Short names for the result codes shared by the sections; the readers below pass them up
// unchanged.
constexpr int OK = NxSection::ACCEPTED;
constexpr int MISSING = NxSection::KEY_MISSING;
constexpr int INVALID = NxSection::INVALID;
constexpr int WRONG_TYPE = NxSection::WRONG_TYPE;

// Gives an object such as {"Format": "uint8"}, which putEntry places under the description key.
QJsonObject formatOnly(const char* format)
{
    QJsonObject description;
    description.insert(K_FORMAT, QLatin1String(format));
    return description;
}

// A number "Value" as an integer: finite doubles truncated toward zero, then cut by the caller.
bool numberValue(QJsonObject const& json, long long& out)
{
    const QJsonValue value = json.value(K_VALUE);
    // Absent keys and texts such as "12" both fail here, so a number has to be a real JSON number.
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // Converting a non-finite or too large double to an integer is undefined, so those become 0
    // and still count as a number. The limit lies just below 2^63, about 9.22e18. An ordinary 3.9
    // becomes 3 and -3.9 becomes -3.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        out = 0;
    else
        out = static_cast<long long>(d);
    return true;
}

// "Value" as a text / a number handed to apply, else 1.
template <typename Apply> int withText(QJsonObject const& json, Apply&& apply)
{
    const QJsonValue value = json.value(K_VALUE);
    // A value of the wrong kind gives the same code as an absent one. Otherwise the callback
    // decides the result.
    return value.isString() ? apply(value.toString()) : MISSING;
}

// The callback receives the full 64-bit integer and has to narrow it to the field's width itself.
template <typename Apply> int withNumber(QJsonObject const& json, Apply&& apply)
{
    long long n = 0;
    return numberValue(json, n) ? apply(n) : MISSING;
}

// Produces for example "TypeId": {"Description_RO": {"Format": "uint8"}, "Value": 1}. An entry
// already stored under the key is replaced.
void putEntry(QJsonObject& json, QString const& key, const char* format, QJsonValue const& value)
{
    QJsonObject entry;
    entry.insert(K_DESCRIPTION, formatOnly(format));
    entry.insert(K_VALUE, value);
    json.insert(key, entry);
}

// For values that write their own entry. The choice has to be made at compile time: version
// objects are written with serialize and the dates with write, and an ordinary if would require
// both calls to compile for each type.
template <typename Serialized> void putSerialized(QJsonObject& json, QString const& key, Serialized const& value)
{
    QJsonObject entry;
    if constexpr (std::is_same_v<Serialized, NxSoftwareVersioning>)
        value.serialize(entry);
    else
        value.write(entry);
    json.insert(key, entry);
}

// Clearing first leaves zeros behind a short text, so nothing of an earlier number survives. Text
// longer than NUMBER_SIZE bytes is cut, and a text that fills the field has no terminating zero.
void setNumber(unsigned char* field, QByteArray const& bytes)
{
    std::memset(field, 0, NxConfSsi::NUMBER_SIZE);
    std::memcpy(field, bytes.constData(), size_t(std::min<int>(bytes.size(), NxConfSsi::NUMBER_SIZE)));
}

// The length is bounded by NUMBER_SIZE because a completely filled field has no zero to stop at.
QByteArray numberBytes(unsigned char const* field)
{
    const char* text = reinterpret_cast<const char*>(field);
    return QByteArray(text, int(qstrnlen(text, NxConfSsi::NUMBER_SIZE)));
}

template <size_t N> QJsonArray tableArray(const char* const (&table)[N])
{
    QJsonArray array;
    for (const char* text : table)
        array.append(QLatin1String(text));
    return array;
}

// Exact, case-sensitive comparison; the position found is the code stored in the field, so the
// order of the table's entries matters. Returns -1 when the text is not listed.
template <size_t N> int tableIndex(const char* const (&table)[N], QString const& text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == QLatin1String(table[i]))
            return int(i);
    return -1;
}

// The index is not checked against the table, so callers bring it into range first. The whole
// table is written next to the chosen text to show the possible values.
template <size_t N> void putChoice(QJsonObject& json, QString const& key, const char* const (&table)[N], size_t index)
{
    QJsonObject entry;
    entry.insert(K_VALUE, QLatin1String(table[index]));
    entry.insert(K_AVAILABLE, tableArray(table));
    json.insert(key, entry);
}


// False when the key is absent or its value does not convert. On a failed conversion out has been
// overwritten all the same, so it must not be used after false.
bool integerEntry(QMap<QString, QVariant> const& map, const char* key, long long& out)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it == map.constEnd())
        return false;
    bool ok = false;
    out = it->toLongLong(&ok);
    return ok;
}

// Accepts whatever converts to text, so a number stored in the map comes out as its digits. An
// empty text counts as found; callers that need content test for it.
bool textEntry(QMap<QString, QVariant> const& map, const char* key, QString& out)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it == map.constEnd() || !it->canConvert<QString>())
        return false;
    out = it->toString();
    return true;
}

// Copes with a source that is not set, and empties the map after a failure so that no half-filled
// record is used. Later lookups then simply find nothing.
bool request(NxSsiSources::MapRequest const& source, QMap<QString, QVariant>& map)
{
    map.clear();
    if (source && source(map))
        return true;
    map.clear();
    return false;
}
} // namespace

NxConfSsi::NxConfSsi(QObject* parent) : QObject(parent) {}

// ---- setters --------------------------------------------------------------------

int NxConfSsi::setInstrumentModel(NxCtx::NxModel model)
{
    // Stored before the signal goes out, because a directly connected listener may ask the section
    // for the model, as the media sections' update does. The signal is sent even if the model is
    // the same.
    m_instrumentModel = model;
    emit newInstrumentModel(model);
    return OK;
}

// Accepts 0 and 1. A refused value leaves the field untouched and sends no signal.
int NxConfSsi::setInstrumentBrand(unsigned short brand)
{
    if (brand > 1)
        return INVALID;
    m_instrumentBrand = uint8_t(brand);
    emit newInstrumentBrand(brand);
    return OK;
}

// Copies exactly NUMBER_SIZE bytes whatever they contain, so the caller must supply a full-size
// buffer and not just a short C string.
int NxConfSsi::setSerialNumber(unsigned char const* number)
{
    std::memcpy(m_serialNumber, number, NUMBER_SIZE);
    emit newSerialNumber(m_serialNumber);
    return OK;
}

int NxConfSsi::setWarrantyNumber(unsigned char const* number)
{
    std::memcpy(m_warrantyNumber, number, NUMBER_SIZE);
    emit newWarrantyNumber(m_warrantyNumber);
    return OK;
}

int NxConfSsi::setFirmwareVersion(NxSoftwareVersioning version)
{
    m_firmwareVersion = version;
    emit newFirmwareVersion(m_firmwareVersion);
    return OK;
}

// Accepts 0 to 15; 16 is refused with INVALID before anything is stored.
int NxConfSsi::setMeasurementBoardVersion(unsigned char version)
{
    if (version > 15)
        return INVALID;
    m_measurementBoardVersion = version;
    emit newMeasurementBoardVersion(version);
    return OK;
}

int NxConfSsi::setMainBoardVersion(unsigned char version)
{
    if (version > 15)
        return INVALID;
    m_mainBoardVersion = version;
    emit newMainBoardVersion(version);
    return OK;
}

int NxConfSsi::setFpgaVersion(NxSoftwareVersioning version)
{
    m_fpgaVersion = version;
    emit newFpgaVersion(m_fpgaVersion);
    return OK;
}

int NxConfSsi::setNxappVersion(NxSoftwareVersioning version)
{
    m_nxappVersion = version;
    emit newNxappVersion(m_nxappVersion);
    return OK;
}

int NxConfSsi::setHpsVersion(NxSoftwareVersioning version)
{
    m_hpsVersion = version;
    emit newHpsVersion(m_hpsVersion);
    return OK;
}

// Only the two codes 0 and 1 are accepted.
int NxConfSsi::setBatteryType(unsigned char type)
{
    if (type > 1)
        return INVALID;
    m_batteryType = type;
    emit newBatteryType(type);
    return OK;
}

int NxConfSsi::setAdjustmentDate(Nx::NxAdvancedTimeSpec date)
{
    m_adjustmentDate = date;
    emit newCalDate(m_adjustmentDate);
    return OK;
}

int NxConfSsi::setNextAdjustmentDate(Nx::NxAdvancedTimeSpec date)
{
    m_nextAdjustmentDate = date;
    emit newNextCalDate(m_nextAdjustmentDate);
    return OK;
}

// Unlike the setters above, this one and those for the ids and coefficients send no signal.
int NxConfSsi::setAjustementSite(unsigned short const& site)
{
    m_adjustmentSite = site;
    return OK;
}

int NxConfSsi::setSubsidiaryId(unsigned char const& id)
{
    m_subsidiaryId = id;
    return OK;
}

int NxConfSsi::setFabricationId(unsigned char const& id)
{
    m_fabricationId = id;
    return OK;
}

int NxConfSsi::setTypeId(unsigned char const& id)
{
    if (id > 1)
        return INVALID;
    m_typeId = id;
    return OK;
}

int NxConfSsi::setCoeffs(QList<QVariant> const& coeffs)
{
    // Equal lists are left alone. An empty list is accepted here, while the document reader
    // refuses one.
    if (coeffs != m_coeffs)
        m_coeffs = coeffs;
    return OK;
}

// The buffer must hold NUMBER_SIZE bytes. No terminator is added, so use serialNumberText when a
// string is wanted.
void NxConfSsi::getSerialNumber(unsigned char* out) const
{
    std::memcpy(out, m_serialNumber, NUMBER_SIZE);
}

void NxConfSsi::getWarrantyNumber(unsigned char* out) const
{
    std::memcpy(out, m_warrantyNumber, NUMBER_SIZE);
}

QString NxConfSsi::serialNumberText() const
{
    // Ends at the first zero byte, so the padding does not show up in the text.
    return QString::fromLatin1(numberBytes(m_serialNumber));
}

QString NxConfSsi::warrantyNumberText() const
{
    return QString::fromLatin1(numberBytes(m_warrantyNumber));
}

// ---- copy and comparison --------------------------------------------------------

NxConfSsi& NxConfSsi::operator=(NxConfSsi const& other)
{
    // Also keeps the byte copies below from being handed the same memory as source and
    // destination.
    if (this == &other)
        return *this;
    // Going through the setters sends the signal of each field that has one. Their results are not
    // used: a value that a setter refuses is not taken over and the present one stays.
    setInstrumentModel(other.m_instrumentModel);
    setInstrumentBrand(other.m_instrumentBrand);
    setSerialNumber(other.m_serialNumber);
    setWarrantyNumber(other.m_warrantyNumber);
    setFirmwareVersion(other.m_firmwareVersion);
    setMeasurementBoardVersion(other.m_measurementBoardVersion);
    setMainBoardVersion(other.m_mainBoardVersion);
    setFpgaVersion(other.m_fpgaVersion);
    setNxappVersion(other.m_nxappVersion);
    setHpsVersion(other.m_hpsVersion);
    setBatteryType(other.m_batteryType);
    setAdjustmentDate(other.m_adjustmentDate);
    setNextAdjustmentDate(other.m_nextAdjustmentDate);
    setAjustementSite(other.m_adjustmentSite);
    setCoeffs(other.m_coeffs);
    setFabricationId(other.m_fabricationId);
    setSubsidiaryId(other.m_subsidiaryId);
    setTypeId(other.m_typeId);
    // Sent last, when all fields are in place; a listener that needs several fields together
    // should use this signal and not the single ones, which arrive while the copy is half done.
    emit newConfigSsi();
    return *this;
}

bool operator==(NxConfSsi const& a, NxConfSsi const& b)
{
    // The two numbers are compared as texts up to their first zero byte, so leftover bytes behind
    // the end do not make two identities differ. The other fields are compared directly.
    return a.m_instrumentModel == b.m_instrumentModel && a.m_instrumentBrand == b.m_instrumentBrand &&
           numberBytes(a.m_serialNumber) == numberBytes(b.m_serialNumber) &&
           numberBytes(a.m_warrantyNumber) == numberBytes(b.m_warrantyNumber) &&
           a.m_firmwareVersion == b.m_firmwareVersion && a.m_measurementBoardVersion == b.m_measurementBoardVersion &&
           a.m_mainBoardVersion == b.m_mainBoardVersion && a.m_fpgaVersion == b.m_fpgaVersion &&
           a.m_nxappVersion == b.m_nxappVersion && a.m_hpsVersion == b.m_hpsVersion &&
           a.m_batteryType == b.m_batteryType && a.m_adjustmentSite == b.m_adjustmentSite &&
           a.m_adjustmentDate == b.m_adjustmentDate && a.m_nextAdjustmentDate == b.m_nextAdjustmentDate &&
           a.m_subsidiaryId == b.m_subsidiaryId && a.m_fabricationId == b.m_fabricationId && a.m_typeId == b.m_typeId &&
           a.m_coeffs == b.m_coeffs;
}

bool operator!=(NxConfSsi const& a, NxConfSsi const& b)
{
    return !(a == b);
}

// ---- document ---------------------------------------------------------------------

int NxConfSsi::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

// Two full checks come before any field is changed: first that every key is present, then that
// each holds an object. A missing key is therefore reported even if an earlier key has the wrong
// kind. After that the first reader that refuses ends the run, and the fields read before it keep
// their new values at this level.
int NxConfSsi::_read(QJsonObject const& json)
{
    for (const QString* key : tc_c_readOrder)
        if (!json.contains(*key))
            return MISSING;
    for (const QString* key : tc_c_readOrder)
        if (!json.value(*key).isObject())
            return WRONG_TYPE;

    using Reader = int (NxConfSsi::*)(QJsonObject const&);
    // Entry i reads the key at position i of tc_c_readOrder, so a field must be added or moved in
    // both tables together.
    static const Reader readers[] = {&NxConfSsi::readInstrumentModel,  &NxConfSsi::readInsrumenttBrand,
                                     &NxConfSsi::readSerialNumber,     &NxConfSsi::readWarrantyNumber,
                                     &NxConfSsi::readFirmwareVersion,  &NxConfSsi::readMeasurementBoardVersion,
                                     &NxConfSsi::readMainBoardVersion, &NxConfSsi::readFpgaVersion,
                                     &NxConfSsi::readNxappVersion,     &NxConfSsi::readHpsVersion,
                                     &NxConfSsi::readBatteryType,      &NxConfSsi::readAdjustementSite,
                                     &NxConfSsi::readAdjustmentDate,   &NxConfSsi::readNextAdjustmentDate,
                                     &NxConfSsi::readSubsidiaryId,     &NxConfSsi::readFabricationId,
                                     &NxConfSsi::readTypeId,           &NxConfSsi::readAdjustementCoeffs};
    // Compares only the number of entries. Two entries swapped in one table would still compile
    // and feed a reader the wrong object.
    static_assert(sizeof(readers) / sizeof(readers[0]) == sizeof(tc_c_readOrder) / sizeof(tc_c_readOrder[0]));
    for (size_t i = 0; i < sizeof(readers) / sizeof(readers[0]); ++i) {
        // Taken out of the table first: GCC's bounds check misreads an indexed member-pointer call.
        const Reader reader = readers[i];
        const int rc = (this->*reader)(json.value(*tc_c_readOrder[i]).toObject());
        if (rc != OK)
            return rc;
    }
    return OK;
}

// Each call adds one key of its own, and together they cover every key that _read demands.
// QJsonObject keeps its keys sorted, so the order of the calls does not show in the document.
void NxConfSsi::write(QJsonObject& json) const
{
    writeInstrumentModel(json);
    writeInstrumentBrand(json);
    writeSerialNumber(json);
    writeWarrantyNumber(json);
    writeFirmwareVersion(json);
    writeMeasurementBoardVersion(json);
    writeMainBoardVersion(json);
    writeFpgaVersion(json);
    writeNxappVersion(json);
    writeHpsVersion(json);
    writeBatteryType(json);
    writeAdjustmentDate(json);
    writeNextAdjustmentDate(json);
    writeFabricationId(json);
    writeSubsidiaryId(json);
    writeTypeId(json);
    writeAdjustementSite(json);
    writeAdjustementCoeffs(json);
}

int NxConfSsi::readInstrumentModel(QJsonObject const& json)
{
    return withText(json, [this](QString const& text) {
        bool ok = false;
        // The text is hexadecimal, the counterpart of writeInstrumentModel: "1a2b" gives 6699.
        // Text that does not parse is answered with the same code as an absent value.
        const int model = text.toInt(&ok, 16);
        return ok ? setInstrumentModel(NxCtx::NxModel(model)) : MISSING;
    });
}

int NxConfSsi::readInsrumenttBrand(QJsonObject const& json)
{
    return withText(json, [this](QString const& text) {
        // The brand travels as its name, and its position in the table is what gets stored. An
        // unknown name is INVALID and leaves the field as it was; a known one is stored without
        // the setter's signal.
        const int index = tableIndex(tpc_g_brand, text);
        if (index < 0)
            return INVALID;
        m_instrumentBrand = uint8_t(index);
        return OK;
    });
}

int NxConfSsi::readSerialNumber(QJsonObject const& json)
{
    return withText(json, [this](QString const& text) {
        // The padded local buffer is needed because setSerialNumber reads NUMBER_SIZE bytes, more
        // than a short text would provide.
        unsigned char number[NUMBER_SIZE];
        setNumber(number, text.toUtf8());
        return setSerialNumber(number);
    });
}

int NxConfSsi::readWarrantyNumber(QJsonObject const& json)
{
    return withText(json, [this](QString const& text) {
        unsigned char number[NUMBER_SIZE];
        setNumber(number, text.toUtf8());
        return setWarrantyNumber(number);
    });
}

int NxConfSsi::readFirmwareVersion(QJsonObject const& json)
{
    // The version object reads the entry itself and its result is passed on. No setter is
    // involved, so newFirmwareVersion is not sent.
    return m_firmwareVersion.deserialize(json);
}

int NxConfSsi::readMeasurementBoardVersion(QJsonObject const& json)
{
    return withNumber(json, [this](long long n) {
        // Keeps the low 8 bits, so 258 is stored as 2. The field is written directly, without the
        // setter's signal.
        m_measurementBoardVersion = uint8_t(n);
        return OK;
    });
}

int NxConfSsi::readMainBoardVersion(QJsonObject const& json)
{
    return withNumber(json, [this](long long n) {
        m_mainBoardVersion = uint8_t(n);
        return OK;
    });
}

int NxConfSsi::readFpgaVersion(QJsonObject const& json)
{
    return m_fpgaVersion.deserialize(json);
}

int NxConfSsi::readNxappVersion(QJsonObject const& json)
{
    return m_nxappVersion.deserialize(json);
}

int NxConfSsi::readHpsVersion(QJsonObject const& json)
{
    return m_hpsVersion.deserialize(json);
}

int NxConfSsi::readBatteryType(QJsonObject const& json)
{
    return withText(json, [this](QString const& text) {
        const int index = tableIndex(tpc_g_batteryChemistry, text);
        // An unknown battery name gives KEY_MISSING, where an unknown brand gives INVALID; callers
        // that look at the code will see the difference.
        if (index < 0)
            return MISSING;
        m_batteryType = uint8_t(index);
        return OK;
    });
}

int NxConfSsi::readAdjustmentDate(QJsonObject const& json)
{
    // Read into a local first, so a refused entry leaves the stored date as it was and sends no
    // signal.
    Nx::NxAdvancedTimeSpec date;
    const int rc = date.read(json);
    return rc != OK ? rc : setAdjustmentDate(date);
}

int NxConfSsi::readNextAdjustmentDate(QJsonObject const& json)
{
    Nx::NxAdvancedTimeSpec date;
    const int rc = date.read(json);
    return rc != OK ? rc : setNextAdjustmentDate(date);
}

int NxConfSsi::readAdjustementSite(QJsonObject const& json)
{
    // Cut to 16 bits before it is stored: 65537 becomes 1.
    return withNumber(json, [this](long long n) { return setAjustementSite(uint16_t(n)); });
}

int NxConfSsi::readSubsidiaryId(QJsonObject const& json)
{
    return withNumber(json, [this](long long n) { return setSubsidiaryId(uint8_t(n)); });
}

int NxConfSsi::readFabricationId(QJsonObject const& json)
{
    return withNumber(json, [this](long long n) { return setFabricationId(uint8_t(n)); });
}

int NxConfSsi::readTypeId(QJsonObject const& json)
{
    // The number is cut to 8 bits before the setter checks it, so 2 is refused but 256 arrives as
    // 0 and is accepted.
    return withNumber(json, [this](long long n) { return setTypeId(uint8_t(n)); });
}

int NxConfSsi::readAdjustementCoeffs(QJsonObject const& json)
{
    const QJsonValue value = json.value(K_VALUE);
    // An empty list is treated like an absent one, and the coefficients in place are kept.
    if (!value.isArray() || value.toArray().isEmpty())
        return MISSING;
    QList<QVariant> list;
    bool lastValid = false;
    int rc = OK;
    for (QJsonValue const& element : value.toArray()) {
        if (element.isString()) {
            const QString text = element.toString();
            // Entries look like "Coef0:-12". The part before the colon is not evaluated: the
            // position in the list comes from the order of the entries, not from the number in the
            // name.
            const int colon = text.lastIndexOf(QLatin1Char(':'));
            // Requires at least one character after the colon. In "Coef0:-12" the colon is at 5
            // and the size is 9, so "-12" is parsed; in "Coef0:" the size is 6 and nothing is
            // appended.
            if (colon >= 0 && colon + 1 < text.size()) {
                bool ok = false;
                const int n = text.mid(colon + 1).toInt(&ok, 10);
                list.append(ok ? n : 0);
                lastValid = ok;
            }
        }
        if (lastValid) {
            setCoeffs(list);
            rc = OK;
        } else {
            rc = WRONG_TYPE;
        }
    }
    return rc;
}

void NxConfSsi::writeInstrumentModel(QJsonObject& json) const
{
    // Base 16 has to stay in step with readInstrumentModel, which parses the text with the same
    // base.
    putEntry(json, K_MODEL, "UnicodeString", QString::number(m_instrumentModel, 16));
}

void NxConfSsi::writeInstrumentBrand(QJsonObject& json) const
{
    // A brand code without a name of its own (the start-up fill stores the EEPROM's
    // code unchecked) is one of the maker's own brands.
    putChoice(json, K_BRAND, tpc_g_brand, m_instrumentBrand < 2 ? m_instrumentBrand : 0);
}

void NxConfSsi::writeSerialNumber(QJsonObject& json) const
{
    putEntry(json, K_SERIAL, "UnicodeString", serialNumberText());
}

void NxConfSsi::writeWarrantyNumber(QJsonObject& json) const
{
    putEntry(json, K_WARRANTY, "UnicodeString", warrantyNumberText());
}

void NxConfSsi::writeFirmwareVersion(QJsonObject& json) const
{
    putSerialized(json, K_FIRMWARE, m_firmwareVersion);
}

void NxConfSsi::writeMeasurementBoardVersion(QJsonObject& json) const
{
    putEntry(json, K_MEASBOARD, "uint8", int(m_measurementBoardVersion));
}

void NxConfSsi::writeMainBoardVersion(QJsonObject& json) const
{
    putEntry(json, K_MAINBOARD, "uint8", int(m_mainBoardVersion));
}

void NxConfSsi::writeFpgaVersion(QJsonObject& json) const
{
    putSerialized(json, K_FPGA, m_fpgaVersion);
}

void NxConfSsi::writeNxappVersion(QJsonObject& json) const
{
    putSerialized(json, K_NXAPP, m_nxappVersion);
}

void NxConfSsi::writeHpsVersion(QJsonObject& json) const
{
    putSerialized(json, K_HPS, m_hpsVersion);
}

void NxConfSsi::writeBatteryType(QJsonObject& json) const
{
    // Masking with 1 keeps the table index at 0 or 1 whatever the field holds.
    putChoice(json, K_BATTERY, tpc_g_batteryChemistry, m_batteryType & 1);
}

void NxConfSsi::writeAdjustmentDate(QJsonObject& json) const
{
    putSerialized(json, K_DATE, m_adjustmentDate);
}

void NxConfSsi::writeNextAdjustmentDate(QJsonObject& json) const
{
    putSerialized(json, K_NEXTDATE, m_nextAdjustmentDate);
}

void NxConfSsi::writeAdjustementSite(QJsonObject& json) const
{
    putEntry(json, K_SITE, "uint16", int(m_adjustmentSite));
}

void NxConfSsi::writeSubsidiaryId(QJsonObject& json) const
{
    putEntry(json, K_SUBSIDIARY, "uint8", int(m_subsidiaryId));
}

void NxConfSsi::writeFabricationId(QJsonObject& json) const
{
    putEntry(json, K_FABRICATION, "uint8", int(m_fabricationId));
}

void NxConfSsi::writeTypeId(QJsonObject& json) const
{
    putEntry(json, K_TYPE, "uint8", int(m_typeId));
}

void NxConfSsi::writeAdjustementCoeffs(QJsonObject& json) const
{
    // Coefficients 100 and -5 become "Coef0:100" and "Coef1:-5", the form readAdjustementCoeffs
    // takes apart. Each is narrowed to 32 bits. The entry carries only Value, with no description,
    // so putEntry is not used.
    QJsonArray texts;
    for (int i = 0; i < m_coeffs.size(); ++i)
        texts.append(QStringLiteral("Coef%1:%2").arg(i).arg(qint32(m_coeffs.at(i).toLongLong())));
    QJsonObject entry;
    entry.insert(K_VALUE, texts);
    json.insert(K_COEFFS, entry);
}

// ---- start-up fill ------------------------------------------------------------------

bool NxConfSsi::initConfigSsi()
{
    return initConfigSsi(NxSsiSources::installed());
}

// Fills the section from the sources in three stages: identity, battery type, adjustment data. A
// gap in the identity stage ends only that stage, while a failure in the other two returns false
// at once. Whatever was stored before a failure stays. True therefore means that battery,
// adjustment data and ids were complete, and not that every identity field was filled.
bool NxConfSsi::initConfigSsi(NxSsiSources const& sources)
{
    QMap<QString, QVariant> revisions, software, identity, adjustment;
    if (!request(sources.revisions, revisions)) {
        // The revisions get one second chance after a second. A source set can bring its own pause
        // to replace the blocking sleep. The second result is not tested: if it fails too, the map
        // is empty and the lookups below find nothing.
        if (sources.pause)
            sources.pause(1000);
        else
            QThread::msleep(1000);
        request(sources.revisions, revisions);
    }
    request(sources.softwareVersions, software);
    const bool identityRead = request(sources.identity, identity);
    request(sources.adjustment, adjustment);

    // The identity part follows the identity record's own validity: an instrument
    // whose measurement board is blank still knows what it is.
    if (identityRead && identity.value(QStringLiteral("CRC")).toBool()) {
        // A lambda called on the spot, so that return leaves just this stage and the battery is
        // still read. The entries are taken in a fixed order, and the first one missing keeps all
        // later fields at their previous values.
        [&] {
            QString text;
            long long n = 0;
            bool ok = false;
            if (!textEntry(identity, "Model", text))
                return;
            // Hexadecimal and limited to 16 bits: "ffff" is accepted, "10000" is not and ends the
            // stage.
            const ushort model = text.toUShort(&ok, 16);
            if (!ok)
                return;
            m_instrumentModel = model;
            if (!integerEntry(identity, "Brand", n))
                return;
            m_instrumentBrand = uint8_t(n);
            // An empty number counts as missing, so it neither wipes the stored one nor lets the
            // stage go on.
            if (!textEntry(identity, "SerialNumber", text) || text.isEmpty())
                return;
            setNumber(m_serialNumber, text.toUtf8());
            if (!textEntry(identity, "WarrantyNumber", text) || text.isEmpty())
                return;
            setNumber(m_warrantyNumber, text.toUtf8());
            // From here on the entries come from the software and revision records. If either
            // request failed its map is empty, and the stage stops at the first lookup in it.
            if (!textEntry(software, "BSP", text))
                return;
            m_firmwareVersion.setVersion(text);
            if (!integerEntry(revisions, "MESURE_CARD", n))
                return;
            m_measurementBoardVersion = uint8_t(n);
            if (!integerEntry(revisions, "SOM", n))
                return;
            m_mainBoardVersion = uint8_t(n);
            if (!textEntry(revisions, "FPGA", text))
                return;
            m_fpgaVersion.setVersion(text);
            if (!textEntry(software, "NxApp", text))
                return;
            m_nxappVersion.setVersion(text);
            if (!textEntry(revisions, "HPS", text))
                return;
            m_hpsVersion.setVersion(text);
        }();
    } else {
        NX_WARN(confSsiLogger, "instrument identity record not available");
    }

    unsigned int battery = 0;
    // Zero from readRegister means success. A failure returns before the adjustment data is looked
    // at, so those fields keep their previous values.
    if (!sources.readRegister || sources.readRegister(BATTERY_REGISTER, &battery) != 0) {
        NX_ERROR(confSsiLogger, "battery type register {} could not be read", BATTERY_REGISTER);
        return false;
    }
    // The type is bit 1 of the register: 2 and 3 give 1, while 0 and 1 give 0.
    m_batteryType = uint8_t((battery >> 1) & 1);

    long long n = 0;
    if (!integerEntry(adjustment, "AdjustementSite", n))
        return false;
    m_adjustmentSite = uint16_t(n);
    // The range is checked before the multiplication by 1000000000 below: the largest value
    // allowed, 4294967295, gives about 4.29e18 and fits a signed 64-bit integer, where an
    // unchecked one could overflow.
    if (!integerEntry(adjustment, "AdjustementDate", n) || n < 0 || n > 0xFFFFFFFFLL)
        return false;
    m_adjustmentDate = Nx::NxAdvancedTimeSpec(n * 1000000000LL, 0LL);
    if (!integerEntry(adjustment, "NextAdjustementDate", n) || n < 0 || n > 0xFFFFFFFFLL)
        return false;
    m_nextAdjustmentDate = Nx::NxAdvancedTimeSpec(n * 1000000000LL, 0LL);
    // The three ids come from the identity record but are read outside its CRC condition. If that
    // record could not be fetched, its map is empty and the fill returns false here at the latest.
    if (!integerEntry(identity, "Subsidiary", n))
        return false;
    m_subsidiaryId = uint8_t(n);
    if (!integerEntry(identity, "Fabrication", n))
        return false;
    m_fabricationId = uint8_t(n);
    if (!integerEntry(identity, "Type", n))
        return false;
    m_typeId = uint8_t(n);
    const auto coefficients = adjustment.constFind(QStringLiteral("AdjustementCoefficients"));
    if (coefficients == adjustment.constEnd())
        return false;
    // Converted into a local list first, so coefficients that cannot be converted leave the stored
    // ones alone.
    QList<QVariant> list;
    if (!adjustmentCoefficientList(*coefficients, list))
        return false;
    m_coeffs = list;
    // An empty list is stored too, but the fill then reports false.
    return !m_coeffs.isEmpty();
}

} // namespace NxConf
