/*
 * Turns measured numbers, durations, times and file names into text and back, and computes a few
 * statistics on measured values. Some values are markers for missing or out-of-range data, so
 * AddToStringFloatingPoint and the averages over data points ask whether a value is available
 * before they use it. Fixed-point text goes through fixedText, rounding to whole numbers through
 * GetRoundedInt64FromFloat or its int counterpart, and file searches through searchFiles, so a
 * change to one of these reaches the functions built on it. The functions keep no state between
 * calls, and the AddToString family appends to the caller's string without clearing it.
 */
#include "Monitor/Tools/nxmonittools.h"

#include "Container/nxnumericvalue.h"
#include "Monitor/Tools/nxdatapoint.h"
#include "nxhostpath.h"
#include "tools/Value/nxvalue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NxMonit {

namespace {

// One row of the table below. The text is the untranslated source string, which is also the key
// for the translation, so changing its wording detaches it from an existing catalogue entry.
struct ResourceText {
    int id;
    const char* text;
};

// Sorted by identifier; translated when looked up, so a catalogue loaded after start counts.
const ResourceText tc_c_resourceTexts[] = {
    {1800, QT_TRANSLATE_NOOP("NxMeasurement", "Urms")},   {1801, QT_TRANSLATE_NOOP("NxMeasurement", "U12rms")},
    {1802, QT_TRANSLATE_NOOP("NxMeasurement", "U23rms")}, {1803, QT_TRANSLATE_NOOP("NxMeasurement", "U31rms")},
    {1804, QT_TRANSLATE_NOOP("NxMeasurement", "Vrms")},   {1809, QT_TRANSLATE_NOOP("NxMeasurement", "Arms")},
    {1810, QT_TRANSLATE_NOOP("NxMeasurement", "A1rms")},  {1811, QT_TRANSLATE_NOOP("NxMeasurement", "A2rms")},
    {1812, QT_TRANSLATE_NOOP("NxMeasurement", "A3rms")},  {1813, QT_TRANSLATE_NOOP("NxMeasurement", "ANrms")},
    {1814, QT_TRANSLATE_NOOP("NxMeasurement", "Udc")},    {1815, QT_TRANSLATE_NOOP("NxMeasurement", "U12dc")},
    {1816, QT_TRANSLATE_NOOP("NxMeasurement", "U23dc")},  {1817, QT_TRANSLATE_NOOP("NxMeasurement", "U31dc")},
    {1842, QT_TRANSLATE_NOOP("NxMeasurement", "F")},      {1843, QT_TRANSLATE_NOOP("NxMeasurement", "u2")},
    {1853, QT_TRANSLATE_NOOP("NxMeasurement", "Plt")},    {1865, QT_TRANSLATE_NOOP("NxMeasurement", "Upk+")},
    {1869, QT_TRANSLATE_NOOP("NxMeasurement", "Vpk+")},   {1874, QT_TRANSLATE_NOOP("NxMeasurement", "Apk+")},
    {1975, QT_TRANSLATE_NOOP("NxMeasurement", "V-h")},    {1980, QT_TRANSLATE_NOOP("NxMeasurement", "A-h")},
    {2205, QT_TRANSLATE_NOOP("NxMeasurement", "V-ih")},   {2214, QT_TRANSLATE_NOOP("NxMeasurement", "A-ih")},
    {2350, QT_TRANSLATE_NOOP("NxMeasurement", "A-h")},    {2351, QT_TRANSLATE_NOOP("NxMeasurement", "U-h")},
    {2352, QT_TRANSLATE_NOOP("NxMeasurement", "V-h")},    {2353, QT_TRANSLATE_NOOP("NxMeasurement", "A-ih")},
    {2355, QT_TRANSLATE_NOOP("NxMeasurement", "V-ih")},   {2356, QT_TRANSLATE_NOOP("NxMeasurement", "A-h")},
    {2358, QT_TRANSLATE_NOOP("NxMeasurement", "V-h")},    {2359, QT_TRANSLATE_NOOP("NxMeasurement", "A-ih")},
    {2361, QT_TRANSLATE_NOOP("NxMeasurement", "V-ih")},   {2577, QT_TRANSLATE_NOOP("NxMeasurement", "Vthdf")},
    {2589, QT_TRANSLATE_NOOP("NxMeasurement", "Vtihdf")}, {2601, QT_TRANSLATE_NOOP("NxMeasurement", "U12dc")},
    {2602, QT_TRANSLATE_NOOP("NxMeasurement", "U23dc")},  {2603, QT_TRANSLATE_NOOP("NxMeasurement", "U31dc")},
    {2642, QT_TRANSLATE_NOOP("NxMeasurement", "F")},      {3477, QT_TRANSLATE_NOOP("NxMeasurement", "Vthdf")},
    {3478, QT_TRANSLATE_NOOP("NxMeasurement", "V1thdf")}, {3479, QT_TRANSLATE_NOOP("NxMeasurement", "V2thdf")},
    {3480, QT_TRANSLATE_NOOP("NxMeasurement", "V3thdf")}, {3481, QT_TRANSLATE_NOOP("NxMeasurement", "Uthdf")},
    {3580, QT_TRANSLATE_NOOP("NxMeasurement", "Athdf")},
};

// Resource identifiers of the markers, unit words and zero-offset texts.
constexpr int tc_c_textOverRange = 611;
constexpr int tc_c_textNotAvailable = 612;
constexpr int tc_c_textHours = 613;
constexpr int tc_c_textMinutes = 614;
constexpr int tc_c_textSeconds = 615;
constexpr int tc_c_textInvalid = 660;
constexpr int tc_c_textUnderRange = 661;
constexpr int tc_c_textOneDay = 4660;
constexpr int tc_c_textDays = 4912;
constexpr int tc_c_textUtcLong = 6079;
constexpr int tc_c_textUtcShort = 6082;

const QChar tc_c_separator = QLatin1Char('/');

// Fixed notation through the value formats' kernel: one rounding for every display.
QString fixedText(double x, unsigned decimals, bool systemLocale)
{
    // The limit is applied before the cast; a very large unsigned count would otherwise turn into
    // a negative int.
    QString text = NxTools::NxValue::toFixedText(x, int(std::min(decimals, 400u)));
    if (systemLocale) {
        const QChar point = QLocale::system().decimalPoint();
        if (point != QLatin1Char('.'))
            text.replace(QLatin1Char('.'), point);
    }
    return text;
}

// Turns "0.5" into ".5" and "0" into an empty string, so a caller that needs a digit must put it
// back. A minus sign stops the search, which leaves "-0.5" as it is.
void removeLeadingZeros(QString& text)
{
    int n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char('0'))
        ++n;
    text.remove(0, n);
}

