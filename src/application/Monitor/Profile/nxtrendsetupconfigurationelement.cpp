/*
 * Keeps which measurements a trend set-up records, as one flag per measurement plus six harmonic
 * configurations. LoadFromJSON resets everything, loads the harmonic series and passes each
 * register text to SetMeasures, which maps its bits to flags through TREND_MEAS_GROUPS;
 * GetMeasures uses the same table to go back to text. GetIsMeasIncluded answers for computed
 * measurements as well, by following them back to the flags they depend on.
 */
#include "Monitor/Profile/nxtrendsetupconfigurationelement.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {

const QString tc_c_trendElementClassName = QStringLiteral("NxTrendSetupConfigurationElement");

template <typename T> void trendElementLogInfo(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_trendElementClassName, format, value);
}

constexpr MeasurementType tc_c_trendElementNone = MeasNone;

// Being constexpr, this lets the table below be written with plain numbers and still be built from
// constants.
constexpr MeasurementType trendElementMeas(int m)
{
    return MeasurementType(m);
}

} // namespace

// Indexed by register number minus 1 and then by bit, with MeasNone for a bit that has no
// measurement. In the first row bit 20 is measurement 21, bit 21 is empty and bit 22 is
// measurement 22, so bit and number do not differ by a fixed amount. Bits 30 and 31 are empty in
// all three rows, which GetMeasures relies on.
const MeasurementType TREND_MEAS_GROUPS[3][32] = {
    {trendElementMeas(1),   trendElementMeas(2),   trendElementMeas(3),  trendElementMeas(4),  trendElementMeas(5),
     trendElementMeas(6),   trendElementMeas(7),   trendElementMeas(8),  trendElementMeas(9),  trendElementMeas(10),
     trendElementMeas(11),  trendElementMeas(12),  trendElementMeas(13), trendElementMeas(14), trendElementMeas(15),
     trendElementMeas(16),  trendElementMeas(17),  trendElementMeas(18), trendElementMeas(19), trendElementMeas(20),
     trendElementMeas(21),  tc_c_trendElementNone, trendElementMeas(22), trendElementMeas(23), trendElementMeas(24),
     trendElementMeas(25),  trendElementMeas(26),  trendElementMeas(27), trendElementMeas(28), trendElementMeas(29),
     tc_c_trendElementNone, tc_c_trendElementNone},
    {trendElementMeas(30),  trendElementMeas(31),  trendElementMeas(32), trendElementMeas(33),  trendElementMeas(34),
     trendElementMeas(35),  trendElementMeas(36),  trendElementMeas(37), trendElementMeas(38),  trendElementMeas(39),
     trendElementMeas(40),  trendElementMeas(41),  trendElementMeas(42), trendElementMeas(43),  trendElementMeas(44),
     trendElementMeas(45),  trendElementMeas(46),  trendElementMeas(47), trendElementMeas(48),  trendElementMeas(49),
     trendElementMeas(50),  trendElementMeas(51),  trendElementMeas(52), tc_c_trendElementNone, trendElementMeas(53),
     trendElementMeas(54),  tc_c_trendElementNone, trendElementMeas(55), trendElementMeas(56),  tc_c_trendElementNone,
     tc_c_trendElementNone, tc_c_trendElementNone},
    {trendElementMeas(57),  trendElementMeas(58),  trendElementMeas(59),  trendElementMeas(60),  trendElementMeas(61),
     trendElementMeas(62),  trendElementMeas(63),  trendElementMeas(64),  trendElementMeas(65),  trendElementMeas(66),
     trendElementMeas(67),  trendElementMeas(68),  trendElementMeas(69),  trendElementMeas(70),  trendElementMeas(71),
     trendElementMeas(72),  trendElementMeas(73),  trendElementMeas(74),  trendElementMeas(75),  tc_c_trendElementNone,
     tc_c_trendElementNone, tc_c_trendElementNone, tc_c_trendElementNone, tc_c_trendElementNone, tc_c_trendElementNone,
     tc_c_trendElementNone, tc_c_trendElementNone, tc_c_trendElementNone, tc_c_trendElementNone, tc_c_trendElementNone,
     tc_c_trendElementNone, tc_c_trendElementNone},
};

NxTrendSetupConfigurationElement::NxTrendSetupConfigurationElement()
{
    Init();
    NxLogger::instance()->appendLog(tc_c_trendElementClassName);
}

