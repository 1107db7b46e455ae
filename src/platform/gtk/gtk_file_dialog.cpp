/*
 * Turns a platform file-dialog request into a modal GTK file chooser. Each filter pair becomes a
 * GtkFileFilter whose custom test runs MatchesPatterns on the display name. The request's
 * one-based filter index picks the filter in use at the start. SetInitialPlace then sets the
 * folder and name. After the dialog runs, the chosen path and the index of the filter in use go to
 * ChosenFile, which builds the answer; when several files may be chosen, its paths become all of
 * them.
 */
#include "platform/gtk/gtk_file_dialog.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "platform/desktop/file_dialog_emulation.h"
#include "platform/gtk/gtk_handles.h"
#include "platform/gtk/gtk_text.h"

namespace pruneway::gtk {
namespace {

// GTK's own patterns match case-sensitively, so App.VBP would be missed by "*.vbp*".
GtkFileFilter* MakeFilter(const FilterPair& pair) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, ValidUtf8(pair.description).c_str());
  // The patterns are copied to the heap, so they outlive the pair, and the destroy notify frees
  // them when the filter goes.
  gtk_file_filter_add_custom(
      filter, GTK_FILE_FILTER_DISPLAY_NAME,
      +[](const GtkFileFilterInfo* info, gpointer patterns) -> gboolean {
        return MatchesPatterns(info->display_name, *static_cast<std::string*>(patterns));
      },
      new std::string(pair.patterns),
      +[](gpointer patterns) { delete static_cast<std::string*>(patterns); });
  return filter;
}

bool IsFolder(const std::string& path) {
  // An empty path counts as no folder.
  return !path.empty() && g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
}

void SetInitialPlace(GtkFileChooser* chooser, FileDialogKind kind,
                     const FileDialogRequest& request) {
  const std::string folder(TrimBlanks(request.initial_folder));
  const std::string name(TrimBlanks(request.file_name));
  // A default initial folder, or one that does not exist, falls back to the home folder.
  const bool chosen_folder = !request.initial_folder_is_default && IsFolder(folder);
  gtk_file_chooser_set_current_folder(chooser, chosen_folder ? folder.c_str() : g_get_home_dir());
  if (name.empty()) return;

  // An existing absolute file is selected in its folder. For an absolute name that does not exist,
  // its folder, if it exists, replaces the current folder.
  if (g_path_is_absolute(name.c_str())) {
    if (g_file_test(name.c_str(), G_FILE_TEST_IS_REGULAR)) {
      gtk_file_chooser_set_filename(chooser, name.c_str());  // opens its folder, selects it
      return;
    }
    const GCharPtr name_folder(g_path_get_dirname(name.c_str()));
    if (IsFolder(name_folder.get()))
      gtk_file_chooser_set_current_folder(chooser, name_folder.get());
  }
  // Only a Save dialog proposes a name, the last component of the path. For example, a missing
  // /tmp/out/App.vbp gives App.vbp in /tmp/out if that folder exists, else in the start folder.
  if (kind == FileDialogKind::kSave) {
    const GCharPtr base(g_path_get_basename(name.c_str()));
    gtk_file_chooser_set_current_name(chooser, ValidUtf8(base.get()).c_str());
  }
}

std::vector<std::string> ChosenFiles(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  // Each name in the list is a newly allocated string: it is copied, then the strings and the list
  // are freed together.
  GSList* names = gtk_file_chooser_get_filenames(chooser);
  for (GSList* name = names; name != nullptr; name = name->next) {
    paths.emplace_back(static_cast<const char*>(name->data));
  }
  g_slist_free_full(names, g_free);
  return paths;
}

}  // namespace

std::optional<FileDialogAnswer> RunFileChooser(GtkWindow* parent, FileDialogKind kind,
                                               const FileDialogRequest& request) {
  const bool open = kind == FileDialogKind::kOpen;
  const OwnedWidget dialog(gtk_file_chooser_dialog_new(
      ValidUtf8(request.title).c_str(), parent,
      open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
      GTK_RESPONSE_CANCEL, open ? "_Open" : "_Save", GTK_RESPONSE_ACCEPT, nullptr));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
  gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_ACCEPT);
  gtk_window_set_modal(GTK_WINDOW(dialog.get()), TRUE);
  // Several files can be chosen only in an Open dialog, and only when the request's flag is set.
  const bool several = open && (request.flags & kAllowMultiSelect) != 0;
  gtk_file_chooser_set_select_multiple(chooser, several);

  std::vector<GtkFileFilter*> filters;
  for (const FilterPair& pair : FilterPairs(request.filter)) {
    filters.push_back(MakeFilter(pair));
    gtk_file_chooser_add_filter(chooser, filters.back());
  }
  if (!filters.empty()) {
    // The index is one-based, and anything out of range picks the first filter. For example, index
    // 3 with two filters gives position 0.
    const std::size_t index =
        request.filter_index >= 1 && std::size_t(request.filter_index) <= filters.size()
            ? std::size_t(request.filter_index) - 1
            : 0;
    gtk_file_chooser_set_filter(chooser, filters[index]);
  }
  SetInitialPlace(chooser, kind, request);

  // Any response but Accept, closing the dialog included, answers nothing.
  if (gtk_dialog_run(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_ACCEPT) return std::nullopt;
  const GCharPtr path(gtk_file_chooser_get_filename(chooser));
  // A choice with no local file name also answers nothing.
  if (!path) return std::nullopt;

  // The request's index is reported unchanged unless the filter in use is one of those added here;
  // then its one-based position is reported.
  int chosen = request.filter_index;
  GtkFileFilter* selected = gtk_file_chooser_get_filter(chooser);
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (filters[i] == selected) chosen = static_cast<int>(i) + 1;
  }
  std::optional<FileDialogAnswer> answer = ChosenFile(request, path.get(), chosen, '/');
  // The full list replaces the paths only when ChosenFile gave an answer.
  if (answer && several) answer->paths = ChosenFiles(chooser);
  return answer;
}

}  // namespace pruneway::gtk
