/*
 * Checks the calculation page of the configuration menu through what it shows: row texts and
 * sizes, highlight, soft keys, delete button and value pop-up. Apart from the screenshots, the
 * tests create the page with build(), which sets the sub-menu on the current history item before
 * the page exists. Configuration changes go through withLive() and reach the rows at the next
 * settle(), so expectations on new values must come after it. Selection, lock and pop-up changes
 * are expected at once, without settle().
 */
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/nxbrandsource.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Configuration/nxdispconfcalcul.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenubutton.h"
#include "nxconfmeasuretestsupport.h"

#include <QLabel>

namespace NxCalculPageTest {

using NxView::NxDisp::NxDispConfCalcul;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

// Rows are counted from 1, as in selectedObjRow(), while soft keys and curve points are counted
// from 0.
class NxCalculPage : public NxConfMeasureTest::NxConfMeasureFixture {
protected:
    void TearDown() override
    {
        // The brand source is set through a static call and would outlive the test, so it is
        // cleared here. Otherwise brand 1 from the nominal values test would change the defaults
        // seen by later tests.
        NxConf::NxBrandSource::set({});
        NxConfMeasureFixture::TearDown();
    }
    void showSubMenu(unsigned char subMenu)
    {
        // A new history entry is added only when there is none or when it belongs to another
        // context. A second build() in the same test thus reuses the entry: build(4) followed by
        // build(0) just moves it from sub-menu 4 to 0.
        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != conf())
            m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_CALCULATION), subMenu, true);
        m_mgr->getCurrentHistoryItem()->setSubMenu(subMenu);
    }
    std::unique_ptr<NxDispConfCalcul> build(unsigned char subMenu)
    {
        // The constructor below gets no sub-menu argument, so the history item must already hold
        // the right one when the page is created.
        showSubMenu(subMenu);
        auto page = std::make_unique<NxDispConfCalcul>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_CALC);
        page->show();
        settle();
        return page;
    }
    static QStringList rowTexts(NxDispConfCalcul& page)
    {
        // The order is that of findChildren(), so entry 0 is row 1. row() depends on the same
        // order.
        QStringList out;
        for (auto* e : page.findChildren<NxLineEditor*>())
            out << e->text();
        return out;
    }
    std::vector<NxView::NxMTab::NxMenuButton*> softKeys() const
    {
        // The keys belong to the menu bar, not to the page, so pages alive at the same time share
        // them.
        auto list = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
        return {list.begin(), list.end()};
    }
    // Icon, enabled, highlighted of soft key i against a bar set up by hand.
    QImage softKeyShot(int i) { return grab(*softKeys().at(size_t(i))); }
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        // The expected key is drawn by a separate bar and compared as a picture. QImage equality
        // includes the size, so 800 x 41 has to give keys as large as those of the bar under test.
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // The value pop-up, not the message pop-ups a screen may also hold.
    static NxView::NxWidget::NxEditPopup* editPopupOf(QWidget& page)
    {
        for (auto* p : page.findChildren<NxView::NxWidget::NxEditPopup*>())
            if (p->insidePopupWidget())
                return p;
        return nullptr;
    }
    // A label on which the property was never set gives an invalid QVariant, which reads as false,
    // so such a row counts as not lit.
    static bool lit(NxLineEditor* e) { return e->label()->property("NxHighlight").toBool(); }
    static NxLineEditor* row(NxDispConfCalcul& page, int r) { return page.findChildren<NxLineEditor*>().at(r - 1); }
    void fillPopUp(QStringList const& fields)
    {
        NxCtx::NxPopUpValue* value = conf()->popUpValue();
        value->clear();
        // The flag is true for fields that start with a digit: "1", ".", "" and "V" give true,
        // false, false and false. The isEmpty() test comes first because at(0) is out of range on
        // an empty string.
        for (QString const& f : fields)
            value->append(f, !f.isEmpty() && f.at(0).isDigit());
        value->setSelectedColumn(0);
    }
};

