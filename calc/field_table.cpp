#include "calc/field_table.h"

#include <algorithm>

#include "calc/fields.h"

namespace calc {
namespace {

// The text of the field whose name matches, for a const or a mutable table.
template <typename Fields>
auto& TextIn(Fields& fields, std::string_view name) {
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return SameFieldName(f.first, name); });
    if (field == fields.end()) {
        RaiseFieldNotFound(name);
    }
    return field->second;
}

}  // namespace

FieldTable::FieldTable() {
    fields_.reserve(kFields.size());
    for (const auto& field : kFields) {
        fields_.emplace_back(field.name, field.text);
    }
}

std::string FieldTable::ReadText(std::string_view name) {
    return TextIn(fields_, name);
}

void FieldTable::WriteText(std::string_view name, std::string_view text) {
    TextIn(fields_, name) = text;
    events_.emplace_back(Write{std::string(name), std::string(text)});
}

void FieldTable::ShowErrorBox(std::string_view text, std::string_view caption) {
    events_.emplace_back(ErrorBox{std::string(text), std::string(caption)});
}

const std::string& FieldTable::Text(std::string_view name) const {
    return TextIn(fields_, name);
}

void FieldTable::SetText(std::string_view name, std::string_view text) {
    TextIn(fields_, name) = text;
}

}  // namespace calc
