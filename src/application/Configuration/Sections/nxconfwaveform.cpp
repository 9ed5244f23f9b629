/*
 * Keeps five calculation settings, checks each new value and exchanges them with JSON documents.
 * The setters are the gate: assignment and _read both go through them, so a value from another
 * object or from a document meets the same limits and raises the same signals. Only the copying
 * constructor fills the members directly. write puts out the current values together with the
 * limits and lists that the setters check against, so both sides must change together.
 */
#include "Configuration/Sections/nxconfwaveform.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

#include <algorithm>

namespace NxConf {

const std::array<float, 6> Nx_FK_COEFF_E = {0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f};
// Only the first NB_FK_COEFF_Q entries count. Raising that constant without filling the table
// would make 0 an accepted coefficient.
const std::array<float, 6> Nx_FK_COEFF_Q = {1.5f, 1.6f, 1.7f, 0.0f, 0.0f, 0.0f};

namespace {
const QString KEY_PLT = QStringLiteral("PltCalculationMethod");
const QString KEY_DC = QStringLiteral("DCCalculationMethod");
const QString KEY_E = QStringLiteral("FKCoefficientE");
const QString KEY_Q = QStringLiteral("FKCoefficientQ");
const QString KEY_IR = QStringLiteral("Ir");

// Exact float comparison, which works because a decimal such as 0.06 converted to float gives the
// same bits as the literal in the table. Entries from count on are not searched, so 0 is refused
// for q, and NaN equals no entry.
bool oneOf(const std::array<float, 6>& table, int count, float value)
{
    return std::find(table.begin(), table.begin() + count, value) != table.begin() + count;
}

// Fixed decimals hide the float's rounding error: 0.05f is slightly more than 0.05 as a double,
// yet gives "0.05" with two decimals.
QString decimalText(float value, int decimals)
{
    return QStringLiteral("%1").arg(double(value), 0, 'f', decimals, QLatin1Char(' '));
}

// Uses the same text form as the value itself, so that the current value can be found in its list:
// 0.1f appears as "0.10" in both.
QJsonArray decimalList(const std::array<float, 6>& table, int count, int decimals)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(decimalText(table[size_t(i)], decimals));
    return list;
}
} // namespace

NxConfWaveform::NxConfWaveform(QObject* parent) : QObject(parent) {}

// Copies without checks or signals; the new object gets the given parent, not that of other.
NxConfWaveform::NxConfWaveform(NxConfWaveform const& other, QObject* parent)
    : QObject(parent), m_pltCalcMethod(other.m_pltCalcMethod), m_dcCalcMethod(other.m_dcCalcMethod),
      m_fkCoeffE(other.m_fkCoeffE), m_fkCoeffQ(other.m_fkCoeffQ), m_ratedLoadCurrent(other.m_ratedLoadCurrent)
{
}

NxConfWaveform::~NxConfWaveform() = default;

NxConfWaveform& NxConfWaveform::operator=(NxConfWaveform const& other)
{
    // Through the setters, so that listeners of this object hear of the new values. The rated
    // current is announced even when it is equal.
    setPltCalcMethod(other.m_pltCalcMethod);
    setDcCalcMethod(other.m_dcCalcMethod);
    setFkCoeffE(other.m_fkCoeffE);
    setFkCoeffQ(other.m_fkCoeffQ);
    setRatedLoadCurrent(other.m_ratedLoadCurrent);
    return *this;
}

int NxConfWaveform::setPltCalcMethod(NxPltCalcMethod value)
{
    if (value.value() < PLT_CALC_FIXED || value.value() > PLT_CALC_SLIDING)
        return NxSection::INVALID;
    return NxSection::store(m_pltCalcMethod, value, [this](NxPltCalcMethod v) { emit newPltCalcMethod(v); });
}

int NxConfWaveform::setDcCalcMethod(NxDcCalcMethod value)
{
    if (value.value() < DC_CALC_AC_ONLY || value.value() > DC_CALC_AC_DC)
        return NxSection::INVALID;
    return NxSection::store(m_dcCalcMethod, value, [this](NxDcCalcMethod v) { emit newDcCalcMethod(v); });
}

int NxConfWaveform::setFkCoeffE(float value)
{
    if (!oneOf(Nx_FK_COEFF_E, NB_FK_COEFF_E, value))
        return NxSection::INVALID;
    return NxSection::store(m_fkCoeffE, value, [this](float v) { emit newFkCoeffE(v); });
}

int NxConfWaveform::setFkCoeffQ(float value)
{
    if (!oneOf(Nx_FK_COEFF_Q, NB_FK_COEFF_Q, value))
        return NxSection::INVALID;
    return NxSection::store(m_fkCoeffQ, value, [this](float v) { emit newFkCoeffQ(v); });
}

int NxConfWaveform::setRatedLoadCurrent(float value)
{
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(value >= MIN_RATED_LOAD_CURRENT && value <= MAX_RATED_LOAD_CURRENT))
        return NxSection::INVALID;
    return NxSection::store(m_ratedLoadCurrent, value, [this](float v) { emit newRatedLoadCurrent(v); }, true);
}

int NxConfWaveform::read(QJsonObject const& json) { return NxSection::read(*this, json); }

// Has no rollback of its own: a setting accepted before a later one is refused stays changed in
// this object.
int NxConfWaveform::_read(QJsonObject const& json)
{
    NxSettingReader in(json, {KEY_PLT, KEY_DC, KEY_E, KEY_Q, KEY_IR});
    in.enumeration<NxPltCalcMethod>(KEY_PLT, [this](NxPltCalcMethod v) { return setPltCalcMethod(v); })
        .enumeration<NxDcCalcMethod>(KEY_DC, [this](NxDcCalcMethod v) { return setDcCalcMethod(v); })
        .decimal(KEY_E, [this](float v) { return setFkCoeffE(v); })
        .decimal(KEY_Q, [this](float v) { return setFkCoeffQ(v); })
        .real(KEY_IR, [this](float v) { return setRatedLoadCurrent(v); });
    return in.result();
}

void NxConfWaveform::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.enumeration(KEY_PLT, m_pltCalcMethod);
    out.enumeration(KEY_DC, m_dcCalcMethod);
    out.decimal(KEY_E, decimalText(m_fkCoeffE, 2));
    out.decimal(KEY_Q, decimalText(m_fkCoeffQ, 1));
    // The lists of admissible coefficients go where enumerations keep theirs.
    QJsonObject e = json.value(KEY_E).toObject();
    e.insert(QStringLiteral("Available_RO"), decimalList(Nx_FK_COEFF_E, NB_FK_COEFF_E, 2));
    // The entry was taken out as a copy, so it must be inserted again or the added list would be
    // lost.
    json.insert(KEY_E, e);
    QJsonObject q = json.value(KEY_Q).toObject();
    q.insert(QStringLiteral("Available_RO"), decimalList(Nx_FK_COEFF_Q, NB_FK_COEFF_Q, 1));
    json.insert(KEY_Q, q);
    out.real(KEY_IR, m_ratedLoadCurrent,
             NxSettingDescription()
                 .format(QStringLiteral("float"))
                 .minimum(MIN_RATED_LOAD_CURRENT)
                 .maximum(MAX_RATED_LOAD_CURRENT)
                 .unit(QStringLiteral("A")));
}

} // namespace NxConf
