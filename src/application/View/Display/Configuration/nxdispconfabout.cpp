/*
 * Shows one table of labels and values describing the instrument, picked by the current sub-menu
 * from a fixed list of pages. The constructor does the work in order: it creates the grid, fills
 * it from the configuration, colours it, then sets the soft keys. A row takes its value either
 * from the version list or from the pair of adjustment dates. Later calls refresh colours,
 * warnings and soft keys, while the rows keep the text they were built with.
 */
#include "View/Display/Configuration/nxdispconfabout.h"

#include "Configuration/Sections/nxconfabout.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfabout {

constexpr int WIDGET_WIDTH = 360;
constexpr int ROW_HEIGHT = 50;
constexpr NxIconId ICON_ABOUT = 3;

// A row: the label's source text and the version list index of its value (-1: an adjustment
// date, by its rank in `date`).
struct AboutRow {
    const char* label;
    int version;
    int date;
    bool translated;
};

// Only the first count entries of rows are filled. The others are zero-initialised with a null
// label, so a loop has to stop at count, and a fifth row would need a larger array.
struct AboutPage {
    const char* name;
    int count;
    AboutRow rows[4];
};

// The table is static, so the returned reference stays valid after the call. A sub-menu of 4 or
// more gets the page whose name is null, which updateComponents takes as nothing to show.
const AboutPage& aboutPage(uint8_t subMenu)
{
    // The position in this list is the sub-menu number and also the soft key position in
    // updateMenuButtons: entry 3, with the dates, belongs to the fourth key. The texts are marked
    // for the QObject context because QObject::tr looks them up later.
    static const AboutPage pages[] = {
        {QT_TRANSLATE_NOOP("QObject", "MAIN INFORMATION"),
         4,
         {{QT_TRANSLATE_NOOP("QObject", "Model"), 13, -1, true},
          {QT_TRANSLATE_NOOP("QObject", "SerialNumber"), 14, -1, true},
          {QT_TRANSLATE_NOOP("QObject", "Warranty Number"), 15, -1, true},
          {QT_TRANSLATE_NOOP("QObject", "Package"), 6, -1, true}}},
        {QT_TRANSLATE_NOOP("QObject", "HARDWARE"),
         3,
         {{QT_TRANSLATE_NOOP("QObject", "SoM version"), 0, -1, true},
          {QT_TRANSLATE_NOOP("QObject", "Ethernet MAC address"), 3, -1, true},
          {QT_TRANSLATE_NOOP("QObject", "WIFI MAC address"), 5, -1, true}}},
        {QT_TRANSLATE_NOOP("QObject", "SOFTWARE"),
         4,
         {{"NxBoardManager", 7, -1, false},
          {"NxApp", 8, -1, false},
          {QT_TRANSLATE_NOOP("QObject", "HPS version"), 1, -1, true},
          {QT_TRANSLATE_NOOP("QObject", "FPGA version"), 2, -1, true}}},
        {QT_TRANSLATE_NOOP("QObject", "MISCELLANEOUS"),
         2,
         {{QT_TRANSLATE_NOOP("QObject", "Adjustment Date"), -1, 0, true},
          {QT_TRANSLATE_NOOP("QObject", "Next Adjustment Date"), -1, 1, true}}},
    };
    static const AboutPage none{nullptr, 0, {}};
    return subMenu < 4 ? pages[subMenu] : none;
}

QFont aboutFont()
{
    QFont font = NxDispConfPageKit::rowFont();
    return font;
}

} // namespace nx_dispconfabout

// The title goes in empty because updateComponents sets it with the sub-page name. buildUI comes
// first since the rows go into its grid, and the rows must exist before updateAppColors walks
// them.
NxDispConfAbout::NxDispConfAbout(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QString(), 0, nullptr)
{
    setObjectName(QStringLiteral("DispConfAbout"));
    buildUI();
    updateComponents();
    updateAppColors();
    updateWarnings();
    updateMenuButtons();
}

