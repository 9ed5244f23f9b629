#include "tools/Value/nxvalue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace NxTools {

namespace {

// Locale-independent, correctly rounded number text ("f" or "e" style) kept on the
// stack: the formats run for every displayed value at each refresh.
class NumberText {
public:
    NumberText(double v, std::chars_format style, int precision)
    {
        if (precision < 0)
            precision = 6; // what printf and QString::number do with a negative precision
        auto r = std::to_chars(m_buf, m_buf + sizeof m_buf, v, style, precision);
        if (r.ec == std::errc()) {
            m_len = int(r.ptr - m_buf);
            return;
        }
        m_heap.resize(std::size_t(precision) + 400);
        r = std::to_chars(m_heap.data(), m_heap.data() + m_heap.size(), v, style, precision);
        m_ptr = m_heap.data();
        m_len = r.ec == std::errc() ? int(r.ptr - m_heap.data()) : 0;
    }

    NumberText(NumberText const&) = delete;
    NumberText& operator=(NumberText const&) = delete;

    const char* data() const { return m_ptr; }
    int size() const { return m_len; }
    int indexOf(char c) const
    {
        const void* p = std::memchr(m_ptr, c, std::size_t(m_len));
        return p ? int(static_cast<const char*>(p) - m_ptr) : -1;
    }
    // The number read back from the text, as displayed.
    float toFloat() const
    {
        double v = 0.0;
        std::from_chars(m_ptr, m_ptr + m_len, v);
        return float(v);
    }
    void appendTo(QString& s, int count = -1) const
    {
        if (count < 0 || count > m_len)
            count = m_len;
        s.append(QLatin1String(m_ptr, count));
    }

private:
    char m_buf[72];
    std::string m_heap;
    const char* m_ptr = m_buf;
    int m_len = 0;
};

bool isMarkerOrNaN(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Container markers: no measurement (all ones), not applicable (0xFFFFFFFE).
    return std::isnan(v) || bits == 0xFFFFFFFFu || bits == 0xFFFFFFFEu;
}

const QLatin1String DASHES("----");
const QLatin1String DASHES_BLANK("---- ");
const QLatin1String ZERO_TEXT("0.000 ");

int floorDiv3(int e)
{
    return e >= 0 ? e / 3 : -((-e + 2) / 3);
}

} // namespace

NxValue::NxValue(float value, bool showPlus, bool autoPrefix, QString unit, int minPrefix)
{
    setValue(value, showPlus, autoPrefix, std::move(unit), minPrefix);
}

int NxValue::setValue(float value, bool showPlus, bool autoPrefix, QString unit, int minPrefix)
{
    m_value = value;
    m_showPlus = showPlus;
    m_autoPrefix = autoPrefix;
    m_unit = std::move(unit);
    m_minPrefix = minPrefix;
    m_invalid = isMarkerOrNaN(value) ? 1 : 0;
    return m_invalid;
}

QString NxValue::signField() const
{
    if (m_value < 0.0f)
        return QStringLiteral("- ");
    if (m_showPlus && m_value != 0.0f)
        return QStringLiteral("+ ");
    return QStringLiteral("  ");
}

QString NxValue::toStringFixedPoint(short decimals, float* shown) const
{
    QString text;
    if (!isValid()) {
        text.reserve(5 + m_unit.size());
        text.append(DASHES_BLANK).append(m_unit);
        return text;
    }
    const NumberText num(std::fabs(double(m_value)), std::chars_format::fixed, decimals);
    if (shown)
        *shown = num.toFloat();
    text.reserve(3 + num.size() + m_unit.size());
    text.append(signField());
    num.appendTo(text);
    text.append(QLatin1Char(' ')).append(m_unit);
    return text;
}

QString NxValue::toStringFixedPoint(float min, float max, short decimals, float* shown) const
{
    if (!isValid())
        return DASHES_BLANK + m_unit;
    QString marker;
    float x = m_value;
    if (m_value > max) {
        marker = QStringLiteral("> ");
        x = max;
    } else if (m_value < min) {
        marker = QStringLiteral("< ");
        x = min;
    } else {
        marker = QStringLiteral("  ");
    }
    const NxValue limited(x, m_showPlus, m_autoPrefix, m_unit, m_minPrefix);
    return marker + limited.toStringFixedPoint(decimals, shown);
}

QString NxValue::toMoneyString(float* shown) const
{
    if (!isValid())
        return DASHES + m_unit;
    double magnitude = std::fabs(double(m_value));
    QLatin1String scale(" ");
    if (magnitude >= 1e9) {
        magnitude /= 1e9;
        scale = QLatin1String(" G");
    } else if (magnitude >= 1e6) {
        magnitude /= 1e6;
        scale = QLatin1String(" M");
    } else if (magnitude >= 1000.0) {
        magnitude /= 1000.0;
        scale = QLatin1String(" k");
    }
    const NumberText num(magnitude, std::chars_format::fixed, 2);
    if (shown)
        *shown = num.toFloat();
    QString text;
    text.reserve(4 + num.size() + m_unit.size());
    text.append(signField());
    num.appendTo(text);
    text.append(scale).append(m_unit);
    return text;
}

QString NxValue::toString(unsigned char decimals, float x, float* shown)
{
    if (std::isnan(x)) {
        if (shown)
            *shown = 0.0f;
        return DASHES_BLANK;
    }
    const int d = decimals;
    const NumberText num(double(x), std::chars_format::fixed, d);
    QString text;
    text.reserve(num.size() + 1);
    if (num.size() > d + 2) {
        // Keep the integer part and cut (not round) the decimals to 2d + 2 - length.
        const int point = num.indexOf('.');
        const int intLen = point < 0 ? num.size() : point;
        const int k = 2 * d + 2 - num.size();
        num.appendTo(text, intLen);
        if (k > 0 && point >= 0) {
            text.append(QLatin1Char('.'));
            text.append(QLatin1String(num.data() + point + 1, qMin(k, num.size() - point - 1)));
        }
    } else {
        num.appendTo(text);
    }
    text.append(QLatin1Char(' '));
    if (shown)
        *shown = x;
    return text;
}

