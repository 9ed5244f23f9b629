/*
 * Checks the small set-up widgets one at a time, without a context manager: each test builds a
 * widget, calls its setters and reads back pictures, style sheets, visibility and signals. Icons
 * are compared as images with those of the current theme's icon set, and colours by name or by
 * sampled pixel. Parts of a widget are reached by their place among its direct child labels, so a
 * change in that order breaks the tests. One test composes several widgets on a screen by day and
 * by night, and the last covers the fixed geometry of a grid view.
 */
#include "Configuration/Sections/nxconfcolors.h"
#include "View/ItemViews/nxgridview.h"
#include "View/Widget/nxalarmrow.h"
#include "View/Widget/nxbrightness.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxcolor.h"
#include "View/Widget/nxnetlist.h"
#include "View/Widget/nxtimelabel.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <utility>
#include <vector>

using namespace NxView::NxWidget;

namespace {

class NxSetupWidgetsTest : public NxViewTest::NxThemeFixture {
protected:
    // Gives the reference picture of an icon, in its own size when `width` is 0. The scaling must
    // match what the widget does, or the images differ at the edges; the conversion to one format
    // is needed because images of different formats never compare equal.
    static QImage iconImage(NxView::NxIconId id, int width = 0)
    {
        QPixmap p(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen));
        if (width > 0)
            p = p.scaledToWidth(width, Qt::SmoothTransformation);
        return p.toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QImage shown(QLabel* label)
    {
        return label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Direct children only, so labels nested deeper do not shift the indexes the tests rely on.
    static QList<QLabel*> labels(QWidget& w) { return w.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly); }
    static void keep(QWidget& w, const char* name)
    {
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            grab(w).save(QString::fromLocal8Bit(dir) + "/" + name);
    }
};

} // namespace

TEST_F(NxSetupWidgetsTest, CheckboxImageAndTextFollowTheStates)
{
    NxCheckboxLabel box(QStringLiteral("Dips"), true, 30, 40);
    const QList<QLabel*> parts = labels(box);
    ASSERT_EQ(parts.size(), 2);
    QLabel* text = parts[0];
    QLabel* icon = parts[1];
    EXPECT_EQ(box.objectName(), "CheckboxLabel");
    EXPECT_EQ(icon->size(), QSize(30, 40));
    EXPECT_EQ(text->font().pointSize(), 15);
    // Enabled, unchecked and without warning: the state missing from the table below, checked here
    // on a new box.
    EXPECT_EQ(shown(icon), iconImage(50, 30));
    EXPECT_EQ(text->styleSheet(), "QLabel{ color: #000000;}");

    struct Case {
        bool enabled, checked, warning;
        NxView::NxIconId icon;
        QColor text;
    };
    // Being disabled wins over a warning: the fourth case has both and is dark grey, not red. A
    // warning on an enabled box turns the text red whether or not it is checked.
    const Case cases[] = {
        {true, true, false, 47, NxView::BLACK},     {true, false, true, 52, NxView::RED},
        {true, true, true, 49, NxView::RED},        {false, true, true, 48, NxView::DARK_GREY},
        {false, false, false, 51, NxView::DARK_GREY},
    };
    // One box passes through all cases, so a state that is not cleared from the case before would
    // show.
    for (const Case& c : cases) {
        box.setEnabled(c.enabled);
        box.setChecked(c.checked);
        box.setWarning(c.warning);
        EXPECT_EQ(shown(icon), iconImage(c.icon, 30)) << c.icon;
        EXPECT_EQ(text->styleSheet(), QStringLiteral("QLabel{ color: %1;}").arg(c.text.name())) << c.icon;
    }
}

TEST_F(NxSetupWidgetsTest, CheckboxRestylesOnlyOnAChange)
{
    NxCheckboxLabel box(QStringLiteral("Swells"), true, 30, 40);
    box.setChecked(true);
    // A theme switch shows only when the box restyles.
    setNight(true);
    // These three calls repeat the values the box already has, so it keeps the black text it got
    // by day.
    box.setChecked(true);
    box.setHighlight(false);
    box.setEnabled(true);
    EXPECT_EQ(labels(box)[0]->styleSheet(), "QLabel{ color: #000000;}");
    // setWarning() restyles even though no warning was ever set, and the box takes up the night
    // colour at this point.
    box.setWarning(false);
    EXPECT_EQ(labels(box)[0]->styleSheet(),
              QStringLiteral("QLabel{ color: %1;}").arg(Nx::NxLocator<NxView::NxUiColors>::get().getDispText().name()));
    box.setHighlight(true);
    EXPECT_TRUE(box.styleSheet().contains(Nx::NxLocator<NxView::NxUiColors>::get().getFocus().name()));
    EXPECT_TRUE(box.getHighlight());
}

