#!/usr/bin/env bash
# tavoru-cli help: the text of every shipped help page, and status 2 with one
# line for what is no page at all.
set -u
cli=$1; progdir=$2
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../support/checks.sh"

for page in tavoru misc whatsnew whatsold rules menu trouble; do
  out=$("$cli" help "$progdir/Help/$page.rtf" 2>"$tmp/err"); rc=$?
  [ $rc -eq 0 ] && ok || bad "$page: status $rc"
  [ -s "$tmp/err" ] && bad "$page: $(cat "$tmp/err")" || ok
  # The title is the first paragraph, in bold; no RTF is left in the text.
  head -1 <<<"$out" | grep -qE '^\*\*[^*]+\*\*$' && ok || bad "$page: no bold title: $(head -1 <<<"$out")"
  grep -qE '\\[a-z]+|[{}]' <<<"$out" && bad "$page: RTF left in the text" || ok
  [ "$(wc -l <<<"$out")" -gt 5 ] && ok || bad "$page: only $(wc -l <<<"$out") paragraphs"
  iconv -f UTF-8 -t UTF-8 <<<"$out" >/dev/null 2>&1 && ok || bad "$page: not UTF-8"
done

printf '{\\rtf1 caf\\'"'"'e9 {\\b bold}\\par two\\par}' >"$tmp/small.rtf"
out=$("$cli" help "$tmp/small.rtf")
# The marks are text, not patterns: compare whole lines as they stand.
line() { grep -qxF -- "$2" <<< "$1" && ok || bad "$3: no line '$2'"; }
line "$out" "café **bold**" "small page"
line "$out" "two" "small page"

printf '{\\rtf1 cut {\\b here' >"$tmp/cut.rtf"
out=$("$cli" help "$tmp/cut.rtf" 2>"$tmp/err"); rc=$?
[ $rc -eq 0 ] && ok || bad "a truncated page: status $rc"
line "$out" "cut **here**" "truncated page"
grep -q "ends before" "$tmp/err" && ok || bad "a truncated page is not reported"

: >"$tmp/empty.rtf"; printf 'plain text' >"$tmp/plain.rtf"; printf '\x00\xff\x89PNG\r\n\x1a{' >"$tmp/noise.rtf"
for f in "$tmp/missing.rtf" "$tmp/empty.rtf" "$tmp/plain.rtf" "$tmp/noise.rtf" "$tmp"; do
  "$cli" help "$f" >"$tmp/out" 2>"$tmp/err"; rc=$?
  [ $rc -eq 2 ] && ok || bad "$f: status $rc, not 2"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] && ok || bad "$f: not one line of message"
  [ -s "$tmp/out" ] && bad "$f: printed text" || ok
done
"$cli" help a.rtf b.rtf >/dev/null 2>&1; [ $? -eq 2 ] && ok || bad "help with two files did not give 2"
finish
