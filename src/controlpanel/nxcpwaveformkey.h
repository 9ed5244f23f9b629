#pragma once

class QObject;

namespace NxControlPanel {

// Presses and releases the waveform function key (W) on the keyboard manager of the context
// manager, as the front panel would: the instrument then shows the waveform screen. Nothing
// when the receiver is not the context manager or it has no keyboard.
void postWaveformKey(QObject* contextMgr);

} // namespace NxControlPanel
