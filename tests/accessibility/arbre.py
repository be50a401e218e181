"""Reads the program over AT-SPI as a screen reader does, presses its controls, and checks what a
blind pupil is told: the names of the weights in the box and on the plate, no empty place to press,
no internal control name, the labels of the displays and their whole values, the verdict after a move
(a message of a status bar, which a screen reader speaks without its role), the help box's text, the
answer field named by its prompt and the Stop button by its name.

It never pauses for a set time: after each action it waits for what the action must bring, an event of the bus or
a state of the tree, up to a deadline that only a fault reaches."""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

echecs = []


def verifier(condition, message):
    if not condition:
        echecs.append(message)


def noeuds(racine):
    yield racine
    for enfant in racine:
        if enfant is not None:
            yield from noeuds(enfant)


def programme():
    fin = time.time() + 15
    while time.time() < fin:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "La Pesarine" and app.childCount > 0:
                return app
        time.sleep(0.1)
    sys.exit("FAILED: the program does not appear on the accessibility bus")


def pressables(app):
    """The nodes that offer to be pressed and are on view."""
    vus = []
    for n in noeuds(app):
        if "Action" not in n.get_interfaces():
            continue
        action = n.queryAction()
        if any(action.getName(i) == "Press" for i in range(action.nActions)) \
                and n.getState().contains(pyatspi.STATE_SHOWING):
            vus.append(n)
    return vus


def presser(app, nom):
    for n in pressables(app):
        if n.name == nom:
            action = n.queryAction()
            action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
            return True
    echecs.append(f"nothing to press named \"{nom}\"")
    return False


def evenements():
    """Hands the events that have come from the bus to their listeners."""
    contexte = GLib.MainContext.default()
    while contexte.pending():
        contexte.iteration(False)


def attendre_que(condition, secondes=10):
    """Takes the bus's events until condition() gives something true, which it returns, or until the deadline."""
    fin = time.time() + secondes
    while True:
        evenements()
        valeur = condition()
        if valeur or time.time() >= fin:
            return valeur
        time.sleep(0.01)


def touche(nom):
    """A key of the real keyboard, to the window that has it (xdotool)."""
    subprocess.run(["xdotool", "key", nom], check=True)


def fenetre(app, role, nom):
    """The window of that role and name on view, or None."""
    for n in app:
        if n is not None and n.getRoleName() == role and n.name == nom and n.getState().contains(pyatspi.STATE_SHOWING):
            return n
    return None


def fenetre_active(app, role, nom):
    """The window once it is on view and has the keyboard, or None at the deadline."""
    return attendre_que(lambda: (f := fenetre(app, role, nom)) and f.getState().contains(pyatspi.STATE_ACTIVE) and f)


app = programme()

# The help box: F1 opens it, and its whole text is there for the screen reader to speak.
# No window manager runs here: the window is given the keyboard as a desktop would.
subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^La Pesarine  ", "windowfocus", "--sync"],
               check=True, timeout=10)
verifier(attendre_que(lambda: any(n is not None and n.getRoleName() == "frame"
                                  and n.getState().contains(pyatspi.STATE_ACTIVE) for n in app)),
         "the window does not become active")
touche("F1")
aide = fenetre_active(app, "alert", "La Pesarine: Aide")
if aide is None:
    echecs.append("F1 opens no help box")
else:
    textes = [n.name for n in noeuds(aide) if n.getRoleName() == "label"] + [aide.description or ""]
    verifier(any("Mode d'emploi" in t and "Cliquer sur le bouton Stop pour arrêter le chronomètre" in t
                 and "Déplacer la boîte de dialogue" in t and "Au clavier: Entrée sur le bouton Démarrer" in t
                 for t in textes),
             f"the help box does not offer its text: {textes}")
    touche("Return")
    verifier(attendre_que(lambda: fenetre(app, "alert", "La Pesarine: Aide") is None), "Return leaves the help box open")
