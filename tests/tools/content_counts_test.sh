#!/usr/bin/env bash
# The content counts have one home, game/core/ContentCounts.h: the canvas tool, run on a copy of
# the tree, writes the committed interface again, and with a count changed in the header both
# content tools refuse to run until the art has as many skins.
set -euo pipefail
python=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/core"
cp -r "$source_dir/tools" "$source_dir/resources" "$work/"
cp "$source_dir/game/core/ContentCounts.h" "$work/game/core/"

"$python" "$work/tools/make_canvas.py" --resources "$work/resources" >/dev/null
diff -r "$source_dir/resources/scenes" "$work/resources/scenes"
diff -r "$source_dir/resources/Anim" "$work/resources/Anim"

header="$work/game/core/ContentCounts.h"
skins=$(sed -n 's/^inline constexpr int kSkinCount = \([0-9]*\);$/\1/p' "$header")
more=$((skins + 1))
sed -i "s/^inline constexpr int kSkinCount = $skins;/inline constexpr int kSkinCount = $more;/" "$header"

fail=0
refuses() {  # expected message piece, command...
    local expected=$1 output
    shift
    if output=$("$@" 2>&1); then
        echo "ran with $more skins in the header: $*"
        fail=1
    elif [[ $output != *"$expected"* ]]; then
        echo "expected \"$expected\" from $*, got: $output"
        fail=1
    fi
}
refuses "must list skins 0 to $skins" "$python" "$work/tools/make_canvas.py" --resources "$work/resources"
refuses "the skin table has $skins skins; the game has $more" "$python" "$work/resources/Art/make_art.py"
exit $fail
