#pragma once

#include "nxboardtypes.h"

// Revisions, product type, brand and model of the board. Brand and model live in the
// FPGA register 0x103 (bits 8-15 brand, bits 0-7 model); the revisions in the board's
// "boardrev" group ("som", "hps", "fpga", "measure_card"; the text "fail" makes the
// read fail; "fail_brand" <n> makes setBrand(n) fail).
class NxBoardRev : public IBoardRev {
public:
    NxBoardRev();
    ~NxBoardRev() override;

    int getRevision(e_device device, unsigned int* revision) override;
    int setSoMRevision(unsigned int revision) override;
    // Base board: 0 BLIND, 1 EXPERT, 2 STANDARD (by model); measure card: 0 BLIND, 4 EXPERT_STANDARD; -1 otherwise.
    int getType(e_device device) override;
    int getBrand() override;
    int setBrand(e_brand brand) override;
    int getModel() override;
    int setModel(e_model model) override;
};
