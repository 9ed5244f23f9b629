#pragma once

#include "Common/nxfiltermode.h"
#include "Common/nxkey.h"

#include <QVector>
#include <QWidget>

#include <cstdint>

class QLabel;

namespace NxKeyboard {
class NxKeyboardMgr;
}

namespace NxView {
namespace NxWidget {

class NxDownButton;
class NxUpButton;

// Missing-channel column of the electrical connection page: up to four entries between an up
// and a down arrow, the selected one enlarged. The arrows send the up and down keys straight
// to the keyboard manager. The set-up password is taken once: while it is set the selected
// entry keeps its size but not the focus colour.
class NxDispConfHookupFilter : public QWidget {
    Q_OBJECT
public:
    static constexpr int ENTRY_COUNT = 4;

    NxDispConfHookupFilter(NxKeyboard::NxKeyboardMgr* keyboard, Nx::NxFilterMap_t const& map, uint8_t selected,
                           bool password, QWidget* parent = nullptr);
    ~NxDispConfHookupFilter() override;

signals:
    void tsKeyPressed(NxKeyboard::NxKey key);
    void tsKeyReleased(NxKeyboard::NxKey key);

public slots:
    void updateFilterMap(Nx::NxFilterMap_t map);
    void updateFilterSelected(uint8_t index);
    void showUpButtonHighlighted(bool highlight);
    void showDownButtonHighlighted(bool highlight);
    void showButtons(bool visible);
    void updateAppColors();

private:
    void buildUI();
    void sizeEntries();

    Nx::NxFilterMap_t m_filterMap;
    uint8_t m_selected;
    bool m_password;
    NxUpButton* m_upButton = nullptr;
    NxDownButton* m_downButton = nullptr;
    QVector<QLabel*> m_labels;
};

} // namespace NxWidget
} // namespace NxView
