#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets: fuzz/corpus/<name>/.

Each seed is a small, well-formed (or deliberately damaged) example of what
the parser reads, built here from the stored layouts, so the fuzzer starts
from inputs that reach deep into each parser. Regression inputs
added by hand (named regression-*) are left alone.

Usage: make_corpus.py [output folder]   (default: the corpus folder beside this script)
"""
import os
import struct
import sys


def datum(day, month, year):
    return struct.pack('<BBH', day, month, year)


def zeit(hour=None, minute=0):
    return bytes([0xFF, 0]) if hour is None else bytes([hour, minute])


def text(s, size, encoding='cp1252'):
    b = s.encode(encoding)[:size]
    return b + bytes(size - len(b))


def keyed(belegt=1, nummer=0, extern=0):
    return struct.pack('<bii', belegt, nummer, extern)


def named(name, typ=0, symbol=-1, **kw):
    return keyed(**kw) + text(name, 40) + struct.pack('<hh', typ, symbol)


def termin(beginn, ende, bz=None, ez=None, txt='', symbol=-1, gruppe=0, flags=0,
           erinnerung=(0, 0, 0), ez_erinnerung=None, reserved=bytes(30), **kw):
    b = (keyed(**kw) + datum(1, 5, 2026) + datum(*beginn) + zeit(*(bz or (None,))) + datum(*ende)
         + zeit(*(ez or (None,))) + text(txt, 80) + struct.pack('<bbB', symbol, gruppe, flags)
         + datum(*erinnerung) + zeit(*(ez_erinnerung or (None,))) + reserved)
    assert len(b) == 144
    return b


def regel(freq, interval=1, weekdays=0, monthday=0, week=0, weekday=0, until=(0, 0, 0), count=0,
          ende=(31, 12, 2100), erledigt_bis=(0, 0, 0), erinnerung=(0, 0, 0), vorlauf=0):
    """The 30 reserved bytes of a recurring appointment."""
    b = (struct.pack('<BBHBbbB', 1, freq, interval, weekdays, monthday, week, weekday) + datum(*until)
         + struct.pack('<H', count) + datum(*ende) + datum(*erledigt_bis) + datum(*erinnerung)
         + struct.pack('<h', vorlauf) + bytes(2))
    assert len(b) == 30
    return b


def ausnahme(serie, d, geloescht=0, erledigt=0, ersatz=0, **kw):
    b = keyed(**kw) + struct.pack('<i', serie) + datum(*d) + struct.pack('<bbi', geloescht, erledigt, ersatz) + bytes(17)
    assert len(b) == 40
    return b


def aufgabe(name, notiz='', ab=(0, 0, 0), bis=(0, 0, 0), flags=0, **kw):
    b = named(name, **kw) + text(notiz, 200) + datum(*ab) + datum(*bis) + bytes([flags]) + bytes(26)
    assert len(b) == 288
    return b


def spezial_day(name, d, typ=0, erinnerung=(0, 0, 0), **kw):
    b = named(name, typ=typ, **kw) + datum(*d) + datum(*erinnerung) + bytes(19)
    assert len(b) == 80
    return b


def adresse(name, geburtstag=(0, 0, 0), angelegt=(3, 2, 2020), **kw):
    b = named(name, **kw) + datum(*angelegt) + bytes([7]) + datum(*geburtstag)
    b += bytes(range(12))
    for s, size in (('Musterstraße 1', 40), ('12345', 40), ('Musterstadt', 40), ('0123', 20), ('4567', 20),
                    ('', 20), ('', 20), ('paul@example.org', 60), ('Notiz', 30)):
        b += text(s, size)
    b += bytes([0x81] + [0] * 12) + bytes(123)
    assert len(b) == 500, len(b)
    return b


def archived(s):
    b = s.encode('cp1252')
    n = len(b)
    if n < 0xFF:
        head = bytes([n])
    elif n < 0xFFFE:
        head = b'\xff' + struct.pack('<H', n)
    else:
        head = b'\xff\xff\xff' + struct.pack('<I', n)
    return head + b


def gruppen(names, colour=0xFFFFFF):
    out = b''
    for i in range(100):
        out += archived(names[i] if i < len(names) else 'Termingruppe %d' % (i + 1)) + struct.pack('<I', colour)
    return out


def mailslot(command, computer='PC1', sequence=1, params=(1, 0, 0), txt=''):
    b = text(computer, 16, 'ascii') + bytes(24) + struct.pack('<HIIIII', 0, sequence, command, *params)
    b += text(txt, 100)
    assert len(b) == 162
    return b


def seeds():
    return {
        'termin': {
            'tagestermin': termin((14, 5, 2026), (14, 5, 2026), (9, 0), (10, 30), 'Zahnarzt', gruppe=1,
                                  erinnerung=(14, 5, 2026), ez_erinnerung=(8, 0)),
            'mehrtaegig': termin((1, 8, 2026), (14, 8, 2026), txt='Urlaub <b>', flags=2),
            'frei': bytes(144),
            'serie_woechentlich': termin((4, 1, 2027), (4, 1, 2027), (19, 0), (21, 0), 'Chor', nummer=3,
                                         erinnerung=(3, 1, 2027), ez_erinnerung=(8, 0),
                                         reserved=regel(2, 2, 0b101, until=(30, 6, 2027), ende=(30, 6, 2027),
                                                        erinnerung=(4, 1, 2027), vorlauf=1)),
            'serie_monatlich': termin((29, 1, 2027), (29, 1, 2027), txt='Bericht', flags=2,
                                      reserved=regel(3, week=-1, weekday=4, count=12, ende=(31, 12, 2027))),
            'serie_kaputt': termin((31, 1, 2027), (2, 2, 2027), txt='x', flags=2,
                                   reserved=regel(9, 0, 0xFF, 40, 7, 9, (40, 13, 9000), 65535, (0, 0, 0))),
            'kaputt': termin((31, 2, 1999), (0, 13, 5000), (25, 61), txt='x' * 80, nummer=-5, extern=10**7,
                             belegt=3),
        },
        'serien_ausnahme': {
            'geloescht': ausnahme(3, (11, 1, 2027), geloescht=1, nummer=1),
            'ersetzt': ausnahme(3, (18, 1, 2027), erledigt=2, ersatz=12, nummer=2),
            'kaputt': ausnahme(-4, (0, 0, 0), geloescht=7, erledigt=-3, ersatz=-1, belegt=5),
        },
        'aufgabe': {
            'offen': aufgabe('Steuer', 'Belege sammeln', ab=(1, 1, 2026), bis=(31, 5, 2026), flags=1),
            'erledigt': aufgabe('Reifen', flags=2, symbol=125),
            'kaputt': aufgabe('n' * 40, 'z' * 200, typ=-3, symbol=5000, belegt=-1) ,
        },
        'spezial_day': {
            'geburtstag': spezial_day('Anna', (14, 5, 2000)),
            'hochzeitstag': spezial_day('Eltern', (29, 2, 1980), typ=1, erinnerung=(27, 2, 2026)),
            'kaputt': spezial_day('x' * 40, (40, 40, 40000), typ=7, symbol=-9),
        },
        'adresse': {
            'person': adresse('Paul Muster', (14, 5, 1980)),
            'zweistellig': adresse('Alt', (1, 1, 75), angelegt=(9, 9, 9999)),
            'kaputt': adresse('y' * 40, belegt=2, symbol=1000),
        },
        'gruppen': {
            'standard': gruppen(['Normal', 'Wichtig', 'Privat', 'Geschäftlich', 'Geburtstage']),
            'lang': gruppen(['L' * 300]),
            'breit': b'\xff\xfe\xff\x03B\x00\xe4\x00r\x00\x01\x02\x03\x00',
            'kurz': gruppen([])[:57],
        },
        'ini': {
            'einstellungen': b'[GLOBAL]\r\nChild=3\r\nTerminBegin=480\r\nTerminEnde=1200\r\n'
                             b'Sound="C:\\Windows\\Media\\notify.wav"\r\nFeiertage=1,0,,1,1\r\n',
            'sektionen': b'; Kommentar\n[andere]\nChild=9\n[ global ]\n  child = 7 \nAufraeumenTage=-12x\n',
            'kaputt': b'[GLOBAL\nChild\n=5\n[GLOBAL]\nTerminBegin=99999999999999\n\x00x=1',
        },
        'mailslot': {
            'anzeigen': mailslot(1002),
            'anwesend': mailslot(1000, 'RECHNER-MIT-16ZE', 7, (0, 0, 0), 'Hallo'),
            'unbekannt': mailslot(4711),
            'kurz': mailslot(1002)[:100],
        },
        'markup': {
            'formatiert': b'\x40<strong>Termine</strong><br><red>Wichtig</red> <tab40>x<rtab90>y<hr>',
            'links': b'\x20http://example.org mailto:paul@example.org <button>OK</button><img3><bmp2><hbmp>',
            'literal': b'\x10a <<> b <h1>Kopf</h1><newline5><yellowline><smallhr>',
            'fehler': b'\x08Text <ohne Ende',
        },
        'datum': {
            'voll': b'14.05.2026', 'kurz': b'1.2', 'komma': b'3,4,99', 'zeit': b'9:30', 'stunde': b'23',
            'zahl': b'  -15 Tage', 'falsch': b'31.02.2100', 'leer': b'',
        },
        'cli': {
            'agenda': b'agenda\n14.05.2026',
            'monat': b'--today\n10.05.2026\nmonth\n05.2026',
            'feiertage': b'holidays\n2026',
            'belegt': b'busy\n2026',
            'aufraeumen': b'--now\n12:00\ncleanup\n90',
            'erinnerung': b'next-reminder',
            'geburtstage': b'birthdays',
            'falsch': b'--base\n/\nagenda',
            'serie': b'add\n04.01.2027\n--ganztags\n--regel\nFREQ=MONTHLY;BYDAY=-1FR;COUNT=12\nBericht',
            'serie_loeschen': b'delete\n1\n29.01.2027',
        },
        'ics': {
            'termin': ics(b'BEGIN:VEVENT\r\nUID:a\r\nDTSTART;TZID=Europe/Berlin:20270105T090000\r\n'
                          b'DTEND;TZID=Europe/Berlin:20270105T100000\r\nSUMMARY:Zahnarzt M\xc3\r\n \xbcller\r\n'
                          b'LOCATION:Praxis\r\nBEGIN:VALARM\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n'),
            'serie': ics(b'BEGIN:VEVENT\r\nUID:s\r\nDTSTART:20270111T170000Z\r\nDURATION:PT1H\r\n'
                         b'RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=5\r\nEXDATE:20270118T170000Z\r\nSUMMARY:Chor\r\nEND:VEVENT\r\n'
                         b'BEGIN:VEVENT\r\nUID:s\r\nRECURRENCE-ID:20270125T170000Z\r\nDTSTART:20270125T180000Z\r\n'
                         b'SUMMARY:Chor spaet\r\nEND:VEVENT\r\n'),
            'einzeln': ics(b'BEGIN:VEVENT\r\nUID:m\r\nDTSTART;VALUE=DATE:20270129\r\n'
                           b'RRULE:FREQ=MONTHLY;COUNT=5;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\nSUMMARY:Abschluss\r\nEND:VEVENT\r\n'),
            'zone': ics(b'BEGIN:VTIMEZONE\r\nTZID:X\r\nBEGIN:STANDARD\r\nDTSTART:16010101T030000\r\n'
                        b'TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\n'
                        b'END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\n'
                        b'TZOFFSETTO:+0200\r\nRDATE:20270328T020000\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n'
                        b'BEGIN:VEVENT\r\nUID:z\r\nDTSTART;TZID=X:20270705T100000\r\nSUMMARY:z\r\nEND:VEVENT\r\n'),
            'aufgabe': ics(b'BEGIN:VTODO\r\nUID:t\r\nSUMMARY:Steuer\r\nDESCRIPTION:a\\nb\\, c\r\nDUE;VALUE=DATE:20270531\r\n'
                           b'PRIORITY:1\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n'
                           b'BEGIN:VEVENT\r\nUID:g\r\nDTSTART;VALUE=DATE:19850412\r\nRRULE:FREQ=YEARLY\r\n'
                           b'SUMMARY:Oma\r\nCATEGORIES:Geburtstag\r\nEND:VEVENT\r\n'),
            'kaputt': ics(b'BEGIN:VEVENT\r\nDTSTART:2027\r\nBEGIN:VALARM\r\nEND:VTODO\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\n'),
        },
    }


def ics(body):
    return b'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Fuzz//DE\r\n' + body + b'END:VCALENDAR\r\n'


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus')
    for target, files in seeds().items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            path = os.path.join(folder, name)
            try:
                with open(path, 'rb') as f:
                    if f.read() == data:
                        continue
            except FileNotFoundError:
                pass
            with open(path, 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main()
