/*
 * Tests both EEPROMs by overwriting them and putting the old bytes back, and edits the brand,
 * model and mode in the main-board identity record. The tests follow one pattern: save, write,
 * report, then restore through restoreSaved(), which reads back to confirm. The edits go through
 * patchIdentity(), which checks the record's CRC before a change and renews it afterwards. The
 * read and write calls of the library report success as 0.
 */
#include "testconsole/nxeepromtest.h"

#include "testconsole/nxboardrevisiontest.h"
#include "testconsole/nxconsoleinput.h"
#include "tools/Crc/nxcrc16.h"

#include "nxeeprom.h"

#include <QDebug>

#include <cstring>
#include <memory>
#include <new>

namespace NxTestConsole {

namespace {
struct EepromTexts {
    e_eeprom eeprom;
    char pattern;
    const char* unreachable;
    const char* size;
    const char* fillOk;
    const char* fillKo;
    const char* readOk;
    const char* readKo;
    const char* restoreOk;
    const char* restoreKo;
};
// The rows must stay in e_eeprom order: readWriteTest() goes by the eeprom field, but
// writeProtectionTest() picks its restore texts by index.
const EepromTexts tc_c_eepromTexts[] = {
    {EEPROM_MAIN_BOARD, 'a', "EEPROM_1 (on main board) seems unreachable or broken, getSize() returned ",
     "EEPROM_1 (on main board) size is ", "Fill EEPROM1 with test content\u2026 OK",
     "Fill EEPROM1 with test content\u2026 KO", "Read back EEPROM1... OK", "Read back EEPROM1... KO",
     "Restore EEPROM1... OK", "Restore EEPROM1... KO"},
    {EEPROM_MEASURE_BOARD, 'b', "EEPROM_2 (on measure board) seems unreachable or broken, getSize() returned ",
     "EEPROM_2 (on measure board) size is ", "Fill EEPROM2 with test content\u2026 OK",
     "Fill EEPROM2 with test content\u2026 KO", "Read back EEPROM2... OK", "Read back EEPROM2... KO",
     "Restore EEPROM2... OK", "Restore EEPROM2... KO"},
};

// The probe of the write protection: the text and its terminating zero.
const char tc_c_probe[] = "this is a test";
// 14 characters and the zero: 15 bytes.
constexpr unsigned tc_c_probeSize = sizeof tc_c_probe;
// Indexed by EEPROM number. On the main board the probe covers bytes 30 to 44, inside the 74-byte
// identity record and its CRC, so the old bytes have to come back for the record to stay valid.
const unsigned tc_c_probeOffsets[] = {30, 0};

// The model is held as hex digits that read like its name: 6103 is 0x6103, stored as the bytes
// 0x61 and 0x03.
struct BrandModel {
    char letter;
    unsigned char brand;
    uint16_t model;
    const char* text;
};
const BrandModel tc_c_brandModels[] = {
    {'a', 1, 0x6103, "Set brand/model to Brelco 6103"}, {'b', 1, 0x6107, "Set brand/model to Brelco 6107"},
    {'c', 0, 0x6101, "Set brand/model to KX 6101"},     {'d', 0, 0x6103, "Set brand/model to KX 6103"},
    {'e', 0, 0x6107, "Set brand/model to KX 6107"},
};

// Gives null instead of throwing when memory runs out, so callers must test the result. The size
// must not be negative: the cast would turn it into a huge one.
std::unique_ptr<char[]> allocate(int size)
{
    return std::unique_ptr<char[]>(new (std::nothrow) char[size_t(size)]);
}

// Writes the saved bytes back; true when the EEPROM then reads as it did before the test
// (also when the test's own writes had failed and nothing needed putting back).
bool restoreSaved(NxEeprom& eeprom, e_eeprom e, unsigned offset, const char* saved, unsigned size)
{
    // Writing from a copy keeps saved untouched as the reference for the final comparison.
    std::unique_ptr<char[]> copy = allocate(int(size));
    std::unique_ptr<char[]> check = allocate(int(size));
    if (!copy || !check)
        return false;
    std::memcpy(copy.get(), saved, size);
    eeprom.writeEeprom(e, copy.get(), offset, size);
    // readEeprom() takes the address of a pointer; a plain local one is passed, so ownership stays
    // with the unique_ptr.
    char* ptr = check.get();
    return eeprom.readEeprom(e, &ptr, offset, size) == 0 && std::memcmp(check.get(), saved, size) == 0;
}
} // namespace

NxEepromTest::NxEepromTest(NxConsoleInput& input) : m_input(input) {}

void NxEepromTest::menuEeprom()
{
    for (;;) {
        qDebug() << "\n=> a - Read / Write\n=> b - Write Enable\n=> c - Set brand/model\n=> d - Set regular/demo "
                    "mode\n=> e - Read brand/model\n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        if (choice.is('a')) {
            if (!readWriteTest())
                return;
        } else if (choice.is('b')) {
            writeProtectionTest();
        } else if (choice.is('c')) {
            setEepromBrandModel();
        } else if (choice.is('d')) {
            setEepromMode();
        } else if (choice.is('e')) {
            NxBoardRevisionTest::readBrandModel();
        }
    }
}

