#pragma once

#include "Common/nxmonitconstants.h"

#include <QChar>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <limits>

// The monitoring library's small tools: little-endian decoding of binary records, rounding,
// numbers, durations and times as text, file names and wildcard searches, the library's
// resource texts and four aggregation formulas. Reentrant unless said otherwise.
namespace NxMonit {

class NxDataPoint;
enum DataType : int;

// Over-range and under-range values: the largest finite and the smallest normal double.
inline constexpr double F_OVER_RANGE_VALUE = std::numeric_limits<double>::max();
inline constexpr double F_UNDER_RANGE_VALUE = std::numeric_limits<double>::min();

// Constants and comparisons.
// The library always follows the KX conventions (50 Hz, 230/400 V, the KX label tables).
bool GetIsKX_Version();
QChar GetFirstNegativeSignChar();
QChar GetFirstDecimalSeparatorChar();
bool IsEqualWithinRoundingError(double a, double b);
// False for the over-range and under-range values.
bool GetIsValid(double x);
// False for the not-available, invalid, over-range and under-range values.
bool GetIsSaAvailable(double x);
// As GetIsSaAvailable; a marker appends its text (612, 611, 661, 660) to `text`.
bool GetIsSaAvailableAppendString(double x, QString& text);
// The number with "." as separator, F_NA_VALUE when the text is no number.
double GetFloatOrNAFromStringPeriodDecimalSep(QString const& text);

// Rounding half away from zero, clamped to the integer's range; NaN gives 0.
int GetRoundedIntFromFloat(double x);
int GetRoundedIntFromFloatNoAssert(double x);
qint64 GetRoundedInt64FromFloat(double x);
// x to a step of 1/n.
double RoundTo1In(double x, int n);
// Rounds value to a step chosen from the resolution (0.1 down to 1e-10); returns the
// number of steps, or the resolution itself when nothing is rounded.
double SetToOrderOfMagnitude(double resolution, double& value);

// Little-endian numbers of binary records, without alignment requirements.
quint16 DecodeWord(const unsigned char* bytes);
qint16 DecodeINT16(const unsigned char* bytes);
quint32 DecodeDWord(const unsigned char* bytes);
qint32 DecodeINT32(const unsigned char* bytes);
// The error and incompatible patterns give fF_NA_VALUE.
float DecodeFloat(const unsigned char* bytes);

// Numbers to text, in fixed notation with "." unless `systemLocale` asks for the system's
// decimal separator.
void AddToStringFloatingPoint(QString& s, double x, unsigned decimals);
int GetNumDigitsAfterDec(double x, unsigned significant);
QString GetStringFloatingPointSignificantDigits(double x, unsigned significant);
QString GetStringFloatingPointPreferNoTrailingZeros(double x, unsigned decimals, bool dropLeadingZeros = false,
                                                    bool systemLocale = false);
QString GetStringFloatingPointExactDigits(double x, unsigned decimals, bool dropLeadingZeros = false,
                                          bool systemLocale = false);
// `ok` false (and the text 660) when the rounded number leaves the 64-bit range.
QString GetStringFloatingPointPeriodSeparatorPreferNoTrailingZeros(double x, bool& ok, unsigned decimals);
void AddToStringThousandths(QString& s, int milliseconds, bool always);
void AddToStringDecimalFraction(QString& s, double x, QString const& separator, unsigned digits);
QString FormatStringWithDoubleAndLimitDigits(unsigned textId, double x, int decimals);
QString FormatStringWithDoubleSignificantDigits(unsigned textId, double x, unsigned significant);

// Parsing and text checks.
// "0x"/"0X" and hexadecimal digits, or decimal digits, at most 10 characters read,
// arithmetic on `bits` bits (1 to 32) that wraps. False for 2 characters or fewer and at
// the first non-digit of a decimal text.
bool HexString2Unsigned(QString const& s, unsigned bits, quint32& value);
bool HexString2Word(QString const& s, quint16& value);
// The leading decimal digits as a number (32-bit, wrapping) and the text after them.
QPair<int, QString> GetStartingNumberOfString(QString const& s);
// The first run of decimal digits, saturated at 4294967295; `found` when there is one.
unsigned GetFirstUnsignedIntFromStr(QString const& s, bool& found);
bool ContainsAnyAbove0xFFOrBelow0x20(QString const& s);
// Each run of characters outside 0x20 to 0xFF becomes one "_".
void FilterFilenameForKorvex(QString& s);
QString StrAToStringT(QString const& s);

// File names, "/" as separator.
void RemoveTrailingBackslash(QString& s);
void RemoveTrailingForwardslashStringA(QString& s);
void RemoveExtensionFromFileName(QString& s);
void RemovePathFromFileName(QString& s);
QString GetWithRemovedPathFromFileName(QString const& s);
void RemoveFileNameFromPath(QString& s);
// Wildcard searches of instrument paths ("folder/name*"): files only, no hidden ones, in
// the folder's order, names matched without regard to case.
bool OpenResultOfFileSearchResult(QString const& pattern, QFile& file);
// The caller owns the opened files appended to `files`.
bool OpenAllFileSearchResults(QString const& folder, QString const& nameFilter, QList<QFile*>& files);
bool ContainsFileSearchResult(QString const& pattern);

// Resource texts: the measurement labels, translated in the context NxMeasurement; any
// identifier without a label gives the empty text.
QString GetResourceString(int id);
QString GetTemplateNameOfDataType(DataType type);
// "UTC+5 h 30 min" (short), "Instrument time zone is 5 h 30 min later than UTC" (long).
QString GetTimezoneOffsetString(int offsetSeconds, bool shortForm);

// Durations and times. The unit words are resource texts.
void AddToStringDuration_DayHourMinute(QString& s, const long& seconds);
void AddToStringDuration(QString& s, const long* seconds);
void AddToStringDuration(QString& s, const long* seconds, int milliseconds);
void AddToStringDuration(QString& s, double seconds);
// "hh:mm:ss" and the fraction's digits; the text 612 before 2000.
QString FormatLocaleTime(QDateTime const& t, double fraction, unsigned decimals, bool exactDigits = false,
                         bool systemLocale = false);
// At or after 2000-01-01 00:00:00 local time.
bool TimeTYearValid(qint64 t);
// The UTC date-time of t seconds since the epoch; invalid before 2000.
QDateTime TimeTToQDateTime(quint64 t);

// Aggregations over the first n points; values not available are skipped.
double CalculateRMS(QVector<NxDataPoint> const& points, int n);
double CalculateCubeRootCubed(QVector<NxDataPoint> const& points, int n);
// Largest deviation from the mean in per mil of the mean; `fallback` without three values.
unsigned CalculateUnbalanceIEEEPerMilDoubles(double a, double b, double c, unsigned fallback);
// Harmonics 2 to n - 1 of a spectrum (0 DC, 1 fundamental) in per mil of the fundamental
// or of the RMS value.
double CalculateTHD(double const* spectrum, int n, bool toFundamental);

} // namespace NxMonit
