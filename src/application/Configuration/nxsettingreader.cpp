/*
 * Reads settings, each an object with a "Value" member, out of JSON and hands the values to setter
 * callbacks. NxSettingReader keeps the first nonzero code and runs no further setter after it.
 * NxLenientReader skips absent or wrongly typed values and turns a setter's refusal into a logged,
 * counted omission, unless strict reading is active. Strictness and counting are scopes held in
 * thread-local variables; each scope restores the outer one when it ends, so scopes must end in
 * reverse order on the thread that opened them.
 */
#include "Configuration/nxsettingreader.h"

#include "Common/nxlog.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace NxConf {

namespace {
const QString VALUE = QStringLiteral("Value");
const auto settingReaderLogger = NX_LOGGER("NxSettingReader");
thread_local bool l_g_strictReading = false;
thread_local NxLeftOutValues* l_g_leftOut = nullptr;
} // namespace

NxSettingReader::NxSettingReader(const QJsonObject& json, const QStringList& keys) : m_json(json)
{
    // All keys present, then all objects, before any setter runs.
    for (const QString& key : keys)
        if (!json.contains(key)) {
            m_result = 1;
            return;
        }
    // A missing key takes precedence: with one key absent and another not an object, the result is
    // 1, not 4.
    for (const QString& key : keys)
        if (!json.value(key).isObject()) {
            m_result = 4;
            return;
        }
}

qint32 NxSettingReader::toInt32(const QJsonValue& number)
{
    // Fractions and values out of range give 0 instead of being rounded or clamped: 2.5 becomes 0.
    // The range test must come before the cast, because casting a double that does not fit is
    // undefined behaviour.
    const double d = number.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < double(std::numeric_limits<qint32>::min()) ||
        d > double(std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(d);
}

quint32 NxSettingReader::toUInt32(const QJsonValue& number)
{
    // As for the signed form, what does not fit gives 0: both -1 and 4294967296 do.
    const double d = number.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < 0.0 || d > double(std::numeric_limits<quint32>::max()))
        return 0;
    return static_cast<quint32>(d);
}

int NxSettingReader::toEnumeration(const QJsonValue& number, int count)
{
    // Keeps the low 16 bits as a signed number: 65538 becomes 2, while 65535 becomes -1 and falls
    // back to 1. The setter therefore sees a value the document did not hold, not an error.
    const auto cut = static_cast<int16_t>(static_cast<uint16_t>(static_cast<quint32>(toInt32(number)) & 0xFFFFu));
    return cut >= 1 && cut <= count ? cut : 1;
}

QJsonValue NxSettingReader::value(const QString& key)
{
    // After a failure nothing more is looked up, so the first code survives the rest of a chain.
    if (m_result != 0)
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue member = m_json.value(key);
    if (member.isUndefined()) {
        m_result = 1;
        return QJsonValue(QJsonValue::Undefined);
    }
    const QJsonObject setting = member.toObject();
    if (!member.isObject() || !setting.contains(VALUE)) {
        m_result = 4;
        return QJsonValue(QJsonValue::Undefined);
    }
    return setting.value(VALUE);
}

void NxSettingReader::fail(int code)
{
    // A later code never replaces the first, and passing 0 changes nothing.
    if (m_result == 0)
        m_result = code;
}

QJsonValue NxSettingReader::take(const QString& key, QJsonValue::Type type)
{
    const QJsonValue v = value(key);
    if (m_result != 0)
        return QJsonValue(QJsonValue::Undefined);
    // There is no conversion between JSON types: the text "5" is refused where a number is
    // expected.
    if (v.type() != type) {
        m_result = 4;
        return QJsonValue(QJsonValue::Undefined);
    }
    return v;
}

NxSettingReader& NxSettingReader::apply(int setterResult)
{
    fail(setterResult);
    return *this;
}

NxSettingReader& NxSettingReader::enumeration(const QString& key, int count, const std::function<int(int)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::Double);
    return ok() ? apply(setter(toEnumeration(v, count))) : *this;
}

NxSettingReader& NxSettingReader::integer(const QString& key, const std::function<int(qint32)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::Double);
    return ok() ? apply(setter(toInt32(v))) : *this;
}

