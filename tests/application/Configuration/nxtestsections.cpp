/*
 * Two settings sections whose setters check a value and then hand it to NxSection::store() with a
 * lambda that emits the matching signal. In _read(), NxSettingReader gets lambdas that call those
 * same setters, so a stored value meets the same limits as a direct call. write() sends the fields
 * out through NxSettingWriter under the key constants that _read() uses, with descriptions that
 * repeat the setters' limits.
 */
#include "nxtestsections.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

#include <QRegularExpression>

namespace NxTest {

using NxConf::NxSection;
using NxConf::NxSettingDescription;
using NxConf::NxSettingReader;
using NxConf::NxSettingWriter;

namespace {
const QString FREQ = QStringLiteral("NominalFrequency");
const QString PH_N = QStringLiteral("NominalPhaseToNeutralVoltage");
const QString PH_PH = QStringLiteral("NominalPhaseToPhaseVoltage");

// Describes both voltages for write(). Its bounds repeat those of validVoltage(); change the two
// together, or the written description will promise a range the setters refuse.
NxSettingDescription voltage()
{
    return NxSettingDescription().format("uint32").minimum(50u).maximum(650000u).unit("V");
}

bool validVoltage(unsigned v) { return v >= 50 && v <= 650000; }
} // namespace

NominalSection::NominalSection(QObject* parent) : QObject(parent) {}

// Copies the fields directly, without the setters, so no signal is emitted. QObject itself can't
// be copied, so the base is built afresh from parent.
NominalSection::NominalSection(const NominalSection& other, QObject* parent)
    : QObject(parent), m_frequency(other.m_frequency), m_nominalV(other.m_nominalV), m_nominalU(other.m_nominalU)
{
}

NominalSection& NominalSection::operator=(const NominalSection& other)
{
    // Assignment goes through the setters, so objects connected to this section can hear of the
    // new values; parent and connections stay as they were. The status codes can be dropped
    // because other's fields are defaults or passed the same checks.
    setFrequency(other.m_frequency);
    setNominalV(other.m_nominalV);
    setNominalU(other.m_nominalU);
    return *this;
}

int NominalSection::setFrequency(NxConf::NxNominalFreq value)
{
    // Value 0 means no frequency chosen and is refused. With lastValue() at 2, the accepted values
    // are 1 (50 Hz) and 2 (60 Hz).
    if (value.value() < 1 || value.value() > NxConf::NxNominalFreq::lastValue())
        return NxSection::INVALID;
    return NxSection::store(m_frequency, value, [this](NxConf::NxNominalFreq v) { emit newFrequency(v); });
}

int NominalSection::setNominalV(unsigned value)
{
    // Both ends count: 50 and 650000 are taken, 49 and 650001 return INVALID and leave the field
    // as it was.
    if (!validVoltage(value))
        return NxSection::INVALID;
    return NxSection::store(m_nominalV, value, [this](unsigned v) { emit newNominalV(v); });
}

int NominalSection::setNominalU(unsigned value)
{
    if (!validVoltage(value))
        return NxSection::INVALID;
    return NxSection::store(m_nominalU, value, [this](unsigned v) { emit newNominalU(v); });
}

int NominalSection::read(QJsonObject const& json) { return NxSection::read(*this, json); }

int NominalSection::_read(QJsonObject const& json)
{
    // The list names the keys this section knows; a new setting needs an entry here, a call in the
    // chain below and a line in write(). Each lambda returns its setter's status to the reader.
    NxSettingReader in(json, {FREQ, PH_N, PH_PH});
    in.enumeration<NxConf::NxNominalFreq>(FREQ, [this](NxConf::NxNominalFreq v) { return setFrequency(v); })
        .unsignedInteger(PH_N, [this](quint32 v) { return setNominalV(v); })
        .unsignedInteger(PH_PH, [this](quint32 v) { return setNominalU(v); });
    return in.result();
}

void NominalSection::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.enumeration(FREQ, m_frequency);
    out.integer(PH_N, m_nominalV, voltage());
    out.integer(PH_PH, m_nominalU, voltage());
}

namespace {
const QString LIMIT = QStringLiteral("Limit");
const QString STEP = QStringLiteral("Step");
const QString ENABLED = QStringLiteral("Enabled");
const QString NAME = QStringLiteral("Name");
const QString TAGS = QStringLiteral("Tags");
const QString NAME_CHARS = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
} // namespace

MiscSection::MiscSection(QObject* parent) : QObject(parent) {}

MiscSection& MiscSection::operator=(const MiscSection& other)
{
    setLimit(other.m_limit);
    setStep(other.m_step);
    setEnabled(other.m_enabled);
    setName(other.m_name);
    setTags(other.m_tags);
    return *this;
}

int MiscSection::setLimit(float value)
{
    // Written as a negated range so that NaN is refused too: its comparisons are false, which
    // makes the whole condition true.
    if (!(value >= 0.05f && value <= 9999.9f))
        return NxSection::INVALID;
    return NxSection::store(m_limit, value, [this](float v) { emit newLimit(v); });
}

int MiscSection::setStep(float value)
{
    // Exact comparison works here because 0.5, 1 and 2 have exact binary forms. NaN differs from
    // all three and is refused.
    if (value != 0.5f && value != 1.0f && value != 2.0f)
        return NxSection::INVALID;
    return NxSection::store(m_step, value, [this](float v) { emit newStep(v); });
}

int MiscSection::setEnabled(bool value)
{
    return NxSection::store(m_enabled, value, [this](bool v) { emit newEnabled(v); }, true);
}

int MiscSection::setName(const QString& value)
{
    if (value.isEmpty() || value.size() > 8)
        return NxSection::INVALID;
    // The search is case-sensitive, so "USER1" passes and "User1" is refused at its "s".
    for (const QChar c : value)
        if (!NAME_CHARS.contains(c))
            return NxSection::INVALID;
    return NxSection::store(m_name, value, [this](const QString& v) { emit newName(v); });
}

int MiscSection::setTags(const QJsonArray& value)
{
    // There is no check here: an array of any content or length goes to store().
    return NxSection::store(m_tags, value, [this](const QJsonArray& v) { emit newTags(v); });
}

int MiscSection::read(QJsonObject const& json) { return NxSection::read(*this, json); }

int MiscSection::_read(QJsonObject const& json)
{
    NxSettingReader in(json, {LIMIT, STEP, ENABLED, NAME, TAGS});
    in.real(LIMIT, [this](float v) { return setLimit(v); })
        .decimal(STEP, [this](float v) { return setStep(v); })
        .flag(ENABLED, [this](bool v) { return setEnabled(v); })
        .text(NAME, [this](const QString& v) { return setName(v); })
        .list(TAGS, [this](const QJsonArray& v) { return setTags(v); });
    return in.result();
}

void MiscSection::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.real(LIMIT, m_limit, NxSettingDescription().format("float").minimum(0.05f).maximum(9999.9f).unit("A"));
    // The step is written as text, "0.5", "1" or "2", which _read() takes back through decimal()
    // rather than real().
    out.decimal(STEP, QString::number(double(m_step)));
    out.flag(ENABLED, m_enabled, NxSettingDescription().format("Boolean"));
    // The length 8 repeats the limit in setName(), while the character set is the shared constant
    // and can't drift from it.
    out.text(NAME, m_name,
             NxSettingDescription().format("UnicodeString").maxNbChar(8).allowedChars(NAME_CHARS));
    out.list(TAGS, m_tags);
}

} // namespace NxTest