// Both separators count: the locale's and ".".
int decimalSeparatorIndex(QString const& text)
{
    int at = text.indexOf(QLatin1Char('.'));
    for (const QChar point : {QLocale().decimalPoint(), QLocale::system().decimalPoint()})
        if (at < 0 && point != QLatin1Char('.'))
            at = text.indexOf(point);
    return at;
}

bool isDecimalDigit(QChar c)
{
    // The range is ASCII on purpose: QChar::isDigit also accepts digits of other scripts, and
    // subtracting '0' from those would not give their value.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isOutsideLatin1Text(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() > 0xFF;
}

// The files of a folder matching a wildcard, as host paths.
QStringList searchFiles(QString const& folder, QString const& nameFilter)
{
    // An empty folder means the current directory.
    QDir dir(NxPlatform::hostPath(folder.isEmpty() ? QStringLiteral(".") : folder));
    // Unsorted leaves the order to the file system, so with several matches callers cannot count
    // on which one comes first.
    const QFileInfoList found =
        dir.entryInfoList(QStringList{nameFilter}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList paths;
    paths.reserve(found.size());
    for (QFileInfo const& info : found)
        paths.append(info.absoluteFilePath());
    return paths;
}

QStringList searchPattern(QString const& pattern)
{
    // Only the part after the last slash is used as a wildcard: "data/a*.bin" searches "data" for
    // "a*.bin". A pattern without a slash searches the current directory, and "/a*" searches the
    // root.
    const int slash = pattern.lastIndexOf(tc_c_separator);
    if (slash < 0)
        return searchFiles(QString(), pattern);
    return searchFiles(slash == 0 ? QStringLiteral("/") : pattern.left(slash), pattern.mid(slash + 1));
}

// The blank between the minutes (or hours) and the seconds.
bool needsSecondsBlank(long s)
{
    // True exactly when AddToStringDuration_DayHourMinute has written a part for s: 59 gives
    // false, 60 and 3600 give true. The two conditions must change together, or blanks go missing
    // or double up.
    return s >= 3600 || (s % 3600) >= 60;
}

void appendSecondsWord(QString& s)
{
    s.append(QLatin1Char(' ')).append(GetResourceString(tc_c_textSeconds));
}

double rmsOrCubic(QVector<NxDataPoint> const& points, int n, bool cubic)
{
    // A count larger than the vector is cut to its size; zero or a negative count leaves the loop
    // unused and gives 0.
    const int count = std::min(n, int(points.size()));
    double total = 0.0;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const double v = points.at(i).value().toDouble();
        // A marker is skipped and also left out of the divisor: 3, a marker and 4 give the square
        // root of 25 / 2, about 3.54.
        if (!GetIsSaAvailable(v))
            continue;
        total += cubic ? v * v * v : v * v;
        ++used;
    }
    if (used == 0)
        return 0.0;
    return cubic ? std::pow(total / used, 0.3333333333333333) : std::sqrt(total / used);
}

} // namespace

