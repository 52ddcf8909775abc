#!/usr/bin/env python3
"""Two writers on one data folder at the same moment: the program's storage
code under Wine (two_writers_writer.exe) and the native companion
(lumidar-cli add/done/delete/cleanup in a loop). Each logs what took effect;
afterwards one fresh pass over "termin.dat" checks every slot byte by byte:
every appointment added and not deleted is there exactly once with the
fields last stored, deleted ones are gone, the done flags are as last set,
and no slot holds anything no writer stored.

  two_writers.py --wine-run scripts/wine-run.sh --writer two_writers_writer.exe
                 --cli build/native/bin/lumidar-cli [--seconds 25] [--keep]
Exit 0 passed, 1 failed, 77 skipped (no native companion built)."""
import argparse
import datetime
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

RECORD = 144
TAG = re.compile(r"^([WN])-(F-)?(\d+)$")


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def ddmmyyyy(d):
    return d.strftime("%d.%m.%Y")


class NativeWriter:
    """The companion in a loop, as a script of a user would drive it."""

    def __init__(self, cli, base, seconds, log, seed):
        self.cli, self.base, self.seconds, self.seed = cli, base, seconds, seed
        self.log = open(log, "w")
        self.random = random.Random(seed)
        self.live = []  # [tag, date, done]
        self.calls = 0

    def run_cli(self, *args):
        self.calls += 1
        p = subprocess.run([self.cli, "--base", self.base] + list(args), capture_output=True, text=True)
        if p.returncode == 1:
            sys.stderr.write("lumidar-cli %s: %s" % (" ".join(args), p.stderr))
        return p.returncode, p.stdout

    def write(self, line):
        self.log.write(line + "\n")
        self.log.flush()

    def slot_of(self, tag, date):
        """The appointment's number as agenda shows it."""
        status, out = self.run_cli("agenda", ddmmyyyy(date))
        if status != 0:
            return None
        for line in out.splitlines():
            f = line.split("\t")
            if len(f) == 7 and f[0] == "0" and f[3] == tag:
                return f[6]
        return None

    def run(self):
        first, old = datetime.date(2030, 1, 1), datetime.date(2001, 1, 1)
        n = 0
        end = time.monotonic() + self.seconds
        while time.monotonic() < end:
            r = self.random.randrange(100)
            if len(self.live) < 5 or r < 40:
                date = first + datetime.timedelta(days=1 + 2 * n)
                tag = "N-%d" % n
                n += 1
                kind = self.random.randrange(3)
                group = self.random.randrange(100)
                args = ["add", ddmmyyyy(date)]
                fr, to, ende = "-", "-", date
                if kind == 0:
                    fr = "%02d:%02d" % (self.random.randrange(12), self.random.randrange(60))
                    to = "%02d:%02d" % (12 + self.random.randrange(12), self.random.randrange(60))
                    args += ["--von", fr, "--bis", to]
                elif kind == 1:
                    args += ["--ganztags"]
                else:
                    ende = date + datetime.timedelta(days=1 + self.random.randrange(5))
                    args += ["--bis-datum", ddmmyyyy(ende)]
                status, _ = self.run_cli(*(args + ["--gruppe", str(group), tag]))
                if status == 0:
                    self.write("add %s %s %s %s %s %s %d" % (tag, ddmmyyyy(date), "tgm"[kind], fr, to, ddmmyyyy(ende), group))
                    self.live.append([tag, date, False])
            elif r < 50:
                date = old + datetime.timedelta(days=1 + 2 * n)
                tag = "N-F-%d" % n
                n += 1
                status, out = self.run_cli("add", ddmmyyyy(date), "--ganztags", tag)
                if status != 0:
                    continue
                self.write("add %s %s g - - %s 0" % (tag, ddmmyyyy(date), ddmmyyyy(date)))
                status, _ = self.run_cli("done", out.strip(), ddmmyyyy(date))
                if status == 0:
                    self.write("done %s 1" % tag)
            elif r < 95:
                i = self.random.randrange(len(self.live))
                tag, date, done = self.live[i]
                slot = self.slot_of(tag, date)
                if slot is None:
                    sys.stderr.write("%s nicht gefunden\n" % tag)
                    continue
                if r < 75:
                    status, _ = self.run_cli(*(["done", slot, ddmmyyyy(date)] + (["--offen"] if done else [])))
                    if status == 0:
                        self.live[i][2] = not done
                        self.write("done %s %d" % (tag, 0 if done else 1))
                    elif status == 1:
                        self.write("unsure %s" % tag)
                else:
                    status, _ = self.run_cli("delete", slot, ddmmyyyy(date))
                    if status == 0:
                        self.write("del %s" % tag)
                        del self.live[i]
                    elif status == 1:
                        self.write("unsure %s" % tag)
            else:
                status, out = self.run_cli("cleanup", "1")
                if status == 0:
                    self.write("cleanup %s" % out.strip())
        self.log.close()
        return n