TEST_F(NxSetupWidgetsTest, CheckboxTouchesAndText)
{
    NxCheckboxLabel box(QStringLiteral("Trend"), true, 30, 40);
    // The box has to be shown, since isVisible() below is false for the child of a hidden widget
    // whatever the child's own state.
    box.show();
    QSignalSpy pressed(&box, &NxCheckboxLabel::pressed);
    QSignalSpy released(&box, &NxCheckboxLabel::released);
    QTest::mouseClick(&box, Qt::LeftButton);
    // The right button must add nothing, which is why the counts stay at one after two clicks.
    QTest::mouseClick(&box, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    // This is the widget's own notion of disabled. Qt still delivers the mouse events, so the box
    // has to ignore them itself.
    box.setEnabled(false);
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(box.isEnabled()); // the Qt state is left alone

    box.setText(QString());
    EXPECT_FALSE(labels(box)[0]->isVisible());
    box.setText(QStringLiteral("Again"));
    EXPECT_TRUE(labels(box)[0]->isVisible());
    EXPECT_EQ(box.getText(), "Again");
}

TEST_F(NxSetupWidgetsTest, SwatchAndGaugeReportTouchesAndShowTheirValue)
{
    NxColor swatch;
    swatch.setColor(5);
    swatch.show();
    EXPECT_EQ(swatch.objectName(), "Color");
    // value() gives a null pointer for an empty list, which the next check can report, where an
    // index would fail hard.
    QLabel* patch = labels(swatch).value(0);
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->size(), QSize(60, 30));
    EXPECT_EQ(grab(*patch).pixelColor(30, 15), NxConf::COLOR_MAP[5]);

    NxBrightness gauge;
    gauge.show();
    EXPECT_EQ(gauge.objectName(), "Brightness");
    auto* bar = gauge.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->size(), QSize(100, 14));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 12);
    // The point (50, 7) is the middle of the 100 by 14 bar: covered at the maximum of 12, bare at
    // 0.
    gauge.setValue(12);
    EXPECT_EQ(grab(*bar).pixelColor(50, 7), NxView::WHITE);
    gauge.setValue(0);
    EXPECT_EQ(grab(*bar).pixelColor(50, 7), NxView::BLACK);

    // Both widgets are handled through their common base. QFrame declares neither signal, so the
    // spies have to look them up by name.
    for (QFrame* frame : {static_cast<QFrame*>(&swatch), static_cast<QFrame*>(&gauge)}) {
        QSignalSpy pressed(frame, SIGNAL(pressed()));
        QSignalSpy released(frame, SIGNAL(released()));
        // Clicks in the corner of the frame, showing that the widget itself takes the touch and
        // not just the patch or the bar inside.
        QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(released.count(), 1);
    }
}

TEST_F(NxSetupWidgetsTest, AlarmRowMarksAnAbnormalEnd)
{
    NxAlarmRow row(nullptr);
    EXPECT_FALSE(row.isVisible());
    const QList<QLabel*> parts = labels(row);
    ASSERT_EQ(parts.size(), 8);
    QLabel* duration = parts[6];
    QLabel* mark = parts[7];
    row.setDuration(QStringLiteral("00:00:01.200"));
    struct Case {
        unsigned char code;
        QString mark;
        QColor colour;
    };
    // Codes 1, 2 and 6 leave the mark empty and the text black. The other two, 4 and 0, put the
    // code in the mark and turn both mark and duration red; 0 is therefore a code like any other
    // and not "no code".
    const Case cases[] = {{2, QString(), NxView::BLACK},
                          {1, QString(), NxView::BLACK},
                          {6, QString(), NxView::BLACK},
                          {4, QStringLiteral("<sup>4"), NxView::RED},
                          {0, QStringLiteral("<sup>0"), NxView::RED}};
    for (const Case& c : cases) {
        row.setAbort(c.code);
        EXPECT_EQ(mark->text(), c.mark) << int(c.code);
        const QString style = QStringLiteral("QLabel { color: %1 }").arg(c.colour.name());
        EXPECT_EQ(mark->styleSheet(), style) << int(c.code);
        EXPECT_EQ(duration->styleSheet(), style) << int(c.code);
    }
}

