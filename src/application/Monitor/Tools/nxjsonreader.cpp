/*
 * Reads JSON documents and their value nodes leniently, and edits a JSON text in place as a
 * sequence of characters, so that everything outside the edited spot keeps its layout. An edit
 * starts in ChangeJSONValueField: the key path is followed one object at a time, missing keys are
 * inserted, and then the value is replaced or a value field is created. The steps pass positions
 * into the same document to each other, and a position is good only until the next insertion or
 * removal ahead of it.
 */
#include "Monitor/Tools/nxjsonreader.h"

#include "Common/nxmonitconstants.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxsettingreader.h"
#include "ConfigurationEnums/nxunitprefix.h"
#include "nxhostpath.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace NxMonit {

namespace {

const QString tc_c_value = QStringLiteral("Value");
const QString tc_c_valueRO = QStringLiteral("Value_RO");
const QString tc_c_prefix = QStringLiteral("Prefix");

// The result is true even for a text that cannot be parsed, since the open file counts as read;
// the caller then sees an empty object.
bool readOpened(QFile& file, QJsonObject& out)
{
    // Parsed where every document is; a text that is no object reads as an empty one.
    if (!NxConf::NxDocumentFile::fromBytes(file.readAll(), out))
        out = QJsonObject();
    return true;
}

// Negative numbers become 0 instead of wrapping to a huge unsigned value.
unsigned roundedNotNegative(double x)
{
    const int r = GetRoundedIntFromFloat(x);
    return r < 0 ? 0u : unsigned(r);
}

QChar docAt(NxJsonReader::Document const& doc, int i)
{
    return doc[std::size_t(i)];
}

int docSize(NxJsonReader::Document const& doc)
{
    return int(doc.size());
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// A negative count gives an empty string.
QString blanks(int n)
{
    return QString(std::max(n, 0), QLatin1Char(' '));
}

// Keeps a negative number recognisable in the unsigned result: -1 becomes 18446744073709551615.
quint64 signExtended(QJsonValue const& v)
{
    return quint64(qint64(NxConf::NxSettingReader::toInt32(v)));
}

// Maps a negative number to 0, unlike signExtended, so the two cannot be swapped without changing
// what a header field reports.
quint64 notNegative(QJsonValue const& v)
{
    const qint32 n = NxConf::NxSettingReader::toInt32(v);
    return n < 0 ? 0 : quint64(n);
}

} // namespace

// False means only that the file could not be opened. A file that opens but holds no object gives
// true with an empty object.
bool NxJsonReader::ReadJSONFromFile(QString const& path, QJsonObject& out)
{
    QFile file(NxPlatform::hostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return readOpened(file, out);
}

// Same contract as ReadJSONFromFile, but the bytes go through fromCutBytes instead of fromBytes.
bool NxJsonReader::ReadLogFromFile(QString const& path, QJsonObject& out)
{
    QFile file(NxPlatform::hostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!NxConf::NxDocumentFile::fromCutBytes(file.readAll(), out))
        out = QJsonObject();
    return true;
}

bool NxJsonReader::ReadJSONFromSearchString(QString const& pattern, QJsonObject& out)
{
    QFile file;
    if (!OpenResultOfFileSearchResult(pattern, file))
        return false;
    return readOpened(file, out);
}

// "Value" wins over "Value_RO" when both are present, even if it holds null. With neither key the
// result is null, which the typed readers turn into their default.
QJsonValue NxJsonReader::GetFromJSON_ValueNode(QJsonObject const& node)
{
    if (node.contains(tc_c_value))
        return node.value(tc_c_value);
    if (node.contains(tc_c_valueRO))
        return node.value(tc_c_valueRO);
    return QJsonValue(QJsonValue::Null);
}

// A text is read with a period as decimal separator. Any other type, a missing value included,
// gives 0.0, which cannot be told from a real zero.
double NxJsonReader::GetJSON_DoubleFromElementStringOrInt(QJsonValue const& v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString())
        return GetFloatOrNAFromStringPeriodDecimalSep(v.toString());
    return 0.0;
}

// Looks at "Value" only; a node with just "Value_RO" gives 0.0 here, unlike the readers that go
// through GetFromJSON_ValueNode.
double NxJsonReader::GetJSON_ValueFromStringOrInt(QJsonObject const& node)
{
    return GetJSON_DoubleFromElementStringOrInt(node.value(tc_c_value));
}

// Falls back to min for everything that cannot be used, including a number above max: 12 in a
// range of 0 to 10 gives 0, not 10.
qint64 NxJsonReader::GetJSON_Value_Int(QJsonObject const& node, qint64 min, qint64 max)
{
    const QJsonValue v = GetFromJSON_ValueNode(node);
    qint64 n = 0;
    if (v.isDouble()) {
        n = NxConf::NxSettingReader::toInt32(v);
    } else if (v.isString()) {
        const double d = GetFloatOrNAFromStringPeriodDecimalSep(v.toString());
        // An unavailable number must be caught before rounding, as it has no meaningful integer.
        if (!GetIsSaAvailable(d))
            return min;
        n = GetRoundedInt64FromFloat(d);
    } else {
        return min;
    }
    return n >= min && n <= max ? n : min;
}

quint64 NxJsonReader::GetJSON_Value_UINT(QJsonObject const& node)
{
    // With 0 as the lower bound and as the fallback, the conversion to unsigned never sees a
    // negative number. The upper bound is the largest signed 32-bit integer.
    return quint64(GetJSON_Value_Int(node, 0, 2147483647));
}

bool NxJsonReader::GetFromJSONNode_Bool(QJsonValue const& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Only a finite, whole, non-zero number is true: 1 and -3 are, 0.5 and 0 are not.
        return std::isfinite(d) && std::trunc(d) == d && d != 0.0;
    }
    if (v.isString())
        return v.toString() == STR_JSON_TRUE;
    if (v.isBool())
        return v.toBool();
    return false;
}

