"""What a blind pupil hears from Orca: the help text on F1 and the about text on F2, the answer box's prompt and the
error text after a wrong answer, each spoken whole and not cut off afterwards. Orca runs with no speech service
(lancer_orca.sh): its debug log holds each text it would speak (SPEECH OUTPUT) and each interruption of its speech,
which a speech service obeys at once, with their times. A text counts as heard when it is spoken and no
interruption follows it before the test's next key. F1 and F2 are pressed on the real keyboard (xdotool), held as
a finger holds them: Orca reads the keys from the X server itself and interrupts its speech at each press."""
import datetime
import os
import re
import subprocess
import time

import pyatspi
from gi.repository import GLib

from lecture import attendre, echec, noeuds, patienter, programme, role, trouver, visible

JOURNAL = os.environ["ORCA_JOURNAL"]
LIGNE = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - ", re.M)
PAROLE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established'", re.S)
echecs = []


def journal():
    """Orca's log as (time, text) entries, a line and what follows it up to the next timed line."""
    with open(JOURNAL, encoding="utf-8", errors="replace") as f:
        texte = f.read()
    debuts = list(LIGNE.finditer(texte))
    entrees = []
    for i, d in enumerate(debuts):
        fin = debuts[i + 1].start() if i + 1 < len(debuts) else len(texte)
        entrees.append((datetime.datetime.strptime(d.group(1), "%H:%M:%S.%f").time(), texte[d.end():fin]))
    return entrees


def maintenant():
    return datetime.datetime.now().time()


def simple(texte):
    return " ".join(texte.split())


def paroles(depuis):
    """What Orca has spoken since that time, each with its time."""
    return [(t, simple(m.group(1))) for t, e in journal() if t >= depuis for m in [PAROLE.search(e)] if m]


def dit(depuis, morceau):
    return next((t for t, p in paroles(depuis) if morceau in p), None)


def entendu(quoi, texte, depuis, jusqua):
    """The text spoken whole between the two times, and Orca's speech not interrupted after it."""
    dite = dit(depuis, simple(texte))
    if dite is None or dite > jusqua:
        echecs.append(f"Orca never speaks {quoi} whole: {[p[:60] for t, p in paroles(depuis)]}")
        return
    coupures = [t for t, e in journal() if dite < t < jusqua and "Interrupting presentation" in e]
    if coupures:
        echecs.append(f"Orca speaks {quoi}, then interrupts itself at once ({coupures[0]}): the pupil hears none of it")


def calme():
    """Waits until Orca has had its say: its log still for half a second. A pupil listens before the next key, and
    Orca, slow on a busy machine, may still be reading the keys that the test typed faster than a pupil."""
    taille, depuis = -1, time.time()
    fin = time.time() + 30
    while time.time() < fin:
        t = os.path.getsize(JOURNAL)
        if t != taille:
            taille, depuis = t, time.time()
        elif time.time() - depuis >= 0.5:
            return
        patienter(0.05)
    echec("Orca never falls silent")


def appui(touche):
    """A key held as a finger holds it: down, a tenth of a second, up."""
    subprocess.run(["xdotool", "keydown", touche], check=True)
    time.sleep(0.12)
    subprocess.run(["xdotool", "keyup", touche], check=True)


def touche(nom):
    subprocess.run(["xdotool", "key", nom], check=True)


def boite(genre, titre):
    """The box of that role and title, once it is on view and has the keyboard."""
    def active():
        app = programme()
        n = next((n for n in (app or []) if n is not None and role(n) == genre and n.name == titre), None)
        return n if n is not None and n.getState().contains(pyatspi.STATE_ACTIVE) else None
    return attendre(active, f'the {genre} "{titre}"')


def texte_de(b):
    return "\n".join(n.name for n in noeuds(b) if role(n) == "label" and n.name)


def fermee(genre, titre):
    attendre(lambda: trouver(genre, titre) is None, f'the {genre} "{titre}" to close', 20)


