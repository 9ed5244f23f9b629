#include "View/Widget/nxcampaigneditor.h"
#include "View/Widget/nxcampaigneditorphoto.h"
#include "View/Widget/nxcampaigneditortransient.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxtexticonbutton.h"
#include "nxeditortestsupport.h"
#include "nxviewtestsupport.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace NxView::NxWidget;

namespace {

class NxCampaignEditorTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        m_row = std::make_unique<NxCampaignEditor>(nullptr);
        m_row->resize(800, 50);
        m_row->setName(QStringLiteral("TREND01"));
        m_row->setStart(QStringLiteral("2026-12-01"), QStringLiteral("08:00:00"));
        m_row->setStop(QStringLiteral("2026-12-02"), QStringLiteral("08:00:00"));
        m_row->show();
    }
    void TearDown() override
    {
        m_row.reset();
        NxThemeFixture::TearDown();
    }
    // The labels of the row frame, left to right.
    QList<QLabel*> labels() const
    {
        QList<QLabel*> list = m_row->findChild<QFrame*>(QStringLiteral("CampaignFrame"))->findChildren<QLabel*>();
        std::sort(list.begin(), list.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        return list;
    }
    QLabel* stopLabel() const { return labels().at(4); }
    QLabel* endMarker() const { return labels().at(5); }
    QLabel* syncLabel() const { return labels().at(1); }

    std::unique_ptr<NxCampaignEditor> m_row;
};

} // namespace

TEST_F(NxCampaignEditorTest, RowShowsItsTexts)
{
    const QList<QLabel*> l = labels();
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0]->text(), QStringLiteral("TREND01"));
    EXPECT_EQ(l[2]->text(), QStringLiteral("2026-12-01  08:00:00"));
    EXPECT_EQ(l[3]->text(), QStringLiteral(">"));
    EXPECT_EQ(l[4]->text(), QStringLiteral("2026-12-02  08:00:00"));
    EXPECT_EQ(l[5]->text(), QString());
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*l[4]), NxView::RED), 0);
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*l[4]), NxView::BLACK), 20);
}

TEST_F(NxCampaignEditorTest, MemoryFullShowsTheStopInErrorColourWithItsNumber)
{
    m_row->setAbort(NxConf::STOP_TYPE_MEMORY_FULL);
    EXPECT_EQ(stopLabel()->text(), QStringLiteral("2026-12-02  08:00:00"));
    EXPECT_EQ(endMarker()->text(), QStringLiteral("<sup>3"));
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*stopLabel()), NxView::RED), 20);
    EXPECT_GT(NxEditorTest::countReddish(NxEditorTest::shot(*endMarker())), 3);
    m_row->setHighlight(true);
    EXPECT_TRUE(m_row->enterButton()->isVisible());
}

TEST_F(NxCampaignEditorTest, ErrorStopShowsErrorAndOpensAsAnyOther)
{
    m_row->setAbort(NxConf::STOP_TYPE_ERROR);
    EXPECT_FALSE(m_row->enterButton()->isVisible());
    m_row->setHighlight(true);
    EXPECT_EQ(stopLabel()->text(), QStringLiteral("Error"));
    EXPECT_EQ(endMarker()->text(), QStringLiteral("<sup>4"));
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*stopLabel()), NxView::RED), 20);
    // Cut short by a crash or a power cut, it still opens: the enter button is there.
    EXPECT_TRUE(m_row->enterButton()->isVisible());
}

TEST_F(NxCampaignEditorTest, OnlyNormalEndsShowInProgress)
{
    m_row->setState(true);
    struct Case {
        NxConf::StopType type;
        bool inProgress;
    };
    for (const Case c : {Case{NxConf::STOP_TYPE_MANUAL, true}, Case{NxConf::STOP_TYPE_DATE_REACHED, true},
                         Case{NxConf::STOP_TYPE_NONE, false}, Case{NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN, false},
                         Case{NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN, false}}) {
        m_row->setAbort(c.type);
        EXPECT_EQ(stopLabel()->text() == QStringLiteral("In progress..."), c.inProgress) << int(c.type);
    }
}

