/*
 * Reads the program's SVG icon from the resource bundle compiled into the module and scales it to
 * fit 64 by 64 pixels, keeping its aspect ratio.
 */
#include "platform/gtk/gtk_icon.h"

#include <gio/gio.h>

extern "C" GResource* pruneway_get_resource();

namespace pruneway::gtk {
namespace {
constexpr int kIconSize = 64;
}  // namespace

GObjectPtr<GdkPixbuf> LoadProgramIcon() {
  const GObjectPtr<GInputStream> stream(g_resource_open_stream(
      pruneway_get_resource(), "/pruneway/pruneway.svg", G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
  if (!stream) return nullptr;
  // A missing resource or a stream that cannot be decoded gives null, and no error is reported.
  return GObjectPtr<GdkPixbuf>(gdk_pixbuf_new_from_stream_at_scale(
      stream.get(), kIconSize, kIconSize, TRUE, nullptr, nullptr));
}

}  // namespace pruneway::gtk