app = attendre(programme, "the program on the accessibility bus", 20)
attendre(lambda: any(n is not None and role(n) == "frame" and n.getState().contains(pyatspi.STATE_ACTIVE)
                     for n in programme()), "the window to become active")
# Orca presents the window as it becomes active: its title, then the button that has the focus.
attendre(lambda: dit(datetime.time(0), "Démarrer") or dit(datetime.time(0), "La Pesarine 2.1"),
         "Orca to present the window", 30)

# The help and about boxes, opened from the keyboard.
for cle, titre in [("F1", "La Pesarine: Aide"), ("F2", "La Pesarine: A propos")]:
    calme()
    avant = maintenant()
    appui(cle)
    b = boite("alert", titre)
    texte = texte_de(b)
    # Orca speaks the box, then its button: all that the box brings is heard by then.
    attendre(lambda: (t := dit(avant, "OK")) and any(simple(texte.split("\n")[0]) in p for s, p in paroles(avant)
                                                     if s <= t), f"Orca to present the box {titre}", 30)
    patienter(1)  # what else the box brings, an interruption included
    entendu(f'the text of "{titre}"', texte, avant, maintenant())
    touche("Return")
    fermee("alert", titre)

# A weighing to its end, the weights pressed as a screen reader presses them, the heaviest first, each taken off
# again when it is too much; then the answer box.
titre_reponse = "La balance est équilibrée, BRAVO!"
message = next(n for n in noeuds(programme()) if n.name == "Message de la Pesarine")


def boutons(nom):
    try:
        return [n for n in noeuds(programme()) if role(n) == "push button" and n.name == nom and visible(n)]
    except GLib.GError:
        return []  # a node that went away under the reading


def bouger(nom):
    """Presses the weight of that name and place, and gives the verdict once it has moved."""
    avant = len(boutons(nom))
    if not avant:
        echec(f'no weight "{nom}" to press')
    action = boutons(nom)[0].queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
    attendre(lambda: len(boutons(nom)) < avant or trouver("dialog", titre_reponse), f'"{nom}" to move')
    return "équilibrée" if trouver("dialog", titre_reponse) else message.queryText().getText(0, -1)


n = attendre(lambda: trouver("push button", "Démarrer"), '"Démarrer"')
n.queryAction().doAction(0)
attendre(lambda: trouver("push button", "Démarrer") is None, '"Démarrer" to start the weighing')
masses = [(500, "500 grammes"), (200, "200 grammes"), (100, "100 grammes"), (100, "100 grammes"), (50, "50 grammes"),
          (20, "20 grammes"), (10, "10 grammes"), (10, "10 grammes"), (5, "5 grammes"), (2, "2 grammes"),
          (2, "2 grammes"), (1, "1 gramme")]
avant = maintenant()
posee = 0
for masse, nom in masses:
    verdict = bouger(f"{nom}, dans la boîte")
    posee += masse
    if "équilibrée" in verdict:
        break
    if "trop" in verdict:
        bouger(f"{nom}, sur le plateau")
        posee -= masse
reponse = boite("dialog", titre_reponse)
champ = next(n for n in noeuds(reponse) if role(n) == "text")
invite = champ.name
attendre(lambda: dit(avant, simple(invite)), "Orca to speak the answer box's prompt", 30)
patienter(1)  # what else the box brings, an interruption included
entendu("the answer box's prompt", invite, avant, maintenant())

# A wrong answer, written in the field as a screen reader can, then given with Return: the error box.
champ.queryEditableText().setTextContents(str(posee + 1))
avant = maintenant()
appui("Return")
erreur = boite("alert", "Erreur:")
texte = texte_de(erreur)
attendre(lambda: (t := dit(avant, "OK")) and dit(avant, simple(texte)), "Orca to present the error box", 30)
patienter(1)
entendu("the error text", texte, avant, maintenant())
touche("Return")
fermee("alert", "Erreur:")

for e in echecs:
    print("FAILED:", e)
print("Orca heard the boxes whole" if not echecs else f"{len(echecs)} failure(s)")
raise SystemExit(1 if echecs else 0)
