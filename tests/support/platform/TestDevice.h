/*
 * Stands in for six device services with plain public fields. A test sets the fields that the
 * overrides answer from, and reads back those that the overrides fill. Nothing here reaches the
 * real device, so opening an address or asking for a permission only leaves a record.
 */
#pragma once

#include "platform/DeviceServices.h"

#include <atomic>
#include <set>
#include <vector>

namespace Quarn {

/// A device whose answers a test sets, and which records what the program asks of it.
class TestDevice final : public IMemory,
                         public INetwork,
                         public IBrowser,
                         public IClipboard,
                         public IPermissions,
                         public IOnScreenKeyboard {
public:
    // Needs 64 bits: 8 of these are 2^33, too much for a 32-bit int.
    static constexpr std::int64_t k_GiB = std::int64_t{1} << 30;

    MemoryFigures memory{.installed = 8 * k_GiB, .available = 6 * k_GiB, .reserved = k_GiB / 4, .unusedReserved = 0};
    // Atomic, so that a test may change it while another thread asks.
    std::atomic<bool> reachable = true;
    std::vector<std::string> openedUrls;
    std::string clipboard;
    /// The system refuses to take text, as a clipboard with no owner window does.
    bool clipboardRefuses = false;
    // Kept apart from `clipboard`: setting one leaves the other as it was.
    std::string selection;
    std::set<Permission> granted{Permission::Camera, Permission::Microphone};
    std::vector<Permission> requested;
    int keyboardHeight = 0;

    MemoryFigures Read() override { return memory; }
    void ReleaseUnused() override {}
    bool IsReachable() const override { return reachable; }
    bool Open(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    std::string Text() const override { return clipboard; }
    bool SetText(const std::string& text) override {
        // A refused text leaves the former one in place, and the caller is told by the result.
        if (!clipboardRefuses)
            clipboard = text;
        return !clipboardRefuses;
    }
    std::string SelectionText() const override { return selection; }
    void SetSelectionText(const std::string& text) override { selection = text; }
    bool IsGranted(Permission permission) const override { return granted.contains(permission); }
    // Asking grants nothing. A test that wants the user to agree adds the permission to `granted`
    // itself.
    void Request(Permission permission) override { requested.push_back(permission); }
    int Height() const override { return keyboardHeight; }
};

} // namespace Quarn
