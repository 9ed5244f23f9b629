#pragma once

#include "View/Display/Recording/nxdispschedule.h"

#include <QString>

class QLabel;

namespace NxCtx {
class NxContextInrush;
}

namespace NxView {
namespace NxDisp {

// Display 58: the programmed inrush recording (start, end, number of captures, capture mode
// and name) with a note on the longest capture of the mode, its start and quick-start keys
// following the inrush context's checks. The count row is never editable here.
class NxDispInrushSchedule : public NxDispSchedule {
    Q_OBJECT
public:
    static constexpr int ROW_START = 1;
    static constexpr int ROW_END = 2;
    static constexpr int ROW_COUNT = 3;
    static constexpr int ROW_MODE = 4;
    static constexpr int ROW_NAME = 5;

    NxDispInrushSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, Clock clock = Clock());

    QLabel* noteLabel() const { return m_note; }
    static QString modeText(bool waveform);
    static QString noteText(bool waveform);

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool enter, bool validate) override;
    int16_t updateWarnings() override;
    void updateSelection() override;

    void updateCount(ushort count);
    void updateMode(bool waveform);
    void updateName(QString name);
    void adjustStartTime(Nx::NxAdvancedTimeSpec start);
    void adjustStopTime(Nx::NxAdvancedTimeSpec stop);
    void adjustStartStopTime();
    void updateValues() {}

protected:
    void disableEditor(bool busy) override;
    NxConf::NxConfProgRec* programmeOf(NxConf::NxConfiguration& configuration) const override;

private:
    void buildUI();
    NxCtx::NxContextInrush* inrush() const;

    QLabel* m_note = nullptr;
};

} // namespace NxDisp
} // namespace NxView
