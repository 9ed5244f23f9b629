/*
 * Exercises the inrush set-up page: the texts of its filter, threshold and hysteresis rows, the
 * channel tags, the threshold editor and the soft keys. Each test starts with all three sensors
 * recognised; build() navigates to the page if needed, and setInrush() changes the live section
 * and lets the page follow. Selection, edition and recording state sit in the shared context, so
 * tests change them there and read the result from the widgets. Sensor status decides whether a
 * filter is valid, and the inrush recording status decides whether the page is locked.
 */
#include "Configuration/Sections/nxconfinrush.h"
#include "Context/Screen/nxcontexthome.h"
#include "View/Display/Configuration/nxdispconfinrush.h"
#include "nxconfcapturetestsupport.h"

namespace NxInrushPageTest {

using NxView::NxDisp::NxDispConfInrush;
using namespace NxConfCaptureTest;

class NxInrushPage : public NxConfCaptureFixture {
protected:
    void SetUp() override
    {
        NxConfCaptureFixture::SetUp();
        // With each sensor recognised at the start, a filter turns invalid only where a test takes
        // a sensor away.
        for (uint8_t c = 0; c < 3; ++c)
            setSensorStatus(c, NxConf::SENSOR_STATUS_KNOWN);
    }
    std::unique_ptr<NxDispConfInrush> build()
    {
        // Navigation is skipped when the history already ends in this context, so a test can
        // prepare its own history and selection before building. The null test covers an empty
        // history and has to come first. Only the context is compared, not the submode, so a test
        // coming from another set-up page must call showPage() itself.
        if (!m_mgr->getCurrentHistoryItem() || m_mgr->getCurrentHistoryItem()->getContext() != conf())
            showPage(NxCtx::CONFIG_SUBMODE_INRUSH, 0);
        auto page = std::make_unique<NxDispConfInrush>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_INRUSH);
        // A fixed size keeps the positions compared in the tests independent of the window system.
        page->resize(800, 405);
        page->show();
        settle();
        return page;
    }
    static void setInrush(std::function<void(NxConf::NxConfInrush*)> change)
    {
        withLive([&](NxConf::NxConfiguration& c) { change(c.inrush(false)); });
        settle();
    }
    static NxLineEditor* row(QWidget& page, int r) { return page.findChildren<NxLineEditor*>().at(r - 1); }
    static QList<NxChannelIndicator*> tags(QWidget& page) { return tagsOf(page); }
    // Hidden tags are reported as "-" instead of being left out, so a test also sees the place of
    // the shown one: filter A2 gives "-", "-", "2".
    static QStringList shownTags(QWidget& page)
    {
        QStringList out;
        for (NxChannelIndicator* t : tags(page))
            out << (t->isVisibleTo(&page) ? t->getText() : QStringLiteral("-"));
        return out;
    }
    // Goes in two steps, from the slot to its palette index and from there to the colour.
    static QColor colorOf(NxConf::NxColorIndex slot) { return NxConf::COLOR_MAP[paletteOf(slot)]; }
};

TEST_F(NxInrushPage, TheFilterShowsItsTextItsValidityAndItsTags)
{
    struct Case {
        int filter;
        int missing; // channel whose sensor is not recognised, -1 none
        const char* text;
        bool valid;
        QStringList tags;
    };
    // Filter 4 uses all three channels and is invalid as soon as one sensor is missing. Filters 1
    // to 3 depend on their own channel: with sensor 0 missing, A1 is invalid but A3 remains valid.
    const Case cases[] = {
        {4, 1, "3A", false, {"1", "2", "3"}}, {4, -1, "3A", true, {"1", "2", "3"}}, {2, -1, "A2", true, {"-", "-", "2"}},
        {2, 1, "A2", false, {"-", "-", "2"}}, {3, 0, "A3", true, {"-", "-", "3"}},  {1, 0, "A1", false, {"-", "-", "1"}},
    };
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfInrush"));
    for (Case const& c : cases) {
        for (uint8_t ch = 0; ch < 3; ++ch)
            setSensorStatus(ch, ch == c.missing ? NxConf::SENSOR_STATUS_NONE : NxConf::SENSOR_STATUS_KNOWN);
        // The validity is taken with the filter: set another value first.
        setInrush([&](NxConf::NxConfInrush* s) {
            // The detour goes through 1, or through 2 when the case itself wants 1, so the second
            // call is a real change in each case.
            s->setCurrentFilter(NxConf::CurrentFilter(c.filter == 1 ? 2 : 1));
            s->setCurrentFilter(NxConf::CurrentFilter(c.filter));
        });
        EXPECT_EQ(row(*page, 1)->text(), QString::fromLatin1(c.text)) << c.filter;
        EXPECT_EQ(valid(row(*page, 1)), c.valid) << c.filter << " missing " << c.missing;
        EXPECT_EQ(shownTags(*page), c.tags) << c.filter;
    }
}

