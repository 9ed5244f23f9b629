#pragma once

#include "Common/nxkey.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "ConfigurationEnums/nxharmonicdisp.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/nxcontextfilter.h"
#include "Context/nxcontextnavigable.h"

#include <QMetaObject>
#include <QMetaType>

#include <memory>

namespace NxCtx {

// Measure family of the harmonic screens.
enum NxHarmonicSubMode : int32_t { HARMONIC_SUBMODE_V = 0, HARMONIC_SUBMODE_A = 1, HARMONIC_SUBMODE_U = 2 };

// Vertical zoom steps of the bars and of the spectrum, 0 the full scale.
using NxHarmonicZoom = uint8_t;
using NxMsvZoom = uint8_t;
// 0 the harmonic bars, 1 the mains-signalling spectrum.
using NxMsvSpan = uint8_t;
// Limit template drawn over the spectrum: 0 none, 4 the one of the harmonic settings.
using NxMonitoringStandard = uint8_t;

// Controller of the harmonic and mains-signalling screens: measure family, span, channel
// filter, rank cursor over the rank pages, spectrum cursor, zooms and the template and
// inter-harmonic toggles. It renders nothing: the screens read its getters and follow its
// signals.
class NxContextHarmonic : public NxContextFilter, public NxContextNavigable<NxHarmonicSubMode> {
    Q_OBJECT
public:
    static constexpr NxHarmonicSubMode defaultSubMode = HARMONIC_SUBMODE_A;
    static constexpr NxHarmonicZoom ZOOM_MAX = 5;
    static constexpr uint16_t RANKS_PER_PAGE = 32;
    static constexpr double RANK_CURSOR_LAST = 31.0;
    static constexpr double MSV_CURSOR_LAST = 749.0;
    static constexpr NxMonitoringStandard STANDARD_TEMPLATE = 4;

    explicit NxContextHarmonic(NxContextMgr* manager);
    ~NxContextHarmonic() override;

    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_HARMONIC; }
    // Follows the manager's filter when the map offers it; emits nothing.
    int8_t filterSelected() override;

    NxHarmonicZoom harmonicZoom() const { return m_harmonicZoom; }
    NxMsvZoom msvZoom() const { return m_msvZoom; }
    NxMsvSpan msvSpan() const { return m_span; }
    int measureGroup() const { return m_measureGroup; }
    NxMonitoringStandard monitoringStandard() const { return m_monitoringStandard; }
    NxCursorSet* cursorHarmonic() const { return m_cursorHarmonic.get(); }
    NxCursorSet* cursorMsv() const { return m_cursorMsv.get(); }
    NxConf::NxHarmonicDisp harmonicDisplay() const { return m_harmonicDisp; }
    // The sub-mode of the current navigation step; a step without one counts as V.
    NxHarmonicSubMode currentSubMode() const;
    // Filter mode at the selected index, 0 when the map has none there.
    Nx::FilterMode selectedFilterMode() const;

    // Both screens call it when they are built, so the map matches their span.
    void updateFilterMap(NxConf::NxDistributionSystem system);

signals:
    void newPage(uint16_t page);
    void newSubMode(NxCtx::NxHarmonicSubMode subMode);
    void newHarmonicZoom(NxCtx::NxHarmonicZoom zoom);
    void newMsvZoom(NxCtx::NxMsvZoom zoom);
    void newMonitoringStandard(NxCtx::NxMonitoringStandard standard);
    void signalHarmonicCursorPosition(double position);
    void newMsvCursor(double position);
    void signalHarmonicButtonPushed(NxKeyboard::NxKey key, bool pushed);

public slots:
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateHarmonicDisplay(NxConf::NxHarmonicDisp display);
    void updateSubMode(NxConf::NxDistributionSystem system);

    void manageFastLeftKeyPressed();
    void manageFastLeftKeyReleased();
    void manageFastRightKeyPressed();
    void manageFastRightKeyReleased();
    void manageLeftKeyPressed();
    void manageLeftKeyRepeated();
    void manageLeftKeyReleased();
    void manageRightKeyPressed();
    void manageRightKeyRepeated();
    void manageRightKeyReleased();
    void manageUpKeyPressed();
    void manageUpKeyReleased();
    void manageDownKeyPressed();
    void manageDownKeyReleased();
    void manageMenu1KeyPressed();
    void manageMenu1KeyReleased();
    void manageMenu2KeyPressed();
    void manageMenu2KeyReleased();
    void manageMenu3KeyPressed();
    void manageMenu3KeyReleased();
    void manageMenu4KeyPressed();
    void manageMenu4KeyReleased();
    void manageMenu5KeyPressed();
    void manageMenu5KeyReleased();
    void manageMenu6KeyPressed();
    void manageMenu6KeyReleased();
    void manageMenu7KeyPressed();
    void manageMenu7KeyReleased();
    void manageMenu8KeyPressed();
    void manageMenu8KeyReleased();

private:
    void updateRankCursor(int direction, double step);
    void updateMsvCursor(int direction, double step);
    // Up (-1) or down (+1) through the map, wrapping.
    void moveFilter(int direction);
    void switchSubMode(NxHarmonicSubMode target);
    // Last rank page by model; the model is only known once the board manager answered.
    void updateLastPage();
    bool isCurrentContext() const;
    bool singleChannelSelected() const;
    void dropInterHarmonicHalf();

    NxHarmonicZoom m_harmonicZoom = 0;
    NxMsvZoom m_msvZoom = 0;
    NxMsvSpan m_span = 0;
    int m_measureGroup = 0;
    NxMonitoringStandard m_monitoringStandard = 0;
    NxConf::NxHarmonicDisp m_harmonicDisp{NxConf::HARMONIC_DISP_HARMONICS};
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_3P_5W};
    std::unique_ptr<NxCursorSet> m_cursorHarmonic;
    std::unique_ptr<NxCursorSet> m_cursorMsv;
    QMetaObject::Connection m_wiring;
    QMetaObject::Connection m_display;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxHarmonicSubMode)
