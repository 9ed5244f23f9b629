/*
 * Tells the user whether an update package is available and from which source, and offers a key to
 * start it. The constructor builds the labels, writes the present state into them and then follows
 * later announcements through a queued signal; buildUI() has to come first because
 * setUpdateAvailable() writes to its label. Whether a start is allowed is not stored:
 * startAllowed() asks the context each time, for the key's icon as well as for the restart
 * message.
 */
#include "View/Display/Configuration/nxdispconfupdate.h"

#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfupdate {
constexpr NxIconId ICON_UPDATE = 248;
constexpr NxIconId ICON_START = 207;
constexpr NxIconId ICON_START_DISABLED = 209;
constexpr NxIconId ICON_WARNING = 267;
} // namespace nx_dispconfupdate

NxDispConfUpdate::NxDispConfUpdate(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("UPDATE"), nx_dispconfupdate::ICON_UPDATE, nullptr)
{
    setObjectName(QStringLiteral("DispConfUpdate"));
    buildUI();
    updateAppColors();
    setUpdateAvailable();
    if (NxCtx::NxContextConfiguration* context = configurationContext())
        connect(context, &NxCtx::NxContext::newMenuButtonHighlighting, this,
                &NxDispConfUpdate::updateMenuButtonHighlighting);
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The settings announce under the configuration lock.
        connect(conf->updating(false), &NxConf::NxConfUpdate::newPackageAvailable, this,
                &NxDispConfUpdate::setUpdateAvailable, Qt::QueuedConnection);
    }
    updateMenuButtons();
}

void NxDispConfUpdate::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);
    m_message = new QLabel(QObject::tr("No update available"));
    m_message->setFont(font);
    m_restart = new QLabel(QObject::tr("Please, restart device after shutdown..."));
    m_restart->setFont(font);
    // Starts from the page's own policy and adds the retained space, so the message above does not
    // move when the restart text appears.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_restart->setSizePolicy(policy);
    m_restart->hide();
    auto* labels = new QVBoxLayout();
    labels->setSpacing(50);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->addWidget(m_message, 0, Qt::AlignHCenter);
    labels->addWidget(m_restart, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addLayout(labels);
    layout->addStretch(1);
}

void NxDispConfUpdate::setUpdateAvailable()
{
    // The source is copied out inside the braces, so conf is gone before the label is changed.
    NxConf::NxUpdateSource source = NxConf::UPDATE_NONE;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        source = conf->updating(false)->packageAvailable();
    }
    switch (source) {
    case NxConf::UPDATE_SD:
        m_message->setText(QObject::tr("Update available on SD card"));
        break;
    case NxConf::UPDATE_USB:
        m_message->setText(QObject::tr("Update available on USB key"));
        break;
    case NxConf::UPDATE_SERVER:
        m_message->setText(QObject::tr("Update available on HTTPS server"));
        break;
    // Covers UPDATE_NONE and any source without a text of its own, and so also clears an earlier
    // announcement.
    default:
        m_message->setText(QObject::tr("No update available"));
        break;
    }
}

// Without a configuration context the answer is no, which gives the disabled icon and hides the
// restart message.
bool NxDispConfUpdate::startAllowed() const
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    return context && context->startUpdateIsAllowed(nullptr);
}

void NxDispConfUpdate::updateMenuButtons()
{
    NxMTab::NxMenu* keys = menu();
    if (!keys)
        return;
    NxDispConfPageKit::clearSoftKeys(keys);
    // Refused, the key still reaches the context, which answers with its warning.
    NxDispConfPageKit::setSoftKey(
        keys, 0, startAllowed() ? nx_dispconfupdate::ICON_START : nx_dispconfupdate::ICON_START_DISABLED, false);
}

void NxDispConfUpdate::updateMenuButtonHighlighting()
{
    // Works in both directions: the message is hidden again if the start is no longer allowed when
    // the highlighting next changes.
    m_restart->setVisible(startAllowed());
}

// The result counts all the context's warnings, while the bar lights for only two of them. With
// three other codes it returns 3 and the bar stays clear. The reset comes first so that a warning
// that no longer applies disappears.
int16_t NxDispConfUpdate::updateWarnings()
{
    NxCtx::NxContext* context = getContext();
    const QVector<short> codes = context ? *context->getWarnings() : QVector<short>();
    NxWidget::NxWarningBar* bar = warningBar();
    bar->resetAllWarnings();
    if (codes.contains(NxCtx::NxContextConfiguration::WARNING_NO_UPDATE) ||
        codes.contains(NxCtx::NxContextConfiguration::WARNING_STOP_RECORDS_FOR_UPDATE))
        bar->setWarning(0, true, nx_dispconfupdate::ICON_WARNING);
    return int16_t(codes.size());
}

// The base version is not called, so the title and the warning bar are recoloured here. In the
// style sheet %1 is the text colour, %2 the disabled text and %3 the background; the :disabled
// rule is more specific than the plain QLabel rule and wins for disabled labels.
void NxDispConfUpdate::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("QFrame{color: %1; background-color: %3;}QLabel{color: %1; background-color: %3;}"
                                 "QLabel:disabled{color: %2; background-color: %3;}")
                      .arg(colors.getDispText().name(), colors.getDisabled().name(), colors.getDispBackground().name()));
    updateTitleAppColors();
    warningBar()->updateAppColors();
    update();
}

} // namespace NxDisp
} // namespace NxView