TEST_F(NxSetupWidgetsTest, AlarmRowKeepsThePlaceOfAHiddenTime)
{
    NxAlarmRow row(nullptr);
    row.setDate(QStringLiteral("2026-12-17"));
    row.setTime(QStringLiteral("08:40:00.000"));
    row.setChan(QStringLiteral("V1"));
    // Texts from a campaign file are shown as they are, never as markup.
    row.setType(QStringLiteral("<b>Vrms</b>"));
    row.show();
    const QList<QLabel*> parts = labels(row);
    // Taken after show(), when the layout has placed the labels. It is the reference for the check
    // that hiding the time does not pull the channel to the left.
    const int channelX = parts[2]->x();
    EXPECT_EQ(parts[1]->width(), 180);
    row.setDisplayTime(false);
    EXPECT_FALSE(parts[1]->isVisible());
    EXPECT_EQ(parts[2]->x(), channelX);
    // Without the plain format Qt could recognise the tags and show bold text in place of the
    // characters.
    EXPECT_EQ(parts[4]->textFormat(), Qt::PlainText);
    EXPECT_EQ(parts[4]->text(), "<b>Vrms</b>");
}

TEST_F(NxSetupWidgetsTest, TimeLabelShowsOnlyWhatItWasGiven)
{
    NxTimeLabel label;
    label.show();
    EXPECT_EQ(label.height(), 40);
    // Each half appears when it is given something: the time now, the icon not before setIcon().
    label.setTime(QStringLiteral("12:00:00"));
    EXPECT_TRUE(label.time()->isVisible());
    EXPECT_FALSE(label.icon()->isVisible());
    EXPECT_TRUE(label.time()->font().bold());
    label.setIcon(47);
    EXPECT_TRUE(label.icon()->isVisible());
    // The whole string is compared, so even a changed space in the style sheet fails here.
    EXPECT_EQ(label.styleSheet(), "background-color: #ffff00 ; border-radius : 12px ; color : #000000;");
}

TEST_F(NxSetupWidgetsTest, NetworkListRowsShowTheScanResults)
{
    NxNetList list(NETWORK_TYPE_WIFI);
    list.show();
    const QList<NxNetwork*> rows = list.findChildren<NxNetwork*>();
    ASSERT_EQ(rows.size(), 6);
    // The name button is found as a label too, which makes three parts to a row.
    auto rowLabels = [](NxNetwork* row) { return row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly); };
    // Children in layout order: signal label, security label, name button.
    struct Case {
        QString security;
        QString signal;
        NxView::NxIconId padlock;
        NxView::NxIconId level;
    };
    // The comparison of the security text is case-sensitive: "none" gives padlock 152, while
    // "None" is treated like any secured type and gives 150. A signal that is not a number, "x12",
    // gets the same lowest picture as 9, and 10 is already one step higher.
    const Case cases[] = {{"wpa2", "57", 150, 276}, {"None", "9", 150, 273}, {"none", "80", 152, 277},
                          {"psk", "x12", 150, 273}, {"wep", "10", 150, 274}, {"none", "49", 152, 275}};
    for (int i = 0; i < 6; ++i) {
        // The name carries tags on purpose, to go with the check that the button shows plain text.
        list.updateRowContent(i, QStringLiteral("<i>net %1</i>").arg(i), cases[i].security, cases[i].signal);
        const QList<QLabel*> parts = rowLabels(rows[i]);
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(shown(parts[1]), iconImage(cases[i].padlock)) << i;
        EXPECT_EQ(shown(parts[0]), iconImage(cases[i].level)) << i;
        EXPECT_FALSE(shown(parts[0]).isNull());
        EXPECT_TRUE(rows[i]->button()->isVisible());
        EXPECT_EQ(rows[i]->button()->textFormat(), Qt::PlainText);
    }
    std::vector<std::pair<int, int>> touched;
    QObject::connect(&list, &NxNetList::tsObjectPressed, &list,
                     [&touched](uint8_t row, uint8_t column) { touched.emplace_back(row, column); });
    // Index 2 is reported as row 3: touches count rows from 1, while the list's own methods count
    // from 0.
    QTest::mouseClick(rows[2]->button(), Qt::LeftButton);
    EXPECT_EQ(touched, (std::vector<std::pair<int, int>>{{3, 1}}));

    const QPoint top = rows[0]->button()->pos();
    // Clearing a row hides its content but keeps its height, so the rows below do not move up
    // under the user's finger.
    list.deleteRowContent(0);
    EXPECT_FALSE(rows[0]->button()->isVisible());
    EXPECT_EQ(rows[0]->button()->pos(), top);
    EXPECT_EQ(rows[1]->y(), rows[0]->y() + rows[0]->height());

    list.updateRowSelected(5);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rows[i]->property("highlight").toBool(), i == 5);
    // Row -1 selects nothing and must also clear the highlight of row 5.
    list.updateRowSelected(-1);
    for (NxNetwork* row : rows)
        EXPECT_FALSE(row->property("highlight").toBool());
}

