#pragma once

#include "Common/nxdisplayid.h"
#include "Common/nxkey.h"
#include "Context/nxcontextid.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>

namespace Nx {
class NxEvent;
}

namespace NxCtx {

class NxSoftKeyHighlighter;

class NxContextMgr;
class NxPageSet;
class NxPopUpValue;

// Base of every screen controller. A context owns the state behind one family of screens
// and acts on keys; the screens only read its getters and follow its signals. The context
// manager creates every context once and owns it.
class NxContext : public QObject {
    Q_OBJECT
public:
    explicit NxContext(NxContextMgr* manager, QObject* parent = nullptr);
    ~NxContext() override;

    virtual void activate() = 0;
    virtual uint8_t selectedObjRow() const { return m_selectedObjRow; }
    virtual uint8_t selectedObjColumn() const { return m_selectedObjColumn; }
    // Base: empties the warnings and returns them; subclasses recompute them for the key.
    virtual QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag);
    virtual void deactivate() = 0;
    virtual NxView::NxDisp::NxDisplayId displayId() = 0;
    virtual NxContextId type() = 0;
    virtual void receiveNewAcquisitionEvent(Nx::NxEvent* event);
    // Status or error of the context's own recording (recording controllers).
    virtual void receiveNewAcquisitionStatus(Nx::NxEvent* event) { Q_UNUSED(event) }
    // A remote command; 3 ("-102,Syntax error") for one the context does not serve.
    virtual int execControlPanelRequest(int command, int value, void* pointer)
    {
        Q_UNUSED(command)
        Q_UNUSED(value)
        Q_UNUSED(pointer)
        return 3;
    }
    virtual bool isSchedNameSelected() const { return false; }
    virtual bool isSchedStartTimeSelected() const { return false; }
    virtual bool isSchedStopTimeSelected() const { return false; }
    virtual bool isSchedMaxCountSelected() const { return false; }

    NxContextMgr* contextMgr() const { return m_contextMgr; }
    bool isValid() const { return m_valid; }
    bool editionMode() const { return m_editionMode; }
    bool readingFinished() const { return m_readingFinished; }
    bool deleteSelected() const { return m_deleteSelected; }
    NxPageSet* recordDataPage() const { return m_recordDataPage; }
    NxPageSet* recordListPage() const { return m_recordListPage; }
    QList<int>& recordList() { return m_recordList; }
    uint8_t selectedRecord() const { return m_selectedRecord; }
    NxPopUpValue* popUpValue() const { return m_popUpValue; }
    QVector<short>* getWarnings() { return &m_warnings; }

    // Appends the code unless the list is null or already holds it; true when appended.
    static bool addWarning(QVector<short>* list, short code);
    bool addWarning(short code);
    static void addWarnings(QVector<short>* list, QVector<short>& codes);
    // A negative code asks whether any warning is present.
    bool isWarningPresent(short code) const;
    bool removeWarning(short code);
    bool clearWarnings();

    // Paths are recorded once and never removed.
    bool addWrittenFiles(QString path);
    // Case-sensitive substring test over the recorded paths.
    bool isThisFileBeingWritten(QString text) const;

    void setMenu(NxSoftKeyHighlighter* menu);

signals:
    void enterKeySelected(bool selected, bool flag = false);
    void upKeySelected(bool selected, bool flag = false);
    void downKeySelected(bool selected, bool flag = false);
    void leftKeySelected(bool selected, bool flag = false);
    void rightKeySelected(bool selected, bool flag = false);
    void backKeySelected(bool selected, bool flag = false);
    void newPopupValue();
    void deleteRequested(bool on);
    void newMenuButtons();
    void newWarnings();
    void newRecordSelected();
    void newRecordListSubPage();
    void newRecordList(bool flag);
    void newRecordData(bool flag = false);
    void newRecordDataSubPage();
    void newMenuButtonHighlighting(uint8_t button, bool on);
    void newObjectSelected(uint8_t column = 0, uint8_t row = 0);
    void editionModeSelected(bool on, bool flag = false);
    void signalPhysicalKeyboardSoftKey(NxKeyboard::NxKey key);

protected:
    // In edition: the pop-up's value one step up or down, its cursor one field right or
    // left, each announced to the screens.
    void stepPopUpValue(bool up);
    void movePopUpCursor(bool right);
    // One row up or down a paged list of rowsPerPage rows, shown on this page: past its first
    // or last row the page turns and the far row of the new page is selected (true: the
    // caller reloads the page); otherwise the next row is, announced.
    bool stepPagedRow(bool up, uint8_t& row, int shown, int rowsPerPage, NxPageSet* pages);
    // The selection signal of the up or down key, of the left or right key.
    void emitUpDownSelected(bool up, bool selected)
    {
        if (up)
            emit upKeySelected(selected, false);
        else
            emit downKeySelected(selected, false);
    }
    void emitLeftRightSelected(bool right, bool selected)
    {
        if (right)
            emit rightKeySelected(selected, false);
        else
            emit leftKeySelected(selected, false);
    }

    NxContextMgr* m_contextMgr;
    bool m_valid = false;
    QVector<short> m_warnings;
    QVector<QString> m_writtenFiles;
    bool m_readingFinished = false;
    bool m_editionMode = false;
    bool m_deleteSelected = false;
    NxPageSet* m_recordDataPage = nullptr;
    NxPageSet* m_recordListPage = nullptr;
    QList<int> m_recordList;
    uint8_t m_selectedRecord = 0;
    uint8_t m_selectedObjColumn = 0;
    uint8_t m_selectedObjRow = 0;
    NxPopUpValue* m_popUpValue = nullptr;
};

} // namespace NxCtx
