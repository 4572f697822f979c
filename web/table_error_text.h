#pragma once

#include <string>

#include "table/table_error.h"

namespace web {

// Why a pasted or dropped table cannot be calculated, in the page's Russian, one sentence.
// Example: a quote opened on line 3 and never closed gives
// "Кавычка, открытая в строке 3, не закрыта до конца таблицы.".
std::string TableErrorText(const table::TableError& error);

}  // namespace web
