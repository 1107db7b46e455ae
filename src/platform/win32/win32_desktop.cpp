/*
 * Implements Desktop with user32, the common dialogs and the shell, all on the calling thread. The
 * COM apartment and the registered form class live as long as the desktop, and one DesktopState,
 * holding the instance, the class atom and the quit gate, is shared by reference with every
 * FormWindow it opens. Run and PumpEvents both pass messages through Dispatch, which lets
 * IsDialogMessageA handle keyboard navigation in the program's forms first, and both stop once the
 * gate is quitting. The file dialog copies a neutral record into OPENFILENAMEA and reads the
 * results back into it.
 */
#include "platform/win32/win32_desktop.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <cstring>

#include "platform/win32/win32_failure.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_open_file_name.h"
#include "platform/win32/win32_wide_text.h"

namespace pruneway {
namespace {

using win32::DesktopState;
using win32::FormWindow;

// The shell and the file dialogs want a single-threaded COM apartment on the calling thread.
class ComApartment {
 public:
  // A failed CoInitializeEx is recorded, not thrown; SUCCEEDED also covers S_FALSE, an apartment
  // already there, which needs its own CoUninitialize as well.
  ComApartment()
      : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

// An empty text stands for an absent field, passed to the dialog as null rather than as an empty
// string.
const char* TextOrNull(const std::string& text) {
  return text.empty() ? nullptr : text.c_str();
}
char* BufferOrNull(std::string& buffer) {
  return buffer.empty() ? nullptr : buffer.data();
}

class Win32Desktop final : public Desktop {
 public:
  // Atom 0 means the class could not be registered, so construction throws the last error before
  // the common control classes are set up.
  explicit Win32Desktop(HINSTANCE instance) : form_class_(win32::FormClassDescription(instance)) {
    if (form_class_.atom() == 0) throw win32::LastFailure();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES |
                                                                          ICC_LISTVIEW_CLASSES |
                                                                          ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    state_.instance = instance;
    state_.form_class = form_class_.atom();
  }

  std::unique_ptr<Window> OpenWindow(const FormDesc& form, WindowEvents& events,
                                     Window* owner) override {
    // An owner that is not a FormWindow, or none at all, gives a window without an owner.
    const auto* owning = dynamic_cast<const FormWindow*>(owner);
    return std::make_unique<FormWindow>(form, events, owning != nullptr ? owning->hwnd() : nullptr,
                                        state_);
  }

  MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                            MessageButtons buttons) override {
    // Task-modal: every window of the program waits for the answer.
    const UINT default_button =
        DefaultAnswer(buttons) == MessageAnswer::kNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    // In MB_YESNO the second button is No, so a No default moves the focus there.
    const UINT style = (buttons != MessageButtons::kOk ? MB_YESNO : MB_OK) | default_button |
                       MB_TASKMODAL | MB_SETFOREGROUND;
    switch (::MessageBoxA(nullptr, text.c_str(), title.c_str(), style)) {
      case 0:
        throw win32::LastFailure();
      case IDYES:
        return MessageAnswer::kYes;
      case IDNO:
      case IDCANCEL:
        // IDCANCEL counts as No on a yes/no box and as OK on an OK box.
        return buttons != MessageButtons::kOk ? MessageAnswer::kNo : MessageAnswer::kOk;
      default:
        return MessageAnswer::kOk;
    }
  }

