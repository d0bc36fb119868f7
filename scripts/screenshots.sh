#!/bin/sh
# Remakes the pictures in docs/screenshots/ with the game's own headless
# automation (the scripts beside them say what each one shows). Run from the
# repository after a build; WILDMERE names the program to use.
#   scripts/screenshots.sh            # the park and paint sets (those showing the build menu)
#   scripts/screenshots.sh park       # one set: park, paint, models, menus
set -eu
game=${WILDMERE:-}
if [ -z "$game" ]; then
    for preset in release asan debug; do
        if [ -x "build/$preset/app/wildmere/wildmere" ]; then game="build/$preset/app/wildmere/wildmere"; break; fi
    done
fi
[ -n "$game" ] && [ -x "$game" ] || { echo "screenshots: build the game first (or set WILDMERE)" >&2; exit 2; }
shots=docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

park() {    # a furnished park: edit view with the build menu, play by day and night, the menu on a tall tablet
    "$game" --headless --size 1280x720 --seed 3 --scene Game --template Lac --data-dir "$data/park" --script $shots/park.txt
    "$game" --headless --size 720x1280 --seed 3 --scene Game --data-dir "$data/park" --script $shots/park-portrait.txt \
        --park "$(basename "$(ls "$data/park/SaveVeldra/Map/"*.xml)" .xml)"
}
paint() {   # the painted park by day and night in both views, the lake close up
    "$game" --headless --size 1280x720 --seed 3 --scene Game --script $shots/shoot.txt
}
models() {  # every model, by day and night, in both views
    "$game" --headless --size 1280x720 --scene Models --script $shots/models-shoot.txt
}
menus() {   # the slots, the template browser, the album, the rating prompt and the parents' sum
    "$game" --headless --size 1280x720 --seed 3 --scene Menu --data-dir "$data/menus" --script $shots/menus.txt
    mkdir -p "$data/rate" && echo '{"rateme": 7}' > "$data/rate/settings.json"
    "$game" --headless --size 1280x720 --scene Menu --data-dir "$data/rate" --frames 40 --screenshot $shots/menu-rating.png
}

for set in ${@:-park paint}; do
    case $set in
        park | paint | models | menus) $set ;;
        *) echo "screenshots: no set '$set' (park, paint, models, menus)" >&2; exit 2 ;;
    esac
done
