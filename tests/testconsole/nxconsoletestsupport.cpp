/*
 * Captures Qt messages in one list while a test runs and feeds the console from memory instead of
 * standard input. SetUp installs the message handler and TearDown puts the previous one back; each
 * run clears the list first, so its result holds only its own messages.
 */
#include "nxconsoletestsupport.h"

namespace NxConsoleTest {

namespace {
void tc_captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    transcript().append(message);
}
} // namespace

QStringList& transcript()
{
    // A Qt message handler is a plain function without an object, so the list it fills has to be
    // static.
    static QStringList messages;
    return messages;
}

void ConsoleTest::SetUp()
{
    transcript().clear();
    m_previousHandler = qInstallMessageHandler(tc_captureMessage);
}

void ConsoleTest::TearDown()
{
    qInstallMessageHandler(m_previousHandler);
    transcript().clear();
}

QStringList ConsoleTest::run(const QByteArray& input, const std::function<void(NxTestConsole::NxConsoleInput&)>& body)
{
    QByteArray bytes = input;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    NxTestConsole::NxConsoleInput console(&buffer);
    transcript().clear();
    body(console);
    return transcript();
}

QStringList ConsoleTest::results(const QStringList& messages)
{
    QStringList out;
    // Drops submenus and the revision menu by their text; main menu lines contain neither mark and
    // stay.
    for (const QString& m : messages)
        if (!m.contains(QLatin1String("\n=> ")) && !m.startsWith(QLatin1String("\n getRevision:")))
            out.append(m);
    return out;
}

} // namespace NxConsoleTest