bool NxEepromTest::readWriteTest()
{
    NxEeprom eeprom;
    for (const EepromTexts& t : tc_c_eepromTexts) {
        const int size = eeprom.getSize(t.eeprom);
        // Zero and negative answers end here, before the size is cast to unsigned types; a later
        // EEPROM still gets its turn.
        if (size < 1) {
            qDebug() << t.unreachable << size;
            continue;
        }
        std::unique_ptr<char[]> tx = allocate(size);
        if (!tx) {
            qDebug() << "tx_buffer is NULL !";
            return false;
        }
        std::unique_ptr<char[]> rx = allocate(size);
        if (!rx) {
            qDebug() << "rx_buffer is NULL !";
            return false;
        }
        // The test overwrites the identity and calibration records: they go back afterwards.
        std::unique_ptr<char[]> saved = allocate(size);
        char* savedPtr = saved.get();
        // The && skips the read when the allocation gave null. Without a complete copy nothing is
        // written back below and the restore line says KO.
        const bool haveSaved = saved && eeprom.readEeprom(t.eeprom, &savedPtr, 0, unsigned(size)) == 0;
        qDebug() << t.size << size;
        std::memset(tx.get(), t.pattern, size_t(size));
        qDebug() << (eeprom.writeEeprom(t.eeprom, tx.get(), 0, unsigned(size)) == 0 ? t.fillOk : t.fillKo);
        char* rxPtr = rx.get();
        qDebug() << (eeprom.readEeprom(t.eeprom, &rxPtr, 0, unsigned(size)) == 0 ? t.readOk : t.readKo);
        qDebug() << (std::memcmp(tx.get(), rx.get(), size_t(size)) == 0 ? "Content integrity... OK"
                                                                        : "Content integrity... KO");
        const bool restored = haveSaved && restoreSaved(eeprom, t.eeprom, 0, saved.get(), unsigned(size));
        qDebug() << (restored ? t.restoreOk : t.restoreKo);
    }
    return true;
}

void NxEepromTest::writeProtectionTest()
{
    NxEeprom eeprom;
    char probe[tc_c_probeSize];
    std::memcpy(probe, tc_c_probe, tc_c_probeSize);
    // What the probes overwrite, to be put back once writing is enabled again.
    char saved[2][tc_c_probeSize];
    bool haveSaved[2];
    // The old bytes are read before the write protection is touched. e is at once the EEPROM
    // number, the offset index and, further down, the text row, so these orders must agree.
    for (int e = 0; e < 2; ++e) {
        char* ptr = saved[e];
        haveSaved[e] = eeprom.readEeprom(e_eeprom(e), &ptr, tc_c_probeOffsets[e], tc_c_probeSize) == 0;
    }

    eeprom.setWriteEnable(false);
    qDebug() << "Set Write Enable to false...";
    // The expected result turns round with the protection: while writing is disabled, a write that
    // returns 0 is the failure; once it is enabled below, 0 is the pass.
    qDebug() << (eeprom.writeEeprom(EEPROM_MAIN_BOARD, probe, tc_c_probeOffsets[0], tc_c_probeSize) == 0
                     ? "Trying to write to EEPROM1... OK. (Test is KO)"
                     : "Trying to write to EEPROM1... KO.");
    qDebug() << (eeprom.writeEeprom(EEPROM_MEASURE_BOARD, probe, tc_c_probeOffsets[1], tc_c_probeSize) == 0
                     ? "Trying to write to EEPROM2... OK. (Test is KO)"
                     : "Trying to write to EEPROM2... KO.");
    // Has to come before the restore loop, whose writes need it, and is not switched back when the
    // method returns.
    eeprom.setWriteEnable(true);
    qDebug() << "Set Write Enable to true...";
    qDebug() << (eeprom.writeEeprom(EEPROM_MAIN_BOARD, probe, tc_c_probeOffsets[0], tc_c_probeSize) == 0
                     ? "Trying to write to EEPROM1... OK."
                     : "Trying to write to EEPROM1... KO. (Test is KO)");
    qDebug() << (eeprom.writeEeprom(EEPROM_MEASURE_BOARD, probe, tc_c_probeOffsets[1], tc_c_probeSize) == 0
                     ? "Trying to write to EEPROM2... OK."
                     : "Trying to write to EEPROM2... KO. (Test is KO)");
    for (int e = 0; e < 2; ++e) {
        const bool restored =
            haveSaved[e] && restoreSaved(eeprom, e_eeprom(e), tc_c_probeOffsets[e], saved[e], tc_c_probeSize);
        qDebug() << (restored ? tc_c_eepromTexts[e].restoreOk : tc_c_eepromTexts[e].restoreKo);
    }
}

