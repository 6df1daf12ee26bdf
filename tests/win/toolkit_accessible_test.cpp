// What the toolkit tells a screen reader about its windows and controls: the
// facts read from the live objects (role, name, value, default action) as
// their texts and visibility change, the default action carried out from the
// message loop as a click is, and the accessible object WM_GETOBJECT hands
// over, asked in the program's own process.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "toolkit/accessible_facts.h"
#include "toolkit/toolkit.h"
#include "toolkit_support.h"

namespace {

using toolkit::AccessibleRole;
using toolkitsupport::EventLog;

std::string LinkAddress = "https://first.example/";

toolkit::ControlDefinition ReadAs(toolkit::ControlDefinition control, AccessibleRole role,
                                  const char* name = nullptr) {
    control.Common.Role = role;
    control.Common.AccessibleName = name;
    return control;
}

toolkit::ControlDefinition Link() {
    toolkit::ControlDefinition link =
        ReadAs(toolkitsupport::LabelControl("link", RECT{10, 100, 150, 120}, "主页"), AccessibleRole::Link);
    link.Events.Activated = [] { toolkitsupport::Record("activated"); };
    link.Events.AccessibleValue = [] { return LinkAddress; };
    return link;
}

toolkit::ControlDefinition CloseButton(const char* name, bool disabled) {
    toolkit::ControlDefinition button =
        ReadAs(toolkitsupport::ButtonControl(name, RECT{160, 10, 190, 26}), AccessibleRole::PushButton, "关闭");
    button.Common.Disabled = disabled;
    button.Events.Clicked = [] { toolkitsupport::Record("clicked"); };
    return button;
}

const toolkit::ControlDefinition Controls[] = {
    Link(),
    ReadAs(toolkitsupport::LabelControl("title", RECT{10, 10, 150, 30}, "公告"), AccessibleRole::StaticText),
    toolkitsupport::LabelControl("plain", RECT{10, 40, 150, 60}, "无角色"),
    CloseButton("close", false),
    CloseButton("closeDisabled", true),
};

const toolkit::WindowDefinition Window = [] {
    toolkit::WindowDefinition window = toolkitsupport::TestWindow("Readable", 220, 160);
    window.Controls = Controls;
    window.ControlCount = sizeof Controls / sizeof Controls[0];
    window.Common.Role = AccessibleRole::Alert;
    window.Events.AccessibleName = [] { return toolkit::LabelCaption(Window, "title"); };
    window.Events.AccessibleDescription = [] { return std::string("正文"); };
    return window;
}();

class Readable : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog().clear();
        LinkAddress = "https://first.example/";
        ASSERT_TRUE(toolkit::LoadWindow(Window));
        toolkitsupport::PumpFor(0);
    }
    void TearDown() override { DestroyWindow(toolkit::WindowHandle(Window)); }

    static HWND Handle(const char* control) { return toolkit::ControlHandle(Window, control); }
    static toolkit::AccessibleFacts Facts(const char* control) {
        return toolkit::AccessibleFactsOf(control ? Handle(control) : toolkit::WindowHandle(Window));
    }
};

struct FactsCase {
    const char* Control;  // nullptr: the window itself
    AccessibleRole Role;
    const char* Name;
    const char* Value;
    const char* Description;
    bool HasAction;
};

TEST_F(Readable, EachObjectTellsItsRoleNameValueAndAction) {
    const FactsCase cases[] = {
        {nullptr, AccessibleRole::Alert, "公告", "", "正文", false},
        {"link", AccessibleRole::Link, "主页", "https://first.example/", "", true},
        {"title", AccessibleRole::StaticText, "公告", "", "", false},
        {"plain", AccessibleRole::Default, "无角色", "", "", false},
        {"close", AccessibleRole::PushButton, "关闭", "", "", true},
        {"closeDisabled", AccessibleRole::PushButton, "关闭", "", "", false},
    };
    for (const FactsCase& expected : cases) {
        SCOPED_TRACE(expected.Control ? expected.Control : "the window");
        const toolkit::AccessibleFacts facts = Facts(expected.Control);
        EXPECT_TRUE(facts.Alive);
        EXPECT_EQ(facts.Role, expected.Role);
        EXPECT_TRUE(facts.Shown);
        EXPECT_EQ(facts.Name, expected.Name);
        EXPECT_EQ(facts.Value, expected.Value);
        EXPECT_EQ(facts.Description, expected.Description);
        EXPECT_EQ(facts.HasAction, expected.HasAction);
    }
}

TEST_F(Readable, NamesAndValuesFollowWhatIsShownNow) {
    toolkit::SetLabelCaption(Window, "title", "停电通知");
    toolkit::SetLabelCaption(Window, "link", "公司主页");
    LinkAddress = "https://second.example/";
    EXPECT_EQ(Facts("title").Name, "停电通知");
    EXPECT_EQ(Facts(nullptr).Name, "停电通知");  // the window's name is the title's
    EXPECT_EQ(Facts("link").Name, "公司主页");
    EXPECT_EQ(Facts("link").Value, "https://second.example/");
}

