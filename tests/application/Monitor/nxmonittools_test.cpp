/*
 * Pins the exact results of the free functions behind the monitoring tools, from rounding and
 * number texts through byte decoding, file names and file searches to the formulas over measured
 * points. Most tests run a local table of inputs and expected outputs through one function and
 * stream the input, so a failure names its row. Much of what is fixed here is behaviour at the
 * edges: limits, NaN, marker values that stand for a missing number, and input that is only partly
 * readable. Tests share no data, but the default locale is process-wide and is put back by the
 * test that changes it.
 */
#include "Monitor/Tools/nxdatapoint.h"
#include "Monitor/Tools/nxmonittools.h"
#include "nxtestroot.h"

#include <QDir>
#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace NxMonit;

namespace {

// Gives each point the same default time, so the aggregation tests differ only in values and in
// the count they pass.
QVector<NxDataPoint> points(std::initializer_list<double> values)
{
    QVector<NxDataPoint> v;
    for (double x : values)
        v.append(NxDataPoint(QVariant(x), NxTimeAndOffset()));
    return v;
}

} // namespace

TEST(NxMonitToolsTest, RoundingIsHalfAwayFromZeroAndClamped)
{
    struct Case {
        double x;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3. Values outside the int range
    // stop at its ends, and NaN becomes 0. The lowest int is written as -2147483647 - 1 because
    // the literal 2147483648 does not fit an int.
    for (Case c : {Case{2.5, 3}, Case{-2.5, -3}, Case{3e9, 2147483647}, Case{-3e9, -2147483647 - 1}, Case{nan, 0},
                   Case{0.0, 0}, Case{2147483646.6, 2147483647}, Case{-2147483648.4, -2147483647 - 1},
                   Case{std::numeric_limits<double>::infinity(), 2147483647}, Case{1.49, 1}})
        EXPECT_EQ(GetRoundedIntFromFloat(c.x), c.expected) << c.x;
    EXPECT_EQ(GetRoundedIntFromFloatNoAssert(-2.5), -3);
    // 1e19 lies above the largest qint64, about 9.22e18, so both signs have to clamp instead of
    // overflowing in the conversion.
    EXPECT_EQ(GetRoundedInt64FromFloat(1e19), std::numeric_limits<qint64>::max());
    EXPECT_EQ(GetRoundedInt64FromFloat(-1e19), std::numeric_limits<qint64>::min());
    EXPECT_EQ(GetRoundedInt64FromFloat(nan), 0);
    // Too large for 32 bits, which shows that the 64-bit version does not pass through int; the
    // half still rounds up.
    EXPECT_EQ(GetRoundedInt64FromFloat(4e9 + 0.5), 4000000001ll);
    // The second argument is the number of steps per unit: with 10 steps, 2.34 is 23.4 steps and
    // becomes 2.3, while -2.35 is -23.5 steps and goes outward to -2.4.
    EXPECT_DOUBLE_EQ(RoundTo1In(2.34, 10), 2.3);
    EXPECT_DOUBLE_EQ(RoundTo1In(-2.35, 10), -2.4);
    EXPECT_DOUBLE_EQ(RoundTo1In(2.34, 0), 2.34) << "no step, no change";
}

TEST(NxMonitToolsTest, OrderOfMagnitudeStepFollowsTheResolution)
{
    // The value is rounded in place and the return is its size in steps. A resolution of 0.05
    // selects steps of 0.01, so 1.23456 becomes 1.23 and 123 is returned.
    double v = 1.23456;
    EXPECT_DOUBLE_EQ(SetToOrderOfMagnitude(0.05, v), 123.0);
    EXPECT_DOUBLE_EQ(v, 1.23);
    // The returned step count carries no sign: a resolution of 0.5 selects steps of 0.1, v becomes
    // -1.2 and the return is 12.
    v = -1.23456;
    EXPECT_DOUBLE_EQ(SetToOrderOfMagnitude(0.5, v), 12.0);
    EXPECT_DOUBLE_EQ(v, -1.2);
    // From this resolution the return value changes meaning, so a caller cannot take it for a step
    // count of v.
    v = 7.7;
    EXPECT_DOUBLE_EQ(SetToOrderOfMagnitude(1.0, v), 1.0) << "resolution returned, nothing rounded";
    EXPECT_DOUBLE_EQ(v, 7.7);
}

TEST(NxMonitToolsTest, FixedNotationWithoutTrailingZeros)
{
    struct Case {
        double x;
        // An upper limit for the Prefer function, which cuts trailing zeros, while the ExactDigits
        // function below writes precisely this many.
        unsigned decimals;
        bool dropLeadingZeros;
        const char* expected;
    };
    // Zeros are cut only behind the decimal point, so 100 stays "100". 2.675 gives "2.67" because
    // the nearest double lies slightly below it. The leading zero is dropped for 0.5 but kept for
    // -0.25, and 0.004 at two decimals collapses to a plain "0".
    for (Case c : {Case{12.5, 3, false, "12.5"}, Case{3, 2, false, "3"}, Case{100, 0, false, "100"},
                   Case{0.5, 2, true, ".5"}, Case{0.0, 4, false, "0"}, Case{-0.25, 2, true, "-0.25"},
                   Case{2.675, 2, false, "2.67"}, Case{0.004, 2, false, "0"}, Case{-1.5, 0, false, "-2"}})
        EXPECT_EQ(GetStringFloatingPointPreferNoTrailingZeros(c.x, c.decimals, c.dropLeadingZeros, false),
                  QLatin1String(c.expected))
            << c.x << " " << c.decimals;
    EXPECT_EQ(GetStringFloatingPointExactDigits(0.5, 3, true, false), QLatin1String(".500"));
    // Significant digits limit the decimals only: the integer part of 1234.5678 is written in full
    // as 1235, not shortened to 1230.
    EXPECT_EQ(GetStringFloatingPointSignificantDigits(1234.5678, 3), QLatin1String("1235"));
    // Zeros directly after the point do not count as significant, so three digits need four
    // decimals here.
    EXPECT_EQ(GetStringFloatingPointSignificantDigits(0.012345, 3), QLatin1String("0.0123"));
    // Zero and NaN have no order of magnitude to count from and give 0 decimals. For 12.3, two of
    // the three digits stand before the point and one is left.
    EXPECT_EQ(GetNumDigitsAfterDec(0.0, 3), 0);
    EXPECT_EQ(GetNumDigitsAfterDec(12.3, 3), 1);
    EXPECT_EQ(GetNumDigitsAfterDec(std::numeric_limits<double>::quiet_NaN(), 3), 0);
}

TEST(NxMonitToolsTest, DefaultLocaleDoesNotChangeTheSeparator)
{
    // A default-constructed QLocale takes the current default, which is restored at the end;
    // otherwise later tests in this process would run in French. The checks between are EXPECT,
    // which do not leave the test, so the restoring line is reached after a failed check too.
    const QLocale previous;
    // French writes a decimal comma, so a formatter that consulted the default locale would give
    // "1,25".
    QLocale::setDefault(QLocale(QLocale::French));
    EXPECT_EQ(GetStringFloatingPointExactDigits(1.25, 2, false, false), QLatin1String("1.25"));
    QString s;
    AddToStringFloatingPoint(s, 1.25, 2);
    EXPECT_EQ(s, QLatin1String("1.25")) << "locale-independent by default";
    QLocale::setDefault(previous);
}

TEST(NxMonitToolsTest, PeriodSeparatorFixedPoint)
{
    struct Case {
        double x;
        unsigned decimals;
        const char* expected;
    };
    // The sign must survive when the integer part is zero, as in -0.5, yet vanish when the whole
    // value rounds to zero, as for -0.004 at two decimals.
    for (Case c : {Case{0.05, 2, "0.05"}, Case{-0.5, 1, "-0.5"}, Case{2000000.4, 3, "2000000"}, Case{12.5, 2, "12.5"},
                   Case{3, 2, "3"}, Case{0, 3, "0"}, Case{7.25, 0, "7"}, Case{-0.004, 2, "0"}}) {
        // Starts at the opposite of the expected result, as does the flag in the loop below, so
        // the function has to write it in both outcomes.
        bool ok = false;
        EXPECT_EQ(GetStringFloatingPointPeriodSeparatorPreferNoTrailingZeros(c.x, ok, c.decimals),
                  QLatin1String(c.expected))
            << c.x;
        EXPECT_TRUE(ok);
    }
    // 1e300 is finite but far beyond fixed-point range. Failure is reported twice, by the empty
    // text and by the flag.
    for (double x : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
        bool ok = true;
        EXPECT_TRUE(GetStringFloatingPointPeriodSeparatorPreferNoTrailingZeros(x, ok, 2).isEmpty()) << x;
        EXPECT_FALSE(ok) << x;
    }
}

TEST(NxMonitToolsTest, ThousandthsAndDecimalFractions)
{
    struct Case {
        int ms;
        bool always;
        const char* expected;
    };
    // Only the part below a full second is written, so 1123 gives ".123". Without the always flag
    // trailing zeros go and 0 writes nothing; with it there are three digits. A negative count
    // brings its own sign and zero, so -250 after "9" reads "9-0.25".
    for (Case c : {Case{250, false, ".25"}, Case{7, true, ".007"}, Case{0, false, ""}, Case{0, true, ".000"},
                   Case{500, false, ".5"}, Case{1123, false, ".123"}, Case{-250, false, "-0.25"}}) {
        // Text already in the string proves that the function appends and does not overwrite.
        QString s = QStringLiteral("9");
        AddToStringThousandths(s, c.ms, c.always);
        EXPECT_EQ(s, QStringLiteral("9") + QLatin1String(c.expected)) << c.ms;
    }
    QString s;
    // The given text is put in front of the fraction and does not replace the point, hence
    // ",.125". The integer part 2 is not written.
    AddToStringDecimalFraction(s, 2.125, QStringLiteral(","), 9);
    EXPECT_EQ(s, QLatin1String(",.125"));
    s.clear();
    // Without a fraction the leading text is left out as well, so no stray comma remains.
    AddToStringDecimalFraction(s, 2.0, QStringLiteral(","), 9);
    EXPECT_TRUE(s.isEmpty());
    // A limit of 0 decimals suppresses the fraction even though 0.5 has one. The string is still
    // empty from the step before, so it is not cleared again.
    AddToStringDecimalFraction(s, 2.5, QStringLiteral(","), 0);
    EXPECT_TRUE(s.isEmpty());
}

TEST(NxMonitToolsTest, MarkersAppendTheirTextsAndAreNotAvailable)
{
    const double markers[] = {F_NA_VALUE, F_INVALID, F_OVER_RANGE_VALUE, F_UNDER_RANGE_VALUE};
    for (double m : markers) {
        QString s = QStringLiteral("x");
        // False means that the value is a marker whose text, if it has one, has already been
        // appended; a caller must then not format the number too.
        EXPECT_FALSE(GetIsSaAvailableAppendString(m, s)) << m;
        EXPECT_EQ(s, QLatin1String("x")) << "the marker texts are empty";
        EXPECT_FALSE(GetIsSaAvailable(m));
        AddToStringFloatingPoint(s, m, 2);
        EXPECT_EQ(s, QLatin1String("x"));
    }
    // The two checks are not interchangeable: F_NA_VALUE counts as valid although it is not
    // available, while an over-range value is neither.
    EXPECT_FALSE(GetIsValid(F_OVER_RANGE_VALUE));
    EXPECT_TRUE(GetIsValid(F_NA_VALUE));
    EXPECT_TRUE(GetIsSaAvailable(F_KORVEX_NA_VALUE)) << "the PC software's marker is a number here";
    QString s;
    AddToStringFloatingPoint(s, 1.0 / 3.0, 25);
    EXPECT_EQ(s, QLatin1String("0.3333333333")) << "at most 10 decimals";
    EXPECT_EQ(GetFloatOrNAFromStringPeriodDecimalSep(QStringLiteral("1.5")), 1.5);
    // Unreadable text is reported through the marker. The comma is rejected outright, and the text
    // is not read as 1 up to that point.
    EXPECT_EQ(GetFloatOrNAFromStringPeriodDecimalSep(QStringLiteral("1,5")), F_NA_VALUE);
    // Near 1.0 the tolerance lies between 5e-9 and 2e-8.
    EXPECT_TRUE(IsEqualWithinRoundingError(1.0, 1.0 + 5e-9));
    EXPECT_FALSE(IsEqualWithinRoundingError(1.0, 1.0 + 2e-8));
    EXPECT_EQ(GetFirstNegativeSignChar(), QLatin1Char('-'));
    EXPECT_EQ(GetFirstDecimalSeparatorChar(), QLatin1Char('.'));
    EXPECT_TRUE(GetIsKX_Version());
}

TEST(NxMonitToolsTest, MarkerBitPatterns)
{
    // Compares the representation, since these markers are neighbouring floats: 0x7F7FFFFF is the
    // largest finite float, the N/A marker sits one step below and the invalid marker three.
    // Copying the bytes avoids reading a float through an integer pointer.
    auto bits = [](float f) {
        quint32 b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    EXPECT_EQ(bits(fF_NA_VALUE), 0x7F7FFFFEu);
    EXPECT_EQ(bits(fF_INVALID), 0x7F7FFFFCu);
    EXPECT_EQ(bits(fKORVEX_F_NA_VALUE), 0x7F7FFFFFu);
    // Every float converts to double without loss, so exact equality is justified here and in the
    // next check.
    EXPECT_EQ(F_KORVEX_NA_VALUE, double(std::numeric_limits<float>::max()));
    EXPECT_EQ(F_INVALID, double(fF_INVALID));
}

TEST(NxMonitToolsTest, LittleEndianDecoding)
{
    // The leading byte shifts the values to odd offsets, and the fields overlap so that one array
    // serves several widths. From offset 1 the bytes 34 12 FE FF read lowest first as 0xFFFE1234;
    // from offset 7, 00 00 C0 3F is 0x3FC00000, which is 1.5.
    const unsigned char b[] = {0x00, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F};
    EXPECT_EQ(DecodeWord(b + 1), 0x1234);
    EXPECT_EQ(DecodeINT16(b + 3), qint16(-2));
    EXPECT_EQ(DecodeDWord(b + 1), 0xFFFE1234u);
    EXPECT_EQ(DecodeINT32(b + 3), -2);
    EXPECT_EQ(DecodeDWord(b + 4), 0x00FFFFFFu);
    EXPECT_EQ(DecodeFloat(b + 7), 1.5f) << "unaligned";
    // As floats, both patterns would be NaN, which compares unequal even to itself. The decoder
    // turns them into the N/A marker, which ordinary comparisons can find.
    const unsigned char error[] = {0xFF, 0xFF, 0xFF, 0xFF};
    const unsigned char incompatible[] = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(DecodeFloat(error), fF_NA_VALUE);
    EXPECT_EQ(DecodeFloat(incompatible), fF_NA_VALUE);
}

TEST(NxMonitToolsTest, HexOrDecimalWords)
{
    struct Case {
        const char* text;
        quint16 value;
        bool ok;
    };
    // Rows with a false result still write v: "12a" leaves 12 and "12" leaves 0. After "0x" a
    // character that is no hex digit counts as 0 and keeps its place, so "0x1g2" is 0x102. Larger
    // numbers keep their low 16 bits: 0x12345 becomes 0x2345 and 70000 becomes 4464.
    for (Case c : {Case{"0x1f", 31, true}, Case{"0X1F", 31, true}, Case{"12a", 12, false}, Case{"12", 0, false},
                   Case{"0x", 0, false}, Case{"123", 123, true}, Case{"0x1g2", 0x102, true},
                   Case{"0x12345", 0x2345, true}, Case{"70000", 70000 - 65536, true},
                   Case{"12345678901234", 0, true}}) {
        // No row expects 77, so a function that left v alone would be noticed.
        quint16 v = 77;
        EXPECT_EQ(HexString2Word(QLatin1String(c.text), v), c.ok) << c.text;
        // This row ignores the value in the table. The first ten characters give 1234567890, or
        // 0x499602D2, whose low 16 bits are 0x02D2.
        if (std::strcmp(c.text, "12345678901234") == 0)
            EXPECT_EQ(v, quint16(1234567890u)) << "ten characters read, wrapped";
        else
            EXPECT_EQ(v, c.value) << c.text;
    }
    quint32 v = 0;
    EXPECT_TRUE(HexString2Unsigned(QStringLiteral("0xFFFFFFFF"), 32, v));
    EXPECT_EQ(v, 0xFFFFFFFFu);
    // The ten characters include the prefix, which leaves eight hex digits; the ninth, the last F,
    // is dropped.
    EXPECT_TRUE(HexString2Unsigned(QStringLiteral("0x1FFFFFFFF"), 32, v));
    EXPECT_EQ(v, 0x1FFFFFFFu) << "ten characters";
}

TEST(NxMonitToolsTest, LeadingNumbersAndTextChecks)
{
    const QPair<int, QString> a = GetStartingNumberOfString(QStringLiteral("12ab"));
    EXPECT_EQ(a.first, 12);
    EXPECT_EQ(a.second, QLatin1String("ab"));
    // Without leading digits the number is 0, the same as for a real zero; only the unchanged rest
    // tells the two apart.
    const QPair<int, QString> b = GetStartingNumberOfString(QStringLiteral("x12"));
    EXPECT_EQ(b.first, 0);
    EXPECT_EQ(b.second, QLatin1String("x12"));
    // 4294967297 is 2 to the power of 32 plus 1, hence 1.
    const QPair<int, QString> c = GetStartingNumberOfString(QStringLiteral("4294967297"));
    EXPECT_EQ(c.first, 1) << "32-bit arithmetic wraps";
    EXPECT_TRUE(c.second.isEmpty());

    bool found = false;
    EXPECT_EQ(GetFirstUnsignedIntFromStr(QStringLiteral("ab42cd7"), found), 42u);
    EXPECT_TRUE(found);
    // Unlike the leading-number function above, this one stops at the largest 32-bit value instead
    // of wrapping.
    EXPECT_EQ(GetFirstUnsignedIntFromStr(QStringLiteral("99999999999"), found), 4294967295u);
    // The return value is not examined because without digits only the flag carries meaning. It
    // was true after the first call, so it must be cleared here.
    GetFirstUnsignedIntFromStr(QStringLiteral("none"), found);
    EXPECT_FALSE(found);

    EXPECT_FALSE(ContainsAnyAbove0xFFOrBelow0x20(QString()));
    // U+00E9 still fits in one byte and passes, while the euro sign U+20AC in the next check does
    // not.
    EXPECT_FALSE(ContainsAnyAbove0xFFOrBelow0x20(QString::fromUtf8("caf\u00e9")));
    EXPECT_TRUE(ContainsAnyAbove0xFFOrBelow0x20(QString::fromUtf8("a\u20acb")));
    // A run of unusable characters shrinks to one underscore; separated ones, as in the next name,
    // get one each.
    QString name = QStringLiteral("a\t\nb");
    FilterFilenameForKorvex(name);
    EXPECT_EQ(name, QLatin1String("a_b"));
    name = QString::fromUtf8("\u20ac1\x01");
    FilterFilenameForKorvex(name);
    EXPECT_EQ(name, QLatin1String("_1_"));
    EXPECT_EQ(StrAToStringT(QStringLiteral("t")), QLatin1String("t"));
}

TEST(NxMonitToolsTest, FileNameParts)
{
    struct Case {
        // The functions edit their argument in place and share this signature, which lets one
        // table drive them.
        void (*op)(QString&);
        const char* in;
        const char* out;
    };
    // One call removes a single slash, so "a//" keeps one. The extension starts at the first dot
    // of the name, so "name.tar.gz" becomes "name". Removing the file name takes the slash before
    // it too, yet "/d/e/", which has no file name, keeps its slash, and a bare "f.x" is left
    // alone.
    for (Case c : {Case{RemoveTrailingBackslash, "/a/b/", "/a/b"}, Case{RemoveTrailingBackslash, "/a/b", "/a/b"},
                   Case{RemoveTrailingForwardslashStringA, "a//", "a/"},
                   Case{RemoveExtensionFromFileName, "/d/name.tar.gz", "/d/name"},
                   Case{RemoveExtensionFromFileName, "name", "name"}, Case{RemovePathFromFileName, "/d/e/f.x", "f.x"},
                   Case{RemovePathFromFileName, "f.x", "f.x"}, Case{RemoveFileNameFromPath, "/d/e/f.x", "/d/e"},
                   Case{RemoveFileNameFromPath, "/d/e/", "/d/e/"}, Case{RemoveFileNameFromPath, "f.x", "f.x"}}) {
        QString s = QLatin1String(c.in);
        c.op(s);
        EXPECT_EQ(s, QLatin1String(c.out)) << c.in;
    }
    EXPECT_EQ(GetWithRemovedPathFromFileName(QStringLiteral("/d/f.x")), QLatin1String("f.x"));
    EXPECT_EQ(GetWithRemovedPathFromFileName(QStringLiteral("f.x")), QLatin1String("f.x"));
    // A path that ends in a slash has no file name, so the result is empty and not the path
    // itself.
    EXPECT_TRUE(GetWithRemovedPathFromFileName(QStringLiteral("/d/")).isEmpty());
}

TEST(NxMonitToolsTest, FileSearchesOnTheInstrumentRoot)
{
    NxTest::InstrumentRoot root;
    root.writeFile("/tmp/SD/Camp/Session.ICP", "icp");
    // This hidden file and the folder below both match *.icp and must be passed over, so only
    // Session.ICP can be the hit.
    root.writeFile("/tmp/SD/Camp/.hidden.icp", "no");
    root.makeDir("/tmp/SD/Camp/folder.icp");
    root.writeFile("/tmp/SD/Camp/other.txt", "txt");

    QFile file;
    // The search takes a path as the instrument sees it, whereas the opened file carries the
    // translated host path. ASSERT is used because the reads below need an open file.
    ASSERT_TRUE(OpenResultOfFileSearchResult(QStringLiteral("/tmp/SD/Camp/*.icp"), file));
    EXPECT_EQ(file.fileName(), root.host("/tmp/SD/Camp/Session.ICP")) << "case-insensitive, files only, not hidden";
    EXPECT_EQ(file.readAll(), QByteArray("icp"));
    file.close();
    EXPECT_TRUE(ContainsFileSearchResult(QStringLiteral("/tmp/SD/Camp/other.???")));
    EXPECT_FALSE(ContainsFileSearchResult(QStringLiteral("/tmp/SD/Camp/*.ssi")));
    // A folder that does not exist counts as no match.
    EXPECT_FALSE(ContainsFileSearchResult(QStringLiteral("/tmp/SD/None/*")));
    QFile none;
    EXPECT_FALSE(OpenResultOfFileSearchResult(QStringLiteral("/tmp/SD/Camp/[xyz]*"), none));

    QList<QFile*> files;
    EXPECT_TRUE(OpenAllFileSearchResults(QStringLiteral("/tmp/SD/Camp"), QStringLiteral("*"), files));
    ASSERT_EQ(files.size(), 2);
    QStringList names;
    // The names are copied out here because the file objects are deleted before the comparison.
    for (QFile* f : files) {
        EXPECT_TRUE(f->isOpen());
        names.append(QFileInfo(f->fileName()).fileName());
    }
    // The search hands over open files that the caller has to delete. The list keeps the dead
    // pointers until it is cleared for the next search.
    qDeleteAll(files);
    // Sorting makes the check independent of the order in which the search finds the files. Upper
    // case sorts first, so "Session.ICP" leads.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Session.ICP"), QStringLiteral("other.txt")}));
    files.clear();
    EXPECT_FALSE(OpenAllFileSearchResults(QStringLiteral("/tmp/SD/Camp"), QStringLiteral("*.csv"), files));
    EXPECT_TRUE(files.isEmpty());
}

TEST(NxMonitToolsTest, ResourceTextsAndTemplates)
{
    EXPECT_EQ(GetResourceString(1800), QLatin1String("Urms"));
    EXPECT_EQ(GetResourceString(3580), QLatin1String("Athdf"));
    EXPECT_EQ(GetResourceString(2642), QLatin1String("F"));
    EXPECT_EQ(GetResourceString(2361), QLatin1String("V-ih"));
    // An id without a text gives an empty string. 1799 and 1805 lie just outside a group of ids,
    // and -1 shows that a negative id is tolerated.
    for (int id : {0, 611, 612, 615, 1799, 1805, 3581, 6082, -1})
        EXPECT_TRUE(GetResourceString(id).isEmpty()) << id;
    // Counts the ids that have a text, so adding or removing one below 10000 means adjusting the
    // 45.
    int present = 0;
    for (int id = 0; id < 10000; ++id)
        present += GetResourceString(id).isEmpty() ? 0 : 1;
    EXPECT_EQ(present, 45);
    for (int type : {-1, 0, 5, 7, 9, 11})
        EXPECT_TRUE(GetTemplateNameOfDataType(static_cast<DataType>(type)).isEmpty()) << type;
    // The resource text comes before the number. Id 611 has none, so the number stands alone in
    // the next two checks; 1234567 shows that this function switches to exponent form.
    EXPECT_EQ(FormatStringWithDoubleAndLimitDigits(1800, 12.5, 2), QLatin1String("Urms12.5"));
    EXPECT_EQ(FormatStringWithDoubleAndLimitDigits(611, 1234567.0, 2), QLatin1String("1.23457e+06"));
    EXPECT_EQ(FormatStringWithDoubleSignificantDigits(611, 0.5, 3), QLatin1String("0.5"));
}

TEST(NxMonitToolsTest, DurationsWithTheEmptyUnitWords)
{
    struct Case {
        long seconds;
        const char* dayHourMinute;
    };
    // With empty unit words only numbers and blanks remain, so 2 minutes, 2 days and 200000
    // seconds read the same. 3660 seconds give an hour, its empty word, a blank and a minute; 59
    // seconds are under a minute and give nothing.
    for (Case c : {Case{90061, ""}, Case{200000, "2 "}, Case{3600, "1 "}, Case{3660, "1  1 "}, Case{59, ""},
                   Case{120, "2 "}, Case{172800, "2 "}}) {
        QString s;
        AddToStringDuration_DayHourMinute(s, c.seconds);
        EXPECT_EQ(s, QLatin1String(c.dayHourMinute)) << c.seconds;
    }
    QString s;
    long t = 0;
    AddToStringDuration(s, &t);
    EXPECT_EQ(s, QLatin1String("0 "));
    s.clear();
    t = 61;
    AddToStringDuration(s, &t);
    EXPECT_EQ(s, QLatin1String("1  1 ")) << "minutes, blank, seconds";
    s.clear();
    t = 5;
    // The third argument is milliseconds and is written with three digits, so the trailing zero
    // stays.
    AddToStringDuration(s, &t, 250);
    EXPECT_EQ(s, QLatin1String("5.250 "));
    s.clear();
    AddToStringDuration(s, -2.125);
    EXPECT_EQ(s, QLatin1String("-2.125 "));
    s.clear();
    AddToStringDuration(s, 60.0);
    EXPECT_EQ(s, QLatin1String("1 ")) << "whole minutes: no seconds part";
    s.clear();
    AddToStringDuration(s, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(s.isEmpty());
}

TEST(NxMonitToolsTest, TimeZoneOffsetTexts)
{
    // The flag selects the short form. -19800 seconds are 5 hours and 30 minutes behind UTC; the
    // sign is written once, before the hours.
    EXPECT_EQ(GetTimezoneOffsetString(-19800, true), QLatin1String("UTC-5 h 30 min"));
    EXPECT_EQ(GetTimezoneOffsetString(3600, false), QLatin1String("Instrument time zone is 1 h later than UTC"));
    EXPECT_EQ(GetTimezoneOffsetString(-3600, false), QLatin1String("Instrument time zone is 1 h earlier than UTC"));
    EXPECT_EQ(GetTimezoneOffsetString(20700, true), QLatin1String("UTC+5 h 45 min"));
    EXPECT_TRUE(GetTimezoneOffsetString(0, true).isEmpty());
    // The lowest int has no positive counterpart in int, so its size needs a wider type.
    // 2147483648 seconds are 596523 hours and 848 seconds, and of those only the 14 whole minutes
    // are shown.
    EXPECT_EQ(GetTimezoneOffsetString(std::numeric_limits<int>::min(), true), QLatin1String("UTC-596523 h 14 min"));
}

TEST(NxMonitToolsTest, TimeOfDayWithFraction)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(12, 0, 5), Qt::UTC);
    EXPECT_EQ(FormatLocaleTime(t, 0.25, 3), QLatin1String("12:00:05.25"));
    EXPECT_EQ(FormatLocaleTime(t, 0.25, 3, true), QLatin1String("12:00:05.250"));
    EXPECT_EQ(FormatLocaleTime(t, 0.0, 3), QLatin1String("12:00:05"));
    EXPECT_EQ(FormatLocaleTime(t, 0.0001, 3), QLatin1String("12:00:05")) << "rounds to nothing";
    EXPECT_EQ(FormatLocaleTime(t, 0.25, 0), QLatin1String("12:00:05"));
    // Only the fraction of the second argument counts: the 3 in 3.5 does not move the clock,
    // unlike a fraction that rounds up to a full second, as 0.9996 does below.
    EXPECT_EQ(FormatLocaleTime(t, 3.5, 1), QLatin1String("12:00:05.5"));
    EXPECT_EQ(FormatLocaleTime(t, 0.9996, 3), QLatin1String("12:00:06")) << "rounds into the next second";
    EXPECT_EQ(FormatLocaleTime(t, 0.9996, 3, true), QLatin1String("12:00:06.000"));
    // A time before the year 2000 is treated like an invalid one and gives no text.
    EXPECT_TRUE(FormatLocaleTime(QDateTime(QDate(1999, 12, 31), QTime(23, 0), Qt::UTC), 0.5, 3).isEmpty());
    EXPECT_TRUE(FormatLocaleTime(QDateTime(), 0.5, 3).isEmpty());
}

TEST(NxMonitToolsTest, EpochSecondsToDateTimes)
{
    // The first second of 2000 is taken in local time, so the limit holds in whatever time zone
    // the host is set to.
    const qint64 start2000 = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
    EXPECT_TRUE(TimeTYearValid(start2000));
    EXPECT_FALSE(TimeTYearValid(start2000 - 1));
    EXPECT_EQ(TimeTToQDateTime(1709644029ull), QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9), Qt::UTC));
    EXPECT_FALSE(TimeTToQDateTime(100).isValid());
    // After 2038 a time is still a time.
    EXPECT_EQ(TimeTToQDateTime(2524608000ull).date(), QDate(2050, 1, 1));
    EXPECT_FALSE(TimeTToQDateTime(std::numeric_limits<quint64>::max()).isValid());
}