QString NxJsonReader::GetJSON_bool_String(bool b)
{
    return b ? QString(STR_JSON_TRUE) : QString(STR_JSON_FALSE);
}

// Translates between two enumerations by name. A text that is not understood and a prefix without
// a case here both give PrefixNone.
SIPrefixCode NxJsonReader::GetPrefixCodeFromJSONString(QString const& s)
{
    NxConf::NxUnitPrefix prefix;
    if (!prefix.fromText(s))
        return PrefixNone;
    switch (prefix.value()) {
    case NxConf::UNIT_PREFIX_MILLI: return PrefixMilli;
    case NxConf::UNIT_PREFIX_KILO: return PrefixKilo;
    case NxConf::UNIT_PREFIX_MEGA: return PrefixMega;
    case NxConf::UNIT_PREFIX_GIGA: return PrefixGiga;
    case NxConf::UNIT_PREFIX_TERA: return PrefixTera;
    case NxConf::UNIT_PREFIX_PETA: return PrefixPeta;
    case NxConf::UNIT_PREFIX_EXA: return PrefixExa;
    default: return PrefixNone;
    }
}

QString NxJsonReader::GetJSONStringFromPrefix(SIPrefixCode code)
{
    // Indexed directly by the SIPrefixCode, so the entries must follow the order of that
    // enumeration; the range test below keeps other codes out of the table and writes them as the
    // unit prefix.
    static const NxConf::UnitPrefix tc_c_byCode[] = {
        NxConf::UNIT_PREFIX_MILLI, NxConf::UNIT_PREFIX_UNIT, NxConf::UNIT_PREFIX_KILO, NxConf::UNIT_PREFIX_MEGA,
        NxConf::UNIT_PREFIX_GIGA,  NxConf::UNIT_PREFIX_TERA, NxConf::UNIT_PREFIX_PETA, NxConf::UNIT_PREFIX_EXA};
    const bool known = code >= PrefixMilli && code <= PrefixExa;
    return NxConf::NxUnitPrefix(known ? tc_c_byCode[code] : NxConf::UNIT_PREFIX_UNIT).toText();
}

