#!/usr/bin/env bash
# Remakes the screenshots of the animals at play (docs/screenshots/animals-*.png)
# with the game's headless automation: writes the "Zoo" park into a fresh
# data folder, opens it and plays animals-shoot.txt. Run from the repository
# after building; the game binary may be given (default: the release build,
# else the asan one).
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-}"
if [ -z "$game" ]; then
  for candidate in build/release/app/wildmere/wildmere build/asan/app/wildmere/wildmere; do
    if [ -x "$candidate" ]; then game="$candidate"; break; fi
  done
fi
[ -n "$game" ] || { echo "animals-shoot.sh: build the game first" >&2; exit 2; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
python3 docs/screenshots/animals-park.py "$data"
"$game" --headless --scene Game --size 1280x720 --seed 7 --data-dir "$data" --park Zoo --script docs/screenshots/animals-shoot.txt
