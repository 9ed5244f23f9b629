/*
 * Checks the secret helpers from outside: the Base64 text form of a string, random draws, and the
 * search for and removal of secrets in configuration documents. Profiles for the last part are
 * built by writing real section objects into one JSON object, keyed by section name. The exit test
 * runs in a child process and reports through its exit code, because its draw happens while static
 * objects are being destroyed.
 */
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxsecret.h"
#include "nxsectiontestjson.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace {

using NxConf::NxSecret;

TEST(NxSecret, DocumentFormRoundTripsNonAscii)
{
    for (QString text : {QString(), QStringLiteral("plain"), QStringLiteral("\u00e9t\u00e9 \u20ac \u65e5\u672c"),
                         QStringLiteral("\U0001F511 key")}) {
        const QString document = NxSecret::toDocument(text);
        EXPECT_EQ(document, QString::fromLatin1(text.toUtf8().toBase64()));
        EXPECT_EQ(NxSecret::fromDocument(document), text) << text.toStdString();
    }
    // Characters outside the Base64 alphabet, here '*' and the line break, are skipped, and
    // decoding carries on behind them.
    EXPECT_EQ(NxSecret::fromDocument("cGFz*c3dv\ncmQ="), "password");
    // The text ends at the first zero byte: five bytes are encoded, but only the two before it
    // come back.
    EXPECT_EQ(NxSecret::fromDocument(QString::fromLatin1(QByteArray("ab\0cd", 5).toBase64())), "ab");
}

TEST(NxSecret, UniformStaysInRangeAndReachesBothEnds)
{
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i) {
        const uint32_t v = NxSecret::uniform(5);
        // Must be an assertion that stops the test, since v indexes the six counters on the next
        // line.
        ASSERT_LE(v, 5u);
        ++seen[v];
    }
    // The bound is inclusive, so 600 draws spread over six values, about 100 each. The limit of 40
    // lies far enough below that for chance not to fail the test.
    for (int count : seen)
        EXPECT_GT(count, 40);
    EXPECT_EQ(NxSecret::uniform(0), 0u);
    EXPECT_EQ(NxSecret::randomText(5, "z"), "zzzzz");
    EXPECT_TRUE(NxSecret::randomText(0, "ab").isEmpty());
}

TEST(NxSecret, DocumentsHoldingSecretsAreRecognisedAndStripped)
{
    NxConf::NxConfWifi wifi;
    ASSERT_EQ(wifi.setPassphrase("12345678"), 0);
    NxConf::NxConfSystem unlocked;
    QJsonObject profile{{"SystemConfiguration", NxTest::written(unlocked)},
                        {"EmailConfiguration", QJsonObject{{"Recipient", QJsonObject{{"Value", "a@b.com"}}}}}};
    EXPECT_FALSE(NxSecret::holdsSecrets(profile)) << "no lock set, nothing secret";

    profile.insert("WifiConfiguration", NxTest::written(wifi));
    profile.insert("WifiAccessPointConfiguration", NxTest::written(NxConf::NxConfWap()));
    profile.insert("HrxConfiguration", NxTest::written(NxConf::NxConfHrx()));
    EXPECT_TRUE(NxSecret::holdsSecrets(profile));
    EXPECT_TRUE(NxSecret::holdsSecrets(NxTest::written(NxConf::NxConfHrx()))) << "a single section's document";

    NxSecret::removeSecrets(profile);
    EXPECT_FALSE(NxSecret::holdsSecrets(profile));
    // Stripping takes the whole member out of its section and leaves the neighbours, such as the
    // SSID, in place.
    EXPECT_FALSE(profile.value("WifiConfiguration").toObject().contains("Passphrase"));
    EXPECT_TRUE(profile.value("WifiConfiguration").toObject().contains("SSID"));
    EXPECT_FALSE(profile.value("HrxConfiguration").toObject().contains("DevicePassword"));
    EXPECT_TRUE(profile.contains("EmailConfiguration"));
}

} // namespace

namespace nx_secret_test {

// Settings made while the process ends, as the monitoring pool's destructor makes them.
struct DrawsAtExit {
    // Ending the process here with 7 makes the draw visible to the parent; if this destructor were
    // never reached, the code would be the 0 given to std::exit.
    ~DrawsAtExit()
    {
        unsigned char block[16] = {};
        NxConf::NxSecret::randomBlock(block, sizeof block);
        ::_exit(NxConf::NxSecret::uniform(9) <= 9 ? 7 : 8);
    }
};

} // namespace nx_secret_test

TEST(NxSecretDeathTest, DrawsStillWorkInDestructorsAtExit)
{
    EXPECT_EXIT(
        {
            static nx_secret_test::DrawsAtExit drawer;
            // The first draw comes after the object above, so its source would go first.
            NxSecret::uniform(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(7), "");
}
