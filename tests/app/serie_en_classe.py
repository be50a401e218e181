"""A pupil of a class plays a series with the mouse, on a real X server, as the program's accessibility tree shows
it: picks their name, balances two packages by putting weights on and taking back those that tip the scale, answers
the first one wrongly once, quits; then the class folder's CSV files are read as a spreadsheet reads them (Python's
csv module, ';', UTF-8 with its byte order mark) and must hold exactly those answers."""
import csv
import glob
import os
import subprocess
import sys
from gi.repository import GLib

# The shared reading of the accessibility tree (tests/accessibility/lecture.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from lecture import attendre, cliquer, cliquer_sur, echec, noeuds, patienter, programme, role, trouver, visible  # noqa: E402


DOSSIER = os.environ["PESARINE_CLASSE"]
ELEVE = "Zoé"
MASSES = [500, 200, 100, 100, 50, 20, 10, 10, 5, 2, 2, 1]


def verdict():
    n = trouver("image", "Balance : il y a trop de poids.") or trouver("image", "Balance : il manque du poids.") \
        or trouver("image", "Balance : la balance est équilibrée.")
    return n.name if n else ""


def boite_reponse():
    return trouver("dialog", "La balance est équilibrée, BRAVO!")


def sur_plateau(nom):
    app = programme()
    try:
        return sum(1 for n in noeuds(app) if role(n) == "push button" and n.name == nom and visible(n)) if app else 0
    except GLib.GError:
        return 0


def peser():
    """Puts the weights on from the heaviest, taking back each one that tips the scale, as a pupil does; returns the
    masses left on the plate once the scale is level and the answer box open."""
    poses = []
    for i, masse in enumerate(MASSES):
        unite = "gramme" if i == len(MASSES) - 1 else "grammes"
        plateau = f"{masse} {unite}, sur le plateau"
        avant = sur_plateau(plateau)
        cliquer_sur("push button", f"{masse} {unite}, dans la boîte")
        # The move, the verdict and the answer box come from one handler: once the weight shows on the plate, the
        # verdict is the new one.
        attendre(lambda: sur_plateau(plateau) > avant, f"{masse} g on the plate")
        if verdict() == "Balance : la balance est équilibrée.":
            poses.append(masse)
            attendre(boite_reponse, "the answer box")
            return poses
        if verdict() == "Balance : il y a trop de poids.":
            cliquer_sur("push button", plateau)
            attendre(lambda: sur_plateau(plateau) == avant, f"{masse} g taken back")
        else:
            poses.append(masse)
    echec("the scale never balanced")


def repondre(texte):
    attendre(boite_reponse, "the answer box")
    patienter(0.3)
    subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "30", texte], check=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    attendre(lambda: not boite_reponse(), "the answer box to close")


def lire_csv():
    lignes = []
    for fichier in sorted(glob.glob(os.path.join(DOSSIER, "resultats", "**", "*.csv"), recursive=True)):
        with open(fichier, newline="", encoding="utf-8-sig") as f:
            lecteur = csv.reader(f, delimiter=";")
            entete = next(lecteur)
            if entete != ["élève", "série", "pesée", "masse du paquet (g)", "poids sur le plateau", "réponse",
                          "résultat", "secondes", "code"]:
                echec(f"{fichier}: header {entete}")
            lignes.extend(lecteur)
    return lignes


attendre(programme, "the program on the accessibility bus", 20)
cliquer_sur("push button", ELEVE)
cliquer_sur("push button", "Démarrer")

attendus = []
for pesee in (1, 2):
    poses = peser()
    masse = sum(poses)
    plateau = "+".join(str(m) for m in sorted(poses, reverse=True))
    if pesee == 1:
        repondre(str(masse + 10))
        alerte = attendre(lambda: trouver("alert", "Erreur:"), "the error box")
        for n in noeuds(alerte):
            if role(n) == "push button" and n.name == "OK":
                cliquer(n)
        attendus.append((pesee, masse, plateau, str(masse + 10), "faux"))
    repondre(str(masse))
    attendus.append((pesee, masse, plateau, str(masse), "juste"))
    if pesee == 1:
        cliquer_sur("push button", "Continuer")

# The menu's last command, clicked as a pupil would.
cliquer_sur("menu item", "Menu ")
cliquer_sur("menu item", "Quitter")
attendre(lambda: programme() is None, "the program to end")

lignes = attendre(lambda: len(lire_csv()) >= len(attendus) and lire_csv(), "the rows in the class folder")
if len(lignes) != len(attendus):
    echec(f"{len(lignes)} rows, expected {len(attendus)}: {lignes}")
series = {ligne[1] for ligne in lignes}
if len(series) != 1:
    echec(f"one series expected, read {series}")
for ligne, (pesee, masse, plateau, reponse, resultat) in zip(lignes, attendus):
    attendu = [ELEVE, ligne[1], str(pesee), str(masse), plateau, reponse, resultat]
    if ligne[:7] != attendu or not ligne[7].isdigit():
        echec(f"row {ligne}, expected {attendu} and whole seconds")
print(f"{len(lignes)} rows read back as written: {lignes}")
