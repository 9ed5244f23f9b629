/*
 * Shows a ratio mode row above four channel rows, each with the sensor's name, picture, reverse
 * mark, channel tag and value editor. updateSensor stores the channel's type in m_types and hides
 * the editor; updateRatiosA, updateRangeFlex and updateTransducerKH70 show it again only if that
 * type is theirs, so they must run afterwards. Configuration changes reach these slots queued,
 * while touches leave as row and key signals. Rows count from 1 and the mode row comes first, so
 * channel c is row c + 2, buttons[c] and lineEditors[c + 1].
 */
#include "View/Display/Configuration/nxdispconfsensorsratiosa.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId kSensorsRatiosATitleIcon = 186;
constexpr NxIconId kSensorsRatiosAReverseIcon = 189;
constexpr int kSensorsRatiosAChannels = 4;
// Pictures are drawn at the height of a row, so that four sensor rows and the mode row fit.
constexpr int kSensorsRatiosAPictureSize = 50;
const NxConf::NxColorIndex kSensorsRatiosAColorSlots[kSensorsRatiosAChannels] = {
    NxConf::COLOR_INDEX_A1, NxConf::COLOR_INDEX_A2, NxConf::COLOR_INDEX_A3, NxConf::COLOR_INDEX_AN};

// What a recognised sensor of types 2 to 13 shows, and what its value editor becomes.
enum SensorsRatiosAEditorShape : uint8_t { SHAPE_KEEP, SHAPE_ENTER, SHAPE_FLEX, SHAPE_KH70 };
// nameBrand1 is shown when the device brand is BRAND_SECOND, nameOther for every other brand.
// updateSensor applies shape only while the sensor's status is known; SHAPE_KEEP leaves the editor
// as it stands.
struct SensorsRatiosAModel {
    const char* nameBrand1;
    const char* nameOther;
    const char* picture;
    SensorsRatiosAEditorShape shape;
};
// The position is the sensor type minus 2, so an entry cannot be moved or removed without shifting
// the others: type 4 reads entry 2, the 5A clamp with an enter editor.
const SensorsRatiosAModel tc_c_sensorsRatiosAModels[12] = {
    {"KP10 clamp 200A", "KP10 clamp 200A", ":/NxApp/images/Sensors/kp", SHAPE_KEEP},
    {"KP12 clamp 100A", "KP11 clamp 100A", ":/NxApp/images/Sensors/kp", SHAPE_KEEP},
    {"KP12 clamp 5A", "KP11 clamp 5A", ":/NxApp/images/Sensors/kp", SHAPE_ENTER},
    {"KG30 clamp", "KB40 clamp", ":/NxApp/images/Sensors/kb_clamp", SHAPE_KEEP},
    {"KT60 clamp", "KT60 clamp", ":/NxApp/images/Sensors/kt_clamp", SHAPE_KEEP},
    {"Loopcoil", "Loopcoil", ":/NxApp/images/Sensors/flex", SHAPE_FLEX},
    {"KR20 clamp", "KD80 clamp", ":/NxApp/images/Sensors/kd", SHAPE_KEEP},
    {"KV15 clamp", "KH70 clamp", ":/NxApp/images/Sensors/kh70", SHAPE_KH70},
    {"Adapter Box", "Adapter Box", ":/NxApp/images/Sensors/adapter", SHAPE_ENTER},
    {"KH72 clamp 100A", "KH72 clamp 100A", ":/NxApp/images/Sensors/kh72", SHAPE_KEEP},
    {"KH72 clamp 10A", "KH72 clamp 10A", ":/NxApp/images/Sensors/kh72", SHAPE_KEEP},
    {"KW90 clamp 200A", "KW90 clamp 200A", ":/NxApp/images/Sensors/kw90", SHAPE_KEEP}};

// The row of a sensor type of the table, or null outside 2 to 13.
const SensorsRatiosAModel* sensorsRatiosAModel(NxConf::NxSensorType type)
{
    const int t = int(type);
    return t >= 2 && t <= 13 ? &tc_c_sensorsRatiosAModels[t - 2] : nullptr;
}

