#pragma once

#include "FileSystem/nxfilesystem.h"
#include "View/Display/Inrush/nxdispinrushcursorvalues.h"
#include "View/Display/Inrush/nxdispinrushcurveviewer.h"
#include "View/Display/Inrush/nxdispinrushvalues.h"
#include "View/Display/Recording/Inrush/nxdispinrushcurves.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxinrushcardcapture.h"
#include "nxrecordedcurvetestsupport.h"

namespace NxRecordedCurveTest {

// The inrush curve screen over the inrush context, fed with captures laid out on the card.
class InrushFixture : public Fixture {
protected:
    using Shape = InrushCardCapture::Shape;

    void SetUp() override
    {
        // The context's campaign parser is rooted at the card when the manager builds it.
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
        Fixture::SetUp();
        m_inrush = m_mgr->contextInrush();
        m_card = std::make_unique<InrushCardCapture>(m_root.host("/tmp/SD"), m_mgr.get(), m_keyboard.get());
    }
    void TearDown() override
    {
        Fixture::TearDown();
        m_card.reset();
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    void releaseScreens() override { m_screen.reset(); }
    // Opens the capture on the RMS page (or the waveform page).
    void load(Shape const& shape, bool waveform) { ASSERT_TRUE(m_card->open(shape, waveform)); }
    // The view of the mode, then the filter; the screen follows the context's announcements and
    // takes its wiring from the campaign, which must be the one given.
    void show(Nx::FilterMode filter, int mode, int distribution = NxConf::DISTRIBUTION_3P_4W)
    {
        if (m_inrush->graphicMode() != mode) {
            ASSERT_TRUE(m_card->view(mode == NxCtx::NxContextInrush::WAVEFORM_MODE));
        }
        m_inrush->setFilters({{0, filter}}, 0);
        if (!m_screen)
            m_screen = std::make_unique<NxView::NxDisp::NxDispInrushCurves>(
                m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_INRUSH_CURVES, m_header.get());
        ASSERT_EQ(m_screen->distribution(), distribution);
        m_screen->updateComponents();
    }
    // The cursor on a point, as the cursor keys leave it.
    void cursorAt(double x)
    {
        m_inrush->cursor()->setPosition(x);
        emit m_inrush->newCursorPosition(m_inrush->cursor()->position());
    }
    NxView::NxDisp::NxDispInrushCurveViewer& viewer() { return *m_screen->viewer(); }
    NxView::NxDisp::NxDispInrushCursorValues& cursorPane() { return *m_screen->cursorValues(); }
    NxView::NxDisp::NxDispInrushValues& valuePane() { return *m_screen->valuesPane(); }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
    std::unique_ptr<InrushCardCapture> m_card;
    NxCtx::NxContextInrush* m_inrush = nullptr;
    std::unique_ptr<NxView::NxDisp::NxDispInrushCurves> m_screen;
};

} // namespace NxRecordedCurveTest
