/*
 * Stores values by name and counts an edit only when a value is new or differs, so setting an
 * equal value again leaves Edits() alone.
 */
#include "engine/render/ShaderValues.h"

namespace Quarn {

void ShaderValues::Set(std::string_view name, ShaderValue value) {
    if (const auto found = m_Values.find(name); found == m_Values.end()) {
        m_Values.emplace(name, std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    NoteEdit();
}

const ShaderValue* ShaderValues::Find(std::string_view name) const {
    const auto found = m_Values.find(name);
    return found == m_Values.end() ? nullptr : &found->second;
}

} // namespace Quarn
