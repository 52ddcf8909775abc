#!/usr/bin/python3
"""Turns the handbook's Markdown (docs/handbuch/*.md, in name order) into one
page, handbuch/index.htm, with a table of contents, and copies the pictures it
shows from the folder the picture program filled.

Usage: make_handbook.py SOURCE_DIR PICTURE_DIR OUT_DIR VERSION
A picture the text names but the picture folder lacks is an error: the
handbook never ships with a broken picture.
"""
import html
import os
import re
import shutil
import sys

import markdown

STYLE = """
body { font-family: Tahoma, Verdana, sans-serif; font-size: 11pt; line-height: 1.45;
       max-width: 80em; margin: 0 auto; padding: 1em 2em; color: #1a1a1a; background: #fff; }
h1 { color: #10408f; border-bottom: 2px solid #10408f; padding-bottom: .2em; margin-top: 2em; }
h2 { color: #10408f; margin-top: 1.6em; }
img { max-width: 100%; height: auto; border: 1px solid #b0b8c8; margin: .5em 0; }
code, pre { font-family: Consolas, "Courier New", monospace; background: #f0f2f6; }
pre { padding: .6em 1em; overflow-x: auto; }
table { border-collapse: collapse; }
td, th { border: 1px solid #b0b8c8; padding: .3em .6em; text-align: left; }
nav.inhalt { background: #eef2fa; border: 1px solid #c8d2e6; padding: .5em 1.5em; }
nav.inhalt ul { margin: .2em 0; }
p.fuss { color: #667; font-size: 9pt; margin-top: 3em; }
"""

IMAGE = re.compile(r'!\[[^\]]*\]\(([^)\s]+)\)')


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, pictures, out, version = sys.argv[1:]
    pages = sorted(f for f in os.listdir(source) if f.endswith('.md'))
    if not pages:
        sys.exit('keine Markdown-Dateien in %s' % source)
    text = '\n\n'.join(open(os.path.join(source, p), encoding='utf-8').read() for p in pages)

    shown = IMAGE.findall(text)
    missing = [s for s in shown
               if not s.startswith('bilder/') or not os.path.isfile(os.path.join(pictures, s[len('bilder/'):]))]
    if missing:
        sys.exit('Bilder fehlen in %s: %s' % (pictures, ', '.join(missing)))

    md = markdown.Markdown(extensions=['toc', 'tables'], extension_configs={'toc': {'toc_depth': '1-2'}},
                           output_format='html')
    body = md.convert(text)
    # A click on a picture shows it at its full size.
    body = re.sub(r'(<img [^>]*src="([^"]+)"[^>]*>)', r'<a href="\2">\1</a>', body)
    title = 'Lumidar %s – Handbuch' % version
    page = ('<!DOCTYPE html>\n<html lang="de">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            '<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n'
            '<p><strong>%s</strong></p>\n<nav class="inhalt">\n<h2>Inhalt</h2>\n%s</nav>\n%s\n'
            '<p class="fuss">Lumidar %s</p>\n</body>\n</html>\n') % (
                html.escape(title), STYLE, html.escape(title), md.toc, body, html.escape(version))

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, 'bilder'))
    with open(os.path.join(out, 'index.htm'), 'w', encoding='utf-8') as f:
        f.write(page)
    for name in sorted(set(shown)):
        shutil.copyfile(os.path.join(pictures, name[len('bilder/'):]), os.path.join(out, name))
    print('Handbuch: %d Abschnitte, %d Bilder in %s' % (len(pages), len(set(shown)), out))


if __name__ == '__main__':
    main()