  std::optional<FileDialogAnswer> RunFileDialog(FileDialogKind kind,
                                                const FileDialogRequest& request) override {
    win32::OpenFileName record = win32::OpenFileNameFor(request);
    OPENFILENAMEA dialog{};
    // The older size of the structure, without its newer trailing fields.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    // Without an owner of its own the dialog belongs to the active window, which then waits
    // for it instead of taking clicks that would open a second one.
    dialog.hwndOwner = record.hwndOwner != 0
                           ? reinterpret_cast<HWND>(static_cast<INT_PTR>(record.hwndOwner))
                           : ::GetActiveWindow();
    dialog.lpstrFilter = TextOrNull(record.lpstrFilter);
    dialog.lpstrCustomFilter = BufferOrNull(record.lpstrCustomFilter);
    dialog.nMaxCustFilter = static_cast<DWORD>(record.nMaxCustFilter);
    dialog.nFilterIndex = static_cast<DWORD>(record.nFilterIndex);
    dialog.lpstrFile = BufferOrNull(record.lpstrFile);
    dialog.nMaxFile = static_cast<DWORD>(record.nMaxFile);
    dialog.lpstrFileTitle = BufferOrNull(record.lpstrFileTitle);
    dialog.nMaxFileTitle = static_cast<DWORD>(record.nMaxFileTitle);
    dialog.lpstrInitialDir = TextOrNull(record.lpstrInitialDir);
    dialog.lpstrTitle = TextOrNull(record.lpstrTitle);
    dialog.Flags = static_cast<DWORD>(record.Flags);
    dialog.nFileOffset = static_cast<WORD>(record.nFileOffset);
    dialog.nFileExtension = static_cast<WORD>(record.nFileExtension);
    dialog.lpstrDefExt = TextOrNull(record.lpstrDefExt);
    dialog.lCustData = static_cast<LPARAM>(record.lCustData);
    dialog.lpTemplateName = TextOrNull(record.lpTemplateName);

    const BOOL chosen =
        kind == FileDialogKind::kOpen ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog);
    // A cancelled dialog and a failed one both give no answer.
    if (!chosen) return std::nullopt;
    // The texts came back in place, in the record's own buffers.
    record.Flags = static_cast<std::int32_t>(dialog.Flags);
    record.nFilterIndex = static_cast<std::int32_t>(dialog.nFilterIndex);
    record.nFileOffset = static_cast<std::int16_t>(dialog.nFileOffset);
    record.nFileExtension = static_cast<std::int16_t>(dialog.nFileExtension);
    return win32::AnswerFrom(record);
  }

  void StartProgram(const ProgramLaunch& launch) override {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    std::string command_line = launch.command_line;  // CreateProcessA may write into it
    // The application named explicitly: an unquoted path with blanks cannot start another.
    if (!::CreateProcessA(launch.executable.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                          0, nullptr, nullptr, &startup, &started)) {
      throw win32::LastFailure();
    }
    // Held only so that both handles are released on return; the started program is not waited
    // for.
    const win32::Handle process(started.hProcess);
    const win32::Handle thread(started.hThread);
  }

  void OpenTarget(const std::string& target, const std::string& folder) override {
    ::ShellExecuteA(nullptr, nullptr, target.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  }

  void CopyText(const std::string& text) override {
    // As wide text: the clipboard makes every other form of it from that.
    const std::wstring wide = win32::WideText(text);
    // The terminating null is counted too: "ab" takes (2 + 1) * 2 = 6 bytes with Windows' two-byte
    // wchar_t.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) throw win32::LastFailure();
    void* locked = ::GlobalLock(memory);
    if (locked == nullptr) {
      ::GlobalFree(memory);
      throw win32::LastFailure();
    }
    std::memcpy(locked, wide.c_str(), bytes);
    ::GlobalUnlock(memory);
    // Until SetClipboardData succeeds the memory is still the program's, so each failure before
    // that frees it.
    if (!::OpenClipboard(::GetActiveWindow())) {
      ::GlobalFree(memory);
      throw win32::LastFailure();
    }
    ::EmptyClipboard();
    const bool placed = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!placed) {  // otherwise the clipboard owns it
      ::GlobalFree(memory);
      throw win32::LastFailure();
    }
  }

  bool CanShowWindows() const override { return true; }

  // The gate is checked before each wait; the loop also ends when GetMessageA returns 0 for
  // WM_QUIT or -1 for an error, and the result is always 0.
  int Run() override {
    MSG message;
    while (!state_.gate.quitting() && ::GetMessageA(&message, nullptr, 0, 0) > 0) Dispatch(message);
    return 0;
  }

  void Quit() override { state_.gate.Quit(); }

  // Handles only what is already queued, without waiting, and returns when the queue is empty,
  // when the gate is quitting, or at WM_QUIT.
  void PumpEvents() override {
    MSG message;
    while (!state_.gate.quitting() && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that waits for it
        return;
      }
      Dispatch(message);
    }
  }

 private:
  void Dispatch(MSG& message) const {
    // A key taken by IsDialogMessageA has already been handled and must not be translated or
    // dispatched again.
    if (IsDialogKey(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }

  // Tab, Enter, Esc and Alt+mnemonic in one of the program's windows.
  bool IsDialogKey(MSG& message) const {
    // Only messages under a top-level window of the form class get dialog-key handling; those of
    // any other window are dispatched plainly.
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    return root != nullptr && ::GetClassWord(root, GCW_ATOM) == state_.form_class &&
           ::IsDialogMessageA(root, &message);
  }

  // Declared first, so COM is set up before the window class and the state, and torn down after
  // both.
  ComApartment com_;
  win32::WindowClass form_class_;
  DesktopState state_;
};

}  // namespace

std::unique_ptr<Desktop> MakeWin32Desktop(HINSTANCE instance) {
  return std::make_unique<Win32Desktop>(instance);
}

}  // namespace pruneway
