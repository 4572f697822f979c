#pragma once

namespace calc {

// The decimal separator that the user's regional settings give now, read from the platform each
// time: "." when the setting cannot be read or is not a single byte (on Windows: one ASCII character).
char SeparatorOfUserSettings();

}  // namespace calc
