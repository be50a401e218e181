"""Reads the teacher's window over AT-SPI as a screen reader does: the class table's cells, with a pupil's figures
and the pupil who has not played yet, and the plot's text alternative with the yield of each series."""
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


def attendre(condition, quoi, secondes=15):
    fin = time.time() + secondes
    while time.time() < fin:
        resultat = condition()
        if resultat:
            return resultat
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)
    echec(f"waited {secondes} s for {quoi}")


def programme():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "La Pesarine" and app.childCount > 0:
            return app
    return None


def table_classe():
    app = programme()
    if app is None:
        return None
    for n in noeuds(app):
        if role(n) == "table" and n.name == "Élèves de la classe" and n.childCount > 0:
            return n
    return None


def texte(cellule):
    if cellule.name:
        return cellule.name
    if "Text" in cellule.get_interfaces():
        t = cellule.queryText()
        return t.getText(0, t.characterCount)
    return ""


table = attendre(table_classe, "the class table with its cells")
tab = table.queryTable()
lignes = attendre(lambda: tab.nRows >= 2 and tab.nRows, "the pupils' rows")
entetes = [tab.getColumnDescription(c) or texte(tab.getColumnHeader(c) or table) for c in range(tab.nColumns)]
cellules = [[texte(tab.getAccessibleAt(r, c)) for c in range(tab.nColumns)] for r in range(tab.nRows)]
print("headers:", entetes)
for ligne in cellules:
    print("row:", ligne)
zoe = next((l for l in cellules if l and l[0] == "Zoé"), None)
if zoe is None or zoe[1:5] != ["2", "3", "1", "75\xa0%"]:
    echec(f"Zoé's row reads {zoe}: expected 2 series, 3 right, 1 wrong, 75 %")
tom = next((l for l in cellules if l and l[0] == "Tom"), None)
if tom is None:
    tom = next((l for l in cellules if l and l[0].startswith("Tom")), None)
if tom is None or "pas encore joué" not in " ".join(tom):
    echec(f"Tom's row reads {tom}: a pupil who never played must say so")

# The plot of the pupil chosen in the table.
tab.addRowSelection([l[0] for l in cellules].index("Zoé"))
graphique = attendre(lambda: next((n for n in noeuds(programme()) if n.name.startswith(
    "Graphique du rendement et des erreurs de Zoé")), None), "Zoé's plot")
description = graphique.description
print("plot:", graphique.name, "|", description)
if "Rendement par série" not in description or "Erreurs par série" not in description:
    echec(f"the plot's text alternative says: {description!r}")
print("the table's cells and the plot's text are read")
