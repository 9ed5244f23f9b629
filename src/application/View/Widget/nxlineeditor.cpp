/*
 * Lays out one line of a settings screen: a label with, depending on the type, arrows, an enter
 * button or a checkbox image, and an optional custom icon. The side parts are made once by
 * buildParts; buildUI makes the label and the layout anew each time the type changes. The full
 * text is kept in m_text, while the label gets a masked or shortened form of it.
 */
#include "View/Widget/nxlineeditor.h"

#include "View/Widget/nxbutton.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxrightbutton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

namespace {

QPixmap nxLineEditorImage(NxIconId id)
{
    return QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(id, Screen));
}

const QString tc_c_lineEditorMask = QStringLiteral("********");
const QString tc_c_lineEditorEmptyMask = QStringLiteral("--------");
const QString tc_c_lineEditorEllipsis = QStringLiteral("...");

} // namespace

// Makes the side parts but neither label nor layout; the null checks on m_label in the setters
// cover this state until buildUI runs.
NxLineEditor::NxLineEditor() : QFrame(nullptr)
{
    buildParts();
}

NxLineEditor::NxLineEditor(NxLineEditorType type, const QString& text, NxIconId customIcon)
    : QFrame(nullptr), m_type(type), m_customIcon(customIcon)
{
    setObjectName(QStringLiteral("LineEditor"));
    buildParts();
    setFixedHeight(50);
    buildUI();
    // A width of zero or less means no shortening.
    setText(text, -1);
}

NxLineEditor::NxLineEditor(NxLineEditorType type, NxIconId labelIcon, NxIconId customIcon)
    : QFrame(nullptr), m_type(type), m_labelIcon(labelIcon), m_customIcon(customIcon)
{
    setObjectName(QStringLiteral("LineEditor"));
    buildParts();
    setFixedHeight(50);
    buildUI();
    setText(QString(), -1);
}

void NxLineEditor::buildParts()
{
    m_leftButton = new NxLeftButton(this);
    m_rightButton = new NxRightButton(this);
    m_customIconLabel = new QLabel(this);
    m_enterButton = new NxIconButton(75, Header, this);
}

void NxLineEditor::buildUI()
{
    const QSizePolicy policy = sizePolicy();
    // A widget takes only one layout, so the old one has to go before the new one is made.
    // Deleting it leaves the side parts alone, as they belong to this frame.
    delete m_label;
    m_label = nullptr;
    delete m_layout;

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The spacer that stands in for the left arrow repeats this 10 by hand; change both together.
    m_layout->setSpacing(10);

    m_label = new NxButton(QString(), 360, this);
    setFontSize(15);

    if (m_type == LINE_EDITOR_ARROWS)
        m_layout->addWidget(m_leftButton, 1);
    else
        // The labels of every type line up.
        m_layout->addSpacing(m_leftButton->width() + 10);
    m_layout->addWidget(m_label, 1);

    // A hidden enter button or custom icon keeps its room, so the line does not shift when it
    // comes and goes.
    QSizePolicy keepSpace = policy;
    keepSpace.setRetainSizeWhenHidden(true);
    if (m_type == LINE_EDITOR_ARROWS) {
        m_layout->addWidget(m_rightButton, 1);
    } else if (m_type == LINE_EDITOR_ENTER) {
        m_enterButton->setSizePolicy(keepSpace);
        m_layout->addWidget(m_enterButton, 1);
    }
    if (m_customIcon != 0) {
        m_customIconLabel->setPixmap(nxLineEditorImage(m_customIcon));
        m_customIconLabel->setFixedSize(64, 32);
        m_customIconLabel->setSizePolicy(keepSpace);
        m_layout->addWidget(m_customIconLabel, 1);
    } else {
        // Out of the layout it would sit over the left arrow, opaque under a styled screen.
        m_customIconLabel->hide();
    }
    showButtons(true);
    updateAppColors();
}

void NxLineEditor::setType(NxLineEditorType type)
{
    if (type == m_type)
        return;
    m_type = type;
    // The new label starts empty, so the text has to be set after the type.
    buildUI();
}

