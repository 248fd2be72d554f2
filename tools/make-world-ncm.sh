#!/usr/bin/env bash
# Turns a world picture by day, and optionally one of the night lights, into the
# pictures of the zoomable map view: "world.ncm" and "night lights.ncm", tiled
# GeoTIFFs in degrees (WGS 84) with overviews, so that the view decodes only the
# window it shows at the size it shows it, whatever the picture's resolution.
#
#   make-world-ncm.sh WORLD [LIGHTS] PROGRAM_DIR
#
# WORLD and LIGHTS are any raster GDAL reads (JPEG, PNG, TIFF, ...), for instance a
# 21600 x 10800 Blue Marble. A picture without a georeference is taken to cover the
# whole world, 180 W to 180 E and 90 N to 90 S; one with a georeference is warped
# to degrees when it is in another projection. A picture with a colour table is
# expanded to red, green and blue; an alpha band is dropped. Each result replaces
# the one in PROGRAM_DIR only when it is complete. Needs GDAL (gdal-bin).
set -euo pipefail
usage() { echo "usage: make-world-ncm.sh WORLD [LIGHTS] PROGRAM_DIR" >&2; exit 2; }
case $# in
2) world=$1 lights= out=$2 ;;
3) world=$1 lights=$2 out=$3 ;;
*) usage ;;
esac
for f in "$world" ${lights:+"$lights"}; do
  [ -f "$f" ] || { echo "make-world-ncm.sh: $f: no such picture" >&2; exit 1; }
done
[ -d "$out" ] || { echo "make-world-ncm.sh: $out: no such folder" >&2; exit 1; }
work=$(mktemp -d "$out/.make-world-ncm.XXXXXX")
trap 'rm -rf "$work"' EXIT
export GDAL_CACHEMAX=${GDAL_CACHEMAX:-512}
creation=(-co TILED=YES -co COMPRESS=DEFLATE -co BIGTIFF=IF_SAFER -co NUM_THREADS=ALL_CPUS)

# One picture: $1 the source, $2 the result's name in PROGRAM_DIR.
convert_picture() {
  local source=$1 name=$2 info count bands=() size width height
  if ! info=$(gdalinfo "$source" 2>/dev/null); then
    echo "make-world-ncm.sh: $source: GDAL cannot read this picture" >&2
    exit 1
  fi
  count=$(grep -c '^Band ' <<<"$info" || true)
  if grep -q 'Color Table' <<<"$info"; then
    bands=(-expand rgb)
  elif [ "$count" -ge 3 ]; then
    bands=(-b 1 -b 2 -b 3)
  else
    bands=(-b 1)  # grey, perhaps with alpha
  fi
  if ! grep -q '^Origin = ' <<<"$info"; then
    # No georeference: the whole world. Rows of the same size in degrees as the
    # columns: the height is made half the width.
    size=$(sed -n 's/^Size is \([0-9]*\), \([0-9]*\)$/\1 \2/p' <<<"$info")
    width=${size% *}
    height=${size#* }
    gdal_translate -q -of GTiff "${creation[@]}" "${bands[@]}" -a_srs EPSG:4326 -a_ullr -180 90 180 -90 \
      -outsize "$width" $((width / 2)) -r average "$source" "$work/picture.tif"
    [ "$height" -eq $((width / 2)) ] || echo "$source: $width x $height resized to $width x $((width / 2))"
  elif gdalsrsinfo -o epsg "$source" 2>/dev/null | grep -qx 'EPSG:4326' &&
    sed -n 's/^Pixel Size = (\(.*\),\(.*\))$/\1 \2/p' <<<"$info" | awk '{ d = $1 + $2; if (d < 0) d = -d; exit !(d <= 1e-9 * $1) }'; then
    # Already in degrees with square pixels.
    gdal_translate -q -of GTiff "${creation[@]}" "${bands[@]}" "$source" "$work/picture.tif"
  else
    gdal_translate -q -of VRT "${bands[@]}" "$source" "$work/bands.vrt"
    gdalwarp -q -of GTiff "${creation[@]}" -t_srs EPSG:4326 -r average -multi "$work/bands.vrt" "$work/picture.tif"
  fi
  # Overviews halving the picture until it is less than 1024 pixels wide.
  width=$(gdalinfo "$work/picture.tif" | sed -n 's/^Size is \([0-9]*\), .*/\1/p')
  local levels=() level=2
  while [ $((width / level * 2)) -ge 1024 ]; do levels+=("$level"); level=$((level * 2)); done
  [ ${#levels[@]} -gt 0 ] && gdaladdo -q -r average --config COMPRESS_OVERVIEW DEFLATE "$work/picture.tif" "${levels[@]}"
  mv -f "$work/picture.tif" "$out/$name"
  echo "$out/$name: $(gdalinfo "$out/$name" | sed -n 's/^Size is //p'), overviews ${levels[*]:-none}"
}

convert_picture "$world" world.ncm
[ -z "$lights" ] || convert_picture "$lights" "night lights.ncm"