TEST_F(NxSetupWidgetsTest, WifiListScreenDayAndNight)
{
    for (bool night : {false, true}) {
        setNight(night);
        QWidget screen;
        screen.setFixedSize(800, 480);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        // The background is tied to the object name, so it applies to the screen and not to the
        // widgets placed on it; the text colour goes to all labels.
        screen.setStyleSheet(QStringLiteral("QWidget#Screen { background-color: %1; } QLabel { color: %2; }")
                                 .arg(colors.getDispBackground().name(), colors.getDispText().name()));
        screen.setObjectName("Screen");
        screen.setAttribute(Qt::WA_StyledBackground);
        auto* list = new NxNetList(NETWORK_TYPE_WIFI);
        // From here on the screen owns the widget and deletes it at the end of the pass; the same
        // holds for the three below.
        list->setParent(&screen);
        list->setGeometry(100, 20, 600, 300);
        const char* names[] = {"Workshop", "Guest", "Site office", "Meter room"};
        const char* levels[] = {"90", "60", "30", "5"};
        for (int i = 0; i < 4; ++i)
            list->updateRowContent(i, names[i], i % 2 ? "none" : "wpa2", levels[i]);
        // Four networks fill a list of six, so the last two rows are cleared.
        list->deleteRowContent(4);
        list->deleteRowContent(5);
        list->updateRowSelected(1);
        auto* box = new NxCheckboxLabel(QStringLiteral("Dips"), true, 30, 40);
        box->setParent(&screen);
        box->move(100, 340);
        box->setChecked(true);
        box->setHighlight(true);
        auto* swatch = new NxColor();
        swatch->setParent(&screen);
        swatch->move(300, 340);
        swatch->setColor(8);
        auto* gauge = new NxBrightness();
        gauge->setParent(&screen);
        gauge->move(400, 345);
        gauge->setValue(7);
        screen.show();
        // The picture is for a person to look at; the test itself checks nothing but the size.
        keep(screen, night ? "wifilist_night.png" : "wifilist_day.png");
        EXPECT_EQ(grab(screen).size(), QSize(800, 480));
    }
}

TEST(NxGridView, FixedAnswers)
{
    // Large enough for the column 50 expected below: a model gives an invalid index, with row and
    // column -1, for a place outside it.
    QStandardItemModel model(200, 200);
    NxView::NxItemViews::NxGridView view(nullptr);
    view.setModel(&model);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(view.visualRect(model.index(7, 7)), QRect(100, 100, 50, 50));
    const QModelIndex at = view.indexAt(QPoint(3, 250));
    EXPECT_EQ(at.row(), 3);
    EXPECT_EQ(at.column(), 50);
    // isIndexHidden() is protected in the view; the using declaration makes it public in this
    // local class without changing it.
    struct Probe : NxView::NxItemViews::NxGridView {
        using NxGridView::NxGridView;
        using NxGridView::isIndexHidden;
    };
    Probe probe(nullptr);
    probe.setModel(&model);
    // In row 0 the limit lies between columns 4 and 5, so both sides of it are tested.
    EXPECT_FALSE(probe.isIndexHidden(model.index(0, 4)));
    EXPECT_TRUE(probe.isIndexHidden(model.index(0, 5)));
}
