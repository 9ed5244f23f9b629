#pragma once

#include "Context/nxcontext.h"

namespace NxCtx {

// Controller of the help pages: how many pages the screen the user came from has, which one
// is shown, and soft keys 1 to 7 as page choices (highlight on press, page on release).
class NxContextHelp : public NxContext {
    Q_OBJECT
public:
    static constexpr unsigned char MAX_PAGES = 7;

    explicit NxContextHelp(NxContextMgr* manager);
    ~NxContextHelp() override;

    void activate() override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_HELP; }
    NxContextId type() override { return CONTEXT_HELP; }

    unsigned char displayedPage() const { return m_displayedPage; }
    void setDisplayedPage(unsigned char page) { m_displayedPage = page; }
    unsigned char nbPages() const { return m_nbPages; }
    void setNbPages(unsigned char pages) { m_nbPages = pages; }

public slots:
    void manageMenuKeyPressed(uint8_t page);
    void manageMenuKeyReleased(uint8_t page);

signals:
    void newHelpPage();

private:
    unsigned char pagesOfPreviousScreen() const;

    unsigned char m_displayedPage = 0;
    unsigned char m_nbPages = 1;
};

} // namespace NxCtx
