#pragma once
// The event lines: what the scripted host was asked, as it happened.

#include <string>

#include "ui/scripted_host.h"

namespace mobstat::drive {

// One {"event":...} object for a host event.
std::string EventLine(const ui::HostEvent& event);

}  // namespace mobstat::drive
