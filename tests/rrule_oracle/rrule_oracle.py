#!/usr/bin/python3
"""Compares the repeat-rule engine with python-dateutil's rrule.

Random rules of the supported subset (seeded) and a list of edge cases go
to rrule_vorkommen (one process, all questions on stdin); dateutil answers
the same questions from the same RRULE text. The program's calendar counts
2100 as a leap year and dateutil does not, so only dates up to 28.02.2100
are compared; the 2100 boundary is checked by the C++ tests.

Exit 0: all answers agree; 1: a difference (the first ones are printed);
77: python3-dateutil is missing (scripts/setup.sh installs it).
"""
import argparse
import bisect
import datetime as dt
import random
import re
import subprocess
import sys

try:
    from dateutil.rrule import rrulestr
except ImportError:
    print('rrule_oracle: python3-dateutil fehlt, Test übersprungen (scripts/setup.sh installiert es)')
    sys.exit(77)

CAP = dt.datetime(2100, 2, 28)
# A rule on the last day or last weekday of a month differs in February 2100.
CAP_LAST = dt.datetime(2100, 1, 31)
DAYS = ['MO', 'TU', 'WE', 'TH', 'FR', 'SA', 'SU']
# SerienFehler values the engine may answer for a rule of the subset.
KEIN_VORKOMMEN = 8
NICHT_UNTERSTUETZT = 7


def ymd(d):
    return '-' if d is None else d.strftime('%Y%m%d')


def parse_ymd(s):
    if s == '-':
        return None
    if s == '21000229':  # the calendar's own leap day; only its place after CAP matters
        return dt.datetime(2100, 3, 1)
    return dt.datetime(int(s[:4]), int(s[4:6]), int(s[6:8]))


def for_dateutil(text):
    # dateutil wants a UTC UNTIL only with a zoned start; the date counts.
    return re.sub(r'(?i)(until=\d{8}t\d{6})z', r'\1', text)


class Occurrences:
    """dateutil's occurrences, pulled as far as a question needs."""

    def __init__(self, text, start):
        self.rule = rrulestr(for_dateutil(text), dtstart=start)
        self.it = iter(self.rule)
        self.items = []
        self.done = False

    def upto(self, d):
        # Loads every occurrence up to d and the first one after it.
        while not self.done and (not self.items or self.items[-1] <= d):
            try:
                self.items.append(next(self.it))
            except StopIteration:
                self.done = True
        return self.items

    def first(self, n, horizon):
        # The first n occurrences up to horizon.
        while not self.done and len(self.items) < n and (not self.items or self.items[-1] <= horizon):
            try:
                self.items.append(next(self.it))
            except StopIteration:
                self.done = True
        return [x for x in self.items[:n] if x <= horizon]

    def between(self, a, b):
        items = self.upto(b)
        return items[bisect.bisect_left(items, a):bisect.bisect_right(items, b)]

    def next_from(self, a):
        items = self.upto(a)
        i = bisect.bisect_left(items, a)
        return items[i] if i < len(items) else None

    def before(self, a):
        items = self.upto(a)
        i = bisect.bisect_left(items, a)
        return items[i - 1] if i > 0 else None


def random_start(rng):
    r = rng.random()
    if r < 0.6:
        first, last = dt.date(2000, 1, 1), dt.date(2040, 12, 31)
    elif r < 0.9:
        first, last = dt.date(1950, 1, 1), dt.date(2095, 12, 31)
    else:
        first, last = dt.date(2090, 1, 1), dt.date(2100, 2, 20)
    d = first + dt.timedelta(days=rng.randint(0, (last - first).days))
    special = rng.random()
    if special < 0.05:  # 29 February
        d = dt.date(rng.choice(range(1952, 2100, 4)), 2, 29)
    elif special < 0.12:  # a 31st
        d = dt.date(d.year, rng.choice([1, 3, 5, 7, 8, 10, 12]), 31)
    elif special < 0.15:  # the DST change days of 2027
        d = rng.choice([dt.date(2027, 3, 28), dt.date(2027, 10, 31)])
    return dt.datetime(d.year, d.month, d.day)


