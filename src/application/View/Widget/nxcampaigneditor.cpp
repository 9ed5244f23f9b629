/*
 * Shows one campaign as a framed line of labels with an enter button beside it. Most setters store
 * a value and call updateAppColors(), which redraws the whole row; the base class calls it too
 * when the highlight changes. The synchronisation icon has its own path through showSyncIcon(),
 * which updateAppColors() also runs. Neither the constructor nor buildUI() colours the row, so it
 * gets its look from the first such call.
 */
#include "View/Widget/nxcampaigneditor.h"

#include "View/Widget/nxiconbutton.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

NxCampaignEditor::NxCampaignEditor(QWidget* parent) : NxCampaignEditorBase(parent)
{
    setObjectName(QStringLiteral("CampaignEditor"));
    setRowLook();
    buildUI();
    hide();
}

void NxCampaignEditor::buildUI()
{
    QFont font = QApplication::font();
    font.setPointSize(15);

    setFixedHeight(50);
    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("MainLayout"));
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->setSpacing(10);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("CampaignFrame"));
    auto* labels = new QHBoxLayout(m_frame);
    labels->setObjectName(QStringLiteral("LabelLayout"));
    labels->setContentsMargins(1, 1, 1, 1);

    // Goes to the text labels and the enter button. The button is shown only on the highlighted
    // row, and its kept space stops the frame from shifting when the selection moves.
    QSizePolicy keepSpace = sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    const auto makeLabel = [&](int width, bool text) {
        auto* label = new QLabel(m_frame);
        // No background of its own, so the frame's normal or focus colour shows through the label.
        label->setStyleSheet(QStringLiteral("QLabel { background-color: none }"));
        label->setFixedWidth(width);
        if (text) {
            label->setFont(font);
            label->setSizePolicy(keepSpace);
        }
        return label;
    };
    m_nameLabel = makeLabel(180, true);
    // Names come from files on the card: never rich text.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_syncLabel = makeLabel(16, false);
    m_startLabel = makeLabel(190, true);
    m_startLabel->setAlignment(Qt::AlignCenter);
    m_separatorLabel = makeLabel(20, true);
    m_separatorLabel->setText(QStringLiteral(">"));
    m_stopLabel = makeLabel(190, true);
    // Keeps the default automatic text format, which recognises the <sup> tag written in
    // updateAppColors(); as plain text the tag itself would be shown.
    m_endMarkerLabel = makeLabel(20, true);

    labels->addSpacing(10);
    labels->addWidget(m_nameLabel, 0, Qt::AlignLeft);
    labels->addWidget(m_syncLabel, 0, Qt::AlignCenter);
    labels->addWidget(m_startLabel, 0, Qt::AlignCenter);
    labels->addWidget(m_separatorLabel, 0, Qt::AlignRight);
    labels->addWidget(m_stopLabel, 0, Qt::AlignCenter);
    labels->addWidget(m_endMarkerLabel, 0, Qt::AlignRight);
    labels->addSpacing(10);

    m_enterButton = new NxIconButton(75, Header, this);
    m_enterButton->setSizePolicy(keepSpace);
    m_enterButton->hide();

    mainLayout->addStretch();
    mainLayout->addWidget(m_frame);
    mainLayout->addWidget(m_enterButton, 0, Qt::AlignRight);
    mainLayout->addStretch();
}

void NxCampaignEditor::setName(QString name)
{
    m_name = name;
    updateAppColors();
}

void NxCampaignEditor::setStart(const QString& start)
{
    m_start = start;
    updateAppColors();
}

void NxCampaignEditor::setStop(const QString& stop)
{
    m_stop = stop;
    updateAppColors();
}

void NxCampaignEditor::setStart(const QString& date, const QString& time)
{
    setStart(QStringLiteral("%1  %2").arg(date, time));
}

void NxCampaignEditor::setStop(const QString& date, const QString& time)
{
    setStop(QStringLiteral("%1  %2").arg(date, time));
}

void NxCampaignEditor::setAbort(NxConf::NxStopType stopType)
{
    m_stopType = stopType;
    updateAppColors();
}

void NxCampaignEditor::setState(bool inProgress)
{
    m_inProgress = inProgress;
    updateAppColors();
}

void NxCampaignEditor::setStartTimeSyncPixmap(const NxConf::NxTimeSynchroSrc& source,
                                              const NxConf::NxTimeSynchroState& state)
{
    // 0 stands for no icon. It remains 0 when the state is not synchronised, and also when it is
    // but the source is neither GPS nor NTP.
    NxIconId icon = 0;
    if (state == NxConf::TIME_SYNCHRO_STATE_SYNCHRONIZED) {
        if (source == NxConf::TIME_SYNCHRO_SRC_GPS)
            icon = 220;
        else if (source == NxConf::TIME_SYNCHRO_SRC_NTP)
            icon = 225;
    }
    m_syncIcon = icon;
    showSyncIcon();
}

void NxCampaignEditor::showSyncIcon()
{
    // Looks the image up by id on each call, so a refresh after a theme change fetches it anew.
    // Clearing the label leaves its fixed 16 px in place, and the start column does not move.
    if (m_syncIcon == 0)
        m_syncLabel->clear();
    else
        m_syncLabel->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(m_syncIcon, Screen)));
}

void NxCampaignEditor::updateAppColors()
{
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    // QLabel is itself a QFrame, so without the object name this rule would also match the labels
    // inside the frame.
    setStyleSheet(QStringLiteral("QFrame#CampaignFrame { color: %1; background-color: %2; border-radius : 12px }")
                      .arg(c.getDispText().name(), m_highlight ? c.getFocus().name() : c.getDispBackground().name()));
    const bool endedNormally =
        m_stopType == NxConf::STOP_TYPE_DATE_REACHED || m_stopType == NxConf::STOP_TYPE_MANUAL;
    // One that ended in error opens as any other: its records are on the card up to its end.
    const bool enterShown = m_highlight;
    // A hidden button is not recoloured; it catches up here when the row is next highlighted,
    // before it becomes visible.
    if (enterShown)
        m_enterButton->updateAppColors();
    showSyncIcon();
    m_enterButton->setVisible(enterShown);

    m_nameLabel->setText(m_name);
    m_startLabel->setText(m_start);
    const QString stopStyle = QStringLiteral("QLabel { color: %1; background-color: none }")
                                  .arg(endedNormally ? c.getDispText().name() : c.getError().name());
    // The in-progress flag counts only in this branch: with it set, a manual stop type reads "In
    // progress...", while an error type still reads "Error". Other abnormal types show the stored
    // stop text. In each abnormal case the type's number follows as a superscript, and both labels
    // take the error colour.
    if (endedNormally) {
        m_endMarkerLabel->clear();
        m_stopLabel->setText(m_inProgress ? tr("In progress...") : m_stop);
    } else {
        m_endMarkerLabel->setText(QStringLiteral("<sup>%1").arg(int(m_stopType.value())));
        m_stopLabel->setText(m_stopType == NxConf::STOP_TYPE_ERROR ? tr("Error") : m_stop);
    }
    m_stopLabel->setStyleSheet(stopStyle);
    m_endMarkerLabel->setStyleSheet(stopStyle);
}

} // namespace NxWidget
} // namespace NxView
