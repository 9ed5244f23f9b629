/*
 * Turns touches, arrow keys and soft keys into edits of one text display. Every key release ends
 * in slotKeyReleased, whether it comes from a finger or from soft key 5 on the focused key. Page
 * and layout only choose a character table, which setKeyboardKeys spreads over the same key
 * widgets. A proposal is a temporary state over the display: it suspends the masking, and
 * dropProposal has to run before the text or the masking is changed by other means.
 */
#include "View/Widget/nxkeyboardwidget.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontext.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardkeywidget.h"
#include "View/Widget/nxkeyboardlineeditwidget.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxWidget {

// The position in a table is the position on the grid, row times 10 plus column: in the QWERTY
// tables the Q is at index 10, so it starts the second row. A blank makes an undefined key.
const char NxKeyboardWidget::tc_c_kbAzertyLowercase[] = "1234567890azertyuiopqsdfghjklmwxcvbn@.";
const char NxKeyboardWidget::tc_c_kbAzertyuppercase[] = "1234567890AZERTYUIOPQSDFGHJKLMWXCVBN@.";
const char NxKeyboardWidget::tc_c_kbQwertyLowercase[] = "1234567890qwertyuiopasdfghjkl@zxcvbnm.";
const char NxKeyboardWidget::tc_c_kbQwertyuppercase[] = "1234567890QWERTYUIOPASDFGHJKL@ZXCVBNM.";
// Row by row, ten keys a row; the last row stops before backspace and clear.
const char NxKeyboardWidget::tc_c_kbSymbols[] = " #$%&'`\"()"
                                                "*/[\\]^{|}~"
                                                "._-+@!?:;<"
                                                "    =>  ";
const char NxKeyboardWidget::tc_c_kbFewSymbols[] = "    &     "
                                                   "          "
                                                   " _-       "
                                                   "        ";
const char NxKeyboardWidget::tc_c_kbUserSymbols[] = "          "
                                                    "          "
                                                    "._- @     "
                                                    "        ";

namespace {

// The 31 characters of the symbols page, as one character class.
const char* const tc_c_kbPasswordPattern =
    R"((?=^.{12,}$)(?=.*[A-Z])(?=.*[a-z])(?=.*\d)(?=.*[#$%&'`"()*/[\\\]^{|}~._\-+@!?:;<=>]))";

} // namespace

QRegularExpression NxKeyboardWidget::validatorOf(NxKeyboardInputType type)
{
    switch (type) {
    case KEYBOARD_INPUT_SELECTION_NAME:
        // The ampersand, hyphen and underscore allowed here are the ones on the few symbols page;
        // a change to one calls for the other.
        return QRegularExpression(QStringLiteral(R"(^[a-zA-Z0-9\-_&]{1,12}$)"));
    case KEYBOARD_INPUT_CAMPAIGN_NAME:
        return QRegularExpression(QStringLiteral(R"(^[A-Z0-9\-_&]{1,8}$)"));
    case KEYBOARD_INPUT_DATE:
        return QRegularExpression(QStringLiteral(R"(^[0-3]?[0-9].[01]?[0-9].[12][90][0-9][0-9]$)"));
    case KEYBOARD_INPUT_EMAIL:
        // The hyphen last: "[\w-\.]" is a range after a class, which PCRE2 refuses.
        return QRegularExpression(QStringLiteral(R"(^[\w.-]+@([\w-]+\.)+[\w-]{2,4}$)"));
    case KEYBOARD_INPUT_TIME:
        // Hours may have one digit: 7:05 and 23:59 pass, 24:00 does not.
        return QRegularExpression(QStringLiteral(R"(^([01]?[0-9]|2[0-3]):[0-5][0-9]$)"));
    case KEYBOARD_INPUT_HOST_NAME:
        return QRegularExpression(QStringLiteral(R"((^([\w-]+\.)+[\w-]+$))"));
    case KEYBOARD_INPUT_PROFILE_NAME:
        return QRegularExpression(QStringLiteral(R"(^[a-zA-Z0-9\._\-@]{1,8}$)"));
    case KEYBOARD_INPUT_PASSWORD:
        // Built of lookaheads that consume nothing: each condition is tested on its own from the
        // start of the text, in whatever order the characters come. The match is empty but still
        // counts as one.
        return QRegularExpression(QString::fromLatin1(tc_c_kbPasswordPattern));
    case KEYBOARD_INPUT_FREE_TEXT:
    default:
        // The empty text is acceptable here; the 51st character makes it unacceptable.
        return QRegularExpression(QStringLiteral("^.{0,50}$"));
    }
}