TEST_F(NxCalculPage, NominalValuesFollowTheBrandDefaults)
{
    {
        // The inner block destroys this page before the configuration it was built on is replaced
        // below.
        auto page = build(0);
        EXPECT_EQ(page->objectName(), QStringLiteral("DisplayConfCalcul"));
        EXPECT_EQ(rowTexts(*page), (QStringList{"50 Hz", "230 V", "400 V"}));
    }
    // The source has to be set before the new configuration is created, since the defaults
    // expected below, 60 Hz, 120 V and 210 V, are those of brand 1.
    NxConf::NxBrandSource::set([] { return uint8_t(1); });
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    auto page = build(0);
    EXPECT_EQ(rowTexts(*page), (QStringList{"60 Hz", "120 V", "210 V"}));

    withLive([](NxConf::NxConfiguration& c) { c.nominal(false)->setNominalV(127); });
    EXPECT_EQ(row(*page, 2)->text(), QStringLiteral("120 V")) << "queued: not before the loop";
    settle();
    EXPECT_EQ(row(*page, 2)->text(), QStringLiteral("127 V"));
}

TEST_F(NxCalculPage, WaveformAndHarmonicRowsShowTheirFormats)
{
    {
        auto page = build(2);
        EXPECT_EQ(rowTexts(*page), (QStringList{"Fixed", "AC+DC", "1.50 ", "0.05 ", "1.0 "}));
        EXPECT_EQ(row(*page, 1)->size(), QSize(200, 50));
        EXPECT_EQ(row(*page, 2)->size(), QSize(180, 50));
    }
    auto page = build(3);
    const QStringList texts = rowTexts(*page);
    // An ASSERT, because at(0) and at(4) below would be out of range on a shorter list.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts.at(0), QStringLiteral("Fundamental %f")) << "percent signs shown as they are";
    EXPECT_EQ(row(*page, 1)->size(), QSize(310, 50));
    EXPECT_TRUE(texts.at(4).endsWith(QStringLiteral(" %"))) << texts.at(4).toStdString();
    // Three settings change in one go and a single settle() brings all three rows up to date.
    withLive([](NxConf::NxConfiguration& c) {
        c.harmonic(false)->setHarmRatiosRef(NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_RMS));
        c.harmonic(false)->setMsvThreshold(0.3f);
        c.harmonic(false)->setMsv1(175);
    });
    settle();
    EXPECT_EQ(row(*page, 1)->text(), QStringLiteral("RMS %r"));
    EXPECT_EQ(row(*page, 2)->text(), QStringLiteral("175 Hz"));
    EXPECT_EQ(row(*page, 5)->text(), QStringLiteral("0.30 %"));
}

TEST_F(NxCalculPage, TemplatePointsAndTheResetKeyFollowTheCurve)
{
    auto page = build(4);
    EXPECT_EQ(rowTexts(*page),
              (QStringList{"0 kHz / 230 V", "0.125 kHz / 230 V", "1.525 kHz / 55 V", "3 kHz / 20 V", "5 kHz / 20 V"}));
    // With the default curve there is nothing to reset, so key 6 is disabled and carries icon 62.
    // One changed point is enough to enable it with icon 61.
    EXPECT_FALSE(softKeys().at(6)->isEnabled());
    EXPECT_EQ(softKeyShot(6), referenceKey(6, 62, false, false));
    EXPECT_EQ(softKeyShot(4), referenceKey(4, 216, true, true)) << "the shown sub-menu is lit";
    EXPECT_EQ(softKeyShot(1), referenceKey(1, 191, true, false));

    withLive([](NxConf::NxConfiguration& c) {
        // This is a local copy, so the new voltage takes effect only through
        // setMsvTemplateCurve(). Index 2 is the third point, shown in row 3: 1.525 kHz goes from
        // 55 V to 60 V.
        NxConf::NxMsvTemplateCurve curve = c.harmonic(false)->msvTemplateCurve();
        curve.voltage[2] = 60;
        c.harmonic(false)->setMsvTemplateCurve(curve);
    });
    settle();
    EXPECT_EQ(row(*page, 3)->text(), QStringLiteral("1.525 kHz / 60 V"));
    EXPECT_TRUE(softKeys().at(6)->isEnabled());
    EXPECT_EQ(softKeyShot(6), referenceKey(6, 61, true, false));

    {
        // Another sub-menu keeps key 6 blank but still follows the curve.
        auto other = build(0);
        // The template page is still alive and shares the bar, so this also checks that the page
        // built last decides what the keys show.
        EXPECT_EQ(softKeyShot(6), referenceKey(6, 0, false, false));
        EXPECT_EQ(softKeyShot(5), referenceKey(5, 0, false, false));
    }
}