def random_rule(rng, start):
    freq = rng.choice(['DAILY', 'WEEKLY', 'MONTHLY', 'YEARLY'])
    parts = ['FREQ=' + freq]
    r = rng.random()
    if r < 0.5:
        interval = 1
    elif r < 0.85:
        interval = rng.randint(2, 5)
    elif r < 0.98:
        interval = rng.randint(6, {'DAILY': 400, 'WEEKLY': 60, 'MONTHLY': 30, 'YEARLY': 10}[freq])
    else:
        interval = 999
    if interval != 1 or rng.random() < 0.1:
        parts.append('INTERVAL=%d' % interval)
    if freq == 'WEEKLY' and rng.random() < 0.7:
        parts.append('BYDAY=' + ','.join(rng.sample(DAYS, rng.randint(1, 7))))
    elif freq == 'MONTHLY':
        r = rng.random()
        if r < 0.35:
            parts.append('BYMONTHDAY=%d' % rng.choice(list(range(1, 32)) + [-1, -1, 29, 30, 31]))
        elif r < 0.7:
            parts.append('BYDAY=%d%s' % (rng.choice([1, 2, 3, 4, 5, 5, -1, -1]), rng.choice(DAYS)))
    elif freq == 'YEARLY':
        r = rng.random()
        if r < 0.2:
            parts.append('BYMONTH=%d' % start.month)
        elif r < 0.3:
            parts.append('BYMONTH=%d;BYMONTHDAY=%d' % (start.month, start.day))
    if rng.random() < 0.15:
        parts.append('WKST=' + rng.choice(DAYS))
    r = rng.random()
    if r < 0.35:
        count = rng.randint(1, 30) if rng.random() < 0.8 else rng.randint(31, 2000)
        parts.append('COUNT=%d' % count)
    elif r < 0.65:
        until = start + dt.timedelta(days=rng.randint(-30, 5000))
        form = rng.random()
        text = until.strftime('%Y%m%d')
        if form < 0.2:
            text += 'T235959'
        elif form < 0.4:
            text += 'T000000Z'
        parts.append('UNTIL=' + text)
    if rng.random() < 0.2:
        rng.shuffle(parts)
    text = ';'.join(parts)
    if rng.random() < 0.15:
        text = text.lower()
    if rng.random() < 0.1:
        text = 'RRULE:' + text
    return text


def edge_cases():
    d = dt.datetime
    cases = []
    for year in (1952, 2000, 2028, 2096):
        cases += [('FREQ=YEARLY', d(year, 2, 29)), ('FREQ=YEARLY;INTERVAL=3', d(year, 2, 29)),
                  ('FREQ=YEARLY;COUNT=5', d(year, 2, 29)), ('FREQ=MONTHLY;COUNT=15', d(year, 2, 29)),
                  ('FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;COUNT=3', d(year, 2, 29))]
    for interval in (1, 2, 3, 5, 7, 12):
        cases += [('FREQ=MONTHLY;INTERVAL=%d' % interval, d(2027, 1, 31)),
                  ('FREQ=MONTHLY;INTERVAL=%d;BYMONTHDAY=31;COUNT=10' % interval, d(2027, 1, 15)),
                  ('FREQ=MONTHLY;INTERVAL=%d;BYMONTHDAY=30' % interval, d(2028, 1, 30)),
                  ('FREQ=MONTHLY;INTERVAL=%d;BYMONTHDAY=29' % interval, d(2027, 2, 1)),
                  ('FREQ=MONTHLY;INTERVAL=%d;BYMONTHDAY=-1;COUNT=25' % interval, d(2027, 2, 28))]
    cases.append(('FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=31', d(2027, 2, 15)))
    for day in DAYS:
        for interval in (1, 2, 3):
            cases += [('FREQ=MONTHLY;INTERVAL=%d;BYDAY=5%s' % (interval, day), d(2027, 1, 1)),
                      ('FREQ=MONTHLY;INTERVAL=%d;BYDAY=5%s;COUNT=7' % (interval, day), d(2027, 1, 20)),
                      ('FREQ=MONTHLY;INTERVAL=%d;BYDAY=-1%s;COUNT=13' % (interval, day), d(2027, 1, 31))]
    start = d(2027, 1, 6)  # a Wednesday
    cases += [('FREQ=DAILY;COUNT=1', start), ('FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=1', d(2027, 1, 9)),
              ('FREQ=DAILY;UNTIL=20270106', start), ('FREQ=DAILY;UNTIL=20270105', start),
              ('FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;UNTIL=20270216', start),
              ('FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;UNTIL=20270215', start),
              ('FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;UNTIL=20270216T000000Z', start),
              ('FREQ=MONTHLY;BYDAY=5FR;UNTIL=20270430', start), ('FREQ=MONTHLY;BYDAY=5FR;COUNT=4', start),
              ('FREQ=YEARLY;COUNT=9999', start), ('FREQ=DAILY;COUNT=9999', start),
              ('FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA,SU;COUNT=9999', start)]
    # The DST change days: last Sundays of March and October.
    cases += [('FREQ=DAILY', d(2027, 3, 28)), ('FREQ=WEEKLY', d(2027, 10, 31)),
              ('FREQ=WEEKLY;INTERVAL=2;BYDAY=SU', d(2027, 3, 27)), ('FREQ=MONTHLY;BYDAY=-1SU', d(2027, 1, 1)),
              ('FREQ=YEARLY', d(2027, 3, 28)), ('FREQ=DAILY;INTERVAL=7;UNTIL=20271031', d(2027, 3, 28))]
    # Starts not in step, long intervals.
    cases += [('FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,TU', d(2027, 1, 7)),
              ('FREQ=MONTHLY;INTERVAL=4;BYMONTHDAY=10', d(2027, 1, 20)),
              ('FREQ=MONTHLY;INTERVAL=5;BYDAY=2WE', d(2027, 1, 28)),
              ('FREQ=DAILY;INTERVAL=999', d(1950, 1, 1)), ('FREQ=WEEKLY;INTERVAL=999', d(1950, 1, 1)),
              ('FREQ=DAILY', d(1950, 1, 1)), ('FREQ=WEEKLY;BYDAY=SA,SU', d(1950, 1, 1))]
    # Week starts: accepted only where they move nothing.
    cases += [('FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU', d(1997, 8, 5)),
              ('FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO', d(1997, 8, 5)),
              ('FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=SU', d(2027, 1, 4))]
    return cases


