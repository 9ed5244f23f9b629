/*
 * Drives the widgets that show measured values and send keys, and reads back their texts,
 * properties, sizes and the pixels of grabbed pictures. Keys arrive by two routes. The cursor pane
 * emits signals, which tapKeys collects during one click; the filter and lift widgets go through
 * NxKeyboardMgr, which posts events that NxKeySink gathers until take() is called. Both routes
 * yield the same list of key numbers with a released flag, so a full click is a pair such as {17,
 * false}, {17, true}. The fixture supplies the theme, and a widget has to be told to pick up new
 * colours after a switch.
 */
#include "Common/nxeventcore.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Display/nxdispcursorvalues.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfastleftbutton.h"
#include "View/Widget/nxfastrightbutton.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxharmonicindicator.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxliftwidget.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxrightbutton.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <cstring>
#include <utility>
#include <vector>

using namespace NxView::NxWidget;
using NxView::NxDisp::NxDispCursorValues;

namespace {

using KeyEvent = std::pair<int, bool>; // key, released

// Stands in for the core: collects what the keyboard manager posts to it.
class NxKeySink : public QObject {
public:
    // In order of arrival; filled by event() and emptied by take().
    std::vector<KeyEvent> keys;
    bool event(QEvent* e) override
    {
        // Other event types go to QObject, which still has to handle its own. The cast below
        // relies on this check.
        if (e->type() != Nx::NxEventCore::TYPE)
            return QObject::event(e);
        const auto* core = static_cast<Nx::NxEventCore*>(e);
        keys.emplace_back(int(core->key()), core->released());
        return true;
    }
    std::vector<KeyEvent> take()
    {
        // Posted events wait in the queue, so they are delivered to this object now; without this
        // a click just made would seem to have sent nothing.
        QCoreApplication::sendPostedEvents(this);
        // Leaves the list empty, so each call returns only the keys since the previous one.
        return std::exchange(keys, {});
    }
};

// Opens the pane's arrow members to the tests and counts the refreshes it asks for through
// updateValues().
class NxCursorPane : public NxDispCursorValues {
public:
    explicit NxCursorPane(bool fast) : NxDispCursorValues(fast) {}
    int valueUpdates = 0;
    void updateValues() override { ++valueUpdates; }
    NxLeftButton* left() const { return m_leftButton; }
    NxRightButton* right() const { return m_rightButton; }
    NxFastLeftButton* fastLeft() const { return m_fastLeftButton; }
    NxFastRightButton* fastRight() const { return m_fastRightButton; }
};

class NxValueWidgetsTest : public NxViewTest::NxThemeFixture {
protected:
    // Clicks once at a point in the target's own coordinates and returns what the pane emitted.
    // The lambdas refer to the local list and stay connected after the return, so a pane is used
    // for one call and then dropped.
    static std::vector<KeyEvent> tapKeys(NxDispCursorValues& pane, QWidget* target, QPoint at)
    {
        std::vector<KeyEvent> keys;
        QObject::connect(&pane, &NxDispCursorValues::tsKeyPressed, &pane,
                         [&keys](NxKeyboard::NxKey k) { keys.emplace_back(int(k), false); });
        QObject::connect(&pane, &NxDispCursorValues::tsKeyReleased, &pane,
                         [&keys](NxKeyboard::NxKey k) { keys.emplace_back(int(k), true); });
        // Delivers press and release before returning, so the list is complete on the next line.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        return keys;
    }

