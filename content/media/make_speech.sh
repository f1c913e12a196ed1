#!/usr/bin/env bash
# Speaks the game's lines (speech.txt beside this script) with Debian's espeak-ng and encodes
# each as <clip>.mp3 with lame (a radio voice needs little: mono, 16 kHz, 24 kbit/s, so the
# lines stay a small part of the download), and lists them in index.json for the page.
#   bash content/media/make_speech.sh OUT_DIR
set -euo pipefail
out="${1:?usage: make_speech.sh OUT_DIR}"
lines="$(dirname "$0")/speech.txt"
for tool in espeak-ng lame; do
  if ! command -v "$tool" >/dev/null; then
    echo "make_speech.sh: $tool is missing (tools/install-deps.sh --web installs it)" >&2
    exit 1
  fi
done
mkdir -p "$out"
names=()
while IFS='|' read -r clip voice words; do
  [[ -z "$clip" || "$clip" == \#* ]] && continue
  # Clip names become file names: keep them to plain characters.
  [[ "$clip" =~ ^[A-Za-z0-9_]+$ ]] || { echo "make_speech.sh: bad clip name '$clip'" >&2; exit 1; }
  espeak-ng -v "$voice" -s 155 --stdout -- "$words" | lame --quiet -m m --resample 16 -b 24 - "$out/$clip.mp3"
  names+=("\"$clip\"")
done < "$lines"
(IFS=,; echo "[${names[*]}]") > "$out/index.json"
echo "speech: ${#names[@]} lines in $out"
