/*
 * Checks the cursor pane and the two frequency panes on their own, by calling updateValues() and
 * updateSignage() directly with a mode, a container and a filter. The fixture fills the container
 * with numbers that encode quantity, phase and bin, so a pane that reads the wrong record shows a
 * recognisably wrong value. The cursor position lives in the harmonic context and is moved by key
 * signals. The cursor pane learns a new position at once, but its labels wait for the next
 * updateValues() call.
 */
#include "Container/Signage/nxcontsig.h"
#include "View/Display/Harmonic/nxdispmsvcursorvalues.h"
#include "View/Display/Harmonic/nxdispmsvvalues.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxuicolors.h"
#include "nxmsvtestsupport.h"
#include "nxtextroomtestsupport.h"

#include <QTest>

#include <vector>

using NxView::NxDisp::NxDispMsvCursorValues;
using NxView::NxDisp::NxDispMsvValues;

namespace {

class NxDispMsvPanesTest : public NxMsvTest::MsvFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the records filled below belong to the fixture's container.
        NxMsvTest::MsvFixture::SetUp();
        // A distinct level and maximum in every record at bins 0 and 40.
        for (int phase = 0; phase < 3; ++phase) {
            const auto p = NxContainer::ChannelIndex(phase);
            for (int bin : {0, 40}) {
                // V levels are 10 * phase + 1 + bin, the maximum is one more, and U adds 100.
                // Phase index 2 at bin 40 thus gives 61 and 62 for V, 161 and 162 for U.
                m_msv->vbin(p)->bin[bin] = float(10 * phase + 1 + bin);
                m_msv->vbin(p)->binMax[bin] = float(10 * phase + 2 + bin);
                m_msv->ubin(p)->bin[bin] = float(100 + 10 * phase + 1 + bin);
                m_msv->ubin(p)->binMax[bin] = float(100 + 10 * phase + 2 + bin);
            }
            *m_msv->vms1(p) = {float(phase + 1), 0.0f, float(phase + 1.5)};
            *m_msv->vms2(p) = {float(phase + 11), 0.0f, float(phase + 11.5)};
            *m_msv->ums1(p) = {float(phase + 21), 0.0f, float(phase + 21.5)};
            *m_msv->ums2(p) = {float(phase + 31), 0.0f, float(phase + 31.5)};
        }
    }
    // With the arrow keys, as the user would.
    void moveCursorTo(int bin)
    {
        // One press and release pair moves the cursor by one bin, and at most one of the two loops
        // has work to do. The target must be a bin the cursor can reach, otherwise the loop would
        // not end.
        while (m_harm->cursorMsv()->position() < bin) {
            emit m_keyboard->rightKeyPressed();
            emit m_keyboard->rightKeyReleased();
        }
        while (m_harm->cursorMsv()->position() > bin) {
            emit m_keyboard->leftKeyPressed();
            emit m_keyboard->leftKeyReleased();
        }
    }
};

TEST_F(NxDispMsvPanesTest, CursorPaneReadsTheBinUnderTheCursor)
{
    NxDispMsvCursorValues pane(m_harm);
    EXPECT_EQ(pane.size(), QSize(800, 45));
    // Shown before the updates because updateValues() leaves a hidden cursor pane as it is.
    pane.show();
    EXPECT_EQ(pane.frequencyLabel()->text(), QStringLiteral("---- Hz"));
    struct Case {
        int bin;
        NxCtx::NxHarmonicSubMode mode;
        Nx::FilterMode filter;
        double hz;
        double level;
        double maximum;
    };
    // Bin 40 at 5 Hz per bin is 200 Hz. L3 on U reads 100 + 20 + 1 + 40 = 161. The last row shows
    // that FILTER_N reads the record of phase 1, 100 + 0 + 1 + 40 = 141.
    const Case cases[] = {
        {0, NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1, 0.0, 1.0, 2.0},
        {40, NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1, 200.0, 41.0, 42.0},
        {40, NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L2, 200.0, 51.0, 52.0},
        {40, NxCtx::HARMONIC_SUBMODE_U, Nx::FILTER_L3, 200.0, 161.0, 162.0},
        {40, NxCtx::HARMONIC_SUBMODE_U, Nx::FILTER_N, 200.0, 141.0, 142.0},
    };
    for (Case const& c : cases) {
        // The cursor has to be in place before the update, since the labels are written from its
        // position at that moment.
        moveCursorTo(c.bin);
        pane.updateValues(c.mode, m_msv.get(), c.filter);
        EXPECT_EQ(NxMsvTest::leadingNumber(pane.frequencyLabel()), c.hz) << c.bin;
        EXPECT_TRUE(pane.frequencyLabel()->text().endsWith(QStringLiteral(" Hz")));
        EXPECT_EQ(NxMsvTest::leadingNumber(pane.levelLabel()), c.level) << c.filter;
        EXPECT_TRUE(pane.levelLabel()->text().endsWith(QStringLiteral(" V")));
        EXPECT_EQ(NxMsvTest::leadingNumber(pane.maximumLabel()), c.maximum) << c.filter;
    }
    // A marker reads "----" in the error colour.
    m_msv->vbin(NxContainer::ChannelIndex(0))->bin[40] = NxMsvTest::errorMarker();
    pane.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1);
    // The unit disappears together with the number, so the text is the bare dashes and not "----
    // V".
    EXPECT_EQ(pane.levelLabel()->text(), QStringLiteral("----"));
    EXPECT_TRUE(pane.levelLabel()->styleSheet().contains(Nx::NxLocator<NxView::NxUiColors>::get().getError().name()));
}

