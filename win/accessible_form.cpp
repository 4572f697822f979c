/*
 * Describes the main window to assistive technology as a parent with numbered elements, some of
 * them child windows and some merely drawn on the form. A query about the window itself goes to
 * AccessibleProxy. A query about an element goes through OfElement, which asks the child window's
 * own object or runs a lambda that answers from the control's description. The element list is
 * rebuilt from the live form for each query, so nothing about the controls is cached here and ids
 * mean something only while the form's list stays the same.
 */
#include "win/accessible_form.h"

#include <vector>

#include "win/accessible_proxy.h"
#include "win/main_form_view.h"

namespace win {
namespace {

using Control = MainFormView::Control;

// What the system says for a push button's default action, in the window's language.
constexpr wchar_t kPressAction[] = L"Нажать";

// Wraps a number as VT_I4. It serves for element ids and also for roles and states, which MSAA
// returns in the same form.
VARIANT ChildId(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

class FormAccessible : public AccessibleProxy {
public:
    explicit FormAccessible(HWND window) : AccessibleProxy(window) {}

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = static_cast<LONG>(Elements().size());
        return S_OK;
    }

    // Gives a child window's object with a reference that the caller must release. The output is
    // cleared first, so that the paths without an object leave null there.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        const Control* element = ElementOf(child);
        if (element == nullptr) {
            return E_INVALIDARG;
        }
        if (element->window == nullptr) {
            return S_FALSE;  // a simple element, answered by this object
        }
        return AccessibleObjectFromWindow(element->window, OBJID_CLIENT, __uuidof(IDispatch),
                                          reinterpret_cast<void**>(object));
    }

