/*
 * Shows the languages as a grid of radio buttons and reports touches on them as rows and columns
 * of the selection. The list and the current index are read at construction; later changes arrive
 * through newLanguageSlot, which moves the check mark. A press does not change the language here:
 * it goes to reportObjectTouch, and the highlight is drawn from the context's selection.
 */
#include "View/Display/Configuration/nxdispconflanguage.h"

#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontext.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxradiobutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxuicolors.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

using NxLanguageLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr NxIconId LANGUAGE_ICON = 122;
constexpr int LANGUAGE_BUTTON_WIDTH = 100;
constexpr int LANGUAGE_BUTTON_HEIGHT = 50;

} // namespace

NxDispConfLanguage::NxDispConfLanguage(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("LANGUAGE"), LANGUAGE_ICON, nullptr)
{
    setObjectName(QStringLiteral("DispConfLanguage"));
    {
        // The scope gives the configuration lock back before buildUI, which takes it again for its
        // own read.
        auto conf = NxLanguageLive::get();
        // Emitted under the configuration lock: handled once it is released.
        connect(conf->language(false), &NxConf::NxConfLanguage::newLanguage, this,
                &NxDispConfLanguage::newLanguageSlot, Qt::QueuedConnection);
    }
    buildUI();
    updateAppColors();
    updateWarnings();
    for (NxWidget::NxRadioButton* button : qAsConst(m_languages)) {
        connect(button, &NxWidget::NxRadioButton::pressed, this, &NxDispConfLanguage::manageObjectPressed);
        connect(button, &NxWidget::NxRadioButton::released, this, &NxDispConfLanguage::manageObjectReleased);
    }
    updateMenuButtons();
}

NxDispConfLanguage::~NxDispConfLanguage() = default;

void NxDispConfLanguage::buildUI()
{
    QList<QString> languages;
    short current = -1;
    {
        // Copied out under the lock, so that the widgets are created after it is released.
        auto conf = NxLanguageLive::get();
        NxConf::NxConfLanguage const* language = conf->language(false);
        languages = language->languageList();
        current = language->languageIndex();
    }
    const QFont font = NxDispConfPageKit::rowFont();
    auto* grid = new QGridLayout();
    grid->setSpacing(0);
    grid->setContentsMargins(10, 10, 10, 10);
    for (int i = 0; i < languages.size(); ++i) {
        auto* button = new NxWidget::NxRadioButton(languages.at(i));
        button->setFont(font);
        button->setFixedSize(LANGUAGE_BUTTON_WIDTH, LANGUAGE_BUTTON_HEIGHT);
        button->setChecked(i == current);
        m_languages.append(button);
        m_tags.append(languages.at(i));
        grid->addWidget(button, i / LANGUAGES_PER_LINE, i % LANGUAGES_PER_LINE, Qt::AlignCenter);
    }
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(grid);
    layout->addStretch(1);
}

QString NxDispConfLanguage::getLanguage(short n) const
{
    return n >= 0 && n < m_languages.size() && n < m_tags.size() ? m_tags.at(n) : QString();
}

void NxDispConfLanguage::newLanguageSlot(QString code, int index)
{
    // The match is on the index alone; an index outside the list checks no button.
    Q_UNUSED(code)
    for (int i = 0; i < m_languages.size(); ++i)
        m_languages.at(i)->setChecked(i == index);
    updateFocus(0, 0);
}

void NxDispConfLanguage::updateFocus(uint8_t row, uint8_t column)
{
    // The arguments are ignored, so callers pass zeros; the position comes from the context.
    Q_UNUSED(row)
    Q_UNUSED(column)
    if (m_languages.isEmpty())
        return;
    NxCtx::NxContext* context = getContext();
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    const QString focus = QStringLiteral("color : %1 ; background-color : %2 ;border-radius : 12px")
                              .arg(colors.getDispText().name(), colors.getFocus().name());
    const QString plain = QStringLiteral("background-color : none;");
    int target = -1;
    // Row 2, column 3 gives (2 - 1) * 8 + 2 = entry 10. Row or column 0 means no selection and
    // leaves -1, which matches no button, as does a target past a short last line.
    if (context && context->selectedObjRow() >= 1 && context->selectedObjColumn() >= 1 &&
        context->selectedObjColumn() <= LANGUAGES_PER_LINE)
        target = (context->selectedObjRow() - 1) * LANGUAGES_PER_LINE + (context->selectedObjColumn() - 1);
    for (int i = 0; i < m_languages.size(); ++i)
        m_languages.at(i)->setStyleSheet(i == target && !configurationLocked ? focus : plain);
}

void NxDispConfLanguage::manageObjectPressed()
{
    const QObject* from = sender();
    for (int i = 0; from && i < m_languages.size(); ++i)
        if (from == m_languages.at(i)) {
            // The inverse of the sum in updateFocus: button 10 reports row 2, column 3. A sender
            // that is not one of the buttons reports nothing.
            reportObjectTouch(uint8_t(i / LANGUAGES_PER_LINE + 1), uint8_t(i % LANGUAGES_PER_LINE + 1));
            return;
        }
}

void NxDispConfLanguage::updateMenuButtons()
{
    NxDispConfPageKit::clearSoftKeys(menu());
}

int16_t NxDispConfLanguage::updateWarnings()
{
    return NxDispStandardFrame::updateWarnings();
}

void NxDispConfLanguage::updateAppColors()
{
    NxDispConf::updateAppColors();
    for (NxWidget::NxRadioButton* button : qAsConst(m_languages))
        button->updateAppColors();
    // The focus style sheet holds colour names as text, so it has to be rebuilt after a colour
    // change.
    updateFocus(0, 0);
}

} // namespace NxDisp
} // namespace NxView
