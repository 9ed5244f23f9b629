#pragma once

#include "ConfigurationEnums/nxchannelindex.h"
#include "View/Widget/Dial/nxdial.h"
#include "View/Widget/Dial/nxvector.h"

#include <array>

namespace NxContainer {
class NxContWaveFresnel;
}

namespace NxView {
namespace NxDisp {

class NxDispWaveFresnel;

// Phasor diagram of the phasor screen: nine vectors (V, A and U of the three phases) placed
// from the fundamentals and phase shifts of the screen's container.
class NxDispFresnelDial : public NxWidget::NxDial {
public:
    static constexpr int VECTOR_COUNT = 9;

    explicit NxDispFresnelDial(NxDispWaveFresnel* screen);
    ~NxDispFresnelDial() override;

    void updateComponents();
    void updateValues();
    void updateChannelColors();
    void updateAppColors();
    // Turns the vectors by the direction sign; the ticks never turn.
    void setOrigin(double degrees) override;
    // +1 counter-clockwise, -1 clockwise.
    int getPositiveDirection() const;

    NxWidget::NxVector const& vector(NxContainer::ChannelIndex channel) const { return m_vectors[channel]; }

private:
    void buildUI();
    void setVector(NxContainer::ChannelIndex channel, float value, float max, float scale, float angle);
    bool findMax(NxContainer::ChannelIndex first, NxContainer::ChannelIndex last, float* max) const;
    void updateLx(NxContainer::ChannelIndex phase, NxContainer::ChannelIndex voltage, NxContainer::ChannelIndex current,
                  NxContainer::NxContWaveFresnel* container);
    bool updatePrimaryMode2(NxContainer::ChannelIndex a, NxContainer::ChannelIndex b,
                            NxContainer::NxContWaveFresnel* container, float scale);
    void updateSecondaryMode2(NxContainer::ChannelIndex a, NxContainer::ChannelIndex b,
                              NxContainer::NxContWaveFresnel* container, float scale);
    bool updatePrimaryMode3(NxContainer::ChannelIndex a, NxContainer::ChannelIndex b, NxContainer::ChannelIndex c,
                            NxContainer::NxContWaveFresnel* container, float scale);
    void updateSecondaryMode3(NxContainer::ChannelIndex a, NxContainer::ChannelIndex b, NxContainer::ChannelIndex c,
                              NxContainer::NxContWaveFresnel* container, float scale);

    NxDispWaveFresnel* m_screen;
    std::array<NxWidget::NxVector, VECTOR_COUNT> m_vectors;
};

} // namespace NxDisp
} // namespace NxView