NxKeyboardWidget::NxKeyboardWidget(NxCtx::NxContext* context, QWidget* parent) : NxEditPopupWidget(parent)
{
    setObjectName(QStringLiteral("NxKeyboardWidget"));
    // Comes first: the calls after it use the display and the keys made here.
    buildUI();
    setKeyboardKeys();
    setInputType(KEYBOARD_INPUT_FREE_TEXT);
    updateAppColors();

    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Queued, so the restyling runs from the event loop and not inside the emitting call.
        connect(configuration->colors(false), &NxConf::NxConfColors::newAppColors, this,
                &NxKeyboardWidget::updateAppColors, Qt::QueuedConnection);
    }
    NxKeyboard::NxKeyboardMgr* keyboard =
        context != nullptr && context->contextMgr() != nullptr ? context->contextMgr()->keyboard() : nullptr;
    if (keyboard != nullptr) {
        using NxKeyboard::NxKeyboardMgr;
        // The manager's signals carry no argument, so each connection binds its key. With this
        // widget as context, the connections end when it is destroyed.
        const auto follow = [this, keyboard](void (NxKeyboardMgr::*signal)(), NxKeyboard::NxKey key) {
            connect(keyboard, signal, this, [this, key] { slotKeyboardDirKeyReleased(key); });
        };
        follow(&NxKeyboardMgr::leftKeyReleased, NxKeyboard::KEY_LEFT);
        follow(&NxKeyboardMgr::rightKeyReleased, NxKeyboard::KEY_RIGHT);
        follow(&NxKeyboardMgr::upKeyReleased, NxKeyboard::KEY_UP);
        follow(&NxKeyboardMgr::downKeyReleased, NxKeyboard::KEY_DOWN);
        follow(&NxKeyboardMgr::enterKeyReleased, NxKeyboard::KEY_ENTER);
        follow(&NxKeyboardMgr::backKeyReleased, NxKeyboard::KEY_BACK);
    }
    if (context != nullptr)
        connect(context, &NxCtx::NxContext::signalPhysicalKeyboardSoftKey, this,
                &NxKeyboardWidget::slotPhysicalKeyboardSoftKey);
}

void NxKeyboardWidget::buildUI()
{
    QFont auxFont = QApplication::font();
    auxFont.setItalic(true);
    auxFont.setPointSize(AUX_POINT_SIZE);

    m_display = new NxKeyboardLineEditWidget(this);

    m_grid = new QGridLayout();
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(2);
    for (int i = 0; i < CHARACTER_KEY_COUNT; ++i) {
        m_keys[i] = new NxKeyboardKeyWidget(this);
        m_grid->addWidget(m_keys[i], i / 10, i % 10);
    }
    auto* backspace = new NxKeyboardSpecialKeyWidget(this);
    backspace->setIdent(NxKeyboardSpecialKeyWidget::KEY_BACKSPACE);
    // The last two places of the grid, row 3, columns 8 and 9. The index has to agree with the
    // position, because the arrow keys compute one from the other.
    m_keys[38] = backspace;
    m_grid->addWidget(backspace, 3, 8);
    auto* clear = new NxKeyboardSpecialKeyWidget(this);
    clear->setIdent(NxKeyboardSpecialKeyWidget::KEY_CLEAR);
    m_keys[39] = clear;
    m_grid->addWidget(clear, 3, 9);
    for (NxKeyboardKeyWidget* key : m_keys)
        connect(key, &NxKeyboardKeyWidget::signalKeyReleased, this, &NxKeyboardWidget::slotKeyReleased);

    m_auxText = new QLabel(this);
    m_auxText->setFont(auxFont);
    m_auxText->setAlignment(Qt::AlignHCenter);
    // Beyond the smallest size, on two lines rather than cut at both ends.
    m_auxText->setWordWrap(true);
    m_auxText->hide();

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 25, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_display);
    m_layout->addLayout(m_grid);
    m_layout->addWidget(m_auxText);
}

QString NxKeyboardWidget::getText() const
{
    return m_display->text();
}

void NxKeyboardWidget::setText(const QString& text)
{
    // Must come before masked() is asked: a proposal switches the masking off, and a keyboard
    // meant to be masked would otherwise show the given text.
    dropProposal();
    m_display->setText(m_display->masked() ? QString() : text);
}

void NxKeyboardWidget::setAuxText(const QString& text)
{
    // As wide as the keys at most: a wider line would push the keyboard out of its pop-up, a
    // second one the keys out of their rows.
    QFont font = m_auxText->font();
    // Starts again from the full size, or a short hint after a long one would stay small. The loop
    // goes down a point at a time from 16 and stops at 11 even if the text is still too wide.
    font.setPointSize(AUX_POINT_SIZE);
    while (font.pointSize() > AUX_MIN_POINT_SIZE && QFontMetrics(font).horizontalAdvance(text) > m_display->width())
        font.setPointSize(font.pointSize() - 1);
    m_auxText->setFont(font);
    m_auxText->setText(text);
    m_auxText->show();
}

