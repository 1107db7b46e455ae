"""Holds a text on the X clipboard, as the program a user copied it from does, so that it can be
pasted where no keyboard can type it.

    x_clipboard.py TEXT

Prints "ready" once it owns the clipboard, then answers every request for the text (as UTF-8)
until it is ended or a minute has passed.
"""

import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

PATIENCE = 60  # seconds


def main():
    text = sys.argv[1].encode()
    screen = display.Display()
    atom = lambda name: screen.intern_atom(name)
    clipboard, targets, utf8 = atom("CLIPBOARD"), atom("TARGETS"), atom("UTF8_STRING")
    owner = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    owner.set_selection_owner(clipboard, X.CurrentTime)
    screen.flush()
    print("ready", flush=True)

    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        if not screen.pending_events():
            time.sleep(0.01)
            continue
        got = screen.next_event()
        if got.type != X.SelectionRequest:
            continue
        property = got.property if got.property != X.NONE else got.target
        if got.target == targets:
            got.requestor.change_property(property, Xatom.ATOM, 32, [targets, utf8])
        elif got.target == utf8:
            got.requestor.change_property(property, utf8, 8, text)
        else:
            property = X.NONE
        got.requestor.send_event(event.SelectionNotify(
            time=got.time, requestor=got.requestor, selection=got.selection, target=got.target,
            property=property))
        screen.flush()


if __name__ == "__main__":
    main()