def parse_date(text):
    d, m, y = text.split(".")
    return (int(d), int(m), int(y))


def expected_state(logs):
    """tag -> dict of the fields last stored; 'gone' once deleted."""
    state = {}
    for path in logs:
        with open(path) as f:
            for line in f:
                p = line.split()
                if not p:
                    continue
                if p[0] == "add":
                    tag, date, kind, fr, to, ende, group = p[1:8]
                    state[tag] = dict(date=parse_date(date), kind=kind, fr=fr, to=to, end=parse_date(ende),
                                      group=int(group), done=0, gone=False, unsure=False)
                elif p[0] == "done":
                    state[p[1]]["done"] = int(p[2])
                elif p[0] == "change":
                    state[p[1]].update(group=int(p[2]), fr=p[3], to=p[4])
                elif p[0] == "del":
                    state[p[1]]["gone"] = True
                elif p[0] == "unsure":
                    state[p[1]]["unsure"] = True
    return state


def decode(raw):
    """The fields of one 144-byte appointment slot."""
    def date(o):
        return (raw[o], raw[o + 1], raw[o + 2] | raw[o + 3] << 8) if any(raw[o:o + 4]) else None

    def hm(o):
        return "-" if raw[o] == 0xFF else "%02d:%02d" % (raw[o], raw[o + 1])

    text = raw[25:105]
    nul = text.find(b"\0")
    return dict(belegt=raw[0], nummer=raw[1:5], extern=raw[5:9], erstellt=date(9), date=date(13), fr=hm(17),
                end=date(19), to=hm(23), text=text[:nul].decode("cp1252", "replace") if nul >= 0 else None,
                padding=text[nul:] if nul >= 0 else b"", symbol=raw[105], group=raw[106], flags=raw[107],
                reminder=raw[108:114], reserved=raw[114:144])


