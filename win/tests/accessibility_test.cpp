// The window as assistive technology reads it through MSAA (oleacc), as a screen reader does.
#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/control_table.h"
#include "main_form_fixture.h"

namespace {

// Gives up the one COM reference that an Accessible owns; unique_ptr does not call it for null.
struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, Releaser>;

// Returns the window's client object and owns the reference the call handed out. On failure the
// result is null, so the tests assert on it before they use it.
Accessible ObjectOf(HWND window) {
    IAccessible* object = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    return Accessible(object);
}

// MSAA addresses an element by its object plus a VT_I4 child id; CHILDID_SELF means the object
// itself.
VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Takes over the string: the BSTR is copied by its stored length and then freed, so a caller must
// not use it again. A null BSTR gives an empty string, and SysFreeString accepts null.
std::wstring Take(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return taken;
}

// The call's result is not examined: a name left null reads as an empty string.
std::wstring NameOf(IAccessible* object, LONG child = CHILDID_SELF) {
    BSTR name = nullptr;
    object->get_accName(Child(child), &name);
    return Take(name);
}

std::wstring ValueOf(IAccessible* object) {
    BSTR value = nullptr;
    object->get_accValue(Child(CHILDID_SELF), &value);
    return Take(value);
}

// Returns -1 when the role does not come as a number, since MSAA also lets a role be a string.
LONG RoleOf(IAccessible* object, LONG child = CHILDID_SELF) {
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(Child(child), &role);
    return role.vt == VT_I4 ? role.lVal : -1;
}

LONG StateOf(IAccessible* object, LONG child = CHILDID_SELF) {
    VARIANT state;
    VariantInit(&state);
    object->get_accState(Child(child), &state);
    return state.vt == VT_I4 ? state.lVal : -1;
}

// One child of the window's object as AccessibleChildren gives it: an element of the window's own
// object, or an object of its own.
struct Element {
    // The child id within the window's object, or 0 for a child with an object of its own, which
    // is then questioned through `object`.
    LONG id;
    Accessible object;
    // Name and role are copied when the children are listed; a later change in the window does not
    // show here.
    std::wstring name;
    LONG role;
};

// Lists the children in the order AccessibleChildren gives them. Plain elements are questioned
// through the window's object by their id, children with their own object through that object, so
// both kinds can be searched alike by Named.
std::vector<Element> ChildrenOf(IAccessible* window) {
    LONG count = 0;
    window->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG obtained = 0;
    EXPECT_EQ(AccessibleChildren(window, 0, count, children.data(), &obtained), S_OK);
    std::vector<Element> elements;
    // Only the entries actually obtained are read, which may be fewer than the count asked for.
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        if (child.vt == VT_DISPATCH) {
            IAccessible* object = nullptr;
            // QueryInterface adds a reference of its own, so the one that came with the VARIANT is
            // released here and the new one passes to `owned`.
            child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
            child.pdispVal->Release();
            Accessible owned(object);
            const std::wstring name = NameOf(object);
            const LONG role = RoleOf(object);
            // The raw pointer stays usable up to here because `owned` still holds the reference;
            // the move into the element comes after the last question.
            elements.push_back({0, std::move(owned), name, role});
        } else {
            elements.push_back({child.lVal, nullptr, NameOf(window, child.lVal), RoleOf(window, child.lVal)});
        }
    }
    return elements;
}

// Returns the first element of that name, or null. The pointer leads into the caller's vector and
// is valid only while that vector lives unchanged.
const Element* Named(const std::vector<Element>& elements, const std::wstring& name) {
    for (const Element& element : elements) {
        if (element.name == name) {
            return &element;
        }
    }
    return nullptr;
}

TEST_F(MainFormTest, FieldsAreNamedByTheirCaptionsAndResultsReadAsReadOnly) {
    struct Row {
        const char* field;
        const wchar_t* name;
    };
    // The names that tell apart the fields whose own captions are alike.
    const Row rows[] = {
        {"T1Edit", L"Температура, °C: от"},
        {"P2Edit", L"Давление изб., кПа: до"},
        {"N2Edit", L"Состав газа, прошитый в ТОМЛ-1: N₂"},
        {"NewN2Edit", L"Состав газа измененный: N₂"},
        {"DeltaQEdit", L"ΔQ, %"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        const Accessible field = ObjectOf(Edit(row.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(NameOf(field.get()), row.name);
    }
    // A set drops duplicates, so its final size of 14 shows both that fourteen different names
    // were read and that no two fields share one.
    std::set<std::wstring> names;
    for (const form::ControlRow& row : form::ControlTable()) {
        if (row.kind != form::ControlKind::Edit && row.kind != form::ControlKind::MaskEdit) {
            continue;
        }
        SCOPED_TRACE(row.name);
        const Accessible field = ObjectOf(Edit(row.name));
        ASSERT_NE(field, nullptr);
        names.insert(NameOf(field.get()));
        EXPECT_EQ(RoleOf(field.get()), ROLE_SYSTEM_TEXT);
        // Compared in both directions: a result field must report read-only and an input field
        // must not.
        EXPECT_EQ((StateOf(field.get()) & STATE_SYSTEM_READONLY) != 0, row.readOnly);
        EXPECT_EQ(ValueOf(field.get()), TextOf(row.name));
    }
    EXPECT_EQ(names.size(), 14u);
}

// The labels read as one sees them, the small digits folded into the formulas; the button is a push
// button; the fields are the window's children with their own objects.
TEST_F(MainFormTest, LabelsAreStaticTextAndTheButtonAPushButton) {
    const Accessible window = ObjectOf(form->Handle());
    ASSERT_NE(window, nullptr);
    const std::vector<Element> elements = ChildrenOf(window.get());
    for (const wchar_t* label : {L"Температура, °C:", L"Параметры газа в месте", L"N₂ :", L"CO₂ :", L"ρ, кг/м³ :",
                                 L"ΔQ, % =", L"кПа."}) {
        SCOPED_TRACE(label);
        const Element* element = Named(elements, label);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->role, ROLE_SYSTEM_STATICTEXT);
        // A label has no object of its own here, so its state is asked of the window's object by
        // the label's id.
        EXPECT_NE(StateOf(window.get(), element->id) & STATE_SYSTEM_READONLY, 0);
    }
    for (const Element& element : elements) {
        EXPECT_NE(element.name, L"2");  // the subscripts are read within "N₂ :" and "CO₂ :"
        EXPECT_NE(element.name, L"3");
    }
    const Element* button = Named(elements, L"Расчет погрешности");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role, ROLE_SYSTEM_PUSHBUTTON);
    BSTR action = nullptr;
    EXPECT_EQ(window->get_accDefaultAction(Child(button->id), &action), S_OK);
    EXPECT_EQ(Take(action), L"Нажать");

    const Element* field = Named(elements, L"Состав газа измененный: ρ, кг/м³");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->object, nullptr);
    EXPECT_EQ(field->role, ROLE_SYSTEM_TEXT);
}