// A template so that each caller can pass its own lambda. The CRC in bytes 0 and 1 is recomputed
// after the patch, so a patch has to set just bytes from 2 on.
template <typename Patch> bool NxEepromTest::patchIdentity(Patch patch)
{
    NxEeprom eeprom;
    unsigned char record[M_identitySize];
    char* ptr = reinterpret_cast<char*>(record);
    if (eeprom.readEeprom(EEPROM_MAIN_BOARD, &ptr, 0, M_identitySize) != 0)
        return false;
    // High byte first: 0x12 and 0x34 give 0x1234. The CRC covers the 72 bytes after it.
    const auto stored = uint16_t((record[0] << 8) | record[1]);
    // A record already broken stays as it is: patching it would give it a valid CRC.
    if (stored != NxTools::NxCrc::NxCrc16::calculate(record + 2, M_identitySize - 2))
        return false;
    patch(record);
    const uint16_t crc = NxTools::NxCrc::NxCrc16::calculate(record + 2, M_identitySize - 2);
    record[0] = uint8_t(crc >> 8);
    record[1] = uint8_t(crc & 0xFF);
    return eeprom.writeEeprom(EEPROM_MAIN_BOARD, ptr, 0, M_identitySize) == 0;
}

// An empty line asks again. The end of the input or an unlisted letter, "x" included, leaves the
// prompt, matches no row below and writes nothing, so an ended input can't keep this looping.
void NxEepromTest::setEepromBrandModel()
{
    NxConsoleChoice choice;
    do {
        qDebug() << "\n=> a - Brelco 6103\n=> b - Brelco 6107\n=> c - KX 6101\n=> d - KX 6103\n=> e - KX 6107\n";
        choice = m_input.readChoice();
    } while (choice.kind == NxConsoleChoice::Empty);
    for (const BrandModel& bm : tc_c_brandModels) {
        if (!choice.is(bm.letter))
            continue;
        const bool written = patchIdentity([&bm](unsigned char* record) {
            record[M_brandOffset] = bm.brand;
            record[M_modelOffset] = uint8_t(bm.model >> 8);
            record[M_modelOffset + 1] = uint8_t(bm.model & 0xFF);
        });
        // The failure text also covers a record refused for its CRC, where nothing was written.
        qDebug() << (written ? bm.text : "Fail to write EEPROM");
    }
}

void NxEepromTest::setEepromMode()
{
    NxConsoleChoice choice;
    do {
        qDebug() << "\n=> a - Regular mode\n=> b - Demo mode\n";
        choice = m_input.readChoice();
    } while (choice.kind == NxConsoleChoice::Empty);
    if (!choice.is('a') && !choice.is('b'))
        return;
    const unsigned char mode = choice.is('a') ? 0 : 1;
    // Besides the renewed CRC just byte 5 changes, to 0 for regular or 1 for demo.
    const bool written = patchIdentity([mode](unsigned char* record) { record[M_typeOffset] = mode; });
    if (!written)
        qDebug() << "Fail to write EEPROM";
    else
        qDebug() << (mode == 0 ? "Set REGULAR mode" : "Set DEMO mode");
}

} // namespace NxTestConsole
