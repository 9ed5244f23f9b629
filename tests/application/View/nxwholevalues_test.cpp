#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Waveform/Tables/nxdispwavetable.h"
#include "View/Widget/nxkeyboardlineeditwidget.h"
#include "View/Widget/nxmeasurelabel.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QFontMetrics>

#include <memory>

namespace nxwholevalues_test {

// The widest values a screen can be given, at the font the instrument ships ("Arial Unicode
// MS" at 10 points, which this system draws with DejaVu Sans): each is drawn whole within its
// label, in a smaller font where needed, never cut.
class WholeValuesTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        m_font = std::make_unique<NxViewTest::ShippedFont>();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        m_font.reset();
        NxThemeFixture::TearDown();
    }
    // Drawn whole: the text's width in the label's own font within the label's room.
    static void expectWhole(QLabel const& label, std::string const& what)
    {
        EXPECT_LE(NxViewTest::drawnWidth(label), NxViewTest::roomOf(label))
            << what << ": \"" << label.text().toStdString() << "\" at " << label.font().pointSize() << " pt";
    }

    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxViewTest::ShippedFont> m_font;
};

struct Widest {
    const char* what;
    float value;
    bool plus;
    const char* unit;
    bool sevenDigits;
};

// Sign, digits, prefix and unit at their widest.
const Widest tc_c_widest[] = {
    {"a negative kilovolt", -999.9e3f, false, "V", false},
    {"a negative ten kilovolts", -9999.f, false, "V", false},
    {"a signed hundred", 100.0f, true, "V", false},
    {"a full rate", 100.0f, false, "%f", false},
    {"a negative megawatt", -999.9e6f, false, "W", false},
    {"seven digits", -999.99e3f, false, "V", true},
    {"seven digits, positive", 999.99e3f, true, "V", true},
    {"a typical voltage", 398.5f, false, "V", false},
    {"a typical rate", 3.606f, false, "%f", false},
};

TEST_F(WholeValuesTest, WaveTableCellsHoldTheWidestValues)
{
    QWidget screen;
    screen.setFixedSize(800, 480);
    NxView::NxDisp::NxDispWaveTable table(&screen, nullptr, 4);
    screen.show();
    for (Widest const& w : tc_c_widest) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < NxView::NxDisp::NxDispWaveTable::COLUMN_COUNT; ++column) {
                NxMeasureLabel* cell = table.value(row, column);
                cell->value.setValue(w.value, w.plus, true, QString::fromLatin1(w.unit));
                if (w.sevenDigits)
                    cell->show7digits(nullptr, nullptr);
                else
                    cell->show4digits(nullptr, nullptr);
                table.unit(row, column)->setText(cell->prefixedUnit());
                expectWhole(*cell, w.what);
                expectWhole(*table.unit(row, column), std::string(w.what) + ", unit");
            }
        }
        // The same label comes back to the screen's font for a narrow value.
        NxMeasureLabel* cell = table.value(0, 0);
        const int asked = QApplication::font().pointSize() > 0 ? 15 : 0;
        cell->value.setValue(1.0f, false, true, QStringLiteral("V"));
        cell->show4digits(nullptr, nullptr);
        EXPECT_EQ(cell->font().pointSize(), asked) << w.what;
    }
    if (!qgetenv("NX_VIEW_SHOTS").isEmpty()) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < NxView::NxDisp::NxDispWaveTable::COLUMN_COUNT; ++column) {
                Widest const& w = tc_c_widest[(row * 4 + column) % 6];
                NxMeasureLabel* cell = table.value(row, column);
                cell->value.setValue(w.value, w.plus, true, QString::fromLatin1(w.unit));
                cell->show4digits(nullptr, nullptr);
                table.unit(row, column)->setText(cell->prefixedUnit());
            }
        grab(screen).save(QString::fromLocal8Bit(qgetenv("NX_VIEW_SHOTS")) + QStringLiteral("/whole_wave_table.png"));
    }
}

