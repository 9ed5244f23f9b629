#pragma once

#include <QString>

namespace NxTools {

// A measured value with its display options, and the shared display formats.
// Unit prefixes are numbered as the configuration numbers them (NxConf::UnitPrefix):
// 1 n, 2 µ, 3 m, 4 none, 5 k, 6 M, 7 G, 8 T, 9 P, 10 E.
class NxValue {
public:
    enum Prefix : int {
        PREFIX_NANO = 1,
        PREFIX_MICRO = 2,
        PREFIX_MILLI = 3,
        PREFIX_NONE = 4,
        PREFIX_KILO = 5,
        PREFIX_MEGA = 6,
        PREFIX_GIGA = 7,
        PREFIX_TERA = 8,
        PREFIX_PETA = 9,
        PREFIX_EXA = 10,
    };

    NxValue() = default;
    NxValue(float value, bool showPlus, bool autoPrefix, QString unit, int minPrefix = PREFIX_MILLI);

    // Returns the invalid flag: 0 for a usable value.
    int setValue(float value, bool showPlus, bool autoPrefix, QString unit, int minPrefix = PREFIX_MILLI);

    bool isValid() const { return m_invalid == 0; }
    float getValue() const { return m_value; }
    bool showPlus() const { return m_showPlus; }
    bool autoPrefix() const { return m_autoPrefix; }
    int minPrefix() const { return m_minPrefix; }
    QString const& unit() const { return m_unit; }

    // Fixed point; `shown` receives the rounded magnitude as displayed.
    QString toStringFixedPoint(short decimals, float* shown = nullptr) const;
    // Fixed point with "> " / "< " when the value lies outside [min, max].
    QString toStringFixedPoint(float min, float max, short decimals, float* shown = nullptr) const;
    // Amounts with a thousands scale (" k", " M", " G").
    QString toMoneyString(float* shown = nullptr) const;

    QString toString3Digits(float* shown = nullptr, int* prefix = nullptr) const;
    QString toString4Digits(float* shown = nullptr, int* prefix = nullptr) const;
    QString toString7Digits(float* shown = nullptr, int* prefix = nullptr) const;
    // 4 digits scaled by the exponent of `model` (its magnitude; the value itself when NaN).
    QString toString4DigitsFromModel(float model, float* shown = nullptr, int* prefix = nullptr) const;

    // Engineering-prefix kernels: only the minimum prefix of the object is used.
    QString toFormatedString(signed char decimals, float x, float* shown = nullptr, int* prefix = nullptr) const;
    QString toFormatedStringFromModel(signed char decimals, float x, float model, float* shown = nullptr,
                                      int* prefix = nullptr) const;
    // Plain-digits kernel: cuts the decimals so that about decimals + 1 digits remain.
    static QString toString(unsigned char decimals, float x, float* shown = nullptr);
    // The number kernel itself: x in fixed notation with the given decimals, "." as the
    // separator whatever the locale, correctly rounded ("nan", "inf" as they are).
    static QString toFixedText(double x, int decimals);

    // "1.50KB": binary multiples up to PB, two decimals, no blank before the unit.
    static QString formatSize(long long bytes);
    // A number with a prefix to base units; 0 for a prefix outside 1 to 10.
    static float toFloat(float x, int prefix);
    // Text put after a number for a prefix (" k", " " for none); empty outside 1 to 10.
    static QString prefixText(int prefix);

private:
    QString digits(signed char decimals, float model, bool useModel, float* shown, int* prefix) const;
    QString signField() const;

    float m_value = 0.0f;
    bool m_showPlus = false;
    bool m_autoPrefix = false;
    int m_minPrefix = PREFIX_MILLI;
    QString m_unit;
    int m_invalid = 0;
};

} // namespace NxTools
