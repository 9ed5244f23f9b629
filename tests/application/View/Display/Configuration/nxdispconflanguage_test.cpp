#include "Configuration/Sections/nxconflanguage.h"
#include "View/Display/Configuration/nxdispconflanguage.h"
#include "nxconfsystemtestsupport.h"

namespace NxLanguagePageTest {

using NxView::NxDisp::NxDispConfLanguage;
using NxView::NxWidget::NxRadioButton;

class NxLanguagePage : public NxConfSystemTest::NxConfSystemFixture {
protected:
    void SetUp() override
    {
        // Nine installed catalogues, before the settings list them.
        m_root.makeDir(QStringLiteral("/languages"));
        for (int i = 1; i <= 9; ++i)
            m_root.writeFile(QStringLiteral("/languages/nx_l%1.qm").arg(i), QByteArray());
        NxConf::NxConfLanguage::setCatalogueDirectory(m_root.host(QStringLiteral("/languages")));
        NxConfSystemFixture::SetUp();
    }
    void TearDown() override
    {
        NxConfSystemFixture::TearDown();
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
    }
    std::unique_ptr<NxDispConfLanguage> build()
    {
        showPage(NxCtx::CONFIG_SUBMODE_LANGUAGE, 0);
        auto page =
            std::make_unique<NxDispConfLanguage>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_LANGUAGE);
        page->show();
        settle();
        return page;
    }
    static QList<NxRadioButton*> radios(QWidget& page) { return page.findChildren<NxRadioButton*>(); }
    static std::vector<int> checkedOnes(QWidget& page)
    {
        std::vector<int> found;
        const QList<NxRadioButton*> all = radios(page);
        for (int i = 0; i < all.size(); ++i)
            if (checked(all.at(i)))
                found.push_back(i);
        return found;
    }
    static std::vector<int> focusedOnes(QWidget& page)
    {
        std::vector<int> found;
        const QList<NxRadioButton*> all = radios(page);
        for (int i = 0; i < all.size(); ++i)
            if (focusStyled(all.at(i)))
                found.push_back(i);
        return found;
    }
};

TEST_F(NxLanguagePage, NineLanguagesFillALineOfEightAndOneMore)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfLanguage"));
    const QList<NxRadioButton*> all = radios(*page);
    ASSERT_EQ(all.size(), 9);
    EXPECT_EQ(page->getLanguage(0), QStringLiteral("l1"));
    EXPECT_EQ(page->getLanguage(8), QStringLiteral("l9"));
    EXPECT_EQ(page->getLanguage(9), QString());
    EXPECT_EQ(page->getLanguage(-1), QString());
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(all.at(i)->y(), all.at(0)->y()) << i;
    EXPECT_GT(all.at(8)->y(), all.at(0)->y());
    EXPECT_EQ(all.at(8)->x(), all.at(0)->x()) << "the ninth starts the second line";
    EXPECT_EQ(checkedOnes(*page), (std::vector<int>{0}));

    select(2, 1);
    EXPECT_EQ(focusedOnes(*page), (std::vector<int>{8}));
    touch(all.at(3));
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{1, 4}})) << "another language, at the press";
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(softKeyIs(k, 0, false, false)) << k;
}

TEST_F(NxLanguagePage, AChoiceChecksOnlyThatLanguageAndTakesTheFocus)
{
    auto page = build();
    select(2, 1);
    enterKey();
    EXPECT_EQ(checkedOnes(*page), (std::vector<int>{8}));
    EXPECT_EQ(focusedOnes(*page), (std::vector<int>{8}));
    // A touch on the selected language at release chooses it, as enter does.
    select(1, 2);
    objects.clear();
    press(radios(*page).at(1));
    EXPECT_TRUE(objects.empty());
    lift(radios(*page).at(1));
    settle();
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(checkedOnes(*page), (std::vector<int>{1}));
    EXPECT_EQ(focusedOnes(*page), (std::vector<int>{1}));
}

TEST_F(NxLanguagePage, ALockedSetupShowsNoFocus)
{
    auto page = build();
    select(1, 3);
    EXPECT_EQ(focusedOnes(*page), (std::vector<int>{2}));
    setPassword(QStringLiteral("words"));
    EXPECT_TRUE(focusedOnes(*page).empty());
    select(1, 5);
    EXPECT_TRUE(focusedOnes(*page).empty());
}

} // namespace NxLanguagePageTest
