"""What a screen reader finds in the program's windows, through AT-SPI.

    screen_reader.py listen
        Stays connected as a screen reader does, reading every object an event names, until it
        is ended: the program must take that without a warning.
    screen_reader.py text-box WINDOW NAME
        The window's text box is named NAME and labelled by the label that shows NAME.
    screen_reader.py links WINDOW NAME...
        Each NAME is a link of the window with an "activate" action; each is followed in turn.
    screen_reader.py text-box-centre WINDOW
        Prints the screen point at the centre of the window's text box, as the box's extents
        place it, for a pointer that a magnifier or a screen reader moves there.
    screen_reader.py text-box-text WINDOW TEXT
        The window's text box holds TEXT.

Fails (exit status 1, saying why) where the program does not show what it should.
"""

import sys
import time

import pyatspi

PATIENCE = 10  # seconds


def fail(message):
    sys.exit("screen reader: " + message)


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def window(title):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "pruneway":
                for frame in app:
                    if frame is not None and frame.name == title:
                        return frame
        time.sleep(0.05)
    fail(f"no window {title!r}")


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(index) for index in range(action.nActions)]


def check_text_box(title, name):
    boxes = [node for node in descendants(window(title)) if node.getRole() == pyatspi.ROLE_TEXT]
    if len(boxes) != 1:
        fail(f"{len(boxes)} text boxes in {title!r}")
    box = boxes[0]
    if box.name != name:
        fail(f"the text box is named {box.name!r}, not {name!r}")
    labels = [relation.getTarget(index)
              for relation in box.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for index in range(relation.getNTargets())]
    if [label.name for label in labels] != [name]:
        fail(f"the text box is labelled by {[label.name for label in labels]!r}")


def text_box(title):
    boxes = [node for node in descendants(window(title)) if node.getRole() == pyatspi.ROLE_TEXT]
    if len(boxes) != 1:
        fail(f"{len(boxes)} text boxes in {title!r}")
    return boxes[0]


def print_text_box_centre(title):
    extents = text_box(title).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(extents.x + extents.width // 2, extents.y + extents.height // 2)


def check_text_box_text(title, expected):
    text = text_box(title).queryText()
    shown = text.getText(0, text.characterCount)
    if shown != expected:
        fail(f"the text box holds {shown!r}, not {expected!r}")


def follow_links(title, names):
    links = {node.name: node for node in descendants(window(title))
             if node.getRole() == pyatspi.ROLE_LINK}
    for name in names:
        link = links.get(name)
        if link is None:
            fail(f"no link {name!r} in {title!r}, only {sorted(links)!r}")
        if actions(link) != ["activate"]:
            fail(f"the link {name!r} has the actions {actions(link)!r}")
        if not link.queryAction().doAction(0):
            fail(f"the link {name!r} refused its action")


def listen():
    def read(event):
        try:
            node = event.source
            node.name, node.getRole(), node.getState(), node.getIndexInParent()
            node.getRelationSet(), actions(node)
            for index in range(node.childCount):
                child = node.getChildAtIndex(index)
                if child is not None:
                    child.name, child.getRole()
        except Exception:  # the object may be gone already: a screen reader moves on
            pass

    pyatspi.Registry.registerEventListener(read, "object", "window", "focus")
    pyatspi.Registry.start()


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "listen":
        listen()
    elif command == "text-box":
        check_text_box(*arguments)
    elif command == "links":
        follow_links(arguments[0], arguments[1:])
    elif command == "text-box-centre":
        print_text_box_centre(*arguments)
    elif command == "text-box-text":
        check_text_box_text(*arguments)
    else:
        fail(f"no command {command!r}")


if __name__ == "__main__":
    main()
