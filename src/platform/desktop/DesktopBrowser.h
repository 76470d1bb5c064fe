#pragma once

#include "platform/DeviceServices.h"

#include <functional>

namespace Quarn {

/// Opens addresses with xdg-open, each as one argument that no shell sees.
class DesktopBrowser final : public IBrowser {
public:
    /// @param beforeOpening runs for every address that is about to open
    explicit DesktopBrowser(std::function<void()> beforeOpening) : m_BeforeOpening(std::move(beforeOpening)) {}

    bool Open(const std::string& url) override;

private:
    std::function<void()> m_BeforeOpening;
};

} // namespace Quarn
