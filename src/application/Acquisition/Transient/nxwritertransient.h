#pragma once

#include "Acquisition/Transient/nxdatatransient.h"
#include "Acquisition/Transient/nxtransientrebuildedframe.h"
#include "Acquisition/Transient/nxwritertransientsurge.h"

#include <array>

namespace NxAcquisition {

// Waveform file names, by sample-frame type ("S" names no waveform file).
extern const char* const to_c_nameFileCtw[5];

// A transient capture: its "Frame13" and, per sample-frame type of the wiring, the frames
// before, holding and after the trigger; then "Measurements.ctc" and one ".ctw" per type.
class NxWriterTransient : public NxWriterTransientSurge {
    Q_OBJECT
public:
    NxWriterTransient(NxConf::NxNominalFreq const& frequency, NxConf::NxDistributionSystem const& system, int index,
                      QString const& campaignFolder, short numCampaign, int cyclesBefore, NxProcessorSrcBase* source,
                      bool measuresOnly, QObject* parent);
    ~NxWriterTransient() override;

    bool process(NxFrame& frame) override;
    void freeFrames() override;
    bool allFramesAcquired() override;
    bool writeFiles() override;

    // Sample-frame types of a wiring, bit k for type k.
    static int maskOf(NxConf::NxDistributionSystem const& system);

private:
    void init();
    bool manageFrame(NxFrame& frame);
    bool manageFrameMarked(NxFrame& frame);
    bool manageFrameNoMarked(NxFrame& frame);
    bool testFrameMarked(NxFrame const& frame) const;
    QString captureFolder() const;

    NxDataTransient m_data;
    NxWriterReaderStorage::NxWriterBinarySuperHeader* m_measWriter = nullptr;
    std::array<NxTransientRebuildedFrame, 4> m_frames;
    NxFrameAndContainer m_frame13;
    int m_mask = 15;
    int m_cyclesBefore = 1;
    log4cplus::Logger m_transientLogger;
};

} // namespace NxAcquisition
