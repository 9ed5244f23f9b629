#include "Configuration/Sections/nxconfdatetime.h"
#include "View/Display/Configuration/nxdispconfmonitorselection.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "nxconfrecordingtestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace NxMonitorSelectionTest {

using NxView::NxDisp::NxDispConfMonitorSelection;
using NxView::NxWidget::NxKeyboardWidget;
using NxView::NxWidget::NxLineEditor;
using namespace NxConfRecordingTest;

class NxMonitorSelectionPage : public NxConfRecordingFixture {
protected:
    std::unique_ptr<NxDispConfMonitorSelection> page()
    {
        open(NxCtx::CONFIG_SUBMODE_MONITORING, 0, 0, 1, 1);
        auto built = build<NxDispConfMonitorSelection>(NxView::NxDisp::DISPLAY_CONF_MONITOR_SELECTION);
        if (built)
            built->resize(800, 405);
        settle();
        return built;
    }
    void key(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        (m_keyboard.get()->*pressed)();
        (m_keyboard.get()->*released)();
        settle();
    }
    void enterKey() { key(&NxKeyboard::NxKeyboardMgr::enterKeyPressed, &NxKeyboard::NxKeyboardMgr::enterKeyReleased); }
    void backKey() { key(&NxKeyboard::NxKeyboardMgr::backKeyPressed, &NxKeyboard::NxKeyboardMgr::backKeyReleased); }
    void copyKey() { key(&NxKeyboard::NxKeyboardMgr::menu5KeyPressed, &NxKeyboard::NxKeyboardMgr::menu5KeyReleased); }
    void renameKey() { key(&NxKeyboard::NxKeyboardMgr::menu6KeyPressed, &NxKeyboard::NxKeyboardMgr::menu6KeyReleased); }
    // Every profile file of both folders, by instrument path.
    QStringList files() const
    {
        QStringList out;
        for (const char* folder : {"/tmp/Monitor_part", "/tmp/User_part/monitor_profiles"})
            for (QString const& f : QDir(m_root.host(QLatin1String(folder))).entryList(QDir::Files, QDir::Name))
                out << QLatin1String(folder) + QLatin1Char('/') + f;
        return out;
    }
    static QString nameShown(QWidget& page) { return page.findChild<NxLineEditor*>()->text(); }
    // The date label, empty while the padlock stands in its place.
    static QString dateShown(QWidget& page)
    {
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->isVisibleTo(&page) && l->text().contains(QLatin1Char('/')))
                return l->text();
        return QString();
    }
    static bool padlockShown(QWidget& page)
    {
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->isVisibleTo(&page) && l->size() == QSize(800, 32) && !l->pixmap(Qt::ReturnByValue).isNull())
                return true;
        return false;
    }
    // Types `text` as the keyboard's keys do.
    static void type(QWidget& page, QString const& text)
    {
        auto* keyboard = page.findChild<NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        keyboard->setText(text.left(text.size() - 1));
        keyboard->slotKeyReleased(text.back().toLatin1());
        EXPECT_EQ(keyboard->getText(), text);
    }
    std::vector<QImage> onlyWarning(int slot)
    {
        std::vector<QImage> out(8);
        if (slot >= 0)
            out[slot] = warningPicture(267);
        return out;
    }
};

TEST_F(NxMonitorSelectionPage, CopyAndRenameByTheTypedName)
{
    struct Case {
        const char* edited;
        bool copy;
        const char* typed;
        bool byEnter;
        int warningSlot;     // -1 none
        const char* appears; // the file expected new, or ""
        const char* goes;    // the file expected gone, or ""
    };
    const char* user = "/tmp/User_part/monitor_profiles/";
    const Case cases[] = {
        {"FACTORY", true, "FACTORY", true, 4, "", ""},
        {"ABC", false, "SITE", true, 5, "", ""},
        {"ABC", true, "abc", true, -1, "abc.mup", ""},
        {"ABC", true, "ABCDEFGHIJKLM", true, 4, "", ""},
        {"ABC", false, "ABCDEFGHIJKLM", true, 5, "", ""},
        {"ABC", true, "a b", true, 4, "", ""},
        {"ABC", false, "a.b", true, 5, "", ""},
        {"ABC", true, "a/b", true, 4, "", ""},
        {"ABC", true, "NEWONE", false, -1, "", ""},
        {"ABC", false, "NEWONE", false, -1, "", ""},
        {"SITE", false, "SITE2", true, -1, "SITE2.mup", "SITE.mup"},
    };
    for (Case const& c : cases) {
        m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
        for (QString const& f : files())
            QFile::remove(m_root.host(f));
        editProfile(QStringLiteral("FACTORY"), true);
        editProfile(QStringLiteral("SITE"), false);
        editProfile(QStringLiteral("ABC"), false);
        withLive([&](NxConf::NxConfiguration& conf) { conf.setConfigBeingEditable(QLatin1String(c.edited)); });
        auto shown = page();
        ASSERT_EQ(nameShown(*shown), QLatin1String(c.edited));
        const QStringList before = files();
        c.copy ? copyKey() : renameKey();
        ASSERT_NE(shown->findChild<NxKeyboardWidget*>(), nullptr) << c.typed;
        type(*shown, QString::fromLatin1(c.typed));
        c.byEnter ? enterKey() : backKey();
        EXPECT_EQ(shown->findChild<NxKeyboardWidget*>(), nullptr) << c.typed;
        EXPECT_EQ(warningSlots(*shown), onlyWarning(c.warningSlot)) << c.typed;
        QStringList expected = before;
        if (*c.goes)
            expected.removeAll(QLatin1String(user) + QLatin1String(c.goes));
        if (*c.appears)
            expected << QLatin1String(user) + QLatin1String(c.appears);
        expected.sort();
        QStringList after = files();
        after.sort();
        EXPECT_EQ(after, expected) << c.typed;
        if (*c.appears) {
            // The copy, or the file under its new name, is the one shown, with its date.
            const QString name = QFileInfo(QLatin1String(c.appears)).baseName();
            EXPECT_EQ(nameShown(*shown), name);
            QString date;
            withLive([&](NxConf::NxConfiguration& conf) {
                date = conf.dateTime(false)->getDateTimeString(
                    QFileInfo(m_root.host(QLatin1String(user) + QLatin1String(c.appears))).lastModified());
            });
            EXPECT_EQ(dateShown(*shown), date);
            EXPECT_FALSE(padlockShown(*shown));
        } else {
            EXPECT_EQ(nameShown(*shown), QLatin1String(c.edited)) << c.typed;
        }
    }
}