TEST_F(NxInrushPage, ASingleTagStandsRightmostInItsChannelsColour)
{
    setInrush([](NxConf::NxConfInrush* s) { s->setCurrentFilter(NxConf::CURRENT_FILTER_A2); });
    auto page = build();
    const QList<NxChannelIndicator*> t = tags(*page);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t.at(2)->getColor(), colorOf(NxConf::COLOR_INDEX_A2));
    // If the two slots had the same colour, the check above could not tell which one the tag uses.
    EXPECT_NE(colorOf(NxConf::COLOR_INDEX_A2), colorOf(NxConf::COLOR_INDEX_V2)) << "a current slot, not a voltage one";
    // Hidden tags keep their room: the shown one is the last, just left of the value.
    EXPECT_GT(t.at(2)->x(), t.at(1)->x());
    EXPECT_GT(t.at(1)->x(), t.at(0)->x());
    // The tag's right edge and the editor's left edge are both mapped to page coordinates, since
    // the two widgets need not share a parent. The gap may be 0 to 20 pixels.
    const int tagRight = t.at(2)->mapTo(page.get(), QPoint(t.at(2)->width(), 0)).x();
    const int editorLeft = row(*page, 2)->mapTo(page.get(), QPoint(0, 0)).x();
    EXPECT_GE(editorLeft - tagRight, 0);
    EXPECT_LE(editorLeft - tagRight, 20);
}

TEST_F(NxInrushPage, ThresholdAndHysteresisTexts)
{
    struct Case {
        unsigned short value;
        NxConf::MeasurementUnit unit;
        const char* text;
    };
    // The plain ampere is padded to the width of the two-letter units, hence two blanks in "5  A"
    // but one in "100 mA".
    const Case cases[] = {{5, NxConf::MEASUREMENT_UNIT_A, "5  A"},
                          {100, NxConf::MEASUREMENT_UNIT_MA, "100 mA"},
                          {9999, NxConf::MEASUREMENT_UNIT_MA, "9999 mA"},
                          {9999, NxConf::MEASUREMENT_UNIT_A, "9999  A"},
                          {9999, NxConf::MEASUREMENT_UNIT_KA, "9999 kA"}};
    auto page = build();
    for (Case const& c : cases) {
        setInrush([&](NxConf::NxConfInrush* s) { s->setThreshold(c.value, c.unit); });
        EXPECT_EQ(row(*page, 2)->text(), QString::fromLatin1(c.text)) << c.value;
    }
    // The first number is the enum value, not the percentage: 8 stands for 100%, 1 for 0% and 5
    // for 10%.
    const std::pair<int, const char*> hysteresis[] = {{8, "100%"}, {1, "0%"}, {5, "10%"}};
    for (auto const& h : hysteresis) {
        setInrush([&](NxConf::NxConfInrush* s) { s->setHysteresis(NxConf::CurrentHysteresis(h.first)); });
        EXPECT_EQ(row(*page, 3)->text(), QString::fromLatin1(h.second));
    }
    // Out of the tables: nothing read beyond them.
    page->updateThreshold(12, NxConf::NxMeasurementUnit(NxConf::MeasurementUnit(40)));
    EXPECT_EQ(row(*page, 2)->text(), QStringLiteral("12 "));
    // Each row has its own fallback: an unknown unit leaves the number and a blank, an unknown
    // hysteresis an empty text, and an unknown filter shows A1.
    page->updateHysteresis(NxConf::NxCurrentHysteresis(NxConf::CurrentHysteresis(-3)));
    EXPECT_EQ(row(*page, 3)->text(), QString());
    page->updateCurrentFilter(NxConf::NxCurrentFilter(NxConf::CurrentFilter(9)));
    EXPECT_EQ(row(*page, 1)->text(), QStringLiteral("A1"));
}

