#!/usr/bin/python3
"""Quillarn Chat as a screen reader user meets it, through the desktop's
accessibility bus: no mouse, only the actions the bus offers and synthesised
key presses.

Starts the program on a fresh home against the stand-in engine without
speakers, then: agrees to the terms if asked, sets up a speaker in the
first-run set-up (name, device, input, Save & start), passes the welcome card,
reads the main screen's own texts (the clock as it moves on, the connection
word, the header of a group it makes by the keys), opens the settings drawer,
goes to every page and tab, and on the system page
changes a segment choice and a switch, by their actions and by the keys. The
stand-in's request log tells what the program asked of the engine.

Run it through rondgang.sh, which gives it a display and a session bus.
Prints one line a step; exits 1 when a step failed.
"""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
POORT = 8765
ENGINE = f"http://127.0.0.1:{POORT}"

fouten = []


def meld(tekst):
    print(tekst, flush=True)


def goed(tekst):
    meld("ok    " + tekst)


def fout(tekst):
    fouten.append(tekst)
    meld("FAIL  " + tekst)


def wacht(voorwaarde, seconden=10.0, stap=0.1):
    eind = time.monotonic() + seconden
    while True:
        try:
            uit = voorwaarde()
        except Exception:  # the tree changes under us; ask again
            uit = None
        if uit:
            return uit
        if time.monotonic() > eind:
            return uit
        time.sleep(stap)


# ---------------------------------------------------------------- the engine

def verzoeken():
    with urllib.request.urlopen(ENGINE + "/_sim/log", timeout=5) as r:
        return json.load(r).get("requests", [])


def wis_verzoeken():
    req = urllib.request.Request(ENGINE + "/_sim/log", method="DELETE")
    urllib.request.urlopen(req, timeout=5).read()


def posts(pad=None):
    uit = []
    for r in verzoeken():
        if r.get("method") == "POST" and (pad is None or r.get("path") == pad):
            uit.append(r)
    return uit


def body(r):
    try:
        return json.loads(r.get("body") or "{}")
    except ValueError:
        return {}


# ---------------------------------------------------------------- the tree

def rol(a):
    try:
        return a.getRoleName()
    except Exception:
        return "?"


def naam(a):
    try:
        return a.name or ""
    except Exception:
        return ""


def staat(a, s):
    try:
        return a.getState().contains(s)
    except Exception:
        return False


def beschrijf(a):
    return f"{rol(a)} '{naam(a)}'"


def boom(wortel, max_aantal=6000):
    """What shows, from wortel down, in reading order."""
    uit = []
    stapel = [wortel]
    while stapel and len(uit) < max_aantal:
        a = stapel.pop()
        if a is None:
            continue
        if a is not wortel and not staat(a, pyatspi.STATE_VISIBLE):
            continue
        uit.append(a)
        try:
            kinderen = [a.getChildAtIndex(i) for i in range(a.childCount)]
        except Exception:
            kinderen = []
        # The web view's document is read as text; its nodes are not controls of ours.
        if rol(a) == "document web":
            continue
        stapel.extend(reversed(kinderen))
    return uit


