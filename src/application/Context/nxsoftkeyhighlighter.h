#pragma once

#include <QObject>

#include <cstdint>

namespace NxCtx {

// The soft-key bar as the contexts see it: they light its keys. The bar lies above them and
// hands itself to every context through NxContextMgr::associateNxMenu.
class NxSoftKeyHighlighter {
public:
    virtual ~NxSoftKeyHighlighter() = default;

    // The bar's object: the contexts' highlights reach it while it lives.
    virtual QObject* highlighterObject() = 0;
    virtual void setButtonHighlighting(uchar i, bool on) = 0;
};

} // namespace NxCtx