bool GetIsKX_Version()
{
    return true;
}

QChar GetFirstNegativeSignChar()
{
    return QLatin1Char('-');
}

QChar GetFirstDecimalSeparatorChar()
{
    return QLatin1Char('.');
}

bool IsEqualWithinRoundingError(double a, double b)
{
    // The tolerance is absolute, 1e-8 to either side and exclusive, and NaN matches nothing.
    return a < b + 1e-8 && b < a + 1e-8;
}

bool GetIsValid(double x)
{
    // Looks at the two range markers only; the markers for not available and invalid pass here and
    // are caught by GetIsSaAvailable.
    return x != F_OVER_RANGE_VALUE && x != F_UNDER_RANGE_VALUE;
}

bool GetIsSaAvailable(double x)
{
    return x != F_NA_VALUE && x != F_INVALID && GetIsValid(x);
}

// Returns true and leaves the text alone for a real value, so the caller then appends the number
// itself. For a marker it appends that marker's resource text and returns false.
bool GetIsSaAvailableAppendString(double x, QString& text)
{
    int marker = 0;
    if (x == F_NA_VALUE)
        marker = tc_c_textNotAvailable;
    else if (x == F_OVER_RANGE_VALUE)
        marker = tc_c_textOverRange;
    else if (x == F_UNDER_RANGE_VALUE)
        marker = tc_c_textUnderRange;
    else if (x == F_INVALID)
        marker = tc_c_textInvalid;
    if (marker == 0)
        return true;
    text.append(GetResourceString(marker));
    return false;
}

double GetFloatOrNAFromStringPeriodDecimalSep(QString const& text)
{
    bool ok = false;
    const double x = text.toDouble(&ok); // the C locale, no group separators
    // The whole string has to be a number: "1.5" converts, while "1,5" and an empty string give
    // F_NA_VALUE.
    return ok ? x : F_NA_VALUE;
}

int GetRoundedIntFromFloat(double x)
{
    if (x == 0.0 || std::isnan(x))
        return 0;
    // Rounds halves away from zero, as the cast truncates: 2.5 becomes 3 and -2.5 becomes -3.
    // Results outside int are held at its limits, because casting them would be undefined.
    const double r = x > 0.0 ? x + 0.5 : x - 0.5;
    if (r >= 2147483648.0)
        return std::numeric_limits<int>::max();
    // The bound is one below the smallest int, since anything above it, such as -2147483648.7,
    // still truncates to a value that fits.
    if (r <= -2147483649.0)
        return std::numeric_limits<int>::min();
    return int(r);
}

int GetRoundedIntFromFloatNoAssert(double x)
{
    return GetRoundedIntFromFloat(x);
}

qint64 GetRoundedInt64FromFloat(double x)
{
    if (x == 0.0 || std::isnan(x))
        return 0;
    const double r = x > 0.0 ? x + 0.5 : x - 0.5;
    // 2^63 is an exact double while the largest qint64 is not, so the upper test uses >=. The
    // lower test uses < because -2^63 itself fits.
    if (r >= 0x1p63)
        return std::numeric_limits<qint64>::max();
    if (r < -0x1p63)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

// Rounds x to the nearest multiple of 1/n: 0.37 with n = 4 scales to 1.48, rounds to 1 and gives
// 0.25.
double RoundTo1In(double x, int n)
{
    const double scaled = x * n;
    // Beyond 2^52 every double is a whole number already.
    if (n == 0 || !std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52)
        return x;
    return double(GetRoundedInt64FromFloat(scaled)) / n;
}

// Rounds value in place to a power-of-ten step and returns how many steps it holds. The step is
// the largest one that fits at least five times into the resolution, with 1e-10 as the last
// resort. A resolution of 0.02 picks 0.001, so 1.2344 becomes 1.234 and 1234 is returned. In the
// early exit value is untouched and the result is the resolution, not a count.
double SetToOrderOfMagnitude(double resolution, double& value)
{
    if (resolution == 0.0 || value == 0.0 || resolution >= 0.999)
        return resolution;
    static const double tc_c_steps[] = {0.1, 0.01, 0.001, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};
    double step = 1e-10;
    for (double d : tc_c_steps) {
        if (resolution >= 5.0 * d) {
            step = d;
            break;
        }
    }
    // The count is taken from the magnitude and is never negative; the sign is put back on value
    // alone.
    const double k = double(GetRoundedInt64FromFloat(std::fabs(value) / step));
    value = value < 0.0 ? -(k * step) : k * step;
    return k;
}

quint16 DecodeWord(const unsigned char* bytes)
{
    // Assembling byte by byte, lowest first, works for any host byte order and any alignment: 0x34
    // 0x12 gives 0x1234. The caller must provide two readable bytes.
    return quint16(bytes[0] | (unsigned(bytes[1]) << 8));
}

qint16 DecodeINT16(const unsigned char* bytes)
{
    // The same bits read as two's complement: 0xFF 0xFF gives -1.
    return qint16(DecodeWord(bytes));
}

quint32 DecodeDWord(const unsigned char* bytes)
{
    // Each byte is widened before its shift, as shifting a byte of 0x80 or more by 24 as an int
    // would run into the sign bit.
    return quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16) | (quint32(bytes[3]) << 24);
}

