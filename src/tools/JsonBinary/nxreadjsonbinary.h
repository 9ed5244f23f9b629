#pragma once

#include <QJsonObject>
#include <QString>

namespace NxTools {

// One entry of the JSON layout descriptor of a binary record file:
// {"Name", "Offset", "Format" ("float<11>" for an array), optional "Unit" and rank keys}.
// Returns 0 when read, 1 when "Name", "Offset" or "Format" is missing, 4 when one of them
// has the wrong JSON type; on 1 and 4 nothing is written. Null outputs are skipped.
int readJsonBinary(QJsonObject const& entry, QString& name, int* offset, QString& format, QString& unit,
                   int* count, int* firstHarmonic = nullptr, int* lastHarmonic = nullptr, int* odd = nullptr);

// The "Offset" of the named entry (0 when it has none), -1 when the descriptor lacks the entry.
int readJsonBinaryOffset(QJsonObject const& descriptor, QString const& field);

// True when `count` elements of `elementSize` bytes at `offset` lie wholly inside a record
// of `recordSize` bytes. Descriptors come from removable media: check before reading.
bool jsonBinaryFieldFits(long long offset, long long count, long long elementSize, long long recordSize);

} // namespace NxTools
