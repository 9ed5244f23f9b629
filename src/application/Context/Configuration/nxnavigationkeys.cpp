#include "Context/Configuration/nxnavigationkeys.h"

#include "Context/nxcontext.h"

namespace NxCtx {
namespace NxNavigationKeys {

bool isNavigation(NxKeyboard::NxKey key)
{
    return key >= NxKeyboard::KEY_UP && key <= NxKeyboard::KEY_ENTER;
}

void emitNavigation(NxContext* context, NxKeyboard::NxKey key, bool pressed)
{
    switch (key) {
    case NxKeyboard::KEY_UP:
        emit context->upKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_DOWN:
        emit context->downKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_LEFT:
        emit context->leftKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_RIGHT:
        emit context->rightKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_BACK:
        emit context->backKeySelected(pressed, false);
        break;
    case NxKeyboard::KEY_ENTER:
        emit context->enterKeySelected(pressed, false);
        break;
    default:
        break;
    }
}

} // namespace NxNavigationKeys
} // namespace NxCtx