bool NxKeyboardWidget::inputAcceptable() const
{
    // A text merely set by setText does not count, however valid: something has to be typed or
    // proposed first.
    return (m_typed || m_proposed) && m_display->hasAcceptableInput();
}

void NxKeyboardWidget::setRule(std::function<bool(QString const&)> rule)
{
    m_display->setRule(std::move(rule));
}

void NxKeyboardWidget::setProposal(const QString& text)
{
    // Saved for the first proposal only. A second one in a row would find the display already
    // unmasked and save that, and the masking would be lost on dropProposal.
    if (!m_proposed)
        m_maskedUnderProposal = m_display->masked();
    m_proposed = true;
    m_display->setMasked(false);
    m_display->setText(text);
}

void NxKeyboardWidget::dropProposal()
{
    if (!m_proposed)
        return;
    m_proposed = false;
    // Emptied before the masking is put back, so nothing of the proposal remains under the stars.
    // Without a proposal the method does nothing, which is why callers need not check.
    m_display->setText(QString());
    m_display->setMasked(m_maskedUnderProposal);
}

void NxKeyboardWidget::setInputType(NxKeyboardInputType type)
{
    m_inputType = type;
    // The text is kept and judged again by the new pattern. Types other than the password leave
    // the masking as it was.
    m_display->setValidator(validatorOf(type));
    if (type == KEYBOARD_INPUT_PASSWORD)
        setMasked(true);
}

void NxKeyboardWidget::setMasked(bool masked)
{
    // First, so that the masking saved under the proposal is restored now and cannot later
    // overwrite the one set here.
    dropProposal();
    if (masked)
        m_display->setText(QString());
    m_display->setMasked(masked);
}

void NxKeyboardWidget::setPage(NxKeyboardPage page)
{
    m_page = page;
    setKeyboardKeys();
}

void NxKeyboardWidget::setCountry(NxKeyboardCountry country)
{
    m_country = country;
    setKeyboardKeys();
}

const char* NxKeyboardWidget::keyTable() const
{
    // The layout matters for the two letter pages only; the symbol tables are common to both.
    const bool azerty = m_country == KEYBOARD_AZERTY;
    switch (m_page) {
    case KEYBOARD_LOWERCASE:
        return azerty ? tc_c_kbAzertyLowercase : tc_c_kbQwertyLowercase;
    case KEYBOARD_UPPERCASE:
        return azerty ? tc_c_kbAzertyuppercase : tc_c_kbQwertyuppercase;
    case KEYBOARD_SYMBOLS:
        return tc_c_kbSymbols;
    case KEYBOARD_FEW_SYMBOLS:
        return tc_c_kbFewSymbols;
    default:
        return tc_c_kbUserSymbols;
    }
}

void NxKeyboardWidget::setKeyboardKeys()
{
    const char* table = keyTable();
    // Stops before backspace and clear, which keep their idents on every page. The focus stays at
    // its place on the grid, not on its character: from Q in lower case it goes to whatever the
    // new page has at index 10.
    for (int i = 0; i < CHARACTER_KEY_COUNT; ++i)
        m_keys[i]->setIdent(table[i]);
    m_keys[m_focusedKey]->setKeyFocus(true);
}

void NxKeyboardWidget::setFocusedKey(uint16_t index)
{
    // The old key is put out before the new one is lit, so that focusing the same key again leaves
    // it lit. The index must be below KEY_COUNT; it is not checked.
    m_keys[m_focusedKey]->setKeyFocus(false);
    m_focusedKey = index;
    m_keys[m_focusedKey]->setKeyFocus(true);
}