void NxDispConfAbout::buildUI()
{
    m_grid = NxDispConfPageKit::newRowGrid();
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The grid joins the body's layout before any row is added, so addWidget later gives the
    // parentless buttons the body as parent.
    layout->addLayout(m_grid);
}

// Adds rows without removing earlier ones, so it is meant to run once per page, from the
// constructor.
void NxDispConfAbout::updateComponents()
{
    using nx_dispconfabout::AboutRow;
    const uint8_t subMenu = NxDispConfPageKit::currentSubMenu(contextMgr());
    const nx_dispconfabout::AboutPage& page = nx_dispconfabout::aboutPage(subMenu);
    QVector<QString> versions;
    QVector<QString> dates;
    {
        // The configuration is held only inside this block. Both lists are local, so the widgets
        // are built after it is released.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfAbout* about = conf->about(false);
        versions = about->getVersion();
        about->getAdjustmentDates(dates, conf->dateTime(false)->dateFormat());
    }
    if (!page.name)
        return;
    // "ABOUT " and " - " as they are: the untranslated title has two spaces before the dash.
    setTitle(QObject::tr("ABOUT ") + QStringLiteral(" - ") + QObject::tr(page.name), nx_dispconfabout::ICON_ABOUT);
    const QFont font = nx_dispconfabout::aboutFont();
    for (int row = 0; row < page.count; ++row) {
        AboutRow const& entry = page.rows[row];
        const QString text = entry.translated ? QObject::tr(entry.label) : QString::fromLatin1(entry.label);
        auto* label = new NxWidget::NxButton(text, nx_dispconfabout::WIDGET_WIDTH, nullptr);
        label->setFont(font);
        label->setFixedHeight(nx_dispconfabout::ROW_HEIGHT);
        m_grid->addWidget(label, row, 0, Qt::AlignRight);
        m_labels.append(label);
        bool hasValue = false;
        QString value;
        // "Model" has version 13 and reads that entry; "Next Adjustment Date" has version -1 and
        // reads dates.at(1). An index past the end of the list still gives an empty value button,
        // while missing dates leave the label alone on its row.
        if (entry.version >= 0) {
            hasValue = true;
            value = entry.version < versions.size() ? versions.at(entry.version) : QString();
        } else if (dates.size() == 2) {
            // Both dates or none.
            hasValue = true;
            value = dates.at(entry.date);
        }
        if (hasValue) {
            auto* shown = new NxWidget::NxButton(value, nx_dispconfabout::WIDGET_WIDTH, nullptr);
            shown->setFont(font);
            shown->setFixedHeight(nx_dispconfabout::ROW_HEIGHT);
            m_grid->addWidget(shown, row, 1, Qt::AlignLeft);
            m_values.append(shown);
        }
    }
    update();
}

void NxDispConfAbout::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    const uint8_t subMenu = NxDispConfPageKit::currentSubMenu(contextMgr());
    NxDispConfPageKit::clearSoftKeys(keys);
    for (uint8_t i = 0; i < 3; ++i)
        NxDispConfPageKit::setSoftKey(keys, i, NxIconId(153 + i), subMenu == i);
    bool nextDate = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        nextDate = conf->about(false)->isNextAdjustmentDateDefined();
    }
    // The flag is carried out of the block so that the key is set once the configuration is
    // released. Without a next date the fourth key stays cleared.
    if (nextDate)
        NxDispConfPageKit::setSoftKey(keys, 3, 156, subMenu == 3);
}

int16_t NxDispConfAbout::updateWarnings()
{
    NxCtx::NxContext* context = getContext();
    return context ? int16_t(context->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfAbout::updateAppColors()
{
    NxDispConf::updateAppColors();
    updateTitleAppColors();
    warningBar()->updateAppColors();
    // These buttons are in the page's own lists, not in the base's registered rows, so the base
    // call does not restyle them.
    for (NxWidget::NxButton* b : qAsConst(m_labels))
        b->updateAppColors();
    for (NxWidget::NxButton* b : qAsConst(m_values))
        b->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
