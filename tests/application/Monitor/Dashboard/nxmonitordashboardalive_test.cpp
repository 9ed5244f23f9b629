/*
 * Puts the dashboard's two models into real widgets and checks that they show something: a table
 * of dips on the left and the list of divisions on the right. Three dips go into the issues model
 * of the dips division, a sort proxy orders them for the table, and the list reads the division
 * names straight from the divisions model. Cell contents are checked through the proxy first, then
 * the window is grabbed as an image and its pixels are counted. The models must be filled, and the
 * window shown and its events processed, before the grab, or there would be nothing to count.
 */
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

using namespace NxMonit;

namespace NxMonitorDashboardAliveTestCases {

// Returns a raw pointer that the test passes on to appendIssue and does not delete itself. The
// channel is a zero-based index.
NxMonitoringIssue* aliveDip(QDateTime const& utc, double duration, double residual, double error, int channel)
{
    NxTimeAndOffset t;
    t.nUTCSec = quint64(utc.toSecsSinceEpoch());
    return new NxMonitoringIssue(DIV_DIPS, t, duration, ChanIndexType(channel), residual, error, QString());
}

// Counts the pixels of an area that differ from its top-left one: something is drawn there.
int aliveInkIn(QImage const& image, QRect const& area)
{
    // Relies on the top-left pixel being plain background, so the caller has to pass an area that
    // lies inside the image and leaves out any frame line.
    QRgb const background = image.pixel(area.topLeft());
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    return ink;
}

TEST(NxMonitorDashboardAliveTest, DipsTableBesideTheDivisionsList)
{
    // Declared before the model so that it is destroyed after it: the model is given plain
    // pointers to these objects.
    std::vector<std::unique_ptr<NxMonitorDivision>> divisions;
    NxMonitorDivisionsModel divisionsModel;
    char const* const names[] = {
        "DIPS",  "INTERRUPTIONS", "SWELLS", "RAPID VOLT. CHANGE",     "PHASE BALANCING", "HARMONICS THD", "FLICKER",
        "VRMS_", "FREQUENCY",     "ARMS_",  "HARMONICS THD - CURRENT"};
    int const icons[] = {290, 293, 296, 295, 288, 292, 289, 294, 291, 287, 292};
    // The loop counter serves as the division type, so the position in the vector equals the type.
    // The lookup by DIV_DIPS below depends on that.
    for (int t = 0; t < 11; ++t) {
        divisions.push_back(
            std::make_unique<NxMonitorDivision>(NxMonitorDivisionType(t), QString::fromLatin1(names[t]), icons[t]));
        divisionsModel.appendDivision(divisions.back().get());
    }

    NxMonitorDivision& dips = *divisions[DIV_DIPS];
    NxMonitoringIssuesModel* issues = dips.getIssuesModel();
    issues->clear();
    issues->setDateTimeFormat(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"), false,
                              NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY));
    QVariant const none;
    // Seven entries, two of them invalid. The five valid ones account for the five columns that
    // are counted as shown.
    issues->createHeaders({0, 1, 2, none, none, 7, 8});
    issues->appendIssue(aliveDip(QDateTime(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC), 0.52, 180.2, 21.6, 0));
    issues->appendIssue(aliveDip(QDateTime(QDate(2024, 3, 6), QTime(8, 12, 5), Qt::UTC), 1.25, 150.7, 34.5, 1));
    issues->appendIssue(aliveDip(QDateTime(QDate(2024, 3, 6), QTime(14, 0, 40), Qt::UTC), 0.04, 201.3, 12.5, 2));
    dips.setNbIssues(issues->evaluateIssues());
    dips.setStatus(NxMonitorDivisionStatus::ISSUES);
    dips.setHighlights(issues->evaluateHighlights(DIV_DIPS));

    QWidget window;
    window.resize(800, 480);
    auto* layout = new QHBoxLayout(&window);
    auto* table = new QTableView(&window);
    auto* proxy = new QSortFilterProxyModel(table);
    proxy->setSourceModel(issues);
    table->setModel(proxy);
    issues->updateHeaders(); // as the outcome table does each time it builds
    int shown = 0;
    for (int column = 0; column < issues->columnCount(); ++column) {
        // A column without header text is hidden, not removed, so column numbers such as 5 for the
        // value keep their meaning below.
        bool const empty = issues->headerData(column, Qt::Horizontal).toString().isEmpty();
        table->setColumnHidden(column, empty);
        shown += empty ? 0 : 1;
    }
    table->setSortingEnabled(issues->evaluateIssues() < 200);
    table->sortByColumn(5, Qt::AscendingOrder);
    table->resizeColumnsToContents();
    auto* list = new QListView(&window);
    list->setModel(&divisionsModel);
    list->setModelColumn(NxMonitorDivisionsModel::NameColumn);
    layout->addWidget(table, 3);
    layout->addWidget(list, 1);
    window.show();
    // Lets the pending layout and paint events run, so that the widget positions read below are
    // the final ones.
    QApplication::processEvents();

    EXPECT_EQ(shown, 5);
    EXPECT_EQ(proxy->headerData(5, Qt::Horizontal), QVariant(QStringLiteral("Value")));
    // Sorted as text by value: 150.700, 180.200, 201.300.
    EXPECT_EQ(proxy->data(proxy->index(0, 5)), QVariant(QStringLiteral("150.700")));
    // The first row after sorting is the 150.7 dip, created with channel index 1 and displayed as
    // channel 2.
    EXPECT_EQ(proxy->data(proxy->index(0, 3)), QVariant(QStringLiteral("2")));
    // The second row is the 180.2 dip at 23:30 UTC. One hour ahead in the chosen zone, it shows as
    // half past midnight of the next day.
    EXPECT_EQ(proxy->data(proxy->index(1, 1)), QVariant(QStringLiteral("00:30:00.000")));
    EXPECT_EQ(list->model()->data(list->model()->index(3, NxMonitorDivisionsModel::NameColumn)),
              QVariant(QStringLiteral("RAPID VOLT. CHANGE")));

    QImage const shot = window.grab(QRect(0, 0, 800, 480)).toImage();
    // The areas below are in widget coordinates and are used directly as image coordinates, which
    // holds only while one image pixel stands for one widget pixel.
    ASSERT_EQ(shot.size(), QSize(800, 480));
    // A viewport's geometry is relative to its table or list, so the position of that widget in
    // the window is added to reach the coordinates of the grabbed image.
    QRect const tableCells = table->viewport()->geometry().translated(table->pos());
    QRect const listRows = list->viewport()->geometry().translated(list->pos());
    EXPECT_GT(aliveInkIn(shot, tableCells.adjusted(1, 1, -1, -1)), 200); // three rows of text
    EXPECT_GT(aliveInkIn(shot, listRows.adjusted(1, 1, -1, -1)), 500);   // eleven names
    // The name is fixed, so each run replaces the picture of the run before.
    QString const path = QDir::tempPath() + QStringLiteral("/nx_monitor_dashboard_dips.png");
    EXPECT_TRUE(shot.save(path));
    std::printf("screenshot: %s\n", qPrintable(path));
}

} // namespace NxMonitorDashboardAliveTestCases
