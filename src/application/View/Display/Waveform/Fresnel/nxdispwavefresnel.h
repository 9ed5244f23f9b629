/*
 * Declares the phasor screen, which owns the dial, the table and the tags and holds the settings
 * and the container pointer they draw from. Its public getters let the child widgets read this
 * shared state, and its slots take in changes of filter and configuration.
 */
#pragma once

#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxphasordiagramdirection.h"
#include "ConfigurationEnums/nxphasordiagramref.h"
#include "View/Display/Waveform/nxdispwaveform.h"

#include <array>

class QLabel;
class QWidget;

namespace NxContainer {
class NxContWaveFresnel;
}

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
}

namespace NxDisp {

class NxDispFresnelDial;
class NxDispFresnelValues;

// Display 90: the fundamental phasors of the selected channels on a dial, with the table of
// fundamentals, phase angles and unbalance beside it.
class NxDispWaveFresnel : public NxDispWaveform {
    Q_OBJECT
public:
    NxDispWaveFresnel(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispWaveFresnel() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;

    // Wraps the slot instead of failing: with 8 entries, slot 9 returns entry 1.
    unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    // Null until updateContainer has accepted a first container, so callers must test it.
    NxContainer::NxContWaveFresnel* container() const { return m_container; }
    NxConf::NxDistributionSystem distributionSystem() const { return m_distributionSystem; }
    NxConf::NxPhasorDiagramDirection phasorDiagDirec() const { return m_direction; }
    NxConf::NxPhasorDiagramRef phasorDiagRef() const { return m_reference; }

    NxDispFresnelDial* dial() const { return m_dial; }
    NxDispFresnelValues* values() const { return m_values; }
    // The tag must be 0, 1 or 2; it is not checked.
    NxWidget::NxChannelIndicator* channelTag(int tag) const { return m_tags[tag]; }
    QLabel* directionIcon() const { return m_directionIcon; }
    void setFresnelIcon(bool inverted);

public slots:
    void updateMenuButtons() override;
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateFilterSelected(unsigned char index);
    void updatePhaseDiagDirect(NxConf::NxPhasorDiagramDirection direction);
    void updatePhaseDiagRef(NxConf::NxPhasorDiagramRef reference);
    void updateChannelColorsSlot(unsigned char* colors);

private:
    void buildUI();
    void updateComponents();
    void updateChannelColors();
    // The phasors' turning direction, in the icons of the theme shown.
    void showDirection();
    void updateSignage();
    void updateValues();

    // Borrowed from the caller of updateContainer and not deleted here.
    NxContainer::NxContWaveFresnel* m_container = nullptr;
    // Palette index for each NxColorIndex slot, copied from the configuration so that painting
    // need not fetch it again.
    std::array<unsigned char, 8> m_colors{};
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_1P_2W};
    NxDispFresnelDial* m_dial = nullptr;
    NxDispFresnelValues* m_values = nullptr;
    std::array<NxWidget::NxChannelIndicator*, 3> m_tags{};
    QWidget* m_tagBox = nullptr;
    // The initial values of direction, reference and distribution system are replaced in the
    // constructor before any child widget reads them.
    NxConf::NxPhasorDiagramDirection m_direction{NxConf::PHASOR_DIAGRAM_DIRECTION_CLOCKWISE};
    NxConf::NxPhasorDiagramRef m_reference{NxConf::PHASOR_DIAGRAM_REF_CURRENT};
    QLabel* m_directionIcon = nullptr;
};

} // namespace NxDisp
} // namespace NxView
