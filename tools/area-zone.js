// The zone identifier of an area or a place: its zone of timezone-boundary-builder,
// except that the Antarctic continent is the one zone "ANT" (its research stations
// keep the times of their home countries, not of the land around them).
// Macquarie Island, which lies far north of the continent, keeps its own zone.
'use strict'
module.exports = (tzid) => (tzid.startsWith('Antarctica/') && tzid !== 'Antarctica/Macquarie' ? 'ANT' : tzid)
