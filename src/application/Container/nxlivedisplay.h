#pragma once

#include "Container/nxlivedisplayread.h"
#include "Container/nxlivedisplaywrite.h"

#include <log4cplus/logger.h>
#include <mutex>

namespace NxContainer {

// Four-slot exchange of containers between one writer thread and one reader thread.
// Only the two swaps and getDisplayedContainer() touch the middle slot, under the mutex;
// every other call touches only its own side's slots. It owns the containers in its slots.
class NxLiveDisplay : public NxLiveDisplayWrite, public NxLiveDisplayRead {
public:
    explicit NxLiveDisplay(QObject* parent = nullptr);
    ~NxLiveDisplay() override;

    NxLiveDisplay(NxLiveDisplay const&) = delete;
    NxLiveDisplay& operator=(NxLiveDisplay const&) = delete;

    NxContainer* GetWriteContainer() override;
    void SwapWriterContainer() override;
    NxContainer* AddWriterContainer(NxView::NxDisp::NxDisplayId id) override;
    NxContainer* getDisplayedContainer() override;
    NxContainer* displayedContainer() override;
    NxContainer* GetReaderContainer() override;
    void SwapReaderContainer() override;
    bool noticeDisplayedContainer(NxView::NxDisp::NxDisplayId* type, bool* displayed, Nx::NxTimeSpec* time) override;
    void giveBackDisplayedContainer(NxContainer* container) override;

    // The container a display identifier is served by, null for one without.
    static NxContainer* makeContainer(NxView::NxDisp::NxDisplayId id);

private:
    NxContainer* m_writer = nullptr;
    NxContainer* m_middle = nullptr;
    NxContainer* m_reader = nullptr;
    NxContainer* m_displayed = nullptr;
    std::mutex m_mutex;
    log4cplus::Logger m_logger;
};

} // namespace NxContainer
