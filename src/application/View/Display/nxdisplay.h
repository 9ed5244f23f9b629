#pragma once

#include "Common/nxdisplayid.h"
#include "Common/nxkey.h"
#include "Container/Signage/nxcontsig.h"
#include "View/nxuiicons.h"

#include <QFrame>
#include <QPixmap>

class QLabel;

namespace NxContainer {
class NxContainer;
}
namespace NxCtx {
class NxContext;
class NxContextMgr;
} // namespace NxCtx
namespace NxView {
namespace NxHead {
class NxHeader;
}
namespace NxMTab {
class NxMenu;
}
} // namespace NxView

namespace NxView {
namespace NxDisp {

// Base of every screen of the main window's screen area. It binds the screen to the context
// that drives it, the soft-key menu and the header, and hands its touches to the keyboard
// manager: a screen never acts on a key itself.
class NxDisplay : public QFrame {
    Q_OBJECT
public:
    NxDisplay(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu, NxDisplayId id,
              NxHead::NxHeader* header);
    ~NxDisplay() override;

    // Called once by the display factory, right after construction.
    virtual void init() {}
    virtual void updateAppColors();
    // The new measurement container of a refresh tick, read during the call only.
    virtual void updateContainer(NxContainer::NxContainer* container) = 0;
    // Keeps a new signal container; false when it is not one or nothing changed.
    virtual bool updateContainerSignage(NxContainer::NxContainer* container);
    virtual void clearConnections() {}

    void setContext(NxCtx::NxContext* context) { m_context = context; }
    NxCtx::NxContext* getContext() const { return m_context; }
    NxDisplayId getDisplayId() const { return m_displayId; }
    NxContainer::NxContSig contSig() const { return m_contSig; }
    void setContSig(NxContainer::NxContSig const& sig) { m_contSig = sig; }
    bool phaseOrderError() const { return m_phaseOrder; }
    void enableHeaderWarning(bool on);
    void setMessage(QString const& text);

    static NxIconId dispIdToIconId(NxDisplayId id);
    // Text, icon and stop mark of a warning; each result pointer may be null. False for an
    // identifier without entry (empty text, icon 0, stop mark 2).
    bool warningMessage(short warning, QString* text, NxIconId* icon, short* stopMark) const;

public slots:
    virtual void updateMenuButtons() {}
    virtual void manageEditionMode(bool on = false, bool flag = false)
    {
        Q_UNUSED(on)
        Q_UNUSED(flag)
    }
    virtual int16_t updateWarnings() { return 0; }

signals:
    void tsKeyPressed(NxKeyboard::NxKey key);
    void tsKeyReleased(NxKeyboard::NxKey key);
    void tsObjectPressed(uint8_t object, uint8_t index);

protected:
    NxCtx::NxContextMgr* contextMgr() const { return m_manager; }
    NxMTab::NxMenu* menu() const { return m_menu; }
    NxHead::NxHeader* header() const { return m_header; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QLabel* iconLabel() const { return m_iconLabel; }

private:
    NxCtx::NxContextMgr* m_manager;
    NxCtx::NxContext* m_context;
    NxDisplayId m_displayId;
    NxContainer::NxContSig m_contSig;
    NxMTab::NxMenu* m_menu;
    NxHead::NxHeader* m_header;
    QLabel* m_messageLabel = nullptr;
    QLabel* m_iconLabel = nullptr;
    bool m_phaseOrder = false;
    QPixmap m_hourglass;
};

} // namespace NxDisp
} // namespace NxView
