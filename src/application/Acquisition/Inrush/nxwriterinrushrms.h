#pragma once

#include "Acquisition/Inrush/nxwriterinrush.h"

namespace NxAcquisition {

// The RMS file of a capture ("RMS.icd"): one record per half-cycle frame, bytes 8 to 5651
// of the frame; positions are half-cycle slots of the triggering phase.
class NxWriterInrushRMS : public NxWriterInrush {
    Q_OBJECT
public:
    NxWriterInrushRMS(NxProcessorSrcBase* source, NxConf::NxConfProgInrush* programmed,
                      NxConf::NxDistributionSystem const& system, NxConf::NxNominalFreq const& frequency,
                      QObject* parent = nullptr);
    ~NxWriterInrushRMS() override;

    // Slot before the first one stamped later than t (-1 when slot 0 already is); the last
    // slot when none is.
    int16_t timeToIndex(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec const& t) const;

protected:
    void init() override;
    bool getStartAndStop(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec& start,
                         Nx::NxTimeSpec& stop) override;
    bool getStop(NxFrame& frame, Nx::NxTimeSpec& stop) override;
    void buildFileName(QString const& captureFolder) override;
    void setPayloadToContainer(NxFrame& frame, NxWriterReaderStorage::NxContainerStorage& container) override;
    int16_t FindIndexRecordStart(NxFrame& frame, NxInrushTrig& capture) override;
    int16_t FindIndexRecordTrigger(NxFrame& frame, NxInrushTrig& capture) override;
    int16_t FindIndexRecordStop(NxFrame& frame, NxInrushTrig& capture) override;

private:
    Nx::NxTimeSpec slotTime(NxFrame& frame, NxConf::NxCurrentFilter channel, int slot) const;
};

} // namespace NxAcquisition
