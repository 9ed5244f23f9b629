/*
 * Checks the JSON helpers from both sides: reading setting nodes, header offsets and files into
 * typed values, and editing a document as plain characters so that its layout survives. The
 * editing tests climb from whitespace, key search, value extents and indentation up to
 * ChangeJSONValueField, which needs such steps to replace a value or add a missing level.
 * Positions are indexes into the character vector, and many results come back through reference
 * arguments, which the tests often preset to a wrong value to prove they are written.
 */
#include "Common/nxmonitconstants.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace NxMonit;

namespace {

using ReaderDoc = NxJsonReader::Document;

// Holds one element per QChar, so an index into the document equals a QString position and can be
// compared with indexOf().
ReaderDoc readerDoc(QString const& text)
{
    return ReaderDoc(text.begin(), text.end());
}

QString readerText(ReaderDoc const& d)
{
    return QString(d.data(), int(d.size()));
}

// Text that fails to parse gives an empty object, so a typo in a literal shows up as a missing
// key, not as a parse error.
QJsonObject readerObject(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(NxJsonReaderTest, SettingNodes)
{
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value": 150})"), 10, 99999), 150);
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value": 5})"), 10, 99999), 10);
    // Numbers given as text are rounded to whole ones, halves away from zero: "12.5" becomes 13
    // and "-12.5" becomes -13.
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value_RO": "12.5"})"), 10, 99999), 13);
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value_RO": "-12.5"})"), -100, 0), -13);
    // The range includes 0, so this 0 comes from the fractional JSON number itself and not from
    // clamping. The same number as text would be rounded.
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value": 12.5})"), -100, 100), 0) << "not whole";
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value": "1e12"})"), 0, 2000000000000LL), 1000000000000LL);
    // Unreadable text, a boolean and a missing value end at the lower limit, here 3, so the result
    // can't be told apart from a real setting of 3.
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value": "x"})"), 3, 9), 3);
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Value": true})"), 3, 9), 3);
    EXPECT_EQ(NxJsonReader::GetJSON_Value_Int(readerObject(R"({"Description_RO": 5})"), 3, 9), 3);
    EXPECT_EQ(NxJsonReader::GetJSON_Value_UINT(readerObject(R"({"Value": -1})")), 0u);
    EXPECT_EQ(NxJsonReader::GetJSON_Value_UINT(readerObject(R"({"Value": "twelve"})")), 0u);
    EXPECT_EQ(NxJsonReader::GetJSON_Value_UINT(readerObject(R"({"Value": "2147483647"})")), 2147483647u);

    // "Value" before "Value_RO"; only "Value" for the plain double.
    EXPECT_EQ(NxJsonReader::GetFromJSON_ValueNode(readerObject(R"({"Value_RO": 1, "Value": 2})")).toInt(), 2);
    EXPECT_TRUE(NxJsonReader::GetFromJSON_ValueNode(readerObject("{}")).isNull());
    EXPECT_EQ(NxJsonReader::GetJSON_ValueFromStringOrInt(readerObject(R"({"Value": "0.25"})")), 0.25);
    EXPECT_EQ(NxJsonReader::GetJSON_ValueFromStringOrInt(readerObject(R"({"Value_RO": 3})")), 0.0);
    // Two kinds of failure give two results: text that is no number gives F_NA_VALUE, an element
    // of the wrong type gives 0.0.
    EXPECT_EQ(NxJsonReader::GetJSON_DoubleFromElementStringOrInt(QJsonValue("1,5")), F_NA_VALUE);
    EXPECT_EQ(NxJsonReader::GetJSON_DoubleFromElementStringOrInt(QJsonValue(QJsonArray{1})), 0.0);

    // Whole numbers other than 0 count as true, even -3, but 0.5 does not. Of the texts, "true"
    // must match in letter case.
    struct Bool {
        QJsonValue v;
        bool expected;
    } bools[] = {{QJsonValue(1), true},        {QJsonValue("true"), true}, {QJsonValue(true), true},
                 {QJsonValue("True"), false},  {QJsonValue(0.5), false},   {QJsonValue(QJsonValue::Null), false},
                 {QJsonValue(0), false},       {QJsonValue(-3), true}};
    // The value is wrapped in an array for the failure message because a QJsonDocument is built
    // from an array or an object, not from a bare value.
    for (Bool const& b : bools)
        EXPECT_EQ(NxJsonReader::GetFromJSONNode_Bool(b.v), b.expected) << QJsonDocument(QJsonArray{b.v}).toJson().constData();
    EXPECT_EQ(NxJsonReader::GetJSON_bool_String(false), QLatin1String("false"));
}

