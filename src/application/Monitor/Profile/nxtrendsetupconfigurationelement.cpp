#include "Monitor/Profile/nxtrendsetupconfigurationelement.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_className = QStringLiteral("NxTrendSetupConfigurationElement");

template <typename T> void logInfo(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_className, format, value);
}

constexpr MeasurementType N = MeasNone;

constexpr MeasurementType M(int m)
{
    return MeasurementType(m);
}

} // namespace

const MeasurementType TREND_MEAS_GROUPS[3][32] = {
    {M(1),  M(2),  M(3),  M(4),  M(5),  M(6),  M(7),  M(8),  M(9),  M(10), M(11), M(12), M(13), M(14), M(15), M(16),
     M(17), M(18), M(19), M(20), M(21), N,     M(22), M(23), M(24), M(25), M(26), M(27), M(28), M(29), N,     N},
    {M(30), M(31), M(32), M(33), M(34), M(35), M(36), M(37), M(38), M(39), M(40), M(41), M(42), M(43), M(44), M(45),
     M(46), M(47), M(48), M(49), M(50), M(51), M(52), N,     M(53), M(54), N,     M(55), M(56), N,     N,     N},
    {M(57), M(58), M(59), M(60), M(61), M(62), M(63), M(64), M(65), M(66), M(67), M(68), M(69), M(70), M(71), M(72),
     M(73), M(74), M(75), N,     N,     N,     N,     N,     N,     N,     N,     N,     N,     N,     N,     N},
};

NxTrendSetupConfigurationElement::NxTrendSetupConfigurationElement()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_className);
}

NxTrendSetupConfigurationElement& NxTrendSetupConfigurationElement::operator=(NxTrendSetupConfigurationElement const& other)
{
    std::copy(std::begin(other.m_measIncluded), std::end(other.m_measIncluded), std::begin(m_measIncluded));
    std::copy(std::begin(other.m_harmonicConfig), std::end(other.m_harmonicConfig), std::begin(m_harmonicConfig));
    return *this;
}

void NxTrendSetupConfigurationElement::Init()
{
    std::fill(std::begin(m_measIncluded), std::end(m_measIncluded), false);
    m_measIncluded[MeasFrequency] = true;
    for (int t = 0; t < NUM_HARMONIC_CONFIGS; ++t)
        m_harmonicConfig[t].Init(TrendHarmonicType(t));
}

bool NxTrendSetupConfigurationElement::operator==(NxTrendSetupConfigurationElement const& o) const
{
    return std::equal(std::begin(m_measIncluded), std::end(m_measIncluded), std::begin(o.m_measIncluded)) &&
           std::equal(std::begin(m_harmonicConfig), std::end(m_harmonicConfig), std::begin(o.m_harmonicConfig));
}

void NxTrendSetupConfigurationElement::AddToQuantities(NxTrendSetupConfigurationElement const& other)
{
    for (int m = 0; m < NUM_MEAS; ++m)
        m_measIncluded[m] = m_measIncluded[m] || other.m_measIncluded[m];
    for (int t = 0; t < NUM_HARMONIC_CONFIGS; ++t)
        m_harmonicConfig[t].AddToQuantities(other.m_harmonicConfig[t]);
}

bool NxTrendSetupConfigurationElement::GetIsMeasIncluded(MeasurementType m, bool withCosts) const
{
    MeasurementType numerator = MeasNone;
    MeasurementType denominator = MeasNone;
    if (GetMeasForDivOf2(m, numerator, denominator))
        return GetIsMeasIncluded(numerator, withCosts) && GetIsMeasIncluded(denominator, withCosts);
    if (IsMeasHarmonicAngle(m)) {
        const MeasurementType base = GetTrendBaseHarmonic(m);
        return base != m && GetIsMeasIncluded(base, withCosts);
    }
    MeasurementType source = MeasNone;
    if (GetMeasDerivedFrom(m, source) && source != m && source < MeasNone) {
        if (IsMeasUnbIEEE(m) || (IsMeasCost(m) && !withCosts))
            return false;
        return GetIsMeasIncluded(source, withCosts);
    }
    return m < NUM_MEAS && m_measIncluded[m];
}

void NxTrendSetupConfigurationElement::GetAllMeasTypes(bool out[MeasNone], bool withCosts) const
{
    for (int m = 0; m < MeasNone; ++m)
        out[m] = GetIsMeasIncluded(MeasurementType(m), withCosts);
}

bool NxTrendSetupConfigurationElement::impliedByUnbalance(MeasurementType m) const
{
    switch (int(m)) {
    case 51: return m_measIncluded[20] || m_measIncluded[22];
    case 52: return m_measIncluded[21] || m_measIncluded[23];
    case 53: return m_measIncluded[20];
    case 54: return m_measIncluded[21];
    case 55: return m_measIncluded[22];
    case 56: return m_measIncluded[23];
    default: return false;
    }
}

