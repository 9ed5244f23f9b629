/*
 * Checks how an instrument's identity is read: its versions, model, brand, serial number and the
 * facts derived from them, such as whether calibration data is present. Versions are accepted in
 * two layouts and printed in a compact text without dots. The model can come from a document or
 * from the text an instrument reports, and an unusable one ends as 0. The last test reads what the
 * settings' own identity object writes, which ties the key names of writer and reader together.
 */
#include "Configuration/nxconfssi.h"
#include "Monitor/Profile/nxsystemstaticinformationtype.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace NxMonit;

namespace NxSystemstaticinformationtypeTestCases {

QJsonObject node(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

QJsonObject levels(int major, int minor, int patch)
{
    return QJsonObject{{"Major_RO", major}, {"Minor_RO", minor}, {"Patch_RO", patch}};
}

// The keys and the printed words differ: SOMVersion_RO holds the application's version, and
// FirmVersion_RO the package's.
QJsonObject versions(QJsonObject app, QJsonObject package, QJsonObject fpga, QJsonObject hps)
{
    return QJsonObject{
        {"SOMVersion_RO", app}, {"FirmVersion_RO", package}, {"FPGAVersion_RO", fpga}, {"HPSVersion_RO", hps}};
}

TEST(NxSystemStaticInformationTypeTest, ApplicationVersionTest)
{
    // The limit lies between 1.8.7, which fails, and 1.9.0, which passes. The major number is
    // weighed first, so 2.0.0 passes and 0.12.0 does not. The minor is compared as a number, which
    // puts 10 above 9.
    struct Case {
        int major, minor, patch;
        bool atLeast;
    } cases[] = {{1, 9, 0, true}, {1, 8, 7, false}, {2, 0, 0, true}, {0, 12, 0, false}, {1, 10, 0, true}};
    for (Case const& c : cases) {
        NxSystemStaticInformationType i;
        i.LoadFromJSON(QJsonObject{{"SOMVersion_RO", node(levels(c.major, c.minor, c.patch))}});
        EXPECT_EQ(i.isFirmwareAtLeast1_10(), c.atLeast) << c.major << "." << c.minor;
    }
}

TEST(NxSystemStaticInformationTypeTest, BothVersionLayoutsRead)
{
    NxSystemStaticInformationType nested;
    // Here each version sits under a Value; the second object below gets the same numbers without
    // that level, and both have to end up equal.
    nested.LoadFromJSON(
        versions(node(levels(1, 21, 0)), node(levels(3, 4, 12)), node(levels(0, 0, 7)), node(levels(0, 0, 0))));
    EXPECT_EQ(nested.GetFirmwareRevisionString(), "NxApp 121 Package 30412 FPGA 7 HPS 0");
    NxSystemStaticInformationType bare;
    bare.LoadFromJSON(versions(levels(1, 21, 0), levels(3, 4, 12), levels(0, 0, 7), levels(0, 0, 0)));
    EXPECT_EQ(bare.GetFirmwareRevisionString(), "NxApp 121 Package 30412 FPGA 7 HPS 0");
    EXPECT_EQ(bare, nested);
    EXPECT_EQ(bare.GetPackageRevisionPatch(), 12u);
}

TEST(NxSystemStaticInformationTypeTest, CompactVersionTexts)
{
    // Minor and patch take two digits once something stands before them: 1.21.3 gives 1, 21, 03
    // and 1.2.3 gives 1, 02, 03. Leading zero levels are dropped, as in 0.2.5 giving 205, and so
    // are zero levels at the end, as in 1.21.0 giving 121.
    EXPECT_EQ(NxSystemStaticInformationType::GetFirmwareDotsString(1, 21, 3), "12103");
    EXPECT_EQ(NxSystemStaticInformationType::GetFirmwareDotsString(1, 0, 0), "1");
    EXPECT_EQ(NxSystemStaticInformationType::GetFirmwareDotsString(1, 21, 0), "121");
    EXPECT_EQ(NxSystemStaticInformationType::GetFirmwareDotsString(0, 0, 7), "7");
    EXPECT_EQ(NxSystemStaticInformationType::GetFirmwareDotsString(0, 2, 5), "205");
    EXPECT_EQ(NxSystemStaticInformationType::GetFirmwareDotsString(1, 2, 3), "10203");
}

TEST(NxSystemStaticInformationTypeTest, ModelBrandBatteryAndDefaults)
{
    NxTest::LogLines log("NxSystemStaticInformationType");
    NxSystemStaticInformationType i;
    // These are the values of an object that has read nothing. The checks after the load below
    // have to differ from them to prove anything.
    EXPECT_EQ(i.GetRegModelNum(), 6103);
    EXPECT_EQ(i.GetFabricationId(), 8);
    EXPECT_EQ(i.GetSubsidiaryId(), 5);
    EXPECT_TRUE(i.GetIsLithiumIon());
    // The model is a text and has to be a known one: 6105 gives model 0 and a log line. The
    // adjustment date is what makes calibration information present, and the main board version
    // does the same for the hardware version.
    i.LoadFromJSON(QJsonObject{{"InstModel", node("6105")},
                               {"BatteryType_RO", node("LiIon")},
                               {"InstBrand", node("TERVANE GROUP")},
                               {"AdjustementDate", node("2024-01-02")},
                               {"MainBoardVersion_RO", node(3)},
                               {"InstSerialNumber", node("A12345")}});
    EXPECT_EQ(i.GetRegModelNum(), 0);
    EXPECT_EQ(log.all(), std::vector<std::string>{"invalid instrument model 6105"});
    EXPECT_FALSE(i.GetIsLithiumIon());
    EXPECT_EQ(i.GetInstBrand(), 0);
    EXPECT_TRUE(i.GetHasCalibrationInfo());
    EXPECT_TRUE(i.GetHasHardwareVersion());
    EXPECT_EQ(i.GetHardwareRevisionStringNoPrefix(), "3");
    EXPECT_EQ(i.GetSerialString(), "A12345");
    // The same object is loaded again, so the 0 left by the unknown model has to give way to 6107.
    i.LoadFromJSON(QJsonObject{{"InstModel", node("6107")}, {"InstBrand", node("BRELCO")}});
    EXPECT_EQ(i.GetModelName(), "6107");
    EXPECT_EQ(i.GetInstBrand(), 1);
    NxSystemStaticInformationType fresh;
    // The object must first differ from a new one; otherwise the equality after Init would also
    // hold for a comparison that notices nothing.
    EXPECT_NE(i, fresh);
    i.Init();
    EXPECT_EQ(i, fresh);
}

TEST(NxSystemStaticInformationTypeTest, ModelFromTheInstrumentsText)
{
    NxSystemStaticInformationType i;
    // The number is picked out of the text around it: "KX 6103-B" gives 6103.
    i.SetReadInstIdentificationFromInst("KX 6103-B", "S1");
    EXPECT_EQ(i.GetModelID(), 6103);
    EXPECT_EQ(i.GetSerialString(), "S1");
    // The object still holds 6103 here, so the 0 shows that a text without digits resets the model
    // and does not keep the former one.
    i.SetReadInstIdentificationFromInst("no digits", "S2");
    EXPECT_EQ(i.GetModelID(), 0);
    i.SetReadInstIdentificationFromInst("99999999999999", "S3");
    EXPECT_EQ(i.GetModelID(), 0) << "no number that large";
}

TEST(NxSystemStaticInformationTypeTest, ReadsTheApplicationVersionTheIdentityWrites)
{
    NxConf::NxConfSsi ssi;
    ASSERT_EQ(ssi.setNxappVersion(NxConf::NxSoftwareVersioning(1, 21, 0)), 0);
    ASSERT_EQ(ssi.setFirmwareVersion(NxConf::NxSoftwareVersioning(3, 4, 12)), 0);
    QJsonObject written;
    ssi.write(written);
    NxSystemStaticInformationType i;
    i.LoadFromJSON(written);
    // Set to 9 beforehand, so that an output the call leaves unwritten is told apart from a real
    // result, above all for the patch, which is expected to be 0.
    unsigned major = 9, minor = 9, patch = 9;
    i.GetFirmwareVersion(major, minor, patch);
    EXPECT_EQ(major, 1u);
    EXPECT_EQ(minor, 21u);
    EXPECT_EQ(patch, 0u);
    EXPECT_TRUE(i.isFirmwareAtLeast1_10());
    EXPECT_EQ(i.GetPackageRevisionMajor(), 3u);
    EXPECT_EQ(i.GetRegModelNum(), 6103) << "the instrument's default model";
}

} // namespace NxSystemstaticinformationtypeTestCases
