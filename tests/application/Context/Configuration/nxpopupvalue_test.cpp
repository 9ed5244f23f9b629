#include "Context/Configuration/nxpopupvalue.h"

#include <gtest/gtest.h>

#include <functional>

using namespace NxCtx;

namespace {

QString joined(NxPopUpValue const& value)
{
    QString text;
    for (QString const& field : value.value())
        text += field.isEmpty() ? QString(QChar(0x00B7)) : field;
    return text;
}

TEST(NxPopUpValue, StartsAsAnEmptyDecimal)
{
    NxPopUpValue value;
    EXPECT_EQ(value.kind(), POPUP_KIND_DECIMAL);
    EXPECT_TRUE(value.value().isEmpty());
    EXPECT_EQ(value.powerFactorSymbol, NxConf::POWER_FACTOR_SYMBOL_PF1);
    EXPECT_EQ(value.getString(), QString()) << "not a text kind";
}

// One edit of a text value per row: the loading, the keys, then the fields, the cursor and,
// for a password, the window's offset.
TEST(NxPopUpValue, TextKindsEditFieldByField)
{
    using Step = std::function<void(NxPopUpValue&)>;
    const auto times = [](int n, Step step) {
        return Step([n, step](NxPopUpValue& v) {
            for (int i = 0; i < n; ++i)
                step(v);
        });
    };
    const Step right = [](NxPopUpValue& v) { v.selectNext(); };
    const Step left = [](NxPopUpValue& v) { v.selectPrevious(); };
    const Step up = [](NxPopUpValue& v) { v.increase(); };
    const Step down = [](NxPopUpValue& v) { v.decrease(); };
    const Step backspace = [](NxPopUpValue& v) { v.updateStringWithBackspace(); };
    const auto column = [](unsigned short c) { return Step([c](NxPopUpValue& v) { v.setSelectedColumn(c); }); };
    const auto menu = [](unsigned char m) { return Step([m](NxPopUpValue& v) { v.setSelectedMenu(m); }); };
    const auto name = [](const char* text, unsigned short length, NxPopUpNameType type = POPUP_NAME_FREE_TEXT) {
        return Step([=](NxPopUpValue& v) { v.setStringName(QString::fromUtf8(text), length, type); });
    };
    const auto campaign = [](const char* text) {
        return Step([=](NxPopUpValue& v) { v.setStringCampaign(QString::fromUtf8(text), 8); });
    };
    const auto password = [](int characters, unsigned short length, unsigned short width) {
        return Step([=](NxPopUpValue& v) { v.setStringPassword(QString(characters, QChar('p')), length, width); });
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* fields; // a middle dot for an empty field
        unsigned short column;
        int offset; // -1: not checked
    } const cases[] = {
        {"short text padded", {name("abc", 8)}, "abc·····", 1, -1},
        {"long text kept", {name("abcdefghij", 8)}, "abcdefghij", 1, -1},
        {"backspace on column 4", {name("ABCD", 6), column(4), backspace}, "ABD···", 3, -1},
        {"backspace on column 1", {name("ABCD", 6), backspace}, "ABCD··", 1, -1},
        {"right on an empty field", {name("AB", 8), column(3), right}, "AB······", 1, -1},
        {"right on the last field", {name("ABCDEFGH", 8), column(8), right}, "ABCDEFGH", 1, -1},
        {"left from 1 goes to the end", {name("AB", 8), left}, "AB······", 3, -1},
        {"left from 1 of a full text", {name("ABCDEFGH", 8), left}, "ABCDEFGH", 8, -1},
        {"left from 1 of an empty text", {name("", 8), left}, "········", 1, -1},
        {"right stops at the first empty field", {name("AB", 8), times(5, right)}, "AB······", 3, -1},
        {"campaign up on empty", {campaign(""), up}, "A·······", 1, -1},
        {"campaign down on empty", {campaign(""), down}, "Z·······", 1, -1},
        {"campaign up on Z", {campaign("Z"), up}, "A·······", 1, -1},
        {"campaign menu 1 up on Z", {campaign("Z"), menu(1), up}, "0·······", 1, -1},
        {"campaign menu 2 down", {campaign("A"), menu(2), down}, "-·······", 1, -1},
        {"lower case under menu 0", {name("q", 4), up}, "A···", 1, -1},
        {"free text symbols", {name("", 4), menu(3), up, up}, "_···", 1, -1},
        {"identifier symbols", {name("", 4, POPUP_NAME_IDENTIFIER), menu(3), down}, "-···", 1, -1},
        {"address symbols", {name("", 4, POPUP_NAME_MAIL_ADDRESS), menu(7), down}, "@···", 1, -1},
        {"typing extends the text", {name("AB", 8), left, up}, "ABA·····", 3, -1},
        {"delete empties every field",
         {name("ABCD", 6), column(3), [](NxPopUpValue& v) { v.updateStringWithDeleteCurrent(); }},
         "······",
         3,
         -1},
        {"password: 10 rights", {password(20, 20, 10), times(10, right)}, "pppppppppppppppppppp", 11, 1},
        {"password: 11 rights", {password(20, 20, 10), times(11, right)}, "pppppppppppppppppppp", 12, 2},
        {"password: left from 1", {password(15, 20, 10), left}, "ppppppppppppppp·····", 16, 6},
        {"password: no backspace", {password(3, 5, 5), column(3), backspace}, "ppp··", 3, 0},
        {"column past the fields", {name("AB", 4), column(9)}, "AB··", 1, -1},
    };
    for (Case const& c : cases) {
        NxPopUpValue value;
        for (Step const& step : c.steps)
            step(value);
        EXPECT_EQ(joined(value), QString::fromUtf8(c.fields)) << c.what;
        EXPECT_EQ(value.selectedColumn(), c.column) << c.what;
        if (c.offset >= 0) {
            EXPECT_EQ(value.displayOffset(), c.offset) << c.what;
        }
    }
}

TEST(NxPopUpValue, SymbolSetsAreTheStatedOnes)
{
    // Walking a set with up from an empty field visits every character once, then wraps.
    const auto walk = [](NxPopUpValue& value) {
        QString seen;
        for (int i = 0; i < 40; ++i) {
            value.increase();
            const QString c = value.value().at(0);
            if (!seen.isEmpty() && c == seen.left(1))
                break;
            seen += c;
        }
        return seen;
    };
    NxPopUpValue text;
    text.setStringName(QString(), 1, POPUP_NAME_FREE_TEXT);
    text.setSelectedMenu(3);
    EXPECT_EQ(walk(text), QStringLiteral("._-+@!?:;<=> #$%&'`\"()*/[\\]^{|}~"));
    NxPopUpValue currency;
    currency.setStringCurrency(QString(), 3);
    currency.setSelectedMenu(2);
    EXPECT_EQ(walk(currency), QString::fromUtf8("$€£₹ƒ¥₡₱¢﷼₩₨₦฿₽₴₫₺"));
    currency.decrease();
    EXPECT_EQ(currency.getString(), QString::fromUtf8("₺")) << "down from the first symbol wraps to the last";
}

TEST(NxPopUpValue, FieldCursorSkipsTheFixedFields)
{
    NxPopUpValue value;
    value.clear();
    for (bool editable : {false, false, true, false})
        value.append(QStringLiteral("0"), editable);
    value.setSelectedColumn(3);
    value.selectNext();
    EXPECT_EQ(value.selectedColumn(), 1) << "the only editable field: back to column 1";
    value.setSelectedColumn(3);
    value.selectPrevious();
    EXPECT_EQ(value.selectedColumn(), 1);

    value.replace(1, QStringLiteral("1"), true);
    value.setSelectedColumn(1);
    value.selectNext();
    EXPECT_EQ(value.selectedColumn(), 3);
    value.selectNext();
    EXPECT_EQ(value.selectedColumn(), 1) << "wraps to the first editable field";
    value.selectPrevious();
    EXPECT_EQ(value.selectedColumn(), 3) << "from the first editable field to the last";
    EXPECT_TRUE(value.selectedEditableValue());
}

} // namespace
