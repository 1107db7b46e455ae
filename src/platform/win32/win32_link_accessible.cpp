/*
 * Subclasses a control so that a WM_GETOBJECT for its client area is answered with a wrapper
 * around the system's standard accessible object. The wrapper forwards every call except the role,
 * state, default action and name, which it changes according to the Exposure stored with the
 * subclass. Expose allocates one Exposure per control and passes it as the subclass data, and
 * ExposedProcedure deletes it at WM_NCDESTROY. Each WM_GETOBJECT builds a fresh wrapper, whose
 * reference is handed to the client through LresultFromObject.
 */
#include "platform/win32/win32_link_accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

namespace pruneway::win32 {
namespace {

// ExposedProcedure together with this id names the subclass, both when installing it and when
// removing it.
constexpr UINT_PTR kSubclassId = 1;

// The changes apply only to the control itself, given as VT_I4 CHILDID_SELF; a question about any
// other child goes to the standard object unchanged.
bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// What a control says to screen readers beyond its standard accessible object.
struct Exposure {
  bool link = false;
  std::wstring name;  // empty: the standard object's name
};

// The standard accessible object of a control, but for its name where it has one of its own and,
// for a link (a static control), what makes it one: its role, its linked state and its default
// action, a click that its window receives as from the mouse. Posted, not run: a screen reader
// waits for the answer, and the click may open a message box.
// A COM object ends in its own Release, never through a delete of an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class LinkAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to `standard`, which the destructor releases; the link's
  // window is not owned.
  LinkAccessible(HWND link, IAccessible* standard, const Exposure& exposure)
      : link_(link), standard_(standard), exposure_(exposure) {}
  LinkAccessible(const LinkAccessible&) = delete;
  LinkAccessible& operator=(const LinkAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IUnknown and IDispatch are answered with the same IAccessible pointer, which derives from
    // both, so every query returns one identity.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The interlocked count keeps AddRef and Release correct when they are called from different
  // threads.
  ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&references_);
    // The destructor is private, so this is the only place the object is freed.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: the standard object's, whose type information describes IAccessible.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong_argument) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                             wrong_argument);
  }

  // IAccessible: what makes a link.
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || !exposure_.link) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_LINK;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT got = standard_->get_accState(child, state);
    // Only the linked bit is added to what the standard object reported, so its other flags are
    // kept; a state not given as VT_I4 is passed back untouched.
    if (SUCCEEDED(got) && exposure_.link && IsSelf(child) && state->vt == VT_I4) {
      state->lVal |= STATE_SYSTEM_LINKED;
    }
    return got;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child) || !exposure_.link) return standard_->get_accDefaultAction(child, action);
    if (action == nullptr) return E_INVALIDARG;
    *action = ::SysAllocString(L"Jump");
    return *action != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child) || !exposure_.link) return standard_->accDoDefaultAction(child);
    // A destroyed or hidden link refuses the action, so a screen reader cannot click something the
    // user cannot see.
    if (!::IsWindow(link_) || !::IsWindowVisible(link_)) return E_FAIL;
    // Builds the WM_COMMAND that a notifying static control sends for a mouse click: the control
    // id in the low word, STN_CLICKED in the high word, and the control's handle in lparam.
    const WPARAM command = MAKEWPARAM(::GetDlgCtrlID(link_), STN_CLICKED);
    return ::PostMessageA(::GetParent(link_), WM_COMMAND, command, reinterpret_cast<LPARAM>(link_))
               ? S_OK
               : E_FAIL;
  }

  // IAccessible: the rest as the static control has it.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // An empty name in the Exposure means the control keeps the standard object's name.
    if (!IsSelf(child) || exposure_.name.empty()) return standard_->get_accName(child, name);
    if (name == nullptr) return E_INVALIDARG;
    *name = ::SysAllocString(exposure_.name.c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so only Release ends the object; it gives back the standard object's reference.
  ~LinkAccessible() { standard_->Release(); }

  HWND link_;
  IAccessible* standard_;
  const Exposure exposure_;
  // Starts at 1 for the creator's reference, which AccessibleObject gives up once
  // LresultFromObject has taken its own.
  LONG references_ = 1;
};
#pragma GCC diagnostic pop

// Hands out a control's accessible object; 0 (the window's default answer) where none can be
// made.
LRESULT AccessibleObject(HWND link, WPARAM wparam, const Exposure& exposure) {
  IAccessible* standard = nullptr;
  if (FAILED(::CreateStdAccessibleObject(link, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  // A failure of the standard object's creation returns 0 before this, so the wrapper always holds
  // a live standard object.
  auto* object = new LinkAccessible(link, standard, exposure);
  const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wparam, object);
  object->Release();  // the result holds its own reference
  // LresultFromObject returns a negative HRESULT on failure; the Release above has then freed the
  // wrapper, and 0 makes the window give its default answer.
  return result > 0 ? result : 0;
}

LRESULT CALLBACK ExposedProcedure(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                                  UINT_PTR, DWORD_PTR data) {
  auto* exposure = reinterpret_cast<Exposure*>(data);
  // The cast compares only the low 32 bits, because OBJID_CLIENT is negative and may arrive in a
  // 64-bit lparam without sign extension.
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == OBJID_CLIENT) {
    // When no object can be made, the message falls through to DefSubclassProc, which gives the
    // default answer.
    if (const LRESULT object = AccessibleObject(control, wparam, *exposure)) return object;
  } else if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(control, ExposedProcedure, kSubclassId);
    delete exposure;
  }
  return ::DefSubclassProc(control, message, wparam, lparam);
}

void Expose(HWND control, Exposure exposure) {
  // This heap copy lives as long as the subclass, and ExposedProcedure frees it at WM_NCDESTROY.
  auto* kept = new Exposure(std::move(exposure));
  if (!::SetWindowSubclass(control, ExposedProcedure, kSubclassId,
                           reinterpret_cast<DWORD_PTR>(kept))) {
    // Without an installed subclass nothing would ever free the copy.
    delete kept;
  }
}

}  // namespace

void ExposeAsLink(HWND link) {
  Expose(link, Exposure{true, {}});
}

void ExposeWithName(HWND control, const std::wstring& name) {
  Expose(control, Exposure{false, name});
}

}  // namespace pruneway::win32
