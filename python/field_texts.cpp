#include "python/field_texts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cp1251.h"
#include "calc/fields.h"

namespace py = pybind11;

namespace python {
namespace {

const calc::FieldDefault& InputField(const std::string& name) {
    for (std::size_t i = 0; i < calc::kFields.size(); ++i) {
        if (calc::SameFieldName(calc::kFields[i].name, name)) {
            if (i >= calc::kInputFieldCount) {
                throw py::key_error("'" + name + "' is a result field: the command writes it");
            }
            return calc::kFields[i];
        }
    }
    throw py::key_error("'" + name + "' is not an input field");
}

}  // namespace

calc::FieldTable FieldTableOf(py::handle fields) {
    calc::FieldTable table;
    std::vector<std::string_view> given;  // the names as the window spells them
    for (const py::handle item : fields.attr("items")()) {
        const py::tuple entry = py::reinterpret_borrow<py::tuple>(item);
        if (!py::isinstance<py::str>(entry[0]) || !py::isinstance<py::str>(entry[1])) {
            throw py::type_error("fields must map field names to texts, both str");
        }
        const calc::FieldDefault& field = InputField(entry[0].cast<std::string>());
        if (std::find(given.begin(), given.end(), field.name) != given.end()) {
            throw py::value_error("field " + std::string(field.name) + " is given twice");
        }
        given.push_back(field.name);
        table.SetText(field.name, calc::Utf8ToCp1251(entry[1].cast<std::string>()));
    }
    return table;
}

}  // namespace python
