#include "Context/nxcontext.h"
#include "Context/nxsoftkeyhighlighter.h"

#include "Context/Configuration/nxpageset.h"
#include "Context/Configuration/nxpopupvalue.h"

namespace NxCtx {

NxContext::NxContext(NxContextMgr* manager, QObject* parent) : QObject(parent), m_contextMgr(manager)
{
    m_recordDataPage = new NxPageSet();
    m_recordListPage = new NxPageSet();
}

NxContext::~NxContext()
{
    delete m_recordListPage;
    delete m_recordDataPage;
    delete m_popUpValue;
}

void NxContext::stepPopUpValue(bool up)
{
    if (up)
        m_popUpValue->increase();
    else
        m_popUpValue->decrease();
    emit newPopupValue();
}

bool NxContext::stepPagedRow(bool up, uint8_t& row, int shown, int rowsPerPage, NxPageSet* pages)
{
    const bool turn = up ? row == 1 : row >= shown;
    if (turn) {
        if (up)
            pages->previous();
        else
            pages->next();
        row = uint8_t(up ? rowsPerPage : 1);
    } else {
        row = uint8_t(up ? row - 1 : row + 1);
        emit newRecordSelected();
    }
    return turn;
}

void NxContext::movePopUpCursor(bool right)
{
    if (right)
        m_popUpValue->selectNext();
    else
        m_popUpValue->selectPrevious();
    emit newObjectSelected(0, 0);
}

QVector<short> NxContext::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    return m_warnings;
}

void NxContext::receiveNewAcquisitionEvent(Nx::NxEvent* event)
{
    Q_UNUSED(event)
}

bool NxContext::addWarning(QVector<short>* list, short code)
{
    if (list == nullptr || list->contains(code))
        return false;
    list->append(code);
    return true;
}

bool NxContext::addWarning(short code)
{
    return addWarning(&m_warnings, code);
}

void NxContext::addWarnings(QVector<short>* list, QVector<short>& codes)
{
    for (short code : codes)
        addWarning(list, code);
}

bool NxContext::isWarningPresent(short code) const
{
    if (code < 0)
        return !m_warnings.isEmpty();
    return m_warnings.contains(code);
}

bool NxContext::removeWarning(short code)
{
    return m_warnings.removeOne(code);
}

bool NxContext::clearWarnings()
{
    if (m_warnings.isEmpty())
        return false;
    m_warnings.clear();
    return true;
}

bool NxContext::addWrittenFiles(QString path)
{
    if (m_writtenFiles.contains(path))
        return false;
    m_writtenFiles.append(path);
    return true;
}

bool NxContext::isThisFileBeingWritten(QString text) const
{
    for (QString const& path : m_writtenFiles)
        if (path.contains(text, Qt::CaseSensitive))
            return true;
    return false;
}

void NxContext::setMenu(NxSoftKeyHighlighter* menu)
{
    if (menu == nullptr)
        return;
    connect(this, &NxContext::newMenuButtonHighlighting, menu->highlighterObject(),
            [menu](uint8_t button, bool on) { menu->setButtonHighlighting(button, on); });
}

} // namespace NxCtx
