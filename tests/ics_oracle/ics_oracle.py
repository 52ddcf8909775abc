#!/usr/bin/python3
"""Compares the iCalendar import and export with Debian's python3-icalendar
and python3-recurring-ical-events.

Import: each fixture goes into an empty data folder (zone Europe/Berlin,
today 01.12.2026); the occurrences recurring_ical_events finds in the next
two years, the reminders of single appointments and the tasks must equal
what ics_werkzeug reports as stored. Texts are compared as the records hold
them: Windows-1252, at most 79 bytes, the location in brackets when it fits.

Export: all fixtures in one folder are exported; icalendar must read the
text without error, and its occurrences (times in UTC), rules, reminders
and tasks must equal the stored ones.

Exit 0: all agree; 1: a difference (printed); 77: the packages are missing
(scripts/setup.sh installs them).
"""
import argparse
import datetime as dt
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import icalendar
    import recurring_ical_events
    import pytz
except ImportError:
    print('ics_oracle: python3-icalendar oder python3-recurring-ical-events fehlt, Test übersprungen '
          '(scripts/setup.sh installiert sie)')
    sys.exit(77)

ZONE = 'Europe/Berlin'
TZ = pytz.timezone(ZONE)
HEUTE = '01.12.2026'
VON = dt.date(2026, 12, 1)
BIS = dt.date(2028, 12, 1)  # exclusive
FIXTURES = ['google.ics', 'outlook.ics', 'windows.ics', 'apple.ics']


def run(tool, base, *args, stdin=None):
    r = subprocess.run([tool, base, HEUTE, ZONE] + list(args), capture_output=True)
    return r.returncode, r.stdout.decode('utf-8'), r.stderr.decode('utf-8', 'replace')


def stored(tool, base):
    code, out, err = run(tool, base, 'dump', '01.12.2026', '30.11.2028')
    if code:
        raise SystemExit('dump: %d %s' % (code, err))
    lines = {'E': [], 'A': [], 'R': [], 'T': []}
    for line in out.splitlines():
        f = line.split('\t')
        lines[f[0]].append(tuple(f[1:]))
    return lines


def local(value):
    """A DATE as YYYYMMDD, a DATE-TIME as local YYYYMMDDTHHMM."""
    if isinstance(value, dt.datetime):
        if value.tzinfo is not None:
            value = value.astimezone(TZ)
        return value.strftime('%Y%m%dT%H%M')
    return value.strftime('%Y%m%d')


def utc(text):
    """A stored local time as UTC; dates stay dates."""
    if 'T' not in text:
        return text
    t = TZ.localize(dt.datetime.strptime(text, '%Y%m%dT%H%M'))
    return t.astimezone(pytz.utc).strftime('%Y%m%dT%H%MZ')


def as_record(text):
    text = ' '.join(text.replace('\r', ' ').replace('\n', ' ').replace('\t', ' ').split(' ')) if text else ''
    b = text.encode('cp1252', errors='replace')
    return b[:79].decode('cp1252')


def event_text(ev):
    text = str(ev.get('SUMMARY', '')).replace('\n', ' ')
    loc = str(ev.get('LOCATION', '')).replace('\n', ' ')
    if loc:
        with_loc = text + ' (' + loc + ')' if text else loc
        if len(with_loc.encode('cp1252', errors='replace')) <= 79:
            text = with_loc
    return as_record(text)


def end_of(ev):
    start = ev['DTSTART'].dt
    if 'DTEND' in ev:
        return ev['DTEND'].dt
    if 'DURATION' in ev:
        return start + ev['DURATION'].dt
    return start + dt.timedelta(days=1) if not isinstance(start, dt.datetime) else start


def occurrences(cal):
    out = []
    for ev in recurring_ical_events.of(cal).between(VON, BIS):
        start, end = ev['DTSTART'].dt, end_of(ev)
        if not isinstance(start, dt.datetime) and end == start:
            end = start + dt.timedelta(days=1)  # a DATE without an end is one day
        cdo = str(ev.get('X-MICROSOFT-CDO-ALLDAYEVENT', '')).upper() == 'TRUE'
        if cdo and isinstance(start, dt.datetime) and start.time() == dt.time(0) and end.time() == dt.time(0):
            start, end = start.date(), end.date()  # Outlook's whole day from midnight to midnight
        out.append((local(start), local(end), event_text(ev)))
    return sorted(out)


def alarms(cal):
    out = []
    for ev in cal.walk('VEVENT'):
        if 'RRULE' in ev or 'RECURRENCE-ID' in ev:
            continue
        for al in ev.walk('VALARM'):
            trig = al['TRIGGER']
            base = end_of(ev) if trig.params.get('RELATED') == 'END' else ev['DTSTART'].dt
            when = base + trig.dt
            if not isinstance(when, dt.datetime):
                when = dt.datetime(when.year, when.month, when.day)
            if when.tzinfo is None and isinstance(ev['DTSTART'].dt, dt.datetime) and ev['DTSTART'].dt.tzinfo:
                when = when.replace(tzinfo=ev['DTSTART'].dt.tzinfo)
            if VON <= (when.astimezone(TZ) if when.tzinfo else when).date() < BIS:
                out.append((event_text(ev), local(when)))
            break
    return sorted(out)