    // The element queries below share this shape: the window itself goes to the base class, a null
    // output pointer is refused, and OfElement chooses between the two lambdas. The check for null
    // must come before OfElement, because the lambdas write through the pointer.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accName(child, name);
        }
        if (name == nullptr) {
            return E_POINTER;
        }
        return OfElement(
            child, [name](IAccessible* object, VARIANT self) { return object->get_accName(self, name); },
            [name](const Control& element) { return Text(SpokenText(element.row->accessibleName), name); });
    }

    // A drawn element has no value, so it answers with a null string and S_FALSE; an edit field's
    // own object reports its text.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accValue(child, value);
        }
        if (value == nullptr) {
            return E_POINTER;
        }
        return OfElement(
            child, [value](IAccessible* object, VARIANT self) { return object->get_accValue(self, value); },
            [value](const Control&) { return Text(nullptr, value); });
    }

    // Drawn elements carry no description. The child windows' objects are still asked, as they may
    // have one.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accDescription(child, description);
        }
        if (description == nullptr) {
            return E_POINTER;
        }
        return OfElement(
            child,
            [description](IAccessible* object, VARIANT self) { return object->get_accDescription(self, description); },
            [description](const Control&) { return Text(nullptr, description); });
    }

    // Drawn elements have no help text, which is reported as S_FALSE and not as an error.
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accHelp(child, help);
        }
        if (help == nullptr) {
            return E_POINTER;
        }
        return OfElement(
            child, [help](IAccessible* object, VARIANT self) { return object->get_accHelp(self, help); },
            [help](const Control&) { return Text(nullptr, help); });
    }

    // A drawn element, the button included, reports no shortcut here.
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accKeyboardShortcut(child, shortcut);
        }
        if (shortcut == nullptr) {
            return E_POINTER;
        }
        return OfElement(
            child,
            [shortcut](IAccessible* object, VARIANT self) { return object->get_accKeyboardShortcut(self, shortcut); },
            [shortcut](const Control&) { return Text(nullptr, shortcut); });
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accRole(child, role);
        }
        if (role == nullptr) {
            return E_POINTER;
        }
        // A drawn control that is neither a label nor a bevel is reported as a push button, so a
        // new drawn kind in the description would be announced as a button until it gets a case
        // here.
        return OfElement(
            child, [role](IAccessible* object, VARIANT self) { return object->get_accRole(self, role); },
            [role](const Control& element) {
                *role = ChildId(element.row->kind == form::ControlKind::Label   ? ROLE_SYSTEM_STATICTEXT
                                : element.row->kind == form::ControlKind::Bevel ? ROLE_SYSTEM_SEPARATOR
                                                                                 : ROLE_SYSTEM_PUSHBUTTON);
                return S_OK;
            });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accState(child, state);
        }
        if (state == nullptr) {
            return E_POINTER;
        }
        // Copied to a local because the lambda captures no this pointer and so can't call
        // Window().
        const HWND window = Window();
        return OfElement(
            child, [state](IAccessible* object, VARIANT self) { return object->get_accState(self, state); },
            [state, window](const Control& element) {
                // A bevel keeps 0, which means no special state.
                LONG flags = 0;
                if (element.row->kind == form::ControlKind::Label) {
                    flags = STATE_SYSTEM_READONLY;
                } else if (element.row->kind == form::ControlKind::SpeedButton) {
                    // The form is looked up again from the handle and may be null; the button then
                    // counts as not pressed.
                    const MainFormView* mainForm = MainFormView::FromHandle(window);
                    // The two flags are independent bits: a disabled window with the button held
                    // down reports both. The button has no window of its own, so the main window's
                    // enabled state stands for it.
                    flags = (IsWindowEnabled(window) ? 0 : STATE_SYSTEM_UNAVAILABLE) |
                            (mainForm != nullptr && mainForm->CalcBtnIsDown() ? STATE_SYSTEM_PRESSED : 0);
                }
                *state = ChildId(flags);
                return S_OK;
            });
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (IsSelf(child)) {
            return AccessibleProxy::get_accDefaultAction(child, action);
        }
        if (action == nullptr) {
            return E_POINTER;
        }
        return OfElement(
            child,
            [action](IAccessible* object, VARIANT self) { return object->get_accDefaultAction(self, action); },
            [action](const Control& element) {
                const bool button = element.row->kind == form::ControlKind::SpeedButton;
                // SysAllocString makes a fresh copy that the caller frees. Labels and bevels pass
                // null, which Text turns into S_FALSE.
                return Text(button ? SysAllocString(kPressAction) : nullptr, action);
            });
    }

    // The button's press runs from the window's queue, as a click does: the caller is answered first,
    // before any message box of the command.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (IsSelf(child)) {
            return AccessibleProxy::accDoDefaultAction(child);
        }
        const HWND window = Window();
        return OfElement(
            child, [](IAccessible* object, VARIANT self) { return object->accDoDefaultAction(self); },
            [window](const Control& element) -> HRESULT {
                // Labels and bevels do nothing when activated, and the caller is told that the
                // member does not exist for them.
                if (element.row->kind != form::ControlKind::SpeedButton) {
                    return DISP_E_MEMBERNOTFOUND;
                }
                // S_OK means that the message was queued, not that the calculation ran or
                // succeeded.
                return PostMessageW(window, MainFormView::kPressCalcBtnMessage, 0, 0) ? S_OK : E_FAIL;
            });
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (IsSelf(child)) {
            return AccessibleProxy::accLocation(left, top, width, height, child);
        }
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
            return E_POINTER;
        }
        const HWND window = Window();
        return OfElement(
            child,
            [=](IAccessible* object, VARIANT self) { return object->accLocation(left, top, width, height, self); },
            [=](const Control& element) {
                // Works on a copy, since the conversion changes the rectangle in place and the
                // control's own bounds must stay in client coordinates.
                RECT bounds = element.bounds;
                // The rectangle is converted as two points, from client to screen coordinates.
                // With the client origin at (300, 200), bounds of 10, 20, 110, 45 become 310, 220,
                // 410, 245, which is reported as left 310, top 220, width 100, height 25.
                MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&bounds), 2);
                *left = bounds.left;
                *top = bounds.top;
                *width = bounds.right - bounds.left;
                *height = bounds.bottom - bounds.top;
                return S_OK;
            });
    }

    // From the window to its first or last element, and from an element to the next or previous one.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) {
            return E_POINTER;
        }
        const LONG count = static_cast<LONG>(Elements().size());
        // Zero is no element's id, so a direction that sets no target, such as up or left from an
        // element, ends as S_FALSE in ElementVariant.
        LONG target = 0;
        if (IsSelf(start)) {
            if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD) {
                return AccessibleProxy::accNavigate(direction, start, end);
            }
            // On a form without elements the first child is 1 and the last is 0; both fall outside
            // the range and give S_FALSE.
            target = direction == NAVDIR_FIRSTCHILD ? 1 : count;
        } else if (ElementOf(start) == nullptr) {
            return E_INVALIDARG;
        } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
            // Stepping past either end needs no check here: with 5 elements, next from 5 gives 6
            // and previous from 1 gives 0, and ElementVariant answers both with an empty result.
            target = start.lVal + (direction == NAVDIR_NEXT ? 1 : -1);
        }
        return ElementVariant(target, end);
    }

    // Edit fields lie over everything drawn; of the drawn elements a later one is painted over an
    // earlier one. The bevels only frame what lies inside them.
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        if (child == nullptr) {
            return E_POINTER;
        }
        POINT point{x, y};
        // The caller passes screen coordinates, while the controls' bounds are relative to the
        // client area.
        ScreenToClient(Window(), &point);
        RECT client;
        GetClientRect(Window(), &client);
        if (!PtInRect(&client, point)) {
            return AccessibleProxy::accHitTest(x, y, child);
        }
        const std::vector<const Control*> elements = Elements();
        // The first pass looks at child windows and the second at drawn controls, so an edit field
        // wins over a label beneath it whatever their order in the table.
        for (const bool windows : {true, false}) {
            // Runs from the last element to the first, so that of two overlapping drawn controls
            // the one painted on top is found.
            for (LONG id = static_cast<LONG>(elements.size()); id >= 1; --id) {
                const Control& element = *elements[static_cast<std::size_t>(id - 1)];
                // Bevels are skipped, so a point inside a frame but on no other control falls
                // through to the window itself.
                if ((element.window != nullptr) == windows && element.row->kind != form::ControlKind::Bevel &&
                    PtInRect(&element.bounds, point)) {
                    return ElementVariant(id, child);
                }
            }
        }
        *child = ChildId(CHILDID_SELF);
        return S_OK;
    }

    // Help topics, selection and the two setters are offered for the window alone; for an element,
    // NoneFor tells a valid id from a bad one.
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return IsSelf(child) ? AccessibleProxy::get_accHelpTopic(file, child, topic) : NoneFor(child);
    }

    // Elements can't be selected or focused through this object. A child window's own object,
    // reached through get_accChild, takes such calls itself.
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return IsSelf(child) ? AccessibleProxy::accSelect(flags, child) : NoneFor(child);
    }

    // An element's name comes from the form's description and can't be set from outside.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return IsSelf(child) ? AccessibleProxy::put_accName(child, name) : NoneFor(child);
    }

    // Refused even for an edit field's id; its value can be set through the field's own object.
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return IsSelf(child) ? AccessibleProxy::put_accValue(child, value) : NoneFor(child);
    }

