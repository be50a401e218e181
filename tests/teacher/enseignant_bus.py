"""Reads the teacher's window over AT-SPI as a screen reader does: the class table's cells, with a pupil's figures
and the pupil who has not played yet, and the plot's text alternative with the yield of each series."""
import os
import sys

# The shared reading of the accessibility tree (tests/accessibility/lecture.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from lecture import attendre, echec, noeuds, programme, role  # noqa: E402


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
