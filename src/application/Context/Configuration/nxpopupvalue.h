#pragma once

#include "Configuration/Sections/nxvoltageratio.h"
#include "ConfigurationEnums/nxalarmcomparatortype.h"
#include "ConfigurationEnums/nxalarmhysteresis.h"
#include "ConfigurationEnums/nxalarmmeasurement.h"
#include "ConfigurationEnums/nxalarmtarget.h"
#include "ConfigurationEnums/nxdateformat.h"
#include "ConfigurationEnums/nxdurationunit.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "ConfigurationEnums/nxperiod.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"
#include "ConfigurationEnums/nxtimeformat.h"
#include "ConfigurationEnums/nxtransientorsurgedisplay.h"
#include "ConfigurationEnums/nxunitprefix.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>
#include <utility>

namespace NxCtx {

// The kinds of value the pop-up editor knows; the numbers are stored and compared, and 18 is
// not a kind.
enum NxPopUpValueKind : int {
    POPUP_KIND_TEXT_FREE = 1,
    POPUP_KIND_TEXT_IDENTIFIER = 2,
    POPUP_KIND_TEXT_ADDRESS = 3,
    POPUP_KIND_CURRENCY = 4,
    POPUP_KIND_CAMPAIGN = 5,
    POPUP_KIND_PASSWORD = 6,
    POPUP_KIND_DURATION = 7,
    POPUP_KIND_INTEGER = 8,
    POPUP_KIND_DECIMAL = 9,
    POPUP_KIND_IPV4_ADDRESS = 10,
    POPUP_KIND_DATE_TIME = 11,
    POPUP_KIND_ALARM = 12,
    POPUP_KIND_VOLTAGE_RATIO = 13,
    POPUP_KIND_CURRENT_RATIO = 14,
    POPUP_KIND_CURRENT_THRESHOLD = 15,
    POPUP_KIND_VOLTAGE_THRESHOLD_MV = 16,
    POPUP_KIND_VOLTAGE_THRESHOLD = 17,
    POPUP_KIND_HARMONIC_ORDER = 19,
    POPUP_KIND_MSV = 20
};

// What a name may hold: any text, identifier characters or the characters of an address.
enum NxPopUpNameType : int { POPUP_NAME_FREE_TEXT = 0, POPUP_NAME_IDENTIFIER = 1, POPUP_NAME_MAIL_ADDRESS = 2 };

// The one value being edited in a pop-up: a row of short fields (one character, a digit, a
// separator, a unit), each editable or not, and a 1-based cursor. Left and right move the
// cursor, up and down change the field under it; the page loads it, the screen shows it, the
// page reads it back on enter. Every loading operation (set...) leaves the cursor on column 1
// and the character-set menu at 0. GUI thread only.
class NxPopUpValue {
public:
    NxPopUpValue() = default;

    // Shared by every kind.
    void clear();
    void append(QString const& text, bool editable);
    // A column outside the fields changes nothing.
    void replace(unsigned short column, QString const& text, bool editable);
    QVector<QString> value() const { return m_fields; }
    QVector<bool> editableValue() const { return m_editable; }
    QVector<QString> getOrder() const { return m_fields; }
    int kind() const { return m_kind; }
    unsigned short selectedColumn() const { return m_selectedColumn; }
    // A column past the last field puts the cursor on the first.
    void setSelectedColumn(unsigned short const& column);
    bool selectedEditableValue() const;
    unsigned char selectedMenu() const { return m_selectedMenu; }
    void setSelectedMenu(unsigned char const& menu) { m_selectedMenu = menu; }
    unsigned short displayOffset() const { return m_displayOffset; }
    void setsubpage(unsigned char const& subPage) { m_subPage = subPage; }
    // Up and down, by kind; nothing for a number that is not a kind.
    void increase();
    void decrease();
    // Right and left.
    void selectNext();
    void selectPrevious();

