#pragma once

#include "services/projectserver/links/SharingLinkInfo.h"
#include "syncmodel/account/QuarnProject.h"
#include "syncmodel/account/QuarnUser.h"

namespace Morvane {
class GetLinkResponse;
class UserInfo;
} // namespace Morvane

/// Turns the project server's messages into records. A message that lacks something essential throws
/// std::invalid_argument.
namespace Quarn::Converter {

QuarnUser ToApi(const Morvane::UserInfo& info, std::string accessToken);

/// A project whose server bears this device's machine name lives on the local service.
QuarnProject ToApi(std::shared_ptr<const Morvane::HostedProject> hosted, QuarnProject::SourceOption source,
                   std::string_view machineName);

SharingLinkInfo ToApi(const Morvane::GetLinkResponse& link);

} // namespace Quarn::Converter
