/*
 * Turns messages into packets and back. A packet is one byte for the kind and then the fields in a
 * fixed order, with integers little-endian and texts and blobs behind a 32-bit length. Encode
 * writes through a Writer, and Decode reads through a Reader whose first fault makes the whole
 * message fail. The two must change together: each case in Decode reads the fields in the order in
 * which Encode wrote them.
 */
#include "engine/netcode/NetMessage.h"

#include "core/Overloaded.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Quarn::Netcode {
namespace {

// These numbers go over the wire, so reordering or inserting a kind changes the protocol. They run
// from 1 to 8, which leaves a zero byte without meaning.
enum class Kind : uint8_t {
    Hello = 1,
    Welcome,
    Spawn,
    Despawn,
    DictionarySet,
    DictionaryRemove,
    DictionaryClear,
    Value,
};

class Writer {
public:
    explicit Writer(Kind kind) { U8(static_cast<uint8_t>(kind)); }

    void U8(uint8_t v) { m_Bytes.push_back(std::byte{v}); }
    void U32(uint32_t v) {
        // Lowest byte first on any machine: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void F64(double v) {
        const auto bits = std::bit_cast<uint64_t>(v);
        U32(static_cast<uint32_t>(bits));
        U32(static_cast<uint32_t>(bits >> 32));
    }
    // The limits are checked on reading alone, so a blob over its limit is encoded here and
    // refused by Decode.
    void Blob(std::span<const std::byte> bytes) {
        U32(static_cast<uint32_t>(bytes.size()));
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    }
    void Text(const std::string& text) { Blob(std::as_bytes(std::span(text))); }

    // Moves the bytes out, so it is the last call on a writer.
    Bytes Take() { return std::move(m_Bytes); }

private:
    Bytes m_Bytes;
};

/// Reads until the first fault, after which every read fails.
class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : m_Bytes(bytes) {}

    bool U8(uint8_t& v) {
        if (!Has(1))
            return false;
        v = std::to_integer<uint8_t>(m_Bytes[m_At++]);
        return true;
    }
    bool U32(uint32_t& v) {
        if (!Has(4))
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::to_integer<uint32_t>(m_Bytes[m_At++]) << (8 * i);
        return true;
    }
    bool F32(float& v) {
        uint32_t bits = 0;
        if (!U32(bits))
            return false;
        v = std::bit_cast<float>(bits);
        // NaN and infinity count as faults, though `v` is already written by then; callers go by
        // the result.
        return std::isfinite(v) || Fail();
    }
    bool F64(double& v) {
        uint32_t low = 0, high = 0;
        if (!U32(low) || !U32(high))
            return false;
        v = std::bit_cast<double>(uint64_t{high} << 32 | low);
        return std::isfinite(v) || Fail();
    }
    bool Blob(Bytes& bytes, size_t limit) {
        uint32_t size = 0;
        // The limit and the bytes left are checked before anything is allocated. Fail is needed
        // for a size over the limit, which Has would not catch.
        if (!U32(size) || size > limit || !Has(size))
            return Fail();
        bytes.assign(m_Bytes.begin() + m_At, m_Bytes.begin() + m_At + size);
        m_At += size;
        return true;
    }
    bool Text(std::string& text, size_t limit) {
        Bytes bytes;
        if (!Blob(bytes, limit))
            return false;
        text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    }
    bool AtEnd() const { return m_Ok && m_At == m_Bytes.size(); }

private:
    bool Has(size_t n) {
        // `m_At` never passes the end, so the subtraction cannot wrap.
        if (!m_Ok || m_Bytes.size() - m_At < n)
            return Fail();
        return true;
    }
    bool Fail() {
        m_Ok = false;
        return false;
    }

    std::span<const std::byte> m_Bytes;
    size_t m_At = 0;
    bool m_Ok = true;
};

// Both checks are needed: `ok` covers faults that the reader cannot know of, such as a wrong
// version or a pose size of 5, and AtEnd refuses trailing bytes.
template <class T>
std::optional<Message> Done(const Reader& reader, bool ok, T message) {
    if (!ok || !reader.AtEnd())
        return std::nullopt;
    return Message(std::move(message));
}

} // namespace

