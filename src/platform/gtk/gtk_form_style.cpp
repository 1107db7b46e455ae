#include "platform/gtk/gtk_form_style.h"

namespace pruneway::gtk {
namespace {

// The standard font of a form is 8 points, the size its twips layouts were made for; the face
// stays the desktop's.
constexpr const char* kFormCss = R"css(
.pruneway-form .pruneway-client { font-size: 8pt; }
.pruneway-form .pruneway-client button { min-height: 0; min-width: 0; padding: 0; }
.pruneway-form .pruneway-client entry { min-height: 0; padding: 0 3px; }
.pruneway-form .pruneway-client checkbutton { padding: 0; }
.pruneway-form .pruneway-client checkbutton check { margin: 0 3px 0 0; }
.pruneway-form .pruneway-client checkbutton label { margin: 0 0 0 2px; }
)css";

}  // namespace

FormStyle::FormStyle(GdkScreen* screen) : screen_(screen), provider_(gtk_css_provider_new()) {
  gtk_css_provider_load_from_data(provider_.get(), kFormCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(screen_, GTK_STYLE_PROVIDER(provider_.get()),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

FormStyle::~FormStyle() {
  gtk_style_context_remove_provider_for_screen(screen_, GTK_STYLE_PROVIDER(provider_.get()));
}

}  // namespace pruneway::gtk
