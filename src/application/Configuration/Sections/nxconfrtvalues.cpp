/*
 * Checks, stores and serialises the options of the live measurement screens. Setters for the
 * enumerated options refuse values outside the range of their type, and the setters share
 * NxSection::store for storing and signalling. _read() drives those same setters from the document
 * through a chained NxSettingReader, and write() puts the six entries back under the same keys.
 * Assignment also uses the setters, whereas the copy constructor takes the fields directly.
 */
#include "Configuration/Sections/nxconfrtvalues.h"

#include "Configuration/nxbrandsource.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

namespace {
// These names are shared by _read() and write(). Renaming one changes the document format, so
// documents written earlier would no longer be read at that key.
const QString KEY_DISPLAY = QStringLiteral("RealTimeValuesDisplay");
const QString KEY_PF = QStringLiteral("FundamentalPowerFactor");
const QString KEY_TEN_SEC = QStringLiteral("10secFrequencyDisplayed");
const QString KEY_FLAGGING = QStringLiteral("FlaggingDisplayed");
const QString KEY_REF = QStringLiteral("PhasorDiagramReference");
const QString KEY_DIRECTION = QStringLiteral("PhasorDiagramDirection");

// Works for the enumeration wrappers whose values run without a gap from 1 to lastValue(). 0 is
// refused, as is lastValue() + 1.
template <typename W> bool rtValueInRange(W const& w)
{
    return int(w.value()) >= 1 && int(w.value()) <= W::lastValue();
}

NxSettingDescription booleanDescription()
{
    return NxSettingDescription().format(QStringLiteral("Boolean"));
}
} // namespace

NxConfRtValues::NxConfRtValues(QObject* parent) : QObject(parent)
{
    // Both branches assign both fields, so the initial values in the class never survive this
    // constructor. The fields are set directly because nothing can be connected to the signals
    // yet.
    if (NxBrandSource::isSecondBrand()) {
        m_powerFactorSymbol = NxPowerFactorSymbol(POWER_FACTOR_SYMBOL_DPF);
        m_phasorDiagramDirection = NxPhasorDiagramDirection(PHASOR_DIAGRAM_DIRECTION_CLOCKWISE);
    } else {
        m_powerFactorSymbol = NxPowerFactorSymbol(POWER_FACTOR_SYMBOL_COS_PHI);
        m_phasorDiagramDirection = NxPhasorDiagramDirection(PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE);
    }
}

// QObject cannot be copied, so the new object gets its own parent and starts without the
// connections of the other one. The brand is not asked again: symbol and direction come from the
// source, even if they were changed from the brand's defaults.
NxConfRtValues::NxConfRtValues(NxConfRtValues const& other, QObject* parent)
    : QObject(parent), m_realTimeValues(other.m_realTimeValues), m_powerFactorSymbol(other.m_powerFactorSymbol),
      m_tenSecFrequency(other.m_tenSecFrequency), m_flagging(other.m_flagging),
      m_phasorDiagramRef(other.m_phasorDiagramRef), m_phasorDiagramDirection(other.m_phasorDiagramDirection)
{
}

NxConfRtValues::~NxConfRtValues() = default;

NxConfRtValues& NxConfRtValues::operator=(NxConfRtValues const& other)
{
    // This order is the order listeners see the change signals in.
    setPhasorDiagramDirection(other.m_phasorDiagramDirection);
    setPhasorDiagramRef(other.m_phasorDiagramRef);
    setTenSecFrequency(other.m_tenSecFrequency);
    setFlagging(other.m_flagging);
    setPowerFactorSymbol(other.m_powerFactorSymbol);
    setRealTimeValues(other.m_realTimeValues);
    return *this;
}

int NxConfRtValues::setRealTimeValues(NxRealTimeDisp value)
{
    if (!rtValueInRange(value))
        return NxSection::INVALID;
    // store() calls the lambda only when the value differs from the stored one, so assigning an
    // equal set of options is silent.
    return NxSection::store(m_realTimeValues, value, [this](NxRealTimeDisp v) { emit newRealTimeValues(v); });
}