TEST_F(NxCalculPage, TheDeleteButtonSitsAtThreeQuartersAndTakesTheFocusAway)
{
    showSubMenu(4);
    conf()->setSelectedObjRow(2);
    auto page = build(4);
    ASSERT_TRUE(lit(row(*page, 2)));
    auto* reset = page->findChild<NxView::NxWidget::NxResetButton*>();
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isVisible());
    page->handleDeleteRequest(true);
    EXPECT_TRUE(reset->isVisible());
    // mapTo() gives the position in page coordinates: 6 * 800 / 8 = 600, the left edge of the
    // seventh of eight equal keys.
    EXPECT_EQ(reset->mapTo(page.get(), QPoint(0, 0)).x(), 6 * 800 / 8);
    touch(reset);
    // One touch, press and release, must be recorded as the pair 20, -20, in that order.
    EXPECT_EQ(keys, (std::vector<int>{20, -20}));
}

TEST_F(NxCalculPage, ALockOnTheHarmonicRowsMovesTheSelectionToTheRatioReference)
{
    conf()->setSelectedObjRow(4);
    auto page = build(3);
    ASSERT_TRUE(lit(row(*page, 4)));
    setRecording(true);
    // Row 4 is among the rows the lock disables, so the selection moves to row 1, the one that
    // stays enabled in this sub-menu.
    EXPECT_EQ(conf()->selectedObjRow(), 1);
    EXPECT_TRUE(lit(row(*page, 1)));
    for (int r = 2; r <= 5; ++r)
        EXPECT_TRUE(row(*page, r)->isDisabled()) << r;
    EXPECT_FALSE(row(*page, 1)->isDisabled());
    setRecording(false);
    EXPECT_FALSE(row(*page, 4)->isDisabled());
    EXPECT_EQ(conf()->selectedObjRow(), 1) << "the selection stays where the lock put it";

    conf()->setSelectedObjRow(2);
    auto nominal = build(0);
    setRecording(true);
    // Here the lock disables all three rows. No row is left to take the selection, so it becomes 0
    // instead of 1.
    EXPECT_EQ(conf()->selectedObjRow(), 0);
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(row(*nominal, r)->isDisabled()) << r;
    setRecording(false);
}

