#!/usr/bin/env bash
# What a change to a header costs: the share of the build's step time that touching it makes
# ninja run again, counted from what `ninja -n -d explain` finds dirty after the touch, each step
# weighed by the time it took in the build the folder's .ninja_log records.
#
#   tools/herbouwaandeel.sh [--grens <percent>] <build folder> <header> [<header> ...]
#
# The folder must be built to its end (ninja has nothing to do); the header's time is set back
# afterwards, so nothing is rebuilt. The figures mean what they say only when the log holds a
# cold build: build a fresh folder without the compiler cache first, e.g.
#
#   cmake --preset default -B /tmp/koud && CCACHE_DISABLE=1 cmake --build /tmp/koud -j 5
#   tools/herbouwaandeel.sh --grens 25 /tmp/koud src/common/Session.h
#
# With --grens, the exit status is 1 when a header's share of the step time passes the limit.
set -euo pipefail
export LC_ALL=C

grens=""
if [ "${1:-}" = "--grens" ]; then
  grens=$2
  shift 2
fi
if [ $# -lt 2 ]; then
  echo "usage: tools/herbouwaandeel.sh [--grens <percent>] <build folder> <header> [<header> ...]" >&2
  exit 2
fi
bouw=$(cd "$1" && pwd)
shift
log="$bouw/.ninja_log"
[ -f "$log" ] || { echo "herbouwaandeel: $bouw has no .ninja_log: build it first" >&2; exit 2; }
# A manifest of our own that includes the build's: ninja then never regenerates build.ninja
# (CMake's check of the globbed folders would end a dry run there).
manifest="$bouw/.herbouwaandeel-$$.ninja"
printf 'include build.ninja\n' > "$manifest"
trap 'rm -f "$manifest"' EXIT
droog() { ninja -C "$bouw" -f "$(basename "$manifest")" -n "$@" 2>&1; }
# The outputs a dry run would make now, as the log names them.
vuile() { droog -d explain | sed -n 's/^ninja explain: \(.*\) is dirty$/\1/p' | sed "s|^$bouw/||" | sort -u; }

# Every output's last step in the log: its time in milliseconds.
duren=$(mktemp)
vuil=$(mktemp)
ref=$(mktemp)
trap 'rm -f "$manifest" "$duren" "$vuil" "$ref" "${basis:-}"' EXIT
doelen=$(mktemp)
ninja -C "$bouw" -t targets all | sed 's/: [^:]*$//' | sort -u > "$doelen"
# (only the outputs the build still has: the log keeps those of steps since removed)
awk -F'\t' '!/^#/ && NF >= 4 { duur[$4] = $2 - $1 } END { for (o in duur) print o "\t" duur[o] }' "$log" | sort \
  | join -t $'\t' "$doelen" - > "$duren"
rm -f "$doelen"
# What a dry run makes before the touch is no cost of the header: the steps that run in every
# build (those without outputs, such as the template folder), or steps of a build not finished
# (then the figures mean little: build the folder to its end first).
basis=$(mktemp)
vuile > "$basis"
voor=$(wc -l < "$basis")
[ "$voor" -le 8 ] || echo "herbouwaandeel: $voor steps were to do before the touch: is $bouw built to its end?" >&2
totaal_stappen=$(wc -l < "$duren")
totaal_ms=$(awk -F'\t' '{ s += $2 } END { print s + 0 }' "$duren")

boven=0
for kop in "$@"; do
  [ -f "$kop" ] || { echo "herbouwaandeel: no file $kop" >&2; exit 2; }
  touch -r "$kop" "$ref"
  touch "$kop"
  # The outputs ninja would make again; the header's time is set back whatever happens.
  if ! vuile | comm -23 - "$basis" > "$vuil"; then
    touch -r "$ref" "$kop"
    exit 2
  fi
  touch -r "$ref" "$kop"
  read -r stappen ms < <(join -t $'\t' "$vuil" "$duren" | awk -F'\t' '{ n++; s += $2 } END { print n + 0, s + 0 }')
  procent=$(awk -v a="$ms" -v b="$totaal_ms" 'BEGIN { printf "%.1f", (b > 0 ? 100 * a / b : 0) }')
  printf '%s: %d of %d steps, %.1f of %.1f s of step time (%s %%)\n' "$kop" "$stappen" "$totaal_stappen" \
    "$(awk -v a="$ms" 'BEGIN { print a / 1000 }')" "$(awk -v a="$totaal_ms" 'BEGIN { print a / 1000 }')" "$procent"
  if [ -n "$grens" ] && awk -v p="$procent" -v g="$grens" 'BEGIN { exit !(p > g) }'; then
    boven=1
  fi
done
exit $boven
