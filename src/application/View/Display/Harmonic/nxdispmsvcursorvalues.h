#pragma once

#include "Common/nxfiltermode.h"
#include "Common/nxkey.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Widget/nxfitlabel.h"

#include <QWidget>

class QLabel;

namespace NxContainer {
class NxContMsv;
}

namespace NxView {
namespace NxWidget {
class NxFastLeftButton;
class NxFastRightButton;
class NxLeftButton;
class NxRightButton;
} // namespace NxWidget

namespace NxDisp {

// The strip under the spectrum: the frequency of the bin under the cursor, its level and its
// maximum, between two arrows that act as the front-panel arrow keys.
class NxDispMsvCursorValues : public QWidget {
    Q_OBJECT
public:
    explicit NxDispMsvCursorValues(NxCtx::NxContextHarmonic* context);
    ~NxDispMsvCursorValues() override;

    // Only while the pane is shown and with a container.
    void updateValues(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContMsv* container, Nx::FilterMode mode);
    void updateAppColors();

    int cursorPosition() const { return m_cursor; }
    QLabel* frequencyLabel() const { return m_frequency; }
    QLabel* levelLabel() const { return m_level; }
    QLabel* maximumLabel() const { return m_maximum; }
    NxWidget::NxLeftButton* leftButton() const { return m_leftButton; }
    NxWidget::NxRightButton* rightButton() const { return m_rightButton; }

signals:
    void tsKeyPressed(NxKeyboard::NxKey key);
    void tsKeyReleased(NxKeyboard::NxKey key);

public slots:
    void slotButtonPressed();
    void slotButtonReleased();
    void slotMsvButtonPushed(NxKeyboard::NxKey key, bool pushed);
    // The labels follow at the next refresh.
    void setCursorPosition(int bin);

private:
    void buildUI();
    NxKeyboard::NxKey senderKey() const;

    int m_cursor = 0;
    NxWidget::NxFastLeftButton* m_fastLeftButton = nullptr;
    NxWidget::NxLeftButton* m_leftButton = nullptr;
    NxWidget::NxRightButton* m_rightButton = nullptr;
    NxWidget::NxFastRightButton* m_fastRightButton = nullptr;
    NxWidget::NxFitLabel* m_frequency = nullptr;
    NxWidget::NxFitLabel* m_levelCaption = nullptr;
    NxWidget::NxFitLabel* m_level = nullptr;
    NxWidget::NxFitLabel* m_maximumCaption = nullptr;
    NxWidget::NxFitLabel* m_maximum = nullptr;
};

} // namespace NxDisp
} // namespace NxView
