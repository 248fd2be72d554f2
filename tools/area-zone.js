// The zone identifier of a place: its zone of timezone-boundary-builder, except
// that everything south of 60 degrees south (the Antarctic Treaty area) is the
// one zone "ANT", as in "timezone.dra" (make-dra --antarctica): research stations
// keep the times of their home countries, not of the land around them.
'use strict'
module.exports = (tzid, latitude) => (latitude < -60 ? 'ANT' : tzid)
