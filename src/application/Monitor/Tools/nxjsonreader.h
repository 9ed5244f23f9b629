#pragma once

#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QChar>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace NxMonit {

// Where the fields of a binary data file's header lie, from the file's JSON descriptor.
struct ElementHeaderOffsets {
    quint64 payloadNumberOffset = 0;
    quint64 payloadOffsetOffset = 0;
    quint64 payloadSizeOffset = 0;
    quint64 triggerChannelOffset = 0;
    quint64 indexTriggerOffset = 0;
    quint64 payloadTriggerOffset = 0;
    quint64 majorOffset = 0;
    quint64 minorOffset = 0;
    quint64 footerSize = 0;
    quint64 headerSize = 0;
};

// Reading the campaign documents' setting nodes ({"Value": ...} or {"Value_RO": ...}, a
// number or a numeric text, sometimes with an SI "Prefix"), and changing one value of a
// document's text in place, its layout, key order and indentation kept. Static functions
// with no state; any thread.
class NxJsonReader {
public:
    using Document = std::vector<QChar>;

    // False when the instrument file is missing or unreadable; a text that is no JSON
    // object reads as an empty object.
    static bool ReadJSONFromFile(QString const& path, QJsonObject& out);
    // The same for a log, whose end a power cut or a full card may have taken: its members
    // up to the last whole one.
    static bool ReadLogFromFile(QString const& path, QJsonObject& out);
    // The first file matching the wildcard pattern.
    static bool ReadJSONFromSearchString(QString const& pattern, QJsonObject& out);

    static QJsonValue GetFromJSON_ValueNode(QJsonObject const& node);
    // A number, or a text in the C locale (F_NA_VALUE when it is none); 0 for other types.
    static double GetJSON_DoubleFromElementStringOrInt(QJsonValue const& v);
    static double GetJSON_ValueFromStringOrInt(QJsonObject const& node);
    // The node's whole value within min to max, else min.
    static qint64 GetJSON_Value_Int(QJsonObject const& node, qint64 min, qint64 max);
    static quint64 GetJSON_Value_UINT(QJsonObject const& node);
    static bool GetFromJSONNode_Bool(QJsonValue const& v);
    static QString GetJSON_bool_String(bool b);
    static SIPrefixCode GetPrefixCodeFromJSONString(QString const& s);
    // " " for no prefix.
    static QString GetJSONStringFromPrefix(SIPrefixCode code);
    // Keys holding "1", "2", "3" or "N" fill channels 0 to 3, in that order of tests.
    static void LoadFromJSONChannelsIntWithPrefix(QJsonObject const& node, unsigned values[4],
                                                  SIPrefixCode prefixes[4]);

    // No escaping: the text must not hold quotes or backslashes.
    static QString GetStrQuoted(QString const& s);
    static QStringList GetStrQueue(QString const& s);
    static QString GetStringJSON_Bracketed(QString const& body, bool last);

    // Editing a document's text. Positions are indices into it; outside it they read as its end.
    static bool IsWhitespace(QChar c);
    static int AdvanceJSONPastWhitespace(int pos, bool skipColon, Document const& doc);
    static int BeforePreviousNewLineWithinSameLevel(Document const& doc, int pos);
    // The position after the key at depth 1 of the object starting at or after start, or
    // -1; lineStart is where a new first field of that object goes.
    static int FindStringInJSONVector(QString const& key, Document const& doc, int start, int& lineStart);
    static int FindKeyInJSONVector(QString const& key, Document const& doc, int start, int& lineStart);
    static void GetStartAndEndOfJSONFieldToReplace(int pos, Document const& doc, bool plainArrays, bool& isObject,
                                                   int& start, int& end);
    static int GetIndentOfLine(int pos, Document const& doc, bool& endsWithBrace, bool& endsWithBraceComma);
    // from and to are clipped to the document.
    static void ReplaceJSONRange(int from, int to, Document& doc, QString const& text);
    static void ReplaceJSONFieldFollowingWhitespace(int pos, Document& doc, QString const& text);
    static int CreateValueFieldNextLevel(int pos, Document& doc);
    static bool AddJSONFieldIfNeeded(QStringList const& path, Document& doc, int pos);
    static int GetEndOfKeyAddIfNeeded(QStringList path, Document& doc);
    // newValue is JSON text: a string arrives quoted.
    static bool ChangeJSONValueField(QStringList path, QString const& newValue, Document& doc,
                                     QString const& valueKey);
};

// A setting node with an optional SI prefix; false when it has no "Value".
bool GetJSON_Value_ValueWithPrefix(QJsonValue const& node, SIPrefixCode& prefix, double& value, unsigned& rounded,
                                   bool unused);
// Fills out from a binary file's descriptor and returns its payload's "Struct".
QJsonObject LoadFromJSONHeaderAndReturnStruct(QJsonObject const& descriptor, ElementHeaderOffsets& out);

} // namespace NxMonit
