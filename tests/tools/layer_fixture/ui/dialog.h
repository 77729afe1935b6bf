// A ui header using core, as it may.
#pragma once
#include "core/reaches_up.h"