NxTrendSetupConfigurationElement&
NxTrendSetupConfigurationElement::operator=(NxTrendSetupConfigurationElement const& other)
{
    std::copy(std::begin(other.m_measIncluded), std::end(other.m_measIncluded), std::begin(m_measIncluded));
    std::copy(std::begin(other.m_harmonicConfig), std::end(other.m_harmonicConfig), std::begin(m_harmonicConfig));
    return *this;
}

void NxTrendSetupConfigurationElement::Init()
{
    std::fill(std::begin(m_measIncluded), std::end(m_measIncluded), false);
    // Has to follow the fill, which would clear it. SetMeasures likewise sets frequency whatever
    // its bit says.
    m_measIncluded[MeasFrequency] = true;
    // The position in the array is the harmonic type itself; LoadFromJSON indexes by type in the
    // same way.
    for (int t = 0; t < NUM_HARMONIC_CONFIGS; ++t)
        m_harmonicConfig[t].Init(TrendHarmonicType(t));
}

bool NxTrendSetupConfigurationElement::operator==(NxTrendSetupConfigurationElement const& o) const
{
    return std::equal(std::begin(m_measIncluded), std::end(m_measIncluded), std::begin(o.m_measIncluded)) &&
           std::equal(std::begin(m_harmonicConfig), std::end(m_harmonicConfig), std::begin(o.m_harmonicConfig));
}

// Forms the union of both set-ups: a measurement included in either one ends up included here, and
// none is removed.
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
    // A measurement formed as a quotient has no say of its own: it is included only if both its
    // numerator and its denominator are. The cases are tried in order and the first that applies
    // decides.
    if (GetMeasForDivOf2(m, numerator, denominator))
        return GetIsMeasIncluded(numerator, withCosts) && GetIsMeasIncluded(denominator, withCosts);
    if (IsMeasHarmonicAngle(m)) {
        const MeasurementType base = GetTrendBaseHarmonic(m);
        // A harmonic angle follows its base harmonic. The comparison with m stops the method from
        // calling itself forever when there is no separate base.
        return base != m && GetIsMeasIncluded(base, withCosts);
    }
    MeasurementType source = MeasNone;
    // Again a measurement that is its own source must not recurse; it falls through to its flag
    // below.
    if (GetMeasDerivedFrom(m, source) && source != m && source < MeasNone) {
        // These are refused before the source is looked at, so an included source does not bring
        // them in. Costs pass only when the caller asks for them.
        if (IsMeasUnbIEEE(m) || (IsMeasCost(m) && !withCosts))
            return false;
        return GetIsMeasIncluded(source, withCosts);
    }
    // The bound is tested before the flag is read, which keeps a number beyond the array from
    // being used as an index.
    return m < NUM_MEAS && m_measIncluded[m];
}

// The array parameter is only a pointer, so the caller must provide room for MeasNone entries;
// each of them is overwritten.
void NxTrendSetupConfigurationElement::GetAllMeasTypes(bool out[MeasNone], bool withCosts) const
{
    for (int m = 0; m < MeasNone; ++m)
        out[m] = GetIsMeasIncluded(MeasurementType(m), withCosts);
}

bool NxTrendSetupConfigurationElement::impliedByUnbalance(MeasurementType m) const
{
    // Mirrors the switch in SetMeasures, and the two must be changed together. Measurements 51 and
    // 52 each belong to two unbalances, so either one is enough to keep them.
    switch (int(m)) {
    case 51:
        return m_measIncluded[20] || m_measIncluded[22];
    case 52:
        return m_measIncluded[21] || m_measIncluded[23];
    case 53:
        return m_measIncluded[20];
    case 54:
        return m_measIncluded[21];
    case 55:
        return m_measIncluded[22];
    case 56:
        return m_measIncluded[23];
    default:
        return false;
    }
}

