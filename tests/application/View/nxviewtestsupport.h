#pragma once

#include "View/nxuicolors.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "View/nxuinightcolors.h"
#include "View/nxuinighticons.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

inline void initViewImages()
{
    Q_INIT_RESOURCE(nxuiimages);
}

namespace NxViewTest {

// What an editor cut to a width shows of a text: the text whole, or a non-empty start of it
// followed by "...".
inline bool showsStartOf(QString const& shown, QString const& text)
{
    if (shown == text)
        return true;
    const QString ellipsis = QStringLiteral("...");
    return shown.endsWith(ellipsis) && shown.size() > ellipsis.size() && text.startsWith(shown.chopped(3));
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
