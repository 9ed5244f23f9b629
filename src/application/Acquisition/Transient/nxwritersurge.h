#pragma once

#include "Acquisition/Transient/nxsurgewindow.h"
#include "Acquisition/Transient/nxwritertransientsurge.h"
#include "Configuration/Capture/nxframebinary.h"
#include "Configuration/Capture/nxframesurgemeasure.h"
#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"

#include <array>

namespace NxAcquisition {

// The two records of one surge and the writers of their files (children of the surge writer).
struct NxContainersAndWriters {
    NxWriterReaderStorage::NxContainerStorage charac;
    NxWriterReaderStorage::NxContainerStorage samples;
    NxWriterReaderStorage::NxWriterBinarySuperHeader* characWriter = nullptr;
    NxWriterReaderStorage::NxWriterBinarySuperHeader* samplesWriter = nullptr;
};

// A surge capture: its "Frame14" and "Frame15", then per surge a folder with its ".stc"
// characteristics (front and width measured here) and its ".stw" samples.
class NxWriterSurge : public NxWriterTransientSurge {
    Q_OBJECT
public:
    NxWriterSurge(NxConf::NxNominalFreq const& frequency, NxConf::NxDistributionSystem const& system, int index,
                  QString const& campaignFolder, int numCampaign, NxProcessorSrcBase* source, bool measuresOnly,
                  QObject* parent);
    ~NxWriterSurge() override;

    bool process(NxFrame& frame) override;
    void freeFrames() override;
    bool allFramesAcquired() override;
    bool writeFiles() override;

    // 0 to 4; 0 until the first frame of the pair is kept.
    int getNbSurge() const { return m_nbSurge < 0 ? 0 : m_nbSurge; }

private:
    void init();
    bool saveFrame(NxFrame& frame);
    void copyFrameToContainer(std::array<NxFrameRaw::NxSurgeCharacWithPulseWidthMeas, 4> const& characs);

    std::array<NxContainersAndWriters, 4> m_surges;
    NxFrame m_frame14 = o_g_frameNull;
    NxFrame m_frame15 = o_g_frameNull;
    NxTools::NxBinaryFiles::NxFrameBinary m_waveLayout;
    NxTools::NxTransient::NxFrameSurgeMeasure m_measLayout;
    NxSurgeWindow m_window;
    int m_nbSurge = -1;
    log4cplus::Logger m_surgeLogger;
};

} // namespace NxAcquisition
