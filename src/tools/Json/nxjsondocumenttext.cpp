#include "tools/Json/nxjsondocumenttext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

namespace NxTools {

namespace {
const QLatin1String tc_c_currencyKey("CurrencySymbol");

bool isHexDigit(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A text made only of "\uXXXX" groups gives the characters they spell; any other is kept.
QString currencyCharacters(QString const& text)
{
    if (text.isEmpty() || text.size() % 6 != 0)
        return text;
    QString out;
    for (int i = 0; i < text.size(); i += 6) {
        if (text[i] != QLatin1Char('\\') || text[i + 1] != QLatin1Char('u'))
            return text;
        for (int k = 2; k < 6; ++k)
            if (!isHexDigit(text[i + k].unicode()))
                return text;
        out += QChar(text.midRef(i + 2, 4).toUShort(nullptr, 16));
    }
    return out;
}

QJsonValue currencyValue(QJsonValue const& value)
{
    if (value.isString())
        return currencyCharacters(value.toString());
    if (value.isArray()) {
        QJsonArray array;
        for (QJsonValue const& item : value.toArray())
            array.append(currencyValue(item));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = currencyValue(it.value());
        return object;
    }
    return value;
}

// Only what lies under the currency key is in escape form.
QJsonValue withCurrencyCharacters(QJsonValue const& value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (QJsonValue const& item : value.toArray())
            array.append(withCurrencyCharacters(item));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = it.key() == tc_c_currencyKey ? currencyValue(it.value()) : withCurrencyCharacters(it.value());
    return object;
}
} // namespace

QByteArray NxJsonDocumentText::toText(QJsonObject const& json)
{
    const QString text =
        QString::fromUtf8(QJsonDocument(withCurrencyCharacters(json).toObject()).toJson(QJsonDocument::Indented));
    QByteArray out;
    out.reserve(text.size() + 64);
    // Beyond ASCII a character can only stand inside a JSON string, where an escape is valid.
    static const char tc_c_hexDigits[] = "0123456789abcdef";
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x80) {
            out += char(u);
            continue;
        }
        const char escape[6] = {'\\', 'u', tc_c_hexDigits[(u >> 12) & 0xF], tc_c_hexDigits[(u >> 8) & 0xF],
                                tc_c_hexDigits[(u >> 4) & 0xF], tc_c_hexDigits[u & 0xF]};
        out.append(escape, 6);
    }
    return out;
}

} // namespace NxTools
