/*
 * Checks a three-part version number: parsing from text, the JSON form with its read codes, and
 * equality. Parsing reports no error, so odd text shows up as zeros, while reading JSON returns a
 * code and changes the object only on success.
 */
#include "Configuration/nxsoftwareversioning.h"

#include <gtest/gtest.h>

using NxConf::NxSoftwareVersioning;

namespace {

TEST(NxSoftwareVersioning, TextRule)
{
    const struct {
        const char* text;
        // Parts that are absent or not numeric count as 0, so "V2.3" loses its major number. Parts
        // are cut to 16 bits: 70000 - 65536 = 4464.
        int major, minor, patch;
    } cases[] = {{"1.21", 1, 21, 0},   {"2.06", 2, 6, 0},      {"3", 3, 0, 0},   {"4.1.22-rc2", 1, 22, 0},
                 {"", 0, 0, 0},        {"V2.3", 0, 3, 0},      {"a b c d", 0, 0, 0}, {"70000", 4464, 0, 0},
                 {"5.6.7", 5, 6, 7}};
    for (auto const& c : cases) {
        NxSoftwareVersioning v;
        v.setVersion(QString::fromUtf8(c.text));
        EXPECT_EQ(v.major(), c.major) << c.text;
        EXPECT_EQ(v.minor(), c.minor) << c.text;
        EXPECT_EQ(v.patch(), c.patch) << c.text;
    }
}

TEST(NxSoftwareVersioning, JsonFormAndReadCodes)
{
    QJsonObject out;
    NxSoftwareVersioning().serialize(out);
    QJsonObject const json = out;
    EXPECT_EQ(json["Value"]["Major_RO"].toInt(), 1);
    EXPECT_EQ(json["Value"]["Minor_RO"].toInt(), 10);
    EXPECT_EQ(json["Value"]["Patch_RO"].toInt(), 0);
    EXPECT_EQ(json["Description_RO"]["Minor_RO"]["Format"].toString(), "uint16");

    NxSoftwareVersioning v;
    QJsonObject value{{"Major_RO", 2}, {"Minor_RO", 5}, {"Patch_RO", 1}};
    EXPECT_EQ(v.deserialize(QJsonObject{{"Value", value}}), 0);
    EXPECT_EQ(v, NxSoftwareVersioning(2, 5, 1));

    QJsonObject missing = value;
    missing.remove("Minor_RO");
    EXPECT_EQ(v.deserialize(QJsonObject{{"Value", missing}}), 1);
    QJsonObject text = value;
    text.insert("Patch_RO", "1");
    EXPECT_EQ(v.deserialize(QJsonObject{{"Value", text}}), 4);
    // With a plain number as "Value" the members can't be found, so the answer is 1 as for a
    // missing one, not 4.
    EXPECT_EQ(v.deserialize(QJsonObject{{"Value", 3}}), 1);
    EXPECT_EQ(v, NxSoftwareVersioning(2, 5, 1)) << "failed reads change nothing";
}

TEST(NxSoftwareVersioning, EqualityOnLowBitsOfMajorAndMinor)
{
    // 257 is 256 + 1, so its low eight bits equal those of 1. The patch number is compared beyond
    // them: 3 and 259 differ.
    EXPECT_EQ(NxSoftwareVersioning(1, 2, 3), NxSoftwareVersioning(257, 2, 3));
    EXPECT_NE(NxSoftwareVersioning(1, 2, 3), NxSoftwareVersioning(1, 2, 259));
    EXPECT_NE(NxSoftwareVersioning(1, 2, 3), NxSoftwareVersioning(1, 3, 3));
}

} // namespace
