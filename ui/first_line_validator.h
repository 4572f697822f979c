#pragma once

#include <QValidator>

// What a one-line field keeps of a text that goes into it, pasted, dropped or typed: the part before
// the text's first line break (CR LF, LF or CR), as a spreadsheet cell copied with its line end
// arrives. The field holds no line break, so the first one in an edited text belongs to what was just
// put in, which ends at the caret: "12" with "5\r\n6" put in after its "1" keeps "152".
class FirstLineValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    // Cuts `input` from its first line break up to the caret `position`, which moves to the cut;
    // every text is acceptable.
    State validate(QString& input, int& position) const override;
};