Bytes Encode(const Message& message) {
    // std::visit needs a handler for each alternative, so a new message does not compile until it
    // is encoded here. Decode gives no such warning.
    return std::visit(Overloaded{
                          [](const Hello& m) {
                              Writer w(Kind::Hello);
                              w.U8(k_ProtocolVersion);
                              w.Blob(m.payload);
                              return w.Take();
                          },
                          [](const Welcome& m) {
                              Writer w(Kind::Welcome);
                              w.U32(m.clientId);
                              w.F64(m.serverTime);
                              return w.Take();
                          },
                          [](const Spawn& m) {
                              Writer w(Kind::Spawn);
                              w.U32(m.owner);
                              w.Text(m.userId);
                              w.U32(static_cast<uint32_t>(m.dictionary.size()));
                              for (const auto& [key, value] : m.dictionary) {
                                  w.Text(key);
                                  w.Blob(value);
                              }
                              return w.Take();
                          },
                          [](const Despawn& m) {
                              Writer w(Kind::Despawn);
                              w.U32(m.owner);
                              return w.Take();
                          },
                          [](const DictionarySet& m) {
                              Writer w(Kind::DictionarySet);
                              w.U32(m.owner);
                              w.Text(m.key);
                              w.Blob(m.value);
                              return w.Take();
                          },
                          [](const DictionaryRemove& m) {
                              Writer w(Kind::DictionaryRemove);
                              w.U32(m.owner);
                              w.Text(m.key);
                              return w.Take();
                          },
                          [](const DictionaryClear& m) {
                              Writer w(Kind::DictionaryClear);
                              w.U32(m.owner);
                              return w.Take();
                          },
                          [](const Value& m) {
                              Writer w(Kind::Value);
                              w.U32(m.owner);
                              w.Text(m.key);
                              // The count goes ahead of the floats, so a vector for the key `head`
                              // takes 1 + 4 + 4 + 4 + 1 + 3 * 4 = 26 bytes.
                              w.U8(m.value.size);
                              for (uint8_t i = 0; i < m.value.size; ++i)
                                  w.F32(m.value.v[i]);
                              return w.Take();
                          },
                      },
                      message);
}

std::optional<Message> Decode(std::span<const std::byte> packet) {
    Reader r(packet);
    uint8_t kind = 0;
    if (!r.U8(kind))
        return std::nullopt;
    // A number that is no kind matches no case and ends in the nullopt below.
    switch (static_cast<Kind>(kind)) {
    case Kind::Hello: {
        Hello m;
        uint8_t version = 0;
        // The chain stops at the first failure, so a payload is not read from another version.
        const bool ok = r.U8(version) && version == k_ProtocolVersion && r.Blob(m.payload, k_MaxPayload);
        return Done(r, ok, std::move(m));
    }
    case Kind::Welcome: {
        Welcome m;
        const bool ok = r.U32(m.clientId) && r.F64(m.serverTime);
        return Done(r, ok, m);
    }
    case Kind::Spawn: {
        Spawn m;
        uint32_t count = 0;
        // The count is checked before the loop; 64 entries pass and 65 fail.
        bool ok = r.U32(m.owner) && r.Text(m.userId, k_MaxUserId) && r.U32(count) && count <= k_MaxEntries;
        for (uint32_t i = 0; ok && i < count; ++i) {
            std::string key;
            Bytes value;
            ok = r.Text(key, k_MaxKey) && r.Blob(value, k_MaxValue);
            // A key that comes twice keeps its last value. After a failed read the entry goes in
            // incomplete, but Done drops the message.
            m.dictionary.insert_or_assign(std::move(key), std::move(value));
        }
        return Done(r, ok, std::move(m));
    }
    case Kind::Despawn: {
        Despawn m;
        const bool ok = r.U32(m.owner);
        return Done(r, ok, m);
    }
    case Kind::DictionarySet: {
        DictionarySet m;
        const bool ok = r.U32(m.owner) && r.Text(m.key, k_MaxKey) && r.Blob(m.value, k_MaxValue);
        return Done(r, ok, std::move(m));
    }
    case Kind::DictionaryRemove: {
        DictionaryRemove m;
        const bool ok = r.U32(m.owner) && r.Text(m.key, k_MaxKey);
        return Done(r, ok, std::move(m));
    }
    case Kind::DictionaryClear: {
        DictionaryClear m;
        const bool ok = r.U32(m.owner);
        return Done(r, ok, m);
    }
    case Kind::Value: {
        Value m;
        // Only 3 or 4 gets through, so the loop stays within the four floats of `v`. With 3, the
        // last keeps its zero from the default.
        bool ok =
            r.U32(m.owner) && r.Text(m.key, k_MaxKey) && r.U8(m.value.size) && (m.value.size == 3 || m.value.size == 4);
        for (uint8_t i = 0; ok && i < m.value.size; ++i)
            ok = r.F32(m.value.v[i]);
        return Done(r, ok, std::move(m));
    }
    }
    return std::nullopt;
}

} // namespace Quarn::Netcode