TEST_F(NxDispMsvPanesTest, CursorPaneKeepsEachCaptionClearOfItsValue)
{
    // Declared before the pane and therefore destroyed after it, so the font object is there for
    // as long as the pane is built and measured.
    const NxViewTest::ShippedFont shipped;
    NxDispMsvCursorValues pane(m_harm);
    pane.show();
    moveCursorTo(40);
    // Markers (a channel not measured), the smallest and the widest levels.
    const float cases[] = {NxMsvTest::errorMarker(), 0.0f, 0.001234f, 999.9f, 12340.0f};
    for (size_t k = 0; k < std::size(cases); ++k) {
        const float v = cases[k];
        // Level and maximum get the same number, so both labels take on the tested width in one
        // pass.
        m_msv->vbin(NxContainer::ChannelIndex(0))->bin[40] = v;
        m_msv->vbin(NxContainer::ChannelIndex(0))->binMax[40] = v;
        pane.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1);
        // Pending layout work has to be done before the label positions are compared.
        QCoreApplication::processEvents();
        std::vector<QLabel const*> labels;
        for (QLabel const* label : pane.findChildren<QLabel*>())
            if (label->isVisibleTo(&pane) && !label->text().isEmpty())
                labels.push_back(label);
        // Guards the check that follows: with too few labels found, it could pass without having
        // compared the captions and values.
        ASSERT_GE(labels.size(), 5u);
        NxViewTest::expectWholeAndApart(labels, &pane, 4, pane.maximumLabel()->text().toStdString());
        // When the variable names a folder, a picture per case is written there, msv_cursor_0.png
        // to msv_cursor_4.png. Unset or empty, nothing is saved.
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            pane.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/msv_cursor_%1.png").arg(k));
    }
}

TEST_F(NxDispMsvPanesTest, ANewCursorShowsAtTheNextRefresh)
{
    moveCursorTo(0);
    NxDispMsvCursorValues pane(m_harm);
    pane.show();
    pane.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1);
    ASSERT_EQ(NxMsvTest::leadingNumber(pane.frequencyLabel()), 0.0);
    moveCursorTo(40);
    // The position has already moved to 40 while the labels still show bin 0 with its level of 1.
    // Frequency and level therefore change together at the refresh and do not mix two bins.
    EXPECT_EQ(pane.cursorPosition(), 40);
    EXPECT_EQ(NxMsvTest::leadingNumber(pane.frequencyLabel()), 0.0);
    EXPECT_EQ(NxMsvTest::leadingNumber(pane.levelLabel()), 1.0);
    pane.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1);
    EXPECT_EQ(NxMsvTest::leadingNumber(pane.frequencyLabel()), 200.0);
    // A hidden pane is not refreshed.
    pane.hide();
    // A refresh would now read 40 * 6 = 240 Hz, so the 200 still on the label proves that the
    // hidden pane skipped it.
    m_msv->setBinStepFrequency(6.0f);
    pane.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1);
    EXPECT_EQ(NxMsvTest::leadingNumber(pane.frequencyLabel()), 200.0);
}