def day(value, due=False):
    if value is None:
        return '-'
    v = value.dt
    if isinstance(v, dt.datetime):
        if v.tzinfo is not None:
            v = v.astimezone(TZ)
        # A due time at midnight belongs to the day before.
        if due and v.hour == 0 and v.minute == 0:
            v = v - dt.timedelta(minutes=1)
        v = v.date()
    return v.strftime('%Y%m%d')


def tasks(cal):
    out = []
    for td in cal.walk('VTODO'):
        prio = int(td.get('PRIORITY', 0))
        done = str(td.get('STATUS', '')).upper() == 'COMPLETED' or 'COMPLETED' in td
        out.append((as_record(str(td.get('SUMMARY', '')))[:39], day(td.get('DTSTART')), day(td.get('DUE'), True),
                    '1' if 1 <= prio <= 4 else '0', '1' if done else '0'))
    return sorted(out)


SPECIAL = {'GEBURTSTAG', 'HOCHZEITSTAG', 'ANDERER ANLASS'}


def rule_key(text):
    """A rule's parts in a fixed order; UNTIL as the local date."""
    parts = []
    for part in text.split(';'):
        name, _, value = part.partition('=')
        if name == 'UNTIL' and value.endswith('Z'):
            t = pytz.utc.localize(dt.datetime.strptime(value, '%Y%m%dT%H%M%SZ'))
            value = t.astimezone(TZ).strftime('%Y%m%d')
        parts.append(name + '=' + value[:8] if name == 'UNTIL' else name + '=' + value)
    return ';'.join(sorted(parts))


def rules(cal):
    out = []
    for ev in cal.walk('VEVENT'):
        cats = ev.get('CATEGORIES')
        cats = [str(c).upper() for c in (cats.cats if hasattr(cats, 'cats') else [])] if cats else []
        if 'RRULE' in ev and not SPECIAL.intersection(cats):
            out.append((event_text(ev), rule_key(ev['RRULE'].to_ical().decode())))
    return sorted(out)


def compare(what, theirs, ours, failures):
    theirs, ours = sorted(theirs), sorted(ours)
    if theirs != ours:
        failures.append('%s:\n  icalendar: %s\n  Lumidar:   %s' % (
            what, [x for x in theirs if x not in ours][:5], [x for x in ours if x not in theirs][:5]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tool', required=True)
    ap.add_argument('--fixtures', required=True)
    args = ap.parse_args()
    failures = []
    temp = tempfile.mkdtemp(prefix='lumidar-ics-')
    try:
        for name in FIXTURES:
            base = os.path.join(temp, name)
            os.makedirs(os.path.join(base, 'daten'))
            path = os.path.join(args.fixtures, name)
            code, _, err = run(args.tool, base, 'import', path)
            if code:
                failures.append('%s: import %d %s' % (name, code, err))
                continue
            with open(path, 'rb') as f:
                data = f.read()
            # icalendar neither skips a byte-order mark nor unfolds a line
            # folded inside a UTF-8 character; both are the import's to do.
            if data.startswith(b'\xef\xbb\xbf'):
                data = data[3:]
            cal = icalendar.Calendar.from_ical(re.sub(b'\r?\n[ \t]', b'', data))
            ours = stored(args.tool, base)
            compare(name + ' Termine', occurrences(cal), ours['E'], failures)
            compare(name + ' Erinnerungen', alarms(cal), ours['A'], failures)
            compare(name + ' Aufgaben', tasks(cal), ours['T'], failures)

        # All of them in one folder, exported and read back by icalendar.
        base = os.path.join(temp, 'alle')
        os.makedirs(os.path.join(base, 'daten'))
        for name in FIXTURES:
            run(args.tool, base, 'import', os.path.join(args.fixtures, name))
        code, text, err = run(args.tool, base, 'export')
        if code:
            failures.append('export: %d %s' % (code, err))
        else:
            cal = icalendar.Calendar.from_ical(text)
            ours = stored(args.tool, base)
            theirs = [(utc(s), utc(e), t) for s, e, t in occurrences(cal)]
            compare('Export Termine (UTC)', theirs, [(utc(s), utc(e), t) for s, e, t in ours['E']], failures)
            compare('Export Regeln', rules(cal), [(t, rule_key(r)) for t, r in ours['R']], failures)
            compare('Export Erinnerungen', [(t, utc(w)) for t, w in alarms(cal)],
                    [(t, utc(w)) for t, w in ours['A']], failures)
            compare('Export Aufgaben', tasks(cal), ours['T'], failures)
    finally:
        shutil.rmtree(temp, ignore_errors=True)
    if failures:
        print('\n'.join(failures))
        return 1
    print('ics_oracle: %d Dateien, Import und Export stimmen überein' % len(FIXTURES))
    return 0


if __name__ == '__main__':
    sys.exit(main())