void NxLineEditor::setText(const QString& text, short width)
{
    m_text = text;
    QString shown;
    if (m_text.isEmpty())
        shown = m_masked ? tc_c_lineEditorEmptyMask : QString();
    else
        shown = m_masked ? tc_c_lineEditorMask : m_text;

    const QFontMetrics metrics(QApplication::font());
    if (width > 0 && metrics.horizontalAdvance(shown) > width) {
        // The dots go on first and are measured too; then the character just before them is
        // removed until the line fits: "abcdef..." has 9 characters, so index 5, the f, goes
        // first.
        shown += tc_c_lineEditorEllipsis;
        // Stops at a lone "...": a width below it would otherwise cut before the text.
        while (metrics.horizontalAdvance(shown) > width && shown.size() > tc_c_lineEditorEllipsis.size())
            shown.remove(shown.size() - tc_c_lineEditorEllipsis.size() - 1, 1);
    }
    if (m_label != nullptr) {
        m_label->setText(shown);
        m_label->update();
    }
}

void NxLineEditor::setMasked(bool masked)
{
    m_masked = masked;
    if (m_label != nullptr)
        m_label->setText(m_masked && !m_text.isEmpty() ? tc_c_lineEditorMask : m_text);
}

void NxLineEditor::setHighlight(bool highlight)
{
    m_highlight = highlight;
    if (m_label == nullptr)
        return;
    m_label->setHighlight(highlight, false);
    // Only a highlighted line with arrows is centred, between them; otherwise the text stays left.
    m_label->setAlignment(highlight && m_type == LINE_EDITOR_ARROWS ? Qt::AlignCenter
                                                                    : Qt::AlignLeft | Qt::AlignVCenter);
}

void NxLineEditor::setValid(bool valid)
{
    if (m_label != nullptr)
        m_label->setValid(valid);
}

void NxLineEditor::setDisabled(bool disabled)
{
    m_disabled = disabled;
    // Before updateAppColors, which asks the label whether it is disabled to choose the checkbox
    // image.
    if (m_label != nullptr)
        m_label->setDisabled(disabled);
    updateAppColors();
}

void NxLineEditor::setChecked(bool checked)
{
    m_checked = checked;
    updateAppColors();
}

void NxLineEditor::setIcon(const NxIconId& icon)
{
    // Kept so that updateAppColors can fetch the image again. A checkbox line will then show its
    // box instead.
    m_labelIcon = icon;
    if (m_label == nullptr)
        return;
    m_label->setPixmap(nxLineEditorImage(icon));
    m_label->update();
}

void NxLineEditor::setFontSize(int points)
{
    if (m_label == nullptr)
        return;
    QFont font = QApplication::font();
    font.setPointSize(points);
    m_label->setFont(font);
}

void NxLineEditor::showButtons(bool show)
{
    // The type has the last word: parts that buildUI left out of the layout stay hidden even when
    // all are asked for.
    m_leftButton->setVisible(show && m_type == LINE_EDITOR_ARROWS);
    m_rightButton->setVisible(show && m_type == LINE_EDITOR_ARROWS);
    m_enterButton->setVisible(show && m_type == LINE_EDITOR_ENTER);
}

void NxLineEditor::showCustomIcon(bool show)
{
    m_customIconLabel->setVisible(show && m_customIcon != 0);
}

void NxLineEditor::releaseLeftAndRightButtonSpacing()
{
    QSizePolicy policy = sizePolicy();
    // Hidden arrows then give up their room to the rest of the line.
    policy.setRetainSizeWhenHidden(false);
    m_leftButton->setSizePolicy(policy);
    m_rightButton->setSizePolicy(policy);
}

void NxLineEditor::updateAppColors()
{
    if (m_label == nullptr)
        return;
    if (m_type == LINE_EDITOR_CHECKBOX) {
        const bool disabled = m_label->isDisabled();
        // The tick chooses the pair and the disabled state the image within it: unchecked and
        // disabled gives 51.
        const NxIconId image = m_checked ? (disabled ? 48 : 47) : (disabled ? 51 : 50);
        m_label->setPixmap(nxLineEditorImage(image));
    } else {
        // An id of 0 means no icon, and the label keeps its text.
        if (m_labelIcon != 0)
            m_label->setPixmap(nxLineEditorImage(m_labelIcon));
        if (m_type == LINE_EDITOR_ENTER)
            m_enterButton->updateAppColors();
    }
    // The custom icon follows the day or night images too.
    if (m_customIcon != 0)
        m_customIconLabel->setPixmap(nxLineEditorImage(m_customIcon));
    m_label->updateAppColors();
    update();
}

} // namespace NxWidget
} // namespace NxView
