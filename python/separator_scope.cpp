#include "python/separator_scope.h"

#include <pybind11/pybind11.h>

#include "calc/cp1251.h"
#include "calc/decimal_separator.h"

namespace python {

SeparatorScope::SeparatorScope(const std::optional<std::string>& separator) {
    if (!separator) {
        calc::RefreshDecimalSeparator();
        return;
    }
    const std::string singleByte = calc::Utf8ToCp1251(*separator);
    if (singleByte.size() != 1 || singleByte[0] == calc::kUnmappableByte) {
        throw pybind11::value_error("sep must be one character of Windows-1251, got '" + *separator + "'");
    }
    previous_ = calc::LocaleDecimalSeparator();
    calc::SetLocaleDecimalSeparator(singleByte[0]);
}

SeparatorScope::~SeparatorScope() {
    if (previous_) {
        calc::SetLocaleDecimalSeparator(*previous_);
    }
}

}  // namespace python