TEST(NxJsonReaderTest, PrefixesAreTheSettingsOwn)
{
    // The whole text must match, including its case: "m" is milli and "M" is mega, while "K" and
    // "km" give PrefixNone.
    struct Case {
        const char* text;
        SIPrefixCode code;
    } cases[] = {{"m", PrefixMilli}, {"k", PrefixKilo}, {"M", PrefixMega}, {"G", PrefixGiga}, {"T", PrefixTera},
                 {"P", PrefixPeta},  {"E", PrefixExa},  {"K", PrefixNone}, {" ", PrefixNone}, {"", PrefixNone},
                 {"n", PrefixNone},  {"km", PrefixNone}};
    for (Case const& c : cases)
        EXPECT_EQ(NxJsonReader::GetPrefixCodeFromJSONString(QString::fromUtf8(c.text)), c.code) << c.text;
    for (int code = PrefixMilli; code <= PrefixExa; ++code) {
        const QString t = NxJsonReader::GetJSONStringFromPrefix(SIPrefixCode(code));
        EXPECT_EQ(NxJsonReader::GetPrefixCodeFromJSONString(t), code) << code;
    }
    EXPECT_EQ(NxJsonReader::GetJSONStringFromPrefix(PrefixNone), QLatin1String(" "));
    EXPECT_EQ(NxJsonReader::GetJSONStringFromPrefix(SIPrefixCode(9)), QLatin1String(" "));

    SIPrefixCode prefix = PrefixMilli;
    double value = 1;
    unsigned rounded = 1;
    // The prefix is reported beside the number and not multiplied in: the value stays 12.6 and
    // rounds to 13, with PrefixKilo next to it.
    EXPECT_TRUE(GetJSON_Value_ValueWithPrefix(readerObject(R"({"Value": "12.6", "Prefix": "k"})"), prefix, value, rounded, false));
    EXPECT_EQ(value, 12.6);
    EXPECT_EQ(rounded, 13u);
    EXPECT_EQ(prefix, PrefixKilo);
    EXPECT_TRUE(GetJSON_Value_ValueWithPrefix(readerObject(R"({"Value": -3, "Prefix": 2})"), prefix, value, rounded, false));
    EXPECT_EQ(rounded, 0u);
    EXPECT_EQ(prefix, PrefixNone);
    // A false result does not mean untouched outputs: without a value the prefix is still read,
    // and with a node that is no object it is reset to PrefixNone.
    EXPECT_FALSE(GetJSON_Value_ValueWithPrefix(readerObject(R"({"Prefix": "M"})"), prefix, value, rounded, false));
    EXPECT_EQ(prefix, PrefixMega);
    EXPECT_FALSE(GetJSON_Value_ValueWithPrefix(QJsonValue(4), prefix, value, rounded, false));
    EXPECT_EQ(prefix, PrefixNone);

    unsigned values[4] = {9, 9, 9, 9};
    SIPrefixCode prefixes[4] = {PrefixExa, PrefixExa, PrefixExa, PrefixExa};
    // QJsonObject keeps its keys sorted, so "V1" is handled before "V12". Channel 0 ends with the
    // 7 of "V12" but the kilo of "V1", since "V12" brings no prefix. Channels without a key lose
    // their preset 9 and read 0.
    NxJsonReader::LoadFromJSONChannelsIntWithPrefix(
        readerObject(R"({"V1": {"Value": 230.4, "Prefix": "k"}, "VN": {"Value": "2"}, "V12": {"Value": 7}, "X": {"Value": 1}})"),
        values, prefixes);
    EXPECT_EQ(values[0], 7u) << "\"V12\" sorts after \"V1\" and lands on channel 0";
    EXPECT_EQ(prefixes[0], PrefixKilo);
    EXPECT_EQ(values[1], 0u);
    EXPECT_EQ(values[2], 0u);
    EXPECT_EQ(values[3], 2u);
    EXPECT_EQ(prefixes[3], PrefixNone);
}

