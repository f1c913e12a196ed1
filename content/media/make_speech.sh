#!/usr/bin/env bash
# Speaks the game's lines (speech.txt beside this script) into WAV files with Debian's
# espeak-ng, one <clip>.wav per line, and lists them in index.json for the page.
#   bash content/media/make_speech.sh OUT_DIR
set -euo pipefail
out="${1:?usage: make_speech.sh OUT_DIR}"
lines="$(dirname "$0")/speech.txt"
if ! command -v espeak-ng >/dev/null; then
  echo "make_speech.sh: espeak-ng is missing (tools/install-deps.sh --web installs it)" >&2
  exit 1
fi
mkdir -p "$out"
names=()
while IFS='|' read -r clip voice words; do
  [[ -z "$clip" || "$clip" == \#* ]] && continue
  # Clip names become file names: keep them to plain characters.
  [[ "$clip" =~ ^[A-Za-z0-9_]+$ ]] || { echo "make_speech.sh: bad clip name '$clip'" >&2; exit 1; }
  espeak-ng -v "$voice" -s 155 -w "$out/$clip.wav" -- "$words"
  names+=("\"$clip\"")
done < "$lines"
(IFS=,; echo "[${names[*]}]") > "$out/index.json"
echo "speech: ${#names[@]} lines in $out"