QString NxValue::toFixedText(double x, int decimals)
{
    const NumberText num(x, std::chars_format::fixed, decimals);
    QString text;
    num.appendTo(text);
    return text;
}

QString NxValue::toFormatedString(signed char decimals, float x, float* shown, int* prefix) const
{
    return toFormatedStringFromModel(decimals, x, x, shown, prefix);
}

QString NxValue::toFormatedStringFromModel(signed char decimals, float x, float model, float* shown,
                                           int* prefix) const
{
    auto answer = [&](QString text, float s, int p) {
        if (shown)
            *shown = s;
        if (prefix)
            *prefix = p;
        return text;
    };
    if (std::isnan(x) || std::isnan(model))
        return answer(DASHES_BLANK, 0.0f, PREFIX_NONE);

    const int d = decimals;
    const NumberText sci(double(model), std::chars_format::scientific, d);
    const int ePos = sci.indexOf('e');
    if (ePos < 0) // infinite model
        return answer(DASHES_BLANK, 0.0f, PREFIX_NONE);
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci.data()[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);

    const int r = exponent % 3;
    float multiplier = 1.0f;
    int reduced = d;
    if (r == 1 || r == -2) {
        multiplier = 10.0f;
        reduced = d - 1;
    } else if (r == 2 || r == -1) {
        multiplier = 100.0f;
        reduced = d - 2;
    }

    if (exponent < -9 || exponent > 20)
        return answer(ZERO_TEXT, 0.0f, PREFIX_NONE);

    const int chosen = floorDiv3(exponent) + PREFIX_NONE;
    if (chosen < m_minPrefix)
        return answer(ZERO_TEXT, 0.0f, chosen);

    const float scaled = float(double(x * multiplier) / std::pow(10.0, exponent));
    const NumberText num(double(scaled), std::chars_format::fixed, qMax(reduced, 0));
    QString text;
    text.reserve(d + 4);
    num.appendTo(text, qMax(d + 2, 0));
    text.append(prefixText(chosen));
    return answer(text, scaled, chosen);
}

QString NxValue::digits(signed char decimals, float model, bool useModel, float* shown, int* prefix) const
{
    const float magnitude = std::fabs(m_value);
    QString number;
    if (m_autoPrefix) {
        float m = magnitude;
        if (useModel)
            m = std::isnan(model) ? m_value : std::fabs(model);
        number = toFormatedStringFromModel(decimals, magnitude, m, shown, prefix);
    } else {
        number = toString(static_cast<unsigned char>(decimals), magnitude, shown);
        if (prefix)
            *prefix = PREFIX_NONE;
    }
    if (!isValid())
        return DASHES_BLANK + m_unit;
    QString text;
    text.reserve(2 + number.size() + m_unit.size());
    text.append(signField()).append(number).append(m_unit);
    return text;
}

QString NxValue::toString3Digits(float* shown, int* prefix) const
{
    return digits(2, 0.0f, false, shown, prefix);
}

QString NxValue::toString4Digits(float* shown, int* prefix) const
{
    return digits(3, m_value, true, shown, prefix);
}

QString NxValue::toString7Digits(float* shown, int* prefix) const
{
    return digits(6, 0.0f, false, shown, prefix);
}

QString NxValue::toString4DigitsFromModel(float model, float* shown, int* prefix) const
{
    return digits(3, model, true, shown, prefix);
}

QString NxValue::formatSize(long long bytes)
{
    static const char* const units[] = {"Bytes", "KB", "MB", "GB", "TB", "PB"};
    int i = 0;
    long long multiple = 1;
    while (i < 5 && bytes / 1024 >= multiple) {
        multiple *= 1024;
        ++i;
    }
    const NumberText num(double(bytes) / double(multiple), std::chars_format::fixed, 2);
    QString text;
    num.appendTo(text);
    text.append(QLatin1String(units[i]));
    return text;
}

float NxValue::toFloat(float x, int prefix)
{
    switch (prefix) {
    case PREFIX_NANO: return float(double(x) * 1e-9);
    case PREFIX_MICRO: return float(double(x) * 1e-6);
    case PREFIX_MILLI: return float(double(x) * 1e-3);
    case PREFIX_NONE: return x;
    case PREFIX_KILO: return x * 1000.0f;
    case PREFIX_MEGA: return x * 1e6f;
    case PREFIX_GIGA: return x * 1e9f;
    case PREFIX_TERA: return float(double(x) * 1e12);
    case PREFIX_PETA: return float(double(x) * 1e15);
    case PREFIX_EXA: return float(double(x) * 1e18);
    default: return 0.0f;
    }
}

QString NxValue::prefixText(int prefix)
{
    switch (prefix) {
    case PREFIX_NANO: return QStringLiteral(" n");
    case PREFIX_MICRO: return QString(QLatin1Char(' ')) + QChar(0x00B5);
    case PREFIX_MILLI: return QStringLiteral(" m");
    case PREFIX_NONE: return QStringLiteral(" ");
    case PREFIX_KILO: return QStringLiteral(" k");
    case PREFIX_MEGA: return QStringLiteral(" M");
    case PREFIX_GIGA: return QStringLiteral(" G");
    case PREFIX_TERA: return QStringLiteral(" T");
    case PREFIX_PETA: return QStringLiteral(" P");
    case PREFIX_EXA: return QStringLiteral(" E");
    default: return QString();
    }
}

} // namespace NxTools
