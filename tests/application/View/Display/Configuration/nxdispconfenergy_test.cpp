/*
 * Drives the energy tariff page against a live configuration and reads back its three rows, its
 * edit pop-up and the soft keys. A test builds the page, changes settings, counting state or
 * edition mode through the fixture, then finds widgets by a row number that starts at 1. Where a
 * test needs a value outside the usual settings, such as a sixth unit or a symbol with a blank, it
 * calls the page's own update methods. Selection and edition mode live in the shared context, so a
 * test sets them there, before building when the page must start with them.
 */
#include "View/Display/Configuration/nxdispconfenergy.h"
#include "View/Widget/nxtitle.h"
#include "nxconfenergytestsupport.h"

namespace NxEnergyTariffPageTest {

using NxView::NxDisp::NxDispConfEnergy;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

class NxEnergyTariffPage : public NxConfEnergyTest::NxConfEnergyFixture {
protected:
    // The energy group is shown before the page is constructed, so the page starts from the right
    // context. The caller owns the page, and two pages may exist side by side, as the rebuild
    // tests do.
    std::unique_ptr<NxDispConfEnergy> build()
    {
        showGroup(NxCtx::CONFIG_SUBMODE_ENERGY, 0);
        auto page =
            std::make_unique<NxDispConfEnergy>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_ENERGY);
        page->show();
        settle();
        return page;
    }
    // Relies on the order in which the editors are found: row 1 is the unit, 2 the currency, 3 the
    // base tariff. The row must exist, because at() does not accept an index out of range.
    static NxLineEditor* editor(NxDispConfEnergy& page, int row) { return page.findChildren<NxLineEditor*>().at(row - 1); }
    // The search also returns buttons that sit inside the editors. Those with an editor as direct
    // parent are dropped, and so is anything with a text of three characters or fewer. "Base
    // tariff (kWh-1)" passes with 19 characters; a row label of three would be skipped and shift
    // the rows after it.
    static NxButton* label(NxDispConfEnergy& page, int row)
    {
        QList<NxButton*> labels;
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->parent() && !qobject_cast<NxLineEditor*>(b->parent()) && b->text().size() > 3)
                labels << b;
        return labels.at(row - 1);
    }
};

TEST_F(NxEnergyTariffPage, UnitsShowTheirFixedTexts)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfEnergy"));
    ASSERT_EQ(page->findChildren<NxLineEditor*>().size(), 3);
    EXPECT_EQ(editor(*page, 1)->size(), QSize(270, 50));
    EXPECT_EQ(label(*page, 3)->text(), QStringLiteral("Base tariff (kWh-1)"));
    const char* texts[] = {"Wh", "Joule", "toe (nuclear)", "toe (non-nuclear)", "BTU"};
    // Units count from 1 and the table from 0, so unit 3 is compared with texts[2], "toe
    // (nuclear)".
    for (int unit = 1; unit <= 5; ++unit) {
        changeEnergy([&](NxConf::NxConfEnergy& e) {
            EXPECT_EQ(e.setEnergyUnit(NxConf::NxEnergyUnit(NxConf::EnergyUnit(unit))), 0);
        });
        EXPECT_EQ(editor(*page, 1)->text(), QString::fromLatin1(texts[unit - 1])) << unit;
    }
    // One past the five known units, handed straight to the page: it falls back to dashes instead
    // of keeping "BTU".
    page->updateEnergyUnit(NxConf::NxEnergyUnit(NxConf::EnergyUnit(6)));
    EXPECT_EQ(editor(*page, 1)->text(), QStringLiteral("---"));
}

