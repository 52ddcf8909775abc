#!/usr/bin/python3
"""The companion's "sync" and "kalender" against a real CalDAV server.

Starts Debian's Radicale on 127.0.0.1 (free port, temporary folder, a test
user with a plain htpasswd file) and uses Debian's python3-caldav as the
second client (the phone). A small proxy on 127.0.0.1 answers 412, 500 or
drops the connection half way; the large first sync reads from a small
in-memory server. Nothing here reaches another address.

Exit 0: all cases passed; 1: a failure (printed); 77: radicale or caldav is
missing (scripts/setup.sh installs them).
"""
import argparse
import http.client
import http.server
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

try:
    import caldav
    import icalendar
except ImportError:
    print('caldav_sync: python3-caldav oder python3-icalendar fehlt, Test übersprungen (scripts/setup.sh installiert sie)')
    sys.exit(77)
if not shutil.which('radicale') and not os.path.exists('/usr/bin/radicale'):
    print('caldav_sync: radicale fehlt, Test übersprungen (scripts/setup.sh installiert es)')
    sys.exit(77)

USER = 'anna'
PASSWORT = 'Sehr-geheim_4711!'
HEUTE = '01.12.2026'
FEHLER = []
AUSGABEN = []  # every stdout and stderr of the companion, for the password check


def pruefe(bedingung, text):
    if not bedingung:
        FEHLER.append(text)
        print('FEHLER: ' + text)
    return bedingung


def freier_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


# Radicale's own start with fsync switched off (an option only its API sets).
RADICALE = '''
import sys
from radicale import config, log, server
log.setup()
c = config.load([(sys.argv[1], False)])
c.update({"storage": {"_filesystem_fsync": "False"}}, "test", privileged=True)
log.set_level(c.get("logging", "level"))
server.serve(c)
'''


