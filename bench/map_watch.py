"""Learns from the X server itself when a window of a given title is mapped.

A poller (xdotool in a loop) starts a process every few milliseconds and takes a processor from
the program it times; this listens on the root window for the server's MapNotify instead, and
costs nothing until the window appears. Needs libX11 and no window manager on the display, so
that top-level windows are the root's own children.
"""

import ctypes
import ctypes.util
import select
import subprocess
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19


class _MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", _MapEvent), ("pad", ctypes.c_long * 24)]


def _x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def until_mapped(argv, env, title):
    """Starts argv and returns the seconds until a top-level window titled `title` is mapped;
    the program is then ended."""
    x11 = _x11()
    display = x11.XOpenDisplay(env["DISPLAY"].encode())
    if not display:
        raise RuntimeError(f"cannot open display {env['DISPLAY']}")
    try:
        x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
        x11.XSync(display, 0)  # listening before the program starts
        start = time.perf_counter()
        child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
        try:
            connection = x11.XConnectionNumber(display)
            event = _Event()
            while True:
                while x11.XPending(display):
                    x11.XNextEvent(display, ctypes.byref(event))
                    if event.type == MAP_NOTIFY and _name(x11, display, event.map.window) == title:
                        return time.perf_counter() - start
                if child.poll() is not None:
                    raise RuntimeError(f"{argv[0]} ended with status {child.returncode}: "
                                       f"{child.stderr.read().decode(errors='replace')}")
                select.select([connection], [], [], 0.1)
        finally:
            child.kill()
            child.wait()
    finally:
        x11.XCloseDisplay(display)


def _name(x11, display, window):
    name = ctypes.c_char_p()
    if not x11.XFetchName(display, window, ctypes.byref(name)) or not name.value:
        return None
    try:
        return name.value.decode(errors="replace")
    finally:
        x11.XFree(ctypes.cast(name, ctypes.c_void_p))
