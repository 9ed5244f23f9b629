/*
 * Checks the instrument's identity section: its JSON form, its comparison and setter rules, and
 * its start-up fill from injected sources. Reading a whole document is all or nothing, with one
 * signal on success and no change on failure. The start-up fill works differently: it takes what
 * each source offers, may leave earlier results in place when it fails, and can store values that
 * the setters refuse. The Board type stands for the hardware in those fill tests, and each test
 * changes one of its answers before running the fill.
 */
#include "Configuration/nxconfssi.h"
#include "nxsectiontestjson.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

using NxConf::NxConfSsi;
using NxConf::NxSoftwareVersioning;
using NxTest::withValue;
using NxTest::written;

namespace {

// The signal spies need the signals' argument types.
const bool tc_c_registered = [] {
    qRegisterMetaType<NxCtx::NxModel>("NxCtx::NxModel");
    qRegisterMetaType<unsigned char*>("unsigned char*");
    qRegisterMetaType<Nx::NxAdvancedTimeSpec>("Nx::NxAdvancedTimeSpec");
    return true;
}();

QJsonObject value(QJsonObject const& doc, const char* key)
{
    // A missing entry gives an empty object, so a check on it fails on the value and does not
    // crash.
    return doc.value(QLatin1String(key)).toObject();
}

QStringList texts(QJsonArray const& array)
{
    QStringList out;
    for (QJsonValue const& v : array)
        out << v.toString();
    return out;
}

TEST(NxConfSsi, DefaultIdentityWritesItsEighteenEntries)
{
    NxConfSsi ssi;
    const QJsonObject doc = written(ssi);
    EXPECT_EQ(doc.size(), 18);
    // The model is stored as a number and written as its hexadecimal digits: 0x6103 becomes the
    // text 6103.
    EXPECT_EQ(value(doc, "InstModel").value("Value").toString(), QStringLiteral("6103"));
    EXPECT_EQ(value(doc, "InstModel").value("Description_RO").toObject().value("Format").toString(),
              QStringLiteral("UnicodeString"));
    EXPECT_EQ(value(doc, "InstBrand").value("Value").toString(), QStringLiteral("TERVANE GROUP"));
    EXPECT_EQ(texts(value(doc, "InstBrand").value("Available_RO").toArray()), QStringList({"TERVANE GROUP", "BRELCO"}));
    EXPECT_EQ(value(doc, "InstSerialNumber").value("Value").toString(), QStringLiteral("12345678"));
    EXPECT_EQ(value(doc, "WarrantyNumber").value("Value").toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(value(doc, "MainBoardVersion_RO").value("Value").toInt(), 15);
    EXPECT_EQ(value(doc, "MeasBoardVersion_RO").value("Description_RO").toObject().value("Format").toString(),
              QStringLiteral("uint8"));
    EXPECT_EQ(value(doc, "BatteryType_RO").value("Value").toString(), QStringLiteral("LION"));
    EXPECT_EQ(texts(value(doc, "BatteryType_RO").value("Available_RO").toArray()), QStringList({"LION", "NIMH"}));
    const QJsonObject firmware = value(doc, "FirmVersion_RO").value("Value").toObject();
    EXPECT_EQ(firmware.value("Major_RO").toInt(), 1);
    EXPECT_EQ(firmware.value("Minor_RO").toInt(), 10);
    EXPECT_EQ(firmware.value("Patch_RO").toInt(), 0);
    EXPECT_TRUE(value(doc, "SOMVersion_RO").contains("Value"));
    EXPECT_EQ(value(doc, "AdjustementSite").value("Description_RO").toObject().value("Format").toString(),
              QStringLiteral("uint16"));
    EXPECT_TRUE(value(doc, "AdjustementCoeff").value("Value").toArray().isEmpty());
    EXPECT_TRUE(value(doc, "AdjustementDate").contains("Description_RO"));
}

TEST(NxConfSsi, DocumentReadsBackToAnEqualIdentity)
{
    NxConfSsi source;
    source.setInstrumentModel(0x6107);
    source.setInstrumentBrand(1);
    // The serial number is ten raw bytes with no terminating zero; all ten are used here.
    const unsigned char serial[10] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'};
    source.setSerialNumber(serial);
    source.setFirmwareVersion(NxSoftwareVersioning(2, 5, 1));
    source.setHpsVersion(NxSoftwareVersioning(3, 0, 7));
    source.setBatteryType(1);
    source.setMeasurementBoardVersion(4);
    // 65535 is the largest value that the uint16 format of this entry can hold.
    source.setAjustementSite(65535);
    source.setAdjustmentDate(Nx::NxAdvancedTimeSpec(1600000000, 0));
    source.setNextAdjustmentDate(Nx::NxAdvancedTimeSpec(1700000000, 0));
    source.setSubsidiaryId(5);
    source.setFabricationId(8);
    source.setTypeId(1);
    source.setCoeffs({5, 6, -7});

    const QJsonObject doc = written(source);
    EXPECT_EQ(texts(value(doc, "AdjustementCoeff").value("Value").toArray()),
              QStringList({"Coef0:5", "Coef1:6", "Coef2:-7"}));
    EXPECT_EQ(value(doc, "InstSerialNumber").value("Value").toString(), QStringLiteral("ABCDEFGHIJ"));

    NxConfSsi target;
    // The two identities must differ before the reading, otherwise the equality after it would
    // prove nothing.
    EXPECT_FALSE(target == source);
    QSignalSpy assigned(&target, &NxConfSsi::newConfigSsi);
    EXPECT_EQ(target.read(doc), 0);
    // Many fields change but a single signal comes out, so a listener sees the new identity as a
    // whole.
    EXPECT_EQ(assigned.count(), 1);
    EXPECT_TRUE(target == source);
    EXPECT_EQ(target.instrumentBrand(), 1);
    EXPECT_EQ(target.getCoeffs(), QList<QVariant>({5, 6, -7}));
    EXPECT_EQ(target.nextAdjustmentDate().seconds, 1700000000u);
    EXPECT_EQ(target.hpsVersion(), NxSoftwareVersioning(3, 0, 7));
}

// Each broken document gives its code and leaves the identity as it was, silently.
TEST(NxConfSsi, ReadCodesLeaveTheIdentityUnchanged)
{
    // Applied, this document would change the model: a partial read would show.
    NxConfSsi other;
    other.setInstrumentModel(0x6101);
    // Coefficients are needed for a readable document. A default identity writes an empty list,
    // which is refused with 1 and would hide the code that each case is after.
    other.setCoeffs({1, 2});
    const QJsonObject good = written(other);
    QJsonObject missingType = good;
    missingType.remove(QStringLiteral("TypeId"));
    QJsonObject notAnObject = good;
    notAnObject.insert(QStringLiteral("InstModel"), 3);
    QJsonObject noModelValue = good;
    noModelValue.insert(QStringLiteral("InstModel"), QJsonObject());
    QJsonObject noVersionMinor = good;
    {
        QJsonObject entry = good.value("FPGAVersion_RO").toObject();
        QJsonObject v = entry.value("Value").toObject();
        v.remove("Minor_RO");
        entry.insert("Value", v);
        noVersionMinor.insert("FPGAVersion_RO", entry);
    }
    // Code 2 stands for a known entry with a value that is not allowed, but an unknown battery
    // name answers 1. The number 24835 is 0x6103: a valid model value, refused because it is not a
    // text.
    const struct {
        const char* what;
        QJsonObject doc;
        int code;
    } cases[] = {
        {"missing TypeId", missingType, 1},
        {"entry not an object", notAnObject, 4},
        {"model without Value", noModelValue, 1},
        {"model as a number", withValue(good, "InstModel", 24835), 1},
        {"model not hexadecimal", withValue(good, "InstModel", "61z3"), 1},
        {"lower-case brand", withValue(good, "InstBrand", "brelco"), 2},
        {"unknown battery", withValue(good, "BatteryType_RO", "LIPO"), 1},
        {"type above 1", withValue(good, "TypeId", 2), 2},
        {"serial not a text", withValue(good, "InstSerialNumber", 12), 1},
        {"site not a number", withValue(good, "AdjustementSite", "7"), 1},
        {"date without Value", withValue(good, "AdjustementDate", QJsonValue()), 3},
        {"version without Minor_RO", noVersionMinor, 1},
        {"empty coefficients", withValue(good, "AdjustementCoeff", QJsonArray()), 1},
        {"last coefficient not a number", withValue(good, "AdjustementCoeff", QJsonArray({"Coef0:12", "Coef1:x"})), 4},
    };
    for (auto const& c : cases) {
        NxConfSsi ssi;
        // Brand 1 and coefficient 9 differ from what the documents hold, so any field applied
        // before the failure would break the comparison below.
        ssi.setInstrumentBrand(1);
        ssi.setCoeffs({9});
        NxConfSsi before;
        before = ssi;
        QSignalSpy any(&ssi, &NxConfSsi::newConfigSsi);
        EXPECT_EQ(ssi.read(c.doc), c.code) << c.what;
        EXPECT_TRUE(ssi == before) << c.what;
        EXPECT_EQ(any.count(), 0) << c.what;
    }
}

// An identity without coefficients writes an empty list, which does not read back.
TEST(NxConfSsi, BrandByExactName)
{
    NxConfSsi ssi;
    // This is the one case where the section refuses what it wrote itself, because its coefficient
    // list is still empty.
    EXPECT_EQ(ssi.read(written(ssi)), 1);
    ssi.setCoeffs({3});
    const QJsonObject good = written(ssi);
    EXPECT_EQ(ssi.read(withValue(good, "InstBrand", "BRELCO")), 0);
    EXPECT_EQ(ssi.instrumentBrand(), 1);
    // The name must match in case as well. The refused reading leaves brand 1 from the previous
    // one.
    EXPECT_EQ(ssi.read(withValue(good, "InstBrand", "Brelco")), 2);
    EXPECT_EQ(ssi.instrumentBrand(), 1);
}

TEST(NxConfSsi, CoefficientTextsReadByTheirLastColon)
{
    const struct {
        QJsonArray array;
        int code;
        QList<QVariant> coeffs;
    } cases[] = {
        {{"Coef0:12", "Coef1:7", "Coef2:0"}, 0, {12, 7, 0}},
        {{"Coef0:12", "Coef1:x"}, 4, {12}},
        {{"Coef0:12", 5}, 0, {12}},
        {{"a:b:-3"}, 0, {-3}},
        {{"Coef0:"}, 4, {1}},
    };
    for (auto const& c : cases) {
        NxConfSsi ssi;
        ssi.setCoeffs({1});
        QJsonObject entry;
        entry.insert(QStringLiteral("Value"), c.array);
        EXPECT_EQ(ssi.readAdjustementCoeffs(entry), c.code);
        EXPECT_EQ(ssi.getCoeffs(), c.coeffs);
    }
}

TEST(NxConfSsi, SerialNumbersAreTenBytes)
{
    NxConfSsi ssi;
    ssi.setCoeffs({3});
    const QJsonObject good = written(ssi);
    // Thirteen characters are accepted and cut to the first ten, not refused.
    EXPECT_EQ(ssi.read(withValue(good, "InstSerialNumber", "0123456789ABC")), 0);
    EXPECT_EQ(ssi.serialNumberText(), QStringLiteral("0123456789"));
    EXPECT_TRUE(ssi == ssi);
    EXPECT_EQ(value(written(ssi), "InstSerialNumber").value("Value").toString(), QStringLiteral("0123456789"));
    EXPECT_EQ(ssi.read(withValue(good, "InstSerialNumber", "AB")), 0);
    unsigned char raw[10];
    ssi.getSerialNumber(raw);
    // The explicit length of 10 keeps the eight zero bytes that pad the short number; without it
    // the comparison would end at the first zero.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(raw), 10), QByteArray("AB\0\0\0\0\0\0\0\0", 10));
}

TEST(NxConfSsi, ComparisonRules)
{
    NxConfSsi a, b;
    EXPECT_TRUE(a == b);
    b.setCoeffs({1});
    a.setCoeffs({2});
    EXPECT_TRUE(a != b);
    a.setCoeffs({1});
    // The dates differ only in their third component, 5 against 0, and still count as equal.
    a.setAdjustmentDate(Nx::NxAdvancedTimeSpec(100, 0, 5));
    b.setAdjustmentDate(Nx::NxAdvancedTimeSpec(100, 0, 0));
    EXPECT_TRUE(a == b);
    // The first version part counts by its low byte: 257 - 256 = 1. The third part does not wrap
    // in the same way, since 259 differs from 3 although its low byte is 3.
    a.setFpgaVersion(NxSoftwareVersioning(257, 2, 3));
    b.setFpgaVersion(NxSoftwareVersioning(1, 2, 3));
    EXPECT_TRUE(a == b);
    b.setFpgaVersion(NxSoftwareVersioning(1, 2, 259));
    EXPECT_TRUE(a != b);
}

TEST(NxConfSsi, SettersRefuseOutOfRange)
{
    NxConfSsi ssi;
    QSignalSpy brand(&ssi, &NxConfSsi::newInstrumentBrand);
    // Each value is one past its upper limit: 1 for brand, battery and type, 15 for the main
    // board. A refused brand emits nothing.
    EXPECT_EQ(ssi.setInstrumentBrand(2), 2);
    EXPECT_EQ(ssi.setMainBoardVersion(16), 2);
    EXPECT_EQ(ssi.setBatteryType(2), 2);
    EXPECT_EQ(ssi.setTypeId(2), 2);
    EXPECT_EQ(brand.count(), 0);
    // Brand 0 is already the stored value, yet an accepted call is announced all the same.
    EXPECT_EQ(ssi.setInstrumentBrand(0), 0);
    EXPECT_EQ(brand.count(), 1);
    QSignalSpy serial(&ssi, &NxConfSsi::newSerialNumber);
    QSignalSpy warranty(&ssi, &NxConfSsi::newWarrantyNumber);
    const unsigned char n[10] = {'1'};
    ssi.setSerialNumber(n);
    EXPECT_EQ(serial.count(), 1);
    EXPECT_EQ(warranty.count(), 0);
}

TEST(NxConfSsi, NextAdjustmentDateRoundTrip)
{
    NxConfSsi source;
    source.setNextAdjustmentDate(Nx::NxAdvancedTimeSpec(1750000000, 0));
    NxConfSsi target;
    QSignalSpy next(&target, &NxConfSsi::newNextCalDate);
    // A single entry can be read straight into the identity, without a complete document. The
    // change is then announced by the signal of that one field.
    QJsonObject entry = value(written(source), "NextAdjustementDate");
    EXPECT_EQ(target.readNextAdjustmentDate(entry), 0);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(target.nextAdjustmentDate().seconds, 1750000000u);
}

// ---- start-up fill from injected sources ----

struct Board {
    QVariantMap revisions{{"SOM", 3u}, {"HPS", 2u}, {"MESURE_CARD", 4u}, {"FPGA", "2.7"}};
    QVariantMap software{{"BSP", "4.1.22-rc2"}, {"NxApp", "1.21"}, {"NxBoardManager", "1.0"}};
    QVariantMap identity{{"CRC", true},
                         {"Model", "6107"},
                         {"Brand", 1},
                         {"SerialNumber", QByteArray("SIM00001")},
                         {"WarrantyNumber", QByteArray("123456ABC")},
                         {"Subsidiary", 5},
                         {"Fabrication", 8},
                         {"Type", 1}};
    QVariantMap adjustment{{"CRC", true},
                           {"AdjustementSite", 65535},
                           {"AdjustementDate", 1600000000u},
                           {"NextAdjustementDate", 0u},
                           {"AdjustementCoefficients", QVariantList({65536u, 4294967295u, 1536u})}};
    int revisionRequests = 0;
    int revisionFailures = 0;
    int pauses = 0;
    int registerResult = 0;
    unsigned int batteryRegister = 0x2;

    NxConf::NxSsiSources sources()
    {
        NxConf::NxSsiSources s;
        s.revisions = [this](QVariantMap& m) {
            ++revisionRequests;
            // Counts down on each request: with 1 the first request fails and the second succeeds,
            // with 2 both fail.
            if (revisionFailures-- > 0)
                return false;
            m = revisions;
            return true;
        };
        s.softwareVersions = [this](QVariantMap& m) {
            m = software;
            return true;
        };
        s.identity = [this](QVariantMap& m) {
            m = identity;
            return true;
        };
        s.adjustment = [this](QVariantMap& m) {
            m = adjustment;
            return true;
        };
        s.readRegister = [this](unsigned short id, unsigned int* v) {
            EXPECT_EQ(id, NxConfSsi::BATTERY_REGISTER);
            *v = batteryRegister;
            return registerResult;
        };
        s.pause = [this](int ms) {
            // The fake records the requested wait of 1000 ms without sleeping, so the retry test
            // runs at full speed.
            EXPECT_EQ(ms, 1000);
            ++pauses;
        };
        return s;
    }
};

TEST(NxConfSsiFill, EveryFactLandsInItsField)
{
    Board board;
    NxConfSsi ssi;
    QSignalSpy any(&ssi, &NxConfSsi::newInstrumentModel);
    ASSERT_TRUE(ssi.initConfigSsi(board.sources()));
    // The fill stores the model without announcing it, unlike the setters.
    EXPECT_EQ(any.count(), 0);
    EXPECT_EQ(ssi.instrumentModel(), 0x6107);
    EXPECT_EQ(ssi.instrumentBrand(), 1);
    EXPECT_EQ(ssi.serialNumberText(), QStringLiteral("SIM00001"));
    EXPECT_EQ(ssi.warrantyNumberText(), QStringLiteral("123456ABC"));
    // Taken from the BSP text 4.1.22-rc2: the leading 4 and the suffix are dropped, and the
    // missing third part becomes 0.
    EXPECT_EQ(ssi.firmwareVersion(), NxSoftwareVersioning(1, 22, 0));
    EXPECT_EQ(ssi.measurementBoardVersion(), 4);
    EXPECT_EQ(ssi.mainBoardVersion(), 3);
    EXPECT_EQ(ssi.fpgaVersion(), NxSoftwareVersioning(2, 7, 0));
    EXPECT_EQ(ssi.nxappVersion(), NxSoftwareVersioning(1, 21, 0));
    // A revision given as a plain number becomes the major part: 2 reads as 2.0.0. The FPGA text
    // 2.7 fills the first two parts.
    EXPECT_EQ(ssi.hpsVersion(), NxSoftwareVersioning(2, 0, 0));
    EXPECT_EQ(ssi.batteryType(), 1);
    EXPECT_EQ(ssi.getAjustementSite(), 65535);
    EXPECT_EQ(ssi.adjustmentDate().seconds, 1600000000u);
    EXPECT_EQ(ssi.adjustmentDate().nanoseconds, 0u);
    EXPECT_EQ(ssi.getSubsidiaryId(), 5);
    EXPECT_EQ(ssi.getFabricationId(), 8);
    EXPECT_EQ(ssi.getTypeId(), 1);
    // The source gives unsigned 32-bit values and the identity keeps them as signed ones, so
    // 4294967295 becomes -1.
    EXPECT_EQ(ssi.getCoeffs(), QList<QVariant>({65536, -1, 1536}));
    EXPECT_EQ(board.pauses, 0);

    // The identity document written from the fill reads back to an equal identity.
    NxConfSsi copy;
    EXPECT_EQ(copy.read(written(ssi)), 0);
    EXPECT_TRUE(copy == ssi);
}

TEST(NxConfSsiFill, AssignmentKeepsRefusedValues)
{
    Board board;
    board.revisions["SOM"] = 20u;
    NxConfSsi source;
    ASSERT_TRUE(source.initConfigSsi(board.sources()));
    // The fill stores revision 20 although the setter refuses anything above 15.
    ASSERT_EQ(source.mainBoardVersion(), 20);

    NxConfSsi target;
    target.setMainBoardVersion(3);
    // Assignment applies the setter's limit, so the 20 is refused and the target keeps its 3 while
    // the other fields are copied. After such an assignment the two objects are not equal.
    target = source;
    EXPECT_EQ(target.mainBoardVersion(), 3);
    EXPECT_EQ(target.warrantyNumberText(), QStringLiteral("123456ABC"));
    EXPECT_EQ(target.instrumentModel(), 0x6107);
    EXPECT_EQ(target.getCoeffs(), source.getCoeffs());
    EXPECT_TRUE(target != source);
}

TEST(NxConfSsiFill, RevisionsAskedTwiceWithAPause)
{
    Board board;
    board.revisionFailures = 1;
    NxConfSsi ssi;
    EXPECT_TRUE(ssi.initConfigSsi(board.sources()));
    EXPECT_EQ(board.revisionRequests, 2);
    EXPECT_EQ(board.pauses, 1);
    EXPECT_EQ(ssi.mainBoardVersion(), 3);

    Board down;
    down.revisionFailures = 2;
    NxConfSsi partial;
    // The identity part stops at the first missing revision; the rest still comes.
    EXPECT_TRUE(partial.initConfigSsi(down.sources()));
    // The fill gives up on the revisions after the second request and still succeeds. Firmware
    // comes from the software versions and is set; the board versions keep their defaults, 0 and
    // 15.
    EXPECT_EQ(down.revisionRequests, 2);
    EXPECT_EQ(partial.firmwareVersion(), NxSoftwareVersioning(1, 22, 0));
    EXPECT_EQ(partial.measurementBoardVersion(), 0);
    EXPECT_EQ(partial.mainBoardVersion(), 15);
    EXPECT_EQ(partial.getTypeId(), 1);
}

TEST(NxConfSsiFill, FailuresEndTheFill)
{
    {
        Board board;
        board.registerResult = -1;
        NxConfSsi ssi;
        EXPECT_FALSE(ssi.initConfigSsi(board.sources()));
        EXPECT_EQ(ssi.instrumentModel(), 0x6107);
        // The site is still 0 while the model is filled in, so a failed register read ends the
        // fill after the identity and before the adjustment data.
        EXPECT_EQ(ssi.getAjustementSite(), 0);
    }
    {
        // A blank measurement board: the battery type is still read.
        Board board;
        board.adjustment = {{"CRC", false}};
        board.batteryRegister = 0x2;
        NxConfSsi ssi;
        EXPECT_FALSE(ssi.initConfigSsi(board.sources()));
        EXPECT_EQ(ssi.batteryType(), 1);
        EXPECT_EQ(ssi.instrumentModel(), 0x6107);
    }
    {
        Board board;
        // A false CRC entry makes the fill ignore the identity block and answer false. The
        // adjustment block is judged separately and still lands.
        board.identity = {{"CRC", false}};
        NxConfSsi ssi;
        EXPECT_FALSE(ssi.initConfigSsi(board.sources()));
        EXPECT_EQ(ssi.instrumentModel(), 0x6103);
        EXPECT_EQ(ssi.getAjustementSite(), 65535);
    }
    {
        Board board;
        // An empty coefficient list counts as a failure here, as it does when a document is read.
        board.adjustment["AdjustementCoefficients"] = QVariantList();
        NxConfSsi ssi;
        EXPECT_FALSE(ssi.initConfigSsi(board.sources()));
    }
    {
        Board board;
        board.identity["Model"] = "zz";
        NxConfSsi ssi;
        // An unreadable model does not fail the whole fill, but it ends the identity part. Brand
        // stays 0 although the board offers 1, because the brand comes after the model.
        EXPECT_TRUE(ssi.initConfigSsi(board.sources()));
        EXPECT_EQ(ssi.instrumentModel(), 0x6103);
        EXPECT_EQ(ssi.instrumentBrand(), 0);
    }
    {
        NxConfSsi ssi;
        NxConf::NxSsiSources none;
        // Only the pause is supplied; with no other source set, the fill answers false.
        none.pause = [](int) {};
        EXPECT_FALSE(ssi.initConfigSsi(none));
    }
}

} // namespace