class Server:
    def __init__(self, tmp):
        self.port = freier_port()
        self.speicher = os.path.join(tmp, 'radicale')
        users = os.path.join(tmp, 'users')
        with open(users, 'w') as f:
            f.write('%s:%s\n' % (USER, PASSWORT))
        self.log = open(os.path.join(tmp, 'radicale.log'), 'w')
        # A throw-away server: no fsync, which costs Radicale seconds per
        # thousand items on its first sync report.
        config = os.path.join(tmp, 'radicale.conf')
        with open(config, 'w') as f:
            f.write('[server]\nhosts = 127.0.0.1:%d\n[auth]\ntype = htpasswd\nhtpasswd_filename = %s\n'
                    'htpasswd_encryption = plain\n[storage]\nfilesystem_folder = %s\n'
                    '[logging]\nlevel = warning\n' % (self.port, users, self.speicher))
        self.proc = subprocess.Popen(
            ['/usr/bin/python3', '-c', RADICALE, config],
            stdout=self.log, stderr=subprocess.STDOUT)
        ende = time.time() + 30
        while time.time() < ende:
            try:
                socket.create_connection(('127.0.0.1', self.port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.1)
        else:
            raise SystemExit('radicale startet nicht')
        self.url = 'http://127.0.0.1:%d/' % self.port
        self.client = caldav.DAVClient(url=self.url, username=USER, password=PASSWORT)
        self.principal = self.client.principal()

    def kalender(self, name):
        return self.principal.make_calendar(name=name.capitalize(), cal_id=name)

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.close()


class Proxy:
    """Forwards to the server; `modus` makes it fail: '412' answers the next
    PUT with 412, '500' every PUT with 500, 'abbruch' forwards the n-th PUT
    and drops the connection instead of answering."""

    def __init__(self, ziel_port):
        self.modus = None
        self.n = 0
        self.puts = 0
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = 'HTTP/1.1'

            def log_message(self, *a):
                pass

            def weiter(self):
                laenge = int(self.headers.get('Content-Length') or 0)
                body = self.rfile.read(laenge) if laenge else None
                if self.command == 'PUT':
                    proxy.puts += 1
                    if proxy.modus == '412':
                        proxy.modus = None
                        return self.antwort(412, b'')
                    if proxy.modus == '500':
                        return self.antwort(500, b'kaputt')
                c = http.client.HTTPConnection('127.0.0.1', ziel_port, timeout=30)
                kopf = {k: v for k, v in self.headers.items() if k.lower() not in ('host', 'connection')}
                c.request(self.command, self.path, body=body, headers=kopf)
                r = c.getresponse()
                daten = r.read()
                if self.command == 'PUT' and proxy.modus == 'abbruch' and proxy.puts >= proxy.n:
                    self.close_connection = True
                    self.connection.shutdown(socket.SHUT_RDWR)
                    return
                self.send_response(r.status)
                for k, v in r.getheaders():
                    if k.lower() not in ('transfer-encoding', 'connection', 'content-length'):
                        self.send_header(k, v)
                self.send_header('Content-Length', str(len(daten)))
                self.end_headers()
                self.wfile.write(daten)

            def antwort(self, status, daten):
                self.send_response(status)
                self.send_header('Content-Length', str(len(daten)))
                self.end_headers()
                self.wfile.write(daten)

            do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_OPTIONS = weiter

        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()


class Ordner:
    def __init__(self, cli, tmp, name, url, kalender):
        self.cli = cli
        self.base = os.path.join(tmp, name)
        os.makedirs(os.path.join(self.base, 'daten'))
        with open(os.path.join(self.base, 'daten', 'data.ini'), 'w') as f:
            f.write('[Sync]\nUrl=%s\nBenutzer=%s\nKalender=%s\n' % (url, USER, kalender))

    def run(self, *args, env=None, passwort=True):
        e = dict(os.environ, TZ='Europe/Berlin')
        e.pop('LUMIDAR_SYNC_PASSWORT', None)
        if passwort:
            e['LUMIDAR_SYNC_PASSWORT'] = PASSWORT
        e.update(env or {})
        r = subprocess.run([self.cli, '--base', self.base, '--today', HEUTE] + list(args),
                           capture_output=True, env=e, timeout=170)
        out, err = r.stdout.decode('utf-8'), r.stderr.decode('utf-8', 'replace')
        AUSGABEN.append(out + err)
        return r.returncode, out, err

    def sync(self, *args, erwartet=0):
        code, out, err = self.run('sync', *args)
        pruefe(code == erwartet, 'sync %s: Rückgabe %d statt %d: %s %s' % (self.base, code, erwartet, out, err))
        zahlen = dict((m.group(1), int(m.group(2))) for m in re.finditer(r'^(hochgeladen|geladen|gelöscht|Konflikte) (\d+)$', out, re.M))
        return zahlen, out, err

    def importiere(self, ics):
        pfad = os.path.join(self.base, 'neu.ics')
        with open(pfad, 'w') as f:
            f.write(ics)
        code, out, err = self.run('import', pfad)
        pruefe(code == 0, 'import: %d %s %s' % (code, out, err))

    def lokal(self):
        """SUMMARY -> component of what the folder holds, through its export."""
        code, out, err = self.run('export')
        pruefe(code == 0, 'export: %s' % err)
        kal = icalendar.Calendar.from_ical(out)
        return komponenten(kal)

    def nummer(self, datum, text):
        code, out, err = self.run('agenda', datum)
        for zeile in out.splitlines():
            f = zeile.split('\t')
            if f[3] == text:
                return f[6]
        pruefe(False, 'kein Termin "%s" am %s: %s' % (text, datum, out))
        return '0'


def komponenten(kal):
    out = {}
    for k in kal.walk():
        if k.name in ('VEVENT', 'VTODO'):
            out.setdefault(str(k.get('SUMMARY')), []).append(k)
    return out


def telefon(cal):
    """SUMMARY -> components, as the phone sees the calendar."""
    out = {}
    for o in cal.events() + cal.todos(include_completed=True):
        for s, ks in komponenten(icalendar.Calendar.from_ical(o.data)).items():
            out.setdefault(s, []).extend(ks)
    return out


def ics(*innen):
    return 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Telefon//DE\r\n' + ''.join(innen) + 'END:VCALENDAR\r\n'


def ereignis(uid, summary, start, ende, extra=''):
    return ('BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:20261101T100000Z\r\nDTSTART;TZID=Europe/Berlin:%s\r\n'
            'DTEND;TZID=Europe/Berlin:%s\r\nSUMMARY:%s\r\n%sEND:VEVENT\r\n' % (uid, start, ende, summary, extra))


BERLIN = ('BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n'
          'RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n'
          'BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n'
          'TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n')
ARZT = ereignis('arzt-1@telefon', 'Zahnarzt', '20270112T100000', '20270112T110000',
                'LOCATION:Praxis Weber\r\nATTENDEE;CN=Dr. Weber:mailto:weber@example.org\r\n'
                'DESCRIPTION:Bitte Karte mitbringen\r\n')
SERIE = (ereignis('serie-1@telefon', 'Sport', '20270104T180000', '20270104T190000',
                  'RRULE:FREQ=WEEKLY;COUNT=10\r\nEXDATE;TZID=Europe/Berlin:20270111T180000\r\n') +
         ereignis('serie-1@telefon', 'Sport spät', '20270118T200000', '20270118T210000',
                  'RECURRENCE-ID;TZID=Europe/Berlin:20270118T180000\r\n'))
AUFGABE = ('BEGIN:VTODO\r\nUID:aufgabe-1@telefon\r\nDTSTAMP:20261101T100000Z\r\nSUMMARY:Steuer\r\n'
           'DUE;VALUE=DATE:20270531\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n')
GEBURTSTAG = ('BEGIN:VEVENT\r\nUID:geb-1@telefon\r\nDTSTAMP:20261101T100000Z\r\nDTSTART;VALUE=DATE:19800305\r\n'
              'DTEND;VALUE=DATE:19800306\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Oma\r\nCATEGORIES:Geburtstag\r\n'
              'TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n')


def fall_beide_richtungen(server, cli, tmp):
    """First sync into an empty folder, then changes, deletes, series and
    tasks each way; properties the calendar does not keep survive."""
    cal = server.kalender('privat')
    for text in (ics(BERLIN, ARZT), ics(BERLIN, SERIE), ics(AUFGABE), ics(GEBURTSTAG)):
        cal.save_event(text) if 'VEVENT' in text else cal.save_todo(text)
    o = Ordner(cli, tmp, 'privat', server.url, '/%s/privat/' % USER)
    z, out, _ = o.sync()
    pruefe(z == {'hochgeladen': 0, 'geladen': 4, 'gelöscht': 0, 'Konflikte': 0}, 'erster Abgleich: %s' % out)
    lokal = o.lokal()
    pruefe('Zahnarzt (Praxis Weber)' in lokal, 'Termin mit Ort fehlt: %s' % sorted(lokal))
    pruefe('Steuer' in lokal and str(lokal['Steuer'][0].get('DUE').to_ical().decode()) == '20270531',
           'Aufgabe fehlt: %s' % sorted(lokal))
    pruefe('Oma' in lokal and 'Geburtstag' in str(lokal['Oma'][0].get('CATEGORIES').to_ical()), 'besonderer Tag fehlt')
    sport = lokal.get('Sport', [])
    pruefe(len(sport) == 1 and 'EXDATE' in sport[0] and 'Sport spät' in lokal, 'Serie mit Ausnahmen: %s' % sorted(lokal))
    z, out, _ = o.sync()
    pruefe(z == {'hochgeladen': 0, 'geladen': 0, 'gelöscht': 0, 'Konflikte': 0}, 'zweiter Abgleich bewegt etwas: %s' % out)

    # Here: the appointment moved, the task done, a new appointment.
    o.importiere(ics(BERLIN, ereignis('arzt-1@telefon', 'Zahnarzt (Praxis Weber)', '20270113T140000', '20270113T150000')))
    o.importiere(ics(AUFGABE.replace('STATUS:NEEDS-ACTION', 'STATUS:COMPLETED')))
    code, out, err = o.run('add', '20.01.2027', '--von', '09:00', '--bis', '09:30', 'Neu von hier')
    pruefe(code == 0, 'add: %s' % err)
    z, out, _ = o.sync()
    pruefe(z['hochgeladen'] >= 3 and z['Konflikte'] == 0, 'Änderungen von hier: %s' % out)
    t = telefon(cal)
    arzt = t.get('Zahnarzt', [])
    pruefe(len(arzt) == 1, 'Zahnarzt beim Telefon: %s' % sorted(t))
    if arzt:
        a = arzt[0]
        pruefe(a.decoded('DTSTART').strftime('%d %H:%M') == '13 14:00', 'Zeit nicht übertragen: %s' % a.get('DTSTART').to_ical())
        pruefe(str(a.get('LOCATION')) == 'Praxis Weber', 'LOCATION verloren')
        pruefe('weber@example.org' in str(a.get('ATTENDEE')), 'ATTENDEE verloren')
        pruefe(str(a.get('DESCRIPTION')) == 'Bitte Karte mitbringen', 'DESCRIPTION verloren')
    pruefe('Neu von hier' in t, 'neuer Termin fehlt beim Telefon')
    pruefe(t.get('Steuer') and str(t['Steuer'][0].get('STATUS')) == 'COMPLETED', 'Aufgabe nicht erledigt beim Telefon')
    return cal, o


def fall_telefon_aendert(server, cal, o):
    """Phone side changes, deletes, a series' exception and a task come in."""
    for obj in cal.events() + cal.todos(include_completed=True):
        text = obj.data
        if 'serie-1@telefon' in text:
            obj.data = text.replace('EXDATE;TZID=Europe/Berlin:20270111T180000',
                                    'EXDATE;TZID=Europe/Berlin:20270111T180000,20270125T180000')
            obj.save()
        elif 'aufgabe-1@telefon' in text:
            obj.data = text.replace('SUMMARY:Steuer', 'SUMMARY:Steuererklärung')
            obj.save()
        elif 'Neu von hier' in text:
            obj.delete()
    z, out, _ = o.sync()
    pruefe(z['geladen'] == 2 and z['gelöscht'] == 1 and z['Konflikte'] == 0, 'Änderungen vom Telefon: %s' % out)
    lokal = o.lokal()
    pruefe('Neu von hier' not in lokal, 'auf dem Telefon gelöscht, hier noch da')
    pruefe('Steuererklärung' in lokal and 'Steuer' not in lokal, 'Aufgabe nicht geändert: %s' % sorted(lokal))
    exdates = ''.join(e.to_ical().decode() for e in _liste(lokal['Sport'][0].get('EXDATE')))
    pruefe('20270125' in exdates and '20270111' in exdates, 'EXDATE nicht übernommen: %s' % exdates)
    # One occurrence deleted here goes up as an EXDATE of the series.
    pruefe(o.run('delete', o.nummer('01.02.2027', 'Sport'), '01.02.2027')[0] == 0, 'delete eines Termins der Serie')
    z, out, _ = o.sync()
    pruefe(z['hochgeladen'] == 1, 'Ausnahme von hier: %s' % out)
    serie = [x.data for x in cal.events() if 'serie-1@telefon' in x.data]
    pruefe(len(serie) == 1 and '20270201' in ''.join(re.findall(r'EXDATE[^\r\n]*', serie[0])) and 'Sport spät' in serie[0],
           'Ausnahme nicht beim Telefon: %s' % serie)
    # Deleted here, series and all.
    pruefe(o.run('delete', o.nummer('04.01.2027', 'Sport'), '--serie')[0] == 0, 'delete --serie')
    z, out, _ = o.sync()
    pruefe(z['gelöscht'] == 1, 'Serie hier gelöscht: %s' % out)
    pruefe(not any('serie-1' in x.data for x in cal.events()), 'Serie auf dem Server nicht gelöscht')


def _liste(wert):
    return wert if isinstance(wert, list) else [wert] if wert is not None else []


def fall_konflikte(server, cli, tmp):
    """Changed on both sides, and deleted on the server but changed here."""
    cal = server.kalender('konflikt')
    cal.save_event(ics(BERLIN, ereignis('k-1@telefon', 'Treffen', '20270201T100000', '20270201T110000', 'LOCATION:Raum 3\r\n')))
    cal.save_event(ics(BERLIN, ereignis('k-2@telefon', 'Lesung', '20270202T100000', '20270202T110000')))
    o = Ordner(cli, tmp, 'konflikt', server.url, '/%s/konflikt/' % USER)
    o.sync()
    for obj in cal.events():
        if 'k-1@telefon' in obj.data:
            obj.data = obj.data.replace('SUMMARY:Treffen', 'SUMMARY:Treffen Server')
            obj.save()
        if 'k-2@telefon' in obj.data:
            obj.delete()
    o.importiere(ics(BERLIN, ereignis('k-1@telefon', 'Treffen hier', '20270201T100000', '20270201T110000')))
    o.importiere(ics(BERLIN, ereignis('k-2@telefon', 'Lesung verschoben', '20270203T100000', '20270203T110000')))
    z, out, _ = o.sync()
    pruefe(z['Konflikte'] == 1 and 'Konflikt: ' in out, 'Konflikt nicht gemeldet: %s' % out)
    pruefe('gelöscht' in out and 'neu hochgeladen' in out, 'Löschen gegen Ändern nicht gemeldet: %s' % out)
    lokal = o.lokal()
    pruefe('Treffen Server (Raum 3)' in lokal and 'Konflikt: Treffen hier' in lokal, 'Konflikt verliert etwas: %s' % sorted(lokal))
    pruefe('Lesung verschoben' in lokal, 'hier geänderter Termin verloren')
    t = telefon(cal)
    pruefe('Treffen Server' in t and 'Konflikt: Treffen hier' in t and 'Lesung verschoben' in t,
           'Server nach dem Konflikt: %s' % sorted(t))
    z, out, _ = o.sync()
    pruefe(z == {'hochgeladen': 0, 'geladen': 0, 'gelöscht': 0, 'Konflikte': 0}, 'nach dem Konflikt bewegt sich noch etwas: %s' % out)

    # A token the server does not know: the whole calendar is compared.
    stand = os.path.join(o.base, 'daten', 'caldav.dat')
    with open(stand, 'rb') as f:
        text = f.read()
    text = re.sub(rb'\ntoken\t[^\n]*\n', b'\ntoken\thttp://radicale.org/ns/sync/ungueltig\n', text)
    with open(stand, 'wb') as f:
        f.write(text)
    cal.save_event(ics(BERLIN, ereignis('k-3@telefon', 'Nach dem Token', '20270204T100000', '20270204T110000')))
    z, out, _ = o.sync()
    pruefe(z['geladen'] == 1 and z['hochgeladen'] == 0 and 'ganze Kalender' in out, 'abgelehntes Token: %s' % out)
    pruefe(len(telefon(cal)) == 4 and len(o.lokal()) == 4, 'nach dem abgelehnten Token doppelt oder verloren')


def fall_stoerungen(server, cli, tmp):
    """412, 500 and a connection dropped half way through a proxy."""
    cal = server.kalender('stoerung')
    proxy = Proxy(server.port)
    purl = 'http://127.0.0.1:%d/' % proxy.port
    o = Ordner(cli, tmp, 'stoerung', purl, '/%s/stoerung/' % USER)
    for i in range(8):
        o.run('add', '%02d.03.2027' % (i + 1), '--ganztags', 'Eintrag %d' % i)
    proxy.modus = '500'
    z, out, err = o.sync(erwartet=1)
    pruefe('500' in err, 'HTTP 500 nicht gemeldet: %s' % err)
    proxy.modus, proxy.n, proxy.puts = 'abbruch', 4, 0
    z, out, err = o.sync(erwartet=1)
    pruefe(err.strip() != '', 'abgebrochene Verbindung ohne Meldung')
    proxy.modus = '412'
    z, out, err = o.sync()
    t = telefon(cal)
    pruefe(sorted(t) == ['Eintrag %d' % i for i in range(8)] and all(len(v) == 1 for v in t.values()),
           'nach Abbruch doppelt oder verloren: %s' % {k: len(v) for k, v in t.items()})
    pruefe(proxy.modus is None, 'der Proxy hat keine 412 gegeben')
    # A change answered 412 once: read again, sent again.
    o.importiere(ics(('BEGIN:VEVENT\r\nUID:%s\r\nDTSTART;VALUE=DATE:20270301\r\nSUMMARY:Eintrag 0 neu\r\nEND:VEVENT\r\n')
                     % str(t['Eintrag 0'][0].get('UID'))))
    proxy.modus = '412'
    z, out, err = o.sync()
    pruefe(z.get('hochgeladen') == 1, '412 bei einer Änderung: %s %s' % (out, err))
    pruefe('Eintrag 0 neu' in telefon(cal), 'Änderung nach 412 fehlt')
    z, out, _ = o.sync()
    pruefe(z == {'hochgeladen': 0, 'geladen': 0, 'gelöscht': 0, 'Konflikte': 0}, 'nach den Störungen: %s' % out)

    # Two companions at once: neither breaks anything.
    for i in range(30):
        o.run('add', '%02d.04.2027' % (i % 28 + 1), '--ganztags', 'Zugleich %d' % i)
    proxy.modus = None
    e = dict(os.environ, TZ='Europe/Berlin', LUMIDAR_SYNC_PASSWORT=PASSWORT)
    procs = [subprocess.Popen([cli, '--base', o.base, '--today', HEUTE, 'sync'], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=e) for _ in range(2)]
    for p in procs:
        out, err = p.communicate(timeout=170)
        AUSGABEN.append(out.decode() + err.decode())
        pruefe(p.returncode == 0 or 'anderes Programm' in err.decode(), 'zwei zugleich: %d %s' % (p.returncode, err.decode()))
    z, out, _ = o.sync()
    t = telefon(cal)
    pruefe(len(t) == 38 and all(len(v) == 1 for v in t.values()), 'zwei zugleich: %d Einträge beim Telefon' % len(t))
    pruefe(len(o.lokal()) == 38, 'zwei zugleich: hier nicht 38 Einträge')
    proxy.stop()


def fall_zugang(server, cli, tmp):
    """Calendars listed; unsafe addresses, readable password files and a
    password on the command line refused."""
    o = Ordner(cli, tmp, 'zugang', server.url, '')
    code, out, err = o.run('kalender')
    pruefe(code == 0 and '/%s/privat/\tPrivat' % USER in out, 'kalender: %d %s %s' % (code, out, err))
    code, out, err = o.run('sync')
    pruefe(code == 2 and 'mehrere Kalender' in err, 'sync ohne Wahl: %d %s' % (code, err))
    code, out, err = o.run('kalender', '--url', 'http://192.0.2.1/dav/')
    pruefe(code == 1 and 'https://' in err, 'http:// nach außen: %d %s' % (code, err))
    code, out, err = o.run('sync', '--passwort', PASSWORT)
    pruefe(code == 2, 'Kennwort auf der Befehlszeile angenommen')
    datei = os.path.join(tmp, 'kennwort')
    with open(datei, 'w') as f:
        f.write(PASSWORT + '\n')
    os.chmod(datei, 0o644)
    code, out, err = o.run('kalender', '--passwort-datei', datei, passwort=False)
    pruefe(code == 1 and 'andere lesen' in err, 'lesbare Kennwortdatei: %d %s' % (code, err))
    os.chmod(datei, 0o600)
    code, out, err = o.run('kalender', '--passwort-datei', datei, passwort=False)
    pruefe(code == 0 and 'Privat' in out, 'Kennwortdatei: %d %s' % (code, err))
    code, out, err = o.run('kalender', env={'LUMIDAR_SYNC_PASSWORT': 'falsch'})
    pruefe(code == 1 and '401' in err, 'falsches Kennwort: %d %s' % (code, err))
    code, out, err = o.run('sync', '--kalender', '/%s/gibtsnicht/' % USER)
    pruefe(code == 1 and '404' in err, 'fehlender Kalender: %d %s' % (code, err))


class Vorrat:
    """A read-only calendar of many items served from memory: sync report,
    multiget and listing, as a CalDAV server answers them. Radicale reads
    10,000 new files in minutes of its own CPU on a busy machine; this
    measures our side alone."""

    def __init__(self, anzahl):
        self.objekte = {}
        for i in range(anzahl):
            tag = 1 + i % 28
            self.objekte['/anna/gross/g%05d.ics' % i] = ('"e%d"' % i, ics((
                'BEGIN:VEVENT\r\nUID:g%05d@telefon\r\nDTSTAMP:20261101T100000Z\r\n'
                'DTSTART:2027%02d%02dT%02d0000Z\r\nDTEND:2027%02d%02dT%02d3000Z\r\nSUMMARY:Termin %d\r\n'
                'LOCATION:Ort %d\r\nEND:VEVENT\r\n') % (i, 1 + i % 12, tag, 8 + i % 9, 1 + i % 12, tag, 8 + i % 9, i, i)))
        vorrat = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = 'HTTP/1.1'

            def log_message(self, *a):
                pass

            def antwort(self):
                laenge = int(self.headers.get('Content-Length') or 0)
                body = self.rfile.read(laenge).decode() if laenge else ''
                mit_text = 'calendar-multiget' in body
                hrefs = set(re.findall(r'<d:href>([^<]*)</d:href>', body)) if mit_text else None
                teile = ['<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">']
                for href, (etag, text) in vorrat.objekte.items():
                    if hrefs is not None and href not in hrefs:
                        continue
                    daten = '<c:calendar-data>%s</c:calendar-data>' % text.replace('&', '&amp;').replace('<', '&lt;') if mit_text else ''
                    teile.append('<d:response><d:href>%s</d:href><d:propstat><d:prop><d:getetag>%s</d:getetag>%s'
                                 '</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>'
                                 % (href, etag.replace('"', '&quot;'), daten))
                teile.append('<d:sync-token>http://vorrat/sync/1</d:sync-token></d:multistatus>')
                daten = ''.join(teile).encode()
                self.send_response(207)
                self.send_header('Content-Type', 'application/xml; charset=utf-8')
                self.send_header('Content-Length', str(len(daten)))
                self.end_headers()
                self.wfile.write(daten)

            do_PROPFIND = do_REPORT = antwort

        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.url = 'http://127.0.0.1:%d/' % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()


def fall_gross(cli, tmp, anzahl):
    """The first sync of a large calendar; the time is printed, not checked."""
    vorrat = Vorrat(anzahl)
    o = Ordner(cli, tmp, 'gross', vorrat.url, '/anna/gross/')
    start = time.time()
    z, out, _ = o.sync()
    dauer = time.time() - start
    print('caldav_sync: erster Abgleich von %d Einträgen: %.1f s' % (anzahl, dauer))
    pruefe(z.get('geladen') == anzahl and z.get('hochgeladen') == 0, 'großer Abgleich: %s' % out[:500])
    pruefe(len(o.lokal()) == anzahl, 'großer Abgleich: nicht alle Einträge hier')
    start = time.time()
    z, out, _ = o.sync()
    print('caldav_sync: zweiter Abgleich ohne Änderung: %.1f s' % (time.time() - start))
    pruefe(z == {'hochgeladen': 0, 'geladen': 0, 'gelöscht': 0, 'Konflikte': 0}, 'großer zweiter Abgleich: %s' % out[:500])
    vorrat.server.shutdown()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--cli', required=True)
    ap.add_argument('--anzahl', type=int, default=10000)
    a = ap.parse_args()
    tmp = tempfile.mkdtemp(prefix='lumidar-caldav-')
    server = Server(tmp)
    try:
        cal, o = fall_beide_richtungen(server, a.cli, tmp)
        fall_telefon_aendert(server, cal, o)
        fall_konflikte(server, a.cli, tmp)
        fall_stoerungen(server, a.cli, tmp)
        fall_zugang(server, a.cli, tmp)
        fall_gross(a.cli, tmp, a.anzahl)
        # The password is nowhere but in the server's user file.
        for wurzel, _, dateien in os.walk(tmp):
            for d in dateien:
                pfad = os.path.join(wurzel, d)
                if pfad.startswith(server.speicher) or d in ('users', 'kennwort', 'radicale.log'):
                    continue
                with open(pfad, 'rb') as f:
                    pruefe(PASSWORT.encode() not in f.read(), 'Kennwort steht in %s' % pfad)
        pruefe(not any(PASSWORT in t for t in AUSGABEN), 'Kennwort in einer Ausgabe des Begleitprogramms')
    finally:
        server.stop()
        if not FEHLER:
            shutil.rmtree(tmp, ignore_errors=True)
        else:
            print('Dateien in ' + tmp)
    if FEHLER:
        print('caldav_sync: %d Fehler' % len(FEHLER))
        return 1
    print('caldav_sync: alles gleich')
    return 0


if __name__ == '__main__':
    sys.exit(main())