def estimate(text, start):
    # A rough count of occurrences up to 2100, to keep full lists short.
    t = text.upper()
    m = re.search(r'COUNT=(\d+)', t)
    if m:
        return int(m.group(1))
    m = re.search(r'UNTIL=(\d{8})', t)
    end = min(CAP, dt.datetime.strptime(m.group(1), '%Y%m%d')) if m else CAP
    days = max(0, (end - start).days)
    m = re.search(r'INTERVAL=(\d+)', t)
    interval = int(m.group(1)) if m else 1
    if 'DAILY' in t:
        return days // interval
    if 'WEEKLY' in t:
        return days // interval
    return days // (30 * interval) if 'MONTHLY' in t else days // (365 * interval)


def questions(rng, text, start, far=False):
    """The questions for one rule: (kind, argument(s)). dateutil walks from
    the start, so ranges reach far only for sparse rules or when asked."""
    cap = cap_of(text)
    out = []
    many = estimate(text, start)
    if many < 1500:
        out.append(('R', '-', ymd(cap)))
    if far:
        out.append(('R', '20990601', '20990620'))
    for _ in range(3):
        span = 3650 if many > 5000 or rng.random() < 0.8 else (cap - start).days
        a = start + dt.timedelta(days=rng.randint(-60, max(0, span)))
        a = min(a, cap)
        b = min(cap, a + dt.timedelta(days=rng.choice([0, 6, 31, rng.randint(0, 400)])))
        out.append(('R', '-' if rng.random() < 0.1 else ymd(a), ymd(b)))
    for kind in ('N', 'N', 'V', 'V', 'I', 'I'):
        a = start + dt.timedelta(days=rng.randint(-30, 4000))
        out.append((kind, ymd(min(a, cap))))
    out.append(('L',))
    return out


def cap_of(text):
    return CAP_LAST if re.search(r'(?i)by(month)?day=-1', text) else CAP


def until_of(text):
    m = re.search(r'(?i)until=(\d{8})', text)
    return dt.datetime.strptime(m.group(1), '%Y%m%d') if m else None


