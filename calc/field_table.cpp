#include "calc/field_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "calc/errors.h"
#include "calc/fields.h"

namespace calc {
namespace {

constexpr char LatinLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every name is looked up on every read, so a field is found by a small key instead of comparing
// names one by one: the length with the first letter and the fifth from the end, Latin case
// ignored, so that every spelling of a name has that name's key.
constexpr std::uint32_t NameKey(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    const auto letter = [](char c) { return static_cast<std::uint32_t>(static_cast<unsigned char>(LatinLower(c))); };
    const std::size_t fifthFromEnd = name.size() >= 5 ? name.size() - 5 : 0;
    return static_cast<std::uint32_t>(std::min<std::size_t>(name.size(), 0xFF)) | letter(name[0]) << 8 |
           letter(name[fifthFromEnd]) << 16;
}

// Keys go to slots of a small table by a multiplicative hash whose multiplier is searched for at
// compile time, so that every field has a slot of its own.
constexpr int kSlotBits = 6;
constexpr std::size_t kNoField = kFields.size();

constexpr std::size_t SlotOf(std::uint32_t key, std::uint32_t multiplier) {
    return static_cast<std::uint32_t>(key * multiplier) >> (32 - kSlotBits);
}

struct SlotTable {
    std::uint32_t multiplier = 0;  // 0: no multiplier gives every field its own slot
    std::array<std::uint8_t, std::size_t{1} << kSlotBits> fields{};
};

constexpr SlotTable MakeSlotTable() {
    for (std::uint32_t multiplier = 0x9E3779B1u; multiplier != 0x9E3779B1u + 2 * 4096; multiplier += 2) {
        SlotTable table;
        table.multiplier = multiplier;
        table.fields.fill(static_cast<std::uint8_t>(kNoField));
        bool distinct = true;
        for (std::size_t i = 0; i < kFields.size() && distinct; ++i) {
            auto& slot = table.fields[SlotOf(NameKey(kFields[i].name), multiplier)];
            distinct = slot == kNoField;
            slot = static_cast<std::uint8_t>(i);
        }
        if (distinct) {
            return table;
        }
    }
    return {};
}

constexpr SlotTable kSlots = MakeSlotTable();
// With a slot of its own for every field, a name can match only the field of its slot, which is
// therefore the first match.
static_assert(kSlots.multiplier != 0, "no multiplier gives every field name a slot of its own");

template <typename Word>
Word Load(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Whether two texts of 4 to 16 bytes and the same length are the same bytes, by two overlapping
// word loads from each end: no call and no loop whose exit depends on the length.
bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n >= 8) {
        return ((Load<std::uint64_t>(a.data()) ^ Load<std::uint64_t>(b.data())) |
                (Load<std::uint64_t>(a.data() + n - 8) ^ Load<std::uint64_t>(b.data() + n - 8))) == 0;
    }
    return ((Load<std::uint32_t>(a.data()) ^ Load<std::uint32_t>(b.data())) |
            (Load<std::uint32_t>(a.data() + n - 4) ^ Load<std::uint32_t>(b.data() + n - 4))) == 0;
}

// The text of the field whose name matches, for a const or a mutable table in window order.
template <typename Fields>
auto& TextIn(Fields& fields, std::string_view name) {
    const std::size_t index = kSlots.fields[SlotOf(NameKey(name), kSlots.multiplier)];
    // Callers nearly always spell a name as the table does: comparing the bytes decides it quickest.
    const std::string_view fieldName = index != kNoField ? std::string_view(fields[index].first) : std::string_view{};
    const bool sameBytes = fieldName.size() == name.size() && name.size() >= 4 && name.size() <= 16 && SameBytes(fieldName, name);
    if (index != kNoField && (sameBytes || SameFieldName(fieldName, name))) {
        return fields[index].second;
    }
    throw Exception("Field '" + std::string(name) + "' not found");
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
