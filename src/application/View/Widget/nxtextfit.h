#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <initializer_list>

class QEvent;
class QLabel;

namespace NxView {
namespace NxWidget {

// The font, from `base` down one point at a time to `smallest`, in which `text` is drawn whole
// within `width` pixels: a value is never cut, it is drawn smaller. `base` itself when it fits
// or the width is not known yet.
QFont fittingFont(QFont const& base, QString const& text, int width, int smallest = 8);

// The width the widest of the texts takes in the font.
int widestAdvance(QFont const& font, std::initializer_list<QString> texts);

// Keeps a label's one-line text whole: drawn in the font its screen gave, or smaller where the
// text is wider than the label, or than what its pane of fixed width shows of it. The label
// calls fit() when its text, size or place changed and changed() from its changeEvent, and
// asks for the size of its text in the screen's font (hinted()), so that a layout gives it the
// room it gave before it was drawn smaller.
class NxTextFitter {
public:
    explicit NxTextFitter(QLabel* label);

    void fit();
    void changed(QEvent const* event);
    QSize hinted(QSize drawn) const;

private:
    QString drawnText() const;
    int room() const;

    QLabel* m_label;
    QFont m_asked;
    QFont m_fitted;
    bool m_fitting = false;
};

} // namespace NxWidget
} // namespace NxView
