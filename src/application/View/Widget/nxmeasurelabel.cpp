#include "View/Widget/nxmeasurelabel.h"

#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

float measureLabelInvalidMarker()
{
    const uint32_t bits = 0xFFFFFFFFu;
    float marker = 0.0f;
    std::memcpy(&marker, &bits, sizeof marker);
    return marker;
}

void measureLabelStorePrefix(NxConf::NxUnitPrefix* target, int prefix)
{
    if (target)
        *target = NxConf::NxUnitPrefix(NxConf::UnitPrefix(prefix));
}

} // namespace

NxMeasureLabel::NxMeasureLabel(QString text, bool keepUnit, QWidget* parent)
    : NxFitLabel(text, parent), m_keepUnit(keepUnit)
{
    value.setValue(measureLabelInvalidMarker(), false, false, QString(), NxTools::NxValue::PREFIX_MILLI);
}

NxMeasureLabel::~NxMeasureLabel() = default;

void NxMeasureLabel::show4digits(float* shown, NxConf::NxUnitPrefix* prefix)
{
    int chosen = 0;
    m_text = value.toString4Digits(shown, prefix ? &chosen : nullptr);
    measureLabelStorePrefix(prefix, chosen);
    updateMeasure();
}

void NxMeasureLabel::show4digitsFromModel(float model)
{
    m_text = value.toString4DigitsFromModel(model, nullptr, nullptr);
    updateMeasure();
}

void NxMeasureLabel::show7digits(float* shown, NxConf::NxUnitPrefix* prefix)
{
    int chosen = 0;
    m_text = value.toString7Digits(shown, prefix ? &chosen : nullptr);
    measureLabelStorePrefix(prefix, chosen);
    updateMeasure();
}

void NxMeasureLabel::showFixedPoint(short decimals, float* shown)
{
    m_text = value.toStringFixedPoint(decimals, shown);
    updateMeasure();
}

void NxMeasureLabel::showFixedPoint(float min, float max, short decimals, float* shown)
{
    m_text = value.toStringFixedPoint(min, max, decimals, shown);
    updateMeasure();
}

void NxMeasureLabel::showMoney(float* shown)
{
    m_text = value.toMoneyString(shown);
    updateMeasure();
}

void NxMeasureLabel::updateMeasure()
{
    if (!m_keepUnit) {
        // A value without unit keeps its sign and digits whole ("  1.414"), but a lone
        // prefix ("+ 1.000 k") still goes to the unit cell.
        m_prefixedUnit.clear();
        int space = -1;
        if (value.unit().isEmpty()) {
            while (m_text.endsWith(QLatin1Char(' ')))
                m_text.chop(1);
            space = m_text.lastIndexOf(QLatin1Char(' '));
            const QString tail = m_text.mid(space + 1);
            if (std::any_of(tail.begin(), tail.end(), [](QChar c) { return c.isDigit(); }))
                space = -1;
        } else {
            space = m_text.lastIndexOf(QLatin1Char(' '));
        }
        if (space >= 0) {
            m_prefixedUnit = m_text.mid(space + 1);
            m_text.truncate(space);
        }
    }
    setError(false);
    setText(m_text);
}

void NxMeasureLabel::setError(bool error)
{
    const bool inError = error || !value.isValid();
    const QVariant current = property("Error");
    if (current.isValid() && current.toBool() == inError)
        return;
    setProperty("Error", inError);
    style()->unpolish(this);
    style()->polish(this);
}
