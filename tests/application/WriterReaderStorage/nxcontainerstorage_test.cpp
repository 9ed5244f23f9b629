/*
 * Checks the byte container that storage requests carry: the bounds of appending and inserting,
 * the difference between memory it owns and memory it was handed, and the text it makes from a
 * JSON object. The first two tests pin how size, capacity and file offset change or stay put. The
 * last one compares the container's text with that of the configuration's document class, then
 * parses both to see which strings became characters and which stayed as written.
 */
#include "Configuration/Serializers/nxdocumentfile.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using NxWriterReaderStorage::NxContainerStorage;

TEST(NxContainerStorage, AppendInsertAndSizes)
{
    NxContainerStorage b(16u, 0ull, false);
    const unsigned char eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(b.append(eight, 8));
    const unsigned char ten[10] = {};
    EXPECT_FALSE(b.append(ten, 10)) << "8 + 10 exceeds 16";
    // A refused append is all or nothing: the eight bytes already held and the size stay as they
    // were.
    EXPECT_EQ(b.getSize(), 8u);
    EXPECT_EQ(b.getData()[7], 8);

    const unsigned char four[4] = {9, 9, 9, 9};
    EXPECT_TRUE(b.insert(0, four, 4));
    EXPECT_EQ(b.getSize(), 8u) << "in place keeps the size";
    EXPECT_EQ(b.getData()[0], 9);
    // Starting past the current end of 8 is accepted: the size becomes 12 + 4 = 16, exactly the
    // capacity, while 14 + 4 = 18 below is refused.
    EXPECT_TRUE(b.insert(12, four, 4));
    EXPECT_EQ(b.getSize(), 16u);
    EXPECT_FALSE(b.insert(14, four, 4));
    EXPECT_FALSE(b.setSizeToRead(17));
    EXPECT_TRUE(b.setSizeToRead(16));

    NxContainerStorage c(32u, 0ull, false);
    ASSERT_TRUE(c.append(ten, 10));
    EXPECT_TRUE(c.insert(20, four, 4));
    EXPECT_EQ(c.getSize(), 24u);
}

TEST(NxContainerStorage, ForeignBytesAreNeverFreedOrReset)
{
    unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
    NxContainerStorage foreign(bytes, 6, 100, false);
    foreign.deAllocData();
    EXPECT_EQ(foreign.getData(), bytes);
    EXPECT_EQ(foreign.getSize(), 6u);
    EXPECT_EQ(foreign.getOffset(), 100);

    NxContainerStorage owned(8u, 50ull, true);
    EXPECT_EQ(owned.getOffset(), 50);
    // Freeing owned memory also sets the offset back to -1, whereas the borrowed array above keeps
    // its pointer, size and offset.
    owned.deAllocData();
    EXPECT_EQ(owned.getData(), nullptr);
    EXPECT_EQ(owned.getOffset(), -1);
    EXPECT_FALSE(owned.clear());
}

// One stored form for every document kind: the campaign documents of the storage and the
// settings documents of the configuration write the same text.
TEST(NxContainerStorage, OnlyTheCurrencyIsStoredAsEscapesInEveryDocumentKind)
{
    // The doubled backslash makes this six plain characters, not the euro sign; only after storing
    // and parsing does it become the single character U+20AC.
    QJsonObject energy{{"CurrencySymbol", QJsonObject{{"Value", QStringLiteral("\\u20ac")},
                                                      {"Description_RO", QJsonObject{{"AllowedChars",
                                                                                      QStringLiteral("\\u0024\\u00a3")}}}}}};
    QJsonObject json;
    json.insert("EnergyConfiguration", energy);
    // Texts that merely hold backslash-u, escape groups included, are names, not escapes.
    const QString texts[] = {QStringLiteral("\\u0041"), QStringLiteral("\\u00B0\\u0043"), QStringLiteral("pa\\u0041ss\\\\u"),
                             QStringLiteral("C:\\users\\u"), QStringLiteral("say \"\\u20ac\""), QStringLiteral("caf\u00e9 \\u")};
    QJsonArray names;
    for (QString const& t : texts)
        names.append(t);
    json.insert("Names", names);
    json.insert("SSID", QStringLiteral("\\u0048\\u006f\\u006d\\u0065"));

    NxContainerStorage b(false);
    ASSERT_TRUE(b.copyToQJsonObject(json));
    const QByteArray campaign(reinterpret_cast<char const*>(b.getData()), int(b.getSize()));
    const QByteArray settings = NxConf::NxDocumentFile::toBytes(json);
    EXPECT_EQ(campaign, settings);

    for (QByteArray const& text : {campaign, settings}) {
        // ASCII only, the currency as one standard escape.
        for (char c : text)
            ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << text.constData();
        EXPECT_TRUE(text.contains("\"Value\": \"\\u20ac\"")) << text.constData();
        const QJsonObject back = QJsonDocument::fromJson(text).object();
        const QJsonObject currency = back.value("EnergyConfiguration").toObject().value("CurrencySymbol").toObject();
        EXPECT_EQ(currency.value("Value").toString(), QString(QChar(0x20AC)));
        EXPECT_EQ(currency.value("Description_RO").toObject().value("AllowedChars").toString(),
                  QStringLiteral("$\u00a3"));
        // The comparison is made after parsing because a literal backslash is doubled in JSON
        // text; a parser must give back the very characters that went in.
        EXPECT_EQ(back.value("Names"), json.value("Names")) << text.constData();
        EXPECT_EQ(back.value("SSID"), json.value("SSID")) << text.constData();
        QJsonObject read;
        ASSERT_TRUE(NxConf::NxDocumentFile::fromBytes(text, read));
        EXPECT_EQ(read.value("Names"), json.value("Names"));
    }
}
