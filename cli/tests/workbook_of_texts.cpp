// Writes the lines of standard input, their texts separated by ';', as a workbook of text cells:
// XLSX through the table layer's own writer, ODS as a spreadsheet saves text cells.
//
// workbook_of_texts FILE.xlsx|FILE.ods < LINES
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/tests/zip_fixture.h"
#include "table/workbook_writer.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

Lines ReadLines(std::istream& in) {
    Lines lines;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string>& texts = lines.emplace_back();
        for (std::size_t start = 0;;) {
            const std::size_t end = line.find(';', start);
            texts.push_back(line.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return lines;
}

std::string Xlsx(const Lines& lines) {
    const auto writer = table::StartWorkbook();
    for (const auto& texts : lines) {
        std::vector<table::WorkbookCell> row;
        for (const std::string& text : texts) row.push_back({text, std::nullopt, {}});
        writer->AddRow(row);
    }
    return writer->Finish();
}

// A text as a text paragraph keeps it: a space that begins it or follows another is <text:s/>,
// since a reader collapses the rest.
std::string Paragraph(std::string_view text) {
    std::string out = "<text:p>";
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case ' ': out += i == 0 || text[i - 1] == ' ' ? "<text:s/>" : " "; break;
            default: out += text[i];
        }
    }
    return out + "</text:p>";
}

std::string Ods(const Lines& lines) {
    std::string rows;
    for (const auto& texts : lines) {
        rows += "<table:table-row>";
        for (const std::string& text : texts)
            rows += text.empty() ? "<table:table-cell/>"
                                 : R"(<table:table-cell office:value-type="string">)" + Paragraph(text) +
                                       "</table:table-cell>";
        rows += "</table:table-row>";
    }
    return table::test::OdsOf({{"Лист1", rows}});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: workbook_of_texts FILE.xlsx|FILE.ods < LINES\n";
        return 2;
    }
    const std::string file = argv[1];
    const Lines lines = ReadLines(std::cin);
    const std::string bytes = file.ends_with(".ods") ? Ods(lines) : Xlsx(lines);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) {
        std::cerr << "workbook_of_texts: " << file << " cannot be written\n";
        return 1;
    }
    return 0;
}
