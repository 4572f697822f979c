/*
 * Subclasses an edit field so that its WM_GETOBJECT for the client area is answered by an object
 * with a fixed name. The name pointer travels as the subclass's reference data into each such
 * object, which overrides the name alone and leaves the rest to AccessibleProxy.
 */
#include "win/accessible_field.h"

#include <commctrl.h>

#include <new>

#include "win/accessible_proxy.h"

namespace win {
namespace {

class FieldAccessible : public AccessibleProxy {
public:
    FieldAccessible(HWND field, const char* name) : AccessibleProxy(field), name_(name) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child)) {
            return AccessibleProxy::get_accName(child, name);
        }
        if (name == nullptr) {
            return E_POINTER;
        }
        *name = SpokenText(name_);
        // S_FALSE with a null string is the MSAA way to say that there is no name.
        return *name != nullptr ? S_OK : S_FALSE;
    }

private:
    const char* name_;
};

LRESULT CALLBACK FieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR name) {
    switch (message) {
        case WM_GETOBJECT:
            // OBJID_CLIENT is negative; lParam carries it as a 32-bit value. No error may cross the
            // system's code: without memory for the object the system's own answers.
            if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
                if (auto* object = new (std::nothrow) FieldAccessible(field, reinterpret_cast<const char*>(name))) {
                    // Answer gives up the creator's reference, so the object must not be touched
                    // or deleted here afterwards.
                    return object->Answer(wParam);
                }
            }
            break;
        case WM_NCDESTROY:
            // This is the last message a window gets, so the subclass is taken off here; the
            // message still goes on down the chain below.
            RemoveWindowSubclass(field, &FieldProcedure, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void NameFieldForAssistiveTechnology(HWND field, const char* accessibleName) {
    SetWindowSubclass(field, &FieldProcedure, 0, reinterpret_cast<DWORD_PTR>(accessibleName));
}

}  // namespace win
