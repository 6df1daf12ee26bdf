#include "toolkit/accessible_object.h"

#include <oleacc.h>

// Interface ids come from __uuidof: the 64-bit oleacc import library names
// IID_IAccessible as a function of oleacc.dll, so that the symbol would be
// the bytes of a jump, not the interface id.
#include <climits>
#include <memory>
#include <new>
#include <string>

#include "toolkit/accessible_facts.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"
#include "toolkit/unique_handles.h"

namespace toolkit {
namespace {

// OLEACC (the objects' marshalling, the system's own objects) and OLEAUT32
// (the strings handed over) are bound when a screen reader first asks, not
// when the program is built: imported, they would be loaded into every run
// before the entry routine, and most runs are read by no screen reader.
// Both are Windows components from XP on, loaded from the system folder.
struct AccessibilityLibraries {
    UniqueModule Oleacc;
    UniqueModule Oleaut;
    LRESULT(WINAPI* ResultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* CreateStandardObject)(HWND, LONG, REFIID, void**) = nullptr;
    BSTR(WINAPI* AllocateString)(const OLECHAR*, UINT) = nullptr;
};

// Program-wide: the program has one thread, which enters the COM apartment
// and binds the libraries at most once, and leaves and frees them at the end.
struct AccessibilityState {
    bool ApartmentEntered = false;
    std::unique_ptr<AccessibilityLibraries> Libraries;
};
AccessibilityState Accessibility;

UniqueModule SystemLibrary(const char* name) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return UniqueModule(nullptr);
    return UniqueModule(LoadLibraryA((std::string(folder, length) + "\\" + name).c_str()));
}

template <typename Function>
bool Bind(HMODULE module, const char* name, Function& function) {
    function = module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    return function != nullptr;
}

const AccessibilityLibraries* Libraries() {
    if (Accessibility.Libraries) return Accessibility.Libraries.get();
    auto libraries = std::make_unique<AccessibilityLibraries>();
    libraries->Oleacc = SystemLibrary("oleacc.dll");
    libraries->Oleaut = SystemLibrary("oleaut32.dll");
    if (!Bind(libraries->Oleacc.get(), "LresultFromObject", libraries->ResultFromObject) ||
        !Bind(libraries->Oleacc.get(), "CreateStdAccessibleObject", libraries->CreateStandardObject) ||
        !Bind(libraries->Oleaut.get(), "SysAllocStringLen", libraries->AllocateString)) {
        Trace("OLEACC or OLEAUT32 could not be bound (last error %lu): screen readers get the system's objects",
              GetLastError());
        return nullptr;
    }
    Accessibility.Libraries = std::move(libraries);
    return Accessibility.Libraries.get();
}

bool EnterApartment() {
    if (Accessibility.ApartmentEntered) return true;
    const HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (entered == RPC_E_CHANGED_MODE) return true;  // already in one of another kind, which serves as well
    if (FAILED(entered)) {
        Trace("CoInitializeEx failed (0x%08lX): screen readers get the system's objects", entered);
        return false;
    }
    Accessibility.ApartmentEntered = true;
    return true;
}

// VariantInit's whole work, without binding OLEAUT32 for it.
void Empty(VARIANT* variant) { variant->vt = VT_EMPTY; }

// The accessibility interfaces are Unicode-only COM interfaces with no ANSI
// form, so this is the one place where the program's texts, which are ANSI
// (GBK on Chinese Windows) everywhere else, become UTF-16: with the ANSI code
// page, as the system itself converts an ANSI window's text.
// Null for an empty text (S_FALSE: "no such text"), and for one too long to
// convert.
BSTR BstrFromAnsi(const AccessibilityLibraries& libraries, const std::string& text) {
    if (text.empty() || text.size() > INT_MAX / 2) return nullptr;
    const int length = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (wide <= 0) return nullptr;
    BSTR converted = libraries.AllocateString(nullptr, static_cast<UINT>(wide));
    if (!converted) return nullptr;
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, converted, wide);
    return converted;
}

HRESULT GiveText(const AccessibilityLibraries& libraries, const std::string& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = BstrFromAnsi(libraries, text);
    return *out ? S_OK : S_FALSE;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

LONG RoleNumber(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Link: return ROLE_SYSTEM_LINK;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::Alert: return ROLE_SYSTEM_ALERT;
    case AccessibleRole::Default: break;
    }
    return ROLE_SYSTEM_CLIENT;
}

LONG StateBits(const AccessibleFacts& facts) {
    LONG state = 0;
    if (!facts.Shown) state |= STATE_SYSTEM_INVISIBLE;
    if (facts.Disabled) state |= STATE_SYSTEM_UNAVAILABLE;
    if (facts.Role == AccessibleRole::Link) state |= STATE_SYSTEM_LINKED;
    if (facts.Role == AccessibleRole::StaticText) state |= STATE_SYSTEM_READONLY;
    return state;
}