def check(path, state):
    errors = []
    data = open(path, "rb").read()
    if len(data) % RECORD:
        errors.append("Dateilänge %d ist kein Vielfaches von %d" % (len(data), RECORD))
    found = {}
    numbers = {}
    for slot in range(len(data) // RECORD):
        raw = data[slot * RECORD:(slot + 1) * RECORD]
        if raw[0] == 0:
            continue
        r = decode(raw)
        where = "Satz %d" % slot
        if r["text"] is None or not TAG.match(r["text"]) or r["text"] not in state:
            errors.append("%s: unbekannter oder zerrissener Text %r" % (where, raw[25:105]))
            continue
        tag = r["text"]
        found.setdefault(tag, []).append(slot)
        # Both writers number from one counter: every appointment its own.
        nummer = int.from_bytes(r["nummer"], "little", signed=True)
        if nummer <= 0:
            errors.append("%s %s: ohne feste Nummer (%d)" % (where, tag, nummer))
        elif nummer in numbers:
            errors.append("%s %s: Nummer %d hat schon %s" % (where, tag, nummer, numbers[nummer]))
        else:
            numbers[nummer] = tag
        want = state[tag]
        kind = want["kind"]
        checks = [
            ("belegt", r["belegt"], 1),
            ("Extern", r["extern"], bytes(4)),
            ("Textrest", r["padding"], bytes(len(r["padding"]))),
            ("Symbol", r["symbol"], 0xFF),
            ("Erinnerung", r["reminder"], bytes([0, 0, 0, 0, 0xFF, 0])),
            ("Reserviert", r["reserved"], bytes(30)),
            ("Beginn", r["date"], want["date"]),
            ("Ende", r["end"], want["end"]),
            ("ganztags", r["flags"] >> 1, 0 if kind == "t" else 1),
            ("Gruppe", r["group"], want["group"]),
        ]
        if r["erstellt"] is None:
            errors.append("%s %s: ohne Anlagedatum" % (where, tag))
        if not want["unsure"]:
            checks.append(("erledigt", r["flags"] & 1, want["done"]))
            if kind == "t":
                checks += [("von", r["fr"], want["fr"]), ("bis", r["to"], want["to"])]
        for name, got, expected in checks:
            if got != expected:
                errors.append("%s %s: %s ist %r, erwartet %r" % (where, tag, name, got, expected))
    for tag, want in state.items():
        slots = found.get(tag, [])
        fodder = "-F-" in tag
        if len(slots) > 1:
            errors.append("%s steht %d-mal in der Datei (Sätze %s)" % (tag, len(slots), slots))
        elif want["gone"] and slots and not want["unsure"]:
            errors.append("%s wurde gelöscht und steht noch in Satz %d" % (tag, slots[0]))
        elif not want["gone"] and not slots and not fodder and not want["unsure"]:
            errors.append("%s fehlt" % tag)
    return errors, len(found)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--wine-run", required=True)
    ap.add_argument("--writer", required=True)
    ap.add_argument("--cli", required=True)
    ap.add_argument("--seconds", type=int, default=25)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--keep", action="store_true")
    a = ap.parse_args()
    if not os.access(a.cli, os.X_OK):
        print("ÜBERSPRUNGEN: kein natives lumidar-cli unter %s (scripts/build.sh native)" % a.cli)
        return 77
    work = tempfile.mkdtemp(prefix="lumidar-two-writers-")
    os.makedirs(os.path.join(work, "daten"))
    wlog, nlog = os.path.join(work, "windows.log"), os.path.join(work, "native.log")
    ready, go = os.path.join(work, "ready"), os.path.join(work, "go")
    print("Ordner %s, Seed %d, %d s" % (work, a.seed, a.seconds), flush=True)
    wine = subprocess.Popen([a.wine_run, a.writer, windows_path(work), "W", "0", str(a.seconds), windows_path(wlog),
                             str(a.seed), windows_path(ready), windows_path(go)])
    deadline = time.monotonic() + 120
    while not os.path.exists(ready):
        if wine.poll() is not None or time.monotonic() > deadline:
            print("FEHLER: der Schreiber unter Wine ist nicht gestartet")
            return 1
        time.sleep(0.05)
    open(go, "w").close()
    native = NativeWriter(a.cli, work, a.seconds, nlog, a.seed + 1)
    added = native.run()
    try:
        wine_status = wine.wait(timeout=a.seconds + 60)
    except subprocess.TimeoutExpired:
        wine.kill()
        print("FEHLER: der Schreiber unter Wine endet nicht")
        return 1
    if wine_status != 0:
        print("FEHLER: der Schreiber unter Wine endete mit %d" % wine_status)
        return 1
    print("N: %d Aufrufe von lumidar-cli, %d Termine angelegt" % (native.calls, added))

    state = expected_state([wlog, nlog])
    errors, present = check(os.path.join(work, "daten", "termin.dat"), state)
    ops = {}
    for path in (wlog, nlog):
        for line in open(path):
            key = line.split()[0] + ("-" + line.split()[1][0] if line.split()[0] != "cleanup" else "")
            ops[key] = ops.get(key, 0) + 1
    print("Protokollierte Änderungen: %s" % ", ".join("%s %d" % kv for kv in sorted(ops.items())))
    print("Termine in der Datei: %d, erwartet lebendig: %d" %
          (present, sum(1 for t, s in state.items() if not s["gone"] and "-F-" not in t)))
    for e in errors[:40]:
        print("FEHLER: " + e)
    if errors:
        print("%d Fehler; Daten bleiben in %s" % (len(errors), work))
        return 1
    if not a.keep:
        shutil.rmtree(work)
    print("Bestanden.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
