/*
 * Extends the measurement fixture with what capture set-up pages need: opening a page, forcing
 * recording and sensor states, and reading back titles, tags, field widths and soft keys. Helpers
 * that change state or send keys end by processing events, so a test can inspect the page right
 * after the call; showPage is the exception. The readers search the widget tree by type or object
 * name and give an empty or null result when nothing matches. Expected looks come from reference
 * widgets built on the spot and compared with the real ones.
 */
#pragma once

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "StateMachines/nxrecordingstate.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenubutton.h"
#include "nxconfmeasuretestsupport.h"

#include <QLabel>

namespace NxConfCaptureTest {

using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxChannelIndicator;
using NxView::NxWidget::NxLineEditor;

// What the capture set-up pages live on: the configuration context on one of its pages, the
// recording states that lock them, and readers of what the page draws.
class NxConfCaptureFixture : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    // The configuration context shows its page `subMode`, `subMenu`.
    void showPage(NxCtx::NxConfigSubMode subMode, unsigned char subMenu)
    {
        // The entry is appended first, because the sub-menu is then set on whichever history item
        // is current.
        m_mgr->appendToHistory(conf(), QVariant::fromValue(subMode), subMenu, true);
        m_mgr->getCurrentHistoryItem()->setSubMenu(subMenu);
    }
    // Hands out a plain pointer that the caller does not own; don't keep it past TearDown, which
    // empties the locator.
    static NxCtx::NxContextStateMachines* machines()
    {
        return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get().operator->();
    }
    enum class Recording { Inrush, Transient, Monitor, Trend };
    static void setStatus(Recording kind, NxCtx::NxRecordingStatus status)
    {
        NxCtx::NxRecordingState* state = nullptr;
        {
            // The inner block releases the accessor before setStatus() runs, so slots triggered by
            // the change do not find it still held here.
            auto m = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
            state = kind == Recording::Inrush      ? m->inrushState()
                    : kind == Recording::Transient ? m->transientState()
                    : kind == Recording::Monitor   ? m->monitorState()
                                                   : m->trendState();
        }
        state->setStatus(status);
        settle();
    }
    static void setSensorStatus(uint8_t channel, NxConf::NxSensorStatus status)
    {
        withLive([&](NxConf::NxConfiguration& c) { c.sensorsRatios(false)->setSensorStatus(channel, status); });
        settle();
    }
    static uint8_t paletteOf(NxConf::NxColorIndex slot)
    {
        uint8_t index = 0;
        // withLive() returns nothing, so the colour index leaves through the captured reference.
        withLive([&](NxConf::NxConfiguration& c) { index = c.colors(false)->color(slot); });
        return index;
    }
    // The value pop-up, not the message pop-ups a screen may also hold.
    static NxView::NxWidget::NxEditPopup* editPopupOf(QWidget& page)
    {
        // Takes the first pop-up that has an inside widget and returns null if there is none,
        // which popupTitle() accepts.
        for (auto* p : page.findChildren<NxView::NxWidget::NxEditPopup*>())
            if (p->insidePopupWidget())
                return p;
        return nullptr;
    }
    static QString popupTitle(NxView::NxWidget::NxEditPopup* popup)
    {
        auto* t = popup ? popup->findChild<NxView::NxWidget::NxTitle*>() : nullptr;
        return t ? t->titleText() : QString();
    }
    static QString pageTitle(QWidget& page)
    {
        // Titles inside the value pop-up are skipped, so the page's own title is found whether or
        // not a pop-up is open.
        for (auto* t : page.findChildren<NxView::NxWidget::NxTitle*>())
            if (!editPopupOf(page) || !editPopupOf(page)->isAncestorOf(t))
                return t->titleText();
        return QString();
    }
    // The channel tags in creation order (the tag class has no meta-object of its own).
    static QList<NxChannelIndicator*> tagsOf(QWidget& page)
    {
        QList<NxChannelIndicator*> out;
        for (QWidget* w : page.findChildren<QWidget*>())
            if (auto* t = dynamic_cast<NxChannelIndicator*>(w))
                out << t;
        return out;
    }
    static QVector<int> fieldWidths(QWidget* editor)
    {
        QVector<int> widths;
        // Looks for Field0 to Field15 by object name. Missing numbers are skipped without a
        // placeholder, so with only Field0 and Field2 the result has two entries. A null editor
        // gives an empty list.
        for (int i = 0; editor && i < 16; ++i)
            if (auto* field = editor->findChild<QLabel*>(QStringLiteral("Field%1").arg(i)))
                widths << field->maximumWidth();
        return widths;
    }
    // The field widths of an editor of the context's pop-up value built with `widths`.
    QVector<int> expectedFieldWidths(QVector<unsigned short> const& widths) const
    {
        // The context must have a pop-up value at this point, since it is dereferenced without a
        // check.
        NxCtx::NxPopUpValue* value = conf()->popUpValue();
        NxView::NxWidget::NxMultiFieldsLineEditor reference(value->value(), value->editableValue(), widths);
        return fieldWidths(&reference);
    }
    // Reads the dynamic property on the label inside the editor, whereas a button carries it
    // itself. A property that was never set reads as false.
    static bool lit(NxLineEditor* e) { return e->label()->property("NxHighlight").toBool(); }
    static bool lit(NxButton* b) { return b->property("NxHighlight").toBool(); }
    static bool valid(NxLineEditor* e) { return e->label()->property("NxValid").toBool(); }
    std::vector<NxView::NxMTab::NxMenuButton*> softKeys() const
    {
        auto list = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
        return {list.begin(), list.end()};
    }
    // at() throws for an index beyond the bar; a negative one becomes a huge size_t and throws as
    // well.
    QImage softKeyShot(int i) { return grab(*softKeys().at(size_t(i))); }
    // Soft key i as a bar set up by hand draws it.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        // Same size as the fixture's own menu bar, so the two key images can be compared pixel by
        // pixel.
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        // The setter takes the disabled state, hence the negation.
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // Calls the context's handlers directly instead of going through the keyboard manager. Press
    // and release come as a pair, and events are processed only after both.
    void enter()
    {
        conf()->manageEnterKeyPressed();
        conf()->manageEnterKeyReleased();
        settle();
    }
    void back()
    {
        conf()->manageBackKeyPressed();
        conf()->manageBackKeyReleased();
        settle();
    }
    void up()
    {
        conf()->manageUpKeyPressed();
        conf()->manageUpKeyReleased();
        settle();
    }
    void right()
    {
        conf()->manageRightKeyPressed();
        conf()->manageRightKeyReleased();
        settle();
    }
};

} // namespace NxConfCaptureTest