TEST_F(NxEnergyTariffPage, CurrencyLosesItsBlanksOnScreenOnlyAndTariffsShowFourDecimals)
{
    auto page = build();
    changeEnergy([](NxConf::NxConfEnergy& e) { EXPECT_EQ(e.setCurrency(QStringLiteral("EUR")), 0); });
    EXPECT_EQ(editor(*page, 2)->text(), QStringLiteral("EUR"));
    // The settings refuse a blank, but whatever arrives is shown without one and kept as it is.
    QString symbol = QStringLiteral("E U");
    page->updateCurrency(symbol);
    EXPECT_EQ(editor(*page, 2)->text(), QStringLiteral("EU"));
    EXPECT_EQ(symbol, QStringLiteral("E U"));
    // Reads the stored setting back to show that the page's update wrote nothing into it.
    withLive([](NxConf::NxConfiguration& c) { EXPECT_EQ(c.energy(false)->currency(), QStringLiteral("EUR")); });

    struct Case {
        double tariff;
        const char* text;
    };
    // The order matters at the end: 0.15 comes last, and the refused tariff below must leave
    // exactly that text in place.
    for (Case c : {Case{12, "12.0000"}, Case{0, "0.0000"}, Case{9999.9999, "9999.9999"}, Case{0.15, "0.1500"}}) {
        changeEnergy([&](NxConf::NxConfEnergy& e) { EXPECT_EQ(e.setBaseTariff(c.tariff), 0); });
        EXPECT_EQ(editor(*page, 3)->text(), QString::fromLatin1(c.text)) << c.tariff;
    }
    // A non-zero result means refusal. 9999.9999 was accepted above, 10000 is not.
    changeEnergy([](NxConf::NxConfEnergy& e) { EXPECT_NE(e.setBaseTariff(10000), 0); });
    EXPECT_EQ(editor(*page, 3)->text(), QStringLiteral("0.1500")) << "a refused tariff never reaches the page";
}

TEST_F(NxEnergyTariffPage, CountingLocksCurrencyAndTariffButKeepsTheSelection)
{
    conf()->setSelectedObjRow(2);
    auto page = build();
    // Without this starting point the pixel comparison below would also pass on a page that never
    // highlights anything.
    ASSERT_TRUE(lit(editor(*page, 2)));
    // The page itself never moves the selection off a row it locks.
    page->manageEnergyInProgress(true);
    EXPECT_EQ(conf()->selectedObjRow(), 2);
    EXPECT_TRUE(editor(*page, 2)->isDisabled());
    const QPoint corner(3, 3);
    EXPECT_EQ(grab(*editor(*page, 2)->label()).pixelColor(corner), grab(*editor(*page, 3)->label()).pixelColor(corner))
        << "a locked selected row shows like a locked unselected one";
    // The direct lock is lifted first, so that the locks checked next can come only from the
    // counting state.
    page->manageEnergyInProgress(false);
    setCounting(NxCtx::COUNTING_RUNNING);
    for (int r : {2, 3}) {
        EXPECT_TRUE(editor(*page, r)->isDisabled()) << r;
        EXPECT_TRUE(label(*page, r)->isDisabled()) << r;
    }
    EXPECT_FALSE(editor(*page, 1)->isDisabled());
    EXPECT_FALSE(label(*page, 1)->isDisabled());

    setCounting(NxCtx::COUNTING_PAUSED);
    EXPECT_TRUE(editor(*page, 3)->isDisabled()) << "a pause still counts";
    setCounting(NxCtx::COUNTING_IDLE);
    EXPECT_FALSE(editor(*page, 3)->isDisabled());

    // Built while counting runs: locked from the start.
    setCounting(NxCtx::COUNTING_RUNNING);
    auto locked = build();
    EXPECT_TRUE(editor(*locked, 2)->isDisabled());
    EXPECT_FALSE(editor(*locked, 1)->isDisabled());
    setCounting(NxCtx::COUNTING_IDLE);
}