noms_internes = re.compile(r"^(Command[12]|maxi|Text[12]|pesees|Err|tempo|rend|Image[123]|Shape1|Label[1-8]|"
                           r"trop|manque|equilibre|mini|(boite|baim|Picture2)\(\d+\))$")
masses = ["500 grammes", "200 grammes", "100 grammes", "100 grammes", "50 grammes", "20 grammes", "10 grammes",
          "10 grammes", "5 grammes", "2 grammes", "2 grammes", "1 gramme"]

# At rest the plate is empty: nothing on it may be offered to press.
au_repos = [n.name for n in pressables(app)]
verifier(not any("plateau" in nom or not nom.strip() for nom in au_repos),
         f"at rest, empty places can be pressed: {au_repos}")

annonces = []


def noter(evenement):
    try:
        if evenement.source.getRoleName() == "notification" and evenement.detail1 == 1:
            annonces.append(evenement.source.name)
    except GLib.GError:
        pass  # an object of a box that has closed meanwhile


# Qt 6.8 and later tell the verdict as an announcement of its text; earlier, as a notification that appears.
def noter_annonce(evenement):
    annonces.append(str(evenement.any_data))


pyatspi.Registry.registerEventListener(noter, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(noter_annonce, "object:announcement")

message = next((n for n in noeuds(app) if n.name == "Message de la Pesarine"), None)
verifier(message is not None, "no message line")


def message_lu():
    return message.queryText().getText(0, -1) if message else ""


def boite_lue():
    return sorted(n.name for n in pressables(app) if n.name.endswith(", dans la boîte"))


def bouger(nom):
    """Presses a weight, as a screen reader does, and waits for the verdict that the move announces. Once the
    message line is read back from the program, every event it sent before is in: a verdict told twice is there."""
    annonces.clear()
    if not presser(app, nom):
        return None
    if not attendre_que(lambda: annonces, 5):
        echecs.append(f"no verdict is announced after pressing \"{nom}\"")
    texte = message_lu()
    evenements()
    return texte


verdicts = {"Il y a trop de poids.", "Il manque du poids.", "La balance est équilibrée."}
titre_reponse = "La balance est équilibrée, BRAVO!"

# The weighing is on once "Démarrer" has gone.
presser(app, "Démarrer")
verifier(attendre_que(lambda: all(n.name != "Démarrer" for n in pressables(app))), "\"Démarrer\" does not start")
boite = boite_lue()
verifier(boite == sorted(m + ", dans la boîte" for m in masses), f"the box reads: {boite}")

# The first move puts the 500 g on the plate. A package of 500 g would balance it at once and open the answer
# box: the box is answered and the next weighing, with another package, starts instead.
reussies = 0
for essai in range(5):
    texte = bouger("500 grammes, dans la boîte")
    if texte != "La balance est équilibrée.":
        break
    if fenetre_active(app, "dialog", titre_reponse) is None:
        echecs.append("the scale balances, and no answer box has the keyboard")
        break
    subprocess.run(["xdotool", "type", "500"], check=True)
    touche("Return")
    reussies += 1
    verifier(attendre_que(lambda: any(n.name == "Continuer" for n in pressables(app))),
             "the right answer does not offer \"Continuer\"")
    presser(app, "Continuer")
    verifier(attendre_que(lambda: "500 grammes, dans la boîte" in boite_lue()),
             "\"Continuer\" does not start the next weighing")
noms = [n.name for n in pressables(app)]
verifier("500 grammes, sur le plateau" in noms, f"the weight put down is not read on the plate: {noms}")
verifier("500 grammes, dans la boîte" not in noms, "the empty place of the weight put down can still be pressed")
verifier(not any(not nom.strip() for nom in noms), "a nameless node can be pressed")
verifier(texte in verdicts, f"the message line reads {texte!r}")
verifier(annonces == [texte], f"the verdict announced after the move: {annonces}, the line reads {texte!r}")

# A second move with the same verdict is told again, whatever package was drawn: onto too much weight, one more
# weight; from too little, the weight taken off again.
if texte == "Il y a trop de poids.":
    encore, ensuite = "200 grammes, dans la boîte", "500 grammes, sur le plateau"
else:
    encore, ensuite = "500 grammes, sur le plateau", None
bouger(encore)
verifier(annonces == [texte], f"the same verdict is not told again: {annonces}, after {texte!r}")

if ensuite:
    bouger(ensuite)

for n in noeuds(app):
    verifier(not noms_internes.match(n.description or ""), f"internal description: {n.description!r}")
    verifier(not noms_internes.match(n.name or ""), f"internal name: {n.name!r}")

# The counters are read with their labels: each display is related to the label beside it.
def etiquettes(n):
    return [r.getTarget(i).name for r in n.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(r.getNTargets())]


champs = [n for n in noeuds(app) if n.getRoleName() == "text"]
for etiquette in ["Pesées réussies:", "Erreurs de calcul:", "Chrono:", "Rendement par minute:", "Maximum:"]:
    lies = [n for n in champs if etiquette in etiquettes(n)]
    verifier(len(lies) == 1, f"\"{etiquette}\" labels no display")

# The displays give their whole value, the last character too ("0" of a counter is not nothing).
for nom, attendu in [("Nombre de pesées réussies dans cette série", str(reussies)), ("Nombre d'erreurs de calcul", "0"),
                     ("Masse maximum autorisée", "1000")]:
    n = next((c for c in champs if c.name == nom), None)
    if n is None:
        echecs.append(f"no display named \"{nom}\"")
        continue
    texte = n.queryText()
    # A screen reader asks for the line at the caret, or at the last character when the caret ends the text.
    for position, unite in [(p, u) for p in {0, len(attendu) - 1}
                            for u in (pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END)]:
        ligne = texte.getTextAtOffset(position, unite)
        verifier((ligne[0], ligne[1], ligne[2]) == (attendu, 0, len(attendu))
                 and texte.getText(ligne[1], ligne[2]) == attendu,
                 f"the line of \"{nom}\" reads {tuple(ligne)!r}, not {attendu!r} from 0 to {len(attendu)}")
    verifier(not n.getState().contains(pyatspi.STATE_EDITABLE), f"\"{nom}\" presents itself as editable")

# The verdicts are messages of a status bar.
notification = next((n for n in noeuds(app) if n.getRoleName() == "notification"), None)
verifier(notification is not None and notification.parent.getRoleName() == "status bar",
         "the verdict is not the message of a status bar")

# The Stop button is called Stop, its tooltip describes it.
stop = [n for n in noeuds(app) if (n.description or "").startswith("Cliquer ici pour arrêter le chronomètre")]
verifier([n.name for n in stop] == ["Stop"], f"the Stop button is named {[n.name for n in stop]}")

# A weighing to its end: the box's weights in turn, the heaviest first, each taken off again when it is too
# much; then the answer box, whose field is named by the prompt.
invite = "Tu as réussi à équilibrer la balance, Bravo ! Calcule et tape la masse du paquet en grammes:"
reponse = None
for n in pressables(app):
    if n.name.endswith(", sur le plateau"):
        bouger(n.name)
for m in masses:
    nom = f"{m}, dans la boîte"
    verdict = bouger(nom)
    if verdict is None:
        echecs.append(f"the weighing stops at the message {message_lu()!r}")
        break
    if verdict == "La balance est équilibrée.":
        reponse = fenetre_active(app, "dialog", titre_reponse)
        break
    if verdict == "Il y a trop de poids.":
        bouger(f"{m}, sur le plateau")
if reponse is None:
    echecs.append("the scale does not balance, or the answer box does not open")
else:
    champ = next((n for n in noeuds(reponse) if n.getRoleName() == "text"), None)
    verifier(champ is not None and champ.name == invite, f"the answer field is named {champ and champ.name!r}")

for e in echecs:
    print("FAILED:", e, file=sys.stderr)
print("accessible tree checked" if not echecs else f"{len(echecs)} failure(s)")
sys.exit(1 if echecs else 0)
