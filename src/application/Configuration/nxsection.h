#pragma once

#include <QObject>

#include <memory>
#include <type_traits>
#include <utility>

namespace NxConf {

// What every settings section shares (QObject first, then NxSerializer::NxObjectSerializer):
//  - setters answer 0 accepted, 2 invalid, 5 not allowed now, 6 not applicable; a refused
//    value changes nothing and emits nothing;
//  - read() applies a document to a scratch copy and hands it to the live section
//    through operator= (so through the setters) only when every setting was accepted.
class NxSection {
public:
    static constexpr int ACCEPTED = 0;
    static constexpr int KEY_MISSING = 1;
    static constexpr int INVALID = 2;
    static constexpr int WRONG_TYPE = 4;
    static constexpr int NOT_ALLOWED = 5;
    static constexpr int NOT_APPLICABLE = 6;

    // Stores an accepted value. An unchanged value answers 0 and emits nothing,
    // unless the setting always emits. notify(value) emits the change signal.
    template <typename T, typename Notify>
    static int store(T& member, const T& value, Notify&& notify, bool alwaysEmit = false)
    {
        if (!alwaysEmit && member == value)
            return ACCEPTED;
        member = value;
        notify(member);
        return ACCEPTED;
    }

    // The whole of read(): scratch copy without a parent (copy constructor taking the
    // parent where the section has one, else default construction and operator=),
    // _read() on it, and operator= into the live section on success only. The code of
    // _read() is returned unchanged; on failure the live section is untouched.
    template <typename Section, typename Json>
    static int read(Section& live, const Json& json)
    {
        std::unique_ptr<Section> scratch = makeScratch(live);
        const int rc = scratch->_read(json);
        if (rc == ACCEPTED)
            live = *scratch;
        return rc;
    }

private:
    template <typename Section>
    static std::unique_ptr<Section> makeScratch(Section& live)
    {
        if constexpr (std::is_constructible_v<Section, const Section&, QObject*>) {
            return std::make_unique<Section>(std::as_const(live), nullptr);
        } else if constexpr (std::is_constructible_v<Section, Section&, QObject*>) {
            return std::make_unique<Section>(live, nullptr);
        } else {
            auto scratch = std::make_unique<Section>(nullptr);
            *scratch = live;
            return scratch;
        }
    }
};

} // namespace NxConf