TEST_F(NxEnergyTariffPage, CurrencyPopUpHasNarrowFieldsAndCharacterSetKeysAndReopensOnRebuild)
{
    conf()->setSelectedObjRow(2);
    auto page = build();
    expectSoftKeys({{0, 141, true}, {1, 36, false}, {2, 0, false}, {3, 0, false}, {4, 0, false}, {5, 0, false},
                    {6, 0, false}, {7, 0, false}});
    // The fields are filled before edition mode is switched on, because that switch opens the
    // pop-up.
    fillPopUp({"E", "U", "R"});
    conf()->popUpValue()->setSelectedMenu(1);
    conf()->setEditionMode(true);
    auto* popup = editPopupOf(*page);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(fieldWidths(popup, 3), (QVector<int>{35, 35, 35}));
    bool titled = false;
    // One matching title among all those found in the pop-up is enough.
    for (auto* t : popup->findChildren<NxView::NxWidget::NxTitle*>())
        titled = titled || t->titleText() == QStringLiteral("ENERGY BASIC TARIFF \u2013 Currency");
    EXPECT_TRUE(titled);
    page->updateMenuButtons();
    expectSoftKeys({{0, 123, false}, {1, 82, true}, {2, 59, false}, {3, 0, false}, {4, 0, false}, {5, 0, false},
                    {6, 63, false}, {7, 19, false}});

    // The last flag of each expected key follows the selected menu: key 1 carried it above, key 2
    // carries it after this call.
    conf()->popUpValue()->setSelectedMenu(2);
    // Edition mode is still on here, so the new page must open a pop-up of its own during
    // construction.
    auto rebuilt = build();
    auto* again = editPopupOf(*rebuilt);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(fieldWidths(again, 3), (QVector<int>{35, 35, 35}));
    expectSoftKeys({{0, 123, false}, {1, 82, false}, {2, 59, true}, {6, 63, false}, {7, 19, false}});
    conf()->setEditionMode(false);
    EXPECT_EQ(editPopupOf(*rebuilt), nullptr);
}

TEST_F(NxEnergyTariffPage, TariffPopUpKeepsTheLastFieldDefaultAndBlanksTheKeys)
{
    conf()->setSelectedObjRow(3);
    auto page = build();
    // Nine one-character fields, the decimal point among them, spell 0012.1223, and the tenth
    // holds the unit.
    fillPopUp({"0", "0", "1", "2", ".", "1", "2", "2", "3", "kWh"});
    conf()->setEditionMode(true);
    auto* popup = editPopupOf(*page);
    ASSERT_NE(popup, nullptr);
    const QVector<int> widths = fieldWidths(popup, 10);
    ASSERT_EQ(widths.size(), 10);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(widths.at(i), 20) << i;
    EXPECT_EQ(widths.at(9), 60) << "the unit keeps its field";
    page->updateMenuButtons();
    // These are the keys that carried something in the currency pop-up; here each is empty and
    // disabled.
    expectSoftKeys({{0, 0, false}, {1, 0, false}, {2, 0, false}, {6, 0, false}, {7, 0, false}});
    conf()->setEditionMode(false);
}

TEST_F(NxEnergyTariffPage, TouchesAndArrowsBecomeObjectsAndKeys)
{
    auto page = build();
    select(1);
    touch(label(*page, 3));
    touch(editor(*page, 2)->label());
    // The second number tells what was touched: 1 for the label, 2 for the editor's value.
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{3, 1}, {2, 2}}));
    touch(editor(*page, 1)->leftButton());
    touch(editor(*page, 1)->rightButton());
    touch(editor(*page, 3)->enterButton());
    // Each touch yields a code followed by its negative, so three touches give six entries in
    // touch order.
    EXPECT_EQ(keys, (std::vector<int>{17, -17, 18, -18, 20, -20}));
}

TEST_F(NxEnergyTariffPage, Screenshots)
{
    showGroup(NxCtx::CONFIG_SUBMODE_ENERGY, 0);
    conf()->setSelectedObjRow(3);
    changeEnergy([](NxConf::NxConfEnergy& e) { e.setCurrency(QStringLiteral("EUR")); });
    EXPECT_EQ(screen(NxView::NxDisp::DISPLAY_CONF_ENERGY, QStringLiteral("conf_energy.png")).size(), QSize(800, 480));
    conf()->setSelectedObjRow(2);
    // The blank in the middle field puts an empty position into the picture.
    fillPopUp({"E", " ", "U"});
    conf()->setEditionMode(true);
    EXPECT_EQ(screen(NxView::NxDisp::DISPLAY_CONF_ENERGY, QStringLiteral("conf_energy_currency.png")).size(),
              QSize(800, 480));
    conf()->setEditionMode(false);
}

} // namespace NxEnergyTariffPageTest
