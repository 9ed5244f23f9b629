#pragma once

#include "Acquisition/Transient/nxtransientrebuildedframe.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Capture/nxframetransientmeasure.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "FrameRaw/nxframetype.h"

#include <array>
#include <utility>
#include <vector>

namespace NxAcquisition {

// Where the window of a transient waveform comes from: `before` samples from the end of the
// frame before, `fromTrigger` from sample `first` of the trigger frame, `after` from the
// start of the frame after; `position` is the trigger's sample in the window.
struct NxTransientWindow {
    int before = 0;
    int fromTrigger = 0;
    int after = 0;
    int first = 0;
    int position = 0;
};

// Rebuilds the records of one transient capture: the measure record from its "Frame13" and,
// per sample-frame type, a 13-cycle waveform placed around the trigger, cut from the frames
// before, holding and after the trigger. The frames are read in place.
class NxDataTransient {
public:
    NxDataTransient(NxConf::NxDistributionSystem const& system, NxConf::NxNominalFreq const& frequency,
                    int cyclesBefore);

    bool readTrig(NxFrameAndContainer& frame13, std::array<NxTransientRebuildedFrame, 4>& frames,
                  NxContainer::ChannelIndex* channel, int* trigIndex, int* zeroCross, int* zeroCross2,
                  NxFrameRaw::NxFrameType* frameType);
    // Bit k of the mask: sample-frame type k.
    bool buildData(NxFrameAndContainer& frame13, std::array<NxTransientRebuildedFrame, 4>& frames, int mask,
                   bool measuresOnly);

    NxTools::NxTransient::NxFrameTransientMeasure& getToolsMeas() { return m_meas; }
    NxTools::NxBinaryFiles::NxFrameBinary& getToolsWave() { return m_wave; }
    NxTools::NxBinaryFiles::NxFrameBinary& getToolsWaveNeutral() { return m_waveNeutral; }

    // The window of trigger sample j with zero crossing z, b cycles before the trigger, f
    // samples a frame and t in the window. A window that would need more of the frame after
    // than it holds starts early enough to end with it.
    static NxTransientWindow window(int j, int z, int b, int f, int t);
    // Clears every byte of the record outside the [from, to) ranges written (sorted here),
    // as if it had been zeroed before the writes.
    static void clearUnfilled(unsigned char* record, unsigned size, std::vector<std::pair<unsigned, unsigned>>& filled);

private:
    bool buildWave(NxTransientRebuildedFrame& entry, int type, NxTransientWindow const& w,
                   NxContainer::ChannelIndex trigChannel, NxFrameRaw::NxFrameType trigType);

    NxConf::NxDistributionSystem m_system;
    NxConf::NxNominalFreq m_frequency;
    NxTools::NxTransient::NxFrameTransientMeasure m_meas;
    NxTools::NxBinaryFiles::NxFrameBinary m_wave;
    NxTools::NxBinaryFiles::NxFrameBinary m_waveNeutral;
    int m_windowSamples = 0;
    int m_cyclesBefore = 1;
    int m_samplesBefore = 512;
    int m_frameSamples = 5120;
};

} // namespace NxAcquisition
