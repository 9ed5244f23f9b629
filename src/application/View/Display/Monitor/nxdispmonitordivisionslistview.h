#pragma once

#include "View/Display/Monitor/nxdispmonitordivision.h"

#include <QListView>

#include <cstdint>

namespace NxCtx {
class NxContextMonitorOutcome;
}
namespace NxMonit {
class NxMonitorDivisionsModel;
}

namespace NxView {
namespace NxDisp {

// The dashboard's grid of division tiles. It keeps the focused (expanded) division and
// hands it to the outcome context, which keeps it across screens.
class NxDispMonitorDivisionsListView : public QListView {
    Q_OBJECT
public:
    // Counts of 0 are taken as 1: the tiles' size divides by them.
    NxDispMonitorDivisionsListView(NxMonit::NxMonitorDivisionsModel* model, uchar maxItemsPerLine,
                                   uchar maxItemsPerColumn, NxCtx::NxContextMonitorOutcome* context);
    ~NxDispMonitorDivisionsListView() override;

    uchar maxItemsPerLine() const { return m_maxItemsPerLine; }
    uchar maxItemsPerColumn() const { return m_maxItemsPerColumn; }
    short focusedDivision() const { return m_focusedDivision; }

    void setIndexVisible(short row);
    void setFocusedDivision(short row);

signals:
    void focused(bool on);

public slots:
    void onDivisionClicked(int row);

private:
    uchar m_maxItemsPerLine;
    uchar m_maxItemsPerColumn;
    NxCtx::NxContextMonitorOutcome* m_context;
    short m_focusedDivision = -1;
    NxDispMonitorDivision m_delegate;
};

} // namespace NxDisp
} // namespace NxView
