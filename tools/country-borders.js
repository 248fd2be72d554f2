// The borders between countries of Natural Earth (1:50 million), as the npm
// package world-atlas ships them in TopoJSON: every arc shared by two different
// countries, joined into lines. Coasts are left out: the pictures show them.
//
//   node country-borders.js NODE_MODULES OUT.geojson
'use strict'
const fs = require('fs')
const path = require('path')

const [modules, out] = process.argv.slice(2)
const topojsonClient = require(path.join(modules, 'topojson-client'))
const world = JSON.parse(fs.readFileSync(path.join(modules, 'world-atlas', 'countries-50m.json'), 'utf8'))
const borders = topojsonClient.mesh(world, world.objects.countries, (a, b) => a !== b)
fs.writeFileSync(out, JSON.stringify({ type: 'FeatureCollection', features: [{ type: 'Feature', properties: {}, geometry: borders }] }))
console.log(`${borders.coordinates.length} border lines`)