private:
    // The controls read by assistive technology, element n at index n - 1; none once the form is gone.
    std::vector<const Control*> Elements() const {
        // The pointers refer to the controls that the form holds, so use them at once and don't
        // keep them between calls.
        std::vector<const Control*> elements;
        if (const MainFormView* mainForm = MainFormView::FromHandle(Window())) {
            for (const Control& control : mainForm->Controls()) {
                // A label with an empty name is left out and takes no id: if the second of three
                // controls is such a label, the third becomes element 2. The name must not be
                // null, because its first character is read.
                if (control.row->kind != form::ControlKind::Label || *control.row->accessibleName != '\0') {
                    elements.push_back(&control);
                }
            }
        }
        return elements;
    }

    // Returns null for anything but a VT_I4 id from 1 to the element count. CHILDID_SELF is 0 and
    // so gives null too, which is why callers test IsSelf first.
    const Control* ElementOf(const VARIANT& child) const {
        const std::vector<const Control*> elements = Elements();
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > static_cast<LONG>(elements.size())) {
            return nullptr;
        }
        return elements[static_cast<std::size_t>(child.lVal - 1)];
    }

    // An element as navigation and hit testing give it: a child window's object, or the element's id.
    HRESULT ElementVariant(LONG id, VARIANT* result) const {
        // Sets the result to VT_EMPTY, which is what the caller sees when the id is out of range
        // and S_FALSE is returned.
        VariantInit(result);
        const Control* element = ElementOf(ChildId(id));
        if (element == nullptr) {
            return S_FALSE;
        }
        if (element->window == nullptr) {
            *result = ChildId(id);
            return S_OK;
        }
        // The variant carries a reference to the child window's object, which the caller gives up
        // with VariantClear.
        result->vt = VT_DISPATCH;
        return AccessibleObjectFromWindow(element->window, OBJID_CLIENT, __uuidof(IDispatch),
                                          reinterpret_cast<void**>(&result->pdispVal));
    }

    // Separates an element that exists but lacks the member from an id that names no element.
    HRESULT NoneFor(const VARIANT& child) const {
        return ElementOf(child) != nullptr ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    }

    // An element's answer: a child window's from its own object, a drawn control's from `ofDrawn`.
    template <typename OfWindow, typename OfDrawn>
    HRESULT OfElement(const VARIANT& child, OfWindow ofWindow, OfDrawn ofDrawn) const {
        // The element is looked up once, so both branches work on the same control. An id outside
        // the list is refused before either lambda runs.
        const Control* element = ElementOf(child);
        if (element == nullptr) {
            return E_INVALIDARG;
        }
        if (element->window == nullptr) {
            return ofDrawn(*element);
        }
        IAccessible* object = nullptr;
        HRESULT result = AccessibleObjectFromWindow(element->window, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&object));
        if (SUCCEEDED(result)) {
            // The child window's object knows nothing of this form's numbering, so the id is
            // replaced by CHILDID_SELF: element 3 of the form is asked as "yourself".
            result = ofWindow(object, ChildId(CHILDID_SELF));
            // Gives back the reference obtained above, whether or not the query succeeded.
            object->Release();
        }
        return result;
    }

    // Hands the string over to the caller, who frees it, and derives the result from whether there
    // is one.
    static HRESULT Text(BSTR text, BSTR* out) {
        *out = text;
        return text != nullptr ? S_OK : S_FALSE;
    }
};

}  // namespace

// The new object starts with one reference, which Answer gives up; from then on it lives as long
// as the references the system took for its client. A fresh object is made for each request.
LRESULT FormAccessibleResult(HWND window, WPARAM wParam) {
    return (new FormAccessible(window))->Answer(wParam);
}

}  // namespace win