void NxTrendSetupConfigurationElement::SetMeasures(QString const& text, unsigned reg)
{
    if (reg < 1 || reg > 4) {
        logInfo("invalid group num {}", reg);
        return;
    }
    if (reg == 4)
        return;
    quint32 mask = 0;
    if (!HexString2Unsigned(text, 32, mask)) {
        logInfo("invalid hex string {} to be converted to int", text.toUtf8().toStdString());
        return;
    }
    for (unsigned b = 0; b < 32; ++b) {
        const MeasurementType m = TREND_MEAS_GROUPS[reg - 1][b];
        const bool set = (mask >> b) & 1u;
        if (m == MeasFrequency) {
            m_measIncluded[m] = true;
            continue;
        }
        if (m == MeasNone)
            continue;
        // A sequence component implied by an unbalance already read stays, whichever
        // register comes first.
        m_measIncluded[m] = set || impliedByUnbalance(m);
        if (!set)
            continue;
        // The unbalances are recorded with their sequence components.
        switch (int(m)) {
        case 20: m_measIncluded[53] = m_measIncluded[51] = true; break;
        case 21: m_measIncluded[54] = m_measIncluded[52] = true; break;
        case 22: m_measIncluded[55] = m_measIncluded[51] = true; break;
        case 23: m_measIncluded[56] = m_measIncluded[52] = true; break;
        default: break;
        }
    }
}

QString NxTrendSetupConfigurationElement::GetMeasures(unsigned reg) const
{
    if (reg == 4)
        return QStringLiteral("0x3fffffff");
    if (reg < 1 || reg > 3) {
        logInfo("invalid group num {}", reg);
        return QString();
    }
    quint32 mask = quint32(reg - 1) << 30;
    for (unsigned b = 0; b < 32; ++b) {
        const MeasurementType m = TREND_MEAS_GROUPS[reg - 1][b];
        if (m != MeasNone && m_measIncluded[m])
            mask |= 1u << b;
    }
    return QStringLiteral("0x%1").arg(mask, 8, 16, QLatin1Char('0'));
}

int NxTrendSetupConfigurationElement::harmonicConfigIndex(MeasurementType m) const
{
    struct Row {
        int config;
        std::initializer_list<int> measures;
    };
    static const Row rows[] = {
        {0, {46, 106, 112, 118, 121, 124}}, {1, {47, 107, 113, 119, 122, 125}}, {2, {45, 105, 111, 117, 120, 123}},
        {3, {49, 109, 115}},                {4, {50, 110, 116}},                {5, {48, 108, 114}},
    };
    for (Row const& r : rows)
        if (std::find(r.measures.begin(), r.measures.end(), int(m)) != r.measures.end())
            return r.config;
    logInfo("invalid meas {}", int(m));
    return -1;
}

NxTrendSetupHarmonicConfigurationElement const* NxTrendSetupConfigurationElement::GetHarmonicConfig(MeasurementType m) const
{
    const int i = harmonicConfigIndex(m);
    return i < 0 ? nullptr : &m_harmonicConfig[i];
}

NxTrendSetupHarmonicConfigurationElement* NxTrendSetupConfigurationElement::GetHarmonicConfigNonConst(MeasurementType m)
{
    const int i = harmonicConfigIndex(m);
    return i < 0 ? nullptr : &m_harmonicConfig[i];
}

void NxTrendSetupConfigurationElement::LoadFromJSON(QJsonObject const& configuration)
{
    Init();
    struct Series {
        const char* group;
        const char* name;
        TrendHarmonicType type;
    };
    static const Series series[] = {
        {"Harmonic", "A-h", ThtAh},       {"Harmonic", "U-h", ThtUh},       {"Harmonic", "V-h", ThtVh},
        {"InterHarmonic", "A-ih", ThtAih}, {"InterHarmonic", "U-ih", ThtUih}, {"InterHarmonic", "V-ih", ThtVih},
    };
    for (Series const& s : series) {
        const QJsonValue group = configuration.value(QLatin1String(s.group));
        if (!group.isObject())
            continue;
        const QJsonValue values = group.toObject().value(QStringLiteral("Values"));
        if (!values.isObject())
            continue;
        const QJsonValue one = values.toObject().value(QLatin1String(s.name));
        if (one.isObject())
            m_harmonicConfig[s.type].LoadFromJSON(one.toObject(), s.type);
    }
    const QJsonObject measures = configuration.value(QStringLiteral("Measures")).toObject();
    for (auto it = measures.begin(); it != measures.end(); ++it) {
        for (unsigned reg = 1; reg <= 4; ++reg) {
            if (it.key() == QStringLiteral("MeasuresRegister%1").arg(reg))
                SetMeasures(it.value().toObject().value(QStringLiteral("Value")).toString(), reg);
        }
    }
}

} // namespace NxMonit
