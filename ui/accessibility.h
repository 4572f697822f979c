#pragma once

// Makes the window's own kinds of control known to assistive technology for what they are.
// Nothing visible changes.
void InstallAccessibleInterfaces();
