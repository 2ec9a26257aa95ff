#!/usr/bin/env bash
# Rewrites the table of winnable rates of the shipped layouts in README.md
# (between its "winnable-table" markers) and in the help's "Miscellaneous"
# page (the section "How often each layout can be won"), from the exact
# solver's counts: every layout with the normal and the vertical free rule,
# and "Traditional" once more with many deals.
#
#   scripts/rate_table.sh [--count N] [--traditional-count M] [--cli PATH]
#                         [--readme FILE] [--help-page FILE] [LAYOUT_FILE...]
#
# Defaults: 10,000 deals a layout, 1,000,000 for "Traditional", the
# build's tavoru-cli and program directory's layouts.  That full run takes
# hours on two cores; a small --count checks the script.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
count=10000
tcount=1000000
cli=$here/build/Tavoru/tavoru-cli
readme=$here/README.md
help_page=$here/content/help/pages/misc.txt
files=()
while [ $# -gt 0 ]; do
  case $1 in
    --count) count=$2; shift 2 ;;
    --traditional-count) tcount=$2; shift 2 ;;
    --cli) cli=$2; shift 2 ;;
    --readme) readme=$2; shift 2 ;;
    --help-page) help_page=$2; shift 2 ;;
    -*) echo "rate_table.sh: unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
if [ ${#files[@]} -eq 0 ]; then
  shopt -s nullglob
  files=("$(dirname "$cli")"/Layouts/*.lay "$(dirname "$cli")"/Layouts/*.shp)
  shopt -u nullglob
  # A layout tried out in the editor is no shipped layout.
  files=("${files[@]/*\/Temporary.lay}")
  for i in "${!files[@]}"; do [ -n "${files[$i]}" ] || unset 'files[i]'; done
fi
[ ${#files[@]} -gt 0 ] || { echo "rate_table.sh: no layouts to rate" >&2; exit 2; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

nice "$cli" rate --all --csv --count "$count" "${files[@]}" > "$tmp/normal.csv"
nice "$cli" rate --all --csv --count "$count" --vertical "${files[@]}" > "$tmp/vertical.csv"
: > "$tmp/traditional.csv"
for f in "${files[@]}"; do
  if [ "$(basename "$f")" = Traditional.lay ]; then
    nice "$cli" rate --all --csv --count "$tcount" "$f" > "$tmp/traditional.csv"
  fi
done

python3 - "$tmp" "$count" "$readme" "$help_page" <<'PY'
import csv, os, re, sys
tmp, count, readme, help_page = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]

def rows(name):
    with open(os.path.join(tmp, name), newline='', encoding='utf-8') as f:
        return list(csv.DictReader(f))

normal, vertical, trad = rows('normal.csv'), {r['name']: r for r in rows('vertical.csv')}, rows('traditional.csv')
pct = lambda r: '%.1f %%' % float(r['winnable_percent'])
ci = lambda r: '%.1f to %.1f %%' % (float(r['ci95_low']), float(r['ci95_high']))
thousands = lambda n: '{:,}'.format(int(n))

md = ['| Layout | Tiles | Winnable | 95 % interval | Vertical rule | 95 % interval | CPU ms a deal |',
      '| --- | ---: | ---: | ---: | ---: | ---: | ---: |']
help_lines = []
for r in normal:
    v = vertical.get(r['name'])
    vp, vc = (pct(v), ci(v)) if v else ('-', '-')
    md.append('| %s | %s | %s | %s | %s | %s | %.2f |' % (r['name'], r['tiles'], pct(r), ci(r), vp, vc,
                                                          float(r['cpu_ms_per_deal'])))
    help_lines.append('%s :: %s tiles: %s winnable (%s); with the vertical rule %s (%s).'
                      % (r['name'], r['tiles'], pct(r), ci(r), vp, vc))
note = ('Each layout: games 1 to %s, dealt as "Solitaire (Random)" deals them and solved exactly; '
        'an undecided deal counts as not won, and the interval is the 95 %% confidence interval.' % thousands(count))
trad_line = ''
if trad:
    t = trad[0]
    lost = 100 - float(t['winnable_percent'])
    trad_line = ('Traditional over %s deals: %s winnable (%s), so %.2f %% cannot be won; the figure published for '
                 'the classic turtle layout, from 10 million deals, is 2.95 to 2.96 %% unwinnable.'
                 % (thousands(t['deals']), pct(t), ci(t), lost))

block = ['<!-- winnable-table:begin (scripts/rate_table.sh writes this table) -->', '', note, ''] + md
if trad_line:
    block += ['', trad_line]
block += ['', '<!-- winnable-table:end -->']
text = open(readme, encoding='utf-8').read()
pattern = re.compile(r'<!-- winnable-table:begin.*?<!-- winnable-table:end -->', re.S)
if not pattern.search(text):
    sys.exit('rate_table.sh: no winnable-table markers in ' + readme)
open(readme, 'w', encoding='utf-8').write(pattern.sub(lambda m: '\n'.join(block), text, count=1))

heading = '## How often each layout can be won'
page = open(help_page, encoding='utf-8').read()
start = page.find(heading)
if start < 0:
    sys.exit('rate_table.sh: no section "%s" in %s' % (heading, help_page))
end = page.find('\n## ', start + len(heading))
end = len(page) if end < 0 else end + 1
intro = ('The layout chooser shows how many of games 1 to 1,000 of a layout can be cleared, each solved exactly. '
         'Here are more deals of every layout that comes with Tavoru, once with the normal free rule and once with '
         'the **Vertical Variation**, the most winnable first.')
section = [heading, '', intro, '', note, ''] + help_lines + ([''] + [trad_line] if trad_line else []) + ['', '']
open(help_page, 'w', encoding='utf-8').write(page[:start] + '\n'.join(section) + page[end:])
PY
echo "rate_table.sh: rewrote $readme and $help_page"
