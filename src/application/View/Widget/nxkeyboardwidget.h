#pragma once

#include "Common/nxkey.h"
#include "View/Widget/nxeditpopupwidget.h"

#include <QRegularExpression>

#include <array>
#include <cstdint>
#include <functional>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace NxCtx {
class NxContext;
}

namespace NxView {
namespace NxWidget {

class NxKeyboardKeyWidget;
class NxKeyboardLineEditWidget;

enum NxKeyboardCountry : uint8_t { KEYBOARD_AZERTY = 0, KEYBOARD_QWERTY = 1 };

enum NxKeyboardPage : uint8_t {
    KEYBOARD_LOWERCASE = 0,
    KEYBOARD_UPPERCASE = 1,
    KEYBOARD_SYMBOLS = 2,
    KEYBOARD_FEW_SYMBOLS = 3,
    KEYBOARD_USER_SYMBOLS = 4
};

// What is typed; each kind has its validator.
enum NxKeyboardInputType : uint8_t {
    KEYBOARD_INPUT_SELECTION_NAME = 0,
    KEYBOARD_INPUT_CAMPAIGN_NAME = 1,
    KEYBOARD_INPUT_DATE = 2,
    KEYBOARD_INPUT_EMAIL = 3,
    KEYBOARD_INPUT_TIME = 4,
    KEYBOARD_INPUT_HOST_NAME = 5,
    KEYBOARD_INPUT_FREE_TEXT = 6,
    KEYBOARD_INPUT_PROFILE_NAME = 7,
    KEYBOARD_INPUT_PASSWORD = 8
};

// The on-screen keyboard: a text display over a 4 x 10 grid of keys (38 characters, then
// backspace and clear), five pages, two letter layouts and a validator per input type. Keys
// are touched, or walked with the arrow keys and typed with soft key 5.
class NxKeyboardWidget : public NxEditPopupWidget {
    Q_OBJECT
public:
    static constexpr int KEY_COUNT = 40;
    static constexpr int CHARACTER_KEY_COUNT = 38;
    // The hint or refusal under the keys: smaller, down to the least size, to stay on one line.
    static constexpr int AUX_POINT_SIZE = 16;
    static constexpr int AUX_MIN_POINT_SIZE = 11;

    static const char tc_c_kbAzertyLowercase[CHARACTER_KEY_COUNT + 1];
    static const char tc_c_kbAzertyuppercase[CHARACTER_KEY_COUNT + 1];
    static const char tc_c_kbQwertyLowercase[CHARACTER_KEY_COUNT + 1];
    static const char tc_c_kbQwertyuppercase[CHARACTER_KEY_COUNT + 1];
    static const char tc_c_kbSymbols[CHARACTER_KEY_COUNT + 1];
    static const char tc_c_kbFewSymbols[CHARACTER_KEY_COUNT + 1];
    static const char tc_c_kbUserSymbols[CHARACTER_KEY_COUNT + 1];

    // The validator of an input type; any value not listed gets the free text one.
    static QRegularExpression validatorOf(NxKeyboardInputType type);

    NxKeyboardWidget(NxCtx::NxContext* context, QWidget* parent);

    QString getText() const;
    // Masked, the keyboard opens empty whatever it is given: a secret is never shown.
    void setText(const QString& text);
    void setAuxText(const QString& text);
    bool inputAcceptable() const;
    // Whether a text was typed or proposed since the keyboard opened.
    bool edited() const { return m_typed || m_proposed; }
    // The setting's own check decides what is acceptable, not the input type's pattern.
    void setRule(std::function<bool(QString const&)> rule);
    // A text offered to the user (a generated pass phrase): shown in clear, also on a masked
    // keyboard, and taken as the typed text until the first key is typed, which starts the
    // text afresh under the keyboard's own masking.
    void setProposal(const QString& text);
    // Type 8 (a password) masks the display and empties it.
    void setInputType(NxKeyboardInputType type);
    // Shows one '*' per typed character and empties the display.
    void setMasked(bool masked);
    void setPage(NxKeyboardPage page);
    NxKeyboardPage page() const { return m_page; }
    void setCountry(NxKeyboardCountry country);
    NxKeyboardCountry country() const { return m_country; }
    void setKeyboardKeys();

public slots:
    void updateAppColors() override;
    void slotKeyReleased(char c);
    void slotKeyboardDirKeyReleased(NxKeyboard::NxKey key);
    void slotPhysicalKeyboardSoftKey(NxKeyboard::NxKey key);

private:
    void buildUI();
    const char* keyTable() const;
    void setFocusedKey(uint16_t index);
    void dropProposal();

    NxKeyboardCountry m_country = KEYBOARD_QWERTY;
    NxKeyboardInputType m_inputType = KEYBOARD_INPUT_FREE_TEXT;
    NxKeyboardPage m_page = KEYBOARD_LOWERCASE;
    uint16_t m_focusedKey = 0;
    bool m_typed = false;
    bool m_proposed = false;
    bool m_maskedUnderProposal = false;
    QVBoxLayout* m_layout = nullptr;
    QGridLayout* m_grid = nullptr;
    NxKeyboardLineEditWidget* m_display = nullptr;
    QLabel* m_auxText = nullptr;
    std::array<NxKeyboardKeyWidget*, KEY_COUNT> m_keys{};
};

} // namespace NxWidget
} // namespace NxView
