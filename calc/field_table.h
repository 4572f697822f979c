#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/field_access.h"

namespace calc {

// The windowless FieldAccess: a table of named texts that records every write and every error box,
// in order, instead of showing anything.
class FieldTable final : public FieldAccess {
public:
    struct Write {
        std::string name;
        std::string text;
        bool operator==(const Write&) const = default;
    };
    struct ErrorBox {
        std::string text;
        std::string caption;
        bool operator==(const ErrorBox&) const = default;
    };
    using Event = std::variant<Write, ErrorBox>;

    // The window's fields with their default texts.
    FieldTable();

    std::string ReadText(std::string_view name) override;
    void WriteText(std::string_view name, std::string_view text) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;

    // The current text of a field; raises like ReadText for an unknown name.
    const std::string& Text(std::string_view name) const;

    // Sets a field's text without recording it, as a user typing into the field would.
    void SetText(std::string_view name, std::string_view text);

    const std::vector<Event>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;  // name, text; in window order
    std::vector<Event> events_;
};

}  // namespace calc
