#pragma once

#include "Acquisition/nxprocessordisplay.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "FrameRaw/nxframetype.h"

#include <array>
#include <cstdint>

namespace NxAcquisition {

// Where the first value of a quantity lies in the live frame that carries it.
struct NxOffsetTrendValid {
    uint32_t offset = 0;
    NxFrameRaw::NxFrameType frameType = NxFrameRaw::FRAME_NONE;
};

// Tells the trend measures set-up screen which quantities the instrument produces now: a
// quantity whose examined channels all hold the "incompatible" marker is not available.
class NxProcessorTrendValid : public NxProcessorDisplay {
    Q_OBJECT
public:
    static constexpr unsigned TREND_COUNT = 77;

    NxProcessorTrendValid(NxProcessorSrcBase* source, NxContainer::NxLiveDisplayWrite* writer);
    ~NxProcessorTrendValid() override;

    void startDisplay() override;
    bool process(NxFrame& frame) override;

    bool trendMeasValid(NxFrame& frame, uint32_t offset, NxConf::NxGlobalType quantity) const;
    void setTrendValid(NxFrame& frame);
    static void getOffsetTrendMeas(NxConf::NxGlobalType quantity, NxOffsetTrendValid* out);
    void initTabOffsetTrendMeas();
    void resetAllTrend();

private:
    std::array<uint8_t, TREND_COUNT> m_valid{};
    std::array<NxOffsetTrendValid, TREND_COUNT> m_offsets{};
};

} // namespace NxAcquisition