qint32 DecodeINT32(const unsigned char* bytes)
{
    return qint32(DecodeDWord(bytes));
}

float DecodeFloat(const unsigned char* bytes)
{
    const NxContainer::NxNumericValue value(static_cast<unsigned int>(DecodeDWord(bytes)));
    // Mind the sense of the test: a nonzero isValid() selects fF_NA_VALUE, and zero lets the
    // decoded float through.
    return value.isValid() != 0 ? fF_NA_VALUE : value.getFloat();
}

void AddToStringFloatingPoint(QString& s, double x, unsigned decimals)
{
    if (GetIsSaAvailableAppendString(x, s))
        s.append(fixedText(x, std::min(decimals, 10u), false));
}

int GetNumDigitsAfterDec(double x, unsigned significant)
{
    if (x == 0.0 || !std::isfinite(x))
        return 0;
    // The exponent of the leading digit decides: 0.0123 has -2, so three significant digits need 3
    // + 2 - 1 = 4 decimals. For 1234 it is 3, which already uses up three digits, so the result is
    // 0.
    const long long e = static_cast<long long>(std::floor(std::log10(std::fabs(x))));
    if (e >= static_cast<long long>(significant))
        return 0;
    return int(std::min<long long>(static_cast<long long>(significant) - e - 1, std::numeric_limits<int>::max()));
}

QString GetStringFloatingPointSignificantDigits(double x, unsigned significant)
{
    // Only decimals are limited, never the digits before the point: 12345 with three significant
    // digits still shows as 12345.
    return GetStringFloatingPointPreferNoTrailingZeros(x, unsigned(GetNumDigitsAfterDec(x, significant)), false,
                                                       false);
}

QString GetStringFloatingPointPreferNoTrailingZeros(double x, unsigned decimals, bool dropLeadingZeros,
                                                    bool systemLocale)
{
    if (x == 0.0)
        return QStringLiteral("0");
    QString text = fixedText(x, decimals, systemLocale);
    if (dropLeadingZeros)
        removeLeadingZeros(text);
    const int point = decimalSeparatorIndex(text);
    // Zeros are cut only behind a separator, so "100" keeps its own, while "1.500" becomes "1.5"
    // and "2.000" becomes "2" without the separator.
    if (point >= 0) {
        int end = text.size();
        while (end > point + 1 && text.at(end - 1) == QLatin1Char('0'))
            --end;
        if (end == point + 1)
            end = point;
        text.truncate(end);
    }
    // With leading zeros dropped, a small value such as "0.000" has lost every character by now.
    if (text.isEmpty())
        return QStringLiteral("0");
    return text;
}

QString GetStringFloatingPointExactDigits(double x, unsigned decimals, bool dropLeadingZeros, bool systemLocale)
{
    // Unlike the variant above, this one keeps trailing zeros: 1.5 with three decimals stays
    // "1.500".
    QString text = fixedText(x, decimals, systemLocale);
    if (dropLeadingZeros)
        removeLeadingZeros(text);
    return text;
}

