#pragma once

// The screen as the photo recorder sees it, for the memory pages' tests: a frame buffer file
// in the instrument root holding one picture, and a refresh announced per capture. The
// snapshot sets on the card are then the photo recorder's own.
#include "Common/nxdisplayid.h"
#include "Common/nxtimestamp.h"
#include "Context/Screen/nxscreensource.h"

#include <QObject>

namespace NxTest {

class MemoryShotScreen : public QObject, public NxCtx::NxScreenSource {
    Q_OBJECT
public:
    QObject* screenObject() override { return this; }
    NxView::NxDisp::NxDisplayId shownDisplayId() const override { return m_shown; }
    void freezeDisplay(bool) override {}
    NxContainer::NxContainer* displayedContainer() override { return nullptr; }
    void giveBackDisplayedContainer(NxContainer::NxContainer*) override {}

    // A refresh of the shown screen at that time.
    void refreshed(Nx::NxTimeSpec time) { emit displayUpdated(m_shown, time); }

signals:
    void displayUpdated(NxView::NxDisp::NxDisplayId id, Nx::NxTimeSpec time);

private:
    NxView::NxDisp::NxDisplayId m_shown = NxView::NxDisp::DISPLAY_CONF_MEMORY_SDCARD;
};

} // namespace NxTest