NxSettingReader& NxSettingReader::unsignedInteger(const QString& key, const std::function<int(quint32)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::Double);
    return ok() ? apply(setter(toUInt32(v))) : *this;
}

NxSettingReader& NxSettingReader::real(const QString& key, const std::function<int(float)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::Double);
    return ok() ? apply(setter(static_cast<float>(v.toDouble()))) : *this;
}

NxSettingReader& NxSettingReader::decimal(const QString& key, const std::function<int(float)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::String);
    if (!ok())
        return *this;
    bool parsed = false;
    // Text that does not parse reaches the setter as 0, which leaves the setter to accept or
    // refuse it. "1,5" is such a case, since QString::toFloat() expects a decimal point.
    const float f = v.toString().toFloat(&parsed);
    return apply(setter(parsed ? f : 0.0f));
}

NxSettingReader& NxSettingReader::flag(const QString& key, const std::function<int(bool)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::Bool);
    return ok() ? apply(setter(v.toBool())) : *this;
}

NxSettingReader& NxSettingReader::text(const QString& key, const std::function<int(const QString&)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::String);
    return ok() ? apply(setter(v.toString())) : *this;
}

NxSettingReader& NxSettingReader::list(const QString& key, const std::function<int(const QJsonArray&)>& setter)
{
    const QJsonValue v = take(key, QJsonValue::Array);
    return ok() ? apply(setter(v.toArray())) : *this;
}

NxLenientReader::NxLenientReader(const QJsonObject& json, const char* section) : m_json(json), m_section(section) {}

QJsonValue NxLenientReader::value(const QString& key) const
{
    // Absent or non-object members turn into empty objects, so the result is Undefined and the
    // callers' type tests skip the setting without an error.
    return m_json.value(key).toObject().value(VALUE);
}

NxLenientReader& NxLenientReader::applied(const QString& key, int setterResult)
{
    if (setterResult == 0 || m_result != 0)
        return *this;
    // leaveOut() answers 0 when the refusal is tolerated, so the chain goes on; under strict
    // reading the code stays and stops the setters that follow.
    m_result = leaveOut(m_section, key, setterResult);
    return *this;
}

int NxLenientReader::leaveOut(const char* section, const QString& key, int code, const char* instead)
{
    if (NxStrictReading::active())
        return code;
    // The value itself is not logged: it may be a pass phrase.
    NX_WARN(settingReaderLogger, "{}: \"{}\" of the document refused (code {}), {}", section, key, code, instead);
    NxLeftOutValues::note();
    return 0;
}

NxLenientReader& NxLenientReader::flag(const QString& key, const std::function<int(bool)>& setter)
{
    const QJsonValue v = value(key);
    if (!ok() || !v.isBool())
        return *this;
    return applied(key, setter(v.toBool()));
}

NxLenientReader& NxLenientReader::text(const QString& key, const std::function<int(const QString&)>& setter)
{
    const QJsonValue v = value(key);
    if (!ok() || !v.isString())
        return *this;
    return applied(key, setter(v.toString()));
}

// Remembering the outer state lets strict scopes nest: the end of an inner one leaves the outer
// one strict.
NxStrictReading::NxStrictReading() : m_outer(l_g_strictReading)
{
    l_g_strictReading = true;
}

NxStrictReading::~NxStrictReading()
{
    l_g_strictReading = m_outer;
}

bool NxStrictReading::active()
{
    return l_g_strictReading;
}

NxLeftOutValues::NxLeftOutValues() : m_outer(l_g_leftOut)
{
    l_g_leftOut = this;
}

NxLeftOutValues::~NxLeftOutValues()
{
    l_g_leftOut = m_outer;
    // Adds the inner count to the enclosing scope: 2 values left out inside and 1 outside make 3
    // there.
    if (m_outer != nullptr)
        m_outer->m_count += m_count;
}

void NxLeftOutValues::note()
{
    // With no scope open on this thread the omission is logged but not counted.
    if (l_g_leftOut != nullptr)
        ++l_g_leftOut->m_count;
}

} // namespace NxConf