TEST(NxMonitToolsTest, AggregationFormulas)
{
    // The index is the harmonic order: 0 is the constant part, which is left out, and 1 is the
    // fundamental. The harmonics 3 and 4 combine to 5, which is 50 per mil of 100. With false the
    // reference is the total, the root of 100 squared plus 5 squared, which gives 49.94.
    double spectrum[] = {0, 100, 3, 4};
    EXPECT_DOUBLE_EQ(CalculateTHD(spectrum, 4, true), 50.0);
    EXPECT_NEAR(CalculateTHD(spectrum, 4, false), 49.94, 0.005);
    // Two entries hold no harmonic above the fundamental, so there is no distortion.
    EXPECT_EQ(CalculateTHD(spectrum, 2, true), 0.0);
    // A zero fundamental cannot be divided by, so the answer is the marker and not a number.
    double noFundamental[] = {0, 0, 3, 4};
    EXPECT_EQ(CalculateTHD(noFundamental, 4, true), F_NA_VALUE);
    double clean[] = {1, 100, 0, 0};
    EXPECT_EQ(CalculateTHD(clean, 4, false), 0.0);

    // The mean is 233.33 and the largest deviation from it 6.67, which is 28.6 per mil, rounded to
    // 29. The last argument is returned when no result can be formed.
    EXPECT_EQ(CalculateUnbalanceIEEEPerMilDoubles(230, 230, 240, 7), 29u);
    EXPECT_EQ(CalculateUnbalanceIEEEPerMilDoubles(230, F_NA_VALUE, 240, 7), 7u);
    EXPECT_EQ(CalculateUnbalanceIEEEPerMilDoubles(0, 0, 0, 7), 7u);
    EXPECT_EQ(CalculateUnbalanceIEEEPerMilDoubles(-230, -230, -240, 7), 7u) << "no per mil of a negative mean";

    // Markers are skipped and also left out of the divisor; squaring such a huge value would swamp
    // the result.
    const QVector<NxDataPoint> rms = points({230, F_NA_VALUE, 240});
    EXPECT_DOUBLE_EQ(CalculateRMS(rms, 3), std::sqrt((230.0 * 230.0 + 240.0 * 240.0) / 2.0)) << "two values used";
    EXPECT_DOUBLE_EQ(CalculateRMS(rms, 1), 230.0);
    EXPECT_EQ(CalculateRMS(rms, 0), 0.0);
    EXPECT_DOUBLE_EQ(CalculateRMS(rms, 99), CalculateRMS(rms, 3)) << "never past the points";
    // With no usable value the result is 0, not a marker and not a division by zero.
    EXPECT_EQ(CalculateRMS(points({F_NA_VALUE, F_INVALID}), 2), 0.0);
    const QVector<NxDataPoint> flicker = points({1, F_OVER_RANGE_VALUE, 2});
    // The cubes 1 and 8 are averaged over the two usable points, which gives 4.5 before the root.
    EXPECT_NEAR(CalculateCubeRootCubed(flicker, 3), std::cbrt(4.5), 1e-12);
}
