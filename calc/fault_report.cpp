#include "calc/fault_report.h"

#include "calc/cp1251.h"
#include "calc/errors.h"

namespace calc {

std::string FaultReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

std::optional<std::string> FaultReportOf(std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {  // no message to tell, but the report must still come
    }
    return Cp1251ToUtf8(FaultReportText(message));
}

}  // namespace calc