void NxKeyboardWidget::updateAppColors()
{
    // The selectors use the object names and the defined, keyFocus and acceptable properties set
    // by the child widgets; renaming one means changing it here too. An unacceptable text takes
    // the error colour.
    const NxUiColors& c = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(
        QStringLiteral(
            "QFrame#NxKeyboardWidget{ margin : 5px; border-radius : 12px; background-color: %1; color: "
            "%2;}QPushButton#NxKeyboardKeyWidget { margin : 1px; border-radius : 12px; background-color: %3; color: %4; "
            "}QPushButton#NxKeyboardKeyWidget[keyFocus=true] { outline: 0; border: 4px solid %5; "
            "}QPushButton#NxKeyboardKeyWidget:pressed { background-color: %5; color: %6; "
            "}QPushButton#NxKeyboardKeyWidget[defined=false] { background-color: #f0f0f0; "
            "}QPushButton#NxKeyboardSpecialKeyWidget { margin : 1px; border-radius : 12px; background-color: #8080ff; color: "
            "%4; }QPushButton#NxKeyboardSpecialKeyWidget[keyFocus=true] { outline: 0; border: 4px solid %5; "
            "}QPushButton#NxKeyboardSpecialKeyWidget:pressed { background-color: %5; color: %6; "
            "}QLabel#NxKeyboardLineEdit{ margin: 5px; border-radius: 12px; background-color: %5; color: "
            "%2;}QLabel#NxKeyboardLineEdit[acceptable=false]{ color: %7; }QLabel#NxKeyboardLineEdit[acceptable=true]{ "
            "color: %2; }")
            .arg(c.getDispBackground().name(), c.getDispText().name(), c.getHeaderMenusBackground().name(),
                 c.getHeaderMenusText().name(), c.getFocus().name(), c.getHeaderMenusText().name(), c.getError().name()));
}

void NxKeyboardWidget::slotKeyReleased(char c)
{
    // The first key after a proposal works on an empty text: with "abc" proposed, x gives "x" and
    // backspace gives nothing.
    dropProposal();
    // Set by every key, clear and blanks included, so an emptied text counts as an edit.
    m_typed = true;
    if (c == NxKeyboardSpecialKeyWidget::KEY_CLEAR)
        m_display->setText(QString());
    else if (c == NxKeyboardSpecialKeyWidget::KEY_BACKSPACE)
        m_display->backspace();
    else if (c != ' ')
        m_display->append(QString(QLatin1Char(c)));
    // The signal brings the character and not the key, so the key is looked up by its ident and
    // the focus follows the touch; the first one found is taken.
    for (int i = 0; i < KEY_COUNT; ++i) {
        if (m_keys[i]->ident() == c) {
            setFocusedKey(uint16_t(i));
            break;
        }
    }
}

void NxKeyboardWidget::slotKeyboardDirKeyReleased(NxKeyboard::NxKey key)
{
    // Both directions wrap around. Adding 3 modulo 4, or 9 modulo 10, is a step back that never
    // goes negative: left from key 0 gives column 9, key 9; down from key 38 (row 3, column 8)
    // gives row 0, key 8.
    int row = m_focusedKey / 10;
    int column = m_focusedKey % 10;
    switch (key) {
    case NxKeyboard::KEY_UP:
        row = (row + 3) % 4;
        break;
    case NxKeyboard::KEY_DOWN:
        row = (row + 1) % 4;
        break;
    case NxKeyboard::KEY_LEFT:
        column = (column + 9) % 10;
        break;
    case NxKeyboard::KEY_RIGHT:
        column = (column + 1) % 10;
        break;
    // Enter and back arrive here as well and leave the focus where it is.
    default:
        break;
    }
    setFocusedKey(uint16_t(row * 10 + column));
}

void NxKeyboardWidget::slotPhysicalKeyboardSoftKey(NxKeyboard::NxKey key)
{
    switch (key) {
    case NxKeyboard::KEY_MENU_1:
        setPage(KEYBOARD_LOWERCASE);
        break;
    case NxKeyboard::KEY_MENU_2:
        setPage(KEYBOARD_UPPERCASE);
        break;
    case NxKeyboard::KEY_MENU_3:
        // The page offers just the symbols that the input type's pattern accepts: & _ - for the
        // two names, . _ - @ for a profile. Other types get the full page.
        if (m_inputType == KEYBOARD_INPUT_SELECTION_NAME || m_inputType == KEYBOARD_INPUT_CAMPAIGN_NAME)
            setPage(KEYBOARD_FEW_SYMBOLS);
        else if (m_inputType == KEYBOARD_INPUT_PROFILE_NAME)
            setPage(KEYBOARD_USER_SYMBOLS);
        else
            setPage(KEYBOARD_SYMBOLS);
        break;
    case NxKeyboard::KEY_MENU_4:
        // Keeps the current page, so on a symbols page the change shows only once letters return.
        setCountry(m_country == KEYBOARD_AZERTY ? KEYBOARD_QWERTY : KEYBOARD_AZERTY);
        break;
    case NxKeyboard::KEY_MENU_5:
        // Goes through the same slot as a touch, so backspace and clear work from here too.
        slotKeyReleased(m_keys[m_focusedKey]->ident());
        break;
    default:
        break;
    }
}

} // namespace NxWidget
} // namespace NxView
