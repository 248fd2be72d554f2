// Simplifies the zone areas so that they draw fast, keeping them a coverage:
// all zones go into one TopoJSON topology, where each border is one arc shared by
// the zones on both sides, so simplifying the arcs (Visvalingam, dropping corners
// whose triangle is smaller than MIN_AREA square degrees) moves both sides of a
// border alike and opens no gaps or overlaps between neighbours.
//
//   node zone-simplify.js NODE_MODULES MIN_AREA IN.geojson OUT.geojson
'use strict'
const fs = require('fs')
const path = require('path')

const [modules, minArea, input, out] = process.argv.slice(2)
const need = (name) => require(path.join(modules, name))
const topojsonServer = need('topojson-server')
const topojsonSimplify = need('topojson-simplify')
const topojsonClient = need('topojson-client')

const zones = JSON.parse(fs.readFileSync(input, 'utf8'))
let topology = topojsonServer.topology({ zones }, 1e7)
topology = topojsonSimplify.presimplify(topology)
topology = topojsonSimplify.simplify(topology, Number(minArea))
const simplified = topojsonClient.feature(topology, topology.objects.zones)
fs.writeFileSync(out, JSON.stringify(simplified))
let points = 0
for (const f of simplified.features)
  for (const polygon of f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates)
    for (const ring of polygon) points += ring.length
console.log(`${simplified.features.length} zones, ${points} points`)