def check(text, start, occ, q, answer, fails):
    """Checks one answer against dateutil's occurrences `occ`; returns the
    rule as the engine wrote it back (R questions only)."""
    cap = cap_of(text)
    def fail(why):
        fails.append('%s  start %s  %s: %s' % (text, ymd(start), ' '.join(q), why))

    if answer.startswith('ERR'):
        _, code, part = (answer.split('\t') + ['', ''])[:3]
        if int(code) == KEIN_VORKOMMEN:
            first = occ.next_from(start)
            if first is not None and first <= cap:
                fail('refused as without occurrence, dateutil has %s' % ymd(first))
        elif int(code) == NICHT_UNTERSTUETZT and part == 'WKST':
            plain = re.sub(r'(?i);?(count|until)=[^;]*', '', text)
            horizon = start + dt.timedelta(days=3000)
            mo = Occurrences(re.sub(r'(?i)wkst=..', 'WKST=MO', plain), start).first(300, horizon)
            if mo == Occurrences(plain, start).first(300, horizon):
                fail('week start refused though it moves nothing')
        else:
            fail('refused: ' + answer)
        return None
    kind = q[0]
    if kind == 'R':
        _, canonical, dates = (answer.split('\t') + ['', ''])[:3]
        a = start if q[1] == '-' else parse_ymd(q[1])
        b = parse_ymd(q[2])
        ours = [parse_ymd(x) for x in dates.split()] if dates else []
        expected = occ.between(a, b)
        if ours != expected:
            i = next((i for i, (x, y) in enumerate(zip(ours, expected)) if x != y), min(len(ours), len(expected)))
            fail('from the %dth on ours %s, dateutil %s' % (i + 1, ' '.join(map(ymd, ours[i:i + 6])),
                                                          ' '.join(map(ymd, expected[i:i + 6]))))
        return canonical
    answer_date = parse_ymd(answer) if kind != 'I' else None
    arg = parse_ymd(q[1]) if len(q) > 1 else None
    if kind == 'N':
        expected = occ.next_from(arg)
        if expected is not None and expected <= cap:
            if answer_date != expected:
                fail('ours %s, dateutil %s' % (answer, ymd(expected)))
        elif answer_date is not None and answer_date <= cap:
            fail('ours %s, dateutil none in the compared dates' % answer)
    elif kind == 'V':
        expected = occ.before(arg)
        if answer_date != expected:
            fail('ours %s, dateutil %s' % (answer, ymd(expected)))
    elif kind == 'I':
        expected = arg in occ.between(arg, arg)
        if (answer == '1') != expected:
            fail('ours %s, dateutil %s' % (answer, expected))
    elif kind == 'L':
        until = until_of(text)
        # An UNTIL after 2100 ends nothing the calendar holds.
        bounded = re.search(r'(?i)count=', text) is not None or (until is not None and until.year <= 2100)
        if not bounded:
            if answer_date is not None:
                fail('open rule has last %s' % answer)
            return None
        items = occ.upto(cap)
        if occ.done and (not items or items[-1] <= cap):
            expected = items[-1] if items else None
            if answer_date != expected:
                fail('ours %s, dateutil %s' % (answer, ymd(expected)))
        else:
            # dateutil goes on after cap: ours is its last before cap or one
            # of the calendar's days after it.
            before = [x for x in items if x <= cap]
            expected = before[-1] if before else None
            if answer_date is None or (answer_date <= cap and answer_date != expected):
                fail('ours %s, dateutil %s and more after the compared dates' % (answer, ymd(expected)))
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tool', required=True)
    ap.add_argument('--seed', type=int, default=20270630)
    ap.add_argument('--rules', type=int, default=3000)
    args = ap.parse_args()
    rng = random.Random(args.seed)

    rules = list(edge_cases())
    edges = len(rules)
    for _ in range(args.rules):
        start = random_start(rng)
        rules.append((random_rule(rng, start), start))
    asked = [(text, start, questions(rng, text, start, i < edges)) for i, (text, start) in enumerate(rules)]
    lines = ''.join('%s\t%s\t%s\n' % (q[0], text, '\t'.join((ymd(start),) + q[1:]))
                    for text, start, qs in asked for q in qs)
    run = subprocess.run([args.tool], input=lines, capture_output=True, text=True, check=True)
    answers = iter(run.stdout.split('\n'))
    fails = []
    count = 0
    for text, start, qs in asked:
        occ = Occurrences(text, start)
        canonical = None
        for q in qs:
            count += 1
            canonical = check(text, start, occ, q, next(answers, ''), fails) or canonical
        # The text written back must mean the same to dateutil.
        if canonical:
            horizon = min(cap_of(text), start + dt.timedelta(days=4000))
            if Occurrences(canonical, start).first(200, horizon) != occ.first(200, horizon):
                fails.append('%s  start %s: written back as %s, which differs' % (text, ymd(start), canonical))
    for f in fails[:200]:
        print('DIFF', f)
    print('rrule_oracle: %d rules, %d questions, %d differences' % (len(rules), count, len(fails)))
    return 1 if fails else 0


if __name__ == '__main__':
    sys.exit(main())
