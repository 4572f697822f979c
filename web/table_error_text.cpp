/*
 * Turns a table-reading error into one Russian sentence for the web page. The error's kind picks
 * the sentence, and its line number, its detail text or a limit from the table reader's constants
 * fills the gaps. Nothing is stored between calls, and a kind with fixed wording ignores the other
 * fields.
 */
#include "web/table_error_text.h"

#include <string>

#include "table/csv_reader.h"

namespace web {

std::string TableErrorText(const table::TableError& error) {
    using Kind = table::TableError::Kind;
    const std::string line = std::to_string(error.line);
    switch (error.kind) {
        case Kind::Empty:
            return "В таблице нет ни одной строки.";
        case Kind::NotText:
            // An empty detail means that the text held a zero byte at the given line. Otherwise
            // the detail is put into the sentence as the sort of file found, and the line is not
            // mentioned.
            return error.detail.empty()
                       ? "Это не текст: строка " + line + " содержит нулевой байт."
                       : "Это не таблица CSV, а файл " + error.detail + ".";
        case Kind::HeaderWithoutRows:
            return "Под строкой заголовков нет ни одной строки для расчета.";
        case Kind::RecordTooLong:
            return "Строка " + line + " длиннее " + std::to_string(table::kMostRecordBytes) + " байт.";
        case Kind::TooManyColumns:
            return "В строке " + line + " больше " + std::to_string(table::kMostColumns) + " столбцов.";
        case Kind::QuoteNeverClosed:
            return "Кавычка, открытая в строке " + line + ", не закрыта до конца таблицы.";
        case Kind::DuplicateColumn:
            return "Столбец «" + error.detail + "» называет поле, которое уже названо столбцом левее.";
        case Kind::ResultColumn:
            return "Столбец «" + error.detail + "» называет результат расчета, а не исходные данные.";
        case Kind::NotWorkbook:  // the page reads CSV only, so the workbook reader's kinds never come here
        case Kind::DamagedWorkbook:
        case Kind::WorkbookTooLarge:
        case Kind::NoSheet:
        case Kind::MissingSheet:
        case Kind::WorkbookNotWritten:
            return "Это не таблица CSV.";
    }
    // Reached when the value matches none of the cases above. As the switch has no default,
    // compilers that check enum switches can report a newly added kind.
    return {};
}

}  // namespace web