int NxConfRtValues::setPowerFactorSymbol(NxPowerFactorSymbol symbol)
{
    if (!rtValueInRange(symbol))
        return NxSection::INVALID;
    return NxSection::store(m_powerFactorSymbol, symbol,
                            [this](NxPowerFactorSymbol v) { emit newPowerFactorSymbol(v); });
}

int NxConfRtValues::setTenSecFrequency(bool on)
{
    return NxSection::store(m_tenSecFrequency, on, [this](bool v) { emit newtenSecFrequency(v); });
}

int NxConfRtValues::setFlagging(bool on)
{
    return NxSection::store(m_flagging, on, [this](bool v) { emit newFlagging(v); });
}

int NxConfRtValues::setPhasorDiagramRef(NxPhasorDiagramRef ref)
{
    if (!rtValueInRange(ref))
        return NxSection::INVALID;
    return NxSection::store(m_phasorDiagramRef, ref, [this](NxPhasorDiagramRef v) { emit newPhasorDiagramRef(v); });
}

int NxConfRtValues::setPhasorDiagramDirection(NxPhasorDiagramDirection direction)
{
    if (!rtValueInRange(direction))
        return NxSection::INVALID;
    return NxSection::store(m_phasorDiagramDirection, direction,
                            [this](NxPhasorDiagramDirection v) { emit newPhasorDiagramDirection(v); });
}

int NxConfRtValues::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfRtValues::_read(QJsonObject const& json)
{
    // No presence check first: a missing member, or one that is not an object, reads as
    // an empty object, which has no "Value" (4), and stops the reading at that key.
    QJsonObject settings = json;
    for (const QString& key : {KEY_DISPLAY, KEY_PF, KEY_TEN_SEC, KEY_FLAGGING, KEY_REF, KEY_DIRECTION})
        if (!json.value(key).isObject())
            settings.insert(key, QJsonObject());
    NxSettingReader in(settings, {});
    // The chain order decides which error is reported first and which options are already stored
    // when a later key fails: with a bad "FlaggingDisplayed", the display, symbol and 10-second
    // options have been applied, the phasor ones have not.
    in.enumeration<NxRealTimeDisp>(KEY_DISPLAY, [this](NxRealTimeDisp v) { return setRealTimeValues(v); })
        .enumeration<NxPowerFactorSymbol>(KEY_PF, [this](NxPowerFactorSymbol v) { return setPowerFactorSymbol(v); })
        .flag(KEY_TEN_SEC, [this](bool v) { return setTenSecFrequency(v); })
        .flag(KEY_FLAGGING, [this](bool v) { return setFlagging(v); })
        .enumeration<NxPhasorDiagramRef>(KEY_REF, [this](NxPhasorDiagramRef v) { return setPhasorDiagramRef(v); })
        .enumeration<NxPhasorDiagramDirection>(
            KEY_DIRECTION, [this](NxPhasorDiagramDirection v) { return setPhasorDiagramDirection(v); });
    return in.result();
}

void NxConfRtValues::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.enumeration(KEY_DISPLAY, m_realTimeValues);
    QStringList symbols = NxSettingWriter::fixedTexts(NxPowerFactorSymbol::textTable());
    // The texts are indexed by enum value, and values start at 1, so entry 0 is left untouched.
    // The prefix goes into this local list, not into the text table of the type.
    for (int v = 1; v < symbols.size(); ++v)
        symbols[v] = QStringLiteral("Symbol ") + symbols[v];
    // The overload with explicit texts is needed here because the plain one, used for the other
    // enumerations, has no place for the prefixed list.
    out.enumeration(KEY_PF, int(m_powerFactorSymbol.value()), symbols, NxPowerFactorSymbol::lastValue());
    out.flag(KEY_TEN_SEC, m_tenSecFrequency, booleanDescription());
    out.flag(KEY_FLAGGING, m_flagging, booleanDescription());
    out.enumeration(KEY_REF, m_phasorDiagramRef);
    out.enumeration(KEY_DIRECTION, m_phasorDiagramDirection);
}

} // namespace NxConf
