"""What the class tests' scripts share to read the program over AT-SPI: its nodes, their roles, waiting for a
condition with a deadline, finding a node on view and clicking it through the X server."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# Roles by their constant: the names AT-SPI gives them changed ("push button" is "button" in newer at-spi2-core).
ROLES = {pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_MENU_ITEM: "menu item", pyatspi.ROLE_IMAGE: "image",
         pyatspi.ROLE_DIALOG: "dialog", pyatspi.ROLE_ALERT: "alert", pyatspi.ROLE_TEXT: "text",
         pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_TABLE: "table"}


def role(n):
    return ROLES.get(n.getRole(), n.getRoleName())


def echec(message):
    sys.exit(f"FAILED: {message}")


def noeuds(racine):
    yield racine
    for enfant in racine:
        if enfant is not None:
            yield from noeuds(enfant)


def patienter(secondes):
    fin = time.time() + secondes
    while time.time() < fin:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.01)


def attendre(condition, quoi, secondes=15):
    """The condition's first true value, looked at again until the deadline, which only a fault reaches."""
    fin = time.time() + secondes
    while time.time() < fin:
        resultat = condition()
        if resultat:
            return resultat
        patienter(0.05)
    echec(f"waited {secondes} s for {quoi}")


def programme():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "La Pesarine" and app.childCount > 0:
            return app
    return None


def visible(n):
    return n.getState().contains(pyatspi.STATE_SHOWING)


def visibles():
    """The program's nodes on view; none while a window is going away under the reading (its nodes vanish)."""
    app = programme()
    if app is None:
        return []
    try:
        return [n for n in noeuds(app) if visible(n)]
    except GLib.GError:
        return []


def trouver(genre, nom):
    """The node on view of that role and name; none while a window is going away under the reading."""
    try:
        return next((n for n in visibles() if role(n) == genre and n.name == nom), None)
    except GLib.GError:
        return None


def cliquer(noeud):
    """A real click of the left button at the middle of the control, through the X server."""
    x, y, largeur, hauteur = noeud.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + largeur // 2), str(y + hauteur // 2), "click", "1"], check=True)


def cliquer_sur(genre, nom):
    cliquer(attendre(lambda: trouver(genre, nom), f'{genre} "{nom}"'))
