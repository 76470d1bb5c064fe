#pragma once

#include "engine/render/Shader.h"

#include <optional>

namespace Quarn {

/// A shader with values for its properties, keywords that select its variant, and a place in the drawing order.
/// Changes show at once on everything that shares the material; copy it to change one object alone.
class Material : public ShaderValues {
public:
    /// A material without a shader keeps its values but draws nothing.
    explicit Material(const Shader* shader = nullptr) : m_Shader(shader) {}

    /// A new material of the named shader. Throws `std::invalid_argument` when there is no such shader.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    const Shader* GetShader() const { return m_Shader; }
    void SetShader(const Shader* shader) {
        m_Shader = shader;
        NoteEdit();
    }

    /// Whether the shader declares the property. Values may be set and read under any name all the same.
    bool HasProperty(std::string_view name) const;

    /// The value that was set, else the shader's default, else zero or none.
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    /// Tiling and offset reach the shader as the vector named like the texture with "_ST" appended.
    Vec2 GetTextureScale(std::string_view texture) const;
    Vec2 GetTextureOffset(std::string_view texture) const;
    void SetTextureScale(std::string_view texture, Vec2 scale);
    void SetTextureOffset(std::string_view texture, Vec2 offset);

    /// Each enabled keyword is a preprocessor define of the shader.
    const std::vector<std::string>& Keywords() const { return m_Keywords; }
    bool HasKeyword(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool enabled);

    int Queue() const;
    /// None returns to the shader's queue.
    void SetQueue(std::optional<int> queue) {
        m_Queue = queue;
        NoteEdit();
    }
    bool IsTransparent() const { return Queue() >= k_TransparentQueue; }

private:
    template <typename T>
    T Get(std::string_view name, T fallback) const;
    Vec4 TilingAndOffset(std::string_view texture) const;

    std::string m_Name;
    const Shader* m_Shader;
    std::vector<std::string> m_Keywords;
    std::optional<int> m_Queue;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Quarn
