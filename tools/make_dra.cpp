// Writes a DRA vector file from any vector source GDAL reads (GeoJSON here).
//
//   make-dra --areas FILE --id-field NAME [--antarctica ID] [--nautical] --out FILE.dra
//       one area record per polygon, identified by the feature's field; with
//       --antarctica everything south of 60 degrees south (the Antarctic Treaty
//       area) becomes the one zone ID; with --nautical the sea outside all areas
//       is added first, as the nautical zones Etc/GMT+12 .. Etc/GMT-12, each a
//       band of 15 degrees of longitude
//   make-dra --lines FILE --out FILE.dra
//       one line record per line string
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "mapdata/dra_writer.h"

namespace {

// The record types written: lines (stroked) and areas (filled).
constexpr int kLineRecord = 1;
constexpr int kAreaRecord = 2;

Txyvalues ChainOf(const OGRSimpleCurve& curve) {
  Txyvalues chain;
  for (int i = 0; i < curve.getNumPoints(); ++i) chain.push_back({curve.getX(i), curve.getY(i)});
  return chain;
}

// Every part of one kind (polygons, line strings) of a geometry, also inside
// multi-geometries and collections.
template <typename Part>
void CollectParts(const OGRGeometry* g, std::vector<const Part*>& out) {
  if (auto* part = dynamic_cast<const Part*>(g)) out.push_back(part);
  else if (auto* collection = dynamic_cast<const OGRGeometryCollection*>(g))
    for (auto* member : *collection) CollectParts(member, out);
}

// An area record of one polygon: its outer ring and its holes, each a chain, the
// label at a point inside it.
void AddArea(DraWriter& dra, const OGRPolygon& polygon, const std::string& id) {
  DraRecord r;
  r.type = kAreaRecord;
  r.number = static_cast<std::int32_t>(dra.RecordCount());
  r.identifier = id;
  for (auto* ring : polygon)
    if (ring->getNumPoints() >= 4) r.chains.push_back(ChainOf(*ring));
  if (r.chains.empty()) return;
  OGRPoint inside;
  const bool hasInside = polygon.PointOnSurface(&inside) == OGRERR_NONE;
  r.labelX = hasInside ? inside.getX() : r.chains[0][0].x;
  r.labelY = hasInside ? inside.getY() : r.chains[0][0].y;
  r.justification = 1;  // centred on the label point
  dra.Add(r);
}

OGRPolygon Box(double west, double south, double east, double north) {
  OGRLinearRing ring;
  ring.addPoint(west, south), ring.addPoint(east, south), ring.addPoint(east, north), ring.addPoint(west, north);
  ring.closeRings();
  OGRPolygon box;
  box.addRing(&ring);
  return box;
}

// The union of the polygons of several geometries.
std::unique_ptr<OGRGeometry> UnionOf(const std::vector<const OGRGeometry*>& geometries) {
  OGRMultiPolygon all;
  for (const OGRGeometry* g : geometries) {
    std::vector<const OGRPolygon*> parts;
    CollectParts(g, parts);
    for (auto* p : parts) all.addGeometry(p);
  }
  return std::unique_ptr<OGRGeometry>(all.UnionCascaded());
}

std::string NauticalZone(int hoursEast) {
  // The POSIX sign: Etc/GMT-5 is five hours ahead of Greenwich.
  if (hoursEast == 0) return "Etc/GMT";
  return "Etc/GMT" + std::string(hoursEast > 0 ? "-" : "+") + std::to_string(std::abs(hoursEast));
}

struct Options {
  std::string areas, lines, idField, antarctica, out;
  bool nautical = false;
};

int Run(const Options& o) {
  GDALAllRegister();
  std::string source = o.areas.empty() ? o.lines : o.areas;
  std::unique_ptr<GDALDataset> ds(GDALDataset::Open(source.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
  if (!ds || ds->GetLayerCount() < 1) {
    std::fprintf(stderr, "make-dra: cannot read %s\n", source.c_str());
    return 1;
  }
  OGRLayer* layer = ds->GetLayer(0);
  DraWriter dra;
  if (!o.lines.empty()) {
    for (auto& feature : *layer) {
      std::vector<const OGRLineString*> lines;
      CollectParts(feature->GetGeometryRef(), lines);
      for (auto* line : lines) {
        DraRecord r;
        r.type = kLineRecord;
        r.number = static_cast<std::int32_t>(dra.RecordCount());
        r.chains.push_back(ChainOf(*line));
        if (r.chains[0].size() < 2) continue;
        r.labelX = r.chains[0][r.chains[0].size() / 2].x;
        r.labelY = r.chains[0][r.chains[0].size() / 2].y;
        dra.Add(r);
      }
    }
  } else {
    struct Zone {
      std::string id;
      std::unique_ptr<OGRGeometry> geometry;
    };
    std::vector<Zone> zones;
    OGREnvelope box;
    for (auto& feature : *layer) {
      if (!feature->GetGeometryRef()) continue;
      zones.push_back({feature->GetFieldAsString(o.idField.c_str()),
                       std::unique_ptr<OGRGeometry>(feature->GetGeometryRef()->clone())});
    }
    for (auto& z : zones) z.geometry.reset(z.geometry->MakeValid());
    if (!o.antarctica.empty()) {
      // South of 60 degrees lies one zone, Antarctica: land and sea alike.
      const OGRPolygon south = Box(-180, -90, 180, -60);
      for (auto& z : zones) {
        z.geometry->getEnvelope(&box);
        if (box.MinY < -60) z.geometry.reset(z.geometry->Difference(&south));
      }
      zones.push_back({o.antarctica, std::unique_ptr<OGRGeometry>(south.clone())});
    }
    if (o.nautical) {
      // The sea: each 15-degree band less all land zones.
      std::vector<const OGRGeometry*> all;
      for (auto& z : zones) all.push_back(z.geometry.get());
      std::unique_ptr<OGRGeometry> land = UnionOf(all);
      for (int h = -12; h <= 12; ++h) {
        const OGRPolygon band = Box(std::max(-180.0, h * 15 - 7.5), -90, std::min(180.0, h * 15 + 7.5), 90);
        std::unique_ptr<OGRGeometry> sea(land ? band.Difference(land.get()) : band.clone());
        std::vector<const OGRPolygon*> parts;
        CollectParts(sea.get(), parts);
        for (auto* p : parts) AddArea(dra, *p, NauticalZone(h));
      }
    }
    for (auto& z : zones) {
      std::vector<const OGRPolygon*> parts;
      CollectParts(z.geometry.get(), parts);
      for (auto* p : parts) AddArea(dra, *p, z.id);
    }
  }
  if (!dra.Save(o.out)) {
    std::fprintf(stderr, "make-dra: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("%s: %zu records\n", o.out.c_str(), dra.RecordCount());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string key = argv[i];
    std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (key == "--nautical") o.nautical = true;
    else if (key == "--areas") o.areas = value, ++i;
    else if (key == "--lines") o.lines = value, ++i;
    else if (key == "--id-field") o.idField = value, ++i;
    else if (key == "--antarctica") o.antarctica = value, ++i;
    else if (key == "--out") o.out = value, ++i;
  }
  if (o.out.empty() || o.areas.empty() == o.lines.empty() || (!o.areas.empty() && o.idField.empty())) {
    std::fprintf(stderr, "usage: make-dra (--areas FILE --id-field NAME [--antarctica ID] [--nautical] | --lines FILE) --out FILE.dra\n");
    return 2;
  }
  return Run(o);
}