TEST(NxJsonReaderTest, HeaderOffsets)
{
    ElementHeaderOffsets out;
    out.headerSize = 99;
    const QJsonObject payload = LoadFromJSONHeaderAndReturnStruct(
        readerObject(R"({"Header": {"Size": 16, "Struct": {"PayloadOffset": {"Offset": -6}, "PayloadNumber": {"Offset": -1},
                   "Minor_RO": {"Offset": 5}, "IndexTrigger": {"Offset": 2.5}}},
                   "Footer": {"Size": 8}, "Payload": {"Struct": {"Vrms": {}}}})"),
        out);
    EXPECT_EQ(out.headerSize, 16u);
    EXPECT_EQ(out.payloadOffsetOffset, 0u) << "a negative offset is stored as 0";
    EXPECT_EQ(out.payloadNumberOffset, ~quint64(0)) << "or sign-extended";
    EXPECT_EQ(out.minorOffset, 5u);
    // A fractional offset such as 2.5 and a missing one both read as 0, so 0 does not prove that
    // the document named that offset.
    EXPECT_EQ(out.indexTriggerOffset, 0u);
    EXPECT_EQ(out.majorOffset, 0u);
    EXPECT_EQ(out.footerSize, 8u);
    EXPECT_TRUE(payload.contains("Vrms"));
    // Loading an empty object into the same structure clears the header size of 16, so a reused
    // structure does not keep it from the earlier load.
    EXPECT_TRUE(LoadFromJSONHeaderAndReturnStruct(QJsonObject(), out).isEmpty());
    EXPECT_EQ(out.headerSize, 0u);
}

class NxJsonReaderFileTest : public NxTest::InstrumentRootTest {};

TEST_F(NxJsonReaderFileTest, ReadsObjectsAndOnlyThem)
{
    m_root.writeFile("/tmp/SD/a.json", R"({"x": {"Value": 1}})");
    m_root.writeFile("/tmp/SD/notjson.trs", "not json");
    m_root.writeFile("/tmp/SD/array.trs", "[1, 2]");
    // The marker key shows whether the output was touched: a missing file leaves it in place,
    // while a file that was read but holds no object empties it.
    QJsonObject out{{"kept", 1}};
    EXPECT_FALSE(NxJsonReader::ReadJSONFromFile("/tmp/SD/missing.json", out));
    EXPECT_TRUE(out.contains("kept"));
    EXPECT_TRUE(NxJsonReader::ReadJSONFromFile("/tmp/SD/a.json", out));
    EXPECT_EQ(out.value("x").toObject().value("Value").toInt(), 1);
    // The result reports that the file could be read, not that it held usable JSON; callers have
    // to look at the object as well.
    EXPECT_TRUE(NxJsonReader::ReadJSONFromFile("/tmp/SD/notjson.trs", out));
    EXPECT_TRUE(out.isEmpty());
    out = QJsonObject{{"kept", 1}};
    EXPECT_TRUE(NxJsonReader::ReadJSONFromFile("/tmp/SD/array.trs", out));
    EXPECT_TRUE(out.isEmpty());
    // The wildcard ignores letter case, so "*.JSON" finds a.json.
    EXPECT_TRUE(NxJsonReader::ReadJSONFromSearchString("/tmp/SD/*.JSON", out));
    EXPECT_EQ(out.value("x").toObject().value("Value").toInt(), 1);
    EXPECT_FALSE(NxJsonReader::ReadJSONFromSearchString("/tmp/SD/*.trdd", out));
}