void NxJsonReader::LoadFromJSONChannelsIntWithPrefix(QJsonObject const& node, unsigned values[4],
                                                     SIPrefixCode prefixes[4])
{
    // Every channel is reset first, so one that is missing from the node ends with 0 and no prefix
    // and not with old contents.
    for (int c = 0; c < 4; ++c) {
        values[c] = 0;
        prefixes[c] = PrefixNone;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        const QString& key = it.key();
        int c = -1;
        // The channel is found by a character anywhere in the key, tested in the order 1, 2, 3, N.
        // A key such as "N1" would therefore count as the first channel.
        if (key.contains(QLatin1Char('1')))
            c = 0;
        else if (key.contains(QLatin1Char('2')))
            c = 1;
        else if (key.contains(QLatin1Char('3')))
            c = 2;
        else if (key.contains(QLatin1Char('N')))
            c = 3;
        if (c < 0 || !it.value().isObject())
            continue;
        const QJsonObject channel = it.value().toObject();
        for (auto f = channel.begin(); f != channel.end(); ++f) {
            if (f.key() == tc_c_prefix)
                prefixes[c] = GetPrefixCodeFromJSONString(f.value().toString());
            else if (f.key() == tc_c_value)
                values[c] = roundedNotNegative(GetJSON_DoubleFromElementStringOrInt(f.value()));
        }
    }
}

QString NxJsonReader::GetStrQuoted(QString const& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Wraps a single key as a path of one step, the form the editing methods take.
QStringList NxJsonReader::GetStrQueue(QString const& s)
{
    return QStringList{s};
}

// Adds the braces and line ends around a body. The body "A": 1 with last false gives an opening
// brace, the body indented by four blanks on its own line, and then the closing brace with a
// comma. Only the first body line is indented here.
QString NxJsonReader::GetStringJSON_Bracketed(QString const& body, bool last)
{
    QString text = QStringLiteral("{\n    ") + body;
    if (!body.isEmpty() && !body.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += QLatin1Char('}');
    if (!last)
        text += QLatin1Char(',');
    return text + QLatin1Char('\n');
}

bool NxJsonReader::IsWhitespace(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' ');
}

// Returns the first position that is neither whitespace nor, if asked for, a colon. A negative
// position starts at 0, one past the end comes back unchanged, and the document size means nothing
// but blanks was left.
int NxJsonReader::AdvanceJSONPastWhitespace(int pos, bool skipColon, Document const& doc)
{
    if (pos >= docSize(doc))
        return pos;
    for (int i = std::max(pos, 0); i < docSize(doc); ++i) {
        const QChar c = docAt(doc, i);
        if (!IsWhitespace(c) && !(skipColon && c == QLatin1Char(':')))
            return i;
    }
    return docSize(doc);
}

// Gives the place where a new line can be inserted ahead of the current one: the line feed that
// ends the line before, or the position just after an opening brace if that comes first. Without
// either the result is 0.
int NxJsonReader::BeforePreviousNewLineWithinSameLevel(Document const& doc, int pos)
{
    if (pos < 2)
        return 0;
    for (int i = std::min(pos, docSize(doc)) - 1; i >= 1; --i) {
        if (docAt(doc, i) == QLatin1Char('{'))
            return i + 1;
        if (docAt(doc, i) == QLatin1Char('\n'))
            return i;
    }
    return 0;
}

// Searches for the text among the direct members of the first object that opens at or after start,
// and returns the position just past the match, or -1. Nested objects are passed over by counting
// braces. lineStart reports where a missing key can be inserted, so it is meaningful after a
// failed search too.
int NxJsonReader::FindStringInJSONVector(QString const& key, Document const& doc, int start, int& lineStart)
{
    lineStart = 0;
    if (start >= docSize(doc) || key.isEmpty())
        return -1;
    int depth = 0;
    int matched = 0;
    bool tokenOpen = false;
    bool tokenClosed = false;
    bool anyTokenClosed = false;
    QString token;
    const auto dropToken = [&] {
        tokenOpen = false;
        token.clear();
    };
    for (int i = std::max(start, 0); i < docSize(doc); ++i) {
        const QChar c = docAt(doc, i);
        if (c == QLatin1Char('{')) {
            ++depth;
            dropToken();
            tokenClosed = false;
            // Until a member is seen, the insertion point is right behind the opening brace. If
            // that brace is the last character, there is no position behind it.
            if (depth == 1 && lineStart == 0) {
                if (i == docSize(doc) - 1) {
                    lineStart = i;
                    return -1;
                }
                lineStart = i + 1;
            }
            matched = 0;
            continue;
        }
        if (c == QLatin1Char('}')) {
            dropToken();
            tokenClosed = false;
            // The object that was searched ends here, so the search must not run on into its
            // neighbours.
            if (depth < 2)
                return -1;
            --depth;
            matched = 0;
            continue;
        }
        if (depth != 1) {
            dropToken();
            matched = 0;
            continue;
        }
        if (!tokenOpen) {
            if (!tokenClosed && c == QLatin1Char('"')) {
                tokenOpen = true;
                token = c;
            }
        } else {
            token += c;
            if (c == QLatin1Char('"')) {
                tokenOpen = false;
                tokenClosed = true;
                // The first quoted text of the object moves the insertion point to the end of the
                // line before it, so a new key goes ahead of the existing members.
                if (token == key || !anyTokenClosed)
                    lineStart = BeforePreviousNewLineWithinSameLevel(doc, i);
                anyTokenClosed = true;
            }
        }
        // Runs beside the token tracking and counts how many characters of the searched text have
        // matched in a row; any mismatch starts the count again.
        if (c == key.at(matched)) {
            if (++matched == key.size())
                return i + 1;
        } else {
            matched = 0;
        }
    }
    return -1;
}

int NxJsonReader::FindKeyInJSONVector(QString const& key, Document const& doc, int start, int& lineStart)
{
    // The colon sets a key apart from a string value with the same text. It must follow the
    // closing quote directly for the key to be found.
    return FindStringInJSONVector(GetStrQuoted(key) + QLatin1Char(':'), doc, start, lineStart);
}

// Finds the value behind a key as the range from start up to, but not including, end. Blanks after
// the value stay outside: from the colon in ": 12 ," the range is 2 to 4. With plainArrays, square
// brackets count as ordinary characters. isObject becomes true for an opening brace at any depth,
// so also for an array of objects.
void NxJsonReader::GetStartAndEndOfJSONFieldToReplace(int pos, Document const& doc, bool plainArrays, bool& isObject,
                                                      int& start, int& end)
{
    isObject = false;
    start = AdvanceJSONPastWhitespace(pos, true, doc);
    end = start;
    bool inString = false;
    bool escaped = false;
    // Objects and (unless plain) arrays nest in any order: the value ends where its own
    // outermost bracket closes, not at the first "]" or "}" inside it.
    int depth = 0;
    for (int i = std::max(start, 0); i < docSize(doc); ++i) {
        const QChar c = docAt(doc, i);
        // Inside a string, commas and brackets are text and must not end the value; a quote after
        // a backslash does not close the string.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == QLatin1Char('\\')) {
                escaped = true;
                end = i + 1;
            } else if (c == QLatin1Char('"')) {
                inString = false;
                end = i + 1;
            }
            continue;
        }
        const bool opens = c == QLatin1Char('{') || (!plainArrays && c == QLatin1Char('['));
        const bool closes = c == QLatin1Char('}') || (!plainArrays && c == QLatin1Char(']'));
        if (c == QLatin1Char('"')) {
            inString = true;
            end = i + 1;
        } else if (IsWhitespace(c)) {
            // not part of the value's end
        } else if (c == QLatin1Char(',')) {
            if (depth == 0)
                return;
            end = i + 1;
        } else if (opens) {
            end = i + 1;
            isObject = isObject || c == QLatin1Char('{');
            ++depth;
        } else if (closes) {
            // At depth 0 it closes the enclosing object or array.
            if (depth == 0)
                return;
            end = i + 1;
            if (--depth == 0)
                return;
        } else {
            end = i + 1;
        }
    }
}