void NxTrendSetupConfigurationElement::SetMeasures(QString const& text, unsigned reg)
{
    if (reg < 1 || reg > 4) {
        trendElementLogInfo("invalid group num {}", reg);
        return;
    }
    // Register 4 is accepted without a log line but selects nothing; GetMeasures answers it with a
    // fixed text.
    if (reg == 4)
        return;
    quint32 mask = 0;
    // A text that cannot be read leaves the flags as they were.
    if (!HexString2Unsigned(text, 32, mask)) {
        trendElementLogInfo("invalid hex string {} to be converted to int", text.toUtf8().toStdString());
        return;
    }
    // Each measurement of the register is rewritten, so a clear bit removes it. For register 1,
    // the mask 0x00080001 has bits 0 and 19 set and so includes measurements 1 and 20, and through
    // 20 also 51 and 53, which belong to register 2.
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
        case 20:
            m_measIncluded[53] = m_measIncluded[51] = true;
            break;
        case 21:
            m_measIncluded[54] = m_measIncluded[52] = true;
            break;
        case 22:
            m_measIncluded[55] = m_measIncluded[51] = true;
            break;
        case 23:
            m_measIncluded[56] = m_measIncluded[52] = true;
            break;
        default:
            break;
        }
    }
}

QString NxTrendSetupConfigurationElement::GetMeasures(unsigned reg) const
{
    if (reg == 4)
        return QStringLiteral("0x3fffffff");
    if (reg < 1 || reg > 3) {
        trendElementLogInfo("invalid group num {}", reg);
        return QString();
    }
    // The two top bits carry the register number minus 1: register 2 starts from 0x40000000 and
    // register 3 from 0x80000000. SetMeasures passes over these bits, since the table has no
    // measurement there. With measurement 30 as the only one included from its row, register 2
    // gives "0x40000001".
    quint32 mask = quint32(reg - 1) << 30;
    for (unsigned b = 0; b < 32; ++b) {
        const MeasurementType m = TREND_MEAS_GROUPS[reg - 1][b];
        // MeasNone is ruled out first so that it is not used as an index into the flags.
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
    // The first number of a row is a position in m_harmonicConfig and so must agree with the
    // TrendHarmonicType that Init gives that element. Several measurements share one
    // configuration: 46 and 112 both lead to element 0.
    static const Row rows[] = {
        {0, {46, 106, 112, 118, 121, 124}},
        {1, {47, 107, 113, 119, 122, 125}},
        {2, {45, 105, 111, 117, 120, 123}},
        {3, {49, 109, 115}},
        {4, {50, 110, 116}},
        {5, {48, 108, 114}},
    };
    for (Row const& r : rows)
        if (std::find(r.measures.begin(), r.measures.end(), int(m)) != r.measures.end())
            return r.config;
    trendElementLogInfo("invalid meas {}", int(m));
    return -1;
}

NxTrendSetupHarmonicConfigurationElement const*
NxTrendSetupConfigurationElement::GetHarmonicConfig(MeasurementType m) const
{
    const int i = harmonicConfigIndex(m);
    // The pointer leads into this object, so it must not outlive it; it is null for a measurement
    // that has no harmonic configuration.
    return i < 0 ? nullptr : &m_harmonicConfig[i];
}

NxTrendSetupHarmonicConfigurationElement* NxTrendSetupConfigurationElement::GetHarmonicConfigNonConst(MeasurementType m)
{
    const int i = harmonicConfigIndex(m);
    return i < 0 ? nullptr : &m_harmonicConfig[i];
}

void NxTrendSetupConfigurationElement::LoadFromJSON(QJsonObject const& configuration)
{
    // Starting from the defaults keeps nothing of an earlier load: a series missing from the
    // document gets its initial configuration, and without "Measures" only frequency stays
    // included.
    Init();
    struct Series {
        const char* group;
        const char* name;
        TrendHarmonicType type;
    };
    static const Series series[] = {
        {"Harmonic", "A-h", ThtAh},        {"Harmonic", "U-h", ThtUh},        {"Harmonic", "V-h", ThtVh},
        {"InterHarmonic", "A-ih", ThtAih}, {"InterHarmonic", "U-ih", ThtUih}, {"InterHarmonic", "V-ih", ThtVih},
    };
    for (Series const& s : series) {
        // Each series is looked up as group, then "Values", then its name, for example "Harmonic",
        // "Values", "A-h". A missing or mistyped level skips that series only.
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
        // Keys other than "MeasuresRegister1" to "MeasuresRegister4" match no number and are
        // ignored.
        for (unsigned reg = 1; reg <= 4; ++reg) {
            if (it.key() == QStringLiteral("MeasuresRegister%1").arg(reg))
                SetMeasures(it.value().toObject().value(QStringLiteral("Value")).toString(), reg);
        }
    }
}

} // namespace NxMonit
