/*
 * Keeps short text inside the object and longer text in a heap block whose address sits in the
 * same buffer. The size alone tells the two apart: up to 32 characters are in place, 33 or more
 * lie behind the pointer. View makes that choice for reading and Release for freeing; comparisons,
 * conversions and the hash all go through View. The text has no terminating zero, so it must be
 * read together with its size.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace Quarn {

/// An item's hash as text, as manifests give it. A model holds hundreds of thousands of these, nearly all 32
/// hexadecimal digits, so text of up to 32 characters is kept in place; longer text, which only a faulty source sends,
/// goes on the heap.
class HashText {
public:
    static constexpr std::size_t k_InPlace = 32;

    HashText() = default;
    HashText(std::string_view text) { Assign(text); }
    HashText(const std::string& text) : HashText(std::string_view{text}) {}
    HashText(const char* text) : HashText(std::string_view{text}) {}
    HashText(const HashText& other) { Assign(other.View()); }
    HashText(HashText&& other) noexcept : m_Size(other.m_Size) {
        std::memcpy(m_Text, other.m_Text, sizeof m_Text);
        // A size of 0 counts as in place, so the destructor of the emptied object does not free
        // the block that now belongs to this one.
        other.m_Size = 0;
    }
    HashText& operator=(const HashText& other) {
        if (this != &other) {
            // The copy is made before anything is released, so a failed allocation leaves this
            // object as it was.
            HashText copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    HashText& operator=(HashText&& other) noexcept {
        if (this != &other) {
            Release();
            m_Size = other.m_Size;
            std::memcpy(m_Text, other.m_Text, sizeof m_Text);
            other.m_Size = 0;
        }
        return *this;
    }
    ~HashText() { Release(); }

    std::string_view View() const { return {IsInPlace() ? m_Text : Long(), m_Size}; }
    std::string str() const { return std::string(View()); }
    operator std::string_view() const { return View(); }
    operator std::string() const { return str(); }
    bool empty() const { return m_Size == 0; }
    std::size_t size() const { return m_Size; }

    friend bool operator==(const HashText& a, const HashText& b) { return a.View() == b.View(); }
    friend bool operator==(const HashText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const HashText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const HashText& a, const char* b) { return a.View() == b; }
    friend std::ostream& operator<<(std::ostream& stream, const HashText& hash) { return stream << hash.View(); }

private:
    bool IsInPlace() const { return m_Size <= k_InPlace; }
    const char* Long() const {
        const char* text = nullptr;
        // The buffer is aligned for char only, so the pointer is copied out rather than read
        // through a cast.
        std::memcpy(&text, m_Text, sizeof text);
        return text;
    }
    // Frees nothing, so it may run only on a newly made object, as in the constructors; on one
    // that holds long text it would leak the block.
    void Assign(std::string_view text) {
        m_Size = static_cast<std::uint32_t>(text.size());
        if (IsInPlace()) {
            std::memcpy(m_Text, text.data(), text.size());
            return;
        }
        char* copy = new char[text.size()];
        std::memcpy(copy, text.data(), text.size());
        std::memcpy(m_Text, &copy, sizeof copy);
    }
    void Release() {
        if (!IsInPlace())
            delete[] Long();
        m_Size = 0;
    }

    char m_Text[k_InPlace]{};
    std::uint32_t m_Size = 0;
};

} // namespace Quarn

template <>
struct std::hash<Quarn::HashText> {
    std::size_t operator()(const Quarn::HashText& hash) const { return std::hash<std::string_view>{}(hash.View()); }
};
