#include "nxcontainer.h"

#include "nxadvancedtimespec.h"

#include <QJsonArray>

namespace NxContainer {

namespace {
const QString KEY_TIMESTAMP = QStringLiteral("Timestamp");
const QString KEY_FLAGS = QStringLiteral("Flags");
} // namespace

NxContainer::NxContainer()
{
    m_flags.fill(NO_FLAG);
}

NxContainer::~NxContainer() = default;

void NxContainer::setFlag(ChannelIndex channel, unsigned short flag)
{
    Q_UNUSED(channel)
    Q_UNUSED(flag)
}

void NxContainer::writeCommon(QJsonObject& json) const
{
    QJsonObject time;
    Nx::NxAdvancedTimeSpec(m_timestamp).write(time);
    json.insert(KEY_TIMESTAMP, time);
    QJsonArray flags;
    for (uint16_t f : m_flags)
        flags.append(int(f));
    json.insert(KEY_FLAGS, flags);
}

int NxContainer::readCommon(QJsonObject const& json)
{
    if (!json.value(KEY_TIMESTAMP).isObject() || !json.value(KEY_FLAGS).isArray())
        return 1;
    const QJsonArray flags = json.value(KEY_FLAGS).toArray();
    if (flags.size() != CHANNEL_COUNT)
        return 4;
    std::array<uint16_t, CHANNEL_COUNT> read{};
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const int f = flags.at(i).toInt(-1);
        if (f < 0 || f > 0xFFFF)
            return 4;
        read[size_t(i)] = uint16_t(f);
    }
    Nx::NxAdvancedTimeSpec time;
    if (time.read(json.value(KEY_TIMESTAMP).toObject()) != 0)
        return 4;
    m_flags = read;
    m_timestamp = time;
    return 0;
}

} // namespace NxContainer
