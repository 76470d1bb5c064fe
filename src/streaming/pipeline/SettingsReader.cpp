/*
 * Copies fields of a JSON object into typed variables. Lookups go through `Find`, and when it
 * yields nothing the `Read` overloads return without touching their target. Conversion is left to
 * the JSON library, whose exceptions pass through to the caller. `Group` and `List` return readers
 * that refer to parts of the same document, so nested settings are read in the same way.
 */
#include "streaming/pipeline/SettingsReader.h"

#include "engine/render/Material.h"
#include "streaming/runtime/ExposedReferenceLookUp.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Quarn {
namespace {

// Throws when there are fewer numbers than axes and ignores extra ones: [1, 2, 3] read as a Vec2
// gives (1, 2).
template <class Vector>
Vector ToVector(const nlohmann::json& numbers) {
    Vector vector{0};
    for (int axis = 0; axis < Vector::length(); ++axis)
        vector[axis] = numbers.at(axis).get<float>();
    return vector;
}

} // namespace

// An explicit null counts as a missing field, so `"name": null` keeps the default.
const nlohmann::json* SettingsReader::Find(std::string_view name) const {
    const auto field = m_Fields.find(name);
    return field == m_Fields.end() || field->is_null() ? nullptr : &*field;
}

// The conversion throws before the assignment, so a field of the wrong type leaves `value` as it
// was.
template <class T>
void SettingsReader::ReadPlain(std::string_view name, T& value) const {
    if (const nlohmann::json* field = Find(name))
        value = field->get<T>();
}

void SettingsReader::Read(std::string_view name, bool& value) const {
    ReadPlain(name, value);
}

void SettingsReader::Read(std::string_view name, int& value) const {
    ReadPlain(name, value);
}

void SettingsReader::Read(std::string_view name, float& value) const {
    ReadPlain(name, value);
}

void SettingsReader::Read(std::string_view name, std::string& value) const {
    ReadPlain(name, value);
}

void SettingsReader::Read(std::string_view name, std::vector<std::string>& value) const {
    ReadPlain(name, value);
}

void SettingsReader::Read(std::string_view name, Vec2& value) const {
    if (const nlohmann::json* field = Find(name))
        value = ToVector<Vec2>(*field);
}

void SettingsReader::Read(std::string_view name, Vec3& value) const {
    if (const nlohmann::json* field = Find(name))
        value = ToVector<Vec3>(*field);
}

void SettingsReader::Read(std::string_view name, ExposedReference& value) const {
    ReadPlain(name, value.exposedName);
}

void SettingsReader::Read(std::string_view name, const Shader*& value) const {
    const nlohmann::json* field = Find(name);
    if (!field)
        return;
    const auto shaderName = field->get<std::string>();
    value = Shader::Find(shaderName);
    if (!value)
        throw std::invalid_argument("There is no shader named " + shaderName + ".");
}

void SettingsReader::Read(std::string_view name, std::shared_ptr<Material>& value) const {
    const nlohmann::json* field = Find(name);
    if (!field)
        return;
    // The shader is required, and `at` throws without it. The name falls back to that of the
    // field.
    value = Material::Create(field->at("shader").get<std::string>());
    value->SetName(field->value("name", std::string(name)));
    // Without properties the loop runs over an empty object. The temporary readers may die before
    // the loop body, because `items()` refers to the JSON itself. An array needs at least four
    // numbers.
    for (const auto& [property, setting] : Group(name).Group("properties").m_Fields.items()) {
        if (setting.is_array())
            value->SetVector(property, ToVector<Vec4>(setting));
        else
            value->SetFloat(property, setting.get<float>());
    }
}

// The field must be present, which the calling `Read` checks first. The match is exact, and the
// position is the result: "On" among {"Off", "On"} gives 1.
int SettingsReader::ReadChoice(std::string_view name, std::initializer_list<std::string_view> choices) const {
    const auto chosen = Find(name)->get<std::string>();
    const auto choice = std::ranges::find(choices, chosen);
    if (choice == choices.end())
        throw std::invalid_argument(chosen + " is not a value of " + std::string(name) + ".");
    return static_cast<int>(choice - choices.begin());
}

SettingsReader SettingsReader::Group(std::string_view name) const {
    // Static because the returned reader keeps a reference to it; a local object would be gone by
    // then.
    static const nlohmann::json k_NoFields = nlohmann::json::object();
    const nlohmann::json* field = Find(name);
    return SettingsReader(field ? *field : k_NoFields);
}

std::vector<SettingsReader> SettingsReader::List(std::string_view name) const {
    std::vector<SettingsReader> records;
    if (const nlohmann::json* field = Find(name)) {
        for (const nlohmann::json& record : *field)
            records.emplace_back(record);
    }
    return records;
}

} // namespace Quarn
