/*
 * Gives the reader interface its QObject parent link and its destructor.
 */
#include "Container/nxlivedisplayread.h"

namespace NxContainer {

NxLiveDisplayRead::NxLiveDisplayRead(QObject* parent) : QObject(parent) {}

NxLiveDisplayRead::~NxLiveDisplayRead() = default;

} // namespace NxContainer
