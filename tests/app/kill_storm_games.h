// The games of the kill storm, one `StormGame` each (tests/app/kill_storm_*.cpp).
#pragma once

#include <memory>

#include "app/kill_storm.h"

namespace trio::testing {

std::unique_ptr<StormGame> MakeMergeStorm(StormSite& site, FaultLog& faults);
std::unique_ptr<StormGame> MakeDropStorm(StormSite& site, FaultLog& faults);
std::unique_ptr<StormGame> MakeLinkStorm(StormSite& site, FaultLog& faults);

}  // namespace trio::testing
