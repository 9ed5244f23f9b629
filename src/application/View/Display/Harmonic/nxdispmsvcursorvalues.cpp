/*
 * Picks one bin out of the spectrum record and shows its frequency, level and maximum as text. The
 * context supplies the bin number through newMsvCursor; setCursorPosition stores it in m_cursor,
 * and the labels change when updateValues next runs. A touch on an arrow does not change m_cursor
 * here: the press and the release leave as key signals for the keyboard manager. The highlight of
 * the arrows is separate again and follows signalHarmonicButtonPushed from the context.
 */
#include "View/Display/Harmonic/nxdispmsvcursorvalues.h"

#include "Common/nxlocator.h"
#include "Container/Msv/nxcontmsv.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Display/Harmonic/nxmsvphase.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfastleftbutton.h"
#include "View/Widget/nxfastrightbutton.h"
#include "View/Widget/nxfitlabel.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <limits>

namespace NxView {
namespace NxDisp {

namespace {

constexpr Qt::Alignment tc_c_msvCursorLeft = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment tc_c_msvCursorRight = Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

NxDispMsvCursorValues::NxDispMsvCursorValues(NxCtx::NxContextHarmonic* context) : QWidget(nullptr)
{
    setFixedSize(800, 45);
    buildUI();
    // The buttons exist only once buildUI has run, so the connections come after it. The casts
    // give the braced list a single element type.
    for (QPushButton* button : {static_cast<QPushButton*>(m_leftButton), static_cast<QPushButton*>(m_rightButton)}) {
        connect(button, &QPushButton::pressed, this, &NxDispMsvCursorValues::slotButtonPressed);
        connect(button, &QPushButton::released, this, &NxDispMsvCursorValues::slotButtonReleased);
    }
    // A touch on an arrow acts as the front-panel arrow key.
    if (NxKeyboard::NxKeyboardMgr* keyboard = context->contextMgr()->keyboard()) {
        connect(this, &NxDispMsvCursorValues::tsKeyPressed, keyboard,
                &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxDispMsvCursorValues::tsKeyReleased, keyboard,
                &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
    connect(context, &NxCtx::NxContextHarmonic::signalHarmonicButtonPushed, this,
            &NxDispMsvCursorValues::slotMsvButtonPushed);
    // The position arrives as a double and the cast drops its fraction, so 12.9 selects bin 12.
    // With this as the context object, Qt ends the connection when the strip is destroyed.
    connect(context, &NxCtx::NxContextHarmonic::newMsvCursor, this,
            [this](double position) { setCursorPosition(static_cast<int>(position)); });
    // The signal only reports later changes, so the present position is fetched once; otherwise
    // m_cursor would stay at 0 until the cursor first moves.
    setCursorPosition(static_cast<int>(context->cursorMsv()->position()));
    updateAppColors();
}

NxDispMsvCursorValues::~NxDispMsvCursorValues() = default;

void NxDispMsvCursorValues::buildUI()
{
    QFont normal = QApplication::font();
    normal.setPointSize(17);
    normal.setWeight(50);
    QFont bold = normal;
    bold.setWeight(75);
    // Each label gets the strip as its parent, as the buttons below do, so Qt deletes them
    // together with the strip.
    const auto label = [this](QString const& text, QFont const& font, Qt::Alignment alignment, int rightMargin) {
        auto* l = new NxWidget::NxFitLabel(text, this);
        l->setFont(font);
        l->setAlignment(alignment);
        l->setContentsMargins(0, 0, rightMargin, 0);
        return l;
    };

    m_fastLeftButton = new NxWidget::NxFastLeftButton(this);
    m_leftButton = new NxWidget::NxLeftButton(this);
    m_rightButton = new NxWidget::NxRightButton(this);
    m_fastRightButton = new NxWidget::NxFastRightButton(this);
    for (QWidget* fast : {static_cast<QWidget*>(m_fastLeftButton), static_cast<QWidget*>(m_fastRightButton)}) {
        NxWidget::keepPlaceWhenHidden(fast);
        fast->hide();
    }
    m_frequency = label(QStringLiteral("---- Hz"), bold, tc_c_msvCursorLeft, 0);
    // The fixed width keeps this label from growing or shrinking when the number of digits
    // changes, for instance from 95 to 100 Hz.
    m_frequency->setFixedWidth(130);
    // A value's sign field keeps it off its caption; "----" has none, so the caption keeps a gap.
    const int captionGap = 8;
    m_levelCaption =
        label(QCoreApplication::translate("NxMeasurement", "RMS"), normal, tc_c_msvCursorRight, captionGap);
    m_level = label(QStringLiteral("---- V"), bold, tc_c_msvCursorLeft, 10);
    m_maximumCaption = label(QStringLiteral("max"), normal, tc_c_msvCursorRight, captionGap);
    m_maximum = label(QStringLiteral("---- V"), bold, tc_c_msvCursorLeft, 10);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fastLeftButton);
    layout->addWidget(m_leftButton);
    layout->addStretch();
    layout->addWidget(m_frequency);
    layout->addStretch();
    layout->addWidget(m_levelCaption);
    layout->addWidget(m_level);
    layout->addStretch();
    layout->addWidget(m_maximumCaption);
    layout->addWidget(m_maximum);
    layout->addStretch();
    layout->addWidget(m_rightButton);
    layout->addWidget(m_fastRightButton);
}

// Works only inside a slot that a signal has started. On a direct call of the slot sender() is
// null, and like every sender other than the left button that gives KEY_RIGHT.
NxKeyboard::NxKey NxDispMsvCursorValues::senderKey() const
{
    return sender() == m_leftButton ? NxKeyboard::KEY_LEFT : NxKeyboard::KEY_RIGHT;
}

void NxDispMsvCursorValues::slotButtonPressed()
{
    emit tsKeyPressed(senderKey());
}

void NxDispMsvCursorValues::slotButtonReleased()
{
    emit tsKeyReleased(senderKey());
}

// Mirrors the key state reported by the context. Keys other than left and right change neither
// highlight.
void NxDispMsvCursorValues::slotMsvButtonPushed(NxKeyboard::NxKey key, bool pushed)
{
    if (key == NxKeyboard::KEY_LEFT)
        m_leftButton->setHighlight(pushed);
    else if (key == NxKeyboard::KEY_RIGHT)
        m_rightButton->setHighlight(pushed);
}

void NxDispMsvCursorValues::setCursorPosition(int bin)
{
    m_cursor = bin;
}

void NxDispMsvCursorValues::updateValues(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContMsv* container,
                                         Nx::FilterMode mode)
{
    // isVisible is also false while a parent is hidden. The labels then keep their old text until
    // the first call after the strip is shown again.
    if (container == nullptr || !isVisible())
        return;
    const int phase = msvPhase(mode);
    // The bare phase number serves as the index for both accessors; the choice between ubin and
    // vbin is what separates U from V. Every sub-mode other than HARMONIC_SUBMODE_U reads vbin.
    const auto channel = NxContainer::ChannelIndex(phase);
    NxContainer::NxBin_t const* record =
        subMode == NxCtx::HARMONIC_SUBMODE_U ? container->ubin(channel) : container->vbin(channel);
    // The context keeps its cursor within the bins; a stray one reads nothing.
    const bool inside = m_cursor >= 0 && m_cursor < NxContainer::NxBin_t::BIN_COUNT;
    // NaN stands for a missing level when the cursor lies outside the record, so the arrays are
    // not indexed there. The frequency needs no record and is computed from the cursor either way.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString hz = QStringLiteral("Hz");
    const QString volt = QStringLiteral("V");
    // Bin number times bin width: with a step of 5 Hz, bin 20 shows 100 Hz.
    NxWidget::showColoredValue(m_frequency,
                               NxTools::NxValue(container->binStepFrequency() * float(m_cursor), false, true, hz));
    NxWidget::showColoredValue(m_level, NxTools::NxValue(inside ? record->bin[m_cursor] : nan, false, true, volt));
    NxWidget::showColoredValue(m_maximum, NxTools::NxValue(inside ? record->binMax[m_cursor] : nan, false, true, volt));
}

void NxDispMsvCursorValues::updateAppColors()
{
    // A style sheet without a selector also reaches the child widgets, so the labels take both
    // colours from here.
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
}

} // namespace NxDisp
} // namespace NxView
