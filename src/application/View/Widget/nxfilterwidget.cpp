#include "View/Widget/nxfilterwidget.h"

#include "Keyboard/nxkeyboardmgr.h"
#include "View/Widget/nxfitlabel.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxWidget {

NxFilterWidget::NxFilterWidget(NxKeyboard::NxKeyboardMgr* keyboard, const Nx::NxFilterMap_t& map,
                               unsigned char selected, QWidget* parent)
    : QWidget(parent), m_filterMap(map), m_selected(selected), m_upButton(this), m_downButton(this)
{
    setObjectName(QStringLiteral("Filter"));
    setMinimumWidth(60);
    buildUI();
    updateAppColors();
    if (keyboard) {
        connect(&m_upButton, &QPushButton::pressed, keyboard,
                [keyboard] { keyboard->managePressedKeyEvent(NxKeyboard::KEY_UP); });
        connect(&m_upButton, &QPushButton::released, keyboard,
                [keyboard] { keyboard->manageReleasedKeyEvent(NxKeyboard::KEY_UP); });
        connect(&m_downButton, &QPushButton::pressed, keyboard,
                [keyboard] { keyboard->managePressedKeyEvent(NxKeyboard::KEY_DOWN); });
        connect(&m_downButton, &QPushButton::released, keyboard,
                [keyboard] { keyboard->manageReleasedKeyEvent(NxKeyboard::KEY_DOWN); });
    }
}

NxFilterWidget::~NxFilterWidget()
{
    // The by-value arrows go before the layout that holds them.
    delete layout();
}

void NxFilterWidget::buildUI()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(1);
    layout->addStretch(1);
    layout->addWidget(&m_upButton, 0, Qt::AlignCenter);
    for (int k = 0; k < ENTRY_SLOTS; ++k) {
        auto* entry = new NxFitLabel(this);
        entry->setObjectName(QStringLiteral("FilterItem"));
        // A pixel between the text and the rounded edge of its box.
        entry->setMargin(1);
        entry->setFocusPolicy(Qt::NoFocus);
        entry->hide();
        layout->addWidget(entry, 0, Qt::AlignCenter);
        m_entries.append(entry);
    }
    auto* gap = new QLabel(this);
    QFont gapFont = QApplication::font();
    gapFont.setBold(true);
    gapFont.setPointSize(4);
    gap->setFont(gapFont);
    layout->addWidget(gap);
    layout->addWidget(&m_downButton, 0, Qt::AlignCenter);
    layout->addStretch(1);
    updateFilterMap(m_filterMap);
}

void NxFilterWidget::updateFilterMap(Nx::NxFilterMap_t map)
{
    m_filterMap = map;
    int longest = 0;
    for (const Nx::FilterMode mode : qAsConst(m_filterMap))
        longest = std::max(longest, int(Nx::toString(mode).size()));
    m_entrySize = QSize(10 * longest + 5, 20);
    m_selectedEntrySize = QSize(20 * longest, 40);
    // The column keeps the room of its selected entry, so that a screen's rows beside it never
    // push it off the screen's edge; a single entry is not shown and takes no room from them; a
    // screen that fixes the column's width keeps it.
    const QMargins margins = layout()->contentsMargins();
    const int entries = m_filterMap.size() >= 2 ? m_selectedEntrySize.width() + margins.left() + margins.right() : 0;
    setMinimumWidth(std::min(maximumWidth(), std::max(60, entries)));

    for (NxFitLabel* entry : qAsConst(m_entries))
        entry->hide();
    if (m_filterMap.size() >= 2) {
        const int count = std::min(int(m_filterMap.size()), int(ENTRY_SLOTS));
        for (int i = 0; i < count; ++i) {
            m_entries[i]->setText(Nx::toString(m_filterMap.value((unsigned char)i, Nx::FilterMode(0))));
            m_entries[i]->show();
        }
    }
    updateFilterSelected(m_selected);
    showButtons(m_filterMap.size() > 1);
}

QSize NxFilterWidget::selectedEntrySize() const
{
    // A column narrower than the selected entry asks (a screen may fix its width) gives the entry
    // its room: the entry never runs past the column, and its text is drawn smaller to fit.
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    return QSize(std::max(0, std::min(m_selectedEntrySize.width(), room)), m_selectedEntrySize.height());
}

void NxFilterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        updateFilterSelected(m_selected);
}

void NxFilterWidget::updateFilterSelected(uint8_t index)
{
    m_selected = index;
    for (int k = 0; k < m_entries.size(); ++k) {
        NxFitLabel* entry = m_entries[k];
        QFont font = QApplication::font();
        if (k == index) {
            entry->setFixedSize(selectedEntrySize());
            entry->setProperty("itemFocused", true);
            font.setPointSize(17);
            font.setWeight(QFont::Bold);
        } else {
            entry->setFixedSize(m_entrySize);
            entry->setProperty("itemFocused", false);
            font.setPointSize(11);
            font.setWeight(QFont::Normal);
        }
        entry->setAlignment(Qt::AlignCenter);
        entry->setFont(font);
        entry->style()->unpolish(entry);
        entry->style()->polish(entry);
    }
}

void NxFilterWidget::showUpButtonHighlighted(bool highlight)
{
    m_upButton.setHighlight(highlight);
}

void NxFilterWidget::showDownButtonHighlighted(bool highlight)
{
    m_downButton.setHighlight(highlight);
}

void NxFilterWidget::showButtons(bool visible)
{
    m_upButton.setVisible(visible);
    m_downButton.setVisible(visible);
}

void NxFilterWidget::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QLabel#FilterItem{ alignment: center; border-radius: 8px; }"
                                 "QLabel#FilterItem[itemFocused=false]{ background-color: %1; color: %2; }"
                                 "QLabel#FilterItem[itemFocused=true]{ background-color: %3; color: %4; }"
                                 "QPushButton#Filter { background-color: %5 }")
                      .arg(colors.getHeaderMenusBackground().name(), colors.getHeaderMenusText().name(),
                           colors.getFocus().name(), colors.getHeaderMenusText().name(),
                           colors.getDispBackground().name()));
    // Under a styled screen the entries keep their first polish until told again.
    for (QLabel* entry : qAsConst(m_entries)) {
        entry->style()->unpolish(entry);
        entry->style()->polish(entry);
    }
}

} // namespace NxWidget
} // namespace NxView
