#pragma once

#include <QJsonObject>

#include <type_traits>
#include <utility>

namespace NxConf {

// A section's document form as the serializers use it. Every settings section has
// read(QJsonObject const&) and write(QJsonObject&) const; the monitoring extra
// parameters are one object taken as a whole; a section that has no document form yet
// writes an empty object and accepts any.
namespace NxSectionDocument {

template <typename S, typename = void> struct HasDocument : std::false_type {
};
template <typename S>
struct HasDocument<S, std::void_t<decltype(std::declval<S const&>().write(std::declval<QJsonObject&>())),
                                  decltype(std::declval<S&>().read(std::declval<QJsonObject const&>()))>>
    : std::true_type {
};

template <typename S, typename = void> struct HasWholeObject : std::false_type {
};
template <typename S>
struct HasWholeObject<S, std::void_t<decltype(std::declval<S const&>().object()),
                                     decltype(std::declval<S&>().setObject(std::declval<QJsonObject const&>()))>>
    : std::true_type {
};

template <typename S> void write(S const& section, QJsonObject& json)
{
    if constexpr (HasDocument<S>::value)
        section.write(json);
    else if constexpr (HasWholeObject<S>::value)
        json = section.object();
}

template <typename S> int read(S& section, QJsonObject const& json)
{
    if constexpr (HasDocument<S>::value) {
        return section.read(json);
    } else if constexpr (HasWholeObject<S>::value) {
        section.setObject(json);
        return 0;
    } else {
        return 0;
    }
}

// For a section that writes its own member into the whole document: one without its
// document form yet still leaves its (empty) member, so documents keep every member.
template <typename S> void writeOwnMember(S const& section, QJsonObject& json, QLatin1String member)
{
    if constexpr (HasDocument<S>::value)
        section.write(json);
    else
        json.insert(member, QJsonObject{});
}

// The section's object as its own write() puts it into an empty object.
template <typename S> QJsonObject written(S const& section)
{
    QJsonObject json;
    write(section, json);
    return json;
}

} // namespace NxSectionDocument

} // namespace NxConf