// Walks backwards from pos and counts the blanks that lead the line. If pos is on a line end, the
// line before it is measured. The flags tell whether that line ends with a closing brace, alone or
// followed by a comma. For an empty document they are left untouched, so callers set them first.
int NxJsonReader::GetIndentOfLine(int pos, Document const& doc, bool& endsWithBrace, bool& endsWithBraceComma)
{
    if (doc.empty())
        return 0;
    endsWithBrace = false;
    endsWithBraceComma = false;
    if (pos < 0)
        return 0;
    pos = std::min(pos, docSize(doc) - 1);
    int count = 0;
    bool passed = false;
    const auto endsLine = [&doc, pos](int i) { return i == pos || isLineEnd(docAt(doc, i + 1)); };
    for (int i = pos; i >= 0; --i) {
        const QChar c = docAt(doc, i);
        if (isLineEnd(c)) {
            if (passed)
                return count;
            endsWithBrace = false;
            endsWithBraceComma = false;
            count = 0;
            continue;
        }
        if (i == 0)
            return c == QLatin1Char(' ') ? count + 1 : 0;
        if (c == QLatin1Char(' ')) {
            ++count;
            passed = true;
        } else if (c == QLatin1Char('}') && endsLine(i)) {
            endsWithBrace = true;
            endsWithBraceComma = false;
        } else if (c == QLatin1Char(',') && endsLine(i) && docAt(doc, i - 1) == QLatin1Char('}')) {
            endsWithBrace = true;
            endsWithBraceComma = true;
        } else {
            // Blanks counted so far stood behind this character and are no indentation, so the
            // count starts again.
            count = 0;
            passed = true;
        }
    }
    return count;
}