// A COM method's body: nothing may leave it but an HRESULT.
template <typename Body>
HRESULT Guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The client object of one toolkit window or control. What the toolkit
// does not know itself (the parent, the children, moving between objects)
// comes from the system's own client object of the window, where the
// system has one.
class AccessibleObject final : public IAccessible {
public:
    AccessibleObject(HWND window, const AccessibilityLibraries& libraries) : window_(window), libraries_(libraries) {
        void* standard = nullptr;
        if (SUCCEEDED(libraries.CreateStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible), &standard))) {
            standard_ = static_cast<IAccessible*>(standard);
        }
    }
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // ---- IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out) return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // ---- IDispatch: screen readers call IAccessible directly; nothing
    // here is scripted.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // ---- IAccessible: the object itself (CHILDID_SELF) is the toolkit's;
    // any other child id is the system object's business.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        return standard_ ? standard_->get_accParent(parent) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        return standard_ ? standard_->get_accChildCount(count) : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        return standard_ ? standard_->get_accChild(child, out) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Text(child, name, &AccessibleFacts::Name, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Text(child, value, &AccessibleFacts::Value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Text(child, description, &AccessibleFacts::Description, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Number(child, role, [](const AccessibleFacts& facts) { return RoleNumber(facts.Role); },
                      &IAccessible::get_accRole);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Number(child, state, StateBits, &IAccessible::get_accState);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        if (help) *help = nullptr;
        return help ? S_FALSE : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        if (shortcut) *shortcut = nullptr;
        return shortcut ? S_FALSE : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        Empty(focus);
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        return standard_ ? standard_->get_accFocus(focus) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        Empty(selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Guarded([&] {
            if (!action) return E_POINTER;
            *action = nullptr;
            if (!IsSelf(child)) return Delegated(&IAccessible::get_accDefaultAction, child, action);
            const AccessibleFacts facts = AccessibleFactsOf(window_);
            if (!facts.Alive) return CO_E_OBJNOTCONNECTED;
            return GiveText(libraries_, facts.HasAction ? DefaultActionName(facts.Role) : "", action);
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        if (!IsSelf(child)) return standard_ ? standard_->accLocation(left, top, width, height, child) : E_INVALIDARG;
        RECT client;
        GetClientRect(window_, &client);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        *left = client.left;
        *top = client.top;
        *width = client.right - client.left;
        *height = client.bottom - client.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        Empty(end);
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        Empty(hit);
        if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
        if (standard_) return standard_->accHitTest(x, y, hit);
        RECT client;
        GetClientRect(window_, &client);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        if (!PtInRect(&client, POINT{x, y})) return S_FALSE;
        hit->vt = VT_I4;
        hit->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Guarded([&] {
            if (!IsSelf(child)) return standard_ ? standard_->accDoDefaultAction(child) : E_INVALIDARG;
            const AccessibleFacts facts = AccessibleFactsOf(window_);
            if (!facts.Alive) return CO_E_OBJNOTCONNECTED;
            if (!facts.HasAction) return DISP_E_MEMBERNOTFOUND;
            return PostMessageA(window_, DefaultActionMessage, 0, 0) ? S_OK : E_FAIL;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~AccessibleObject() {
        if (standard_) standard_->Release();
    }

    template <typename Out>
    HRESULT Delegated(HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, Out*), VARIANT child, Out* out) {
        return standard_ ? (standard_->*method)(child, out) : E_INVALIDARG;
    }

    HRESULT Text(VARIANT child, BSTR* out, std::string AccessibleFacts::*text,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, BSTR*)) {
        return Guarded([&] {
            if (!out) return E_POINTER;
            *out = nullptr;
            if (!IsSelf(child)) return Delegated(method, child, out);
            const AccessibleFacts facts = AccessibleFactsOf(window_);
            if (!facts.Alive) return CO_E_OBJNOTCONNECTED;
            return GiveText(libraries_, facts.*text, out);
        });
    }

    template <typename Reading>
    HRESULT Number(VARIANT child, VARIANT* out, Reading reading,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, VARIANT*)) {
        return Guarded([&] {
            if (!out) return E_POINTER;
            Empty(out);
            if (!IsSelf(child)) return Delegated(method, child, out);
            const AccessibleFacts facts = AccessibleFactsOf(window_);
            if (!facts.Alive) return CO_E_OBJNOTCONNECTED;
            out->vt = VT_I4;
            out->lVal = reading(facts);
            return S_OK;
        });
    }

    LONG references_ = 1;
    HWND window_;
    const AccessibilityLibraries& libraries_;
    IAccessible* standard_ = nullptr;
};

}  // namespace

LRESULT AnswerGetObject(HWND window, WPARAM flags, LPARAM objectId) {
    // The object id is a DWORD: a 64-bit lParam carries OBJID_CLIENT (-4)
    // in its low half only.
    if (static_cast<LONG>(static_cast<DWORD>(objectId)) != OBJID_CLIENT) return 0;
    if (AccessibleRoleOf(window) == AccessibleRole::Default) return 0;
    const AccessibilityLibraries* libraries = Libraries();
    if (!libraries || !EnterApartment()) return 0;
    auto* object = new (std::nothrow) AccessibleObject(window, *libraries);
    if (!object) return 0;
    const LRESULT answer = libraries->ResultFromObject(__uuidof(IAccessible), flags, object);
    object->Release();
    if (answer < 0) {
        Trace("LresultFromObject failed (0x%08lX): the screen reader gets the system's object",
              static_cast<unsigned long>(answer));
        return 0;
    }
    return answer;
}

void AnnounceAlert(const WindowDefinition& window) {
    if (const HWND handle = WindowHandle(window)) NotifyWinEvent(EVENT_SYSTEM_ALERT, handle, OBJID_CLIENT, CHILDID_SELF);
}

void EndAccessibility() {
    // Leaving the apartment releases what screen readers still hold of the
    // objects, the last code of OLEACC they run; then it can go.
    if (Accessibility.ApartmentEntered) {
        Accessibility.ApartmentEntered = false;
        CoUninitialize();
    }
    Accessibility.Libraries.reset();
}

}  // namespace toolkit
