#include "ui/first_line_validator.h"

#include <algorithm>

QValidator::State FirstLineValidator::validate(QString& input, int& position) const {
    const auto lineBreak = static_cast<int>(
        std::find_if(input.cbegin(), input.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; }) - input.cbegin());
    if (lineBreak < input.size()) {
        // Past the caret lies the field's own text, unless something put in moved the caret
        // backwards; then the rest of the line goes too, so that no line break stays.
        const int end = position > lineBreak ? position : static_cast<int>(input.size());
        input.remove(lineBreak, end - lineBreak);
        position = lineBreak;
    }
    return Acceptable;
}