def programma(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def alles(app):
    uit = []
    for i in range(app.childCount):
        venster = app.getChildAtIndex(i)
        if venster is not None and staat(venster, pyatspi.STATE_VISIBLE):
            uit.extend(boom(venster))
    return uit


def vind(app, rollen, naam_is=None, voorwaarde=None):
    for a in alles(app):
        if rol(a) not in rollen:
            continue
        if naam_is is not None and naam(a) != naam_is:
            continue
        if voorwaarde and not voorwaarde(a):
            continue
        return a
    return None


def wacht_op(app, rollen, naam_is=None, seconden=15.0, voorwaarde=None):
    return wacht(lambda: vind(app, rollen, naam_is, voorwaarde), seconden, 0.25)


KNOP = {"push button", "toggle button", "check box", "radio button", "page tab", "combo box", "menu item",
        "link", "push button menu", "list item"}


def acties(a):
    try:
        act = a.queryAction()
    except NotImplementedError:
        return []
    return [act.getName(i) for i in range(act.nActions)]


def doe(a, *namen):
    """Does the first of the named actions the object offers; its name, or None."""
    try:
        act = a.queryAction()
    except NotImplementedError:
        return None
    beschikbaar = [act.getName(i) for i in range(act.nActions)]
    for gevraagd in namen:
        for i, n in enumerate(beschikbaar):
            if n.lower() == gevraagd.lower():
                act.doAction(i)
                return n
    return None


def druk(a):
    return doe(a, "Press", "click", "activate", "Toggle", "ShowMenu")


# ---------------------------------------------------------------- the keys

TOETSEN = {"Tab": 0xFF09, "ShiftTab": 0xFE20, "Return": 0xFF0D, "space": 0x20, "Down": 0xFF54,
           "Up": 0xFF52, "Left": 0xFF51, "Right": 0xFF53, "End": 0xFF57, "PageDown": 0xFF56, "Home": 0xFF50, "Escape": 0xFF1B}


def toets(n, ctrl=False):
    if ctrl:
        Atspi.generate_keyboard_event(Atspi.ModifierType.CONTROL, None, Atspi.KeySynthType.LOCKMODIFIERS)
    try:
        pyatspi.Registry.generateKeyboardEvent(TOETSEN[n], None, pyatspi.KEY_SYM)
    finally:
        if ctrl:
            Atspi.generate_keyboard_event(Atspi.ModifierType.CONTROL, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
    time.sleep(0.15)


def typ(tekst):
    pyatspi.Registry.generateKeyboardEvent(0, tekst, pyatspi.KEY_STRING)
    time.sleep(0.2)


def focus(a):
    try:
        return a.queryComponent().grabFocus()
    except Exception:
        return False


def gefocust(app):
    for a in alles(app):
        if staat(a, pyatspi.STATE_FOCUSED):
            return a
    return None


# ---------------------------------------------------------------- the screens

def voorwaarden(app):
    akkoord = vind(app, {"push button"}, "Agree")
    if not akkoord:
        return False
    # Read to the end by the keys: the document takes the focus, Ctrl+End goes to its end.
    doc = vind(app, {"label", "text", "document text", "document frame", "entry"},
               voorwaarde=lambda a: "Text" in pyatspi.listInterfaces(a) and "SetFocus" in acties(a))
    if not doc:
        fout("terms: no document to read")
        return True
    doe(doc, "SetFocus")
    if not wacht(lambda: staat(doc, pyatspi.STATE_FOCUSED), 5):
        fout(f"terms: {beschrijf(doc)} does not take the focus")
    toets("End", ctrl=True)
    # Page by page, as a reader without Ctrl would.
    for _ in range(80):
        if staat(akkoord, pyatspi.STATE_ENABLED):
            break
        toets("PageDown")
    if not wacht(lambda: staat(akkoord, pyatspi.STATE_ENABLED), 5):
        fout("terms: Agree stays off after reading to the end")
        return True
    druk(akkoord)
    goed("terms: read to the end and agreed")
    return True


def instellen(app):
    titel = vind(app, {"heading"}, "Set up Quillarn Chat")
    if not titel:
        return False
    goed(f"set-up: {beschrijf(titel)}")

    veld = wacht_op(app, {"entry", "text"}, "Name / track")
    if not veld:
        fout("set-up: no field named 'Name / track'")
        return True
    omschrijving = veld.description
    goed(f"set-up: {beschrijf(veld)}, described '{omschrijving}'")
    focus(veld)
    typ("Drums")
    tekst = wacht(lambda: "Drums" in veld.queryText().getText(0, -1), 5) and veld.queryText().getText(0, -1)
    if tekst:
        goed(f"set-up: typed the name, the field reads '{tekst}'")
    else:
        fout("set-up: the typed name did not arrive in the field")

    for kolom in ("Device", "Channel"):
        keuze = wacht_op(app, {"combo box"}, kolom,
                         voorwaarde=lambda a: staat(a, pyatspi.STATE_ENABLED), seconden=10)
        if not keuze:
            fout(f"set-up: no working combo box named '{kolom}'")
            continue
        voor = keuze.queryText().getText(0, -1) if "Text" in pyatspi.listInterfaces(keuze) else ""
        gedaan = doe(keuze, "ShowMenu", "Press")
        lijst = wacht(lambda: [a for a in alles(app) if rol(a) == "list item"], 5)
        if not gedaan or not lijst:
            fout(f"set-up: {kolom}: its action {acties(keuze)} opened no list")
            continue
        goed(f"set-up: {kolom} opened by '{gedaan}': " + ", ".join(naam(a) for a in lijst[:6]))
        if len(lijst) < 2:
            # Nothing else to choose: the list closes and the one choice is what it reads.
            enige = naam(lijst[0])
            toets("Escape")
            wacht(lambda: not [a for a in alles(app) if rol(a) == "list item"], 5)
            goed(f"set-up: {kolom} has one choice and reads '{enige}'") if _waarde(keuze) == enige else fout(
                f"set-up: {kolom} reads '{_waarde(keuze)}', not its one choice '{enige}'")
            continue
        # The list reads the keys: down to the next choice, Return takes it.
        toets("Down")
        toets("Return")
        if wacht(lambda: not [a for a in alles(app) if rol(a) == "list item"], 5) is None:
            fout(f"set-up: {kolom}: the list stayed open")
        na = wacht(lambda: _waarde(keuze) != voor and _waarde(keuze), 5)
        goed(f"set-up: {kolom} now reads '{_waarde(keuze)}'") if na else fout(
            f"set-up: {kolom}: the choice did not change what it reads ('{_waarde(keuze)}')")

    opslaan = wacht_op(app, {"push button"}, "Save & start",
                       voorwaarde=lambda a: staat(a, pyatspi.STATE_ENABLED))
    if not opslaan:
        fout("set-up: no working 'Save & start'")
        return True
    wis_verzoeken()
    druk(opslaan)
    configs = wacht(lambda: posts("/configure"), 10)
    if not configs:
        fout("set-up: Save & start sent no /configure")
        return True
    sprekers = body(configs[0]).get("speakers", [])
    goed(f"set-up: Save & start sent /configure with {json.dumps(sprekers)}")
    if not any(s.get("name") == "Drums" and s.get("device_index") is not None for s in sprekers):
        fout("set-up: the speaker went out without its name or device")
    if not wacht(lambda: not vind(app, {"heading"}, "Set up Quillarn Chat"), 15):
        fout("set-up: the screen stayed up after Save & start")
    return True


def _waarde(a):
    try:
        if "Text" in pyatspi.listInterfaces(a):
            t = a.queryText().getText(0, -1)
            if t:
                return t
    except Exception:
        pass
    try:
        return a.get_text(0, -1)
    except Exception:
        pass
    return naam(a) + " / " + (a.description or "")


def welkom(app):
    overslaan = vind(app, {"push button"}, "Skip")
    kaart = vind(app, {"heading"}, "Welcome to Quillarn Chat")
    if not (overslaan and kaart):
        return False
    if vind(app, {"push button"}, "Settings"):
        fout("welcome card: the main screen's Settings button is in the tree behind it")
    druk(overslaan)
    goed("welcome card: skipped")
    wacht(lambda: not vind(app, {"heading"}, "Welcome to Quillarn Chat"), 10)
    return True


def hoofdscherm(app):
    """The texts the main screen paints itself, read as a screen reader reads
    them: the clock, the engine's connection word, and a group's name as it
    was typed, though the sidebar paints it in capitals."""
    if not wacht(lambda: not vind(app, {"heading"}, "Welcome to Quillarn Chat"), 10):
        fout("main screen: the welcome card stays in the tree")
    klok = wacht_op(app, {"label"}, voorwaarde=lambda a: re.fullmatch(r"\d\d:\d\d:\d\d", naam(a)), seconden=10)
    if not klok:
        fout("main screen: no clock to read (a text reading HH:MM:SS)")
    else:
        eerst = naam(klok)
        later = wacht(lambda: naam(klok) != eerst and naam(klok), 5)
        if later:
            goed(f"main screen: the clock reads '{eerst}', then '{later}'")
        else:
            fout(f"main screen: the clock reads '{eerst}' and does not move on")
    woorden = {"Connecting…", "Connected", "Disconnected"}
    woord = wacht_op(app, {"label"}, "Connected", seconden=15) or vind(
        app, {"label"}, voorwaarde=lambda a: naam(a) in woorden)
    if woord and naam(woord) == "Connected":
        goed(f"main screen: the connection reads {beschrijf(woord)}")
    else:
        fout(f"main screen: no connection word reading 'Connected' ({beschrijf(woord) if woord else 'none'})")

    # A group made by the keys; its header is painted in capitals and reads as typed.
    knop = vind(app, {"push button"}, "Group")
    if not knop:
        fout("main screen: no button named 'Group'")
        return
    druk(knop)
    veld = wacht_op(app, {"entry", "text"}, "Group name…", seconden=5)
    if not veld:
        fout("main screen: 'Group' opened no field named 'Group name…'")
        return
    focus(veld)
    typ("Cast")
    toets("Return")
    kop = wacht_op(app, {"push button", "toggle button"}, "Cast", seconden=5)
    if kop:
        goed(f"main screen: the new group's header reads {beschrijf(kop)}")
    else:
        koppen = [beschrijf(a) for a in alles(app) if "cast" in naam(a).lower()]
        fout(f"main screen: no group header named 'Cast' ({'; '.join(koppen) or 'none'})")


def lade(app):
    tandwiel = wacht_op(app, {"push button"}, "Settings", seconden=30)
    if not tandwiel:
        fout("main screen: no button named 'Settings'")
        return
    knoppen = [a for a in alles(app) if rol(a) in KNOP]
    naamloos = [beschrijf(a) for a in knoppen if not naam(a).strip()]
    goed(f"main screen: {len(knoppen)} controls, {len(naamloos)} without a name")
    for n in naamloos:
        fout(f"main screen: unnamed {n}")

    druk(tandwiel)
    tabs = wacht(lambda: [a for a in alles(app) if rol(a) == "page tab"], 10)
    if not tabs:
        fout("drawer: no page tabs after pressing Settings")
        return
    goed(f"drawer: open, {len(tabs)} page tabs: " + ", ".join(naam(t) for t in tabs))

    gezien = set()
    for i in range(64):
        tabs = [a for a in alles(app) if rol(a) == "page tab"]
        nog = [t for t in tabs if naam(t) not in gezien]
        if not nog:
            break
        tab = nog[0]
        gezien.add(naam(tab))
        gedaan = druk(tab)
        if not wacht(lambda: staat(tab, pyatspi.STATE_CHECKED) or staat(tab, pyatspi.STATE_SELECTED), 5):
            fout(f"drawer: '{naam(tab)}': action '{gedaan}' of {acties(tab)} did not open it")
            continue
        bediening = [a for a in alles(app) if rol(a) in KNOP | {"entry", "slider", "spin button"}]
        naamloos = [beschrijf(a) for a in bediening if not naam(a).strip()]
        goed(f"drawer: '{naam(tab)}' open by '{gedaan}', {len(bediening)} controls, {len(naamloos)} unnamed")
        for n in naamloos:
            fout(f"drawer '{naam(tab)}': unnamed {n}")
        keuzelijsten(f"drawer '{naam(tab)}'", bediening)

    systeem = vind(app, {"page tab"}, "System")
    if not systeem:
        fout("drawer: no page tab 'System'")
        return
    druk(systeem)
    wacht(lambda: staat(systeem, pyatspi.STATE_CHECKED), 5)
    segment(app)
    schakelaar(app)


def tekst_van(a):
    try:
        return a.queryText().getText(0, -1) if "Text" in pyatspi.listInterfaces(a) else None
    except Exception:
        return None


def keuzelijsten(waar, bediening):
    """Every combo box reads its chosen value as its text."""
    lijsten = [a for a in bediening if rol(a) == "combo box"]
    if not lijsten:
        return
    leeg = [beschrijf(a) for a in lijsten if not tekst_van(a)]
    goed(f"{waar}: combo boxes read " + "; ".join(f"'{naam(a)}' = '{tekst_van(a)}'" for a in lijsten))
    for n in leeg:
        fout(f"{waar}: {n} reads no value")


def segment(app):
    """A segment choice on the system page, by its action, then by the keys."""
    def keuzes():
        return [a for a in alles(app) if rol(a) == "radio button"]

    groep = None
    for a in keuzes():
        if not staat(a, pyatspi.STATE_CHECKED) and staat(a, pyatspi.STATE_ENABLED):
            groep = a.parent
            doel = a
            break
    if not groep:
        fout("system page: no segment choice to take")
        return
    leden = [groep.getChildAtIndex(i) for i in range(groep.childCount)]
    was = next((a for a in leden if staat(a, pyatspi.STATE_CHECKED)), None)
    wis_verzoeken()
    gedaan = druk(doel)
    if wacht(lambda: staat(doel, pyatspi.STATE_CHECKED), 5):
        goed(f"system page: '{naam(doel)}' chosen by '{gedaan}' (was '{naam(was) if was else '-'}')")
    else:
        fout(f"system page: '{naam(doel)}': action '{gedaan}' of {acties(doel)} did not choose it")
    gestuurd = wacht(lambda: posts(), 5) or []
    if gestuurd:
        goed("system page: the engine was asked " + "; ".join(f"{r['path']} {r.get('body', '')}" for r in gestuurd))
    else:
        fout(f"system page: choosing '{naam(doel)}' asked the engine nothing")

    # Back by the keys: the focus on the chosen one, an arrow to the one before, Space takes it.
    if was is None:
        return
    wacht(lambda: staat(was, pyatspi.STATE_ENABLED), 10)
    focus(doel)
    if not wacht(lambda: staat(doel, pyatspi.STATE_FOCUSED), 3):
        fout(f"system page: '{naam(doel)}' does not take the focus")
        return
    stap = "Left" if leden.index(was) < leden.index(doel) else "Right"
    for _ in range(abs(leden.index(was) - leden.index(doel))):
        toets(stap)
    if not wacht(lambda: staat(was, pyatspi.STATE_FOCUSED), 3):
        fout(f"system page: the arrows did not bring the focus to '{naam(was)}' (at {beschrijf(gefocust(app) or app)})")
        return
    wis_verzoeken()
    toets("space")
    if wacht(lambda: staat(was, pyatspi.STATE_CHECKED), 5):
        goed(f"system page: '{naam(was)}' chosen again by the arrows and Space")
    else:
        fout(f"system page: Space on '{naam(was)}' did not choose it")
    if not wacht(lambda: posts(), 5):
        fout("system page: the keys' choice asked the engine nothing")


def schakelaar(app):
    """A switch on the system page, by its action, then back by Space."""
    kandidaten = [a for a in alles(app) if rol(a) in {"check box", "toggle button"} and staat(a, pyatspi.STATE_ENABLED)]
    if not kandidaten:
        fout("system page: no switch")
        return
    for a in kandidaten:
        if not naam(a).strip():
            fout(f"system page: unnamed {beschrijf(a)}")
    k = kandidaten[0]
    aan = staat(k, pyatspi.STATE_CHECKED)
    wis_verzoeken()
    gedaan = doe(k, "Toggle", "Press", "click")
    if wacht(lambda: staat(k, pyatspi.STATE_CHECKED) != aan, 5):
        goed(f"system page: switch '{naam(k)}' flipped by '{gedaan}' to {'off' if aan else 'on'}")
    else:
        fout(f"system page: switch '{naam(k)}': action '{gedaan}' of {acties(k)} did not flip it")
    gestuurd = wacht(lambda: posts(), 5) or []
    if gestuurd:
        goed("system page: the engine was asked " + "; ".join(f"{r['path']} {r.get('body', '')}" for r in gestuurd))
    else:
        fout(f"system page: switch '{naam(k)}' asked the engine nothing")

    focus(k)
    if not wacht(lambda: staat(k, pyatspi.STATE_FOCUSED), 3):
        fout(f"system page: switch '{naam(k)}' does not take the focus")
        return
    toets("space")
    if wacht(lambda: staat(k, pyatspi.STATE_CHECKED) == aan, 5):
        goed(f"system page: switch '{naam(k)}' back by Space")
    else:
        fout(f"system page: Space did not flip switch '{naam(k)}'")


# ---------------------------------------------------------------- the run

def main():
    thuis = tempfile.mkdtemp(prefix="qn-a11y-thuis-")
    tmp = tempfile.mkdtemp(prefix="qn-a11y-tmp-")
    with open(os.path.join(tmp, "qn-standin.json"), "w") as f:
        json.dump({"demo": True, "talk": True, "sim": True, "no_channels": True}, f)
    omgeving = dict(os.environ, HOME=thuis, TMPDIR=tmp, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                    QT_QPA_PLATFORM="xcb", LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    omgeving.pop("XDG_DATA_HOME", None)
    omgeving.pop("XDG_CONFIG_HOME", None)
    if os.getuid() == 0:
        omgeving["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    log = open(os.path.join(tmp, "programma.log"), "w")
    proces = subprocess.Popen([os.path.join(BUILD, "stage/bin/quillarn-chat")], env=omgeving,
                              stdout=log, stderr=subprocess.STDOUT)
    meld(f"started pid {proces.pid}, home {thuis}, log {log.name}")
    try:
        app = wacht(lambda: programma(proces.pid), 60, 0.5)
        if not app:
            fout("the program never showed on the accessibility bus")
            return
        goed(f"on the bus as '{naam(app)}'")

        # The screens of a first start come in their own order; each is met as it comes.
        gedaan = set()
        eind = time.monotonic() + 120
        while time.monotonic() < eind:
            if "terms" not in gedaan and voorwaarden(app):
                gedaan.add("terms")
                continue
            if "setup" not in gedaan and instellen(app):
                gedaan.add("setup")
                continue
            if "welcome" not in gedaan and welkom(app):
                gedaan.add("welcome")
                continue
            if "setup" in gedaan and vind(app, {"push button"}, "Settings"):
                if "welcome" not in gedaan:
                    # The card may still be on its way.
                    if wacht(lambda: vind(app, {"heading"}, "Welcome to Quillarn Chat"), 5):
                        continue
                break
            time.sleep(0.5)
        if "setup" not in gedaan:
            fout("the first-run set-up never came")
            koppen = [beschrijf(a) for a in alles(app) if rol(a) in KNOP | {"heading"}]
            meld("      on screen: " + "; ".join(koppen[:40]))
        hoofdscherm(app)
        lade(app)
    finally:
        proces.send_signal(signal.SIGTERM)
        try:
            proces.wait(15)
        except subprocess.TimeoutExpired:
            proces.kill()
        meld(f"{len(fouten)} failed" if fouten else "all steps passed")


if __name__ == "__main__":
    main()
    sys.exit(1 if fouten else 0)
