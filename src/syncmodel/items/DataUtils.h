#pragma once

#include "core/Math.h"

#include <optional>
#include <vector>

namespace Morvane {
class Float2Data;
class Float3Data;
class Float4Data;
class MatrixData;
} // namespace Morvane

/// What the conversions between messages and model records have in common.
namespace Quarn::DataUtils {

/// Throws std::invalid_argument unless a sub-message is present. An absent one would silently read as zeros.
void Require(bool isPresent, const char* field);

Vec2 FromData(const Morvane::Float2Data& data);
Vec3 FromData(const Morvane::Float3Data& data);
Vec4 FromData(const Morvane::Float4Data& data);
Mat4 FromData(const Morvane::MatrixData& data);

Morvane::Float2Data ToData(Vec2 vector);
Morvane::Float3Data ToData(Vec3 vector);
Morvane::Float4Data ToData(Vec4 vector);
Morvane::Float4Data ToData(Quat rotation);

template <class Record, class Message>
std::optional<Record> OptionalFromData(bool isPresent, const Message& data) {
    return isPresent ? std::optional(Record::FromData(data)) : std::nullopt;
}

template <class Record, class Messages>
std::vector<Record> ListFromData(const Messages& messages) {
    std::vector<Record> records;
    records.reserve(messages.size());
    for (const auto& message : messages)
        records.push_back(Record::FromData(message));
    return records;
}

template <class Record, class Messages>
void ListToData(const std::vector<Record>& records, Messages& messages) {
    messages.Reserve(static_cast<int>(records.size()));
    for (const auto& record : records)
        messages.Add(record.ToData());
}

} // namespace Quarn::DataUtils
