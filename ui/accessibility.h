#pragma once

// Makes the window and its own kinds of control known to assistive technology for what they are:
// the window a frame named by its title, the labels static text, the bevels separators, and the
// button a button with the Press action. Labels without a name of their own are read as part of
// another's and left out. Nothing visible changes.
void InstallAccessibleInterfaces();