// Builds the text from a rounded whole number, so the point is a period in every locale. 1.25 with
// three decimals scales to 1250, loses one zero and gets its point after the first digit: "1.25".
// On failure ok is false.
QString GetStringFloatingPointPeriodSeparatorPreferNoTrailingZeros(double x, bool& ok, unsigned decimals)
{
    ok = true;
    // A 64-bit count holds 18 decimal digits at most.
    const int d = int(std::min(decimals, 18u));
    // Above one million in magnitude the decimals are given up and the value is rounded to a whole
    // number.
    const bool whole = std::fabs(x) > 1000000.0 || d == 0;
    const double scaled = whole ? x : x * std::pow(10.0, double(d));
    const qint64 n = GetRoundedInt64FromFloat(scaled);
    // GetRoundedInt64FromFloat returns its limits when it saturates, so either limit is read here
    // as an overflow.
    if (!std::isfinite(scaled) || n == std::numeric_limits<qint64>::max() || n == std::numeric_limits<qint64>::min()) {
        ok = false;
        return GetResourceString(tc_c_textInvalid);
    }
    if (whole)
        return QString::number(n);
    QString digits = QString::number(n < 0 ? -n : n);
    // Pads so that at least one digit stands before the point: 0.05 with two decimals is 5,
    // becomes "005" and ends as "0.05".
    if (digits.size() <= d)
        digits.prepend(QString(d + 1 - digits.size(), QLatin1Char('0')));
    const int length = digits.size();
    int removed = 0;
    while (removed < d && digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        ++removed;
    }
    // The point goes in only if decimals remain: "200" with two decimals has shrunk to "2" and
    // gets none.
    if (digits.size() > length - d)
        digits.insert(length - d, QLatin1Char('.'));
    if (n < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

void AddToStringThousandths(QString& s, int milliseconds, bool always)
{
    // Whole seconds in the argument are ignored. Without always the shortest exact form is chosen:
    // 500 gives ".5", 250 gives ".25", 125 gives ".125" and 0 gives nothing; with always, 0 gives
    // ".000".
    const int rest = milliseconds % 1000;
    int decimals = 3;
    if (!always) {
        if (rest == 0)
            return;
        if (rest % 100 == 0)
            decimals = 1;
        else if (rest % 10 == 0)
            decimals = 2;
    }
    QString text = fixedText(rest / 1000.0, unsigned(decimals), false);
    // The zero before the point goes because the text is appended straight after the digits of the
    // seconds.
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    s.append(text);
}

void AddToStringDecimalFraction(QString& s, double x, QString const& separator, unsigned digits)
{
    if (digits == 0 || !std::isfinite(x))
        return;
    // Subtracting the floor gives a fraction from 0 up to 1 for negative x too: -1.25 gives 0.75.
    const double f = x - std::floor(x);
    double scaled = f;
    for (unsigned i = 0; i < digits; ++i)
        scaled *= 10.0;
    qint64 n = GetRoundedInt64FromFloat(scaled);
    // A fraction that rounds to nothing adds nothing, not even the separator.
    if (n <= 0)
        return;
    // Counting trailing zeros finds the fewest decimals that show the same value: 12.25 with three
    // digits gives 250, one zero, and so two decimals.
    unsigned zeros = 0;
    while (zeros < digits && n % 10 == 0) {
        n /= 10;
        ++zeros;
    }
    QString text;
    if (zeros != digits) {
        text = fixedText(f, digits - zeros, true);
        if (text.startsWith(QLatin1Char('0')))
            text.remove(0, 1);
    }
    s.append(separator).append(text);
}

QString FormatStringWithDoubleAndLimitDigits(unsigned textId, double x, int decimals)
{
    QString text = GetResourceString(int(textId));
    const int f = text.indexOf(QLatin1String("%f"));
    if (f >= 0 && x >= std::pow(10.0, -double(decimals)))
        text.insert(f + 1, QString::number(decimals));
    return QStringLiteral("%1%2").arg(text).arg(x, 0, 'g', 6);
}

QString FormatStringWithDoubleSignificantDigits(unsigned textId, double x, unsigned significant)
{
    return FormatStringWithDoubleAndLimitDigits(textId, x, GetNumDigitsAfterDec(x, significant));
}

// Reads "0x" text as hexadecimal and other text as decimal, keeping the low bits only: "70000" in
// 16 bits gives 4464. Text of one or two characters is refused with value 0. A character that is
// no hex digit counts as 0, while a non-digit in decimal text ends the reading with false and
// leaves the number so far in value.
bool HexString2Unsigned(QString const& s, unsigned bits, quint32& value)
{
    value = 0;
    if (s.size() <= 2)
        return false;
    bits = std::clamp(bits, 1u, 32u);
    // 32 bits need their own case, since shifting a 32-bit number by 32 is undefined.
    const quint32 mask = bits == 32 ? 0xFFFFFFFFu : (quint32(1) << bits) - 1;
    // Ten characters hold "0x" with eight hex digits, or the ten decimal digits of the largest
    // 32-bit number; the rest is ignored.
    const int examined = std::min(int(s.size()), 10);
    // Unsigned arithmetic: the wrap is the rule, not an overflow.
    quint32 v = 0;
    if (s.at(0) == QLatin1Char('0') && (s.at(1) == QLatin1Char('x') || s.at(1) == QLatin1Char('X'))) {
        for (int i = 2; i < examined; ++i) {
            const int digit = hexDigitValue(s.at(i));
            v = (v * 16u + quint32(digit < 0 ? 0 : digit)) & mask;
        }
        value = v;
        return true;
    }
    for (int i = 0; i < examined; ++i) {
        if (!isDecimalDigit(s.at(i))) {
            value = v;
            return false;
        }
        v = (v * 10u + quint32(s.at(i).unicode() - '0')) & mask;
    }
    value = v;
    return true;
}

bool HexString2Word(QString const& s, quint16& value)
{
    quint32 v = 0;
    const bool ok = HexString2Unsigned(s, 16, v);
    // The cast loses nothing, as the mask has already kept the value within 16 bits.
    value = quint16(v);
    return ok;
}

// Splits "12abc" into 12 and "abc". Without leading digits the number is 0 and the text comes back
// whole, so compare the remainder to tell this from a real 0. Long numbers wrap at 32 bits.
QPair<int, QString> GetStartingNumberOfString(QString const& s)
{
    quint32 number = 0;
    int i = 0;
    while (i < s.size() && isDecimalDigit(s.at(i))) {
        number = number * 10u + quint32(s.at(i).unicode() - '0');
        ++i;
    }
    return qMakePair(static_cast<int>(number), s.mid(i));
}

unsigned GetFirstUnsignedIntFromStr(QString const& s, bool& found)
{
    found = false;
    int i = 0;
    while (i < s.size() && !isDecimalDigit(s.at(i)))
        ++i;
    unsigned long long number = 0;
    while (i < s.size() && isDecimalDigit(s.at(i))) {
        found = true;
        // Holding the number at the 32-bit maximum after each digit keeps the 64-bit product from
        // overflowing, however long the digits run. A minus sign before them is skipped like any
        // other character.
        number = std::min<unsigned long long>(number * 10u + unsigned(s.at(i).unicode() - '0'), 0xFFFFFFFFull);
        ++i;
    }
    return unsigned(number);
}

bool ContainsAnyAbove0xFFOrBelow0x20(QString const& s)
{
    return std::any_of(s.cbegin(), s.cend(), isOutsideLatin1Text);
}

void FilterFilenameForKorvex(QString& s)
{
    if (!ContainsAnyAbove0xFFOrBelow0x20(s))
        return;
    QString out;
    out.reserve(s.size());
    // Tracks whether the previous character was replaced, so that a run of unsuitable characters
    // becomes one underscore rather than one for each.
    bool inRun = false;
    for (QChar c : qAsConst(s)) {
        if (isOutsideLatin1Text(c)) {
            if (!inRun)
                out.append(QLatin1Char('_'));
            inRun = true;
        } else {
            out.append(c);
            inRun = false;
        }
    }
    s = out;
}

QString StrAToStringT(QString const& s)
{
    return s;
}

void RemoveTrailingBackslash(QString& s)
{
    // The character removed is '/', and only one of them: "a//" becomes "a/".
    if (s.endsWith(tc_c_separator))
        s.chop(1);
}

void RemoveTrailingForwardslashStringA(QString& s)
{
    if (s.endsWith(QLatin1Char('/')))
        s.chop(1);
}

void RemoveExtensionFromFileName(QString& s)
{
    // Cuts at the first dot, so "a.b.c" becomes "a". A dot in a folder name counts as well; remove
    // the path first.
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        s.truncate(dot);
}

void RemovePathFromFileName(QString& s)
{
    const int slash = s.lastIndexOf(tc_c_separator);
    if (slash >= 0)
        s.remove(0, slash + 1);
}

QString GetWithRemovedPathFromFileName(QString const& s)
{
    // Without a separator lastIndexOf gives -1, and mid(0) returns the whole name.
    return s.mid(s.lastIndexOf(tc_c_separator) + 1);
}

void RemoveFileNameFromPath(QString& s)
{
    const int slash = s.lastIndexOf(tc_c_separator);
    // A path that already ends in a separator is taken as a folder and kept. "a/b" becomes "a",
    // while "/b" becomes empty.
    if (slash < 0 || slash == s.size() - 1)
        return;
    s.truncate(slash);
}

// Leaves file open on the first match that can be read. If matches exist but none opens, file has
// been closed and carries the name of the last one tried.
bool OpenResultOfFileSearchResult(QString const& pattern, QFile& file)
{
    for (QString const& path : searchPattern(pattern)) {
        // QFile must be closed before its name is changed.
        file.close();
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return true;
    }
    return false;
}

// Appends an open QFile for each readable match and keeps what the list already held. The files
// have no parent, so the caller has to delete them. The result tells whether this call added one.
bool OpenAllFileSearchResults(QString const& folder, QString const& nameFilter, QList<QFile*>& files)
{
    bool any = false;
    for (QString const& path : searchFiles(folder, nameFilter)) {
        auto* file = new QFile(path);
        if (file->open(QIODevice::ReadOnly)) {
            files.append(file);
            any = true;
        } else {
            delete file;
        }
    }
    return any;
}

bool ContainsFileSearchResult(QString const& pattern)
{
    for (QString const& path : searchPattern(pattern)) {
        QFile file(path);
        // A match counts only if it can be opened for reading; the file closes again when it
        // leaves the scope.
        if (file.open(QIODevice::ReadOnly))
            return true;
    }
    return false;
}

QString GetResourceString(int id)
{
    const auto end = std::end(tc_c_resourceTexts);
    // The binary search depends on the table staying sorted by id; a row put in the wrong place
    // may not be found. An unknown id gives an empty string.
    const auto it = std::lower_bound(std::begin(tc_c_resourceTexts), end, id,
                                     [](ResourceText const& r, int key) { return r.id < key; });
    if (it == end || it->id != id)
        return QString();
    return QCoreApplication::translate("NxMeasurement", it->text);
}

QString GetTemplateNameOfDataType(DataType type)
{
    static const int tc_c_templates[] = {635, 5816, 5810, 5817, 5819, 5818, 5820, -1, 0, 1292, 0};
    const int t = int(type);
    // The bound of 10 belongs to the eleven table entries and must move with them. A negative
    // entry returns an empty string without a lookup.
    if (t < 0 || t > 10 || tc_c_templates[t] < 0)
        return QString();
    return GetResourceString(tc_c_templates[t]);
}

QString GetTimezoneOffsetString(int offsetSeconds, bool shortForm)
{
    if (offsetSeconds == 0)
        return GetResourceString(shortForm ? tc_c_textUtcShort : tc_c_textUtcLong);
    // Widened before the sign is changed, because the smallest int has no positive counterpart.
    // The direction is expressed by the surrounding text, so the amount stays positive: 19800
    // gives 5 hours and 30 minutes.
    const long long magnitude = offsetSeconds < 0 ? -static_cast<long long>(offsetSeconds) : offsetSeconds;
    const long long hours = magnitude / 3600;
    const long long minutes = magnitude / 60 % 60;
    QString amount = QCoreApplication::translate("NxMeasurement", "%1 h").arg(hours);
    if (minutes != 0)
        amount += QLatin1Char(' ') + QCoreApplication::translate("NxMeasurement", "%1 min").arg(minutes);
    if (shortForm)
        return (offsetSeconds > 0 ? QStringLiteral("UTC+%1") : QStringLiteral("UTC-%1")).arg(amount);
    if (offsetSeconds < 0)
        return QCoreApplication::translate("NxMeasurement", "Instrument time zone is %1 earlier than UTC").arg(amount);
    return QCoreApplication::translate("NxMeasurement", "Instrument time zone is %1 later than UTC").arg(amount);
}

void AddToStringDuration_DayHourMinute(QString& s, const long& seconds)
{
    const long t = seconds;
    // From 172800 seconds, two full days, only whole days are written and the rest is dropped
    // here; from 86400 up to that point the one-day text stands alone.
    if (t > 172799) {
        s.append(QString::number(t / 86400)).append(QLatin1Char(' ')).append(GetResourceString(tc_c_textDays));
        return;
    }
    if (t >= 86400) {
        s.append(GetResourceString(tc_c_textOneDay));
        return;
    }
    const bool hours = t >= 3600;
    if (hours)
        s.append(QString::number(t / 3600)).append(QLatin1Char(' ')).append(GetResourceString(tc_c_textHours));
    // Nothing is written below one minute, which leaves the seconds to the callers. 3661 writes 1
    // hour and 1 minute.
    if (t % 3600 >= 60) {
        if (hours)
            s.append(QLatin1Char(' '));
        s.append(QString::number(t % 3600 / 60)).append(QLatin1Char(' ')).append(GetResourceString(tc_c_textMinutes));
    }
}

void AddToStringDuration(QString& s, const long* seconds)
{
    if (!seconds)
        return;
    const long t = *seconds;
    // Zero is handled apart because neither the larger units nor the seconds below would write
    // anything for it.
    if (t == 0) {
        s.append(QLatin1Char('0'));
        appendSecondsWord(s);
        return;
    }
    AddToStringDuration_DayHourMinute(s, t);
    if (t % 60 > 0) {
        if (needsSecondsBlank(t))
            s.append(QLatin1Char(' '));
        s.append(QString::number(t % 60));
        appendSecondsWord(s);
    }
}

void AddToStringDuration(QString& s, const long* seconds, int milliseconds)
{
    if (!seconds)
        return;
    const long t = *seconds;
    AddToStringDuration_DayHourMinute(s, t);
    if (needsSecondsBlank(t))
        s.append(QLatin1Char(' '));
    s.append(QString::number(t % 60));
    // The seconds and three decimals are always written in this overload, even when they are zero.
    AddToStringThousandths(s, milliseconds, true);
    appendSecondsWord(s);
}

void AddToStringDuration(QString& s, double seconds)
{
    if (!std::isfinite(seconds))
        return;
    // The sign is written once in front and the rest works on the magnitude, since the floor of a
    // negative number would shift both the seconds and the fraction.
    if (seconds < 0.0) {
        s.append(QLatin1Char('-'));
        seconds = -seconds;
    }
    const double whole = std::floor(seconds);
    const long t = long(GetRoundedInt64FromFloat(whole));
    AddToStringDuration_DayHourMinute(s, t);
    // A full minute without a fraction ends after the larger units; an input of 0 therefore
    // appends nothing, unlike the overload for whole seconds.
    if (t % 60 != 0 || whole != seconds) {
        if (needsSecondsBlank(t))
            s.append(QLatin1Char(' '));
        s.append(QString::number(t % 60));
        AddToStringDecimalFraction(s, seconds, QString(), 9);
        appendSecondsWord(s);
    }
}

QString FormatLocaleTime(QDateTime const& t, double fraction, unsigned decimals, bool exactDigits, bool systemLocale)
{
    if (!t.isValid() || t.date().year() < 2000)
        return GetResourceString(tc_c_textNotAvailable);
    if (!std::isfinite(fraction) || fraction < 0.0)
        fraction = 0.0;
    if (fraction >= 1.0)
        fraction -= std::floor(fraction);
    // At most nine decimals keep the scale at or below 1e9, well inside the 64-bit rounding used
    // next.
    decimals = std::min(decimals, 9u);
    QDateTime shown = t;
    // A fraction that rounds up to the whole second moves the second, not the digits.
    const double scale = std::pow(10.0, double(decimals));
    // With three decimals, 0.9996 rounds to 1000 and so moves 12:00:59 to 12:01:00.
    if (decimals > 0 && GetRoundedInt64FromFloat(fraction * scale) >= qint64(scale)) {
        shown = t.addSecs(1);
        fraction = 0.0;
    }
    const QString s = shown.toString(QStringLiteral("hh:mm:ss"));
    if (s.isEmpty() || s.size() > 254)
        return QString();
    if (decimals == 0 || (fraction == 0.0 && !exactDigits))
        return s;
    // A fraction too small to show, such as 0.0001 with three decimals, is left out unless exact
    // digits are asked for.
    if (GetRoundedInt64FromFloat(fraction * scale) <= 0 && !exactDigits)
        return s;
    QString digits = exactDigits ? GetStringFloatingPointExactDigits(fraction, decimals, false, systemLocale)
                                 : GetStringFloatingPointPreferNoTrailingZeros(fraction, decimals, false, systemLocale);
    if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return s + digits;
}

bool TimeTYearValid(qint64 t)
{
    // The bound is midnight in the local zone, so it shifts with the machine's time zone, unlike
    // the fixed UTC bound in NxTimespec::GetIsValidYear.
    const qint64 start = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch() / 1000;
    return t >= start;
}

QDateTime TimeTToQDateTime(quint64 t)
{
    // The last second of the year 9999: beyond it the date library has no calendar.
    constexpr quint64 tc_c_lastSecond = 253402300799ull;
    // The upper bound is tested first, so the cast to a signed number cannot produce a negative
    // time. A refused time gives an invalid QDateTime.
    if (t > tc_c_lastSecond || !TimeTYearValid(qint64(t)))
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(t) * 1000, Qt::UTC);
}

double CalculateRMS(QVector<NxDataPoint> const& points, int n)
{
    return rmsOrCubic(points, n, false);
}

double CalculateCubeRootCubed(QVector<NxDataPoint> const& points, int n)
{
    // Takes the cube root of the mean cube, which weighs large values more than the RMS does: 1
    // and 3 give about 2.41 instead of 2.24.
    return rmsOrCubic(points, n, true);
}

unsigned CalculateUnbalanceIEEEPerMilDoubles(double a, double b, double c, unsigned fallback)
{
    if (!GetIsSaAvailable(a) || !GetIsSaAvailable(b) || !GetIsSaAvailable(c))
        return fallback;
    const double m = (a + b + c) / 3.0;
    if (m == 0.0 || !std::isfinite(m))
        return fallback;
    // The largest distance from the mean, relative to the mean: 230, 231 and 226 have the mean 229
    // and the distance 3, which gives 13 per mil.
    const double deviation = std::max({std::fabs(a - m), std::fabs(b - m), std::fabs(c - m)});
    const int perMil = GetRoundedIntFromFloat(deviation / m * 1000.0);
    // A negative mean has no unbalance in per mil of it.
    return perMil < 0 ? fallback : unsigned(perMil);
}

// Expects the fundamental at index 1 and the harmonics from 2 to n - 1; index 0 is not read. The
// result is in per mil: with 100 at index 1, then 3 and 4, the harmonics amount to 5, which is 50
// of the fundamental or about 49.9 of the total.
double CalculateTHD(double const* spectrum, int n, bool toFundamental)
{
    if (!spectrum || n <= 2)
        return 0.0;
    double harmonics = 0.0;
    for (int k = 2; k < n; ++k)
        harmonics += spectrum[k] * spectrum[k];
    // Tested before the fundamental, so a spectrum of zeros gives 0 and not F_NA_VALUE.
    if (harmonics == 0.0)
        return 0.0;
    const double fundamental = spectrum[1];
    if (toFundamental)
        return fundamental == 0.0 ? F_NA_VALUE : std::sqrt(harmonics) / std::fabs(fundamental) * 1000.0;
    const double total = harmonics + fundamental * fundamental;
    return total == 0.0 ? F_NA_VALUE : std::sqrt(harmonics) / std::sqrt(total) * 1000.0;
}

} // namespace NxMonit
