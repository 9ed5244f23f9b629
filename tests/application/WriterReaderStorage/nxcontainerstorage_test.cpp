#include "nxcontainerstorage.h"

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
    EXPECT_EQ(b.getSize(), 8u);
    EXPECT_EQ(b.getData()[7], 8);

    const unsigned char four[4] = {9, 9, 9, 9};
    EXPECT_TRUE(b.insert(0, four, 4));
    EXPECT_EQ(b.getSize(), 8u) << "in place keeps the size";
    EXPECT_EQ(b.getData()[0], 9);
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
    owned.deAllocData();
    EXPECT_EQ(owned.getData(), nullptr);
    EXPECT_EQ(owned.getOffset(), -1);
    EXPECT_FALSE(owned.clear());
}

// Texts stored as Unicode escapes become real JSON escapes in the file; every other text,
// whatever backslashes it holds, reads back exactly as it was.
TEST(NxContainerStorage, JsonTextRepairsOnlyEscapedTexts)
{
    QJsonObject json;
    json.insert("Currency", QStringLiteral("\\u20ac"));
    json.insert("Symbol", QStringLiteral("\\u00B0\\u0043"));
    json.insert("Password", QStringLiteral("pa\\u0041ss\\\\u"));
    json.insert("Name", QStringLiteral("C:\\users\\u"));
    json.insert("Quote", QStringLiteral("say \"\\u20ac\""));
    NxContainerStorage b(false);
    ASSERT_TRUE(b.copyToQJsonObject(json));
    const QByteArray text(reinterpret_cast<char const*>(b.getData()), int(b.getSize()));
    EXPECT_TRUE(text.contains("\"\\u20ac\"")) << text.constData();
    EXPECT_FALSE(text.contains("\\\\u20ac\"")) << text.constData();

    const QJsonObject back = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(back.value("Currency").toString(), QString(QChar(0x20AC)));
    EXPECT_EQ(back.value("Symbol").toString(), QStringLiteral("\u00B0C"));
    EXPECT_EQ(back.value("Password").toString(), json.value("Password").toString());
    EXPECT_EQ(back.value("Name").toString(), json.value("Name").toString());
    EXPECT_EQ(back.value("Quote").toString(), json.value("Quote").toString());
}