TEST(NxJsonReaderEditTest, SmallHelpers)
{
    // The flag marks the last block and drops the comma. A closing line feed is added just where
    // the non-empty content lacks one, so "x" and "x\n" give the same body.
    EXPECT_EQ(NxJsonReader::GetStringJSON_Bracketed("x", false), QLatin1String("{\n    x\n},\n"));
    EXPECT_EQ(NxJsonReader::GetStringJSON_Bracketed("x\n", true), QLatin1String("{\n    x\n}\n"));
    EXPECT_EQ(NxJsonReader::GetStringJSON_Bracketed("", true), QLatin1String("{\n    }\n"));
    EXPECT_EQ(NxJsonReader::GetStrQuoted("a"), QLatin1String("\"a\""));
    EXPECT_EQ(NxJsonReader::GetStrQueue("a"), QStringList{"a"});
    EXPECT_TRUE(NxJsonReader::IsWhitespace('\r'));
    EXPECT_FALSE(NxJsonReader::IsWhitespace(QChar(0xA0)));

    // The colon sits at index 2 and the x at 4: the flag decides whether the colon is skipped too.
    // A negative start counts as 0, and a start past the end is returned unchanged.
    const ReaderDoc d = readerDoc(" \t: x");
    EXPECT_EQ(NxJsonReader::AdvanceJSONPastWhitespace(0, true, d), 4);
    EXPECT_EQ(NxJsonReader::AdvanceJSONPastWhitespace(0, false, d), 2);
    EXPECT_EQ(NxJsonReader::AdvanceJSONPastWhitespace(9, true, d), 9);
    EXPECT_EQ(NxJsonReader::AdvanceJSONPastWhitespace(5, true, readerDoc(" \t: x ")), 6);
    EXPECT_EQ(NxJsonReader::AdvanceJSONPastWhitespace(-3, true, d), 4);

    const ReaderDoc lines = readerDoc("{\n  a\n  b");
    EXPECT_EQ(NxJsonReader::BeforePreviousNewLineWithinSameLevel(lines, 1), 0);
    // From the b at 8 the search goes back to the line feed at 5; without one on the same level it
    // stops just after the opening brace.
    EXPECT_EQ(NxJsonReader::BeforePreviousNewLineWithinSameLevel(lines, 8), 5);
    EXPECT_EQ(NxJsonReader::BeforePreviousNewLineWithinSameLevel(readerDoc("x{abc"), 4), 2);
    EXPECT_EQ(NxJsonReader::BeforePreviousNewLineWithinSameLevel(readerDoc("abc"), 3), 0);
    EXPECT_EQ(NxJsonReader::BeforePreviousNewLineWithinSameLevel(lines, 500), 5);
}

TEST(NxJsonReaderEditTest, FindsKeysAtTheirOwnDepth)
{
    // The "b" inside "a" lies deeper and must be passed over. The position returned is just after
    // the colon, hence the 4 for the characters of the quoted key and its colon.
    const ReaderDoc d = readerDoc(R"({"a": {"b": 1}, "b": 2})");
    int lineStart = -1;
    const int found = NxJsonReader::FindKeyInJSONVector("b", d, 0, lineStart);
    EXPECT_EQ(found, readerText(d).lastIndexOf("\"b\":") + 4);
    EXPECT_EQ(NxJsonReader::FindKeyInJSONVector("c", d, 0, lineStart), -1);
    // When a key is missing, lineStart tells where a new field would go, which is what adding a
    // level relies on.
    EXPECT_EQ(NxJsonReader::FindKeyInJSONVector("c", readerDoc("{}"), 0, lineStart), -1);
    EXPECT_EQ(lineStart, 1) << "just after the object's brace";
    EXPECT_EQ(NxJsonReader::FindKeyInJSONVector("c", readerDoc("{\n    \"a\": 1\n}"), 0, lineStart), -1);
    EXPECT_EQ(lineStart, 1) << "the line feed in front of the first key";
    EXPECT_EQ(NxJsonReader::FindKeyInJSONVector("b", d, 99, lineStart), -1);
    EXPECT_EQ(lineStart, 0);
    // A lone brace at the end: no field yet, the new one goes at the brace.
    EXPECT_EQ(NxJsonReader::FindKeyInJSONVector("b", readerDoc("  {"), 0, lineStart), -1);
    EXPECT_EQ(lineStart, 2);
    // Searching inside an object from its value stops at its end.
    const ReaderDoc nested = readerDoc("{\n    \"a\": {\n        \"x\": 1\n    },\n    \"b\": 2\n}");
    const int a = NxJsonReader::FindKeyInJSONVector("a", nested, 0, lineStart);
    ASSERT_GT(a, 0);
    EXPECT_EQ(NxJsonReader::FindKeyInJSONVector("b", nested, a, lineStart), -1);
    EXPECT_EQ(lineStart, readerText(nested).indexOf("\n        \"x\""));
}