// With equal ends this is a pure insertion, with an empty text a pure removal. The insert position
// is taken again from begin(), because an iterator from before the erase may no longer be valid.
void NxJsonReader::ReplaceJSONRange(int from, int to, Document& doc, QString const& text)
{
    // Both ends inside the document, the range never reversed.
    from = std::clamp(from, 0, docSize(doc));
    to = std::clamp(to, from, docSize(doc));
    const auto first = doc.begin() + from;
    doc.erase(first, doc.begin() + to);
    doc.insert(doc.begin() + from, text.begin(), text.end());
}

void NxJsonReader::ReplaceJSONFieldFollowingWhitespace(int pos, Document& doc, QString const& text)
{
    bool isObject = false;
    int start = 0;
    int end = 0;
    // Arrays count as nested here, so a whole array or object is replaced as one value; the colon
    // and blanks before it stay.
    GetStartAndEndOfJSONFieldToReplace(pos, doc, false, isObject, start, end);
    ReplaceJSONRange(start, end, doc, text);
}

// Opens a "Value" line at the top of the object behind pos and returns the position where the
// value's text belongs. -1 means that no object was found there or that the document ends right
// after its brace.
int NxJsonReader::CreateValueFieldNextLevel(int pos, Document& doc)
{
    bool isObject = false;
    int start = 0;
    int end = 0;
    GetStartAndEndOfJSONFieldToReplace(pos, doc, true, isObject, start, end);
    if (start < 0)
        return -1;
    bool brace = false;
    bool braceComma = false;
    // The members stand four blanks deeper than the line that holds the key: a key at 4 gives a
    // value line at 8.
    const int indent = GetIndentOfLine(start - 1, doc, brace, braceComma) + 4;
    const QString text = QLatin1Char('\n') + blanks(indent) + GetStrQuoted(tc_c_value) + QStringLiteral(": \n");
    int i = start;
    while (i < end && docAt(doc, i) != QLatin1Char('{'))
        ++i;
    if (i >= end)
        return -1;
    while (i < docSize(doc) && docAt(doc, i) == QLatin1Char('{'))
        ++i;
    if (i >= docSize(doc))
        return -1;
    // A line feed right after the brace is taken into the replaced range, since the new text
    // brings its own and an empty line would be left otherwise.
    ReplaceJSONRange(i, docAt(doc, i) == QLatin1Char('\n') ? i + 1 : i, doc, text);
    // One less than the text's end, so the value lands before the closing line feed and not on the
    // next line.
    return i + text.size() - 1;
}

// Inserts an empty object under the first key of the path only; deeper keys are added by later
// rounds of GetEndOfKeyAddIfNeeded.
bool NxJsonReader::AddJSONFieldIfNeeded(QStringList const& path, Document& doc, int pos)
{
    if (path.isEmpty())
        return true;
    bool brace = false;
    bool braceComma = false;
    const int measured = GetIndentOfLine(pos, doc, brace, braceComma);
    // After a line that ends with a closing brace the new key is its sibling and takes the same
    // indentation; otherwise that line opens the parent, and the key goes four blanks deeper.
    const QString indent = blanks(brace ? measured : measured + 4);
    // A closing brace without a comma was the last member so far and needs one before the new key.
    QString text = brace && !braceComma ? QStringLiteral(",") : QString();
    text += QLatin1Char('\n') + indent + GetStrQuoted(path.first()) + QStringLiteral(": {\n") + indent +
            QStringLiteral("},");
    ReplaceJSONRange(pos, pos, doc, text);
    return true;
}