// The default action is a click: it runs from the window's queue after the caller is answered, and
// like a click it does nothing while a message box holds the window.
TEST_F(MainFormTest, TheButtonsDefaultActionRunsTheClick) {
    const Accessible window = ObjectOf(form->Handle());
    ASSERT_NE(window, nullptr);
    const std::vector<Element> elements = ChildrenOf(window.get());
    const Element* button = Named(elements, L"Расчет погрешности");
    ASSERT_NE(button, nullptr);

    // The input is complete before the window is disabled, so the empty result below can come only
    // from the disabled window and not from missing data.
    EnterChangedComposition();
    EnableWindow(form->Handle(), FALSE);  // as while a message box is shown
    EXPECT_EQ(window->accDoDefaultAction(Child(button->id)), S_OK);
    // Runs whatever the action posted while the window is still disabled; pumping after enabling
    // it would test something else.
    Pump();
    EXPECT_EQ(TextOf("DeltaQEdit"), L"");
    EXPECT_NE(StateOf(window.get(), button->id) & STATE_SYSTEM_UNAVAILABLE, 0);
    EnableWindow(form->Handle(), TRUE);

    EXPECT_EQ(window->accDoDefaultAction(Child(button->id)), S_OK);
    // Still empty before the queue is pumped: the action has returned without running the
    // calculation.
    EXPECT_EQ(TextOf("DeltaQEdit"), L"");
    Pump();
    EXPECT_EQ(TextOf("DeltaQEdit"), L"0,0894");
    EXPECT_EQ(TextOf("TEdit"), L"-30");
    EXPECT_EQ(boxes.size(), 0u);
    EXPECT_FALSE(form->CalcBtn().IsDown());
    // The click did not go through a mouse press, so no capture may be left behind.
    EXPECT_EQ(GetCapture(), nullptr);

    // One emptied field makes the same action end in a message box, which shows that it takes the
    // click's error path too.
    SetText("NewN2Edit", L"");
    EXPECT_EQ(window->accDoDefaultAction(Child(button->id)), S_OK);
    Pump();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Введите данные для расчета!");
}

// Where a screen reader's pointer finds the elements: the button where it is drawn, a field as its
// own object.
TEST_F(MainFormTest, ElementsAreFoundWhereTheyAreDrawn) {
    const Accessible window = ObjectOf(form->Handle());
    ASSERT_NE(window, nullptr);
    const std::vector<Element> elements = ChildrenOf(window.get());
    const Element* button = Named(elements, L"Расчет погрешности");
    ASSERT_NE(button, nullptr);
    RECT bounds = form->CalcBtn().Bounds();
    // accLocation answers in screen pixels, so the client rectangle is converted first; the count
    // of 2 treats the RECT as its two corner points.
    MapWindowPoints(form->Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&bounds), 2);
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    ASSERT_EQ(window->accLocation(&left, &top, &width, &height, Child(button->id)), S_OK);
    EXPECT_EQ(left, bounds.left);
    EXPECT_EQ(top, bounds.top);
    EXPECT_EQ(width, bounds.right - bounds.left);
    EXPECT_EQ(height, bounds.bottom - bounds.top);

    VARIANT hit;
    VariantInit(&hit);
    // The centre of the button is used, well away from edges where a rounding difference could
    // matter.
    ASSERT_EQ(window->accHitTest((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, button->id);

    RECT field;
    GetWindowRect(Edit("CO2Edit"), &field);
    // `hit` can be reused without clearing, because the VT_I4 it held owns nothing. For a field
    // the answer must be an object, not an id.
    ASSERT_EQ(window->accHitTest((field.left + field.right) / 2, (field.top + field.bottom) / 2, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    IAccessible* object = nullptr;
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
    // The reference that came with the hit ends here; `fieldObject` keeps the one from
    // QueryInterface.
    hit.pdispVal->Release();
    const Accessible fieldObject(object);
    ASSERT_NE(fieldObject, nullptr);
    EXPECT_EQ(NameOf(fieldObject.get()), L"Состав газа, прошитый в ТОМЛ-1: CO₂");
}

}  // namespace
