#pragma once

#include "View/nxuiicons.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace NxView {
namespace NxWidget {

// Rounded title frame of a screen or a pop-up: icon and title on the left, an optional
// profile text and icon on the right.
class NxTitle : public QFrame {
    Q_OBJECT
public:
    NxTitle(QString title, NxIconId titleIcon, QString profile, NxIconId profileIcon);
    explicit NxTitle(const NxTitle* other);
    // The title of an editor opened from a page: the page's title, " – " and the item.
    NxTitle(const NxTitle& other, const QString& suffix);

    QString titleText() const;
    void setTitleText(const QString& text);
    void setTitlePixmap(const NxIconId& icon);
    void setProfileText(const QString& text);
    void setProfilePixmap(const NxIconId& icon);
    void setProfileIconId(const NxIconId& icon) { m_profileIcon = icon; }
    void showCurrentProfile(bool show);

    NxIconId titleIconId() const { return m_titleIcon; }
    NxIconId profileIconId() const { return m_profileIcon; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* profileLabel() const { return m_profileLabel; }

    void updateAppColors();

private:
    void buildUI(const QString& title, const QString& profile);
    void updateProfileVisibility();

    QHBoxLayout* m_layout = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_titleIconLabel = nullptr;
    NxIconId m_titleIcon = 0;
    QLabel* m_profileLabel = nullptr;
    QLabel* m_profileIconLabel = nullptr;
    NxIconId m_profileIcon = 0;
};

} // namespace NxWidget
} // namespace NxView
