#pragma once

#include "Common/nxfiltermode.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxupbutton.h"

#include <QSize>
#include <QVector>
#include <QWidget>

#include <cstdint>

class QResizeEvent;

namespace NxKeyboard {
class NxKeyboardMgr;
}

namespace NxView {
namespace NxWidget {

class NxFitLabel;

// Column of the channel filters a screen offers, the selected one enlarged, between an up
// and a down arrow that send the up and down keys. The context changes the selection and the
// screen calls back the slots; the selector never changes it by itself.
class NxFilterWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int ENTRY_SLOTS = 7;

    NxFilterWidget(NxKeyboard::NxKeyboardMgr* keyboard, const Nx::NxFilterMap_t& map, unsigned char selected,
                   QWidget* parent);
    ~NxFilterWidget() override;

public slots:
    void updateFilterMap(Nx::NxFilterMap_t map);
    void updateFilterSelected(uint8_t index);
    void showUpButtonHighlighted(bool highlight);
    void showDownButtonHighlighted(bool highlight);
    void showButtons(bool visible);
    void updateAppColors();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildUI();
    QSize selectedEntrySize() const;

    Nx::NxFilterMap_t m_filterMap;
    unsigned char m_selected;
    QSize m_entrySize;
    QSize m_selectedEntrySize;
    NxUpButton m_upButton;
    QVector<NxFitLabel*> m_entries;
    NxDownButton m_downButton;
};

} // namespace NxWidget
} // namespace NxView
