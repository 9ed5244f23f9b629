/*
 * Tests a section that holds an enable flag and a device password, which it draws at random when
 * it is created. The password rule is tested over many fresh sections, since one draw says little.
 * The document stores the password as Base64 of its UTF-8 bytes and leaves the flag out, and
 * reading keeps the current password when the document has no usable text for it.
 */
#include "Configuration/Sections/nxconfhrx.h"
#include "nxsectiontestjson.h"

#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using NxConf::NxConfHrx;
using NxTest::withValue;
using NxTest::written;

// The relay keyboard's rule: 12 to 24 characters, all four classes, no comma or space.
void expectRelayRule(QString const& password)
{
    // The helper runs for hundreds of random passwords; the trace names the one that failed, which
    // could not be reproduced otherwise.
    SCOPED_TRACE(password.toStdString());
    EXPECT_GE(password.size(), 12);
    EXPECT_LE(password.size(), 24);
    int lower = 0, upper = 0, digit = 0, punct = 0;
    for (QChar c : password) {
        // The comparisons use ASCII ranges because QChar::isLower() and its relatives also accept
        // letters and digits outside ASCII.
        const ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            ++lower;
        else if (u >= 'A' && u <= 'Z')
            ++upper;
        else if (u >= '0' && u <= '9')
            ++digit;
        else if (NxConfHrx::PUNCTUATION.contains(c))
            ++punct;
        else
            ADD_FAILURE() << "unexpected character " << u;
    }
    EXPECT_GE(lower, 1);
    EXPECT_GE(upper, 1);
    EXPECT_GE(digit, 1);
    EXPECT_GE(punct, 1);
    EXPECT_FALSE(password.contains(',') || password.contains(' '));
}

TEST(NxConfHrx, PunctuationIsPrintableAsciiButCommaAndSpace)
{
    // 0x21 to 0x7e are 94 characters; without 62 letters and digits and without the comma, 31
    // remain. As the loop finds all 31 in the set, the size leaves no room for a space or a
    // duplicate.
    EXPECT_EQ(NxConfHrx::PUNCTUATION.size(), 31);
    for (ushort u = 0x21; u < 0x7f; ++u) {
        const QChar c(u);
        const bool punct = !c.isLetterOrNumber() && u != ',';
        EXPECT_EQ(NxConfHrx::PUNCTUATION.contains(c), punct) << char(u);
    }
}

TEST(NxConfHrx, EveryNewSectionDrawsAPasswordThatMeetsTheRule)
{
    QSet<QString> seen;
    QSet<int> lengths;
    QSet<QChar> characters;
    // 400 passwords of at least 12 characters give 4800 characters or more for an alphabet of 93.
    // With a roughly even draw, a length or character that never occurs is then very unlikely to
    // be chance.
    for (int i = 0; i < 400; ++i) {
        const QString password = NxConfHrx().devicePassword();
        expectRelayRule(password);
        seen.insert(password);
        lengths.insert(password.size());
        for (QChar c : password)
            characters.insert(c);
    }
    EXPECT_EQ(seen.size(), 400);
    // Both ends count: 24 - 12 + 1 = 13 lengths.
    EXPECT_EQ(lengths.size(), 13) << "every length from 12 to 24 occurs";
    EXPECT_EQ(characters.size(), 26 + 26 + 10 + 31) << "the whole alphabet is used";
}

TEST(NxConfHrx, FirstCharacterIsNotAlwaysLowerCase)
{
    // The classes are filled in order and then shuffled: any class may come first.
    QSet<int> classes;
    // The loop stops as soon as all four classes have come first; 200 only bounds it for a
    // generator that does not shuffle.
    for (int i = 0; i < 200 && classes.size() < 4; ++i) {
        const QChar c = NxConfHrx().devicePassword().at(0);
        classes.insert(c.isLower() ? 0 : c.isUpper() ? 1 : c.isDigit() ? 2 : 3);
    }
    EXPECT_EQ(classes.size(), 4);
}

