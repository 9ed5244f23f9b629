#include "Context/Configuration/nxpopupvalue.h"

#include "Context/Configuration/nxchar.h"

namespace NxCtx {

namespace {

const QString tc_c_upperCase = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString tc_c_lowerCase = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString tc_c_digits = QStringLiteral("0123456789");
const QString tc_c_symbols = QStringLiteral("._-+@!?:;<=> #$%&'`\"()*/[\\]^{|}~");
// $ € £ ₹ ƒ ¥ ₡ ₱ ¢ ﷼ ₩ ₨ ₦ ฿ ₽ ₴ ₫ ₺
const QString tc_c_currencies = QString::fromUtf16(u"$\u20AC\u00A3\u20B9\u0192\u00A5\u20A1\u20B1\u00A2\uFDFC\u20A9"
                                                   u"\u20A8\u20A6\u0E3F\u20BD\u20B4\u20AB\u20BA");
const QString tc_c_identifierSymbols = QStringLiteral("&_-");
const QString tc_c_addressSymbols = QStringLiteral("._-@");

} // namespace

void NxPopUpValue::clear()
{
    m_fields.clear();
    m_editable.clear();
}

void NxPopUpValue::append(QString const& text, bool editable)
{
    m_fields.append(text);
    m_editable.append(editable);
}

void NxPopUpValue::replace(unsigned short column, QString const& text, bool editable)
{
    if (column < 1 || column > m_fields.size())
        return;
    m_fields[column - 1] = text;
    m_editable[column - 1] = editable;
}

void NxPopUpValue::setSelectedColumn(unsigned short const& column)
{
    m_selectedColumn = column > m_fields.size() ? 1 : column;
}

bool NxPopUpValue::selectedEditableValue() const
{
    const int at = int(m_selectedColumn) - 1;
    return at >= 0 && at < m_editable.size() && m_editable.at(at);
}

bool NxPopUpValue::isEmptyField(int column) const
{
    return column < 1 || column > m_fields.size() || m_fields.at(column - 1).isEmpty();
}

void NxPopUpValue::increase()
{
    switch (m_kind) {
    case POPUP_KIND_TEXT_FREE:
    case POPUP_KIND_TEXT_IDENTIFIER:
    case POPUP_KIND_TEXT_ADDRESS:
        increaseName();
        break;
    case POPUP_KIND_CURRENCY:
        increaseCurrency();
        break;
    case POPUP_KIND_CAMPAIGN:
        increaseCampaign();
        break;
    case POPUP_KIND_PASSWORD:
        increasePassword();
        break;
    case POPUP_KIND_DURATION:
        increaseDuration();
        break;
    case POPUP_KIND_INTEGER:
        increaseNumber();
        break;
    case POPUP_KIND_DECIMAL:
        increaseFloat();
        break;
    case POPUP_KIND_IPV4_ADDRESS:
        increaseIPv4Addr();
        break;
    case POPUP_KIND_DATE_TIME:
        increaseDateTime();
        break;
    case POPUP_KIND_ALARM:
        increaseAlarm();
        break;
    case POPUP_KIND_VOLTAGE_RATIO:
        increaseVoltageRatio();
        break;
    case POPUP_KIND_CURRENT_RATIO:
        increaseCurrentRatio();
        break;
    case POPUP_KIND_CURRENT_THRESHOLD:
    case POPUP_KIND_VOLTAGE_THRESHOLD_MV:
    case POPUP_KIND_VOLTAGE_THRESHOLD:
        increaseCurrentThreshold();
        break;
    case POPUP_KIND_HARMONIC_ORDER:
        increaseHarmonicOrder();
        break;
    case POPUP_KIND_MSV:
        increaseMsv(true);
        break;
    default:
        break;
    }
}

void NxPopUpValue::decrease()
{
    switch (m_kind) {
    case POPUP_KIND_TEXT_FREE:
    case POPUP_KIND_TEXT_IDENTIFIER:
    case POPUP_KIND_TEXT_ADDRESS:
        decreaseName();
        break;
    case POPUP_KIND_CURRENCY:
        decreaseCurrency();
        break;
    case POPUP_KIND_CAMPAIGN:
        decreaseCampaign();
        break;
    case POPUP_KIND_PASSWORD:
        decreasePassword();
        break;
    case POPUP_KIND_DURATION:
        decreaseDuration();
        break;
    case POPUP_KIND_INTEGER:
        decreaseNumber();
        break;
    case POPUP_KIND_DECIMAL:
        decreaseFloat();
        break;
    case POPUP_KIND_IPV4_ADDRESS:
        decreaseIPv4Addr();
        break;
    case POPUP_KIND_DATE_TIME:
        decreaseDateTime();
        break;
    case POPUP_KIND_ALARM:
        decreaseAlarm();
        break;
    case POPUP_KIND_VOLTAGE_RATIO:
        decreaseVoltageRatio();
        break;
    case POPUP_KIND_CURRENT_RATIO:
        decreaseCurrentRatio();
        break;
    case POPUP_KIND_CURRENT_THRESHOLD:
    case POPUP_KIND_VOLTAGE_THRESHOLD_MV:
    case POPUP_KIND_VOLTAGE_THRESHOLD:
        decreaseCurrentThreshold();
        break;
    case POPUP_KIND_HARMONIC_ORDER:
        decreaseHarmonicOrder();
        break;
    case POPUP_KIND_MSV:
        decreaseMsv();
        break;
    default:
        break;
    }
}

void NxPopUpValue::selectNext()
{
    if (isTextKind())
        selectNextText();
    else
        selectNextField();
}

void NxPopUpValue::selectPrevious()
{
    if (isTextKind())
        selectPreviousText();
    else
        selectPreviousField();
}

void NxPopUpValue::selectNextField()
{
    const int count = m_fields.size();
    const int from = m_selectedColumn;
    for (int c = from + 1; c <= count; ++c) {
        if (m_editable.at(c - 1)) {
            m_selectedColumn = static_cast<unsigned short>(c);
            return;
        }
    }
    int found = 0;
    for (int c = 1; c <= from && c <= count && found == 0; ++c)
        if (m_editable.at(c - 1))
            found = c;
    m_selectedColumn = static_cast<unsigned short>(found == 0 || found == from ? 1 : found);
}

void NxPopUpValue::selectPreviousField()
{
    const int count = m_fields.size();
    const int from = m_selectedColumn;
    for (int c = qMin(from - 1, count); c >= 1; --c) {
        if (m_editable.at(c - 1)) {
            m_selectedColumn = static_cast<unsigned short>(c);
            return;
        }
    }
    int found = 0;
    for (int c = count; c >= 1 && found == 0; --c)
        if (m_editable.at(c - 1))
            found = c;
    m_selectedColumn = static_cast<unsigned short>(found == 0 || found == from ? 1 : found);
}

void NxPopUpValue::selectNextText()
{
    const int column = m_selectedColumn;
    if (!isEmptyField(column) && column < m_fields.size())
        m_selectedColumn = static_cast<unsigned short>(column + 1);
    else
        m_selectedColumn = 1;
    if (m_kind != POPUP_KIND_PASSWORD)
        return;
    if (m_selectedColumn > m_displayOffset + m_visibleWidth)
        ++m_displayOffset;
    else if (m_selectedColumn <= m_displayOffset)
        m_displayOffset = static_cast<unsigned short>(m_selectedColumn - 1);
}

void NxPopUpValue::selectPreviousText()
{
    if (m_selectedColumn <= 1) {
        int end = 1;
        while (end <= m_fields.size() && !isEmptyField(end))
            ++end;
        // Past a full text the cursor stays on its last character.
        if (end > m_fields.size())
            end = m_fields.size();
        m_selectedColumn = static_cast<unsigned short>(end < 1 ? 1 : end);
    } else {
        --m_selectedColumn;
    }
    if (m_kind != POPUP_KIND_PASSWORD)
        return;
    if (m_selectedColumn <= m_displayOffset) {
        if (m_displayOffset > 0)
            --m_displayOffset;
    } else if (m_selectedColumn > m_displayOffset + m_visibleWidth) {
        m_displayOffset = static_cast<unsigned short>(m_selectedColumn - m_visibleWidth);
    }
}

void NxPopUpValue::setString(QString const& text, unsigned short maxLength)
{
    clear();
    for (QChar c : text)
        append(QString(c), true);
    while (m_fields.size() < maxLength)
        append(QString(), true);
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

void NxPopUpValue::setStringName(QString const& text, unsigned short maxLength, NxPopUpNameType type)
{
    switch (type) {
    case POPUP_NAME_IDENTIFIER:
        m_kind = POPUP_KIND_TEXT_IDENTIFIER;
        break;
    case POPUP_NAME_MAIL_ADDRESS:
        m_kind = POPUP_KIND_TEXT_ADDRESS;
        break;
    default:
        m_kind = POPUP_KIND_TEXT_FREE;
        break;
    }
    setString(text, maxLength);
}

void NxPopUpValue::setStringCurrency(QString const& text, unsigned short maxLength)
{
    m_kind = POPUP_KIND_CURRENCY;
    setString(text, maxLength);
}

void NxPopUpValue::setStringCampaign(QString const& text, unsigned short maxLength)
{
    m_kind = POPUP_KIND_CAMPAIGN;
    setString(text, maxLength);
}

void NxPopUpValue::setStringPassword(QString const& text, unsigned short maxLength, unsigned short visibleWidth)
{
    m_kind = POPUP_KIND_PASSWORD;
    m_displayOffset = 0;
    m_visibleWidth = visibleWidth;
    setString(text, maxLength);
}

QString NxPopUpValue::getString() const
{
    if (!isTextKind())
        return QString();
    QString text;
    for (QString const& field : m_fields) {
        if (field.isEmpty())
            break;
        text += field;
    }
    return text;
}

QString NxPopUpValue::characterSet() const
{
    const unsigned char menu = m_selectedMenu;
    switch (m_kind) {
    case POPUP_KIND_TEXT_FREE:
    case POPUP_KIND_TEXT_IDENTIFIER:
    case POPUP_KIND_TEXT_ADDRESS:
    case POPUP_KIND_PASSWORD:
        if (menu == 0)
            return tc_c_upperCase;
        if (menu == 1)
            return tc_c_lowerCase;
        if (menu == 2)
            return tc_c_digits;
        if (m_kind == POPUP_KIND_TEXT_IDENTIFIER)
            return tc_c_identifierSymbols;
        if (m_kind == POPUP_KIND_TEXT_ADDRESS)
            return tc_c_addressSymbols;
        return tc_c_symbols;
    case POPUP_KIND_CURRENCY:
        return menu == 0 ? tc_c_upperCase : menu == 1 ? tc_c_digits : tc_c_currencies;
    case POPUP_KIND_CAMPAIGN:
        return menu == 0 ? tc_c_upperCase : menu == 1 ? tc_c_digits : tc_c_identifierSymbols;
    default:
        return QString();
    }
}

void NxPopUpValue::updateStringWithNextChar(QString const& set)
{
    const int at = int(m_selectedColumn) - 1;
    if (at < 0 || at >= m_fields.size())
        return;
    const QString field = m_fields.at(at);
    const QChar c = NxChar::nextChar(field.isEmpty() ? QChar() : field.at(0), set);
    if (!c.isNull())
        replace(m_selectedColumn, QString(c), true);
}

void NxPopUpValue::updateStringWithPreviousChar(QString const& set)
{
    const int at = int(m_selectedColumn) - 1;
    if (at < 0 || at >= m_fields.size())
        return;
    const QString field = m_fields.at(at);
    const QChar c = NxChar::previousChar(field.isEmpty() ? QChar() : field.at(0), set);
    if (!c.isNull())
        replace(m_selectedColumn, QString(c), true);
}

void NxPopUpValue::increaseName()
{
    updateStringWithNextChar(characterSet());
}

void NxPopUpValue::decreaseName()
{
    updateStringWithPreviousChar(characterSet());
}

void NxPopUpValue::increaseCurrency()
{
    updateStringWithNextChar(characterSet());
}

void NxPopUpValue::decreaseCurrency()
{
    updateStringWithPreviousChar(characterSet());
}

void NxPopUpValue::increaseCampaign()
{
    updateStringWithNextChar(characterSet());
}

void NxPopUpValue::decreaseCampaign()
{
    updateStringWithPreviousChar(characterSet());
}

void NxPopUpValue::increasePassword()
{
    updateStringWithNextChar(characterSet());
}

void NxPopUpValue::decreasePassword()
{
    updateStringWithPreviousChar(characterSet());
}

void NxPopUpValue::updateStringWithBackspace()
{
    if (m_kind < POPUP_KIND_TEXT_FREE || m_kind > POPUP_KIND_CAMPAIGN)
        return;
    if (m_selectedColumn < 2 || m_selectedColumn > m_fields.size())
        return;
    const int at = m_selectedColumn - 2;
    m_fields.removeAt(at);
    m_editable.removeAt(at);
    append(QString(), true);
    --m_selectedColumn;
}

void NxPopUpValue::updateStringWithDeleteCurrent()
{
    if (m_kind < POPUP_KIND_TEXT_FREE || m_kind > POPUP_KIND_CAMPAIGN)
        return;
    for (QString& field : m_fields)
        field.clear();
}

} // namespace NxCtx
