/*
 * Turns voice messages into flat packets and back. A packet starts with one byte for its kind; the
 * fields follow in a fixed order, integers with the lowest byte first, strings and sound behind a
 * four-byte length. Encode checks no limits, while Decode enforces them through Reader, whose ok
 * flag stays false after a first failure, so Decode can read on and judge once at the end. A
 * change to the field order in one of the two needs the same change in the other.
 */
#include "engine/voice/VoiceMessage.h"

#include "core/Overloaded.h"

namespace Quarn::Voice {
namespace {

// These values are the first byte on the wire. They start at 1, so the 0 that an empty packet
// reads as matches no kind.
enum class Kind : uint8_t { Command = 1, Reply, Presence, Audio };

void U8(Bytes& out, uint8_t v) {
    out.push_back(std::byte{v});
}
void U32(Bytes& out, uint32_t v) {
    // Shifting makes the layout independent of the machine: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        U8(out, static_cast<uint8_t>(v >> (8 * i)));
}
void Blob(Bytes& out, std::span<const std::byte> bytes) {
    U32(out, static_cast<uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}
void Text(Bytes& out, const std::string& text) {
    Blob(out, std::as_bytes(std::span(text)));
}

struct Reader {
    std::span<const std::byte> bytes;
    size_t at = 0;
    bool ok = true;

    // `at` never passes the end, so the subtraction cannot wrap around.
    bool Has(size_t n) { return ok = ok && bytes.size() - at >= n; }
    uint8_t U8() { return Has(1) ? std::to_integer<uint8_t>(bytes[at++]) : 0; }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4 && Has(1); ++i)
            v |= uint32_t{U8()} << (8 * i);
        return v;
    }
    Bytes Blob(size_t limit) {
        const uint32_t size = U32();
        // The claimed size is checked against the limit and the bytes left before anything is
        // allocated, so a packet claiming 4 GB costs nothing.
        if (!ok || size > limit || !Has(size)) {
            ok = false;
            return {};
        }
        Bytes out(bytes.begin() + at, bytes.begin() + at + size);
        at += size;
        return out;
    }
    std::string Text(size_t limit) {
        const Bytes b = Blob(limit);
        return {reinterpret_cast<const char*>(b.data()), b.size()};
    }
    bool Bool() {
        // A byte other than 0 or 1 fails the packet instead of counting as true.
        const uint8_t v = U8();
        ok = ok && v <= 1;
        return v == 1;
    }
    bool Done() const { return ok && at == bytes.size(); }
};

} // namespace

Bytes Encode(const Message& message) {
    Bytes out;
    std::visit(Overloaded{
                   [&](const Command& m) {
                       U8(out, static_cast<uint8_t>(Kind::Command));
                       U8(out, static_cast<uint8_t>(m.request));
                       U32(out, m.requestId);
                       Text(out, m.id);
                       Text(out, m.token);
                       U8(out, m.muted);
                   },
                   [&](const Reply& m) {
                       U8(out, static_cast<uint8_t>(Kind::Reply));
                       U32(out, m.requestId);
                       U8(out, m.ok);
                   },
                   [&](const Presence& m) {
                       U8(out, static_cast<uint8_t>(Kind::Presence));
                       Text(out, m.participantId);
                       U8(out, m.present);
                       U8(out, m.mutedForAll);
                   },
                   [&](const Audio& m) {
                       U8(out, static_cast<uint8_t>(Kind::Audio));
                       Text(out, m.participantId);
                       U32(out, m.sequence);
                       Blob(out, m.opus);
                   },
               },
               message);
    return out;
}

std::optional<Message> Decode(std::span<const std::byte> packet) {
    Reader r{packet};
    std::optional<Message> message;
    switch (static_cast<Kind>(r.U8())) {
    case Kind::Command: {
        Command m;
        const uint8_t request = r.U8();
        r.ok = r.ok && request >= 1 && request <= static_cast<uint8_t>(Request::SetMutedForAll);
        // An out-of-range value is stored too, but `ok` is false by then and the message is
        // discarded at the end.
        m.request = static_cast<Request>(request);
        m.requestId = r.U32();
        m.id = r.Text(k_MaxId);
        m.token = r.Text(k_MaxToken);
        m.muted = r.Bool();
        message = m;
        break;
    }
    case Kind::Reply: {
        Reply m;
        m.requestId = r.U32();
        m.ok = r.Bool();
        message = m;
        break;
    }
    case Kind::Presence: {
        Presence m;
        m.participantId = r.Text(k_MaxId);
        m.present = r.Bool();
        m.mutedForAll = r.Bool();
        message = m;
        break;
    }
    case Kind::Audio: {
        Audio m;
        m.participantId = r.Text(k_MaxId);
        m.sequence = r.U32();
        m.opus = r.Blob(k_MaxOpusFrame);
        r.ok = r.ok && !m.opus.empty();
        message = std::move(m);
        break;
    }
    default:
        return std::nullopt;
    }
    // Bytes left over after the last field fail the packet as well.
    return r.Done() ? message : std::nullopt;
}

} // namespace Quarn::Voice