TEST_F(NxDispMsvPanesTest, ArrowsActAsTheArrowKeys)
{
    moveCursorTo(5);
    NxDispMsvCursorValues pane(m_harm);
    pane.show();
    std::vector<int> pressed;
    std::vector<int> released;
    QObject::connect(&pane, &NxDispMsvCursorValues::tsKeyPressed, [&](NxKeyboard::NxKey k) { pressed.push_back(k); });
    QObject::connect(&pane, &NxDispMsvCursorValues::tsKeyReleased, [&](NxKeyboard::NxKey k) { released.push_back(k); });
    // A mouse click is a press followed by a release, so one click must yield one signal of each
    // kind.
    QTest::mouseClick(pane.leftButton(), Qt::LeftButton);
    EXPECT_EQ(pressed, std::vector<int>{NxKeyboard::KEY_LEFT});
    EXPECT_EQ(released, std::vector<int>{NxKeyboard::KEY_LEFT});
    // Through the keyboard manager the context moves its cursor.
    EXPECT_EQ(m_harm->cursorMsv()->position(), 4.0);
    EXPECT_EQ(pane.cursorPosition(), 4);
    QTest::mouseClick(pane.rightButton(), Qt::LeftButton);
    QTest::mouseClick(pane.rightButton(), Qt::LeftButton);
    EXPECT_EQ(pressed, (std::vector<int>{NxKeyboard::KEY_LEFT, NxKeyboard::KEY_RIGHT, NxKeyboard::KEY_RIGHT}));
    EXPECT_EQ(released, (std::vector<int>{NxKeyboard::KEY_LEFT, NxKeyboard::KEY_RIGHT, NxKeyboard::KEY_RIGHT}));
    EXPECT_EQ(m_harm->cursorMsv()->position(), 6.0);
    EXPECT_EQ(pane.cursorPosition(), 6);

    // The context's button signal lights the arrow of its key only.
    emit m_harm->signalHarmonicButtonPushed(NxKeyboard::KEY_RIGHT, true);
    EXPECT_TRUE(pane.rightButton()->highlight());
    EXPECT_FALSE(pane.leftButton()->highlight());
    // A key without an arrow in this pane must not switch off the arrow that is lit.
    emit m_harm->signalHarmonicButtonPushed(NxKeyboard::KEY_UP, false);
    EXPECT_TRUE(pane.rightButton()->highlight());
    emit m_harm->signalHarmonicButtonPushed(NxKeyboard::KEY_RIGHT, false);
    EXPECT_FALSE(pane.rightButton()->highlight());
    emit m_harm->signalHarmonicButtonPushed(NxKeyboard::KEY_LEFT, true);
    EXPECT_TRUE(pane.leftButton()->highlight());
}