TEST(NxJsonReaderEditTest, ValueExtents)
{
    // Each text starts at the colon, and the extent runs from start up to but not including end:
    // for the first row 2 to 4, which is "12". Escaped quotes and braces inside a string do not
    // end it. With plainArrays set, the first comma inside [1, 2] does. An array of objects counts
    // as an object, an array of numbers does not.
    struct Case {
        const char* doc;
        bool plainArrays;
        const char* value;
        bool isObject;
    } cases[] = {
        {R"(: 12, "n": 3)", false, "12", false},
        {R"(:  "a\"}," , 1)", false, R"("a\"},")", false},
        {R"(: {"x": {"y": [1, 2]}, "z": 1}, "n")", false, R"({"x": {"y": [1, 2]}, "z": 1})", true},
        {R"(: [1, 2], 3)", false, "[1, 2]", false},
        {R"(: [1, 2], 3)", true, "[1", false},
        {R"(: 7})", false, "7", false},
        {": true\n", false, "true", false},
        {R"(: [{"a": [1]}, {"b": 2}], "n")", false, R"([{"a": [1]}, {"b": 2}])", true},
        {R"(: 5], 6)", false, "5", false},
    };
    for (Case const& c : cases) {
        const ReaderDoc d = readerDoc(QString::fromUtf8(c.doc));
        bool isObject = !c.isObject;
        int start = -1;
        int end = -1;
        NxJsonReader::GetStartAndEndOfJSONFieldToReplace(0, d, c.plainArrays, isObject, start, end);
        EXPECT_EQ(readerText(d).mid(start, end - start), QString::fromUtf8(c.value)) << c.doc;
        EXPECT_EQ(isObject, c.isObject) << c.doc;
    }
    bool isObject = true;
    int start = -1;
    int end = -1;
    // With nothing but spaces after the colon both ends lie at the document's end, an empty range
    // where text can still be inserted.
    NxJsonReader::GetStartAndEndOfJSONFieldToReplace(0, readerDoc(":   "), false, isObject, start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    EXPECT_FALSE(isObject);
}

TEST(NxJsonReaderEditTest, IndentOfLine)
{
    // A position right after a line feed still belongs to the line before: in "  a\n}" position 4
    // gives 2, the indent of "  a", and no brace. Just spaces count, so the tab in " \tx" ends the
    // count at 1. Positions past the end are clipped.
    struct Case {
        const char* doc;
        int pos;
        int indent;
        bool brace, braceComma;
    } cases[] = {
        {"    }", 4, 4, true, false},
        {"    },", 5, 4, true, true},
        {"  a\n}", 4, 2, false, false},
        {" \tx", 2, 1, false, false},
        {"    ", 3, 4, false, false},
        {"x\n    y", 6, 4, false, false},
        {"x\n    }\n", 7, 4, true, false},
        {"abc", -1, 0, false, false},
        {"  ab", 400, 2, false, false},
    };
    for (Case const& c : cases) {
        bool brace = !c.brace;
        bool braceComma = !c.braceComma;
        EXPECT_EQ(NxJsonReader::GetIndentOfLine(c.pos, readerDoc(QString::fromUtf8(c.doc)), brace, braceComma), c.indent)
            << c.doc;
        EXPECT_EQ(brace, c.brace) << c.doc;
        EXPECT_EQ(braceComma, c.braceComma) << c.doc;
    }
    bool brace = true;
    bool braceComma = true;
    EXPECT_EQ(NxJsonReader::GetIndentOfLine(0, ReaderDoc(), brace, braceComma), 0);
}

TEST(NxJsonReaderEditTest, RangesAreClippedToTheDocument)
{
    // The range includes from and excludes to: 2 and 4 replace the characters 2 and 3. Equal ends
    // insert, as does an end before the start, so 6 and 3 insert at 6 and remove nothing.
    struct Case {
        int from, to;
        const char* expected;
    } cases[] = {
        {2, 4, "01AB456789"}, {5, 5, "01234AB56789"}, {50, 60, "0123456789AB"}, {8, 60, "01234567AB"},
        {-5, 2, "AB23456789"}, {6, 3, "012345AB6789"}, {-9, -2, "AB0123456789"},
    };
    for (Case const& c : cases) {
        ReaderDoc d = readerDoc("0123456789");
        NxJsonReader::ReplaceJSONRange(c.from, c.to, d, "AB");
        EXPECT_EQ(readerText(d), QLatin1String(c.expected)) << c.from << " " << c.to;
    }
    ReaderDoc d = readerDoc(R"({"a": [1, 2], "b": 3})");
    // Position 5 is just after the colon, where FindKeyInJSONVector would leave off. The whole
    // array goes, not just the part up to its inner comma.
    NxJsonReader::ReplaceJSONFieldFollowingWhitespace(5, d, "\"x\"");
    EXPECT_EQ(readerText(d), QLatin1String(R"({"a": "x", "b": 3})"));
}

TEST(NxJsonReaderEditTest, AddsTheMissingLevelAndItsValue)
{
    const QString before = "{\n"
                           "    \"Alarm\": {\n"
                           "        \"Enabled\": {\n"
                           "            \"Value\": true\n"
                           "        }\n"
                           "    }\n"
                           "}\n";
    ReaderDoc d = readerDoc(before);
    // "Alarm" exists and "Threshold" does not, so the new level becomes the first field of
    // "Alarm", indented like its neighbour and closed with a comma because "Enabled" follows.
    ASSERT_TRUE(NxJsonReader::ChangeJSONValueField({"Alarm", "Threshold"}, "42", d, "Value"));
    const QString after = "{\n"
                          "    \"Alarm\": {\n"
                          "        \"Threshold\": {\n"
                          "            \"Value\": 42\n"
                          "        },\n"
                          "        \"Enabled\": {\n"
                          "            \"Value\": true\n"
                          "        }\n"
                          "    }\n"
                          "}\n";
    EXPECT_EQ(readerText(d), after);
    QJsonParseError error{};
    const QJsonObject parsed = QJsonDocument::fromJson(readerText(d).toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(parsed.value("Alarm").toObject().value("Threshold").toObject().value("Value").toInt(), 42);

    // Changed again, the value is replaced where it stands.
    ASSERT_TRUE(NxJsonReader::ChangeJSONValueField({"Alarm", "Threshold"}, "43", d, "Value"));
    // Works as a plain replace because 42 occurs once in the text. An unchanged remainder proves
    // that the second call added no duplicate level.
    QString again = after;
    again.replace("42", "43");
    EXPECT_EQ(readerText(d), again);
    EXPECT_EQ(NxJsonReader::GetEndOfKeyAddIfNeeded({}, d), 0);
}

TEST(NxJsonReaderEditTest, ATrendStartDocumentKeepsEveryByteButTheValue)
{
    NxConf::NxConfProgTrend programmed;
    ASSERT_EQ(programmed.setAggregationPeriod(NxConf::AGGREGATION_1S), 0);
    QJsonObject json;
    programmed.write(json);
    const QString original = QString::fromUtf8(NxConf::NxDocumentFile::toBytes(json));
    ASSERT_TRUE(original.contains("\"IntegrationPeriod\""));

    ReaderDoc d = readerDoc(original);
    // The new text goes in as it stands, so a string value must bring its own quotes.
    ASSERT_TRUE(NxJsonReader::ChangeJSONValueField({"IntegrationPeriod"}, "\"600s\"", d, "Value"));
    const QString changed = readerText(d);

    // The same change is made on the parsed object for comparison. That proves the content but
    // ignores layout, which the text checks below cover.
    QJsonObject expected = json;
    QJsonObject period = expected.value("IntegrationPeriod").toObject();
    const QString old = period.value("Value").toString();
    ASSERT_FALSE(old.isEmpty());
    period.insert("Value", "600s");
    expected.insert("IntegrationPeriod", period);
    QJsonObject parsed;
    ASSERT_TRUE(NxConf::NxDocumentFile::fromBytes(changed.toUtf8(), parsed));
    EXPECT_EQ(parsed, expected);

    // Outside the value the text is the same, byte for byte.
    const int valueAt = original.indexOf("\"Value\"", original.indexOf("\"IntegrationPeriod\""));
    // Both searches start behind the key, since "Value" or the old text may also occur earlier in
    // the document.
    const int at = original.indexOf("\"" + old + "\"", valueAt);
    ASSERT_GT(valueAt, 0);
    ASSERT_GT(at, valueAt);
    // The 2 adds the quotes around the old text. The new one with quotes is 6 long, so the
    // remainders start at different offsets when the lengths differ.
    const int oldLength = old.size() + 2;
    EXPECT_EQ(changed.left(at), original.left(at));
    EXPECT_EQ(changed.mid(at, 6), QLatin1String("\"600s\""));
    EXPECT_EQ(changed.mid(at + 6), original.mid(at + oldLength));
}
