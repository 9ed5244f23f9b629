/*
 * Builds the log text of a refused start by looking up each raised warning in the caller's table.
 * An entry marked as a gate also gets the texts of the global warnings that forbid recording, read
 * from the manager at that moment.
 */
#include "Context/Recording/nxstartrefusal.h"

#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"

namespace NxCtx {

namespace {

// The global warnings that keep recording forbidden, by their texts.
std::string forbiddenBy(NxContextMgr const* manager)
{
    std::string texts;
    if (manager != nullptr)
        for (short code : manager->getGlobalWarnings()) {
            if (!NxGlobalWarnings::addForbidsRecord(code))
                continue;
            // The first text is led by a colon and the later ones by a comma, so the result can be
            // appended straight to a reason.
            texts += texts.empty() ? ": " : ", ";
            const char* text = NxGlobalWarnings::text(code);
            texts += *text != '\0' ? std::string(text) : "warning " + std::to_string(code);
        }
    // No global warning: the profile is loading or the core is not in normal operation.
    return texts.empty() ? std::string(" (profile loading or instrument not ready)") : texts;
}

} // namespace

std::string startRefusalReasons(QVector<short> const& warnings, NxRefusalReason const* reasons, std::size_t count,
                                NxContextMgr const* manager, const char* otherwise)
{
    std::string said;
    for (short warning : warnings) {
        std::string reason = "warning " + std::to_string(warning);
        for (std::size_t k = 0; k < count; ++k)
            if (reasons[k].warning == warning) {
                reason = reasons[k].reason;
                if (reasons[k].gate)
                    reason += forbiddenBy(manager);
                // The first matching entry wins if the table lists a warning twice.
                break;
            }
        said += said.empty() ? reason : "; " + reason;
    }
    return said.empty() ? std::string(otherwise) : said;
}

} // namespace NxCtx