TEST_F(NxInrushPage, OnlyAnInrushRecordingLocksThePage)
{
    // This filter shows all three tags, so the colour checks below cover visible ones.
    setInrush([](NxConf::NxConfInrush* s) { s->setCurrentFilter(NxConf::CURRENT_FILTER_AN); });
    auto page = build();
    conf()->setSelectedObjRow(1);
    // The row is stored in the context before the signal goes out, because the signal itself
    // carries only zeros.
    emit conf()->newObjectSelected(0, 0);
    ASSERT_TRUE(lit(row(*page, 1)));

    setStatus(Recording::Monitor, NxCtx::RECORDING_IN_PROGRESS);
    setStatus(Recording::Trend, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_FALSE(row(*page, 1)->isDisabled()) << "another kind of recording";
    EXPECT_TRUE(lit(row(*page, 1)));
    // Both other recordings end first, so the lock checked next can come only from the inrush one.
    setStatus(Recording::Monitor, NxCtx::RECORDING_IDLE);
    setStatus(Recording::Trend, NxCtx::RECORDING_IDLE);

    // Standby is enough to lock the page; the recording need not be in progress yet.
    setStatus(Recording::Inrush, NxCtx::RECORDING_STANDBY);
    const QColor grey = Nx::NxLocator<NxView::NxUiColors>::get().getDisabled();
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(row(*page, r)->isDisabled()) << r;
    EXPECT_FALSE(lit(row(*page, 1))) << "no highlight while it runs";
    for (NxChannelIndicator* t : tags(*page))
        EXPECT_EQ(t->getColor(), grey) << t->getText().toStdString();
    const auto labels = page->findChildren<NxButton*>(QString(), Qt::FindChildrenRecursively);
    // The label is found by its text, so the check does not depend on the order of the buttons.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](NxButton* b) {
        return b->text() == QStringLiteral("Triggering filter") && b->isDisabled();
    }));

    setStatus(Recording::Inrush, NxCtx::RECORDING_IDLE);
    EXPECT_FALSE(row(*page, 1)->isDisabled());
    // The highlight returns without a new selection, so the lock must have left the selected row
    // alone.
    EXPECT_TRUE(lit(row(*page, 1)));
    EXPECT_EQ(tags(*page).at(0)->getColor(), colorOf(NxConf::COLOR_INDEX_A1));
}

TEST_F(NxInrushPage, ACurrentColourRepaintsItsTagAndAVoltageColourNothing)
{
    setInrush([](NxConf::NxConfInrush* s) { s->setCurrentFilter(NxConf::CURRENT_FILTER_AN); });
    auto page = build();
    const QColor before1 = tags(*page).at(0)->getColor();
    const QColor before2 = tags(*page).at(1)->getColor();
    // The remainder keeps the shifted index inside the palette.
    const uint8_t voltage = uint8_t((paletteOf(NxConf::COLOR_INDEX_V1) + 5) % NxConf::PALETTE_SIZE);
    withLive([&](NxConf::NxConfiguration& c) { c.colors(false)->setDayColor(NxConf::COLOR_INDEX_V1, voltage); });
    settle();
    EXPECT_EQ(tags(*page).at(0)->getColor(), before1) << "slot 0 is a voltage";
    const uint8_t current = uint8_t((paletteOf(NxConf::COLOR_INDEX_A1) + 3) % NxConf::PALETTE_SIZE);
    withLive([&](NxConf::NxConfiguration& c) { c.colors(false)->setDayColor(NxConf::COLOR_INDEX_A1, current); });
    settle();
    EXPECT_EQ(tags(*page).at(0)->getColor(), NxConf::COLOR_MAP[current]);
    // The neighbouring tag keeps its colour, so the change was applied to one slot and not to the
    // whole row.
    EXPECT_EQ(tags(*page).at(1)->getColor(), before2);
}