TEST(NxConfHrx, SettersEmitOnlyOnAChange)
{
    NxConfHrx s;
    // The two signals are separate: a change of the flag emits newEnableState and not
    // newHrxConfig, a change of the password emits newHrxConfig. Both carry the flag and the
    // password.
    QSignalSpy state(&s, &NxConfHrx::newEnableState);
    QSignalSpy config(&s, &NxConfHrx::newHrxConfig);
    EXPECT_EQ(s.setEnable(true), 0);
    EXPECT_EQ(s.setEnable(true), 0);
    ASSERT_EQ(state.count(), 1);
    EXPECT_EQ(state.at(0).at(1).toString(), s.devicePassword());
    EXPECT_EQ(s.setDevicePassword(s.devicePassword()), 0);
    EXPECT_EQ(config.count(), 0);
    EXPECT_EQ(s.setDevicePassword("other"), 0);
    ASSERT_EQ(config.count(), 1);
    EXPECT_TRUE(config.at(0).at(0).toBool());
    EXPECT_EQ(config.at(0).at(1).toString(), "other");
}

TEST(NxConfHrx, DocumentKeepsBase64AndRoundTripsNonAscii)
{
    NxConfHrx s;
    // These characters take one, two or three bytes in UTF-8, so a conversion through Latin-1 on
    // either way would lose some of them.
    const QString password = QStringLiteral("Gr\u00fc\u00dfe-\u20ac-\u65e5\u672c");
    ASSERT_EQ(s.setEnable(true), 0);
    ASSERT_EQ(s.setDevicePassword(password), 0);
    const QJsonObject json = written(s);
    EXPECT_EQ(json.keys(), QStringList{"DevicePassword"}) << "the flag is never stored";
    EXPECT_EQ(json.value("DevicePassword").toObject().value("Value").toString(),
              QString::fromLatin1(password.toUtf8().toBase64()));
    EXPECT_EQ(json.value("DevicePassword").toObject().value("Description_RO").toObject(),
              (QJsonObject{{"Format", "UnicodeString"}}));

    // The flag was on in the source but is not in the document, so the section that reads it keeps
    // its own flag, which is off.
    NxConfHrx back;
    QSignalSpy config(&back, &NxConfHrx::newHrxConfig);
    EXPECT_EQ(back.read(json), 0);
    EXPECT_EQ(back.devicePassword(), password);
    EXPECT_FALSE(back.enable());
    EXPECT_EQ(config.count(), 1);
    EXPECT_EQ(back.read(json), 0);
    EXPECT_EQ(config.count(), 1) << "an unchanged password emits nothing";
}

TEST(NxConfHrx, ReadingNeverFails)
{
    NxConfHrx s;
    const QString password = s.devicePassword();
    // A number in place of the text, and below it a document without the key, both return 0 and
    // leave the password alone.
    EXPECT_EQ(s.read(withValue(written(s), "DevicePassword", 42)), 0);
    EXPECT_EQ(s.devicePassword(), password);
    EXPECT_EQ(s.read(QJsonObject{}), 0);
    EXPECT_EQ(s.devicePassword(), password);
    // The spy is attached only now, so it counts just the next read, which does change the
    // password.
    QSignalSpy config(&s, &NxConfHrx::newHrxConfig);
    EXPECT_EQ(s.read(withValue(written(s), "DevicePassword", "")), 0);
    EXPECT_TRUE(s.devicePassword().isEmpty());
    EXPECT_EQ(config.count(), 1);
}

TEST(NxConfHrx, CopyMakesNoNewPassword)
{
    NxConfHrx s;
    // A plain construction would draw a new password; the copy has to take over the existing one.
    NxConfHrx copy(s, nullptr);
    EXPECT_EQ(copy.devicePassword(), s.devicePassword());
    const QString before = s.devicePassword();
    s.generateDefaultPassword();
    EXPECT_NE(s.devicePassword(), before);
}

} // namespace
