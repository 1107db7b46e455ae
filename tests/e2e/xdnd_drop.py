"""Drops files onto an X window as a file manager does, through the XDND protocol (version 5).

    xdnd_drop.py [--uris-only] WINDOW X Y PATH...

WINDOW is the X window that takes the drop, X and Y the point on the screen it is dropped at;
each PATH is offered as a file:// URI in a text/uri-list, and the list also as plain text, as
most file managers offer it (with --uris-only, as the list alone). Succeeds when the window accepted the drop and said it was done with it.
"""

import sys
import time
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

PATIENCE = 10  # seconds


def main():
    arguments = sys.argv[1:]
    uris_only = arguments[0] == "--uris-only"
    if uris_only:
        arguments = arguments[1:]
    target_id, x, y = int(arguments[0], 0), int(arguments[1]), int(arguments[2])
    uris = "".join("file://" + urllib.parse.quote(path) + "\r\n" for path in arguments[3:])

    screen = display.Display()
    atom = lambda name: screen.intern_atom(name)
    uri_list = atom("text/uri-list")
    offered = [uri_list] if uris_only else [uri_list, atom("UTF8_STRING"), atom("text/plain")]
    target = screen.create_resource_object("window", target_id)
    source = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)

    def send(message, *data):
        values = [source.id] + list(data) + [0] * (4 - len(data))
        target.send_event(event.ClientMessage(window=target, client_type=atom(message),
                                              data=(32, values)))
        screen.flush()

    send("XdndEnter", 5 << 24, *offered)
    send("XdndPosition", 0, (x << 16) | y, X.CurrentTime, atom("XdndActionCopy"))

    deadline = time.monotonic() + PATIENCE
    dropped = False
    while time.monotonic() < deadline:
        if not screen.pending_events():
            time.sleep(0.01)
            continue
        got = screen.next_event()
        if got.type == X.SelectionRequest:
            # The target asks for the data, at the drop or already when the drag enters.
            property = got.property if got.property != X.NONE else got.target
            if got.target in offered:
                got.requestor.change_property(property, got.target, 8, uris.encode())
            else:
                property = X.NONE
            got.requestor.send_event(event.SelectionNotify(
                time=got.time, requestor=got.requestor, selection=got.selection,
                target=got.target, property=property))
            screen.flush()
        elif got.type == X.ClientMessage and got.client_type == atom("XdndStatus"):
            if not got.data[1][1] & 1:
                sys.exit("the window refused the drop")
            if not dropped:
                send("XdndDrop", 0, X.CurrentTime)
                dropped = True
        elif got.type == X.ClientMessage and got.client_type == atom("XdndFinished"):
            if not got.data[1][1] & 1:
                sys.exit("the window took the drop but did not accept it")
            return
    sys.exit("no answer from the window" if not dropped else "the drop was not finished")


if __name__ == "__main__":
    main()
