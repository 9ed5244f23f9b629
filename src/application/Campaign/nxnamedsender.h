#pragma once

#include <QObject>

namespace NxCamp {

// A slot of `self` for the signals of `from`, called with `current` naming `from` while it
// runs: QObject::sender() walks every connection of the receiver, and a walk or a queue of
// files connects many.
template <typename Self, typename Slot> auto nxNamedSender(Self* self, QObject*& current, QObject* from, Slot slot)
{
    return [self, &current, from, slot](auto... arguments) {
        QObject* const outer = current;
        current = from;
        (self->*slot)(arguments...);
        current = outer;
    };
}

} // namespace NxCamp
