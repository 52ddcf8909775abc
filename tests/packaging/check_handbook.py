#!/usr/bin/python3
"""The handbook as shipped in the portable zip: every link and picture of
handbuch/index.htm resolves inside the shipped folder (anchors to an id of
the page, files to members of the zip, nothing outside the program folder and
no address on the net), every picture is a PNG of a readable size, and each of
the program's six pages has its picture.

Usage: check_handbook.py LUMIDAR-VERSION.zip
       check_handbook.py --self-test
"""
import html.parser
import posixpath
import struct
import sys
import zipfile

# The program's pages (1 day, 2 tasks, 3 month, 4 year, 5 week, 6 special
# days) and the picture each has in the handbook.
PAGE_PICTURES = {
    1: 'bilder/seite-tag.png',
    2: 'bilder/seite-aufgaben.png',
    3: 'bilder/seite-monat.png',
    4: 'bilder/seite-jahr.png',
    5: 'bilder/seite-woche.png',
    6: 'bilder/seite-besondere-tage.png',
}
MIN_PAGE_SIZE = (800, 600)  # a page picture is the whole main window
MIN_PICTURE_SIZE = (150, 80)


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.pictures = set(), [], []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if a.get('id'):
            self.ids.add(a['id'])
        if tag == 'a' and a.get('name'):
            self.ids.add(a['name'])
        if tag == 'a' and 'href' in a:
            self.links.append(a['href'])
        if tag == 'img':
            self.pictures.append(a.get('src', ''))


def png_size(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', data[16:24])


def faults_of(files):
    """files: path inside the program folder -> bytes. The faults found."""
    faults = []
    index = 'handbuch/index.htm'
    if index not in files:
        return ['%s fehlt' % index]
    page = Page()
    page.feed(files[index].decode('utf-8'))
    base = posixpath.dirname(index)

    def target(ref, what):
        if ':' in ref.split('/')[0] or ref.startswith('//') or ref.startswith('/'):
            faults.append('%s zeigt nach außen: %s' % (what, ref))
            return None
        path, _, anchor = ref.partition('#')
        if not path:
            if anchor not in page.ids:
                faults.append('%s: Anker #%s fehlt' % (what, anchor))
            return None
        full = posixpath.normpath(posixpath.join(base, path))
        if full.startswith('../') or full not in files:
            faults.append('%s: %s gibt es im Programmordner nicht' % (what, ref))
            return None
        return full

    for link in page.links:
        target(link, 'Verweis')
    shown = set()
    for src in page.pictures:
        full = target(src, 'Bild')
        if full is None:
            continue
        shown.add(posixpath.relpath(full, base))
        size = png_size(files[full])
        if size is None:
            faults.append('Bild %s ist kein PNG' % src)
        elif size[0] < MIN_PICTURE_SIZE[0] or size[1] < MIN_PICTURE_SIZE[1]:
            faults.append('Bild %s ist zu klein: %dx%d' % (src, size[0], size[1]))
    for number, picture in sorted(PAGE_PICTURES.items()):
        if picture not in shown:
            faults.append('Seite %d hat kein Bild (%s)' % (number, picture))
            continue
        size = png_size(files[posixpath.join(base, picture)])
        if size and (size[0] < MIN_PAGE_SIZE[0] or size[1] < MIN_PAGE_SIZE[1]):
            faults.append('Bild der Seite %d ist zu klein: %dx%d' % (number, size[0], size[1]))
    if not page.links:
        faults.append('kein Inhaltsverzeichnis (keine Verweise)')
    return faults


def zip_files(path):
    with zipfile.ZipFile(path) as z:
        names = [n for n in z.namelist() if not n.endswith('/')]
        tops = {n.split('/')[0] for n in names}
        if len(tops) != 1:
            return None, 'die ZIP-Datei hat nicht genau einen Ordner: %s' % sorted(tops)
        return {n.split('/', 1)[1]: z.read(n) for n in names}, None


def png(width, height):
    return b'\x89PNG\r\n\x1a\n' + struct.pack('>I', 13) + b'IHDR' + struct.pack('>II', width, height) + b'\0' * 9


def self_test():
    pages = ''.join('<img src="%s">' % p for p in PAGE_PICTURES.values())
    good = {
        'handbuch/index.htm': ('<a href="#a">x</a><h1 id="a">A</h1>' + pages).encode(),
    }
    for p in PAGE_PICTURES.values():
        good['handbuch/' + p] = png(1024, 768)
    cases = [
        ('good', {}, None),
        ('missing anchor', {'handbuch/index.htm': ('<a href="#b">x</a>' + pages).encode()}, 'Anker #b'),
        ('missing picture file', {'handbuch/bilder/seite-tag.png': None}, 'seite-tag.png gibt es'),
        ('picture outside', {'handbuch/index.htm': ('<a href="#a">x</a><h1 id="a"></h1><img src="../../x.png">' +
                                                    pages).encode(), 'x.png': png(400, 300)}, 'gibt es im'),
        ('address on the net', {'handbuch/index.htm': ('<a href="http://x/">x</a>' + pages).encode()},
         'nach außen'),
        ('page without picture', {'handbuch/index.htm': b'<a href="#a">x</a><h1 id="a"></h1>'}, 'Seite 1 hat'),
        ('not a png', {'handbuch/bilder/seite-jahr.png': b'GIF89a'}, 'kein PNG'),
        ('page picture too small', {'handbuch/bilder/seite-woche.png': png(640, 480)}, 'Seite 5 ist zu klein'),
        ('no index', {'handbuch/index.htm': None}, 'index.htm fehlt'),
    ]
    failed = 0
    for name, change, expected in cases:
        files = dict(good)
        for k, v in change.items():
            if v is None:
                files.pop(k, None)
            else:
                files[k] = v
        faults = faults_of(files)
        ok = (not faults) if expected is None else any(expected in f for f in faults)
        print('%s %s %s' % ('ok    ' if ok else 'FEHLER', name, faults))
        failed += not ok
    return failed


def main():
    if sys.argv[1:] == ['--self-test']:
        sys.exit(1 if self_test() else 0)
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    files, fault = zip_files(sys.argv[1])
    faults = [fault] if fault else faults_of(files)
    for f in faults:
        print('FEHLER', f)
    pictures = [n for n in files or {} if n.startswith('handbuch/bilder/')]
    print('%d Fehler, %d Bilder geprüft' % (len(faults), len(pictures)))
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