TEST_F(NxCalculPage, ThePopUpGetsNarrowDigitFieldsAndTheHighVoltageWarning)
{
    conf()->setSelectedObjRow(2);
    auto page = build(0);
    // The fields must be in place before edition mode is switched on, because that is what opens
    // the pop-up.
    fillPopUp({"1", "2", "3", ".", "", "V"});
    conf()->setEditionMode(true);
    auto* popup = editPopupOf(*page);
    ASSERT_NE(popup, nullptr);
    // The icon is found by exclusion: a visible label directly under the edit field, with a
    // picture, that is not a button. Without an edit field the loop runs over an empty list and
    // the answer is false.
    const auto warningShown = [&] {
        // The edition-zone icon: the plain picture label of the edit field, between its buttons.
        auto* field = popup->findChild<QFrame*>(QStringLiteral("EditField"));
        for (QLabel* l : field ? field->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : QList<QLabel*>())
            if (!qobject_cast<NxButton*>(l) && l->isVisible() && !l->pixmap(Qt::ReturnByValue).isNull())
                return true;
        return false;
    };
    bool titled = false;
    for (auto* t : popup->findChildren<NxView::NxWidget::NxTitle*>())
        titled = titled || t->titleText() == QStringLiteral("NOMINAL VALUES \u2013 Nominal voltage (with neutral)");
    EXPECT_TRUE(titled);
    auto* editor = qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(popup->insidePopupWidget());
    ASSERT_NE(editor, nullptr);
    // The three digits and the point are limited to 20 pixels, the empty field and the unit to 50.
    // A field that is not found adds no width, so the comparison then fails on the length too.
    QVector<int> widths;
    for (int i = 0; i < 6; ++i)
        if (auto* field = editor->findChild<QLabel*>(QStringLiteral("Field%1").arg(i)))
            widths << field->maximumWidth();
    EXPECT_EQ(widths, (QVector<int>{20, 20, 20, 20, 50, 50}));

    EXPECT_FALSE(warningShown());
    // The signal is emitted by hand and checked without settle(), so the page has to react within
    // the emit.
    emit conf()->highVoltageWarning(true);
    EXPECT_TRUE(warningShown());
    emit conf()->highVoltageWarning(false);
    EXPECT_FALSE(warningShown());

    // A page built while editing reopens the pop-up.
    auto rebuilt = build(0);
    EXPECT_NE(editPopupOf(*rebuilt), nullptr);
    for (auto const& key : softKeys())
        EXPECT_FALSE(key->isEnabled()) << "edition mode blanks the soft keys";
    // The pop-up is gone from the page once edition mode ends. The warningShown() helper still
    // refers to it and must not be called from here on.
    conf()->setEditionMode(false);
    EXPECT_EQ(editPopupOf(*page), nullptr);
    emit conf()->highVoltageWarning(true); // no pop-up: nothing to show, nothing to crash
}

TEST_F(NxCalculPage, Screenshots)
{
    struct Shot {
        unsigned char subMenu;
        const char* name;
    };
    for (Shot s : {Shot{0, "conf_calcul_nominal.png"}, Shot{3, "conf_calcul_harmonic.png"},
                   Shot{4, "conf_calcul_template.png"}}) {
        showSubMenu(s.subMenu);
        conf()->setSelectedObjRow(1);
        const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_CALC, QString::fromLatin1(s.name));
        EXPECT_EQ(shot.size(), QSize(800, 480));
        // Leaving for another display means that each screen() call enters the calculation page
        // anew, with the sub-menu and row set just before.
        m_window->setDisplay(NxView::NxDisp::DISPLAY_CONF_GENERAL);
    }
    // The template view with a changed curve and the reset offered.
    withLive([](NxConf::NxConfiguration& c) {
        NxConf::NxMsvTemplateCurve curve = c.harmonic(false)->msvTemplateCurve();
        // Index 4 is the last point, 5 kHz, raised from its default of 20 V to 25 V so that the
        // curve differs from the defaults.
        curve.voltage[4] = 25;
        c.harmonic(false)->setMsvTemplateCurve(curve);
    });
    showSubMenu(4);
    screen(NxView::NxDisp::DISPLAY_CONF_CALC, QString());
    // The window created this page itself, so it is looked up by type to send it the delete
    // request.
    auto* page = m_window->findChild<NxDispConfCalcul*>();
    ASSERT_NE(page, nullptr);
    page->handleDeleteRequest(true);
    settle();
    const QImage shot = grab(*m_window).copy(0, 0, 800, 480);
    // The picture is written only when NX_VIEW_SHOTS names a directory. That directory must exist,
    // since save() does not create it.
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/conf_calcul_template_delete.png"));
}

} // namespace NxCalculPageTest
