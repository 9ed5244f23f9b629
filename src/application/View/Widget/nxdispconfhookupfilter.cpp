/*
 * Shows a column of up to four filter entries between an up and a down arrow, with the selected
 * one larger. A press or release of an arrow leaves as a key signal and does not move the
 * selection; that changes only through updateFilterSelected. Entry texts and visibility come from
 * updateFilterMap, sizes from sizeEntries and colours from updateAppColors, so a change of
 * selection needs the last two but not the texts.
 */
#include "View/Widget/nxdispconfhookupfilter.h"

#include "Keyboard/nxkeyboardmgr.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxupbutton.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

NxDispConfHookupFilter::NxDispConfHookupFilter(NxKeyboard::NxKeyboardMgr* keyboard, Nx::NxFilterMap_t const& map,
                                               uint8_t selected, bool password, QWidget* parent)
    : QWidget(parent), m_filterMap(map), m_selected(selected), m_password(password)
{
    setObjectName(QStringLiteral("HookupFilter"));
    setFixedWidth(100);
    buildUI();
    // This fills the labels and shows or hides the arrows, so it has to follow buildUI. The
    // argument is passed by value, so moving it back into m_filterMap is harmless.
    updateFilterMap(m_filterMap);

    connect(m_upButton, &QPushButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_UP); });
    connect(m_upButton, &QPushButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_UP); });
    connect(m_downButton, &QPushButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_DOWN); });
    connect(m_downButton, &QPushButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_DOWN); });
    // Without a keyboard manager the key signals are still emitted, for whoever else connects to
    // them.
    if (keyboard) {
        connect(this, &NxDispConfHookupFilter::tsKeyPressed, keyboard,
                &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxDispConfHookupFilter::tsKeyReleased, keyboard,
                &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
}

NxDispConfHookupFilter::~NxDispConfHookupFilter() = default;

void NxDispConfHookupFilter::buildUI()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(1);
    QFont gapFont = QApplication::font();
    gapFont.setPointSize(4);
    // An empty label is as high as one line of its font, so the 4 point font makes a narrow gap.
    const auto addGap = [&] {
        auto* gap = new QLabel(this);
        gap->setFont(gapFont);
        layout->addWidget(gap);
    };
    m_upButton = new NxUpButton(this);
    m_downButton = new NxDownButton(this);
    layout->addStretch(1);
    layout->addWidget(m_upButton, 0, Qt::AlignCenter);
    addGap();
    // The labels are created once and then only shown, hidden and restyled. Their position in
    // m_labels is both the key looked up in the filter map and the number compared with
    // m_selected.
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        auto* label = new QLabel(this);
        label->setFocusPolicy(Qt::NoFocus);
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        layout->addWidget(label, 0, Qt::AlignCenter);
        m_labels.append(label);
    }
    addGap();
    layout->addWidget(m_downButton, 0, Qt::AlignCenter);
    layout->addStretch(1);
}

// Every label is set again, so the entry that was selected before shrinks back. The 80 pixel entry
// fits the 94 pixels left between the margins of the 100 pixel column. A selected index of 4 or
// more leaves all labels small.
void NxDispConfHookupFilter::sizeEntries()
{
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel* label = m_labels[i];
        QFont font = QApplication::font();
        if (i == m_selected) {
            label->setFixedSize(80, 40);
            font.setPointSize(17);
            font.setWeight(QFont::Bold);
        } else {
            label->setFixedSize(40, 20);
            font.setPointSize(11);
            font.setWeight(QFont::Normal);
        }
        label->setFont(font);
    }
}

void NxDispConfHookupFilter::updateFilterMap(Nx::NxFilterMap_t map)
{
    m_filterMap = std::move(map);
    const int count = m_filterMap.size();
    // updateAppColors addresses each label by this name, so the names must be set before it runs.
    // They count from 1: label 0 is FilterLabel1.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setObjectName(QStringLiteral("FilterLabel%1").arg(i + 1));
    sizeEntries();
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel* label = m_labels[i];
        // One entry offers no choice: nothing to show.
        if (count > 1 && i < count) {
            // The map is read by the keys 0, 1, 2 and so on; a key that is absent shows the text
            // of mode 0. With three entries, labels 0 to 2 are shown and label 3 is hidden; with
            // six, the last two have no label.
            label->setText(Nx::toString(m_filterMap.value(uint8_t(i), Nx::FilterMode(0))));
            label->setAlignment(Qt::AlignCenter);
            label->show();
        } else {
            label->hide();
        }
    }
    updateAppColors();
    // The arrows follow the same rule as the labels: with no entry or a single one the whole
    // column is blank.
    showButtons(count > 1);
}

void NxDispConfHookupFilter::updateFilterSelected(uint8_t index)
{
    m_selected = index;
    sizeEntries();
    updateAppColors();
}

void NxDispConfHookupFilter::showUpButtonHighlighted(bool highlight)
{
    m_upButton->setHighlight(highlight);
}

void NxDispConfHookupFilter::showDownButtonHighlighted(bool highlight)
{
    m_downButton->setHighlight(highlight);
}

void NxDispConfHookupFilter::showButtons(bool visible)
{
    m_upButton->setVisible(visible);
    m_downButton->setVisible(visible);
}

void NxDispConfHookupFilter::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // Naming the object keeps this background from spreading to the labels and arrows inside.
    setStyleSheet(
        QStringLiteral("QWidget#%1 {background-color: %2;}").arg(objectName(), colors.getDispBackground().name()));
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel* label = m_labels[i];
        // With the password set, the selected entry gets the colours and the small corner radius
        // of the others, and only its size from sizeEntries marks it.
        const bool focused = i == m_selected && !m_password;
        const QString rule = focused ? QStringLiteral(" {background-color: %1; color: %2; alignment: center; "
                                                      "border-radius: 8px;}")
                                     : QStringLiteral(" {background-color: %1; color: %2; alignment: center; "
                                                      "border-radius: 2px;}");
        const QColor back = focused ? colors.getFocus() : colors.getHeaderMenusBackground();
        label->setStyleSheet(QStringLiteral("QLabel#") + label->objectName() +
                             rule.arg(back.name(), colors.getHeaderMenusText().name()));
    }
}

} // namespace NxWidget
} // namespace NxView