TEST_F(NxInrushPage, TheThresholdPopUpCarriesThePageTitleAlone)
{
    auto page = build();
    conf()->setSelectedObjRow(2);
    emit conf()->newObjectSelected(0, 0);
    enter();
    NxView::NxWidget::NxEditPopup* popup = editPopupOf(*page);
    ASSERT_NE(popup, nullptr) << "enter on the threshold opens the editor";
    EXPECT_EQ(popupTitle(popup), QStringLiteral("INRUSH MODE"));
    auto* fields = qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(popup->insidePopupWidget());
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fieldWidths(fields).size(), 5);
    // Four digit fields of equal width, then a wider one for the unit.
    EXPECT_EQ(fieldWidths(fields), expectedFieldWidths({20, 20, 20, 20, 50}));
    // Soft keys 0 and 1 keep their icons, the rest are blank.
    EXPECT_EQ(softKeyShot(0), referenceKey(0, 207, true, true));
    EXPECT_EQ(softKeyShot(2), referenceKey(2, 0, false, false));

    // Raise the first digit and store: the row follows the setting.
    up();
    // The first digit is the thousands: raising it turns 0005 into 1005, and this second enter
    // stores the value and closes the editor.
    enter();
    EXPECT_EQ(editPopupOf(*page), nullptr);
    EXPECT_EQ(row(*page, 2)->text(), QStringLiteral("1005  A"));

    // Built while the context edits, the page reopens its editor.
    enter();
    auto again = build();
    EXPECT_NE(editPopupOf(*again), nullptr);
    back();
}

TEST_F(NxInrushPage, TheSelectionStartsOverOnlyWhenComingFromElsewhere)
{
    m_mgr->appendToHistory(m_mgr->contextHome(), QVariant(), 0, false);
    showPage(NxCtx::CONFIG_SUBMODE_INRUSH, 0);
    // The selection is set after navigating, so what resets it below is the building of the page.
    // Row 3 and column 2 differ from the reset values 1 and 0.
    conf()->setSelectedObjRow(3);
    conf()->setSelectedObjColumn(2);
    // The page is dropped at once; its effect is read from the context, which outlives it.
    build();
    EXPECT_EQ(conf()->selectedObjRow(), 1);
    EXPECT_EQ(conf()->selectedObjColumn(), 0);

    // An emptied history, then two set-up pages in a row: now the previous entry is a set-up page
    // and the selection must be kept.
    m_mgr->clearHistory();
    showPage(NxCtx::CONFIG_SUBMODE_GENERAL, 0);
    showPage(NxCtx::CONFIG_SUBMODE_INRUSH, 0);
    conf()->setSelectedObjRow(3);
    conf()->setSelectedObjColumn(2);
    build();
    EXPECT_EQ(conf()->selectedObjRow(), 3) << "from another set-up page";
    EXPECT_EQ(conf()->selectedObjColumn(), 2);
}

TEST_F(NxInrushPage, SoftKeysOfferTheTriggerAndTheQuickStart)
{
    auto page = build();
    EXPECT_EQ(softKeyShot(0), referenceKey(0, 207, true, true));
    EXPECT_EQ(softKeyShot(1), referenceKey(1, 181, true, false));
    // Keys 2 to 7 match a reference key with both flags off.
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(softKeyShot(i), referenceKey(i, 0, false, false)) << i;
}

TEST_F(NxInrushPage, Screenshot)
{
    // One missing sensor is enough to make the three-channel filter invalid. It is removed before
    // the filter is set, because the page takes the validity along with the filter.
    setSensorStatus(1, NxConf::SENSOR_STATUS_NONE);
    setInrush([](NxConf::NxConfInrush* s) {
        s->setCurrentFilter(NxConf::CURRENT_FILTER_AN);
        s->setThreshold(100, NxConf::MEASUREMENT_UNIT_MA);
    });
    showPage(NxCtx::CONFIG_SUBMODE_INRUSH, 0);
    const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_INRUSH, QStringLiteral("conf_inrush_invalid.png"));
    EXPECT_EQ(shot.size(), QSize(800, 480));
}

} // namespace NxInrushPageTest