TEST_F(WholeValuesTest, MeasureLabelsOfEveryWidthKeepTheWidestValueWhole)
{
    // The widths and fonts the live screens give their value labels.
    struct Label {
        int width;
        int points;
        int weight;
    };
    for (Label const& l : {Label{80, 15, 75}, Label{100, 15, 75}, Label{120, 20, 50}, Label{140, 20, 75}}) {
        NxMeasureLabel label(QStringLiteral("----"), true, nullptr);
        QFont font = QApplication::font();
        font.setPointSize(l.points);
        font.setWeight(l.weight);
        label.setFont(font);
        label.setFixedSize(l.width, 32);
        for (Widest const& w : tc_c_widest) {
            label.value.setValue(w.value, w.plus, true, QString::fromLatin1(w.unit));
            label.show4digits(nullptr, nullptr);
            expectWhole(label, std::string(w.what) + " in " + std::to_string(l.width));
        }
    }
}

// A label of fixed width standing out of its pane of fixed width, as the waveform pane's value
// beside its tag and flag: the text keeps to what the pane shows of the label, on the side it is
// aligned to, and comes back to its size where the pane holds it.
TEST_F(WholeValuesTest, ALabelStandingOutOfItsPaneKeepsToWhatThePaneShows)
{
    struct Case {
        const char* what;
        Qt::Alignment alignment;
        int x;     // the label's place in the pane
        int shown; // what the pane shows of the label's 130 pixels
    };
    const Case cases[] = {
        {"left, cut at the right", Qt::AlignLeft, 64, 114},
        {"right, cut at the left", Qt::AlignRight, -16, 114},
        {"right, its right edge on the pane's", Qt::AlignRight, 48, 130},
        {"centred, cut at the right", Qt::AlignHCenter, 64, 98},
        {"inside", Qt::AlignLeft, 0, 130},
    };
    for (Case const& c : cases) {
        QWidget pane;
        pane.setFixedSize(178, 30);
        NxMeasureLabel label(QStringLiteral("----"), true, &pane);
        QFont font = QApplication::font();
        font.setPointSize(17);
        font.setWeight(75);
        label.setFont(font);
        label.setFixedWidth(130);
        label.setAlignment(c.alignment | Qt::AlignVCenter);
        label.move(c.x, 0);
        pane.show();
        label.setText(QStringLiteral("    10.4 %f"));
        EXPECT_LE(NxViewTest::drawnWidth(label), c.shown) << c.what << " at " << label.font().pointSize() << " pt";
        // And no smaller than it needs.
        if (label.font().pointSize() < 17) {
            QFont larger = label.font();
            larger.setPointSize(larger.pointSize() + 1);
            const QString text = c.alignment & Qt::AlignRight ? label.text().trimmed() : label.text();
            EXPECT_GT(QFontMetrics(larger).horizontalAdvance(text), c.shown) << c.what;
        }
        // Moved back inside, the label's text takes the screen's size again.
        label.move(0, 0);
        label.setText(QStringLiteral("    2.8 %f"));
        EXPECT_EQ(label.font().pointSize(), 17) << c.what;
    }
}

TEST_F(WholeValuesTest, KeyboardLineShowsFiftyCharactersWhole)
{
    NxView::NxWidget::NxKeyboardLineEditWidget line(nullptr);
    for (QString const& text : {QString(50, QLatin1Char('W')), QString(50, QLatin1Char('m')),
                                QStringLiteral("Sunflower-2024"), QString(50, QLatin1Char('*'))}) {
        line.setText(text);
        const int drawn = QFontMetrics(line.font()).horizontalAdvance(line.QLabel::text());
        EXPECT_LE(drawn, line.width() - 10) << text.toStdString();
    }
    line.setText(QStringLiteral("short"));
    EXPECT_EQ(line.font().pointSize(), 22) << "back to its own size";
}

} // namespace nxwholevalues_test