    // Text kinds (1 to 6). One editable field per character, padded with empty fields up to
    // the maximum length; a longer text keeps every character. The kind is left as it is.
    void setString(QString const& text, unsigned short maxLength);
    void setStringName(QString const& text, unsigned short maxLength, NxPopUpNameType type);
    void setStringCurrency(QString const& text, unsigned short maxLength);
    void setStringCampaign(QString const& text, unsigned short maxLength);
    // The window shows visibleWidth fields of the password, scrolled by displayOffset().
    void setStringPassword(QString const& text, unsigned short maxLength, unsigned short visibleWidth);
    // The characters up to the first empty field; empty for the other kinds.
    QString getString() const;
    void increaseName();
    void decreaseName();
    void increaseCurrency();
    void decreaseCurrency();
    void increaseCampaign();
    void decreaseCampaign();
    void increasePassword();
    void decreasePassword();
    void updateStringWithNextChar(QString const& set);
    void updateStringWithPreviousChar(QString const& set);
    // Removes the character left of the cursor (kinds 1 to 5); the field count stays.
    void updateStringWithBackspace();
    // Empties every field (kinds 1 to 5); the cursor stays.
    void updateStringWithDeleteCurrent();

    // Numbers edited digit by digit (kinds 7 to 9, 13 to 17, 19, 20). Bounds are in units of
    // the last digit; a step on a digit moves the number by that digit's weight, stops at a
    // bound and wraps to the other bound only from the bound itself. Values outside the
    // bounds are shown as they are; the first step brings them to a bound.
    // Integer: one digit per digit of the maximum, then the unit (not editable).
    void setNumber(unsigned int current, unsigned int minimum, unsigned int maximum, QString unit);
    // Every field but the last, read as one number; also the threshold kinds' number.
    unsigned int getNumber() const;
    // Fixed point in units of the last decimal: the digits of the maximum with a "." before
    // the last `decimals` of them, then the unit.
    void setFloat(unsigned long long current, unsigned char decimals, unsigned long long minimum,
                  unsigned long long maximum, QString unit);
    // The digits without the ".": still in units of the last decimal.
    unsigned long long getFloat() const;
    // 1 to 99 as tens, units and an editable unit ("min", "h", "d").
    void setDuration(unsigned char value, NxConf::NxDurationUnit unit);
    unsigned char getDuration() const;
    NxConf::NxDurationUnit getDurationUnit() const;
    // 0 to 9999 (2000 in MV) and an editable unit: mA, A, kA (kind 15); V, kV and MV make
    // kind 16 for display variant 1 (MV reachable), kind 17 otherwise (V and kV only).
    void setCurrentThreshold(unsigned short value, unsigned char digits, NxConf::NxMeasurementUnit unit,
                             NxConf::NxTransientOrSurgeDisplay display);
    void getCurrentThreshold(unsigned short& value, NxConf::NxMeasurementUnit& unit) const;
    // Primary dddd.d, scale, root, "/", secondary dddd.d, root: both maxima have five digits.
    void setVoltageRatio(unsigned int primary, unsigned int secondary, bool primaryRoot, bool secondaryRoot,
                         unsigned int primaryMinimum, unsigned int primaryMaximum, unsigned int secondaryMinimum,
                         unsigned int secondaryMaximum, NxConf::NxRatiosScale scale);
    unsigned int getPrimaryVoltageRatio() const;
    unsigned int getSecondaryVoltageRatio() const;
    bool getPrimaryRootFlag() const;
    bool getSecondaryRootFlag() const;
    // "", "k" or "M".
    QString getPrimaryVoltageRatioScale() const;
    // Five primary digits, "/", the secondary 1, 2 or 5.
    void setCurrentRatio(unsigned int primary, unsigned int secondary, unsigned int primaryMinimum,
                         unsigned int primaryMaximum);
    unsigned int getPrimaryCurrentRatio() const;
    unsigned int getSecondaryCurrentRatio() const;
    // Two three-digit orders, read back with getOrder(); the limit depends on the model and
    // on the sub-page set with setsubpage.
    void setHarmonicOrder(unsigned char first, unsigned char last);
    // A point of the signalling template: frequency x.xxx and a three-digit level; a group
    // whose minimum is not below its maximum is fixed at the maximum.
    void setMsv(unsigned short frequency, unsigned short frequencyMinimum, unsigned short frequencyMaximum,
                QString const& frequencyUnit, unsigned short level, unsigned short levelMinimum,
                unsigned short levelMaximum, QString const& levelUnit);
    // (frequency, level)
    std::pair<unsigned short, unsigned short> getMsv() const;

