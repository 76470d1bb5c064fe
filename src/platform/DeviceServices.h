#pragma once

#include <cstdint>
#include <string>

namespace Quarn {

/// Memory figures, in bytes.
struct MemoryFigures {
    /// What the device has, or the lower limit that the process is held to.
    std::int64_t installed = 0;
    /// What the process could still take of that.
    std::int64_t available = 0;
    /// What the process holds.
    std::int64_t reserved = 0;
    /// The part of `reserved` that the allocator keeps for reuse.
    std::int64_t unusedReserved = 0;
};

class IMemory {
public:
    virtual ~IMemory() = default;
    /// Cheap enough to call every frame; the figures may be a fraction of a second old.
    virtual MemoryFigures Read() = 0;
    /// Hands the allocator's unused memory back to the system.
    virtual void ReleaseUnused() = 0;
};

class INetwork {
public:
    virtual ~INetwork() = default;
    /// Whether an interface that leads off this device is up, so that servers elsewhere may be reached.
    virtual bool IsReachable() const = 0;
};

class IBrowser {
public:
    virtual ~IBrowser() = default;
    /// Shows an http or https address in the user's browser. False for any other text, or when nothing could start.
    virtual bool Open(const std::string& url) = 0;
};

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual std::string Text() const = 0;
    /// False when the system refused the text, which is then not on the clipboard.
    [[nodiscard]] virtual bool SetText(const std::string& text) = 0;
    /// The text selected last, which a middle click pastes where the system keeps one apart from the clipboard.
    virtual std::string SelectionText() const { return {}; }
    virtual void SetSelectionText(const std::string&) {}
};

enum class Permission { Camera, Microphone };

class IPermissions {
public:
    virtual ~IPermissions() = default;
    virtual bool IsGranted(Permission permission) const = 0;
    /// Asks the user; the answer shows in `IsGranted` some time later.
    virtual void Request(Permission permission) = 0;
};

class IOnScreenKeyboard {
public:
    virtual ~IOnScreenKeyboard() = default;
    /// In display pixels, input strip included; 0 while no keyboard shows.
    virtual int Height() const = 0;
};

} // namespace Quarn
