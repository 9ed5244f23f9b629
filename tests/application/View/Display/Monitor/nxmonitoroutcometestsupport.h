#pragma once

#include "Context/Recording/nxcontextmonitoroutcome.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/nxmonitor.h"
#include "View/Widget/nxwarningbar.h"
#include "nxrecordedcurvetestsupport.h"

#include <QLabel>

namespace NxMonitorOutcomeTest {

using Model = Nx::NxLocatorMt<NxMonit::NxMonitor>;

// The outcome screens on the real monitoring model and the real outcome context, shown by
// the context manager; soft keys and warning slots are read back as pixels.
class Fixture : public NxRecordedCurveTest::Fixture {
protected:
    void SetUp() override
    {
        Model::provide(std::make_unique<NxMonit::NxMonitor>());
        NxRecordedCurveTest::Fixture::SetUp();
        m_mgr->switchDisplayContext(outcome(), QVariant::fromValue(NxCtx::OUTCOME_SUBMODE_DASHBOARD), 0, false);
        m_menu->resize(800, 41);
    }
    void TearDown() override
    {
        releaseScreens();
        NxRecordedCurveTest::Fixture::TearDown();
        Model::provide(nullptr);
    }

    NxCtx::NxContextMonitorOutcome* outcome() const { return m_mgr->contextMonitorOutcome(); }
    // Pages the soft keys as the user does, with soft key 2 until the shift is reached.
    void shiftTo(int shift)
    {
        while (outcome()->getMenuShift() < shift)
            outcome()->manageMenu3KeyReleased();
        while (outcome()->getMenuShift() > shift)
            outcome()->manageMenu2KeyReleased();
        ASSERT_EQ(outcome()->getMenuShift(), shift);
    }
    static void setDivision(int type, NxMonit::NxMonitorDivisionStatus::Status status)
    {
        Model::get()->getMonitorDivision(NxMonit::NxMonitorDivisionType(type))->setStatus(status);
    }

    // The icon each warning slot shows, as an image (null where the slot is empty).
    static QImage slotImage(NxView::NxWidget::NxWarningBar const& bar, int slot)
    {
        const QList<QLabel*> labels = bar.findChildren<QLabel*>();
        QLabel* label = labels.at(slot);
        if (!label->isVisibleTo(&bar))
            return QImage();
        return label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // True when the screen's slot shows exactly what a fresh bar shows with this icon.
    static bool slotShows(QWidget const& screen, int slot, NxView::NxIconId icon)
    {
        auto* bar = screen.findChild<NxView::NxWidget::NxWarningBar*>();
        NxView::NxWidget::NxWarningBar reference;
        reference.setWarning(ushort(slot), true, icon);
        const QImage shown = slotImage(*bar, slot);
        return !shown.isNull() && shown == slotImage(reference, slot);
    }
    static std::vector<int> litSlots(QWidget const& screen)
    {
        std::vector<int> out;
        auto* bar = screen.findChild<NxView::NxWidget::NxWarningBar*>();
        for (int i = 0; i < NxView::NxWidget::NxWarningBar::SLOT_COUNT; ++i)
            if (!slotImage(*bar, i).isNull())
                out.push_back(i);
        return out;
    }
};

} // namespace NxMonitorOutcomeTest