// The one test for a channel whose ratio can be set: it gates the ratio text, the count of such
// channels and the channel names in the mode row.
bool sensorsRatiosAProgrammable(NxConf::NxSensorType type)
{
    return type == NxConf::SENSOR_TYPE_KP11_5A || type == NxConf::SENSOR_TYPE_THREE_PHASE_ADAPTER;
}

// The colour is written into the text when it is built. The two-argument arg() replaces both
// places in one pass, so a percent sign followed by a digit inside the message is left alone.
QString sensorsRatiosAErrorText(QString const& message)
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    return QStringLiteral("<font color=%1>%2</font>").arg(colors.getError().name(), message);
}

QPixmap sensorsRatiosAIcon(NxIconId id)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
}

} // namespace

NxDispConfSensorsRatiosA::NxDispConfSensorsRatiosA(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                   NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("CURRENT SENSORS AND RATIOS"), kSensorsRatiosATitleIcon, nullptr),
      m_brand(NxCtx::NxContextDevice::GetBrand())
{
    qRegisterMetaType<NxConf::NxSensorStatus>("NxConf::NxSensorStatus");
    qRegisterMetaType<NxConf::NxSensorType>("NxConf::NxSensorType");
    qRegisterMetaType<NxConf::NxRatiosConfig>("NxConf::NxRatiosConfig");
    qRegisterMetaType<NxConf::NxCurrentRatio>("NxConf::NxCurrentRatio");
    qRegisterMetaType<NxConf::NxTransducerKH70>("NxConf::NxTransducerKH70");
    qRegisterMetaType<NxConf::NxRangeFlex>("NxConf::NxRangeFlex");

    buildUI();
    updateFocus(0, 0);
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();
    {
        // One wrapper covers both the reading of the start values and the connecting, so the
        // configuration stays held from the first read to the last connection. The closing brace
        // releases it before the pop-up and state machine parts.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = conf->colors(false);
        NxConf::NxConfSensorsRatios* sensors = conf->sensorsRatios(false);
        for (int c = 0; c < kSensorsRatiosAChannels; ++c)
            m_colorIndex[c] = colors->color(kSensorsRatiosAColorSlots[c]);
        for (uint8_t c = 0; c < kSensorsRatiosAChannels; ++c) {
            if (m_colorIndex[c] < NxConf::PALETTE_SIZE)
                m_tags[c]->setColor(NxConf::COLOR_MAP[m_colorIndex[c]]);
            // updateSensor goes first because it stores the channel's type and hides the editor.
            // Of the next three calls, the one that matches the type shows the editor again; the
            // others return at once.
            updateSensor(c, sensors->sensorStatus(c), sensors->sensorType(c));
            updateTransducerKH70(c, sensors->transducerKH70(c));
            updateRangeFlex(c, sensors->rangeFlex(c));
            updateRatiosA(c, sensors->ratioA(c));
            updateSensorInversion(c, sensors->sensorInversion(c));
        }
        // Runs after the loop, since it counts the channels with a settable ratio and needs the
        // types of all four.
        updateRatiosAConfig(sensors->ratiosAConfig());
        using S = NxConf::NxConfSensorsRatios;
        using P = NxDispConfSensorsRatiosA;
        const auto queued = Qt::QueuedConnection;
        connect(sensors, &S::newRatiosAConfig, this, &P::updateRatiosAConfig, queued);
        connect(sensors, &S::newRatiosA, this, &P::updateRatiosA, queued);
        // The signals ending in SignalForDisplay share the slot of the matching new signal, so
        // both kinds of announcement update the row in the same way.
        connect(sensors, &S::ratiosASignalForDisplay, this, &P::updateRatiosA, queued);
        connect(sensors, &S::newSensor, this, &P::updateSensor, queued);
        connect(sensors, &S::newRangeFlex, this, &P::updateRangeFlex, queued);
        connect(sensors, &S::rangeFlexSignalForDisplay, this, &P::updateRangeFlex, queued);
        connect(sensors, &S::newTransducerKH70, this, &P::updateTransducerKH70, queued);
        connect(sensors, &S::transducerKH70SignalForDisplay, this, &P::updateTransducerKH70, queued);
        connect(sensors, &S::newSensorInversion, this, &P::updateSensorInversion, queued);
        connect(sensors, &S::sensorInversionSignalForDisplay, this, &P::updateSensorInversion, queued);
        connect(colors, &NxConf::NxConfColors::newChannelColors, this, &P::updateChannelColors, queued);
    }
    // Reopened once the sensor names are on the rows: the pop-up's title carries the name.
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
    {
        // Taken after the configuration was released, never inside it.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        // Only a lock is applied at construction: an unlock enables every row, and a row
        // without a sensor stays disabled until a real unlock.
        if (machines->countingOrRecordingOrProfileInProgress())
            manageCountingOrRecordingInProgress(true);
        connect(m_setupLabel, &NxWidget::NxButton::pressed, this, &NxDispConfSensorsRatiosA::manageObjectPressed);
        connect(m_setupLabel, &NxWidget::NxButton::released, this, &NxDispConfSensorsRatiosA::manageObjectReleased);
        for (int c = 0; c < kSensorsRatiosAChannels; ++c) {
            for (NxWidget::NxButton* object : {buttons.at(c), m_pictures.at(c)}) {
                connect(object, &NxWidget::NxButton::pressed, this, &NxDispConfSensorsRatiosA::manageObjectPressed);
                connect(object, &NxWidget::NxButton::released, this, &NxDispConfSensorsRatiosA::manageObjectReleased);
            }
        }
        for (int i = 0; i < lineEditors.size(); ++i) {
            NxWidget::NxLineEditor* editor = lineEditors.at(i);
            wireEditorLabel(i);
            NxDispConfRows::forwardKey(this, editor->leftButton(), NxKeyboard::KEY_LEFT);
            NxDispConfRows::forwardKey(this, editor->rightButton(), NxKeyboard::KEY_RIGHT);
            NxDispConfRows::forwardKey(this, editor->enterButton(), NxKeyboard::KEY_ENTER);
        }
        // The page is the context object of these connections, so the lambdas end with it. They
        // light the button of every editor, selected or not; updateFocus decides which editors
        // show their buttons.
        if (context) {
            connect(context, &NxCtx::NxContext::leftKeySelected, this, [this](bool on) {
                for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
                    editor->leftButton()->setHighlight(on);
            });
            connect(context, &NxCtx::NxContext::rightKeySelected, this, [this](bool on) {
                for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
                    editor->rightButton()->setHighlight(on);
            });
            connect(context, &NxCtx::NxContext::enterKeySelected, this, [this](bool on) {
                for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
                    editor->enterButton()->setHighlight(on, false);
            });
        }
        connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
                &NxDispConfSensorsRatiosA::manageCountingOrRecordingInProgress);
        updateMenuButtons();
    }
}

