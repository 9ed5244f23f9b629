#pragma once

#include "Configuration/Enums/nxalarmmeasurement.h"
#include "Configuration/Enums/nxdateformat.h"
#include "Configuration/Enums/nxpowerfactorsymbol.h"
#include "Configuration/Enums/nxtimeformat.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstdint>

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
    void increaseMsv(bool wrap);
    void decreaseMsv();
    void increaseIPv4Addr();
    void decreaseIPv4Addr();
    void increaseDateTime();
    void decreaseDateTime();

    // Date and time to the minute (kind 11), shown in the dateTime's own time spec and in the
    // given layouts; the year is held as two digits and means 2000 + yy.
    void setDateTime(QDateTime const& dateTime, NxConf::NxDateFormat dateFormat, NxConf::NxTimeFormat timeFormat);
    // The wall-clock value of the fields, carrying the UTC spec: the page decides its zone.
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
    // The number held by the digit fields from..to (1-based); a missing field reads 0.
    unsigned int digitsAt(int from, int to) const;
    void writeDigits(int from, int to, unsigned int number);
    void stepDateTime(bool up);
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
};

} // namespace NxCtx
