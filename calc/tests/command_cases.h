#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/fields.h"

// The calculate command's cases that every front end's tests run, read from command_cases.tsv (its
// path is DELTAQ_COMMAND_CASES), so that their texts and results are written once.
namespace calc::test {

struct CommandCase {
    enum class Ends { Results, InputError, Fault };

    std::string name;
    std::vector<std::pair<std::string, std::string>> texts;   // the eleven input fields, in window order
    std::vector<std::pair<std::string, std::string>> writes;  // field name, text; in order
    Ends ends = Ends::Results;
    std::string message;  // UTF-8: the input error's box text or the fault's message, without a period

    // What a user types into a fresh window for this case: the texts that differ from its own.
    std::vector<std::pair<std::string, std::string>> Typed() const {
        std::vector<std::pair<std::string, std::string>> typed;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].second != kFields[i].text) {
                typed.push_back(texts[i]);
            }
        }
        return typed;
    }

    // Texts as "NAME=TEXT" assignments, as deltaq takes them.
    static std::vector<std::string> Assignments(const std::vector<std::pair<std::string, std::string>>& texts) {
        std::vector<std::string> assignments;
        for (const auto& [name, text] : texts) {
            assignments.push_back(name + "=" + text);
        }
        return assignments;
    }

    // The result fields' texts once the command has ended: the last three writes, or none.
    std::vector<std::pair<std::string, std::string>> Shown() const {
        return writes.size() < 3 ? writes : decltype(writes)(writes.end() - 3, writes.end());
    }
};

namespace internal {

inline std::vector<std::string> SplitAt(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::stringstream split(line);
    for (std::string part; std::getline(split, part, separator);) {
        parts.push_back(part);
    }
    if (!line.empty() && line.back() == separator) {
        parts.emplace_back();  // getline drops an empty last part
    }
    return parts;
}

}  // namespace internal

// Every case of the file, in its order. A file that cannot be read, or a malformed row, throws: a
// missing table must never pass for an empty one.
inline std::vector<CommandCase> CommandCases(const std::string& path = DELTAQ_COMMAND_CASES) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the command's cases from " + path);
    }
    std::vector<std::string> header;
    std::vector<CommandCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::vector<std::string> cells = internal::SplitAt(line, '\t');
        if (header.empty()) {
            header = cells;
            continue;
        }
        if (cells.size() != header.size() || header.size() != 15 || header[1] != kFields[0].name ||
            header[11] != kFields[10].name) {
            throw std::runtime_error("malformed row in " + path + ": " + line);
        }
        CommandCase& row = cases.emplace_back();
        row.name = cells[0];
        for (std::size_t column = 1; column <= 11; ++column) {
            row.texts.emplace_back(header[column], cells[column]);
        }
        for (const std::string& write : internal::SplitAt(cells[12], ' ')) {
            const std::size_t equals = write.find('=');
            if (equals == std::string::npos) {
                throw std::runtime_error("malformed write in " + path + ": " + write);
            }
            row.writes.emplace_back(write.substr(0, equals), write.substr(equals + 1));
        }
        if (cells[13] == "results") {
            row.ends = CommandCase::Ends::Results;
        } else if (cells[13] == "input error") {
            row.ends = CommandCase::Ends::InputError;
        } else if (cells[13] == "fault") {
            row.ends = CommandCase::Ends::Fault;
        } else {
            throw std::runtime_error("unknown end in " + path + ": " + cells[13]);
        }
        row.message = cells[14];
    }
    if (cases.empty()) {
        throw std::runtime_error("no case in " + path);
    }
    return cases;
}

// The case of that name; throws if there is none.
inline CommandCase CommandCaseNamed(const std::string& name) {
    for (CommandCase& row : CommandCases()) {
        if (row.name == name) {
            return row;
        }
    }
    throw std::runtime_error("no case named " + name);
}

}  // namespace calc::test