TEST_F(NxMonitorSelectionPage, TheCopyTitleKeepsItsBlankAndTheKeyboardKeys)
{
    editProfile(QStringLiteral("SITE"), false);
    auto shown = page();
    copyKey();
    bool withBlank = false;
    for (QLabel* l : shown->findChildren<QLabel*>())
        withBlank = withBlank || l->text().endsWith(QLatin1String("Copy configuration to "));
    EXPECT_TRUE(withBlank);
    EXPECT_EQ(shown->findChild<NxKeyboardWidget*>()->getText(), QStringLiteral("SITE"));
    expectKeys({{0, 124, true, false},
                {1, 123, true, true},
                {2, 213, true, false},
                {3, 122, true, false},
                {4, 10, true, false}},
               "keyboard");
    backKey();
    EXPECT_EQ(shown->findChild<NxKeyboardWidget*>(), nullptr);
    shown.reset();
    screen(NxView::NxDisp::DISPLAY_CONF_MONITOR_SELECTION, QStringLiteral("selection-copy-keyboard.png"),
           [this](NxView::NxDisp::NxDisplay*) { copyKey(); });
    backKey();
}

TEST_F(NxMonitorSelectionPage, ReadOnlyAndEditableKeysAndLooks)
{
    editProfile(QStringLiteral("FACTORY"), true);
    auto shown = page();
    EXPECT_TRUE(padlockShown(*shown));
    EXPECT_EQ(dateShown(*shown), QString());
    expectKeys({{0, 126, false, true},
                {1, 181, true, false},
                {2, 80, true, false},
                {4, 67, true, false},
                {5, 188, false, false},
                {6, 62, false, false}},
               "read-only");
    shown.reset();
    screen(NxView::NxDisp::DISPLAY_CONF_MONITOR_SELECTION, QStringLiteral("selection-read-only.png"));

    editProfile(QStringLiteral("SITE"), false);
    shown = page();
    EXPECT_FALSE(padlockShown(*shown));
    expectKeys({{0, 126, false, true},
                {1, 181, true, false},
                {2, 56, true, false},
                {4, 67, true, false},
                {5, 187, true, false},
                {6, 61, true, false}},
               "editable");
    // Left pages through the pool to the factory profile.
    key(&NxKeyboard::NxKeyboardMgr::leftKeyPressed, &NxKeyboard::NxKeyboardMgr::leftKeyReleased);
    EXPECT_EQ(nameShown(*shown), QStringLiteral("FACTORY"));
    EXPECT_TRUE(padlockShown(*shown));
    key(&NxKeyboard::NxKeyboardMgr::rightKeyPressed, &NxKeyboard::NxKeyboardMgr::rightKeyReleased);
    shown.reset();
    screen(NxView::NxDisp::DISPLAY_CONF_MONITOR_SELECTION, QStringLiteral("selection-editable.png"));
}

TEST_F(NxMonitorSelectionPage, AnUnreadableProfileDisablesTheOverviewKey)
{
    for (bool readOnly : {false, true}) {
        const QString name = readOnly ? QStringLiteral("FACTORY") : QStringLiteral("SITE");
        editProfile(name, readOnly);
        const QString folder =
            readOnly ? QStringLiteral("/tmp/Monitor_part/") : QStringLiteral("/tmp/User_part/monitor_profiles/");
        m_root.writeFile(folder + name + QStringLiteral(".mup"), "not a profile");
        auto shown = page();
        EXPECT_EQ(warningSlots(*shown), onlyWarning(2)) << readOnly;
        EXPECT_EQ(softKeyShot(2), referenceKey(2, readOnly ? 81 : 57, false, false)) << readOnly;
    }
}

TEST_F(NxMonitorSelectionPage, DatesByTheClockFormatAndAnEmptyPool)
{
    auto empty = page();
    EXPECT_EQ(nameShown(*empty), QString());
    EXPECT_EQ(dateShown(*empty), QStringLiteral("--/--/-- --:--"));
    EXPECT_EQ(warningSlots(*empty), onlyWarning(-1));
    expectKeys({{0, 126, false, true},
                {1, 181, true, false},
                {2, 56, true, false},
                {4, 67, true, false},
                {5, 187, true, false},
                {6, 61, true, false}},
               "empty pool");
    empty.reset();

    withLive([](NxConf::NxConfiguration& c) {
        c.dateTime(false)->setTimeFormat(NxConf::NxTimeFormat(NxConf::TIME_FORMAT_AM_PM));
    });
    editProfile(QStringLiteral("SITE"), false);
    auto shown = page();
    const QString date = dateShown(*shown);
    EXPECT_TRUE(date.endsWith(QLatin1String(" am")) || date.endsWith(QLatin1String(" pm"))) << date.toStdString();
}

} // namespace NxMonitorSelectionTest
