#pragma once

#include "Configuration/Sections/nxconfhookup.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/nxcontextfilter.h"
#include "Context/nxcontextnavigable.h"

#include <QMetaObject>
#include <QMetaType>

#include <memory>

namespace NxCtx {

// Screen of the waveform function; 0 to 2 share the curves screen.
enum NxWaveformSubMode : int32_t {
    WAVEFORM_SUBMODE_RMS = 0,
    WAVEFORM_SUBMODE_THD = 1,
    WAVEFORM_SUBMODE_CF = 2,
    WAVEFORM_SUBMODE_MIN_MAX = 3,
    WAVEFORM_SUBMODE_SUMMARY = 4,
    WAVEFORM_SUBMODE_FRESNEL = 5
};

// Zoom-out steps of the curves, 0 the most detailed.
using NxWaveformZoom = uint8_t;

// Controller of the waveform screens: sub-mode, channel filter, cursor over the 512 curve
// points and zoom. It renders nothing: the screens read its getters and follow its signals.
class NxContextWaveform : public NxContextFilter, public NxContextNavigable<NxWaveformSubMode> {
    Q_OBJECT
public:
    static constexpr NxWaveformSubMode defaultSubMode = WAVEFORM_SUBMODE_RMS;
    static constexpr NxWaveformZoom ZOOM_MAX = 3;
    static constexpr double CURSOR_LAST = 511.0;

    explicit NxContextWaveform(NxContextMgr* manager);
    ~NxContextWaveform() override;

    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_WAVEFORM; }
    // Follows the manager's filter when the map offers it.
    int8_t filterSelected() override;

    NxWaveformZoom zoom() const { return m_zoom; }
    NxCursorSet const& cursor() const { return *m_cursor; }
    bool phaseDetectionInverted() const { return m_phaseDetection; }
    void setPhaseDetection(bool inverted) { m_phaseDetection = inverted; }
    // The sub-mode of the current navigation step; a step without one counts as RMS.
    NxWaveformSubMode currentSubMode() const;

signals:
    void newCursorPosition(double position);
    void cursorLeftSelected(bool selected);
    void cursorRightSelected(bool selected);

public slots:
    void updateDistributionSystem(NxConf::NxDistributionSystem system);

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
    void manageMenu1KeyPressed() { highlightSubModeKey(0); }
    void manageMenu2KeyPressed() { highlightSubModeKey(1); }
    void manageMenu3KeyPressed() { highlightSubModeKey(2); }
    void manageMenu4KeyPressed() { highlightSubModeKey(3); }
    void manageMenu5KeyPressed() { highlightSubModeKey(4); }
    void manageMenu6KeyPressed() { highlightSubModeKey(5); }
    void manageMenu7KeyPressed();
    void manageMenu8KeyPressed();
    void manageMenu1KeyReleased() { switchSubMode(WAVEFORM_SUBMODE_RMS); }
    void manageMenu2KeyReleased() { switchSubMode(WAVEFORM_SUBMODE_THD); }
    void manageMenu3KeyReleased() { switchSubMode(WAVEFORM_SUBMODE_CF); }
    void manageMenu4KeyReleased() { switchSubMode(WAVEFORM_SUBMODE_MIN_MAX); }
    void manageMenu5KeyReleased() { switchSubMode(WAVEFORM_SUBMODE_SUMMARY); }
    void manageMenu6KeyReleased() { switchSubMode(WAVEFORM_SUBMODE_FRESNEL); }
    void manageMenu7KeyReleased();
    void manageMenu8KeyReleased();

private:
    void updateFilterMap(NxConf::NxDistributionSystem system);
    void highlightSubModeKey(uint8_t button);
    void switchSubMode(NxWaveformSubMode target);
    // Up (-1) or down (+1) through the map, wrapping.
    void moveFilter(int direction);
    bool curvesShown() const { return currentSubMode() <= WAVEFORM_SUBMODE_CF; }

    NxWaveformZoom m_zoom = 0;
    std::unique_ptr<NxCursorSet> m_cursor;
    NxConf::NxDistributionSystem m_distributionSystem;
    bool m_phaseDetection = false;
    QMetaObject::Connection m_upPressed;
    QMetaObject::Connection m_downPressed;
    QMetaObject::Connection m_wiring;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxWaveformSubMode)
