#pragma once

#include "Common/nxkey.h"

namespace NxCtx {

class NxContext;

// The arrow, back and enter keys of the set-up pages, and the highlight signal each one drives.
namespace NxNavigationKeys {

bool isNavigation(NxKeyboard::NxKey key);
// Emits the key's own highlight signal (up, down, left, right, back or enter) on the context.
void emitNavigation(NxContext* context, NxKeyboard::NxKey key, bool pressed);

} // namespace NxNavigationKeys
} // namespace NxCtx
