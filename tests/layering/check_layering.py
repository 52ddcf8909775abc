#!/usr/bin/env python3
"""Fails when a source file includes from a layer above its own.

The table is the one in docs/architecture.md: a folder may include from
itself and from the folders listed for it; geometry/ includes nothing and
every folder may include it. Three further rules keep the portable parts
portable: geometry/, storage/, calendar/, markup/ and the views' *_logic
files never include windows.h; only platform/ and tests/ (a case only one
platform has) hold OS conditionals; a page folder of views/ includes only
itself and views/common/.

Tests, benchmarks and fuzz targets: a test area tests/<area>/ includes the
product, tests/support/ and tests/support/gui/, never another area's files;
tests/support/ includes only the portable layers; bench/ includes the
product; fuzz/ includes what reaches no windows.h. No .h or .cpp file of the
tree is longer than MAX_LINES. Over the whole tree (tree_rules.py): no
include circle among components, and each folder declares only its own
namespaces.

Usage: check_layering.py ROOT
       check_layering.py --self-test   (the checker finds planted faults)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tree_rules  # noqa: E402

# geometry/ is the bottom: it includes nothing, and every layer may include it.
CORE = ['geometry', 'platform', 'storage', 'calendar']
WINDOW = ['framework', 'markup', 'toolkit']
ALLOWED = {
    'geometry': [],
    'platform': ['geometry'],
    'storage': ['platform', 'geometry'],
    'calendar': ['storage', 'platform', 'geometry'],
    'markup': ['geometry'],
    'framework': ['platform', 'geometry'],
    'toolkit': ['markup', 'framework', 'platform', 'geometry'],
    'plexoro': ['toolkit', 'markup', 'framework', 'platform', 'geometry'],
    'morvadel': ['printing', 'toolkit', 'markup', 'framework', 'platform', 'geometry'],
    'printing': WINDOW + CORE,
    'views': ['printing'] + WINDOW + CORE + ['res'],
    'dialogs': ['views', 'printing'] + WINDOW + CORE + ['res'],
    'settings': ['dialogs', 'views', 'printing'] + WINDOW + CORE + ['res'],
    'shell': ['settings', 'dialogs', 'views', 'printing', 'plexoro', 'morvadel'] + WINDOW + CORE + ['res'],
    'app': ['shell', 'geometry'],
    'tools': CORE,
    'res': ['calendar', 'geometry'],
}
PRODUCT = list(ALLOWED)
ALLOWED.update({
    'tests': PRODUCT + ['tests/support', 'tests/support/gui'],
    'tests/support': CORE + ['markup'],
    'tests/support/gui': PRODUCT + ['tests/support'],
    'bench': PRODUCT,
    'fuzz': PRODUCT + ['tests/support'],
})
MAX_LINES = 800
PORTABLE = ['geometry', 'storage', 'calendar', 'markup', 'fuzz']
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_WINDOWS = re.compile(r'^\s*#\s*include\s+<windows\.h>', re.I)
OS_CONDITIONAL = re.compile(r'^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__linux__|__unix__|_MSC_VER|__MINGW32__)\b')


def layer_of(rel):
    """The layer of a path relative to the root, longest folder first."""
    for layer in sorted(ALLOWED, key=len, reverse=True):
        if rel == layer or rel.startswith(layer + '/'):
            return layer
    return None


def reaches(root, rel, stop, follow, seen=None):
    """True when a file includes windows.h or a header of a layer in stop,
    itself or through the project headers of the layers follow accepts."""
    seen = set() if seen is None else seen
    if rel in seen:
        return False
    seen.add(rel)
    path = os.path.join(root, rel)
    if not os.path.isfile(path):
        return False  # reported by the build, not here
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if SYSTEM_WINDOWS.match(line):
                return True
            m = INCLUDE.match(line)
            if not m:
                continue
            used = layer_of(m.group(1))
            if used in stop:
                return True
            if used is not None and follow(used) and reaches(root, m.group(1), stop, follow, seen):
                return True
    return False


def portable_header(root, rel):
    """True when a views header reaches neither windows.h nor a window layer."""
    return not reaches(root, rel, WINDOW + ['printing', 'res'], lambda used: used == 'views')


def reaches_windows(root, rel):
    """True when a file or a project file it includes includes windows.h."""
    return reaches(root, rel, [], lambda used: True)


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
            if OS_CONDITIONAL.match(line) and layer.split('/')[0] not in ('platform', 'tests'):
                faults.append('%s: an OS conditional outside platform/ and tests/' % where)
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
            if layer == 'tests' and used == 'tests' and target.split('/')[1] != rel.split('/')[1]:
                faults.append('%s: test area tests/%s includes from tests/%s' %
                              (where, rel.split('/')[1], target.split('/')[1]))
            if layer == 'fuzz' and reaches_windows(root, target):
                faults.append('%s: a fuzz target reaches windows.h through %s' % (where, target))
    return faults


def check_source(root, rel):
    """The faults of one file: its length, then its includes if it lies in a layer."""
    faults = []
    if rel.endswith(('.h', '.cpp')):
        with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
            lines = sum(1 for _ in f)
        if lines > MAX_LINES:
            faults.append('%s: %d lines, more than %d' % (rel, lines, MAX_LINES))
    if layer_of(rel):
        faults.extend(check_file(root, rel))
    return faults


def self_test():
    """Plants faults in small trees; each must be found, and sound files pass."""
    import tempfile
    window_header = {'views/day/a.h': '#include <windows.h>\n'}
    cases = [
        ({'toolkit/a.cpp': '#include "res/resource.h"\n'}, 'toolkit/a.cpp', 'includes from res'),
        ({'calendar/a.cpp': '#include <windows.h>\n'}, 'calendar/a.cpp', 'includes windows.h'),
        ({'storage/a.cpp': '#ifdef _WIN32\n#endif\n'}, 'storage/a.cpp', 'OS conditional'),
        ({'views/day/a.cpp': '#include "views/month/b.h"\n'}, 'views/day/a.cpp', 'page folder'),
        (dict(window_header, **{'views/day/a_logic.cpp': '#include "views/day/a.h"\n'}),
         'views/day/a_logic.cpp', 'window part'),
        ({'views/day/a_logic.cpp': '#include "framework/dc.h"\n'}, 'views/day/a_logic.cpp', 'portable logic'),
        ({'framework/a.cpp': '#include "shell/main_frame.h"\n'}, 'framework/a.cpp', 'includes from shell'),
        ({'tests/views_win/a_test.cpp': '#include "tests/shell/b.h"\n'}, 'tests/views_win/a_test.cpp',
         'test area tests/views_win includes from tests/shell'),
        ({'tests/support/a.h': '#include "tests/calendar/b.h"\n'}, 'tests/support/a.h', 'includes from tests'),
        ({'tests/support/a.h': '#include "framework/window.h"\n'}, 'tests/support/a.h', 'includes from framework'),
        ({'bench/a.cpp': '#include "tests/support/test_support.h"\n'}, 'bench/a.cpp', 'includes from tests/support'),
        ({'fuzz/a.cpp': '#include "tests/markup/b.h"\n'}, 'fuzz/a.cpp', 'includes from tests'),
        (dict(window_header, **{'fuzz/a.cpp': '#include "views/day/a.h"\n'}), 'fuzz/a.cpp', 'reaches windows.h'),
        ({'fuzz/a.cpp': '#include <windows.h>\n'}, 'fuzz/a.cpp', 'includes windows.h'),
        ({'storage/a.cpp': '\n' * (MAX_LINES + 1)}, 'storage/a.cpp', 'more than %d' % MAX_LINES),
        ({'tests/shell/a_test.cpp': '\n' * (MAX_LINES + 1)}, 'tests/shell/a_test.cpp', 'more than'),
        ({'geometry/rect.h': '#include "platform/clock.h"\n'}, 'geometry/rect.h', 'includes from platform'),
        ({'geometry/rect.h': '#include <windows.h>\n'}, 'geometry/rect.h', 'includes windows.h'),
        # Sound files: nothing may be reported.
        ({'views/day/a.cpp': '#include "views/common/b.h"\n#include "toolkit/c.h"\n#include "calendar/d.h"\n'},
         'views/day/a.cpp', None),
        ({'app/a.cpp': '#include "geometry/rect.h"\n'}, 'app/a.cpp', None),
        ({'markup/a.h': '#include "geometry/rect.h"\n'}, 'markup/a.h', None),
        ({'views/common/e.h': '#include "calendar/datum.h"\n',
          'views/day/a_logic.cpp': '#include "views/common/e.h"\n'}, 'views/day/a_logic.cpp', None),
        ({'tests/views_win/a_test.cpp': '#include "tests/views_win/b.h"\n#include "tests/support/gui/c.h"\n'
          '#include "tests/support/d.h"\n#include "shell/e.h"\n#ifdef _WIN32\n#endif\n'},
         'tests/views_win/a_test.cpp', None),
        ({'tests/support/fake.h': '#include "markup/markup_layout.h"\n',
          'fuzz/a.cpp': '#include "tests/support/fake.h"\n#include "tools/cli_commands.h"\n'}, 'fuzz/a.cpp', None),
        ({'bench/a.cpp': '#include <windows.h>\n#include "bench/b.h"\n#include "shell/main_frame.h"\n'},
         'bench/a.cpp', None),
        ({'storage/a.cpp': '\n' * MAX_LINES}, 'storage/a.cpp', None),
    ]
    failed = 0
    for files, checked, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w') as f:
                    f.write(text)
            faults = check_source(root, checked)
            if expected is None and faults:
                print('a sound file was reported: %s' % faults)
                failed += 1
            elif expected is not None and not any(expected in fault for fault in faults):
                print('not found: %s in %s' % (expected, checked))
                failed += 1
    # The rules over the whole tree: include circles and namespaces.
    tree_cases = tree_rules.self_test_cases()
    for files, expected in tree_cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w') as f:
                    f.write(text)
            faults = tree_rules.check(root)
            if expected is None and faults:
                print('a sound tree was reported: %s' % faults)
                failed += 1
            elif expected is not None and not any(expected in fault for fault in faults):
                print('not found: %s in %s' % (expected, sorted(files)))
                failed += 1
    print('self test: %d of %d cases failed' % (failed, len(cases) + len(tree_cases)))
    return 1 if failed else 0


def main(argv):
    if len(argv) > 1 and argv[1] == '--self-test':
        return self_test()
    root = os.path.abspath(argv[1] if len(argv) > 1 else '.')
    faults = []
    checked = 0
    for dirpath, dirs, files in os.walk(root):
        # The build folders and hidden ones (.git) hold no sources of ours.
        dirs[:] = sorted(d for d in dirs if not d.startswith('.') and
                         not (dirpath == root and d.startswith('build')))
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp', '.rc')):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/')
            checked += 1
            faults.extend(check_source(root, rel))
    faults.extend(tree_rules.check(root))
    for fault in faults:
        print(fault)
    if checked == 0:
        print('no source files found below %s' % root)
        return 1
    print('%d files checked, %d faults' % (checked, len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
