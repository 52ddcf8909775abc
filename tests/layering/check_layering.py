#!/usr/bin/env python3
"""Fails when a source file includes from a layer above its own.

The table is the one in docs/architecture.md: a folder may include from
itself and from the folders listed for it; geometry/ includes nothing and
every folder may include it. Three further rules keep the portable parts
portable: geometry/, storage/, calendar/, markup/ (without win/) and the
views' *_logic files never include windows.h; only platform/ has OS
conditionals; a page folder of views/ includes only itself and views/common/.

Usage: check_layering.py ROOT
       check_layering.py --self-test   (the checker finds planted faults)
"""
import os
import re
import sys

# geometry/ is the bottom: it includes nothing, and every layer may include it.
CORE = ['geometry', 'platform', 'storage', 'calendar']
WINDOW = ['framework', 'markup', 'markup/win']
ALLOWED = {
    'geometry': [],
    'platform': ['geometry'],
    'storage': ['platform', 'geometry'],
    'calendar': ['storage', 'platform', 'geometry'],
    'markup': ['geometry'],
    'framework': ['platform', 'geometry'],
    'markup/win': ['markup', 'framework', 'platform', 'geometry'],
    'plexoro': ['markup/win', 'markup', 'framework', 'platform', 'geometry'],
    'morvadel': ['printing', 'markup/win', 'markup', 'framework', 'platform', 'geometry'],
    'printing': WINDOW + CORE,
    'views': ['printing'] + WINDOW + CORE + ['res'],
    'dialogs': ['views', 'printing'] + WINDOW + CORE + ['res'],
    'settings': ['dialogs', 'views', 'printing'] + WINDOW + CORE + ['res'],
    'shell': ['settings', 'dialogs', 'views', 'printing', 'plexoro', 'morvadel'] + WINDOW + CORE + ['res'],
    'app': ['shell', 'geometry'],
    'tools': CORE,
    'res': ['calendar', 'geometry'],
}
PORTABLE = ['geometry', 'storage', 'calendar', 'markup']
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_WINDOWS = re.compile(r'^\s*#\s*include\s+<windows\.h>', re.I)
OS_CONDITIONAL = re.compile(r'^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__linux__|__unix__|_MSC_VER|__MINGW32__)\b')


def layer_of(rel):
    """The layer of a path relative to the root, longest folder first."""
    for layer in sorted(ALLOWED, key=len, reverse=True):
        if rel == layer or rel.startswith(layer + '/'):
            return layer
    return None


def portable_header(root, rel, seen=None):
    """True when a views header reaches neither windows.h nor a window layer."""
    seen = set() if seen is None else seen
    if rel in seen:
        return True
    seen.add(rel)
    path = os.path.join(root, rel)
    if not os.path.isfile(path):
        return True  # reported by the build, not here
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if SYSTEM_WINDOWS.match(line):
                return False
            m = INCLUDE.match(line)
            if not m or '/' not in m.group(1):
                continue
            used = layer_of(m.group(1))
            if used in WINDOW + ['printing', 'res']:
                return False
            if used == 'views' and not portable_header(root, m.group(1), seen):
                return False
    return True


def check_file(root, rel):
    faults = []
    layer = layer_of(rel)
    own_view = None
    if layer == 'views':
        own_view = rel.split('/')[1]
    logic = layer in ('views', 'dialogs', 'settings') and re.search(r'_logic\.(h|cpp)$', rel)
    with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            where = '%s:%d' % (rel, number)
            if SYSTEM_WINDOWS.match(line) and (layer in PORTABLE or logic):
                faults.append('%s: a portable file includes windows.h' % where)
            if OS_CONDITIONAL.match(line) and layer != 'platform':
                faults.append('%s: an OS conditional outside platform/' % where)
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if '/' not in target:
                continue  # a file of the same folder, or a generated one
            used = layer_of(target)
            if used is None:
                continue  # third-party or generated
            if used != layer and used not in ALLOWED[layer]:
                faults.append('%s: %s (%s) includes from %s' % (where, rel, layer, used))
            if layer == 'views' and used == 'views':
                other = target.split('/')[1]
                if other not in (own_view, 'common'):
                    faults.append('%s: page folder views/%s includes from views/%s' % (where, own_view, other))
                if logic and not portable_header(root, target):
                    faults.append('%s: portable logic includes the window part %s' % (where, target))
            if logic and used in WINDOW + ['printing', 'res']:
                faults.append('%s: portable logic includes %s' % (where, target))
    return faults


def self_test():
    """Plants faults in small trees; each must be found, and sound files pass."""
    import tempfile
    window_header = {'views/day/a.h': '#include <windows.h>\n'}
    cases = [
        ({'markup/win/a.cpp': '#include "res/resource.h"\n'}, 'markup/win/a.cpp', 'includes from res'),
        ({'calendar/a.cpp': '#include <windows.h>\n'}, 'calendar/a.cpp', 'includes windows.h'),
        ({'storage/a.cpp': '#ifdef _WIN32\n#endif\n'}, 'storage/a.cpp', 'OS conditional'),
        ({'views/day/a.cpp': '#include "views/month/b.h"\n'}, 'views/day/a.cpp', 'page folder'),
        (dict(window_header, **{'views/day/a_logic.cpp': '#include "views/day/a.h"\n'}),
         'views/day/a_logic.cpp', 'window part'),
        ({'views/day/a_logic.cpp': '#include "framework/dc.h"\n'}, 'views/day/a_logic.cpp', 'portable logic'),
        ({'framework/a.cpp': '#include "shell/main_frame.h"\n'}, 'framework/a.cpp', 'includes from shell'),
        ({'geometry/rect.h': '#include "platform/clock.h"\n'}, 'geometry/rect.h', 'includes from platform'),
        ({'geometry/rect.h': '#include <windows.h>\n'}, 'geometry/rect.h', 'includes windows.h'),
        # Sound files: nothing may be reported.
        ({'views/day/a.cpp': '#include "views/common/b.h"\n#include "markup/win/c.h"\n#include "calendar/d.h"\n'},
         'views/day/a.cpp', None),
        ({'app/a.cpp': '#include "geometry/rect.h"\n'}, 'app/a.cpp', None),
        ({'markup/a.h': '#include "geometry/rect.h"\n'}, 'markup/a.h', None),
        ({'views/common/e.h': '#include "calendar/datum.h"\n',
          'views/day/a_logic.cpp': '#include "views/common/e.h"\n'}, 'views/day/a_logic.cpp', None),
    ]
    failed = 0
    for files, checked, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w') as f:
                    f.write(text)
            faults = check_file(root, checked)
            if expected is None and faults:
                print('a sound file was reported: %s' % faults)
                failed += 1
            elif expected is not None and not any(expected in fault for fault in faults):
                print('not found: %s in %s' % (expected, checked))
                failed += 1
    print('self test: %d of %d cases failed' % (failed, len(cases)))
    return 1 if failed else 0


def main(argv):
    if len(argv) > 1 and argv[1] == '--self-test':
        return self_test()
    root = os.path.abspath(argv[1] if len(argv) > 1 else '.')
    faults = []
    checked = 0
    for layer in ALLOWED:
        folder = os.path.join(root, layer)
        if not os.path.isdir(folder):
            continue
        for dirpath, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp', '.rc')):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/')
                if layer_of(rel) != layer:
                    continue  # a sub-layer (markup/win) is walked on its own
                checked += 1
                faults.extend(check_file(root, rel))
    for fault in faults:
        print(fault)
    if checked == 0:
        print('no source files found below %s' % root)
        return 1
    print('%d files checked, %d layering faults' % (checked, len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
