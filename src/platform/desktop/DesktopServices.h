#pragma once

#include "platform/DeviceServices.h"

struct ifaddrs;

namespace Quarn {

std::string MachineName();

/// The region of the user's locale in lower case ("zh_CN.UTF-8" gives "cn"), or empty when it names none.
std::string RegionCode();

/// Whether one of the interfaces, as `getifaddrs` lists them, is up and running with an address and is not loopback.
bool LeadsOffThisDevice(const ::ifaddrs* interfaces);

class DesktopNetwork final : public INetwork {
public:
    bool IsReachable() const override;
};

/// Works once the window is open.
class DesktopClipboard final : public IClipboard {
public:
    std::string Text() const override;
    bool SetText(const std::string& text) override;
    std::string SelectionText() const override;
    void SetSelectionText(const std::string& text) override;
};

/// A desktop asks no permission of its user.
class DesktopPermissions final : public IPermissions {
public:
    bool IsGranted(Permission) const override { return true; }
    void Request(Permission) override {}
};

/// A desktop's on-screen keyboard, if it has one, is a window that the user places.
class DesktopKeyboard final : public IOnScreenKeyboard {
public:
    int Height() const override { return 0; }
};

} // namespace Quarn