    // The other kinds' steps (numbers, ratios, thresholds, durations, harmonic orders,
    // signalling points; date-time and IPv4; alarm), in their own sources.
    void increaseDuration();
    void decreaseDuration();
    void increaseNumber();
    void decreaseNumber();
    void increaseFloat();
    void decreaseFloat();
    void increaseVoltageRatio();
    void decreaseVoltageRatio();
    void increaseCurrentRatio();
    void decreaseCurrentRatio();
    void increaseCurrentThreshold();
    void decreaseCurrentThreshold();
    void increaseHarmonicOrder();
    void decreaseHarmonicOrder();
    void increaseMsv(bool up);
    void decreaseMsv();
    void increaseIPv4Addr();
    void decreaseIPv4Addr();
    void increaseDateTime();
    void decreaseDateTime();

    // Date and time to the minute (kind 11), shown in the dateTime's own zone and in the
    // given layouts; the year is held as two digits and means 2000 + yy.
    void setDateTime(QDateTime const& dateTime, NxConf::NxDateFormat dateFormat, NxConf::NxTimeFormat timeFormat);
    // The wall-clock value of the fields, marked as UTC: the page decides its zone.
    QDateTime getDateTime() const;
    // Calendar steps on a day, a month and a two-digit year; the day stays valid.
    void increaseDay(unsigned int& day, unsigned int& month, unsigned int& year) const;
    void increaseMonth(unsigned int& day, unsigned int& month, unsigned int& year) const;
    void increaseYear(unsigned int& day, unsigned int& month, unsigned int& year) const;
    void decreaseDay(unsigned int& day, unsigned int& month, unsigned int& year) const;
    void decreaseMonth(unsigned int& day, unsigned int& month, unsigned int& year) const;
    void decreaseYear(unsigned int& day, unsigned int& month, unsigned int& year) const;
    // Dotted IPv4 address (kind 10), each octet as three digits; a missing or unreadable
    // section loads as 0.
    void setIPv4Adr(QString const& address);
    // The address without leading zeros, as "10.0.0.1".
    QString getIPv4Addr() const;
    void increaseAlarm();
    void decreaseAlarm();

    // One alarm definition in 16 columns (kind 12): measurement; harmonic order as three
    // digits; period; target; direction; four threshold characters (digits and at most one
    // "."), in units of the last shown digit; unit prefix and unit; hysteresis; duration as
    // two digits and its unit. A column is editable only where the measurement allows a choice.
    void setAlarm(NxConf::NxAlarmMeasurement measurement, unsigned char harmonic, NxConf::NxPeriod period,
                  NxConf::NxAlarmTarget target, NxConf::NxAlarmComparatorType direction, unsigned short threshold,
                  NxConf::NxUnitPrefix prefix, QString unit, NxConf::NxAlarmHysteresis hysteresis,
                  unsigned char duration, NxConf::NxDurationUnit durationUnit);
    void updateAlarmFields(NxConf::NxAlarmMeasurement measurement, QString measurementText, QString harmonic,
                           QString period, QString target, QString direction, QString threshold,
                           QString hysteresis, QString duration);
    NxConf::NxAlarmMeasurement getAlarmType() const;
    unsigned char getAlarmHarmonic() const;
    NxConf::NxPeriod getAlarmPeriod() const;
    // An empty target column reads as the empty entry (5).
    NxConf::NxAlarmTarget getAlarmTarget() const;
    NxConf::NxAlarmComparatorType getAlarmInequality() const;
    NxConf::NxAlarmHysteresis getAlarmHysteresis() const;
    float getAlarmHysteresisFloat() const;
    unsigned short getAlarmThreshold() const;
    NxConf::NxUnitPrefix getAlarmThresholdUnitPrefix() const;
    unsigned char getAlarmDuration() const;
    NxConf::NxDurationUnit getAlarmDurationUnit() const;
    // The steps of one column group; those but the measurement and harmonic ones do nothing
    // off their columns.
    void increaseAlarmType();
    void decreaseAlarmType();
    void increaseAlarmHarmonic(unsigned char minimum, unsigned char maximum);
    void decreaseAlarmHarmonic(unsigned char minimum, unsigned char maximum);
    void increaseAlarmPeriod();
    void decreaseAlarmPeriod();
    void increaseAlarmTarget();
    void decreaseAlarmTarget();
    void increaseAlarmInequality();
    void decreaseAlarmInequality();
    void increaseAlarmThreshold();
    void decreaseAlarmThreshold();
    void increaseAlarmHysteresis();
    void decreaseAlarmHysteresis();
    void increaseAlarmDuration();
    void decreaseAlarmDuration();
    void increaseAlarmThresholdInteger(unsigned short minimum, unsigned short maximum);
    void decreaseAlarmThresholdInteger(unsigned short minimum, unsigned short maximum);
    // The new threshold, or 0 without change off the digit columns.
    unsigned short increaseAlarmThresholdFloat(unsigned char precision, unsigned short minimum, unsigned short maximum);
    unsigned short decreaseAlarmThresholdFloat(unsigned char precision, unsigned short minimum, unsigned short maximum);
    // The step keeps room for the hysteresis inside the bounds, then lowers the hysteresis
    // when the new threshold leaves too little.
    void increaseAlarmThresholdFloatAndAdjust(bool up, unsigned char precision, unsigned short minimum,
                                              unsigned short maximum);
    // The value zero-padded to `digits` into the columns from 8 on, around the "." column.
    void setAlarmThreshold(unsigned short value, unsigned char digits, unsigned char precision);
    // Threshold and hysteresis of the frequency and power factors limit each other so that
    // the release level stays inside the measuring range.
    void adjustAlarmHysteresis(NxConf::NxAlarmComparatorType direction, unsigned short minimum,
                               unsigned short maximum, unsigned short threshold);
    void adjustAlarmThreshold();
    // A stored threshold in units of its last shown digit (precision p), truncated.
    static unsigned short alarmThresholdUnits(float threshold, unsigned precision);

