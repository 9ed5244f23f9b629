/*
 * Prints what the board-revision library reports and writes test values to the brand and model
 * registers. Both menus loop until a leaving choice and map letters to devices or actions. Types,
 * brands and models come back as integers and are turned into text through tables indexed by
 * enumerator value, so each is checked before it is used as an index. Each method makes its own
 * library object and needs no other method to have run first.
 */
#include "testconsole/nxboardrevisiontest.h"

#include "testconsole/nxconsoleinput.h"

#include "nxboardrev.h"

#include <QDebug>

namespace NxTestConsole {

namespace {
// One row per readable device. success is a printf format that must hold exactly one conversion
// for an unsigned int; failure is plain text.
struct RevisionRead {
    char letter;
    e_device device;
    const char* success;
    const char* failure;
};
const RevisionRead tc_c_revisionReads[] = {
    {'a', DEVICE_MEASURE_CARD, "Measure card revision is 0x%x", "Failed to get measure card revision"},
    {'b', DEVICE_FPGA, "FPGA revision is 0x%x", "Failed to get FPGA revision"},
    {'c', DEVICE_HPS, "HPS revision is 0x%x", "Failed to get HPS revision"},
    {'d', DEVICE_SOM, "Base board revision is 0x%x", "Failed to get base board revision"},
};

// Indexed by the product type itself, so the order must follow the enumerators from TYPE_BLIND on.
// The brand and model tables below depend on their enumerators in the same way.
const char* const tc_c_productTypeTexts[] = {"Product type is BLIND", "Product type is EXPERT",
                                             "Product type is STANDARD", "Product type is HYBRID",
                                             "Product type is EXPERT_STANDARD"};
const char* const tc_c_brandTexts[] = {"Brand: KX", "Brand: Brelco", "Brand: 3 (not used for now)", "Brand: UNKNOWN"};
const char* const tc_c_modelTexts[] = {"Model: 6101", "Model: 6103", "Model: 6107", "Model: UNKNOWN"};
} // namespace

NxBoardRevisionTest::NxBoardRevisionTest(NxConsoleInput& input) : m_input(input) {}

void NxBoardRevisionTest::menuBoardRevision()
{
    NxBoardRev boardRev;
    for (;;) {
        qDebug() << "\n getRevision:\n=> a - Measure Card\n=> b - FPGA\n=> c - HPS\n=> d - Base Board\n=> e - Set "
                    "brand\n=> f - Set model\n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        if (choice.kind == NxConsoleChoice::Empty)
            continue;
        // Set by any letter that selects something, even if the library call then fails, so the
        // "Error..." at the end means an unknown choice, not a failed access.
        bool known = false;
        for (const RevisionRead& read : tc_c_revisionReads) {
            if (!choice.is(read.letter))
                continue;
            known = true;
            unsigned int revision = 0;
            if (boardRev.getRevision(read.device, &revision) == 0)
                qDebug(read.success, revision);
            else
                qDebug() << read.failure;
        }
        if (choice.is('e')) {
            known = true;
            // One choice tries every value from BRAND_KX to BRAND_THIRD in turn, and a failure
            // doesn't stop the rest.
            for (int v = BRAND_KX; v <= BRAND_THIRD; ++v) {
                if (boardRev.setBrand(e_brand(v)) == 0)
                    qDebug("Set brand 0x%x into FPGA register", v);
                else
                    qDebug() << "Failed to set brand into FPGA registers";
            }
        } else if (choice.is('f')) {
            known = true;
            for (int v = MODEL_6101; v <= MODEL_6107; ++v) {
                if (boardRev.setModel(e_model(v)) == 0)
                    qDebug("Set model 0x%x into FPGA register", v);
                else
                    qDebug("Failed to set model 0x%x into FPGA registers", v);
            }
        }
        if (!known)
            qDebug() << "Error...";
    }
}

void NxBoardRevisionTest::menuProductType()
{
    NxBoardRev boardRev;
    for (;;) {
        qDebug() << "\n=> a - Measure Card\n=> b - Base Board\n=> x - Quit";
        const NxConsoleChoice choice = m_input.readChoice();
        if (choice.leaves())
            return;
        if (choice.is('a')) {
            const int type = boardRev.getType(DEVICE_MEASURE_CARD);
            // Just these two types are accepted for the measure card: TYPE_EXPERT has a text in
            // the table but is still answered with "Error...".
            if (type == TYPE_BLIND || type == TYPE_EXPERT_STANDARD)
                qDebug() << tc_c_productTypeTexts[type];
            else
                qDebug() << "Error...";
        } else if (choice.is('b')) {
            const int type = boardRev.getType(DEVICE_SOM);
            if (type >= TYPE_BLIND && type <= TYPE_HYBRID)
                qDebug() << tc_c_productTypeTexts[type];
            else
                qDebug() << "Error...";
        }
    }
}

void NxBoardRevisionTest::readBrandModel()
{
    NxBoardRev boardRev;
    const int brand = boardRev.getBrand();
    // An answer outside the range prints nothing, and the model is still read.
    if (brand >= BRAND_KX && brand <= BRAND_UNKNOWN)
        qDebug() << tc_c_brandTexts[brand];
    const int model = boardRev.getModel();
    if (model >= MODEL_6101 && model <= MODEL_UNKNOWN)
        qDebug() << tc_c_modelTexts[model];
}

} // namespace NxTestConsole