    // The bit pattern with all 32 bits set, which as an IEEE float is a NaN. The label shows it as
    // dashes and sets its Error property.
    static float invalidMarker()
    {
        const uint32_t bits = 0xFFFFFFFFu;
        float f;
        // Copies the bits unchanged; a numeric conversion would give about 4.29e9, an ordinary
        // value.
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // Saves a picture of the widget for viewing by eye, only when the environment variable names a
    // directory. No test result depends on it.
    static void keep(QWidget& w, const char* name)
    {
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            grab(w).save(QString::fromLocal8Bit(dir) + "/" + name);
    }
};

} // namespace

TEST_F(NxValueWidgetsTest, CursorPaneArrowsSendTheirKeys)
{
    struct Case {
        bool fast;
        int arrow; // 0 fast left, 1 left, 2 right, 3 fast right
        std::vector<KeyEvent> expected;
    };
    // The last row, for example, builds a pane with fast arrows, clicks the centre of the single
    // left arrow and expects key 17 pressed, then released: the single arrows keep their keys
    // beside the fast ones. Fast arrows are clicked only where the pane has them.
    const Case cases[] = {
        {false, 1, {{17, false}, {17, true}}}, {false, 2, {{18, false}, {18, true}}},
        {true, 0, {{30, false}, {30, true}}},  {true, 3, {{31, false}, {31, true}}},
        {true, 1, {{17, false}, {17, true}}},
    };
    for (const Case& c : cases) {
        NxCursorPane pane(c.fast);
        pane.show();
        // The order must match the arrow numbers in Case.
        QWidget* arrows[] = {pane.fastLeft(), pane.left(), pane.right(), pane.fastRight()};
        QWidget* target = arrows[c.arrow];
        EXPECT_EQ(tapKeys(pane, target, target->rect().center()), c.expected) << c.fast << " " << c.arrow;
    }
}

TEST_F(NxValueWidgetsTest, CursorPaneWithoutFastArrows)
{
    NxCursorPane pane(false);
    pane.show();
    EXPECT_EQ(pane.size(), QSize(800, 45));
    EXPECT_FALSE(pane.fastLeft()->isVisible());
    EXPECT_FALSE(pane.fastRight()->isVisible());
    // The single arrows sit at the ends of the strip, and a touch at the edge is the left arrow's.
    EXPECT_EQ(pane.left()->geometry().left(), 0);
    // QRect::right() is left + width - 1, so the last column of an 800 pixel strip is 799.
    EXPECT_EQ(pane.right()->geometry().right(), 799);
    // Two pixels from the edge, at half of the 45 pixel height.
    EXPECT_EQ(pane.childAt(2, 22), pane.left());
    // Hidden fast arrows send nothing even when clicked directly.
    EXPECT_TRUE(tapKeys(pane, pane.fastLeft(), QPoint(5, 5)).empty());
}

TEST_F(NxValueWidgetsTest, CursorPaneLightsTheArrowOfAKey)
{
    NxCursorPane pane(true);
    // The pane is never shown here: the highlight is state that does not depend on visibility.
    pane.slotButtonPushed(NxKeyboard::KEY_RIGHT, true);
    EXPECT_TRUE(pane.right()->highlight());
    EXPECT_FALSE(pane.left()->highlight());
    // A key without an arrow in the pane must neither light one nor put out the one already lit.
    pane.slotButtonPushed(NxKeyboard::KEY_ENTER, true);
    EXPECT_TRUE(pane.right()->highlight());
    EXPECT_FALSE(pane.left()->highlight() || pane.fastLeft()->highlight() || pane.fastRight()->highlight());
    pane.slotButtonPushed(NxKeyboard::KEY_RIGHT, false);
    EXPECT_FALSE(pane.right()->highlight());
    pane.slotButtonPushed(NxKeyboard::KEY_FAST_LEFT, true);
    EXPECT_TRUE(pane.fastLeft()->highlight());
}

TEST_F(NxValueWidgetsTest, CursorPaneKeepsThePositionAndRefreshes)
{
    NxCursorPane pane(false);
    EXPECT_EQ(pane.getCursorPosition(), 0.0);
    EXPECT_EQ(pane.valueUpdates, 0);
    pane.setCursorPosition(12.5);
    EXPECT_EQ(pane.getCursorPosition(), 12.5);
    // One refresh for one new position, so the values shown follow the cursor.
    EXPECT_EQ(pane.valueUpdates, 1);
}

TEST_F(NxValueWidgetsTest, CursorPaneTakesTheThemeColours)
{
    NxCursorPane pane(false);
    // The pane has no colours of its own until updateAppColors() is called.
    EXPECT_TRUE(pane.styleSheet().isEmpty());
    pane.updateAppColors();
    EXPECT_EQ(pane.styleSheet(), "background-color: #ffffff; color: #000000;");
    setNight(true);
    pane.updateAppColors();
    // Read after the switch, so that these are the night colours. QColor::name() gives the same
    // #rrggbb form as the literal above.
    const NxView::NxUiColors& night = Nx::NxLocator<NxView::NxUiColors>::get();
    EXPECT_EQ(pane.styleSheet(), QStringLiteral("background-color: %1; color: %2;")
                                     .arg(night.getDispBackground().name(), night.getDispText().name()));
}

TEST_F(NxValueWidgetsTest, MeasureLabelSplitsTheUnit)
{
    NxMeasureLabel label(QStringLiteral("----"), false, nullptr);
    EXPECT_EQ(label.text(), "----");
    // 12345.6 W is shown as 12.3456 k, rounded to four digits: 12.35. With the unit kept out of
    // the text, prefix and unit come together from prefixedUnit().
    label.value.setValue(12345.6f, false, true, QStringLiteral("W"));
    NxConf::NxUnitPrefix prefix;
    float shown = 0;
    label.show4digits(&shown, &prefix);
    // The two leading blanks hold the place of the sign; a negative value has "- " there, as in "-
    // 1.234" below.
    EXPECT_EQ(label.text(), "  12.35");
    EXPECT_EQ(label.prefixedUnit(), "kW");
    EXPECT_EQ(prefix.value(), NxConf::UNIT_PREFIX_KILO);
    EXPECT_EQ(label.property("Error").toBool(), false);

    label.value.setValue(invalidMarker(), false, true, QStringLiteral("W"));
    // Both outputs may be null when the caller needs neither the scaled value nor the prefix.
    label.show4digits(nullptr, nullptr);
    EXPECT_EQ(label.text(), "----");
    // An invalid value drops the prefix of the previous one but keeps the unit.
    EXPECT_EQ(label.prefixedUnit(), "W");
    EXPECT_EQ(label.property("Error").toBool(), true);

    // A forced error on a valid value, then back.
    label.value.setValue(-1.234f, false, false, QStringLiteral("V"));
    label.show4digits(nullptr, nullptr);
    EXPECT_EQ(label.text(), "- 1.234");
    EXPECT_FALSE(label.property("Error").toBool());
    // Sets the property without a new value, although the number itself is valid.
    label.setError(true);
    EXPECT_TRUE(label.property("Error").toBool());

    // Without a unit the digits stay whole; only a prefix goes to the unit cell.
    label.value.setValue(1.414f, false, true, QString());
    label.show4digits(nullptr, nullptr);
    EXPECT_EQ(label.text(), "  1.414");
    EXPECT_EQ(label.prefixedUnit(), "");
    label.value.setValue(1000.0f, false, true, QString());
    label.show4digits(nullptr, nullptr);
    // 1000 becomes 1 with the prefix k, and as there is no unit the prefix stands alone.
    EXPECT_EQ(label.prefixedUnit(), "k");
    EXPECT_FALSE(label.text().endsWith(QLatin1Char(' ')));
}

TEST_F(NxValueWidgetsTest, MeasureLabelKeepsTheUnitAndTheMinimumPrefix)
{
    // With true as the second argument the unit stays in the text, and prefixedUnit() is left
    // empty so that it cannot appear twice.
    NxMeasureLabel whole(QStringLiteral("----"), true, nullptr);
    whole.value.setValue(12345.6f, false, true, QStringLiteral("W"));
    whole.show4digits(nullptr, nullptr);
    EXPECT_EQ(whole.text(), "  12.35 kW");
    EXPECT_TRUE(whole.prefixedUnit().isEmpty());

    NxMeasureLabel small(QStringLiteral("----"), false, nullptr);
    // 0.0004 A could be written as 400 µA, but the minimum prefix rules micro out. To three
    // decimals the value is then 0.000.
    small.value.setValue(0.0004f, false, true, QStringLiteral("A"), NxTools::NxValue::PREFIX_MILLI);
    small.show4digits(nullptr, nullptr);
    EXPECT_TRUE(small.text().endsWith("0.000")) << small.text().toStdString();
    // 0xB5 is the micro sign.
    EXPECT_FALSE(small.prefixedUnit().startsWith(QChar(0xB5))) << small.prefixedUnit().toStdString();
}

TEST_F(NxValueWidgetsTest, MeasureLabelErrorStyleFollowsTheProperty)
{
    QWidget screen;
    // The colour depends on a dynamic property through the attribute selector.
    screen.setStyleSheet("QLabel { color: #000000; } QLabel[Error=true] { color: #ff0000; }");
    auto* label = new NxMeasureLabel(QStringLiteral("----"), true, &screen);
    label->value.setValue(invalidMarker(), false, false, QStringLiteral("V"));
    label->showFixedPoint(2, nullptr);
    screen.show();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    label->value.setValue(230.0f, false, false, QStringLiteral("V"));
    label->showFixedPoint(1, nullptr);
    EXPECT_EQ(label->text(), "  230.0 V");
    // Qt does not apply a style sheet again just because a property changed, so the black text
    // shows that the label refreshes its style when the error ends on a visible screen.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(NxValueWidgetsTest, FilterSelectorListsTheEntries)
{
    const Nx::NxFilterMap_t map{{0, Nx::FILTER_L1}, {1, Nx::FILTER_L2}, {2, Nx::FILTER_L3}, {3, Nx::FILTER_N}};
    // Entry 1 is selected. No key manager is given, since no arrow is clicked here.
    NxFilterWidget filter(nullptr, map, 1, nullptr);
    filter.show();
    const QList<QLabel*> entries = filter.findChildren<QLabel*>(QStringLiteral("FilterItem"));
    // The widget always has seven labels; those beyond the map are hidden rather than removed.
    ASSERT_EQ(entries.size(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(entries[k]->isVisible(), k < 4) << k;
        if (k < 4) {
            EXPECT_EQ(entries[k]->text(), Nx::toString(map.value(k)));
        }
    }
    EXPECT_EQ(entries[1]->font().pointSize(), 17);
    EXPECT_TRUE(entries[1]->font().bold());
    EXPECT_TRUE(entries[1]->property("itemFocused").toBool());
    EXPECT_EQ(entries[0]->font().pointSize(), 11);
    EXPECT_FALSE(entries[0]->property("itemFocused").toBool());
    const int n = Nx::toString(Nx::FILTER_L1).size();
    // The size follows the number of characters: 10 pixels each plus 5, 20 high, and for the
    // selected entry 20 each, 40 high. A name of two characters gives 25 x 20, or 40 x 40 when
    // selected.
    EXPECT_EQ(entries[0]->size(), QSize(10 * n + 5, 20));
    EXPECT_EQ(entries[1]->size(), QSize(20 * n, 40));
    const QList<QPushButton*> arrows = filter.findChildren<QPushButton*>();
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_TRUE(arrows[0]->isVisible() && arrows[1]->isVisible());
    // The selected entry wears the focus colour.
    EXPECT_EQ(grab(*entries[1]).pixelColor(entries[1]->width() / 2, 2), NxView::YELLOW);

    // The same labels are checked afterwards: a new map changes their text, size and visibility
    // but does not recreate them.
    filter.updateFilterMap({{0, Nx::FILTER_V1E}, {1, Nx::FILTER_VNE}});
    const int longest = Nx::toString(Nx::FILTER_V1E).size();
    EXPECT_EQ(entries[0]->size(), QSize(10 * longest + 5, 20));
    EXPECT_EQ(entries[1]->size(), QSize(20 * longest, 40));
    EXPECT_FALSE(entries[2]->isVisible());

    // Selected beyond the entries: no visible entry is highlighted.
    filter.updateFilterSelected(5);
    EXPECT_FALSE(entries[0]->property("itemFocused").toBool() || entries[1]->property("itemFocused").toBool());
    // The selection is not clamped to the map: the hidden label 5 takes the focus property.
    EXPECT_TRUE(entries[5]->property("itemFocused").toBool());
}

TEST_F(NxValueWidgetsTest, FilterSelectorWithOneEntryOrNoneShowsNothing)
{
    // With fewer than two entries there is nothing to choose, so labels and arrows alike stay
    // hidden.
    for (const Nx::NxFilterMap_t& map : {Nx::NxFilterMap_t{{0, Nx::FILTER_L1}}, Nx::NxFilterMap_t{}}) {
        NxFilterWidget filter(nullptr, map, 0, nullptr);
        filter.show();
        for (QLabel* entry : filter.findChildren<QLabel*>(QStringLiteral("FilterItem")))
            EXPECT_FALSE(entry->isVisible());
        for (QPushButton* arrow : filter.findChildren<QPushButton*>())
            EXPECT_FALSE(arrow->isVisible());
    }
}

TEST_F(NxValueWidgetsTest, FilterSelectorArrowsPostTheUpAndDownKeys)
{
    // Declared before the manager that posts to it, so it is destroyed after it.
    NxKeySink sink;
    NxKeyboard::NxKeyboardMgr keyboard(&sink);
    NxFilterWidget filter(&keyboard, {{0, Nx::FILTER_L1}, {1, Nx::FILTER_L2}}, 0, nullptr);
    filter.show();
    const QList<QPushButton*> arrows = filter.findChildren<QPushButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    // The up arrow sends 15 and the down arrow 16. Taking the keys here keeps them out of the
    // second comparison.
    EXPECT_EQ(sink.take(), (std::vector<KeyEvent>{{15, false}, {15, true}}));
    // The click has ended, so the light must be out again.
    EXPECT_FALSE(static_cast<NxDirectionButton*>(arrows[0])->highlight());
    QTest::mouseClick(arrows[1], Qt::LeftButton);
    EXPECT_EQ(sink.take(), (std::vector<KeyEvent>{{16, false}, {16, true}}));
    // The arrow can also be lit by a call, without a touch.
    filter.showUpButtonHighlighted(true);
    EXPECT_TRUE(static_cast<NxDirectionButton*>(arrows[0])->highlight());
}

TEST_F(NxValueWidgetsTest, ChannelTagRingFillAndDisabledColour)
{
    NxChannelIndicator tag(CHANNEL_INDICATOR_NORMAL, QStringLiteral("V1"), QColor(255, 0, 0), nullptr);
    EXPECT_EQ(tag.size(), QSize(24, 24));
    // Hiding a tag leaves its place in a layout free, so its neighbours do not move.
    EXPECT_TRUE(tag.sizePolicy().retainSizeWhenHidden());
    QImage ring = grab(tag);
    // Ring from -10 to 9 around the centre (12, 12), pen 3: its left edge at x 2, centre row.
    EXPECT_EQ(ring.pixelColor(2, 12), QColor(255, 0, 0));
    // A point inside the ring, which is not filled while the tag is not saturated.
    EXPECT_NE(ring.pixelColor(6, 6), QColor(255, 0, 0));

    // Counts exact matches only; a pixel blended with another colour is left out.
    auto count = [](const QImage& image, const QColor& colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    const int ringPixels = count(ring, QColor(255, 0, 0));
    tag.setSaturated(true);
    EXPECT_GT(count(grab(tag), QColor(255, 0, 0)), ringPixels + 100); // the disc is filled

    // On a disc of the text colour the name is written in the background colour.
    tag.setColor(NxView::BLACK);
    const QImage disc = grab(tag);
    // Looks only at the 8 x 8 square around the centre, well inside the disc, so white found there
    // comes from the letters and not from the surroundings.
    int whiteInside = 0;
    for (int x = 8; x < 16; ++x)
        for (int y = 8; y < 16; ++y)
            whiteInside += disc.pixelColor(x, y) == NxView::WHITE;
    EXPECT_GT(whiteInside, 0);

    tag.setColor(QColor(255, 0, 0));
    // The tag is still saturated, so the disc is drawn full and dark grey must cover a large area,
    // replacing the tag's own colour entirely.
    tag.setEnabled(false);
    const QImage disabled = grab(tag);
    EXPECT_EQ(count(disabled, QColor(255, 0, 0)), 0);
    EXPECT_GT(count(disabled, NxView::DARK_GREY), 100);

    NxChannelIndicator small(CHANNEL_INDICATOR_SMALL, QStringLiteral("A2"), QColor(0, 0, 255), nullptr);
    EXPECT_EQ(small.size(), QSize(18, 18));
    EXPECT_EQ(small.getText(), "A2");
    EXPECT_FALSE(small.getSaturated());
}

TEST_F(NxValueWidgetsTest, HarmonicIndicatorDrawsOnlyTheCountedArrows)
{
    struct Case {
        int count;
        bool states[3];
        NxIndicatorSide side;
        std::vector<QPoint> coloured; // points of arrow colour (in widget pixels)
        std::vector<QPoint> blank;
    };
    // Painting is offset by (2, 2): place x, line y -> widget (x + 2, y + 2).
    const Case cases[] = {
        {2, {true, false, true}, INDICATOR_SIDE_LEFT, {{2 + 2 + 6, 5 + 2}}, {{2 + 9 + 4, 5 + 2}}},
        {1, {false, true, true}, INDICATOR_SIDE_LEFT, {}, {{2 + 8, 5 + 2}}},
        {0, {true, true, true}, INDICATOR_SIDE_LEFT, {}, {{2 + 8, 5 + 2}}},
        {4, {true, true, true}, INDICATOR_SIDE_LEFT, {}, {{2 + 8, 5 + 2}}},
        {3, {false, false, true}, INDICATOR_SIDE_RIGHT, {{2 + 12 + 5, 5 + 2}}, {{2 + 0 + 5, 5 + 2}}},
    };
    // In the first case two arrows count: the first is on, so (10, 7) is coloured; the second is
    // off, so (15, 7) is not; the third is on but beyond the count. Counts of 0 and 4 draw no
    // arrow, even with every state on.
    for (const Case& c : cases) {
        NxHarmonicIndicator indicator(c.side, nullptr);
        EXPECT_EQ(indicator.size(), QSize(26, 16));
        indicator.updateAppColors();
        // Differs from the frame and the background, so a match can only come from an arrow.
        const QColor arrow(0, 160, 0);
        indicator.setSymbolColor(arrow, arrow, arrow);
        indicator.setSymbolCount(c.count);
        indicator.setSymbolState(c.states[0], c.states[1], c.states[2]);
        const QImage image = grab(indicator);
        // The frame is drawn in every case, in the text colour.
        EXPECT_EQ(image.pixelColor(2, 2), NxView::BLACK) << c.count;
        for (const QPoint& p : c.coloured)
            EXPECT_EQ(image.pixelColor(p), arrow) << c.count << " " << p.x();
        for (const QPoint& p : c.blank)
            EXPECT_NE(image.pixelColor(p), arrow) << c.count << " " << p.x();
    }
}

TEST_F(NxValueWidgetsTest, ScreenOfValueWidgetsDayAndNight)
{
    for (bool night : {false, true}) {
        // Before the widgets are built, so that the colours read below belong to this theme.
        setNight(night);
        QWidget screen;
        screen.setFixedSize(800, 480);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        // The style sheet selects the screen by this name, which keeps its background rule from
        // applying to the child widgets.
        screen.setObjectName("Screen");
        screen.setAttribute(Qt::WA_StyledBackground);
        screen.setStyleSheet(QStringLiteral("QWidget#Screen { background-color: %1; } QLabel { color: %2; } "
                                            "QLabel[Error=true] { color: %3; }")
                                 .arg(colors.getDispBackground().name(), colors.getDispText().name(),
                                      colors.getError().name()));
        auto* filter = new NxFilterWidget(
            nullptr, {{0, Nx::FILTER_L1}, {1, Nx::FILTER_L2}, {2, Nx::FILTER_L3}, {3, Nx::FILTER_N}}, 1, &screen);
        filter->setGeometry(720, 40, 80, 340);
        const char* names[] = {"V1", "V2", "V3", "VN"};
        // The third value is invalid, so one row shows the error colour among valid ones.
        const float values[] = {230.12f, 229.8f, invalidMarker(), 0.51f};
        for (int i = 0; i < 4; ++i) {
            auto* tag = new NxChannelIndicator(CHANNEL_INDICATOR_NORMAL, names[i],
                                               QColor::fromHsv(i * 80, 220, 220), &screen);
            tag->move(20, 40 + i * 60);
            tag->setSaturated(i == 1);
            auto* label = new NxMeasureLabel(QStringLiteral("----"), true, &screen);
            QFont font = label->font();
            font.setPointSize(20);
            label->setFont(font);
            label->value.setValue(values[i], false, true, QStringLiteral("V"));
            label->show4digits(nullptr, nullptr);
            // 44 high from y 30 puts the middle at 52, the same as that of the 24 pixel tag placed
            // at y 40.
            label->setGeometry(60, 30 + i * 60, 300, 44);
        }
        auto* left = new NxHarmonicIndicator(INDICATOR_SIDE_LEFT, &screen);
        left->move(400, 60);
        auto* right = new NxHarmonicIndicator(INDICATOR_SIDE_RIGHT, &screen);
        right->move(440, 60);
        for (NxHarmonicIndicator* h : {left, right}) {
            h->updateAppColors();
            h->setSymbolColor(Qt::red, Qt::darkGreen, Qt::blue);
            h->setSymbolCount(3);
            h->setSymbolState(true, true, true);
        }
        auto* pane = new NxCursorPane(true);
        // The pane's constructor takes no parent; from here on the screen owns and deletes it like
        // the others.
        pane->setParent(&screen);
        pane->move(0, 420);
        pane->updateAppColors();
        pane->slotButtonPushed(NxKeyboard::KEY_RIGHT, true);
        screen.show();
        const QImage shot = grab(screen);
        EXPECT_EQ(shot.size(), QSize(800, 480));
        // The selected filter entry wears the focus colour on the screen as well.
        QLabel* selected = filter->findChildren<QLabel*>(QStringLiteral("FilterItem")).value(1);
        // value(1) gives a null pointer if there are too few entries, and the next line would
        // follow it.
        ASSERT_NE(selected, nullptr);
        // Converts a point near the top edge of the label, above the letters, into screen
        // coordinates to find it in the full picture.
        const QPoint top = selected->mapTo(&screen, QPoint(selected->width() / 2, 2));
        EXPECT_EQ(shot.pixelColor(top), colors.getFocus()) << night;
        keep(screen, night ? "valuewidgets_night.png" : "valuewidgets_day.png");
    }
}

TEST_F(NxValueWidgetsTest, LiftColumnLightsWhileTouchedAndSendsTheKeys)
{
    NxKeySink sink;
    NxKeyboard::NxKeyboardMgr keyboard(&sink);
    NxLiftWidget lift(&keyboard, nullptr);
    lift.show();
    const QList<NxDirectionButton*> arrows = lift.findChildren<NxDirectionButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // Press and release are sent separately, so that the lit state in between can be seen.
    QTest::mousePress(arrows[1], Qt::LeftButton);
    EXPECT_TRUE(arrows[1]->highlight());
    EXPECT_FALSE(arrows[0]->highlight());
    QTest::mouseRelease(arrows[1], Qt::LeftButton);
    EXPECT_FALSE(arrows[1]->highlight());
    // Both events have waited in the queue since the press and are delivered together by take().
    EXPECT_EQ(sink.take(), (std::vector<KeyEvent>{{16, false}, {16, true}}));
    QTest::mouseClick(arrows[0], Qt::LeftButton);
    EXPECT_EQ(sink.take(), (std::vector<KeyEvent>{{15, false}, {15, true}}));
    lift.showButtons(false);
    EXPECT_FALSE(arrows[0]->isVisible() || arrows[1]->isVisible());
}
