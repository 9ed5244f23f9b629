#pragma once

#include "View/nxuicolors.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "View/nxuinightcolors.h"
#include "View/nxuinighticons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>

inline void initViewImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace NxViewTest {

// The font the instrument ships ("Arial Unicode MS" at 10 points, drawn here with DejaVu Sans)
// as the application font while the object lives.
class ShippedFont {
public:
    ShippedFont() : m_before(QApplication::font())
    {
        QFont shipped = m_before;
        shipped.setFamily(QStringLiteral("Arial Unicode MS"));
        shipped.setPointSize(10);
        QApplication::setFont(shipped);
    }
    ~ShippedFont() { QApplication::setFont(m_before); }
    ShippedFont(ShippedFont const&) = delete;
    ShippedFont& operator=(ShippedFont const&) = delete;

private:
    QFont m_before;
};

// What a one-line label draws of its text, in pixels of its own font: the plain text of a rich
// one, without the blanks that hold a sign's place before a value where the label is aligned
// right (at the left of any other they push the value's end out).
inline int drawnWidth(QLabel const& label)
{
    QString text = label.text();
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    // Blanks alone draw nothing.
    if (text.trimmed().isEmpty())
        return 0;
    if (QStyle::visualAlignment(label.layoutDirection(), label.alignment()) & Qt::AlignRight)
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
    return QFontMetrics(label.font()).horizontalAdvance(text);
}

// The pixels a label has for its text.
inline int roomOf(QLabel const& label)
{
    return label.contentsRect().width() - 2 * label.margin() - std::max(0, label.indent());
}

// What an editor cut to a width shows of a text: the text whole, or a non-empty start of it
// followed by "...".
inline bool showsStartOf(QString const& shown, QString const& text)
{
    if (shown == text)
        return true;
    const QString ellipsis = QStringLiteral("...");
    return shown.endsWith(ellipsis) && shown.size() > ellipsis.size() && text.startsWith(shown.chopped(3));
}

// A screen over its soft keys, where they sit on the 800 x 480 display (the header band above
// left blank), kept as "<NX_VIEW_SHOTS>/<file name>.png" when that folder is given.
inline void keepScreenShot(QWidget& screen, QWidget& menu, QString const& fileName)
{
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (dir.isEmpty())
        return;
    QImage shot(800, 480, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawImage(0, 34, screen.grab().toImage().convertToFormat(QImage::Format_RGB32));
    painter.drawImage(0, 439, menu.grab().toImage().convertToFormat(QImage::Format_RGB32));
    painter.end();
    shot.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + fileName + QStringLiteral(".png"));
}

// Installs the day or night services for one test and the day ones afterwards.
class NxThemeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        initViewImages();
        setNight(false);
    }
    void TearDown() override { setNight(false); }

    static void setNight(bool night)
    {
        if (night) {
            Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiNightColors>());
            Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiNightIcons>());
        } else {
            Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
            Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        }
    }

    static QImage grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace NxViewTest
