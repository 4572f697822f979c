/*
 * Wraps the system's standard accessible object for a window and passes IAccessible calls on to
 * it, so that a derived class overrides just the answers it wants to change. The object counts its
 * own references, starting at one for its creator, and deletes itself when the last is released.
 * Answer turns it into a WM_GETOBJECT result and gives up the creator's reference. SpokenText
 * prepares names for the derived classes.
 */
#include "win/accessible_proxy.h"

#include <cwctype>
#include <string>

#include "win/wide_text.h"

namespace win {

// A run of white space is only remembered, and written as one space when the next visible
// character comes. So "  a \n b " becomes "a b", and trailing space is dropped because nothing
// follows it. The caller frees the returned string.
BSTR SpokenText(const char* utf8) {
    std::wstring spoken;
    bool space = false;
    for (const wchar_t c : WideFromUtf8(utf8)) {
        if (std::iswspace(c)) {
            // Stays false while nothing has been written, which drops leading white space.
            space = !spoken.empty();
        } else {
            if (space) {
                spoken += L' ';
            }
            spoken += c;
            space = false;
        }
    }
    return spoken.empty() ? nullptr : SysAllocStringLen(spoken.data(), static_cast<UINT>(spoken.size()));
}

AccessibleProxy::AccessibleProxy(HWND window) : window_(window) {
    // If this fails, standard_ stays null and Forward answers E_FAIL, so a half-built proxy can
    // still be called and released.
    CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard_));
}

AccessibleProxy::~AccessibleProxy() {
    if (standard_ != nullptr) {
        standard_->Release();
    }
}

LRESULT AccessibleProxy::Answer(WPARAM wParam) {
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(this));
    // LresultFromObject takes the references it needs, so the creator's can go. If it took none,
    // this call destroys the object, and no member may be used after it.
    Release();
    return result;
}

HRESULT AccessibleProxy::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // Both base interfaces derive from IUnknown, so a plain cast to it would be ambiguous. COM
    // also requires one and the same IUnknown pointer for an object's identity, which the
    // IAccessible side supplies here.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IOleWindow)) {
        *object = static_cast<IOleWindow*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The pointer handed out carries its own reference, as COM requires.
    AddRef();
    return S_OK;
}

ULONG AccessibleProxy::AddRef() {
    // The interlocked operations keep the count right if references are taken and dropped on
    // different threads.
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG AccessibleProxy::Release() {
    // The new count is kept in a local because the member is gone once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT AccessibleProxy::GetTypeInfoCount(UINT* count) {
    return Forward(&IAccessible::GetTypeInfoCount, count);
}

HRESULT AccessibleProxy::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return Forward(&IAccessible::GetTypeInfo, index, locale, info);
}

HRESULT AccessibleProxy::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    return Forward(&IAccessible::GetIDsOfNames, iid, names, count, locale, ids);
}

HRESULT AccessibleProxy::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    return Forward(&IAccessible::Invoke, id, iid, locale, flags, parameters, result, exception, argumentError);
}

HRESULT AccessibleProxy::get_accParent(IDispatch** parent) {
    return Forward(&IAccessible::get_accParent, parent);
}

// Derived classes that override this and the methods below call these versions by qualified name
// when the question is about the window itself.
HRESULT AccessibleProxy::get_accChildCount(LONG* count) {
    return Forward(&IAccessible::get_accChildCount, count);
}

HRESULT AccessibleProxy::get_accChild(VARIANT child, IDispatch** object) {
    return Forward(&IAccessible::get_accChild, child, object);
}

HRESULT AccessibleProxy::get_accName(VARIANT child, BSTR* name) {
    return Forward(&IAccessible::get_accName, child, name);
}

HRESULT AccessibleProxy::get_accValue(VARIANT child, BSTR* value) {
    return Forward(&IAccessible::get_accValue, child, value);
}

HRESULT AccessibleProxy::get_accDescription(VARIANT child, BSTR* description) {
    return Forward(&IAccessible::get_accDescription, child, description);
}

HRESULT AccessibleProxy::get_accRole(VARIANT child, VARIANT* role) {
    return Forward(&IAccessible::get_accRole, child, role);
}

HRESULT AccessibleProxy::get_accState(VARIANT child, VARIANT* state) {
    return Forward(&IAccessible::get_accState, child, state);
}

HRESULT AccessibleProxy::get_accHelp(VARIANT child, BSTR* help) {
    return Forward(&IAccessible::get_accHelp, child, help);
}

HRESULT AccessibleProxy::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    return Forward(&IAccessible::get_accHelpTopic, file, child, topic);
}

HRESULT AccessibleProxy::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return Forward(&IAccessible::get_accKeyboardShortcut, child, shortcut);
}

// Neither the form's nor the field's object overrides focus and selection, so the system's answers
// stand for both.
HRESULT AccessibleProxy::get_accFocus(VARIANT* child) {
    return Forward(&IAccessible::get_accFocus, child);
}

HRESULT AccessibleProxy::get_accSelection(VARIANT* children) {
    return Forward(&IAccessible::get_accSelection, children);
}

HRESULT AccessibleProxy::get_accDefaultAction(VARIANT child, BSTR* action) {
    return Forward(&IAccessible::get_accDefaultAction, child, action);
}

HRESULT AccessibleProxy::accSelect(LONG flags, VARIANT child) {
    return Forward(&IAccessible::accSelect, flags, child);
}

HRESULT AccessibleProxy::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    return Forward(&IAccessible::accLocation, left, top, width, height, child);
}

HRESULT AccessibleProxy::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    return Forward(&IAccessible::accNavigate, direction, start, end);
}

HRESULT AccessibleProxy::accHitTest(LONG x, LONG y, VARIANT* child) {
    return Forward(&IAccessible::accHitTest, x, y, child);
}

HRESULT AccessibleProxy::accDoDefaultAction(VARIANT child) {
    return Forward(&IAccessible::accDoDefaultAction, child);
}

HRESULT AccessibleProxy::put_accName(VARIANT child, BSTR name) {
    return Forward(&IAccessible::put_accName, child, name);
}

HRESULT AccessibleProxy::put_accValue(VARIANT child, BSTR value) {
    return Forward(&IAccessible::put_accValue, child, value);
}

// The one piece of IOleWindow with an answer: it lets a client find the window behind the object.
HRESULT AccessibleProxy::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = window_;
    return S_OK;
}

HRESULT AccessibleProxy::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

}  // namespace win
