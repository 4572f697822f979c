#include "python/field_texts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cp1251.h"
#include "calc/fields.h"
#include "python/utf8_text.h"

namespace py = pybind11;

namespace python {
namespace {

const calc::FieldDefault& InputField(const std::string& name) {
    const calc::FieldDefault* field = calc::FindField(name);
    if (field == nullptr) {
        throw py::key_error("'" + name + "' is not an input field");
    }
    if (!calc::IsInputField(*field)) {
        throw py::key_error("'" + name + "' is a result field: the command writes it");
    }
    return *field;
}

// The UTF-8 form of a field name or text. No name has a NUL, and an edit control ends its text at one.
std::string FieldTextOf(py::handle text, const std::string& what) {
    std::string utf8 = Utf8Of(text, what);
    if (utf8.find('\0') != std::string::npos) {
        throw py::value_error(what + " holds a NUL character: " + py::repr(text).cast<std::string>());
    }
    return utf8;
}

}  // namespace

calc::FieldTable FieldTableOf(py::handle fields) {
    if (!py::isinstance(fields, py::module_::import("collections.abc").attr("Mapping"))) {
        throw py::type_error("fields must be a mapping of field names to texts, not " +
                             std::string(Py_TYPE(fields.ptr())->tp_name));
    }
    calc::FieldTable table;
    std::vector<std::string_view> given;  // the names as the window spells them
    for (const py::handle item : fields.attr("items")()) {
        const py::tuple entry = py::reinterpret_borrow<py::tuple>(item);
        const calc::FieldDefault& field = InputField(FieldTextOf(entry[0], "a field name"));
        if (std::find(given.begin(), given.end(), field.name) != given.end()) {
            throw py::value_error("field " + std::string(field.name) + " is given twice");
        }
        given.push_back(field.name);
        const std::string text = FieldTextOf(entry[1], "the text of " + std::string(field.name));
        table.SetText(field.name, calc::Utf8ToCp1251(text));
    }
    return table;
}

}  // namespace python
