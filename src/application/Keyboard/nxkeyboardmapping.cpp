#include "Keyboard/nxkeyboardmapping.h"

#include <Qt>

namespace NxKeyboard {

namespace {
constexpr uint32_t bit(int n)
{
    return uint32_t(1) << n;
}
} // namespace

const NxKeyboardMapping to_g_keyboardMappingStandard[] = {
    {0, bit(4), Qt::Key_1, NO_LONG_KEY},        {1, bit(2), Qt::Key_2, NO_LONG_KEY},
    {2, bit(1), Qt::Key_3, NO_LONG_KEY},        {3, bit(8), Qt::Key_4, NO_LONG_KEY},
    {4, bit(5), Qt::Key_5, NO_LONG_KEY},        {5, bit(6), Qt::Key_6, NO_LONG_KEY},
    {6, bit(7), Qt::Key_7, NO_LONG_KEY},        {7, bit(9), Qt::Key_8, NO_LONG_KEY},
    {8, bit(25), Qt::Key_F2, NO_LONG_KEY},      {9, bit(0), Qt::Key_F3, NO_LONG_KEY},
    {10, bit(3), Qt::Key_F1, NO_LONG_KEY},      {11, bit(26), Qt::Key_Q, NO_LONG_KEY},
    {12, bit(20), Qt::Key_Up, NO_LONG_KEY},     {13, bit(23), Qt::Key_Left, NO_LONG_KEY},
    {14, bit(15), Qt::Key_Right, NO_LONG_KEY},  {15, bit(18), Qt::Key_Down, NO_LONG_KEY},
    {16, bit(10), Qt::Key_Escape, NO_LONG_KEY}, {17, bit(13), Qt::Key_Enter, NO_LONG_KEY},
    {18, bit(21), Qt::Key_T, NO_LONG_KEY},      {19, bit(22), Qt::Key_R, NO_LONG_KEY},
    {20, bit(24), Qt::Key_I, NO_LONG_KEY},      {21, bit(16), Qt::Key_A, NO_LONG_KEY},
    {22, bit(17), Qt::Key_M, NO_LONG_KEY},      {23, bit(19), Qt::Key_E, NO_LONG_KEY},
    {24, bit(11), Qt::Key_W, NO_LONG_KEY},      {25, bit(12), Qt::Key_H, NO_LONG_KEY},
    {26, bit(14), Qt::Key_P, NO_LONG_KEY},      {27, bit(30), Qt::Key_F34, NO_LONG_KEY},
    {MAPPING_END, 0, 0, NO_LONG_KEY},
};

const NxKeyboardMapping to_g_keyboardMappingBlind[] = {
    {8, bit(25), Qt::Key_C, Qt::Key_Z},
    {11, bit(26), Qt::Key_Q, NO_LONG_KEY},
    {27, bit(30), Qt::Key_F34, NO_LONG_KEY},
    {MAPPING_END, 0, 0, NO_LONG_KEY},
};

const NxKeyboardMapping* po_g_keyboardMapping = to_g_keyboardMappingStandard;

} // namespace NxKeyboard
