#!/usr/bin/env bash
# Builds the world pictures from NASA imagery in Debian packages: Blue Marble,
# city lights and the Clementine Moon map of marble-qt-data; the monthly Blue
# Marble Next Generation pictures of gpredict; the city lights on black of
# xplanet-images. The packages are downloaded and unpacked into a cache, not
# installed.
#
#   build-pictures.sh large PROGRAM_DIR [BUILD_DIR]
#       year.bin, llworld.iig, lllights.bmp, mercator world.iig,
#       mercator lights.bmp, world.ncm, night lights.ncm
#   build-pictures.sh small DATA_DIR [BUILD_DIR]
#       world 600.bmp, night lights.bmp, moon.bmp, minimap.bmp, preview.bmp
#       (committed)
#
# BUILD_DIR is the build folder whose tools/ holds the helper programs and where
# the downloaded packages are kept; by default the folder that holds PROGRAM_DIR
# (build/program lies in build/), and build/ of the checkout for "small".
# A large build whose outputs exist and whose stamp names the same package
# versions and the same script does nothing.
set -euo pipefail
what=$1
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
if [ $# -ge 3 ]; then
  build=$3
elif [ "$what" = large ]; then
  build=$(dirname "$out")
else
  build=$here/../build
fi
mkdir -p "$build"
build=$(realpath -m "$build")
cache=${LUMIVANE_SOURCE_CACHE:-$build/data-sources}
if [ "$what" = large ] && [ ! -x "$build/tools/make-iig" ]; then
  echo "build-pictures.sh: $build/tools/make-iig is missing: build the project there first, or name the build folder" >&2
  exit 1
fi
mkdir -p "$cache" "$out"
cache=$(realpath "$cache")

large=(year.bin llworld.iig lllights.bmp "mercator world.iig" "mercator lights.bmp" world.ncm "night lights.ncm")
stamp="$out/.pictures.stamp"
root=$("$here/fetch-debian.sh" "$cache/pictures" marble-qt-data gpredict xplanet-images)
stampText="$(cat "$cache/pictures/versions") $(sha1sum "$0" | cut -c1-40)"
if [ "$what" = large ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stampText" ]; then
  done=1
  for f in "${large[@]}"; do [ -f "$out/$f" ] || done=0; done
  if [ $done = 1 ]; then echo "World pictures up to date."; exit 0; fi
fi
marble=$root/usr/share/marble/data/maps
gpredict=$root/usr/share/pixmaps/gpredict/maps
xplanet=$root/usr/share/xplanet/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A picture of the whole world in degrees, for GDAL.
georeferenced() { gdal_translate -q -of GTiff -a_srs EPSG:4326 -a_ullr -180 90 180 -90 "$1" "$2"; }
# A 24-bit Windows bitmap.
bmp() { convert -quiet "$1" -resize "$2!" -type TrueColor "BMP3:$3"; }
# An ".iig" picture (an INI text, then the picture as JPEG), by the map library's
# own writer.
iig() { "$build/tools/make-iig" "$@"; }
# A world picture in the Mercator projection of the map, to 70 degrees north and
# south: W x H pixels, the equator the middle row, the same metres per pixel on
# both axes (WGS 84 ellipsoid).
mercator() {
  local half
  half=$(awk -v w=1600 -v h=880 'BEGIN{pi=atan2(0,-1); printf "%.4f", 2*pi*6378137/w*h/2}')
  gdalwarp -q -overwrite -t_srs EPSG:3395 -te -20037508.3428 "-$half" 20037508.3428 "$half" -ts 1600 880 -r average "$1" "$2"
}

case $what in
large)
  # Twelve months of 1600 x 800, raw rows of blue-green-red from the top: the
  # months with a picture of their own, the others blended between the
  # neighbours with a picture, weighted by the distance in months.
  declare -A picture=([1]=01 [3]=03 [5]=05 [7]=07 [8]=08)
  for m in 1 3 5 7 8; do
    convert "$gpredict/nasa-bmng-${picture[$m]}_2048.jpg" -resize '1600x800!' "$work/month$m.png"
  done
  for m in $(seq 1 12); do
    [ -f "$work/month$m.png" ] && continue
    before=$m; while [ ! -f "$work/month$before.png" ]; do before=$(( (before + 10) % 12 + 1 )); done
    after=$m; while [ ! -f "$work/month$after.png" ]; do after=$(( after % 12 + 1 )); done
    span=$(( (after - before + 12) % 12 )); into=$(( (m - before + 12) % 12 ))
    composite -blend $(( 100 * into / span )) "$work/month$after.png" "$work/month$before.png" "$work/month$m.png"
  done
  : > "$work/year.bin"
  for m in $(seq 1 12); do convert "$work/month$m.png" -depth 8 "BGR:-" >> "$work/year.bin"; done

  georeferenced "$marble/earth/bluemarble/bluemarble.jpg" "$work/world.tif"
  georeferenced "$marble/earth/citylights/citylights.jpg" "$work/lights.tif"
  printf '[image]\r\nsource=Blue Marble, NASA Earth Observatory\r\nprojection=latitude/longitude\r\nwest=-180\r\nnorth=90\r\neast=180\r\nsouth=-90\r\n' > "$work/ll.ini"
  printf '[image]\r\nsource=Blue Marble, NASA Earth Observatory\r\nprojection=Mercator, WGS 84\r\nnorth=70\r\nsouth=-70\r\n' > "$work/mercator.ini"
  convert -quiet "$work/world.tif" -resize '1600x800!' "$work/ll.png"
  iig "$work/ll.ini" "$work/ll.png" "$work/llworld.iig"
  bmp "$work/lights.tif" 1600x800 "$work/lllights.bmp"
  mercator "$work/world.tif" "$work/mworld.tif"
  mercator "$work/lights.tif" "$work/mlights.tif"
  convert -quiet "$work/mworld.tif" "$work/mworld.png"
  iig "$work/mercator.ini" "$work/mworld.png" "$work/mercator world.iig"
  bmp "$work/mlights.tif" 1600x880 "$work/mercator lights.bmp"

  # Tiled GeoTIFFs with overviews: the high-resolution view reads only the
  # window it shows, at the size it shows it.
  for pair in "world.tif:world.ncm" "lights.tif:night lights.ncm"; do
    gdal_translate -q -of GTiff -co TILED=YES -co COMPRESS=DEFLATE "$work/${pair%%:*}" "$work/${pair#*:}"
    gdaladdo -q -r average "$work/${pair#*:}" 2 4 8
  done
  for f in "${large[@]}"; do mv "$work/$f" "$out/$f"; done
  echo "$stampText" > "$stamp"
  ;;
small)
  bmp "$marble/earth/bluemarble/bluemarble.jpg" 600x300 "$out/world 600.bmp"
  bmp "$xplanet/night.jpg" 600x300 "$out/night lights.bmp"
  bmp "$marble/earth/bluemarble/bluemarble.jpg" 180x90 "$out/minimap.bmp"
  # The full Moon: the near side of the Clementine map in orthographic view, a
  # disc of radius 172 pixels centred in a 350 x 350 picture.
  gdal_translate -q -of GTiff -a_srs "+proj=longlat +R=1737400 +no_defs" -a_ullr -180 90 180 -90 \
    "$marble/moon/clementine/clementine.jpg" "$work/moon.tif"
  gdalwarp -q -t_srs "+proj=ortho +lat_0=0 +lon_0=0 +R=1737400 +no_defs" -te -1737400 -1737400 1737400 1737400 \
    -ts 344 344 -r average -dstnodata 0 "$work/moon.tif" "$work/disc.tif"
  convert -quiet -size 350x350 xc:black "$work/disc.tif" -geometry +3+3 -composite -type TrueColor "BMP3:$out/moon.bmp"
  # The screen-saver preview: the world by day on the clock's background colour.
  convert -size 320x240 'xc:rgb(172,200,234)' \( "$marble/earth/bluemarble/bluemarble.jpg" -resize '320x160!' \) \
    -geometry +0+40 -composite -type TrueColor "BMP3:$out/preview.bmp"
  ;;
*)
  echo "usage: build-pictures.sh large PROGRAM_DIR [BUILD_DIR] | small DATA_DIR [BUILD_DIR]" >&2
  exit 2
  ;;
esac
