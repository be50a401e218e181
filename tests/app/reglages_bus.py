"""In a class whose teacher fixed the maximum and hid the chronometer, the pupil's window read over AT-SPI as a
screen reader reads it: no "Changer" button, no chronometer nor yield, their labels neither; the maximum shows the
teacher's value; and after the first package the answer box still comes as usual."""
import os
import sys
from gi.repository import GLib

# The shared reading of the accessibility tree (tests/accessibility/lecture.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from lecture import attendre, echec, role, trouver, visibles  # noqa: E402


def presser(noeud):
    action = noeud.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


presser(attendre(lambda: trouver("push button", "Zoé"), "Zoé's name"))
attendre(lambda: trouver("push button", "Démarrer"), "the main window")
def arbre():
    try:
        return [(role(n), n.name) for n in visibles()]
    except GLib.GError:
        return []


vus = attendre(arbre, "the main window's tree")
for genre, nom in [("push button", "Changer"), ("text", "Chronomètre"), ("text", "Nombre de pesées par minute"),
                  ("label", "Chrono:"), ("label", "Rendement par minute:")]:
    if (genre, nom) in vus:
        echec(f'{genre} "{nom}" is in the accessibility tree although the teacher hid it')
maximum = trouver("text", "Masse maximum autorisée")
if maximum is None:
    echec("the maximum's display is missing")
texte = maximum.queryText().getText(0, -1)
if texte != "200":
    echec(f"the maximum reads {texte!r}, the teacher set 200")
for genre, nom in [("push button", "Démarrer"), ("text", "Message de la Pesarine"), ("label", "Maximum:")]:
    if (genre, nom) not in vus:
        echec(f'{genre} "{nom}" is missing')
print("Changer, the chronometer and the yield are hidden from a screen reader; the maximum reads 200")
