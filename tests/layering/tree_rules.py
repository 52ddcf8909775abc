"""Rules over the whole tree, beside the per-file layering rules.

- No include circle: a component is a header with its source (x.h, x.cpp);
  it depends on every component whose header its files include. A circle
  among components (a.cpp includes b.h and b.cpp includes a.h, or longer)
  is a fault, even where the headers alone would not form one.
- One naming rule for namespaces: each product folder may declare only the
  namespaces listed for it (see docs/architecture.md, "Namespaces").
"""
import os
import re

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
NAMESPACE = re.compile(r'^\s*namespace\s+([A-Za-z_]\w*)\s*\{')

# Folder (longest match first) -> namespaces its files may declare. The
# program's vocabulary (record kinds, dates, files, window classes) is
# global; a namespace names a library of its own or one component's logic.
NAMESPACES = {
    'platform': ['platform', 'file_faults', 'profile_rules'],
    'geometry': ['geo'],
    'storage': [],
    'calendar': ['agenda'],
    'markup': ['markup'],
    'framework': ['fw', 'mapdetail'],
    'toolkit': [],
    'plexoro': [],
    'morvadel': [],
    'printing': ['printing'],
    'views/common': ['lists', 'smallmonth', 'onedaylist', 'viewdraw'],
    'views/day': ['dayview', 'daypage'],
    'views/week': ['weekpage'],
    'views/month': ['monthgrid', 'monthpage'],
    'views/year': ['yearpage'],
    'views/tasks': ['taskpage'],
    'views/special_days': ['specialdaypage'],
    'dialogs': ['daylist'],
    'settings': ['settings'],
    'shell': [],
    'res': [],
    'app': [],
    'tools': [],
}

SOURCE_FOLDERS = list(NAMESPACES) + ['tests', 'bench', 'fuzz']


def folder_of(rel):
    for folder in sorted(NAMESPACES, key=len, reverse=True):
        if rel == folder or rel.startswith(folder + '/'):
            return folder
    return None


def source_files(root):
    """Every .h and .cpp below the source folders, as paths relative to root."""
    found = []
    for top in sorted({f.split('/')[0] for f in SOURCE_FOLDERS}):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(('.h', '.cpp')):
                    found.append(os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/'))
    return found


def include_circles(root, files=None):
    """The circles among components, each as a list of component names."""
    files = source_files(root) if files is None else files
    edges = {}
    for rel in files:
        component = os.path.splitext(rel)[0]
        with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m or '/' not in m.group(1):
                    continue
                target = os.path.splitext(m.group(1))[0]
                if target != component:
                    edges.setdefault(component, set()).add(target)
    circles = []
    state = {}  # component -> 1 on the path, 2 done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                circles.append(path[path.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        path.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return circles


def namespace_faults(root, files=None):
    files = source_files(root) if files is None else files
    faults = []
    for rel in files:
        folder = folder_of(rel)
        if folder is None:
            continue  # tests, bench and fuzz name their own helpers
        with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = NAMESPACE.match(line)
                if m and m.group(1) not in NAMESPACES[folder]:
                    faults.append('%s:%d: namespace %s is not one of %s/ (%s)' % (
                        rel, number, m.group(1), folder, ', '.join(NAMESPACES[folder]) or 'global only'))
    return faults


def check(root):
    faults = namespace_faults(root)
    for circle in include_circles(root):
        faults.append('include circle: %s' % ' -> '.join(circle))
    return faults


def self_test_cases():
    """(files, expected fault text or None) for the layering check's self-test."""
    return [
        ({'toolkit/a.cpp': '#include "toolkit/b.h"\n', 'toolkit/a.h': '',
          'toolkit/b.cpp': '#include "toolkit/a.h"\n', 'toolkit/b.h': ''}, 'include circle'),
        ({'views/x.h': '#include "views/y.h"\n', 'views/y.h': '#include "views/z.h"\n',
          'views/z.h': '#include "views/x.h"\n'}, 'include circle'),
        ({'views/day/a_logic.h': 'namespace tagesseite {\n}\n'}, 'namespace tagesseite'),
        ({'calendar/a.h': 'namespace settings {\n}\n'}, 'namespace settings'),
        # Sound trees: nothing may be reported.
        ({'toolkit/a.cpp': '#include "toolkit/a.h"\n#include "toolkit/b.h"\n', 'toolkit/a.h': '',
          'toolkit/b.cpp': '#include "toolkit/b.h"\n', 'toolkit/b.h': '',
          'views/day/a_logic.h': 'namespace dayview {\nnamespace {\n}\n}\n'}, None),
    ]