TEST_F(NxDispMsvPanesTest, ValuePaneReadsItsFrequencyOnTheFilteredChannel)
{
    // The constructor number fixes the tag's text and colour, and also which of the two records of
    // a channel the pane reads. Before the first update the value is dashes with the unit.
    NxDispMsvValues msv1(1);
    NxDispMsvValues msv2(2);
    EXPECT_EQ(msv1.size(), QSize(400, 60));
    EXPECT_EQ(msv1.tag()->getText(), QStringLiteral("1"));
    EXPECT_EQ(msv1.tag()->getColor(), QColor(Qt::magenta));
    EXPECT_EQ(msv2.tag()->getText(), QStringLiteral("2"));
    EXPECT_EQ(msv2.tag()->getColor(), QColor(Qt::blue));
    EXPECT_EQ(msv1.valueLabel()->text(), QStringLiteral("---- V"));

    struct Case {
        NxDispMsvValues* pane;
        NxCtx::NxHarmonicSubMode mode;
        Nx::FilterMode filter;
        double value;
        double maximum;
    };
    // The fixture's values are phase index + 1 for the first V record, + 11 for the second, and +
    // 21 and + 31 for U. Pane 2 on V and L2 reads 1 + 11 = 12 with maximum 12.5; pane 1 on U and
    // L3 reads 2 + 21 = 23.
    const Case cases[] = {
        {&msv1, NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L1, 1.0, 1.5},
        {&msv2, NxCtx::HARMONIC_SUBMODE_V, Nx::FILTER_L2, 12.0, 12.5},
        {&msv1, NxCtx::HARMONIC_SUBMODE_U, Nx::FILTER_L3, 23.0, 23.5},
        {&msv2, NxCtx::HARMONIC_SUBMODE_U, Nx::FILTER_L3, 33.0, 33.5},
    };
    for (Case const& c : cases) {
        // The frequency is passed for display and does not select the record: both panes get 175
        // and still read different values. Unlike the cursor pane, these update without having
        // been shown.
        c.pane->updateValues(c.mode, m_msv.get(), c.filter, 175);
        EXPECT_EQ(NxMsvTest::leadingNumber(c.pane->valueLabel()), c.value) << c.filter;
        EXPECT_EQ(NxMsvTest::leadingNumber(c.pane->maximumLabel()), c.maximum) << c.filter;
        EXPECT_TRUE(c.pane->valueLabel()->text().endsWith(QStringLiteral(" V")));
        EXPECT_EQ(NxMsvTest::leadingNumber(c.pane->frequencyLabel()), 175.0);
    }
    // No container: nothing changes.
    msv2.updateValues(NxCtx::HARMONIC_SUBMODE_V, nullptr, Nx::FILTER_L1, 3000);
    // The call passed 3000, but the missing container stops the update before the frequency label
    // is written.
    EXPECT_EQ(NxMsvTest::leadingNumber(msv2.frequencyLabel()), 175.0);
    // Another number shows no value.
    NxDispMsvValues stray(3);
    // There is no record for number 3, so value and maximum fall back to dashes without a unit,
    // even with a valid container.
    stray.updateValues(NxCtx::HARMONIC_SUBMODE_V, m_msv.get(), Nx::FILTER_L1, 175);
    EXPECT_EQ(stray.valueLabel()->text(), QStringLiteral("----"));
    EXPECT_EQ(stray.maximumLabel()->text(), QStringLiteral("----"));
}

TEST_F(NxDispMsvPanesTest, FlagAndSaturationFollowTheShownChannel)
{
    NxDispMsvValues msv2(2);
    msv2.show();
    // V3 and U3 carry separate flags although both belong to phase 3, so the mode has to take part
    // in the choice of channel. Each flag change is followed by updateValues(), which is where the
    // pane reads it.
    m_msv->setFlag(NxContainer::V3, 16);
    msv2.updateValues(NxCtx::HARMONIC_SUBMODE_U, m_msv.get(), Nx::FILTER_L3, 3000);
    EXPECT_FALSE(msv2.flagIcon()->isVisibleTo(&msv2)) << "V3's flag on the U3 pane";
    m_msv->setFlag(NxContainer::U3, 16);
    msv2.updateValues(NxCtx::HARMONIC_SUBMODE_U, m_msv.get(), Nx::FILTER_L3, 3000);
    EXPECT_TRUE(msv2.flagIcon()->isVisibleTo(&msv2));
    m_msv->setFlag(NxContainer::U3, 0);
    msv2.updateValues(NxCtx::HARMONIC_SUBMODE_U, m_msv.get(), Nx::FILTER_L3, 3000);
    EXPECT_FALSE(msv2.flagIcon()->isVisibleTo(&msv2));
    // Clearing the flag hides the icon but keeps its picture loaded. The argument selects the
    // overload that returns the pixmap by value instead of a pointer.
    EXPECT_FALSE(msv2.flagIcon()->pixmap(Qt::ReturnByValue).isNull());

    NxContainer::NxContSig signal;
    signal.setSaturated(NxContainer::U3, true);
    // Only U3 is saturated, so V on L3 must stay unmarked. The last call, U on L2, shows that the
    // mark is also taken back when the filter moves to another channel.
    msv2.updateSignage(NxCtx::HARMONIC_SUBMODE_V, &signal, Nx::FILTER_L3);
    EXPECT_FALSE(msv2.tag()->getSaturated());
    msv2.updateSignage(NxCtx::HARMONIC_SUBMODE_U, &signal, Nx::FILTER_L3);
    EXPECT_TRUE(msv2.tag()->getSaturated());
    msv2.updateSignage(NxCtx::HARMONIC_SUBMODE_U, &signal, Nx::FILTER_L2);
    EXPECT_FALSE(msv2.tag()->getSaturated());
}

} // namespace
