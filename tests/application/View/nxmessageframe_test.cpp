/*
 * Builds message frames from message identifiers and checks what stands below the text, how large
 * the frame gets and how it looks by day and night. The identifier decides the kind, and the kind
 * decides between an enter button, an icon or neither. The text label is found by its object name,
 * and whatever other labels remain count as icons.
 */
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxmessageframe.h"
#include "nxeditortestsupport.h"
#include "nxviewtestsupport.h"

#include <QLabel>

using namespace NxView::NxWidget;

namespace {

class NxMessageFrameTest : public NxViewTest::NxThemeFixture {
protected:
    static NxCtx::NxMessages messageOf(NxCtx::NxMessageID id)
    {
        NxCtx::NxMessages m(id);
        m.setMessage(QStringLiteral("Battery low"));
        return m;
    }
    // The labels of the frame other than the message text.
    static QList<QLabel*> iconLabels(NxMessageFrame& frame)
    {
        // Buttons are filtered out as well, so that an enter button is not counted as an icon.
        QList<QLabel*> labels;
        for (QLabel* l : frame.findChildren<QLabel*>())
            if (l->objectName() != QStringLiteral("MessageField") && qobject_cast<NxButton*>(l) == nullptr)
                labels.append(l);
        return labels;
    }
};

} // namespace

TEST_F(NxMessageFrameTest, KindDecidesWhatIsShownUnderTheText)
{
    // A question, notices (what an unknown identifier is too), and the information.
    struct Case {
        NxCtx::NxMessageID id;
        NxCtx::NxMessageKind kind;
    };
    const Case cases[] = {{NxCtx::NxMessageID::ConfirmShutdownRecording, NxCtx::MESSAGE_QUESTION},
                          {NxCtx::NxMessageID::LowBatteryWarning, NxCtx::MESSAGE_NOTICE},
                          {static_cast<NxCtx::NxMessageID>(99), NxCtx::MESSAGE_NOTICE},
                          {NxCtx::NxMessageID::ShuttingDown, NxCtx::MESSAGE_INFORMATION}};
    for (const Case& c : cases) {
        const NxCtx::NxMessages message = messageOf(c.id);
        // Stops the test if the kind is wrong, since the checks below derive their expectations
        // from it.
        ASSERT_EQ(message.kind(), c.kind) << int(c.id);
        NxMessageFrame frame(message, nullptr);
        frame.show();
        auto* text = frame.findChild<QLabel*>(QStringLiteral("MessageField"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("Battery low"));
        EXPECT_EQ(frame.message().id(), c.id);
        // Only a notice has an enter button and only the information has an icon, so a question
        // shows neither.
        EXPECT_EQ(frame.enterButton() != nullptr, c.kind == NxCtx::MESSAGE_NOTICE);
        const QList<QLabel*> icons = iconLabels(frame);
        EXPECT_EQ(icons.size(), c.kind == NxCtx::MESSAGE_INFORMATION ? 1 : 0);
        if (c.kind == NxCtx::MESSAGE_INFORMATION) {
            EXPECT_EQ(NxEditorTest::asArgb(icons[0]->pixmap(Qt::ReturnByValue)), NxEditorTest::iconImage(111));
            EXPECT_GT(icons[0]->y(), text->y());
        }
        if (frame.enterButton() != nullptr) {
            EXPECT_GT(frame.enterButton()->y(), text->y());
            EXPECT_TRUE(frame.enterButton()->isVisible());
        }
        EXPECT_LE(frame.width(), 640);
        EXPECT_LE(frame.height(), 324);
    }
}

TEST_F(NxMessageFrameTest, NightRestylesFrameAndText)
{
    NxMessageFrame frame(messageOf(static_cast<NxCtx::NxMessageID>(99)), nullptr);
    frame.resize(400, 200);
    frame.show();
    // Day: a black border and black text on the surrounding white.
    const QImage day = NxEditorTest::shot(frame);
    // At a width of 400, x = 200 in row 0 is the middle of the top edge, which is the border.
    EXPECT_EQ(day.pixelColor(200, 0), NxView::BLACK);
    setNight(true);
    // The frame already exists when the theme changes, so it is told to take up the new colours.
    frame.updateAppColors();
    const QImage night = NxEditorTest::shot(frame);
    EXPECT_EQ(night.pixelColor(200, 0), NxView::WHITE);
    auto* text = frame.findChild<QLabel*>(QStringLiteral("MessageField"));
    // More than 20 white pixels inside the label show that the letters themselves turned white.
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*text), NxView::WHITE), 20);
}
