/*
 * Answers WM_GETOBJECT with a wrapper around the system's standard accessible object.
 * answerGetObject runs the lookup once to decide whether to answer at all, then creates the
 * system's object, wraps it and turns the wrapper into the message result. The wrapper asks the
 * lookup again when a reader wants the name, description, role or default action, and otherwise
 * relies on the system's object. speakAsItsClass brings system controls onto the same path through
 * a window subclass, whose lookup derives the role from the window class.
 */
#include "vcl/win32/Accessible.h"

#include <commctrl.h>
#include <oleacc.h>

namespace vcl::win32 {

namespace {

// The type is tested first because lVal means something only under VT_I4. A child id such as 3
// fails here and goes to the system's object.
bool self(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Takes over the caller's reference to the system's object and gives it back together with its own
// last reference. It stores no answers, so a changed role or name shows at the next call.
class WindowAccessible final : public IAccessible {
public:
    WindowAccessible(HWND window, LONG object, IAccessible* system, AccessibleLookup lookup)
        : m_window(window),
          m_object(object),
          m_system(system),
          m_lookup(lookup)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // What comes back here belongs to the system's object, and its references are counted
        // there, not in m_refs.
        return m_system->QueryInterface(riid, out); // IEnumVARIANT, IOleWindow
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because m_refs is gone once the object has deleted itself.
        LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0) {
            m_system->Release();
            delete this;
        }
        return ULONG(refs);
    }

    // IDispatch: the system's
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return m_system->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override
    {
        return m_system->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return m_system->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* argErr) override
    {
        return m_system->Invoke(id, riid, lcid, flags, params, result, info, argErr);
    }