TEST_F(Readable, HiddenControlOffersNothingUntilShownAgain) {
    toolkit::SetControlVisible(Window, "link", false);
    toolkit::AccessibleFacts hidden = Facts("link");
    EXPECT_TRUE(hidden.Alive);
    EXPECT_FALSE(hidden.Shown);
    EXPECT_EQ(hidden.Name, "");
    EXPECT_EQ(hidden.Value, "");
    EXPECT_FALSE(hidden.HasAction);
    toolkit::SetControlVisible(Window, "link", true);
    EXPECT_EQ(Facts("link").Name, "主页");
    EXPECT_TRUE(Facts("link").HasAction);
}

TEST_F(Readable, AGoneWindowIsNoLongerAlive) {
    const HWND link = Handle("link");
    DestroyWindow(toolkit::WindowHandle(Window));
    EXPECT_FALSE(toolkit::AccessibleFactsOf(link).Alive);
    EXPECT_FALSE(toolkit::AccessibleFactsOf(nullptr).Alive);
}

TEST_F(Readable, DefaultActionIsCarriedOutFromTheLoopAsAClick) {
    struct ActionCase {
        const char* Control;
        std::vector<std::string> Events;
    };
    const ActionCase cases[] = {
        {"link", {"activated"}},
        {"close", {"clicked"}},
        {"closeDisabled", {}},  // as a click on it: nothing
        {"title", {}},
    };
    for (const ActionCase& expected : cases) {
        SCOPED_TRACE(expected.Control);
        EventLog().clear();
        PostMessageA(Handle(expected.Control), toolkit::DefaultActionMessage, 0, 0);
        EXPECT_TRUE(EventLog().empty());  // nothing before the loop runs
        toolkitsupport::PumpFor(50);
        EXPECT_EQ(EventLog(), expected.Events);
    }
}

// ---- the object WM_GETOBJECT hands over ---------------------------------------------------

std::string Ansi(BSTR text) {
    if (!text) return "(none)";
    const int length = static_cast<int>(SysStringLen(text));
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, converted.data(), size, nullptr, nullptr);
    SysFreeString(text);
    return converted;
}

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// The client object `window` answers WM_GETOBJECT with, or nullptr.
IAccessible* ObjectOf(HWND window) {
    const LRESULT answer = SendMessageA(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    if (answer <= 0) return nullptr;
    void* object = nullptr;
    return SUCCEEDED(ObjectFromLresult(answer, __uuidof(IAccessible), 0, &object)) ? static_cast<IAccessible*>(object)
                                                                              : nullptr;
}

std::string NameOf(IAccessible* object) {
    BSTR name = nullptr;
    object->get_accName(Self(), &name);
    return Ansi(name);
}

LONG RoleOf(IAccessible* object) {
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(Self(), &role);
    return role.vt == VT_I4 ? role.lVal : -1;
}

TEST_F(Readable, ControlsWithARoleHandOverTheirOwnObject) {
    IAccessible* link = ObjectOf(Handle("link"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(RoleOf(link), ROLE_SYSTEM_LINK);
    EXPECT_EQ(NameOf(link), "主页");
    BSTR value = nullptr;
    EXPECT_EQ(link->get_accValue(Self(), &value), S_OK);
    EXPECT_EQ(Ansi(value), "https://first.example/");
    BSTR action = nullptr;
    EXPECT_EQ(link->get_accDefaultAction(Self(), &action), S_OK);
    EXPECT_EQ(Ansi(action), "跳转");
    EXPECT_EQ(link->accDoDefaultAction(Self()), S_OK);
    toolkitsupport::PumpFor(50);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"activated"});

    // The object reads the control afresh: a hidden link is invisible and
    // nameless, and does nothing.
    toolkit::SetControlVisible(Window, "link", false);
    VARIANT state;
    VariantInit(&state);
    EXPECT_EQ(link->get_accState(Self(), &state), S_OK);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_INVISIBLE);
    BSTR name = nullptr;
    EXPECT_EQ(link->get_accName(Self(), &name), S_FALSE);
    EXPECT_EQ(link->accDoDefaultAction(Self()), DISP_E_MEMBERNOTFOUND);

    // Once the control is gone, the object says so instead of reading it.
    DestroyWindow(toolkit::WindowHandle(Window));
    EXPECT_EQ(link->get_accName(Self(), &name), CO_E_OBJNOTCONNECTED);
    link->Release();
}

TEST_F(Readable, ButtonAndWindowHandOverTheirOwnObjects) {
    IAccessible* button = ObjectOf(Handle("close"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(RoleOf(button), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(NameOf(button), "关闭");
    button->Release();
    IAccessible* window = ObjectOf(toolkit::WindowHandle(Window));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RoleOf(window), ROLE_SYSTEM_ALERT);
    EXPECT_EQ(NameOf(window), "公告");
    window->Release();
}

TEST_F(Readable, ObjectsWithoutARoleAreLeftToTheSystem) {
    EXPECT_EQ(SendMessageA(Handle("plain"), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
    // Only the client object is the toolkit's.
    EXPECT_EQ(SendMessageA(Handle("link"), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
}

}  // namespace
