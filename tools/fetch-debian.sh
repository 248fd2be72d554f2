#!/usr/bin/env bash
# Downloads Debian packages and unpacks them (without installing them) under
# CACHE/root; a second call with the same package versions does nothing. Prints
# the unpacked root.
#
#   fetch-debian.sh CACHE PACKAGE...
set -euo pipefail
cache=$1
shift
mkdir -p "$cache"
cache=$(realpath "$cache")
candidates() { for p in "$@"; do apt-cache policy "$p" 2>/dev/null | awk '/Candidate:/{print $2}'; done | tr '\n' ' '; }
versions=$(candidates "$@")
if [ -z "${versions// /}" ] || [[ $versions == *"(none)"* ]]; then
  apt-get update -qq >&2
  versions=$(candidates "$@")
fi
if [ "$(cat "$cache/versions" 2>/dev/null)" != "$* $versions" ]; then
  rm -rf "$cache/root" "$cache"/*.deb
  (cd "$cache" && apt-get download -qq "$@" >&2)
  mkdir -p "$cache/root"
  for deb in "$cache"/*.deb; do dpkg-deb -x "$deb" "$cache/root"; done
  echo "$* $versions" > "$cache/versions"
fi
echo "$cache/root"