    // IAccessible: ours where the lookup answers, else the system's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return m_system->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return m_system->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        return m_system->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        AccessibleAnswer a;
        // The child is tested first, so the lookup does not run for child elements. With hasName
        // set, an empty name is still our answer: the reader gets S_FALSE, not the window text.
        if (!self(child) || !answer(a) || !a.hasName)
            return m_system->get_accName(child, name);
        return text(a.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        AccessibleAnswer a;
        // There is no flag for the description: once the lookup answers, an empty one gives
        // S_FALSE and the system is not asked.
        if (!self(child) || !answer(a))
            return m_system->get_accDescription(child, description);
        return text(a.description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        AccessibleAnswer a;
        if (!self(child) || !answer(a) || a.role == 0)
            return m_system->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = a.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        // The system's state is the base and bits are only added to it; `state` is read only after
        // this call succeeded.
        HRESULT hr = m_system->get_accState(child, state);
        // A window that takes the focus by Tab is focusable whatever the system makes of it.
        if (SUCCEEDED(hr) && self(child) && state->vt == VT_I4
            && (GetWindowLongPtrW(m_window, GWL_STYLE) & WS_TABSTOP)) {
            state->lVal |= STATE_SYSTEM_FOCUSABLE;
            // GetFocus knows only the calling thread's focus, so this matches when the call runs
            // on the window's own thread.
            if (GetFocus() == m_window)
                state->lVal |= STATE_SYSTEM_FOCUSED;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return m_system->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return m_system->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return m_system->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        AccessibleAnswer a;
        // The same test as in accDoDefaultAction, so "Press" is named exactly where a press would
        // be sent.
        if (!self(child) || !answer(a) || !a.pressable)
            return m_system->get_accDefaultAction(child, action);
        return text(L"Press", action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return m_system->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return m_system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* end) override
    {
        return m_system->accNavigate(dir, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return m_system->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        AccessibleAnswer a;
        if (!self(child) || !answer(a) || !a.pressable)
            return m_system->accDoDefaultAction(child);
        // A disabled window refuses the press before any message is sent.
        if (!IsWindowEnabled(m_window))
            return E_FAIL;
        // SendMessageW returns only after the window has handled the press, so the reader's call
        // lasts as long as the handler does.
        SendMessageW(m_window, kAccessiblePress, 0, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_system->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_system->put_accValue(child, value);
    }

private:
    // IsWindow comes first so that the lookup is not run on a destroyed window; the callers then
    // fall back to the system's object.
    bool answer(AccessibleAnswer& a) const { return IsWindow(m_window) && m_lookup(m_window, m_object, a); }

    // Hands out a new BSTR that the caller must free. "OK" gives two characters and S_OK; an empty
    // string gives a null pointer and S_FALSE, which is COM's "no value" and not an error.
    static HRESULT text(const std::wstring& value, BSTR* out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (value.empty())
            return S_FALSE;
        *out = SysAllocStringLen(value.data(), UINT(value.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at 1 for the creator, which drops that reference in answerGetObject.
    LONG m_refs = 1;
    HWND m_window;
    LONG m_object;
    IAccessible* m_system;
    AccessibleLookup m_lookup;
};

} // namespace

LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleLookup lookup)
{
    // Object ids are negative 32-bit numbers: OBJID_CLIENT is -4. The cast makes 0xFFFFFFFC match
    // whether or not it arrived sign-extended to 64 bits.
    LONG object = static_cast<LONG>(lParam);
    // Only the lookup's yes or no counts here; the answer itself is dropped and fetched afresh at
    // each later call.
    AccessibleAnswer first;
    if ((object != OBJID_CLIENT && object != OBJID_WINDOW) || !lookup(window, object, first))
        return 0;
    // Handing the object over marshals it: COM must be set up on this thread.
    static bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)com;
    IAccessible* system = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, object, IID_IAccessible, reinterpret_cast<void**>(&system)))
        || !system)
        return 0;
    auto* ours = new WindowAccessible(window, object, system, lookup);
    LRESULT result = LresultFromObject(IID_IAccessible, wParam, ours);
    // Drops the creator's reference. A reader's references keep the wrapper alive; if none were
    // taken, it is destroyed here along with its hold on the system's object.
    ours->Release();
    return result;
}

LONG systemControlRole(HWND window)
{
    // Zeroed, so a failed GetClassNameW leaves an empty name that matches no class. A name over 31
    // characters is cut, and the names compared below are shorter than that.
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, int(std::size(cls)));
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (lstrcmpiW(cls, L"Button") == 0) {
        // The button kind is a number in the low bits, not a set of flags, so it is masked out and
        // compared whole: BS_AUTOCHECKBOX with WS_TABSTOP is 0x10003, masked to 3. Default and
        // owner-drawn buttons fall to the push button case.
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return ROLE_SYSTEM_CHECKBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return ROLE_SYSTEM_RADIOBUTTON;
        case BS_GROUPBOX: return ROLE_SYSTEM_GROUPING;
        default: return ROLE_SYSTEM_PUSHBUTTON;
        }
    }
    if (lstrcmpiW(cls, WC_COMBOBOXW) == 0)
        return ROLE_SYSTEM_COMBOBOX;
    if (lstrcmpiW(cls, L"Static") == 0)
        return ROLE_SYSTEM_STATICTEXT;
    if (lstrcmpiW(cls, L"ListBox") == 0)
        return ROLE_SYSTEM_LIST;
    if (lstrcmpiW(cls, STATUSCLASSNAMEW) == 0)
        return ROLE_SYSTEM_STATUSBAR;
    return 0;
}

namespace {

// Leaves hasName unset, so the name stays the system's. OBJID_WINDOW and unknown classes are
// declined, and answerGetObject then returns 0.
bool lookUpClass(HWND window, LONG object, AccessibleAnswer& answer)
{
    if (object != OBJID_CLIENT)
        return false;
    answer.role = systemControlRole(window);
    // Check boxes and radio buttons keep the system's default action, so kAccessiblePress reaches
    // only push buttons from here.
    answer.pressable = answer.role == ROLE_SYSTEM_PUSHBUTTON;
    return answer.role != 0;
}

LRESULT CALLBACK classSpeaker(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETOBJECT) {
        // A zero result falls through to DefSubclassProc, which lets the control answer as it
        // would without us.
        if (LRESULT object = answerGetObject(window, wParam, lParam, &lookUpClass))
            return object;
    } else if (message == kAccessiblePress) {
        SendMessageW(window, BM_CLICK, 0, 0);
        return 0;
    } else if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message, so the subclass comes off here, with the same
        // procedure and id it was set with. The message still goes on down the chain.
        RemoveWindowSubclass(window, classSpeaker, 0);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void speakAsItsClass(HWND control)
{
    // Must run on the control's own thread. A second call with the same procedure and id does not
    // stack another subclass.
    SetWindowSubclass(control, classSpeaker, 0, 0);
}

void announceNameChange(HWND window)
{
    // Names the same client object that answerGetObject serves. Call it once the new name is in
    // place, since a listener may ask for it at once.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

std::wstring withoutMnemonic(const std::wstring& caption)
{
    std::wstring out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies whatever follows, so "&Save && Exit" becomes "Save & Exit". A
        // lone "&" at the very end marks nothing and is kept.
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

} // namespace vcl::win32