// Follows the path one object at a time and returns the position behind the last key's colon. The
// path is taken by value because it is used up on the way; an empty one gives 0.
int NxJsonReader::GetEndOfKeyAddIfNeeded(QStringList path, Document& doc)
{
    if (path.isEmpty())
        return 0;
    int from = 0;
    while (true) {
        int lineStart = 0;
        int found = FindKeyInJSONVector(path.first(), doc, from, lineStart);
        if (found < 0) {
            AddJSONFieldIfNeeded(path, doc, lineStart);
            // Searched again because the insertion has shifted the text, and the caller needs the
            // position behind the new key.
            found = FindKeyInJSONVector(path.first(), doc, from, lineStart);
            if (found < 0)
                return found;
        }
        path.removeFirst();
        if (path.isEmpty())
            return found;
        // The next search starts behind this key, so the first brace it meets is the one that
        // opens this key's object.
        from = found;
    }
}

// Sets the value below the path, creating what is missing. The new value is inserted as it stands,
// so a string must arrive with its quotes. On false, keys already added on the way remain in the
// document.
bool NxJsonReader::ChangeJSONValueField(QStringList path, QString const& newValue, Document& doc,
                                        QString const& valueKey)
{
    const int end = GetEndOfKeyAddIfNeeded(path, doc);
    if (end < 0)
        return false;
    int lineStart = 0;
    const int value = FindKeyInJSONVector(valueKey, doc, end, lineStart);
    if (value >= 0) {
        ReplaceJSONFieldFollowingWhitespace(value, doc, newValue);
        return true;
    }
    const int insertAt = CreateValueFieldNextLevel(end, doc);
    if (insertAt < 0)
        return false;
    ReplaceJSONRange(insertAt, insertAt, doc, newValue);
    return true;
}

// Returns true only if the node is an object with a "Value" key; a prefix alone is stored but
// gives false. The prefix is not applied to the value, and the rounded copy is 0 for a negative
// one.
bool GetJSON_Value_ValueWithPrefix(QJsonValue const& node, SIPrefixCode& prefix, double& value, unsigned& rounded,
                                   bool unused)
{
    Q_UNUSED(unused)
    value = 0.0;
    rounded = 0;
    prefix = PrefixNone;
    if (!node.isObject())
        return false;
    bool read = false;
    const QJsonObject o = node.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == tc_c_prefix) {
            if (it.value().isString())
                prefix = NxJsonReader::GetPrefixCodeFromJSONString(it.value().toString());
        } else if (it.key() == tc_c_value) {
            value = NxJsonReader::GetJSON_DoubleFromElementStringOrInt(it.value());
            rounded = roundedNotNegative(value);
            read = true;
        }
    }
    return read;
}

// Collects the header layout and returns the payload's field descriptions, an empty object if
// there are none. Missing levels read as empty objects, so no step needs its own test. Fields read
// through signExtended keep a negative number as a huge unsigned one, the others turn it into 0.
QJsonObject LoadFromJSONHeaderAndReturnStruct(QJsonObject const& descriptor, ElementHeaderOffsets& out)
{
    const QJsonObject header = descriptor.value(QStringLiteral("Header")).toObject();
    const QJsonObject fields = header.value(QStringLiteral("Struct")).toObject();
    // Each field of the header structure is an object of its own; the place of the field is its
    // "Offset" member.
    const auto offset = [&fields](const char* name) {
        return fields.value(QLatin1String(name)).toObject().value(QStringLiteral("Offset"));
    };
    out.headerSize = signExtended(header.value(QStringLiteral("Size")));
    out.payloadNumberOffset = signExtended(offset("PayloadNumber"));
    out.payloadOffsetOffset = notNegative(offset("PayloadOffset"));
    out.payloadSizeOffset = notNegative(offset("PayloadSize"));
    out.triggerChannelOffset = notNegative(offset("TriggerChannel"));
    out.majorOffset = notNegative(offset("Major_RO"));
    out.payloadTriggerOffset = signExtended(offset("PayloadTrigger"));
    out.indexTriggerOffset = signExtended(offset("IndexTrigger"));
    out.minorOffset = notNegative(offset("Minor_RO"));
    out.footerSize =
        signExtended(descriptor.value(QStringLiteral("Footer")).toObject().value(QStringLiteral("Size")));
    return descriptor.value(QStringLiteral("Payload")).toObject().value(QStringLiteral("Struct")).toObject();
}

} // namespace NxMonit
