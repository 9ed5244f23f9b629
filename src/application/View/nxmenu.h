#pragma once

#include "Common/nxkey.h"
#include "Context/nxsoftkeyhighlighter.h"
#include "View/nxuiicons.h"

#include <QFrame>
#include <QList>
#include <QString>

namespace NxCtx {
class NxContextMgr;
}

namespace NxView {
namespace NxMTab {

class NxMenuButton;

// The soft-key bar: eight keys along the bottom of the screen; key i sends key identifier 21 + i.
class NxMenu : public QFrame, public NxCtx::NxSoftKeyHighlighter {
    Q_OBJECT
public:
    static constexpr int BUTTON_COUNT = 8;

    explicit NxMenu(NxCtx::NxContextMgr* mgr);
    // A bar without keys, for subclasses that build their own.
    NxMenu();
    ~NxMenu() override = default;

    QObject* highlighterObject() override { return this; }

public slots:
    void setButtonHighlighting(uchar i, bool on) override;
    void setButtonIcon(uchar i, NxView::NxIconId id);
    void setButtonText(uchar i, QString text);
    void setButtonDisabled(uchar i, bool disabled);
    // A hidden key keeps its place in the bar.
    void setButtonVisible(uchar i, bool visible);
    void setPhotoViewerMode(uchar i);
    void setsizeButtonIcon(uchar i, uchar width, uchar height);
    virtual void updateAppColors();

signals:
    void tsKeyPressed(NxKeyboard::NxKey key);
    void tsKeyReleased(NxKeyboard::NxKey key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QList<NxMenuButton*> m_buttons;

private:
    void touchPressed(int i);
    void touchEnded();

    // The key a finger holds, -1 for none.
    int m_touched = -1;
};

} // namespace NxMTab
} // namespace NxView
