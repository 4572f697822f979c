#pragma once

#include "extended/extended.h"

// Every quantity of the calculation is held and computed as an 80-bit extended number.
namespace calc {
using extended::Extended;
}  // namespace calc
