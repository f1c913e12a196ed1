#!/usr/bin/env bash
# Makes the splash scene's title video, Corvane.mp4: three seconds of the game's title on
# black, fading in and out. Needs Debian's ffmpeg (apt-get install ffmpeg).
#   bash content/media/make_splash.sh [OUT]   (default: content/media/Corvane.mp4)
set -euo pipefail
out="${1:-$(dirname "$0")/Corvane.mp4}"
if ! command -v ffmpeg >/dev/null; then
  echo "make_splash.sh: ffmpeg is missing (apt-get install ffmpeg)" >&2
  exit 1
fi
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null || true)
title="drawtext=text='PRECINCT':fontcolor=0xffd21e:fontsize=120:x=(w-text_w)/2:y=(h-text_h)/2-30"
tagline="drawtext=text='protect the city - get home for dinner':fontcolor=white:fontsize=32:x=(w-text_w)/2:y=(h/2)+70"
if [[ -n "$font" ]]; then
  title="$title:fontfile=$font"
  tagline="$tagline:fontfile=$font"
fi
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=black:s=1280x720:d=3:r=30" \
  -vf "$title,$tagline,fade=t=in:st=0:d=0.6,fade=t=out:st=2.4:d=0.6" \
  -c:v libx264 -pix_fmt yuv420p -profile:v baseline -crf 30 -movflags +faststart -an "$out"
echo "wrote $out"