NxDispConfSensorsRatiosA::~NxDispConfSensorsRatiosA() = default;

// Grid row 0 holds the mode, rows 1 to 4 the channels. Column 0 is the frame with name and
// picture, column 1 the reverse mark, column 2 the tag and column 3 the editor.
void NxDispConfSensorsRatiosA::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Widgets with this policy still take up their space when hidden, so the layout does not jump
    // when updateRatiosAConfig hides the mode row or a picture disappears.
    keep.setRetainSizeWhenHidden(true);

    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(5);
    grid->setHorizontalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);

    m_setupLabel = new NxWidget::NxButton(QObject::tr("Ratio set-up"), 360, nullptr);
    m_setupLabel->setFont(font);
    m_setupLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_setupLabel->setFixedHeight(50);
    m_setupLabel->setSizePolicy(keep);
    auto* mode = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
    mode->setObjectName(QStringLiteral("SensorsRatiosEditor0"));
    mode->setFixedSize(260, 50);
    mode->setSizePolicy(keep);
    grid->addWidget(m_setupLabel, 0, 0, 1, 3, Qt::AlignRight);
    grid->addWidget(mode, 0, 3, Qt::AlignLeft);
    // Appended before the channel editors, which puts the mode at index 0 and channel c at c + 1.
    // buttons gets no entry for the mode row, so the two lists are offset by one.
    lineEditors.append(mode);

    static const char* const names[kSensorsRatiosAChannels] = {"1", "2", "3", "N"};
    for (int c = 0; c < kSensorsRatiosAChannels; ++c) {
        auto* frame = new QFrame(body());
        frame->setObjectName(QStringLiteral("SensorsRatiosRow%1").arg(c + 1));
        auto* frameRow = new QHBoxLayout(frame);
        frameRow->setContentsMargins(0, 0, 0, 0);
        frameRow->setSpacing(15);
        frameRow->addStretch(1);
        auto* label = new NxWidget::NxButton(QString(), 360, frame);
        label->setFont(font);
        label->setFixedHeight(50);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        frameRow->addWidget(label, 0, Qt::AlignRight | Qt::AlignVCenter);
        auto* picture = new NxWidget::NxButton(QString(), 0, frame);
        picture->setFixedSize(kSensorsRatiosAPictureSize, kSensorsRatiosAPictureSize);
        picture->setAlignment(Qt::AlignCenter);
        // A row without a picture keeps its name in line with the others.
        picture->setSizePolicy(keep);
        frameRow->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(frame, c + 1, 0, Qt::AlignRight);

        auto* mark = new QLabel(body());
        mark->setFixedSize(32, 32);
        grid->addWidget(mark, c + 1, 1, Qt::AlignCenter);

        auto* tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, body());
        tag->setFixedSize(32, 32);
        tag->setText(QString::fromLatin1(names[c]));
        grid->addWidget(tag, c + 1, 2, Qt::AlignCenter);

        auto* editor = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
        editor->setObjectName(QStringLiteral("SensorsRatiosEditor%1").arg(c + 1));
        editor->setFixedSize(290, 50);
        // Changes only the retained size and keeps the rest of the editor's own policy.
        // updateSensor hides this editor on each call, and column 3 must not shrink when it does.
        QSizePolicy editorPolicy = editor->sizePolicy();
        editorPolicy.setRetainSizeWhenHidden(true);
        editor->setSizePolicy(editorPolicy);
        grid->addWidget(editor, c + 1, 3, Qt::AlignLeft);

        buttons.append(label);
        lineEditors.append(editor);
        m_rowFrames.append(frame);
        m_pictures.append(picture);
        m_reverseMarks.append(mark);
        m_tags.append(tag);
    }

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    // Centred across the screen at the columns' own widths, away from both edges.
    auto* centred = new QHBoxLayout();
    centred->setContentsMargins(0, 0, 0, 0);
    centred->setSpacing(0);
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    column->addLayout(centred);
    column->addStretch(1);
}

