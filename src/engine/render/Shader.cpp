/*
 * Builds the catalogue of shaders from JSON files and looks them up by name. ReadCatalogue gathers
 * the entries of the files into one object before WithBases resolves inheritance, so a base may
 * stand in another file than the shader built on it. ReadShader turns a merged entry into a
 * Shader, and Find keeps the result in a static that is filled on the first call.
 */
#include "engine/render/Shader.h"

#include "platform/Files.h"
#include "platform/Folders.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

namespace Quarn {
namespace {

using Json = nlohmann::json;
using Catalogue = std::map<std::string, Shader, std::less<>>;

// An absent key leaves `value` as it was. An unknown word makes `at` throw, which ReadCatalogue
// reports with the shader's name.
template <typename T>
void ReadChoice(const Json& entry, const char* key, const std::map<std::string, T>& choices, T& value) {
    if (entry.contains(key))
        value = choices.at(entry[key].get<std::string>());
}

/// Applies the pass fields that `entry` has on top of `pass`.
ShaderPass ReadPass(const Json& entry, ShaderPass pass) {
    for (const Json& define : entry.value("defines", Json::array()))
        pass.defines.push_back(define);
    ReadChoice(entry, "blend",
               {{"opaque", BlendMode::Opaque},
                {"alpha", BlendMode::Alpha},
                {"premultiplied", BlendMode::Premultiplied},
                {"additive", BlendMode::Additive}},
               pass.blend);
    ReadChoice(entry, "cull", {{"none", CullMode::None}, {"front", CullMode::Front}, {"back", CullMode::Back}},
               pass.cull);
    pass.depthTest = entry.value("depthTest", pass.depthTest);
    pass.depthWrite = entry.value("depthWrite", pass.depthWrite);
    return pass;
}

ShaderValue ReadValue(const Json& value) {
    if (value.is_number())
        return value.get<float>();
    if (value.is_array())
        return Vec4(value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>(),
                    value.at(3).get<float>());
    return std::shared_ptr<Texture>();
}

// Resolves the chain from the root down, so an entry overrides its base. Nested objects merge key
// by key, but arrays are replaced whole: defines [A] in the base and [B] here leave [B].
Json WithBases(const Json& entries, const std::string& name) {
    const Json& entry = entries.at(name);
    if (!entry.contains("base"))
        return entry;
    Json merged = WithBases(entries, entry["base"]);
    merged.update(entry, true);
    return merged;
}

// Takes the entry by value because `[]` below adds a null where "globals", "properties" or
// "switches" is missing, and items() over a null loops zero times.
Shader ReadShader(const std::string& name, Json entry) {
    Shader shader;
    shader.name = name;
    shader.source = entry.at("source");
    shader.propertyPrefix = entry.value("propertyPrefix", "");
    shader.queue = entry.value("queue", k_OpaqueQueue);
    shader.mergeable = entry.value("mergeable", false);
    shader.castsShadows = entry.value("castsShadows", false);

    const ShaderPass common = ReadPass(entry, {});
    // Without "passes" the list is one empty object, giving a single pass equal to `common`.
    // Defines add up here: common [A] and a pass's [B] become [A, B].
    for (const Json& pass : entry.value("passes", Json::array({Json::object()})))
        shader.passes.push_back(ReadPass(pass, common));
    // Globals must be read before properties and switches, since PropertyFor looks in `globals` to
    // decide whether a name gets the prefix.
    for (const auto& [key, value] : entry["globals"].items())
        shader.globals.Set(key, ReadValue(value));
    for (const auto& [key, value] : entry["properties"].items())
        shader.properties.Set(shader.PropertyFor(key), ReadValue(value));
    for (const auto& [key, define] : entry["switches"].items())
        shader.switches.push_back({shader.PropertyFor(key), define});
    return shader;
}

Catalogue ReadCatalogue() {
    Json entries = Json::object();
    for (const auto& file : std::filesystem::directory_iterator(AssetsFolder() / "shaders")) {
        if (file.path().extension() == ".json")
            entries.update(Json::parse(ReadAsset("shaders/" + file.path().filename().string())));
    }

    Catalogue catalogue;
    for (const auto& [name, entry] : entries.items()) {
        try {
            catalogue.emplace(name, ReadShader(name, WithBases(entries, name)));
        } catch (const std::exception& error) {
            throw std::runtime_error("The description of the shader " + name + " is faulty: " + error.what());
        }
    }
    return catalogue;
}

} // namespace

const Shader* Shader::Find(std::string_view name) {
    static const Catalogue s_Catalogue = ReadCatalogue();
    const auto found = s_Catalogue.find(name);
    return found == s_Catalogue.end() ? nullptr : &found->second;
}

std::string Shader::PropertyFor(std::string_view uniform) const {
    if (propertyPrefix.empty() || globals.Find(uniform))
        return std::string(uniform);
    // The uniform's first character gives way to the prefix: with "_Wall", "_Color" becomes
    // "_WallColor".
    return propertyPrefix + std::string(uniform.substr(1));
}

} // namespace Quarn
