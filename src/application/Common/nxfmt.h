#pragma once

// Lets {fmt} print Qt strings, so log and error messages can pass them as they are.
#include <QByteArray>
#include <QString>
#include <fmt/format.h>

template <>
struct fmt::formatter<QString> : fmt::formatter<fmt::string_view> {
    template <typename Ctx>
    auto format(const QString& s, Ctx& ctx) const
    {
        const QByteArray u = s.toUtf8();
        return fmt::formatter<fmt::string_view>::format(fmt::string_view(u.constData(), size_t(u.size())), ctx);
    }
};

template <>
struct fmt::formatter<QByteArray> : fmt::formatter<fmt::string_view> {
    template <typename Ctx>
    auto format(const QByteArray& b, Ctx& ctx) const
    {
        return fmt::formatter<fmt::string_view>::format(fmt::string_view(b.constData(), size_t(b.size())), ctx);
    }
};
