#pragma once

#include "ConfigurationEnums/nxenumtools.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>

namespace NxConf {

// The "Value" of key when present with the wanted type, else undefined.
inline QJsonValue settingValue(QJsonObject const& json, QString const& key, QJsonValue::Type type)
{
    const QJsonValue v = json.value(key).toObject().value(QStringLiteral("Value"));
    return v.type() == type ? v : QJsonValue(QJsonValue::Undefined);
}

// Reads the settings of one section from its JSON object, in the section's order,
// handing each "Value" to the section's setter. Result codes:
//   0 every setting accepted;
//   1 a key of the section is missing (checked for all keys before anything is set);
//   4 a key is not an object (also checked first), or its object has no "Value", or
//     "Value" has the wrong JSON type;
//   otherwise the first non-zero setter result; the remaining keys are not read.
// "_RO" members and unknown members are ignored.
//
//   NxSettingReader in(json, {"NominalFrequency", "NominalPhaseToNeutralVoltage"});
//   in.enumeration("NominalFrequency", 2, [this](int v) { return setNominalFreq(...); })
//     .unsignedInteger("NominalPhaseToNeutralVoltage", [this](quint32 v) { return setNominalV(v); });
//   return in.result();
class NxSettingReader {
public:
    NxSettingReader(const QJsonObject& json, const QStringList& keys);

    int result() const { return m_result; }
    bool ok() const { return m_result == 0; }

    // Number form; a value outside 1..count (after cutting to 16 bits) gives entry 1.
    NxSettingReader& enumeration(const QString& key, int count, const std::function<int(int)>& setter);
    // Enumeration wrapper (NxEnumTools) in number form, values 1..W::lastValue().
    template <typename W>
    NxSettingReader& enumeration(const QString& key, const std::function<int(W)>& setter)
    {
        return enumeration(key, W::lastValue(),
                           [&setter](int v) { return setter(W(static_cast<typename W::Enum>(v))); });
    }
    // A whole number within the 32-bit range, any other number gives 0.
    NxSettingReader& integer(const QString& key, const std::function<int(qint32)>& setter);
    NxSettingReader& unsignedInteger(const QString& key, const std::function<int(quint32)>& setter);
    // A number narrowed to a 32-bit float.
    NxSettingReader& real(const QString& key, const std::function<int(float)>& setter);
    // A decimal written as text; text that is not a number gives 0.
    NxSettingReader& decimal(const QString& key, const std::function<int(float)>& setter);
    NxSettingReader& flag(const QString& key, const std::function<int(bool)>& setter);
    NxSettingReader& text(const QString& key, const std::function<int(const QString&)>& setter);
    NxSettingReader& list(const QString& key, const std::function<int(const QJsonArray&)>& setter);

    // For a section's own forms: the "Value" of a key (undefined, with the result set
    // to 1 or 4, when there is none), and ending the reading with a code.
    QJsonValue value(const QString& key);
    void fail(int code);

    static qint32 toInt32(const QJsonValue& number);
    static quint32 toUInt32(const QJsonValue& number);
    static int toEnumeration(const QJsonValue& number, int count);

private:
    // The "Value" of key when reading goes on and it has the wanted type, else undefined.
    QJsonValue take(const QString& key, QJsonValue::Type type);
    NxSettingReader& apply(int setterResult);

    const QJsonObject& m_json;
    int m_result = 0;
};

// The reading of the sections whose document never fails to read (the network sections and
// the e-mail): a "Value" of the wanted type goes to its setter, anything else is skipped. A
// value the setter refuses is skipped too, with a warning: the section keeps what it held and
// the rest of the document is still read, so result() stays 0. Under an NxStrictReading of the
// calling thread a refusal ends the reading with the setter's code instead.
//
//   NxLenientReader in(json, metaObject()->className());
//   in.flag("DHCP", [this](bool v) { return setDhcp(v); })
//     .text("IpAddr", [this](const QString& v) { return setIpAddr(v); });
//   return in.result();
class NxLenientReader {
public:
    NxLenientReader(const QJsonObject& json, const char* section);

    int result() const { return m_result; }
    bool ok() const { return m_result == 0; }

    NxLenientReader& flag(const QString& key, const std::function<int(bool)>& setter);
    NxLenientReader& text(const QString& key, const std::function<int(const QString&)>& setter);
    // For a section's own conversion: the "Value" of key (undefined when there is none), and
    // what its setter answered for the value made of it.
    QJsonValue value(const QString& key) const;
    NxLenientReader& applied(const QString& key, int setterResult);

    // A value of section's document that is refused (code) and left out: logged with what
    // stands in its place and noted in the thread's NxLeftOutValues, 0 returned and the reading
    // goes on; under an NxStrictReading the code itself, which ends the reading.
    static int leaveOut(const char* section, const QString& key, int code,
                        const char* instead = "the previous value is kept");

private:
    const QJsonObject& m_json;
    const char* m_section;
    int m_result = 0;
};

// Kept alive around a section's read by a caller that must answer for every value of the
// document (a remote set-up, refused whole with an error): the lenient readers of this thread
// then end the reading at the first refused value, and the live section is left as it was.
class NxStrictReading {
public:
    NxStrictReading();
    ~NxStrictReading();
    NxStrictReading(const NxStrictReading&) = delete;
    NxStrictReading& operator=(const NxStrictReading&) = delete;

    static bool active();

private:
    bool m_outer;
};

// Kept alive around a reading by a caller that takes the rest of a document and must still
// say that values were left out of it (a remote client is told by an error): how many the
// lenient readings of this thread left out meanwhile.
class NxLeftOutValues {
public:
    NxLeftOutValues();
    ~NxLeftOutValues();
    NxLeftOutValues(const NxLeftOutValues&) = delete;
    NxLeftOutValues& operator=(const NxLeftOutValues&) = delete;

    int count() const { return m_count; }
    static void note();

private:
    NxLeftOutValues* m_outer;
    int m_count = 0;
};

} // namespace NxConf
