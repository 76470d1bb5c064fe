#pragma once

#include "core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Quarn {

class Material;
struct ExposedReference;
struct Shader;

/// Reads a node's settings, by field name, from a JSON object that must outlive the reader.
///
/// A field that the object lacks keeps its value. One of the wrong type is an error.
class SettingsReader {
public:
    explicit SettingsReader(const nlohmann::json& fields) : m_Fields(fields) {}

    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    void Read(std::string_view name, bool& value) const;
    void Read(std::string_view name, int& value) const;
    void Read(std::string_view name, float& value) const;
    void Read(std::string_view name, std::string& value) const;
    void Read(std::string_view name, std::vector<std::string>& value) const;
    /// Vectors are arrays of numbers.
    void Read(std::string_view name, Vec2& value) const;
    void Read(std::string_view name, Vec3& value) const;
    /// The reference's exposed name.
    void Read(std::string_view name, ExposedReference& value) const;
    /// The shader's name.
    void Read(std::string_view name, const Shader*& value) const;
    /// `{"name": "Glass", "shader": "Unlit/Transparent", "properties": {"_Color": [1, 1, 1, 0.5], "_Cull": 0}}`.
    void Read(std::string_view name, std::shared_ptr<Material>& value) const;

    /// An enumerator by name. `enumerators` lists the names in the order of their values, from 0.
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Read(std::string_view name, Enum& value, std::initializer_list<std::string_view> enumerators) const {
        if (Has(name))
            value = static_cast<Enum>(ReadChoice(name, enumerators));
    }

    /// A nested object; one without fields when it is missing.
    SettingsReader Group(std::string_view name) const;
    /// The objects of a nested array; none when it is missing.
    std::vector<SettingsReader> List(std::string_view name) const;

private:
    const nlohmann::json* Find(std::string_view name) const;
    int ReadChoice(std::string_view name, std::initializer_list<std::string_view> choices) const;

    template <class T>
    void ReadPlain(std::string_view name, T& value) const;

    const nlohmann::json& m_Fields;
};

} // namespace Quarn
