/*
 * Keeps the rank range of one harmonic or interharmonic series and moves it between memory and
 * JSON. Init sets the type with its defaults; the JSON key names and the upper rank limit follow
 * from that type, so it has to be in place before the rest is read or written. LoadFromJSON calls
 * Init itself and overwrites only what the document gives, and GetJSONValuesField writes the same
 * keys back.
 */
#include "Monitor/Profile/nxtrendsetupharmonicconfigurationelement.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_harmonicClassName = QStringLiteral("NxTrendSetupHarmonicConfigurationElement");

template <typename T> void harmonicLogInfo(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_harmonicClassName, format, value);
}

// A rank read from a document: above the limit or negative gives the limit.
quint32 harmonicRankOf(QJsonValue const& v, quint32 limit)
{
    // A negative rank gives the limit, not 0: with limit 126, both -1 and 127 become 126, while 0
    // stays 0.
    const qint32 n = NxConf::NxSettingReader::toInt32(v);
    return n < 0 || quint32(n) > limit ? limit : quint32(n);
}

} // namespace

NxTrendSetupHarmonicConfigurationElement::NxTrendSetupHarmonicConfigurationElement()
{
    Init(ThtNone);
    NxLogger::instance()->appendLog(tc_c_harmonicClassName);
}

void NxTrendSetupHarmonicConfigurationElement::Init(TrendHarmonicType t)
{
    m_thtType = t;
    m_firstHarmonic = 0;
    m_lastHarmonic = t == ThtUih || t == ThtVih || t == ThtAih ? 126 : 127;
    m_oddOnly = false;
    m_selected = false;
}

bool NxTrendSetupHarmonicConfigurationElement::operator==(NxTrendSetupHarmonicConfigurationElement const& o) const
{
    return m_thtType == o.m_thtType && m_firstHarmonic == o.m_firstHarmonic && m_lastHarmonic == o.m_lastHarmonic &&
           m_oddOnly == o.m_oddOnly && m_selected == o.m_selected;
}

bool NxTrendSetupHarmonicConfigurationElement::GetIsInterharmonic() const
{
    bool harmonic = false;
    bool interharmonic = false;
    GetIsHarmonicOrInterHarmonic(m_thtType, harmonic, interharmonic);
    return interharmonic;
}

// The result is one unbroken range: 3 to 10 merged with 20 to 30 gives 3 to 30, the gap included.
// Odd-only survives only if both sides have it, since otherwise the even ranks of one side would
// be lost. m_selected keeps its value.
void NxTrendSetupHarmonicConfigurationElement::AddToQuantities(NxTrendSetupHarmonicConfigurationElement const& other)
{
    if (other.m_thtType != m_thtType) {
        harmonicLogInfo("invalid provided trend configuration element {}", int(other.m_thtType));
        return;
    }
    if (!other.m_oddOnly)
        m_oddOnly = false;
    m_firstHarmonic = std::min(m_firstHarmonic, other.m_firstHarmonic);
    m_lastHarmonic = std::max(m_lastHarmonic, other.m_lastHarmonic);
}

void NxTrendSetupHarmonicConfigurationElement::LoadFromJSON(QJsonObject const& series, TrendHarmonicType t)
{
    // Init comes first because GetIsInterharmonic reads the type it sets, and because a key absent
    // from the document must leave a default, not an earlier value.
    Init(t);
    const bool inter = GetIsInterharmonic();
    const quint32 limit = inter ? 126 : 127;
    const QLatin1String first(inter ? "FirstInterHarmonic" : "FirstHarmonic");
    const QLatin1String last(inter ? "LastInterHarmonic" : "LastHarmonic");
    const QLatin1String odd(inter ? "InterHarmonicOddOnly" : "HarmonicOddOnly");
    const QLatin1String selected(inter ? "InterHarmonicSelected" : "HarmonicSelected");
    // Keys of the other kind are passed over like unknown ones: FirstHarmonic has no effect on an
    // interharmonic series.
    for (auto it = series.begin(); it != series.end(); ++it) {
        if (it.key() == first)
            m_firstHarmonic = harmonicRankOf(it.value(), limit);
        else if (it.key() == last)
            m_lastHarmonic = harmonicRankOf(it.value(), limit);
        else if (it.key() == odd)
            m_oddOnly = NxJsonReader::GetFromJSONNode_Bool(it.value());
        else if (it.key() == selected)
            m_selected = NxJsonReader::GetFromJSONNode_Bool(it.value());
    }
}

QString NxTrendSetupHarmonicConfigurationElement::GetJSONGroupName() const
{
    bool harmonic = false;
    bool interharmonic = false;
    GetIsHarmonicOrInterHarmonic(m_thtType, harmonic, interharmonic);
    if (harmonic)
        return QStringLiteral("Harmonic");
    if (interharmonic)
        return QStringLiteral("InterHarmonic");
    NxLogger::instance()->info(tc_c_harmonicClassName, "neither harmonic nor interharmonic", 0);
    return QString();
}

QString NxTrendSetupHarmonicConfigurationElement::GetJSONWithinValuesName() const
{
    // The type's value is used directly as the index, so the entries must stay in the order of the
    // enumerators from ThtUh to ThtAih.
    static const char* const names[] = {"U-h", "V-h", "A-h", "U-ih", "V-ih", "A-ih"};
    if (m_thtType >= ThtUh && m_thtType <= ThtAih)
        return QLatin1String(names[m_thtType]);
    harmonicLogInfo("invlid m_thtType {}", int(m_thtType));
    return QString();
}

QString NxTrendSetupHarmonicConfigurationElement::GetJSONValuesField() const
{
    const bool inter = GetIsInterharmonic();
    const QString indent(4, QLatin1Char(' '));
    // The first arg call has nine arguments and fills %1 to %9; the second fills the remaining %10
    // to %12. The text has no braces and no closing comma, so the caller has to supply what
    // surrounds it.
    return QStringLiteral("%1\"%2\": %3,\n%4\"%5\" : %6,\n%7\"%8\" : %9,\n%10\"%11\" : %12")
        .arg(indent, QLatin1String(inter ? "FirstInterHarmonic" : "FirstHarmonic"), QString::number(m_firstHarmonic),
             indent, QLatin1String(inter ? "InterHarmonicOddOnly" : "HarmonicOddOnly"),
             NxJsonReader::GetJSON_bool_String(m_oddOnly), indent,
             QLatin1String(inter ? "InterHarmonicSelected" : "HarmonicSelected"),
             NxJsonReader::GetJSON_bool_String(m_selected))
        .arg(indent, QLatin1String(inter ? "LastInterHarmonic" : "LastHarmonic"), QString::number(m_lastHarmonic));
}

} // namespace NxMonit
