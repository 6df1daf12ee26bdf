/*
 * Answers what a screen reader asks about a toolkit handle. Each call looks the handle up first as
 * a live control, then as a live window, and reads the facts fresh from the definition and the
 * window's current state. Both kinds share StateFacts for presence, role, visibility and
 * enablement. A hidden object stops there, so its texts stay empty and it has no action.
 * AccessibleRoleOf repeats the same lookup order but reads only the role.
 */
#include "toolkit/accessible_facts.h"

#include "toolkit/label_window.h"
#include "toolkit/live_window.h"
#include "toolkit/native_window.h"
#include "toolkit/picture_button.h"

namespace toolkit {
namespace {

// A null handler yields an empty string instead of a call through null.
std::string Asked(std::string (*handler)()) { return handler ? handler() : std::string(); }

std::string ShownText(HWND control) {
    const LabelWindow* label = LabelFromHandle(control);
    // A label with a known caption reports that caption without asking the window for its text.
    if (label && label->CaptionKnown) return label->Caption;
    return WindowText(control);
}

// What a window and a control both tell: that they are there, their role,
// and whether they show and can be used.
AccessibleFacts StateFacts(HWND handle, AccessibleRole role) {
    AccessibleFacts facts;
    facts.Alive = true;
    facts.Role = role;
    facts.Shown = IsWindowVisible(handle) != FALSE;
    facts.Disabled = IsWindowEnabled(handle) == FALSE;
    return facts;
}

AccessibleFacts FactsOfControl(const LiveControl& control) {
    const ControlDefinition& definition = *control.Definition;
    AccessibleFacts facts = StateFacts(control.Handle, definition.Common.Role);
    if (!facts.Shown) return facts;
    facts.Name = definition.Common.AccessibleName ? definition.Common.AccessibleName : ShownText(control.Handle);
    facts.Value = Asked(definition.Events.AccessibleValue);
    // A picture button with only a Clicked handler still counts as having an action, while other
    // kinds need Activated. A disabled control never has one: a disabled picture button with both
    // handlers gets HasAction false.
    const bool pressable = definition.Kind == ControlKind::PictureButton && definition.Events.Clicked;
    facts.HasAction = !facts.Disabled && (definition.Events.Activated || pressable);
    return facts;
}

AccessibleFacts FactsOfWindow(const LiveWindow& window) {
    const WindowDefinition& definition = *window.Definition;
    AccessibleFacts facts = StateFacts(window.Handle, definition.Common.Role);
    if (!facts.Shown) return facts;
    facts.Name = definition.Events.AccessibleName ? definition.Events.AccessibleName() : WindowText(window.Handle);
    facts.Description = Asked(definition.Events.AccessibleDescription);
    return facts;
}

}  // namespace

AccessibleFacts AccessibleFactsOf(HWND window) {
    // Controls are looked up before windows, so a handle found as a control is always answered as
    // one.
    if (const LiveControl* control = ControlFromHandle(window)) return FactsOfControl(*control);
    if (const LiveWindow* live = LiveWindowFromHandle(window)) return FactsOfWindow(*live);
    // Any other handle gets default facts, with Alive false.
    return {};
}

AccessibleRole AccessibleRoleOf(HWND window) {
    if (const LiveControl* control = ControlFromHandle(window)) return control->Definition->Common.Role;
    if (const LiveWindow* live = LiveWindowFromHandle(window)) return live->Definition->Common.Role;
    return AccessibleRole::Default;
}

const char* DefaultActionName(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Link: return "跳转";        // Windows' "Jump"
    case AccessibleRole::PushButton: return "按下";  // Windows' "Press"
    default: return "";
    }
}

}  // namespace toolkit
