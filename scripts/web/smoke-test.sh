#!/usr/bin/env bash
# The browser smoke test: the desktop program's headless picture of
# tests/web/smoke.txt, played in the park (scene Game), is the reference;
# tests/web/smoke.mjs plays the same script in headless Chromium and
# compares. Needs the web build and `scripts/web/setup.sh test`.
# Usage: scripts/web/smoke-test.sh DESKTOP-WILDMERE [GAME-FOLDER]
set -euo pipefail
repository="$(cd "$(dirname "$0")/../.." && pwd)"
desktop="$(realpath "$1")"
game="$(realpath "${2:-$repository/build/web/app/wildmere}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && "$desktop" --headless --size 640x480 --seed 5 --scene Game --script "$repository/tests/web/smoke.txt" \
      >"$work/desktop.log" 2>&1); then
  cat "$work/desktop.log"
  echo "web smoke test: FAILED: the desktop reference run failed" >&2
  exit 1
fi
node "$repository/tests/web/smoke.mjs" "$game" "$work/smoke.png"
