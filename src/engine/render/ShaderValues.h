#pragma once

#include "core/Color.h"
#include "core/Math.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Quarn {

class Texture;

/// A number, four numbers (a vector, or a colour in display values) or a texture, which may be none.
using ShaderValue = std::variant<float, Vec4, std::shared_ptr<Texture>>;

/// Values by name, for the uniforms of the same names.
class ShaderValues {
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, Vec4(value.r, value.g, value.b, value.a)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Set(name, std::move(texture)); }
    void Set(std::string_view name, ShaderValue value);

    /// The value set under the name, or null.
    const ShaderValue* Find(std::string_view name) const;

    /// Counts the changes of every value, keyword or shader anywhere, so that a picture can tell it may be stale.
    static std::uint64_t Edits() { return s_Edits.load(std::memory_order_relaxed); }

protected:
    static void NoteEdit() { s_Edits.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> s_Edits;

    std::map<std::string, ShaderValue, std::less<>> m_Values;
};

} // namespace Quarn
