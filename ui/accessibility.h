#pragma once

class TMainForm;

// Gives the window's fields and its button names that a screen reader announces, built from the
// captions beside them, and makes the drawn button known to assistive technology as a button.
// Nothing visible changes.
void DescribeForAssistiveTechnology(TMainForm& window);