// Connects the label the editor has now. It runs at construction and again after a type change;
// UniqueConnection refuses a second connection to the same slot, so a label that was kept does not
// report one touch twice. That check works for member-function slots, not for lambdas.
void NxDispConfSensorsRatiosA::wireEditorLabel(int index)
{
    NxWidget::NxButton* label = lineEditors.at(index)->label();
    connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfSensorsRatiosA::manageObjectPressed,
            Qt::UniqueConnection);
    connect(label, &NxWidget::NxButton::released, this, &NxDispConfSensorsRatiosA::manageObjectReleased,
            Qt::UniqueConnection);
}

// Changes an editor's type and puts back its text and disabled state, both read before setType.
// The label is then wired again, in case setType gave the editor another one. An editor already of
// the wanted type is left untouched.
void NxDispConfSensorsRatiosA::reshapeEditor(int index, uint8_t type)
{
    NxWidget::NxLineEditor* editor = lineEditors.at(index);
    if (editor->type() == NxWidget::NxLineEditorType(type))
        return;
    const bool disabled = editor->isDisabled();
    const QString text = editor->text();
    editor->setType(NxWidget::NxLineEditorType(type));
    editor->setText(text, 0);
    editor->setDisabled(disabled);
    wireEditorLabel(index);
}

// Redraws a channel for its sensor. Name, picture and editor start disabled, and only a known
// sensor with a type enables them again; the picture is drawn for every type in the table,
// whatever the status.
void NxDispConfSensorsRatiosA::updateSensor(uint8_t channel, NxConf::NxSensorStatus status,
                                            NxConf::NxSensorType type)
{
    if (channel >= kSensorsRatiosAChannels || channel >= buttons.size() || channel + 1 >= lineEditors.size())
        return;
    // Stored before the rest, since the value slots, the reverse mark and the mode row all decide
    // by this entry.
    m_types[channel] = type;
    NxWidget::NxButton* label = buttons.at(channel);
    NxWidget::NxButton* picture = m_pictures.at(channel);
    NxWidget::NxLineEditor* editor = lineEditors.at(channel + 1);
    editor->setDisabled(true);
    label->setDisabled(true);
    picture->setDisabled(true);
    const SensorsRatiosAModel* model = sensorsRatiosAModel(type);
    if (type == NxConf::SENSOR_TYPE_NONE) {
        if (status == NxConf::SENSOR_STATUS_UNKNOWN)
            label->setText(sensorsRatiosAErrorText(QObject::tr("Unknown sensor")));
        else if (status == NxConf::SENSOR_STATUS_SIMULATED)
            label->setText(sensorsRatiosAErrorText(QObject::tr("Sensor simulation impossible")));
        else if (status == NxConf::SENSOR_STATUS_NONE)
            label->setText(sensorsRatiosAErrorText(QObject::tr("No sensor detected")));
    } else {
        if (status == NxConf::SENSOR_STATUS_SIMULATED) {
            label->setText(QObject::tr("Simulated sensor"));
        } else if (status == NxConf::SENSOR_STATUS_SUPPLY_FAULT) {
            label->setText(sensorsRatiosAErrorText(QObject::tr("Sensor default")));
        } else if (status == NxConf::SENSOR_STATUS_KNOWN) {
            // A sensor recognised during a count or recording must stay disabled, hence m_locked
            // here rather than false.
            editor->setDisabled(m_locked);
            label->setDisabled(m_locked);
            picture->setDisabled(m_locked);
            if (model) {
                label->setText(QString::fromLatin1(m_brand.value() == NxCtx::BRAND_SECOND ? model->nameBrand1
                                                                                             : model->nameOther));
                if (model->shape == SHAPE_ENTER) {
                    // The size limits change only when the type does. An earlier setFixedSize had
                    // capped the width; lifting the maximum lets a long ratio widen the editor,
                    // while the height is held at 50 by both its maximum and its minimum.
                    if (editor->type() != NxWidget::LINE_EDITOR_ENTER) {
                        reshapeEditor(channel + 1, NxWidget::LINE_EDITOR_ENTER);
                        editor->setMaximumSize(QWIDGETSIZE_MAX, 50);
                        editor->setMinimumHeight(50);
                    }
                } else if (model->shape == SHAPE_FLEX || model->shape == SHAPE_KH70) {
                    reshapeEditor(channel + 1, NxWidget::LINE_EDITOR_ARROWS);
                    // Flex gets a width of 260 and font size 13, KH70 a width of 200 and size 15.
                    // Both are set on each call, so a channel that changes between the two does
                    // not keep the other's measures.
                    editor->setFixedSize(model->shape == SHAPE_FLEX ? 260 : 200, 50);
                    // The widest range fits between the arrows only a size smaller.
                    editor->setFontSize(model->shape == SHAPE_FLEX ? 13 : 15);
                }
            }
        }
        if (model) {
            // The image is fitted into a 50 by 50 square with its proportions kept: one of 200 by
            // 100 becomes 50 by 25.
            const QPixmap image(QString::fromLatin1(model->picture));
            picture->setPixmap(image.scaled(kSensorsRatiosAPictureSize, kSensorsRatiosAPictureSize,
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    picture->setHidden(type == NxConf::SENSOR_TYPE_NONE);
    // Takes the previous sensor's value off the screen. The editor reappears when updateRatiosA,
    // updateRangeFlex or updateTransducerKH70 next runs for a matching type; a sensor with none of
    // these values keeps it hidden.
    editor->hide();
    updateFocus(0, 0);
}

// Shows primary over secondary for a channel with a settable ratio: 1000 and 5 give 1000/5 with a
// bold slash. For other types the call is dropped, so ratios may be announced for any channel.
void NxDispConfSensorsRatiosA::updateRatiosA(uint8_t channel, NxConf::NxCurrentRatio ratio)
{
    if (channel >= kSensorsRatiosAChannels || channel + 1 >= lineEditors.size() ||
        !sensorsRatiosAProgrammable(m_types[channel]))
        return;
    NxWidget::NxLineEditor* editor = lineEditors.at(channel + 1);
    editor->setText(QStringLiteral("%1<b>/</b>%2").arg(unsigned(ratio.primary)).arg(unsigned(ratio.secondary)), 0);
    editor->setHidden(false);
}

// Returns unless the channel's stored type is flex, so a queued signal about a sensor since
// replaced cannot bring the editor back.
void NxDispConfSensorsRatiosA::updateRangeFlex(uint8_t channel, NxConf::NxRangeFlex range)
{
    if (channel >= kSensorsRatiosAChannels || channel + 1 >= lineEditors.size() ||
        m_types[channel] != NxConf::SENSOR_TYPE_FLEX)
        return;
    NxWidget::NxLineEditor* editor = lineEditors.at(channel + 1);
    if (range == NxConf::RANGE_FLEX_100A)
        editor->setText(QStringLiteral("[0.10A ; 100.0A]"), 0);
    else if (range == NxConf::RANGE_FLEX_1KA)
        editor->setText(QStringLiteral("[1.0A ; 1000A]"), 0);
    else if (range == NxConf::RANGE_FLEX_10KA)
        editor->setText(QStringLiteral("[10A ; 10.00kA]"), 0);
    editor->setHidden(false);
}

// Follows the pattern of updateRangeFlex for KH70: the stored type is checked first, and the
// editor is shown once its text is set.
void NxDispConfSensorsRatiosA::updateTransducerKH70(uint8_t channel, NxConf::NxTransducerKH70 value)
{
    if (channel >= kSensorsRatiosAChannels || channel + 1 >= lineEditors.size() ||
        m_types[channel] != NxConf::SENSOR_TYPE_KH70)
        return;
    NxWidget::NxLineEditor* editor = lineEditors.at(channel + 1);
    if (value == NxConf::KH70_10MV_PER_A)
        editor->setText(QStringLiteral("10mV/A"), 0);
    else if (value == NxConf::KH70_100MV_PER_A)
        editor->setText(QStringLiteral("100mV/A"), 0);
    editor->setHidden(false);
}

// Works on m_types, so the result is as recent as the last updateSensor calls: two adapters, a
// flex and an empty channel give 2.
uint8_t NxDispConfSensorsRatiosA::howManyAdapterOrKP115Sensors() const
{
    uint8_t count = 0;
    for (NxConf::NxSensorType type : m_types)
        if (sensorsRatiosAProgrammable(type))
            ++count;
    return count;
}

void NxDispConfSensorsRatiosA::updateRatiosAConfig(NxConf::NxRatiosConfig mode)
{
    NxWidget::NxLineEditor* editor = lineEditors.at(0);
    const uint8_t count = howManyAdapterOrKP115Sensors();
    // With fewer than two settable channels there is nothing to group, so the row is hidden
    // whatever the mode.
    if (mode.value() == NxConf::RATIOS_CONFIG_ALL_1_1 || count < 2) {
        m_setupLabel->hide();
        editor->hide();
        return;
    }
    m_setupLabel->show();
    editor->show();
    // The text sums up the grouping from the count: with four settable channels, the all-same mode
    // reads 4A and the neutral-apart mode 3A+N.
    if (mode.value() == NxConf::RATIOS_CONFIG_ALL_SAME) {
        editor->setText(QStringLiteral("%1A").arg(count), 0);
    } else if (mode.value() == NxConf::RATIOS_CONFIG_NEUTRAL_APART) {
        if (count != 2)
            editor->setText(QStringLiteral("%1A+N").arg(count - 1), 0);
    } else if (mode.value() == NxConf::RATIOS_CONFIG_EACH) {
        static const char* const names[kSensorsRatiosAChannels] = {"A1", "A2", "A3", "AN"};
        QStringList channels;
        // Only settable channels are named, so settable sensors on channels 0 and 2 read A1+A3.
        for (int c = 0; c < kSensorsRatiosAChannels; ++c)
            if (sensorsRatiosAProgrammable(m_types[c]))
                channels << QString::fromLatin1(names[c]);
        editor->setText(channels.join(QLatin1Char('+')), 0);
    }
}

void NxDispConfSensorsRatiosA::updateAppColors()
{
    NxDispConf::updateAppColors();
    // A reversed sensor's mark in the theme shown.
    for (QLabel* mark : qAsConst(m_reverseMarks))
        if (!mark->pixmap(Qt::ReturnByValue).isNull())
            mark->setPixmap(sensorsRatiosAIcon(kSensorsRatiosAReverseIcon));
}

// Depends on the type stored by updateSensor and so must run after it: a channel without a sensor
// gets icon 0 even when the configuration holds it as reversed.
void NxDispConfSensorsRatiosA::updateSensorInversion(uint8_t channel, bool reversed)
{
    if (channel >= kSensorsRatiosAChannels || channel >= m_reverseMarks.size())
        return;
    const bool shown = reversed && m_types[channel] != NxConf::SENSOR_TYPE_NONE;
    m_reverseMarks.at(channel)->setPixmap(sensorsRatiosAIcon(shown ? kSensorsRatiosAReverseIcon : NxIconId(0)));
}

// The arguments are ignored; the selection is read from the context at each call. In edition mode
// only the field in the pop-up is highlighted, and the rows are left as they are.
void NxDispConfSensorsRatiosA::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
        return;
    }
    const int selected = context ? context->selectedObjRow() : 0;
    if (m_setupLabel)
        m_setupLabel->setHighlight(selected == 1 && !configurationLocked, false);
    for (int i = 0; i < lineEditors.size(); ++i) {
        NxWidget::NxLineEditor* editor = lineEditors.at(i);
        // selected counts from 1: the value 3 picks lineEditors[2] here and buttons[1] below, both
        // for channel 1. A disabled editor or a locked configuration gets neither highlight nor
        // buttons.
        const bool highlight = i == selected - 1 && !configurationLocked && !editor->isDisabled();
        editor->setHighlight(highlight);
        editor->showButtons(highlight);
    }
    for (int c = 0; c < buttons.size(); ++c) {
        NxWidget::NxButton* label = buttons.at(c);
        label->setHighlight(c == selected - 2 && !configurationLocked && !label->isDisabled(), false);
    }
    for (int c = 0; c < m_pictures.size(); ++c)
        m_pictures.at(c)->setHighlight(c == selected - 2 && !configurationLocked, false);
}

// Turns the sender into a row and a column. The mode label gives row 1, the label of editor i
// gives row i + 1, and the name or picture of channel c gives row c + 2, so all targets of one
// channel agree on its row.
void NxDispConfSensorsRatiosA::manageObjectPressed()
{
    const QObject* from = sender();
    uint8_t row = COLUMN_NONE;
    uint8_t column = COLUMN_NONE;
    if (from && from == m_setupLabel) {
        row = 1;
        column = COLUMN_BUTTON;
    }
    // COLUMN_NONE in row means that no match has been found yet; a match ends the loop and skips
    // the next one.
    for (int i = 0; from && row == COLUMN_NONE && i < lineEditors.size(); ++i) {
        if (static_cast<const QObject*>(lineEditors.at(i)->label()) == from) {
            row = uint8_t(i + 1);
            column = COLUMN_LINE_EDITOR;
        }
    }
    for (int c = 0; from && row == COLUMN_NONE && c < kSensorsRatiosAChannels; ++c) {
        if (static_cast<const QObject*>(buttons.value(c)) == from ||
            static_cast<const QObject*>(m_pictures.value(c)) == from) {
            row = uint8_t(c + 2);
            column = COLUMN_BUTTON;
        }
    }
    NxCtx::NxContext* context = getContext();
    // A press on the object already selected is only noted in pressedOnSelection, and no signal is
    // sent. Without a context each press is sent on.
    if (context && row == context->selectedObjRow() && column == context->selectedObjColumn()) {
        pressedOnSelection = true;
        return;
    }
    pressedOnSelection = false;
    emit tsObjectPressed(row, column);
}

// Opens or closes the pop-up that edits the context's pop-up value. Only rows 2 to 5 have one, for
// channels 0 to 3, so the mode row opens nothing; a pop-up already open is kept as it is.
void NxDispConfSensorsRatiosA::manageEditionMode(bool on, bool confirmed)
{
    Q_UNUSED(confirmed)
    if (!on) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (!value || editPopup)
        return;
    const int selected = context->selectedObjRow();
    if (selected < 2 || selected > 5 || selected - 2 >= buttons.size())
        return;
    const QVector<QString> fields = value->value();
    QVector<unsigned short> widths(fields.size(), 20);
    auto* content = new NxWidget::NxMultiFieldsLineEditor(fields, value->editableValue(), widths);
    openEditPopup(content, new NxWidget::NxTitle(*title(), buttons.at(selected - 2)->text()));
}

// Takes every second entry of the array: channels 0 to 3 read entries 1, 3, 5 and 7, so it needs
// at least 8. An index outside the palette leaves the tag's colour unchanged.
void NxDispConfSensorsRatiosA::updateChannelColors(uint8_t* colors)
{
    if (!colors)
        return;
    for (int c = 0; c < kSensorsRatiosAChannels && c < m_tags.size(); ++c) {
        m_colorIndex[c] = colors[2 * c + 1];
        if (m_colorIndex[c] < NxConf::PALETTE_SIZE)
            m_tags[c]->setColor(NxConf::COLOR_MAP[m_colorIndex[c]]);
    }
}

void NxDispConfSensorsRatiosA::manageCountingOrRecordingInProgress(bool locked)
{
    // Kept as well as applied, because updateSensor later decides from it whether a known sensor
    // may be enabled.
    m_locked = locked;
    m_setupLabel->setDisabled(locked);
    for (NxWidget::NxChannelIndicator* tag : qAsConst(m_tags))
        tag->setDisabled(locked);
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
        editor->setDisabled(locked);
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->setDisabled(locked);
    for (NxWidget::NxButton* picture : qAsConst(m_pictures))
        picture->setDisabled(locked);
    updateFocus(0, 0);
}

void NxDispConfSensorsRatiosA::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxCtx::NxContext* context = getContext();
    const bool editing = context && context->editionMode();
    static const NxIconId icons[4] = {255, 246, 1, 2};
    for (uchar i = 0; i < 8; ++i) {
        // In edition mode all eight buttons are blanked and disabled. Otherwise 0 to 3 are offered
        // and 2 is highlighted; offered also keeps the index inside the four icons.
        const bool offered = !editing && i < 4;
        bar->setButtonIcon(i, offered ? icons[i] : NxIconId(0));
        bar->setButtonDisabled(i, !offered);
        bar->setButtonHighlighting(i, offered && i == 2);
    }
}

// Gives the number of warnings, a missing manager or configuration context counting as none. Call
// it with no configuration wrapper held, as the check runs under that lock.
int16_t NxDispConfSensorsRatiosA::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

} // namespace NxDisp
} // namespace NxView
