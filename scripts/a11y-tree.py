#!/usr/bin/python3
"""Lists what a screen reader finds in Mirthel's main window.

Reads the accessibility bus (AT-SPI) and prints what the window shows (the
menus, the toolbar and the page in front) with role, name and states;
controls without a name are marked. The entries of lists and tables are
counted, with the names of the first few. Exits 1 when a control that is
showing has no name, 2 when Mirthel is not found on the bus.

Needs at-spi2-core and python3-pyatspi, and Mirthel started with the
accessibility bridge on, e.g.:

  dbus-run-session -- sh -c '
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/bin/Mirthel &
    sleep 5; scripts/a11y-tree.py'

--all lists the hidden parts too (the pages behind the one in front).
"""
import argparse
import sys
import time

import pyatspi

CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PAGE_TAB,
}
ITEM_HOLDERS = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
                pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_COMBO_BOX}


def find_app(name, wait):
    deadline = time.time() + wait
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        if time.time() > deadline:
            return None
        time.sleep(0.5)


def states(node):
    s = node.getState()
    shown = []
    for state, word in ((pyatspi.STATE_SHOWING, "showing"), (pyatspi.STATE_ENABLED, "enabled"),
                        (pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_CHECKED, "checked")):
        if s.contains(state):
            shown.append(word)
    return shown


def walk(node, depth, out, unnamed, everything):
    if node is None:
        return
    if not everything and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    role = node.getRole()
    name = node.name or ""
    mark = ""
    if role in CONTROL_ROLES and not name.strip():
        mark = "   <-- NO NAME"
        if node.getState().contains(pyatspi.STATE_SHOWING):
            unnamed.append(f"{node.getRoleName()} under {node.parent.getRoleName()} {node.parent.name!r}")
    out.append(f"{'  ' * depth}{node.getRoleName()}: {name!r} [{', '.join(states(node))}]{mark}")
    if role in ITEM_HOLDERS:
        names = []
        for i in range(min(node.childCount, 200)):
            child = node.getChildAtIndex(i)
            if child is not None and child.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL):
                names.append(child.name or "")
        shown = ", ".join(repr(n) for n in names[:8])
        more = " ..." if len(names) > 8 else ""
        out.append(f"{'  ' * (depth + 1)}({node.childCount} entries: {shown}{more})")
        return
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1, out, unnamed, everything)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default="Mirthel")
    parser.add_argument("--all", action="store_true", help="the hidden parts too")
    parser.add_argument("--wait", type=float, default=20, help="seconds to wait for the program")
    args = parser.parse_args()

    app = find_app(args.app, args.wait)
    if app is None:
        print(f"{args.app} is not on the accessibility bus", file=sys.stderr)
        return 2
    out, unnamed = [], []
    for window in app:
        walk(window, 0, out, unnamed, args.all)
    print("\n".join(out))
    if unnamed:
        print(f"\n{len(unnamed)} showing control(s) without a name:", *unnamed, sep="\n  ")
        return 1
    print("\nevery showing control has a name")
    return 0


if __name__ == "__main__":
    sys.exit(main())
