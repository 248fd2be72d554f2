// The time-zone areas of timezone-boundary-builder as the npm package geo-tz ships
// them: a quadtree of tiles, each holding the zone polygons clipped to it, and
// tiles wholly inside one zone. Writes every piece as a GeoJSON feature with its
// zone; the pieces are joined per zone afterwards (build-data.sh).
//
//   node zone-tiles.js NODE_MODULES OUT.geojson
'use strict'
const fs = require('fs')
const path = require('path')

const modules = process.argv[2]
const out = process.argv[3]
const need = (name) => require(path.join(modules, name))
const geobuf = need('geobuf')
const Pbf = need('pbf')

const data = path.join(modules, 'geo-tz', 'data')
const index = JSON.parse(fs.readFileSync(path.join(data, 'timezones.geojson.index.json'), 'utf8'))
const fd = fs.openSync(path.join(data, 'timezones.geojson.geo.dat'), 'r')

const pieces = [] // { zone, geometry }
const edge = (v, limit) => (Math.abs(v) >= limit - 0.001 ? Math.sign(v) * limit : v)

// The quadtree as geo-tz's lookup walks it: children a (north-east), b (north-west),
// c (south-west), d (south-east), halving from the box of ±179.9999 by ±89.9999.
function walk(node, top, bottom, left, right) {
  if (!node) return
  if (typeof node.pos === 'number' && node.len) {
    const buf = Buffer.alloc(node.len)
    fs.readSync(fd, buf, 0, node.len, node.pos)
    for (const f of geobuf.decode(new Pbf(buf)).features) pieces.push({ zone: f.properties.tzid, geometry: f.geometry })
    return
  }
  if (Array.isArray(node)) {
    // A tile wholly inside one zone (the first, where zones overlap).
    if (node.length === 0) return
    const [w, e, s, n] = [edge(left, 180), edge(right, 180), edge(bottom, 90), edge(top, 90)]
    pieces.push({ zone: index.timezones[node[0]], geometry: { type: 'Polygon', coordinates: [[[w, s], [e, s], [e, n], [w, n], [w, s]]] } })
    return
  }
  const midLat = (top + bottom) / 2
  const midLon = (left + right) / 2
  walk(node.a, top, midLat, midLon, right)
  walk(node.b, top, midLat, left, midLon)
  walk(node.c, midLat, bottom, left, midLon)
  walk(node.d, midLat, bottom, midLon, right)
}
walk(index.lookup, 89.9999, -89.9999, -179.9999, 179.9999)

// The tiles store their points to a millionth of a degree; the corners of whole
// tiles are taken to the same grid, so that neighbouring pieces meet exactly and
// join without slits. Some tiles store their rings without repeating the first
// point at the end.
const onGrid = (v) => Math.round(v * 1e6) / 1e6
function tidyRings(geometry) {
  const polygons = geometry.type === 'Polygon' ? [geometry.coordinates] : geometry.coordinates
  for (const polygon of polygons)
    for (const ring of polygon) {
      for (const point of ring) point.splice(0, 2, onGrid(point[0]), onGrid(point[1]))
      const [a, b] = [ring[0], ring[ring.length - 1]]
      if (a[0] !== b[0] || a[1] !== b[1]) ring.push([...a])
    }
  return geometry
}

const geometries = pieces
  .filter((p) => p.geometry && (p.geometry.type === 'Polygon' || p.geometry.type === 'MultiPolygon'))
  .map((p) => ({ type: 'Feature', properties: { zone: p.zone }, geometry: tidyRings(p.geometry) }))
fs.writeFileSync(out, JSON.stringify({ type: 'FeatureCollection', features: geometries }))
console.log(`${geometries.length} tile pieces`)
