/*
 * Checks that the e-mail section holds at most one plain address, keeps the old one when a new one
 * is refused, and emits on each accepted call. Documents follow a softer rule than the setter: a
 * refused address is skipped and the read still returns 0, unless an NxStrictReading object is
 * alive.
 */
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/nxsettingreader.h"
#include "nxsectiontestjson.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

using NxConf::NxConfEmail;
using NxTest::withValue;
using NxTest::written;

TEST(NxConfEmail, RecipientIsOneAddressOrEmpty)
{
    struct Case {
        const char* recipient;
        int expected;
    };
    const std::vector<Case> cases = {
        {"ops@example.com", 0},
        {"", 0},
        {"first.last+alarm@site.example.org", 0},
        {"a@b.com,c@d.com", 2},
        {"a@b.com;c@d.com", 2},
        {"a@b.com\r\nBcc: x@y.com", 2},
        {"a@b.com\nx", 2},
        {"Name <a@b.com>", 2},
        {"not an address", 2},
        {"nobody", 2},
        {"two@@example.com", 2},
    };
    for (Case const& c : cases) {
        NxConfEmail s;
        // Starting from a known address shows that a refused call keeps the old value instead of
        // clearing it.
        ASSERT_EQ(s.setRecipient("before@example.com"), 0);
        EXPECT_EQ(s.setRecipient(c.recipient), c.expected) << c.recipient;
        EXPECT_EQ(s.recipient(), c.expected == 0 ? QString(c.recipient) : QString("before@example.com"));
    }
}

TEST(NxConfEmail, EveryAcceptedCallEmits)
{
    NxConfEmail s;
    QSignalSpy changed(&s, &NxConfEmail::emailConfigChangedSignal);
    EXPECT_EQ(s.setRecipient("ops@example.com"), 0);
    EXPECT_EQ(s.setRecipient("ops@example.com"), 0);
    EXPECT_EQ(s.setRecipient("bad,address"), 2);
    // Repeating the same address emits again while the refused one stays silent, hence two. The
    // assertion also protects at(1).
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toString(), "ops@example.com");
    NxConfEmail other;
    s = other;
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(s.recipient().isEmpty());
}

TEST(NxConfEmail, DocumentFormAndReading)
{
    NxConfEmail s;
    ASSERT_EQ(s.setRecipient("ops@example.com"), 0);
    const QJsonObject json = written(s);
    // Comparing the whole object also catches added or missing keys.
    EXPECT_EQ(
        json.value("Recipient").toObject(),
        (QJsonObject{{"Value", "ops@example.com"}, {"Description_RO", QJsonObject{{"Format", "UnicodeString"}}}}));
    NxConfEmail back;
    QSignalSpy changed(&back, &NxConfEmail::emailConfigChangedSignal);
    EXPECT_EQ(back.read(json), 0);
    EXPECT_EQ(back.recipient(), "ops@example.com");
    EXPECT_EQ(changed.count(), 1);

    // A missing or numeric value clears the address.
    EXPECT_EQ(back.read(withValue(json, "Recipient", 7)), 0);
    EXPECT_TRUE(back.recipient().isEmpty());
    ASSERT_EQ(back.setRecipient("ops@example.com"), 0);
    EXPECT_EQ(back.read(QJsonObject{{"Recipient", QJsonObject{}}}), 0);
    EXPECT_TRUE(back.recipient().isEmpty());

    // A second address smuggled in by a document is not taken: the address stays.
    for (const char* smuggled : {"ops@example.com, spy@example.net", "ops@example.com\r\nBcc: spy@example.net"}) {
        ASSERT_EQ(back.setRecipient("site@example.com"), 0);
        EXPECT_EQ(back.read(withValue(json, "Recipient", smuggled)), 0) << smuggled;
        EXPECT_EQ(back.recipient(), "site@example.com") << smuggled;
        // While this object exists, the same document that was just read with 0 gives 2. It is
        // destroyed at the end of each pass, so the next address is first read leniently again.
        NxConf::NxStrictReading strict;
        EXPECT_EQ(back.read(withValue(json, "Recipient", smuggled)), 2) << smuggled;
    }
}

} // namespace
