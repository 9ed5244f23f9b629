// The EEPROM menu on the simulated EEPROM images; the identity record is read back with
// the board manager's own reader.
#include "nxconsoletestsupport.h"
#include "testconsole/nxeepromtest.h"

#include "boardmanager/Device/nxidentityrecord.h"
#include "nxsimeeprom.h"

using namespace NxConsoleTest;
using NxTestConsole::NxConsoleInput;
using NxTestConsole::NxEepromTest;

namespace {

class EepromTests : public ConsoleTest {
protected:
    QStringList eeprom(const QByteArray& input)
    {
        return run(input, [](NxConsoleInput& in) { NxEepromTest(in).menuEeprom(); });
    }
    static QByteArray image(int e)
    {
        QByteArray bytes(NxSim::Eeprom::size(e), '\0');
        EXPECT_TRUE(NxSim::Eeprom::read(e, 0, unsigned(bytes.size()), bytes.data()));
        return bytes;
    }
    static QVariantMap identity() { return NxIdentityRecord::decode(image(0).left(NxIdentityRecord::M_size)); }
};

TEST_F(EepromTests, BrandAndModelKeepTheIdentityRecordValid)
{
    struct Case {
        char letter;
        int brand;
        const char* model;
        const char* text;
    };
    const Case cases[] = {{'a', 1, "6103", "Set brand/model to Brelco 6103"},
                          {'b', 1, "6107", "Set brand/model to Brelco 6107"},
                          {'c', 0, "6101", "Set brand/model to KX 6101"},
                          {'d', 0, "6103", "Set brand/model to KX 6103"},
                          {'e', 0, "6107", "Set brand/model to KX 6107"}};
    NxSim::Eeprom::setWriteEnabled(true);
    const QVariantMap before = identity();
    ASSERT_TRUE(before.value("CRC").toBool());
    for (const Case& c : cases) {
        // An empty line asks again.
        const QStringList out = results(eeprom(QByteArray("c\n\n") + c.letter + "\nx\n"));
        EXPECT_EQ(out, QStringList{c.text}) << c.letter;
        QVariantMap after = identity();
        EXPECT_TRUE(after.value("CRC").toBool()) << c.letter;
        EXPECT_EQ(after.value("Brand").toInt(), c.brand) << c.letter;
        EXPECT_EQ(after.value("Model").toString(), c.model) << c.letter;
        after.remove("Brand");
        after.remove("Model");
        QVariantMap rest = before;
        rest.remove("Brand");
        rest.remove("Model");
        EXPECT_EQ(after, rest) << c.letter;
    }
    // Raw bytes of "c", "c": brand at 4, model high byte first at 6-7.
    eeprom("c\nc\n");
    const QByteArray record = image(0);
    EXPECT_EQ(record.mid(4, 1), QByteArray("\x00", 1));
    EXPECT_EQ(record.mid(6, 2), QByteArray("\x61\x01", 2));
}

TEST_F(EepromTests, NothingWrittenForAnotherLetterWithWritesOffOrOnABrokenRecord)
{
    NxSim::Eeprom::setWriteEnabled(true);
    const QByteArray before = image(0);
    EXPECT_EQ(results(eeprom("c\nz\nd\nq\nx\n")), QStringList());
    EXPECT_EQ(image(0), before);
    NxSim::Eeprom::setWriteEnabled(false);
    EXPECT_EQ(results(eeprom("c\na\nd\na\n")), (QStringList{"Fail to write EEPROM", "Fail to write EEPROM"}));
    EXPECT_EQ(image(0), before);
    // A record whose CRC is already wrong stays so.
    NxSim::Eeprom::setWriteEnabled(true);
    ASSERT_TRUE(NxSim::Eeprom::write(0, 20, 1, "Z"));
    const QByteArray broken = image(0);
    EXPECT_EQ(results(eeprom("c\nb\nd\nb\n")), (QStringList{"Fail to write EEPROM", "Fail to write EEPROM"}));
    EXPECT_EQ(image(0), broken);
}

TEST_F(EepromTests, ModeGoesIntoTheTypeField)
{
    NxSim::Eeprom::setWriteEnabled(true);
    EXPECT_EQ(results(eeprom("d\nb\n")), QStringList{"Set DEMO mode"});
    QVariantMap record = identity();
    EXPECT_TRUE(record.value("CRC").toBool());
    EXPECT_EQ(record.value("Type").toInt(), 1);
    EXPECT_EQ(record.value("Model").toString(), "6103");
    EXPECT_EQ(results(eeprom("d\n\nA\n")), QStringList{"Set REGULAR mode"});
    record = identity();
    EXPECT_TRUE(record.value("CRC").toBool());
    EXPECT_EQ(record.value("Type").toInt(), 0);
}

TEST_F(EepromTests, ReadWriteTestRestoresBothRecords)
{
    NxSim::Eeprom::setWriteEnabled(true);
    const QByteArray main = image(0);
    const QByteArray measure = image(1);
    EXPECT_EQ(results(eeprom("a\nx\n")),
              (QStringList{"EEPROM_1 (on main board) size is  2048", "Fill EEPROM1 with test content\u2026 OK",
                           "Read back EEPROM1... OK", "Content integrity... OK", "Restore EEPROM1... OK",
                           "EEPROM_2 (on measure board) size is  4096", "Fill EEPROM2 with test content\u2026 OK",
                           "Read back EEPROM2... OK", "Content integrity... OK", "Restore EEPROM2... OK"}));
    EXPECT_EQ(image(0), main);
    EXPECT_EQ(image(1), measure);
    // Writes off: nothing is changed, so the content is as before; an unreachable EEPROM
    // is skipped.
    NxSim::Eeprom::setWriteEnabled(false);
    NxSim::Eeprom::setUnreachable(1, true);
    EXPECT_EQ(results(eeprom("a\n")),
              (QStringList{"EEPROM_1 (on main board) size is  2048", "Fill EEPROM1 with test content\u2026 KO",
                           "Read back EEPROM1... OK", "Content integrity... KO", "Restore EEPROM1... OK",
                           "EEPROM_2 (on measure board) seems unreachable or broken, getSize() returned  -1"}));
    EXPECT_EQ(image(0), main);
}

TEST_F(EepromTests, WriteProtectionTestLeavesBothRecordsAsTheyWere)
{
    const QByteArray main = image(0);
    const QByteArray measure = image(1);
    EXPECT_EQ(results(eeprom("b\nx\n")),
              (QStringList{"Set Write Enable to false...", "Trying to write to EEPROM1... KO.",
                           "Trying to write to EEPROM2... KO.", "Set Write Enable to true...",
                           "Trying to write to EEPROM1... OK.", "Trying to write to EEPROM2... OK.",
                           "Restore EEPROM1... OK", "Restore EEPROM2... OK"}));
    EXPECT_EQ(image(0), main);
    EXPECT_EQ(image(1), measure);
    EXPECT_TRUE(NxSim::Eeprom::writeEnabled());
    EXPECT_TRUE(identity().value("CRC").toBool());
}

TEST_F(EepromTests, ReadBrandModelReportsTheLibrary)
{
    EXPECT_EQ(results(eeprom("e\nx\n")), (QStringList{"Brand: KX", "Model: 6103"}));
}

} // namespace
