/*
 * Provides the common base of the screens: a frame wired to its context and to the keyboard
 * manager, an icon label and a message label, and lookups from display and warning identifiers to
 * icons and texts. Context signals arrive at the display's slots, while the display's own touch
 * signals go out to the keyboard manager. Signage data is compared with a kept copy, so that the
 * result tells whether anything changed. Manager, context and header may each be null; what
 * depends on the absent one is then skipped.
 */
#include "View/Display/nxdisplay.h"

#include "Context/nxcontext.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Header/nxheader.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace NxView {
namespace NxDisp {

namespace {

// One warning as warningMessage reports it. Text, icon and mark are set row by row and cannot be
// derived from one another by text: "Automatic shutdown" has mark 7 under 103 but 5 under 108. In
// the present rows, icon 0 goes with a mark other than 2, and a row with an icon has mark 2.
struct NxDisplayWarningEntry {
    // Search key. warningMessage does a binary search, so a new row must go in at its numeric
    // place, for example 217 between 216 and 220; a row out of order can make itself or others
    // impossible to find. Gaps are fine. If two rows had the same identifier, only the first would
    // be found.
    short id;
    // Holds the untranslated source text. QT_TRANSLATE_NOOP only marks the string for the
    // translation tools under the context "QObject", which is the context QObject::tr searches
    // later. A row marked with another context would come out untranslated.
    const char* text; // null: no text, not translated
    NxIconId icon;
    // Rows use 2 to 9. The value 2 is also what warningMessage reports for an identifier that has
    // no row, so it does not show by itself that a warning is known.
    short stopMark;
};

// Sorted by identifier.
const NxDisplayWarningEntry tc_c_displayWarningTexts[] = {
    {100, QT_TRANSLATE_NOOP("QObject", "Some campaign data are corrupted or lost"), 267, 2},
    {101, nullptr, 268, 2},
    {102, nullptr, 268, 2},
    {103, QT_TRANSLATE_NOOP("QObject", "Automatic shutdown"), 0, 7},
    {104, QT_TRANSLATE_NOOP("QObject", "Incorrect Value"), 0, 3},
    {105, QT_TRANSLATE_NOOP("QObject", "Max number of events reached before the programmed end time"), 0, 8},
    {106, QT_TRANSLATE_NOOP("QObject", "Memory full"), 0, 5},
    {107, QT_TRANSLATE_NOOP("QObject", "Error"), 0, 4},
    {108, QT_TRANSLATE_NOOP("QObject", "Automatic shutdown"), 0, 5},
    {109, QT_TRANSLATE_NOOP("QObject", "Max number of events reached before the programmed end time"), 0, 6},
    {110, QT_TRANSLATE_NOOP("QObject", "Memory full"), 0, 3},
    {111, QT_TRANSLATE_NOOP("QObject", "Not allowed. Recording in progress"), 267, 2},
    {112, QT_TRANSLATE_NOOP("QObject", "Stop error"), 0, 4},
    {113, QT_TRANSLATE_NOOP("QObject", "Date reached before end of alarm"), 0, 9},
    {114, QT_TRANSLATE_NOOP("QObject", "Cannot start record, check your SD card and battery level"), 267, 2},
    {115, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Inrush recording is running"), 267, 2},
    {116, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Monitoring recording is running"), 267, 2},
    {117, QT_TRANSLATE_NOOP("QObject", "Not available, Monitoring recording is running"), 267, 2},
    {118, QT_TRANSLATE_NOOP("QObject", "Cannot start record, no alarm selected"), 267, 2},
    {119, QT_TRANSLATE_NOOP("QObject", "Cannot start record, no SD card"), 267, 2},
    {120, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, check your SD card and battery level"), 267, 2},
    {121, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Inrush recording is running"), 267, 2},
    {122, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, no alarm selected"), 267, 2},
    {123, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, no SD card"), 267, 2},
    {124, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, recording is running"), 267, 2},
    {125, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Monitoring recording is running"), 267, 2},
    {126, QT_TRANSLATE_NOOP("QObject", "Start not possible, recording is running"), 267, 2},
    {200, nullptr, 268, 2},
    {201, QT_TRANSLATE_NOOP("QObject", "Copy not allowed. Recording in progress"), 267, 2},
    {202, QT_TRANSLATE_NOOP("QObject", "Campaign copy running."), 268, 2},
    {203, QT_TRANSLATE_NOOP("QObject", "Copy not allowed. Transfer operation running"), 267, 2},
    {204, nullptr, 268, 2},
    {205, QT_TRANSLATE_NOOP("QObject", "Deletion not allowed. Recording in progress"), 267, 2},
    {206, QT_TRANSLATE_NOOP("QObject", "Deletion not allowed. Transfer operation running"), 267, 2},
    {207, nullptr, 268, 2},
    {208, nullptr, 268, 2},
    {209, nullptr, 268, 2},
    {210, nullptr, 268, 2},
    {211, QT_TRANSLATE_NOOP("QObject", "File already exists"), 267, 2},
    {212, QT_TRANSLATE_NOOP("QObject", "File does not exist"), 267, 2},
    {213, QT_TRANSLATE_NOOP("QObject", "No object selected!"), 267, 2},
    {214, QT_TRANSLATE_NOOP("QObject", "No USB key detected"), 267, 2},
    {215, QT_TRANSLATE_NOOP("QObject", "Cannot unmount SD card when recording"), 267, 2},
    {216, QT_TRANSLATE_NOOP("QObject", "Not enough free space on USB key"), 267, 2},
    {220, QT_TRANSLATE_NOOP("QObject", "File content not consistent"), 267, 2},
    {221, QT_TRANSLATE_NOOP("QObject", "File cannot be copied"), 267, 2},
    {222, QT_TRANSLATE_NOOP("QObject", "No monitoring configuration available"), 267, 2},
    {223, QT_TRANSLATE_NOOP("QObject", "File cannot be deleted"), 267, 2},
    {224, QT_TRANSLATE_NOOP("QObject", "File cannot be renamed"), 267, 2},
    {225, QT_TRANSLATE_NOOP("QObject", "Invalid RPM value"), 267, 2},
    {300, nullptr, 268, 2},
    {301, QT_TRANSLATE_NOOP("QObject", "It may take a while to process the DHCP request"), 268, 2},
    {302, QT_TRANSLATE_NOOP("QObject", "Please stop WIFI before using ETHERNET!"), 267, 2},
    {303, nullptr, 149, 2},
    {304, nullptr, 268, 2},
    {305, QT_TRANSLATE_NOOP("QObject", "Cannot access HRX Server"), 267, 2},
    {306, QT_TRANSLATE_NOOP("QObject", "Check your network parameters (Ethernet, WiFi)"), 267, 2},
    {307, QT_TRANSLATE_NOOP("QObject", "Check your network parameters (Ethernet, WiFi)"), 267, 2},
    {308, QT_TRANSLATE_NOOP("QObject", "Please stop all network connections before using SCAN"), 267, 2},
    {309, QT_TRANSLATE_NOOP("QObject", "Mail not sent!"), 267, 2},
    {310, QT_TRANSLATE_NOOP("QObject", "Please stop ETHERNET and WIFI before using WAP!"), 267, 2},
    {311, QT_TRANSLATE_NOOP("QObject", "Please stop ETHERNET before using WIFI!"), 267, 2},
    {400, QT_TRANSLATE_NOOP("QObject", "Transducer required if Nominal Voltage > 400 V"), 267, 2},
    {401, QT_TRANSLATE_NOOP("QObject", "Transducer required if Nominal Voltage > 1000 V"), 267, 2},
    {500, QT_TRANSLATE_NOOP("QObject", "Bad configuration Password!"), 267, 2},
    {501, QT_TRANSLATE_NOOP("QObject", "Too many failed attempts, input is prohibited for 30 seconds!"), 267, 2},
    {502, QT_TRANSLATE_NOOP("QObject", "Configuration must be unlocked to use this function!"), 267, 2},
    {600, QT_TRANSLATE_NOOP("QObject", "No update available"), 267, 2},
    {601, QT_TRANSLATE_NOOP("QObject", "Please stop records before upgrade!"), 267, 2},
    {700, QT_TRANSLATE_NOOP("QObject", "Error on SD card detected!"), 267, 2},
    {701, QT_TRANSLATE_NOOP("QObject", "No battery detected!"), 267, 2},
    {702, QT_TRANSLATE_NOOP("QObject", "No SD card detected Or Write Error!"), 267, 2},
    {703, QT_TRANSLATE_NOOP("QObject", "SD card is full!"), 267, 2},
    {704, QT_TRANSLATE_NOOP("QObject", "Critical Error!"), 267, 2},
    {705, QT_TRANSLATE_NOOP("QObject", "SD card is write protected!"), 267, 2},
    {706, QT_TRANSLATE_NOOP("QObject", "Sensor Error!"), 267, 2},
    {800, QT_TRANSLATE_NOOP("QObject", "Some data are corrupted or lost"), 267, 2},
    {802, QT_TRANSLATE_NOOP("QObject", "Some data are corrupted or lost"), 267, 2},
    {803, QT_TRANSLATE_NOOP("QObject", "Not allowed. Recording in progress"), 267, 2},
    {804, QT_TRANSLATE_NOOP("QObject", "Automatic shutdown"), 0, 5},
    {805, QT_TRANSLATE_NOOP("QObject", "Max number of events reached before the programmed end time"), 0, 6},
    {806, QT_TRANSLATE_NOOP("QObject", "Memory full or No SD card"), 0, 3},
    {807, QT_TRANSLATE_NOOP("QObject", "Not allowed. Recording in progress"), 267, 2},
    {808, QT_TRANSLATE_NOOP("QObject", "Stop error"), 0, 4},
    {809, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Alarm recording is running"), 267, 2},
    {810, QT_TRANSLATE_NOOP("QObject", "Cannot start record, check your SD card and battery level"), 267, 2},
    {811, QT_TRANSLATE_NOOP("QObject", "Cannot start record, hookup failure"), 267, 2},
    {812, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Monitoring recording is running"), 267, 2},
    {813, QT_TRANSLATE_NOOP("QObject", "Cannot start record, no SD card"), 267, 2},
    {814, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Alarm recording is running"), 267, 2},
    {815, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, check your SD card and battery level"), 267, 2},
    {816, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, hookup failure"), 267, 2},
    {817, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Monitoring recording is running"), 267, 2},
    {818, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, no SD card"), 267, 2},
    {819, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, recording is running"), 267, 2},
    {820, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Transient recording is running"), 267, 2},
    {821, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Trend recording is running"), 267, 2},
    {822, QT_TRANSLATE_NOOP("QObject", "Cannot start record, recording is running"), 267, 2},
    {823, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Transient recording is running"), 267, 2},
    {824, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Trend recording is running"), 267, 2},
    {900, QT_TRANSLATE_NOOP("QObject", "Can't open Alarm. Recording in progress"), 267, 2},
    {901, QT_TRANSLATE_NOOP("QObject", "Automatic shutdown"), 0, 5},
    {902, QT_TRANSLATE_NOOP("QObject", "Alarm campaign data are corrupted or lost"), 267, 2},
    {903, QT_TRANSLATE_NOOP("QObject", "Transient campaign data are corrupted or lost"), 267, 2},
    {904, QT_TRANSLATE_NOOP("QObject", "Trend campaign data are corrupted or lost"), 267, 2},
    {905, QT_TRANSLATE_NOOP("QObject", "Max number of events reached before the programmed end time"), 0, 6},
    {906, QT_TRANSLATE_NOOP("QObject", "Memory full"), 0, 3},
    {910, QT_TRANSLATE_NOOP("QObject", "Stop error"), 0, 4},
    {911, QT_TRANSLATE_NOOP("QObject", "Can't open Transient. Recording in progress"), 267, 2},
    {912, QT_TRANSLATE_NOOP("QObject", "Can't open Trend. Recording in progress"), 267, 2},
    {920, QT_TRANSLATE_NOOP("QObject", "Automatic shutdown"), 0, 5},
    {921, QT_TRANSLATE_NOOP("QObject", "Max number of events reached before the programmed end time"), 0, 6},
    {922, QT_TRANSLATE_NOOP("QObject", "Memory full"), 0, 3},
    {923, QT_TRANSLATE_NOOP("QObject", "Not allowed. Recording in progress"), 267, 2},
    {924, QT_TRANSLATE_NOOP("QObject", "Stop error"), 0, 4},
    {927, nullptr, 149, 2},
    {928, nullptr, 121, 2},
    {929, nullptr, 111, 2},
    {930, nullptr, 149, 2},
    {931, nullptr, 121, 2},
    {932, nullptr, 111, 2},
    {933, nullptr, 149, 2},
    {934, nullptr, 121, 2},
    {935, nullptr, 111, 2},
    {936, nullptr, 149, 2},
    {937, nullptr, 121, 2},
    {938, nullptr, 111, 2},
    {939, QT_TRANSLATE_NOOP("QObject", "Record conform to specifications"), 149, 2},
    {940, QT_TRANSLATE_NOOP("QObject", "Record NOT conform to specifications"), 121, 2},
    {941, QT_TRANSLATE_NOOP("QObject", "Processing analysis of a record"), 111, 2},
    {942, nullptr, 149, 2},
    {943, nullptr, 121, 2},
    {944, nullptr, 111, 2},
    {945, nullptr, 149, 2},
    {946, nullptr, 121, 2},
    {947, nullptr, 111, 2},
    {948, nullptr, 149, 2},
    {949, nullptr, 121, 2},
    {950, nullptr, 111, 2},
    {951, nullptr, 149, 2},
    {952, nullptr, 121, 2},
    {953, nullptr, 111, 2},
    {954, nullptr, 149, 2},
    {955, nullptr, 121, 2},
    {956, nullptr, 111, 2},
    {957, nullptr, 149, 2},
    {958, nullptr, 121, 2},
    {959, nullptr, 111, 2},
    {960, nullptr, 149, 2},
    {961, nullptr, 121, 2},
    {962, nullptr, 111, 2},
    {970, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Alarm recording is running"), 267, 2},
    {971, QT_TRANSLATE_NOOP("QObject", "Cannot start record, configuration loading has failed"), 267, 2},
    {972, QT_TRANSLATE_NOOP("QObject", "Cannot start record, configuration file corrupted"), 267, 2},
    {973, QT_TRANSLATE_NOOP("QObject", "Cannot start record, check your SD card and battery level"), 267, 2},
    {974, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Inrush recording is running"), 267, 2},
    {975, QT_TRANSLATE_NOOP("QObject", "Cannot start record, no SD card"), 267, 2},
    {976, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Alarm recording is running"), 267, 2},
    {977, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, configuration loading has failed"), 267, 2},
    {978, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, check your SD card and battery level"), 267, 2},
    {979, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Inrush recording is running"), 267, 2},
    {980, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, no SD card"), 267, 2},
    {981, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, recording is running"), 267, 2},
    {982, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Transient recording is running"), 267, 2},
    {983, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Trend recording is running"), 267, 2},
    {984, nullptr, 268, 2},
    {985, QT_TRANSLATE_NOOP("QObject", "Cannot start record, recording is running"), 267, 2},
    {986, nullptr, 268, 2},
    {987, nullptr, 268, 2},
    {988, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Transient recording is running"), 267, 2},
    {989, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Trend recording is running"), 267, 2},
    {1000, QT_TRANSLATE_NOOP("QObject", "Some campaign data are corrupted or lost"), 267, 2},
    {1100, QT_TRANSLATE_NOOP("QObject", "Some campaign data are corrupted or lost"), 267, 2},
    {1101, QT_TRANSLATE_NOOP("QObject", "Some campaign data are corrupted or lost"), 267, 2},
    {1102, QT_TRANSLATE_NOOP("QObject", "Some campaign data are corrupted or lost"), 267, 2},
    {1103, QT_TRANSLATE_NOOP("QObject", "Not allowed. Recording in progress"), 267, 2},
    {1104, QT_TRANSLATE_NOOP("QObject", "Automatic shutdown"), 0, 5},
    {1105, QT_TRANSLATE_NOOP("QObject", "Max number of events reached before the programmed end time"), 0, 6},
    {1106, QT_TRANSLATE_NOOP("QObject", "Memory full"), 0, 3},
    {1107, QT_TRANSLATE_NOOP("QObject", "Not allowed. Recording in progress"), 267, 2},
    {1108, QT_TRANSLATE_NOOP("QObject", "Stop error"), 0, 4},
    {1109, QT_TRANSLATE_NOOP("QObject", "Cannot start record, check your SD card and battery level"), 267, 2},
    {1110, QT_TRANSLATE_NOOP("QObject", "Cannot start record, bad hookup"), 267, 2},
    {1111, QT_TRANSLATE_NOOP("QObject", "Cannot start record, hookup failure"), 267, 2},
    {1112, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Inrush recording is running"), 267, 2},
    {1113, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Monitoring recording is running"), 267, 2},
    {1114, QT_TRANSLATE_NOOP("QObject", "Cannot start record, no SD card"), 267, 2},
    {1115, QT_TRANSLATE_NOOP("QObject", "Not available, Monitoring recording is running"), 267, 2},
    {1116, QT_TRANSLATE_NOOP("QObject", "Cannot start record, recording is running"), 267, 2},
    {1117, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, check your SD card and battery level"), 267, 2},
    {1118, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, bad hookup"), 267, 2},
    {1119, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Inrush recording is running"), 267, 2},
    {1120, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, no SD card"), 267, 2},
    {1121, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, recording is running"), 267, 2},
    {1122, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Monitoring recording is running"), 267, 2},
    {1123, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, hookup failure"), 267, 2},
    {1200, QT_TRANSLATE_NOOP("QObject", "Some campaign data are corrupted or lost"), 267, 2},
    {1201, QT_TRANSLATE_NOOP("QObject", "Some campaign data are corrupted or lost"), 267, 2},
    {1202, QT_TRANSLATE_NOOP("QObject", "Automatic shutdown"), 0, 5},
    {1203, QT_TRANSLATE_NOOP("QObject", "Max number of events reached before the programmed end time"), 0, 6},
    {1204, QT_TRANSLATE_NOOP("QObject", "Memory full"), 0, 3},
    {1205, QT_TRANSLATE_NOOP("QObject", "Not allowed. Recording in progress"), 267, 2},
    {1206, QT_TRANSLATE_NOOP("QObject", "Stop error"), 0, 4},
    {1207, QT_TRANSLATE_NOOP("QObject", "Cannot start record, check your SD card and battery level"), 267, 2},
    {1208, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Inrush recording is running"), 267, 2},
    {1209, QT_TRANSLATE_NOOP("QObject", "Cannot start record, Monitoring recording is running"), 267, 2},
    {1210, QT_TRANSLATE_NOOP("QObject", "Cannot start record, not enough free space on SD card"), 267, 2},
    {1211, QT_TRANSLATE_NOOP("QObject", "Cannot start record, no SD card"), 267, 2},
    {1212, QT_TRANSLATE_NOOP("QObject", "Not available, Monitoring recording is running"), 267, 2},
    {1213, QT_TRANSLATE_NOOP("QObject", "Cannot start record, recording is running"), 267, 2},
    {1214, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Device in downgraded mode"), 267, 2},
    {1215, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Inrush recording is running"), 267, 2},
    {1216, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, not enough free space on SD card"), 267, 2},
    {1217, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, no SD card"), 267, 2},
    {1218, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, recording is running"), 267, 2},
    {1219, QT_TRANSLATE_NOOP("QObject", "Quick start not possible, Monitoring recording is running"), 267, 2},
};

} // namespace

// The frame starts without a Qt parent, and manager, context, menu and header are only stored as
// pointers. The two labels are created without a parent too and are not added to a layout here:
// that is left to the subclass. Colours are not applied either; NxDispInrushCurves, for instance,
// calls updateAppColors at the end of its own constructor, once its widgets exist.
NxDisplay::NxDisplay(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu, NxDisplayId id,
                     NxHead::NxHeader* header)
    : QFrame(nullptr), m_manager(manager), m_context(context), m_displayId(id), m_menu(menu), m_header(header)
{
    // The hourglass is the first picture of the icon label. It is also held in a member, so it
    // stays available after the label has been given another pixmap. Warning 941, "Processing
    // analysis of a record", uses the same icon number.
    m_hourglass = QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(111, Header));
    m_iconLabel = new QLabel();
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setPixmap(m_hourglass);

    m_messageLabel = new QLabel();
    // A copy of the application font, so the weight and size set below affect this label and not
    // the other widgets.
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(15);
    m_messageLabel->setFont(font);
    m_messageLabel->setAlignment(Qt::AlignCenter);

    // A display can do without a context; it then receives no menu button, edition mode or warning
    // notifications. Qt drops these connections by itself when either the context or the display
    // is destroyed, so the destructor has no disconnect to make.
    if (m_context) {
        connect(m_context, &NxCtx::NxContext::newMenuButtons, this, &NxDisplay::updateMenuButtons);
        connect(m_context, &NxCtx::NxContext::editionModeSelected, this, &NxDisplay::manageEditionMode);
        connect(m_context, &NxCtx::NxContext::newWarnings, this, &NxDisplay::updateWarnings);
    }
    // Both the manager and its keyboard may be null. The display can still emit its touch signals
    // in that case, but nothing is connected to them here.
    NxKeyboard::NxKeyboardMgr* keyboard = m_manager ? m_manager->keyboard() : nullptr;
    if (keyboard) {
        // From here on, emitting one of these signals is enough to reach the keyboard manager; a
        // subclass that also connected them to the same slots would have each touch handled twice.
        connect(this, &NxDisplay::tsObjectPressed, keyboard, &NxKeyboard::NxKeyboardMgr::manageTsObjectPressEvent);
        connect(this, &NxDisplay::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxDisplay::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
}

NxDisplay::~NxDisplay()
{
    // The labels may sit in a subclass's layout: the QObject tree would delete them too,
    // and deleting them first takes them out of it.
    delete m_iconLabel;
    delete m_messageLabel;
    // Turns the header's warning off, so that one switched on by this display does not outlast it.
    // The header is used here but not deleted, which means it has to be still alive when the
    // display is destroyed.
    if (m_header)
        m_header->enableHeaderWarning(false);
}

// Rebuilds the whole style sheet from the current colours, so it has to be called again after the
// colours change. An override replaces this sheet unless it calls the base version;
// NxDispInrushCurves sets its own sheet and does not call it.
void NxDisplay::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // The markers are matched to the arguments by number, not by where they first appear: %1 is
    // the text colour, %2 disabled, %3 error and %4 the background. Swapping two arguments
    // therefore swaps colours throughout the sheet. The multi-argument form of arg() replaces them
    // in one pass, so an inserted value is not searched for markers again.
    setStyleSheet(
        QStringLiteral("color: %1; background-color: %4;QFrame{color: %1; background-color: %4;}QLabel{color: "
                       "%1; background-color: %4;}QLabel:disabled{color: %2; background-color: "
                       "%4;}QLabel[Error=false] {color: %1; background-color: %4;}QLabel[Error=true] {color: "
                       "%3; background-color: %4;}")
            .arg(colors.getDispText().name(), colors.getDisabled().name(), colors.getError().name(),
                 colors.getDispBackground().name()));
    // Only schedules a repaint, which Qt carries out when control returns to the event loop.
    update();
}

// Takes over a signage container and returns true only if its content differs from the copy in
// m_contSig. Null, a container of another type and unchanged data all return false and leave the
// members alone, so a caller cannot tell these cases apart. Passing the same content twice gives
// true at most the first time.
bool NxDisplay::updateContainerSignage(NxContainer::NxContainer* container)
{
    // The type check is what makes the static_cast below valid, so it has to stay ahead of it.
    if (!container || container->type() != DISPLAY_SIGNAGE)
        return false;
    const auto* sig = static_cast<NxContainer::NxContSig*>(container);
    // Written as a negated != so that the comparison relies on that operator of NxContSig alone.
    if (!(*sig != m_contSig))
        return false;
    // Stored before the flag is worked out, because the expression below reads m_contSig and not
    // the container. The display keeps a copy and no pointer to the argument.
    m_contSig = *sig;
    // One sign of three is enough: a rotationPhase() that converts to true, or a state of exactly
    // 2 for the voltage or for the current. With rotationPhase() false, voltage state 1 and
    // current state 2 the flag becomes true; with both states at 1 it becomes false. Since it is
    // computed only when the content changes, it always belongs to the stored copy.
    m_phaseOrder = m_contSig.rotationPhase() ||
                   m_contSig.reversePhase(NxContainer::PHASE_ROTATION_VOLTAGE).state == 2 ||
                   m_contSig.reversePhase(NxContainer::PHASE_ROTATION_CURRENT).state == 2;
    return true;
}

// Without a header the request is dropped and not remembered.
void NxDisplay::enableHeaderWarning(bool on)
{
    if (m_header)
        m_header->enableHeaderWarning(on);
}

// Replaces the previous text; an empty string blanks the label. A QLabel left at its default text
// format detects rich text, so a message that looks like markup is rendered as such and not shown
// literally.
void NxDisplay::setMessage(QString const& text)
{
    m_messageLabel->setText(text);
}

// Ranges are tested first and single identifiers afterwards. The ranges do not overlap, so their
// order does not matter, but they win over the switch: a case whose value fell inside a range
// would never be reached. For example 2 gives 4, 49 gives 199, and 57, the inrush curves, gives
// 112. Both ends of each range are included.
NxIconId NxDisplay::dispIdToIconId(NxDisplayId id)
{
    if (id >= 1 && id <= 3)
        return 4;
    if (id >= 4 && id <= 49)
        return 199;
    if (id >= 54 && id <= 58)
        return 112;
    // 66 is a monitoring outcome like its neighbours and takes their icon.
    if (id >= 60 && id <= 74)
        return 137;
    if (id >= 81 && id <= 85)
        return 227;
    if (id >= 86 && id <= 89)
        return 231;
    if (id >= 91 && id <= 93)
        return 270;
    // Reached by identifiers between or beyond the ranges, such as 50 to 53, 59, 75 to 80 and 90.
    // A new display in one of these gaps needs a case here, or it gets 0.
    switch (id) {
    case DISPLAY_ENERGY:
        return 70;
    case DISPLAY_HARMONIC:
        return 98;
    case DISPLAY_HELP:
        return 99;
    case DISPLAY_HOME:
        return 108;
    case DISPLAY_MESSAGES:
        return 130;
    case DISPLAY_MSV:
        return 143;
    case DISPLAY_FOLDER_PHOTO:
    case DISPLAY_FILE_PHOTO_VIEWER:
        return 166;
    case DISPLAY_POWER:
    case DISPLAY_POWER_MOTOR:
        return 171;
    case DISPLAY_WAVEFORM_FRESNEL:
        return 90;
    // The same 0 that warningMessage reports as the icon of an unknown warning.
    default:
        return 0;
    }
}

// Looks the warning up in the sorted table and returns whether it has a row. The return value is
// the only sure sign of a known warning: 101 is known yet has an empty text, and several known
// warnings have icon 0. Any of the three output pointers may be null when the caller does not need
// that value.
bool NxDisplay::warningMessage(short warning, QString* text, NxIconId* icon, short* stopMark) const
{
    // These start values are the answer for an unknown warning: empty text, icon 0 and mark 2.
    QString foundText;
    NxIconId foundIcon = 0;
    short foundMark = 2;
    const auto end = std::end(tc_c_displayWarningTexts);
    // Finds the first row whose identifier is not below the warning. For 216 that is its own row;
    // for 217 it is row 220, which is why equality is checked afterwards.
    const auto it = std::lower_bound(std::begin(tc_c_displayWarningTexts), end, warning,
                                     [](NxDisplayWarningEntry const& e, short id) { return e.id < id; });
    // A warning above the last row, 1219, yields end, which must not be dereferenced, so this test
    // has to come first.
    const bool known = it != end && it->id == warning;
    if (known) {
        // Translated at each call, so the text follows the language installed at that moment; a
        // caller that keeps the string has to ask again after a language change. A null text is
        // not passed to tr() and leaves the string empty.
        if (it->text)
            foundText = QObject::tr(it->text);
        foundIcon = it->icon;
        foundMark = it->stopMark;
    }
    // Outputs are written for unknown warnings too, so a caller reusing its variables does not
    // keep the text or icon of an earlier warning.
    if (text)
        *text = foundText;
    if (icon)
        *icon = foundIcon;
    if (stopMark)
        *stopMark = foundMark;
    return known;
}

} // namespace NxDisp
} // namespace NxView