TEST_F(NxCampaignEditorTest, HighlightShowsTheEnterButtonAndKeepsTheWidth)
{
    auto* frame = m_row->findChild<QFrame*>(QStringLiteral("CampaignFrame"));
    const QRect before = frame->geometry();
    EXPECT_FALSE(m_row->enterButton()->isVisible());
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*m_row), NxView::YELLOW), 0);
    m_row->setHighlight(true);
    EXPECT_TRUE(m_row->enterButton()->isVisible());
    EXPECT_GE(m_row->enterButton()->x(), frame->geometry().right());
    EXPECT_EQ(frame->geometry(), before);
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*m_row), NxView::YELLOW), 10000);
    m_row->setHighlight(false);
    EXPECT_FALSE(m_row->enterButton()->isVisible());
}

TEST_F(NxCampaignEditorTest, StartSynchronisationIcon)
{
    struct Case {
        NxConf::TimeSynchroSrc source;
        NxConf::TimeSynchroState state;
        int icon;
    };
    const Case cases[] = {{NxConf::TIME_SYNCHRO_SRC_NTP, NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED, 225},
                          {NxConf::TIME_SYNCHRO_SRC_GPS, NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED, 220},
                          {NxConf::TIME_SYNCHRO_SRC_MANUAL, NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED, 0},
                          {NxConf::TIME_SYNCHRO_SRC_GPS, NxConf::TIME_SYNCHRO_STATE_UNSYNCHRONIZED, 0}};
    for (const Case& c : cases) {
        m_row->setStartTimeSyncPixmap(c.source, c.state);
        const QPixmap shown = syncLabel()->pixmap(Qt::ReturnByValue);
        if (c.icon == 0)
            EXPECT_TRUE(shown.isNull());
        else
            EXPECT_EQ(NxEditorTest::asArgb(shown), NxEditorTest::iconImage(c.icon));
    }
}

TEST_F(NxCampaignEditorTest, OnlyTheLeftButtonIsReported)
{
    QSignalSpy pressed(m_row.get(), &NxCampaignEditorBase::pressed);
    QSignalSpy released(m_row.get(), &NxCampaignEditorBase::released);
    QTest::mouseClick(m_row.get(), Qt::RightButton, Qt::NoModifier, QPoint(5, 25));
    EXPECT_EQ(pressed.count() + released.count(), 0);
    QTest::mouseClick(m_row.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 25));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(NxCampaignEditorTest, RowsAreBuiltHiddenAtFiftyPixels)
{
    NxCampaignEditor row(nullptr);
    NxCampaignEditorTransient transient(nullptr);
    NxCampaignEditorPhoto photo(nullptr);
    for (QWidget* w : {static_cast<QWidget*>(&row), static_cast<QWidget*>(&transient), static_cast<QWidget*>(&photo)}) {
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(w->height(), 50);
        EXPECT_TRUE(w->sizePolicy().retainSizeWhenHidden());
    }
}

TEST_F(NxCampaignEditorTest, TransientRowShowsItsEnterButtonWhenHighlighted)
{
    NxCampaignEditorTransient row(nullptr);
    row.resize(800, 50);
    row.setIconText(QStringLiteral("2026-12-01 08:00:00.120"), 267);
    row.show();
    EXPECT_EQ(row.label()->text(), QStringLiteral("2026-12-01 08:00:00.120"));
    EXPECT_FALSE(row.enterButton()->isVisible());
    row.setHighlight(true);
    EXPECT_TRUE(row.enterButton()->isVisible());
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*row.label()), NxView::YELLOW), 500);
}

TEST_F(NxCampaignEditorTest, PhotoRowShowsDateTimeAndForwardsPresses)
{
    NxCampaignEditorPhoto row(nullptr);
    row.resize(800, 50);
    row.setDateTime(QStringLiteral("2026-12-17"), QStringLiteral("09h26m53s"));
    row.setIconId(196);
    row.show();
    auto* button = row.findChild<NxTextIconButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("2026-12-17  09h26m53s"));
    EXPECT_EQ(button->iconId(), 196);
    QSignalSpy pressed(&row, &NxCampaignEditorBase::pressed);
    QSignalSpy released(&row, &NxCampaignEditorBase::released);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 0) << "releases on the button are not forwarded";
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(row.enterButton()->isVisible());
    row.setHighlight(true);
    EXPECT_TRUE(row.enterButton()->isVisible());
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(row), NxView::YELLOW), 5000);
}
