#pragma once

#include "controlpanel/nxcprequest.h"

#include <QVector>

#include <cstdint>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

constexpr int TEST_KEY_COUNT = 26;
// By the index of the key name in the key list: the Qt key injected and the bit of the
// FPGA key register that is set while the key is down.
extern const int to_g_Keys[TEST_KEY_COUNT];
extern const uint32_t to_g_fpgaRegisterValue[TEST_KEY_COUNT];

// TEST:BATtery:STATE?: the charger and battery state and the battery voltage.
int TestBatState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
// TEST:KEY:PRESSED and RELEASED: the set form injects the key's press (or release) into the
// keyboard manager; the query answers whether the front-panel key is down (or up).
int TestKeyPressed(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int TestKeyReleased(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

} // namespace NxControlPanel