    // Names the power-factor alarm measurement; the alarm page sets it before loading one.
    NxConf::NxPowerFactorSymbol powerFactorSymbol{NxConf::POWER_FACTOR_SYMBOL_PF1};

private:
    bool isTextKind() const { return m_kind >= POPUP_KIND_TEXT_FREE && m_kind <= POPUP_KIND_PASSWORD; }
    // The character set of the text kind under the selected menu.
    QString characterSet() const;
    void selectNextText();
    void selectPreviousText();
    void selectNextField();
    void selectPreviousField();
    bool isEmptyField(int column) const;
    // Digit fields (0-based indices) read and written as one number, zero-padded.
    uint64_t readDigits(QVector<int> const& fields) const;
    void writeDigits(QVector<int> const& fields, uint64_t number);
    // The bounded step of the digit under the cursor, when it is one of `fields`.
    bool stepDigits(QVector<int> const& fields, uint64_t minimum, uint64_t maximum, bool up);
    void stepThresholdUnit(bool up);
    struct MsvGroup {
        unsigned short minimum = 0;
        unsigned short maximum = 0;
        unsigned char digits = 0;
        unsigned char firstField = 0;
    };
    unsigned short readMsvGroup(MsvGroup const& group) const;
    // The number held by the digit fields from..to (1-based); a missing field reads 0.
    unsigned int digitsAt(int from, int to) const;
    void writeDigits(int from, int to, unsigned int number);
    void stepDateTime(bool up);
    void stepAlarm(bool up);
    void stepAlarmDuration(bool up);
    // The field of a choice column over entries 1..count allowed by the mask; column 12
    // changes only its first character. False when no other entry is allowed.
    bool stepAlarmChoice(unsigned short column, int count, uint32_t mask, bool up,
                         QString (*text)(int entry), bool prefixOnly);
    QString alarmField(int column) const;
    void stepIPv4Addr(bool up);

    int m_kind = POPUP_KIND_DECIMAL;
    QVector<QString> m_fields;
    QVector<bool> m_editable;
    unsigned short m_selectedColumn = 1;
    unsigned char m_selectedMenu = 0;
    unsigned char m_subPage = 0;
    uint64_t m_minimum = 0;
    uint64_t m_maximum = 0;
    uint32_t m_primaryMinimum = 0;
    uint32_t m_primaryMaximum = 0;
    uint32_t m_secondaryMinimum = 0;
    uint32_t m_secondaryMaximum = 0;
    unsigned short m_displayOffset = 0;
    unsigned short m_visibleWidth = 0;
    NxConf::NxDateFormat m_dateFormat{NxConf::DATE_FORMAT_DMY};
    NxConf::NxTimeFormat m_timeFormat{NxConf::TIME_FORMAT_24H};
    NxConf::NxAlarmMeasurement m_alarmMeasurement{NxConf::AlarmMeasurement(0)};
    MsvGroup m_msvFrequency;
    MsvGroup m_msvLevel;
    unsigned char m_msvLevelStart = 0;
};

} // namespace NxCtx
