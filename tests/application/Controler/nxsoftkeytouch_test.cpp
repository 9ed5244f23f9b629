// The soft keys of the recording lists touched on the screen's bar and pressed on the front
// panel, from the same state, on the running instrument: the same screen and the same bar, and
// no key left lit once released.
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxsimscreenfixture.h"

#include <QKeyEvent>
#include <QTest>

#include <string>

namespace {

using K = NxKeyboard::NxKeyboardMgr;

struct ListKey {
    const char* name;
    Qt::Key modeKey;
};

const ListKey tc_c_lists[] = {{"trend", Qt::Key_T},
                              {"alarm", Qt::Key_A},
                              {"transient", Qt::Key_R},
                              {"inrush", Qt::Key_I},
                              {"monitoring", Qt::Key_M}};

class SoftKeyTouchTest : public NxTest::SimScreenFixture {
protected:
    void SetUp() override
    {
        SimScreenFixture::SetUp();
        prepareRecordings();
        ASSERT_NO_FATAL_FAILURE(startOnFirstScreen());
        m_mgr->startOtherContexts();
        m_mgr->contextDevice()->slotSdcard(true);
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
        m_keyboard->grab();
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
    // A front-panel key pressed and released, as the window system hands it over.
    void key(Qt::Key code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(m_keyboard.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(m_keyboard.get(), &release);
        settle();
    }
    QList<NxView::NxMTab::NxMenuButton*> buttons() const
    {
        auto* menu = m_window->findChild<NxView::NxMTab::NxMenu*>(QStringLiteral("Menu"));
        return menu != nullptr ? menu->findChildren<NxView::NxMTab::NxMenuButton*>()
                               : QList<NxView::NxMTab::NxMenuButton*>();
    }
    // A touch on the bar's soft key n (1 to 8).
    void touch(int n)
    {
        NxView::NxMTab::NxMenuButton* button = buttons().value(n - 1);
        ASSERT_NE(button, nullptr);
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(49, 30));
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(49, 30));
        settle();
    }
    NxCtx::NxContext* current() const
    {
        NxCtx::NxContextHistoryItem* item = m_mgr->getCurrentHistoryItem();
        return item != nullptr ? item->getContext() : nullptr;
    }
    QImage bar() const
    {
        auto* menu = m_window->findChild<NxView::NxMTab::NxMenu*>(QStringLiteral("Menu"));
        return menu->grab().toImage();
    }
};

// From each list as a new user first sees it (an empty card), every soft key by touch and by the
// front panel: the same screen, the same bar, and the bar the screen itself draws for its
// context's state, so no key stays lit that the screen does not light.
TEST_F(SoftKeyTouchTest, EachListsSoftKeysByTouchAndByKeyLeaveTheSameScreenAndBar)
{
    for (ListKey const& list : tc_c_lists) {
        key(list.modeKey);
        const NxView::NxDisp::NxDisplayId listId = m_window->shownDisplayId();
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(std::string(list.name) + " soft key " + std::to_string(n));
            struct Outcome {
                NxView::NxDisp::NxDisplayId shown;
                QImage bar;
            };
            Outcome outcomes[2];
            for (int byTouch = 0; byTouch < 2; ++byTouch) {
                if (byTouch == 1)
                    touch(n);
                else
                    key(Qt::Key(Qt::Key_1 + n - 1));
                outcomes[byTouch] = {m_window->shownDisplayId(), bar()};
                emit current()->newMenuButtons();
                settle();
                EXPECT_TRUE(outcomes[byTouch].bar == bar())
                    << (byTouch ? "touch" : "key") << ": a key is lit that the screen does not light";
                if (m_window->shownDisplayId() != listId)
                    keepShot(QStringLiteral("softkey_%1_%2_%3")
                                 .arg(QLatin1String(list.name))
                                 .arg(n)
                                 .arg(byTouch ? "touch" : "key"));
                // Back to the list: the schedule's folder key.
                if (m_window->shownDisplayId() != listId)
                    key(Qt::Key_5);
                ASSERT_EQ(m_window->shownDisplayId(), listId);
            }
            EXPECT_EQ(outcomes[1].shown, outcomes[0].shown);
            EXPECT_TRUE(outcomes[1].bar == outcomes[0].bar) << "the bars differ";
        }
    }
}

} // namespace
