#include "map/contours.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace map {
namespace {

// A grid edge: from point (i, j) towards (i + 1, j) when `alongX`, towards (i, j + 1) otherwise.
using EdgeId = std::uint64_t;

struct Segment {
    EdgeId from;
    EdgeId to;
};

class Marcher {
public:
    Marcher(const GridField& field, double level) : field_(field), level_(level), ny_(field.ys.size()) {}

    double Value(std::size_t i, std::size_t j) const { return field_.values[i * ny_ + j]; }

    EdgeId Edge(std::size_t i, std::size_t j, bool alongX) const { return (EdgeId{i} * ny_ + j) * 2 + (alongX ? 0 : 1); }

    // Where the level crosses the edge, linearly between its two ends.
    PlanePoint Crossing(EdgeId edge) const {
        const bool alongX = edge % 2 == 0;
        const std::size_t i = static_cast<std::size_t>(edge / 2 / ny_);
        const std::size_t j = static_cast<std::size_t>(edge / 2 % ny_);
        const std::size_t i2 = alongX ? i + 1 : i;
        const std::size_t j2 = alongX ? j : j + 1;
        const double a = Value(i, j);
        const double b = Value(i2, j2);
        const double s = (level_ - a) / (b - a);
        return {field_.xs[i] + s * (field_.xs[i2] - field_.xs[i]), field_.ys[j] + s * (field_.ys[j2] - field_.ys[j])};
    }

    std::vector<Segment> Segments() const {
        std::vector<Segment> segments;
        for (std::size_t i = 0; i + 1 < field_.xs.size(); ++i) {
            for (std::size_t j = 0; j + 1 < ny_; ++j) {
                AddCell(i, j, segments);
            }
        }
        return segments;
    }

private:
    void AddCell(std::size_t i, std::size_t j, std::vector<Segment>& segments) const {
        // Corners counter-clockwise from (i, j); edge k joins corner k to corner k + 1.
        const double v[4] = {Value(i, j), Value(i + 1, j), Value(i + 1, j + 1), Value(i, j + 1)};
        for (const double value : v) {
            if (std::isnan(value)) {
                return;
            }
        }
        const EdgeId edges[4] = {Edge(i, j, true), Edge(i + 1, j, false), Edge(i, j + 1, true), Edge(i, j, false)};
        bool above[4];
        int aboveCount = 0;
        for (int k = 0; k < 4; ++k) {
            above[k] = v[k] > level_;
            aboveCount += above[k] ? 1 : 0;
        }
        if (aboveCount == 0 || aboveCount == 4) {
            return;
        }
        const bool saddle = aboveCount == 2 && above[0] == above[2];
        if (!saddle) {
            // Exactly two edges join corners on different sides.
            EdgeId crossed[2];
            int n = 0;
            for (int k = 0; k < 4; ++k) {
                if (above[k] != above[(k + 1) % 4]) {
                    crossed[n++] = edges[k];
                }
            }
            segments.push_back({crossed[0], crossed[1]});
            return;
        }
        // Cut off each corner that lies on the other side than the cell's centre.
        const bool centreAbove = (v[0] + v[1] + v[2] + v[3]) / 4 > level_;
        for (int k = 0; k < 4; ++k) {
            if (above[k] != centreAbove) {
                segments.push_back({edges[(k + 3) % 4], edges[k]});
            }
        }
    }

    const GridField& field_;
    double level_;
    std::size_t ny_;
};

}  // namespace

std::vector<Polyline> ContourLines(const GridField& field, double level) {
    const Marcher marcher(field, level);
    const std::vector<Segment> segments = marcher.Segments();

    // Each edge belongs to at most two cells, so to at most two segments.
    std::unordered_map<EdgeId, std::vector<std::size_t>> segmentsAt;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        segmentsAt[segments[s].from].push_back(s);
        segmentsAt[segments[s].to].push_back(s);
    }
    std::vector<bool> used(segments.size(), false);
    const auto walk = [&](std::size_t first, EdgeId start) {
        Polyline line{marcher.Crossing(start)};
        EdgeId at = start;
        for (std::size_t s = first; s != segments.size();) {
            used[s] = true;
            at = segments[s].from == at ? segments[s].to : segments[s].from;
            line.push_back(marcher.Crossing(at));
            std::size_t next = segments.size();
            for (const std::size_t candidate : segmentsAt[at]) {
                if (!used[candidate]) {
                    next = candidate;
                }
            }
            s = next;
        }
        return line;
    };

    std::vector<Polyline> lines;
    // Open lines start at an edge of a single segment; what remains are closed loops.
    for (std::size_t s = 0; s < segments.size(); ++s) {
        for (const EdgeId end : {segments[s].from, segments[s].to}) {
            if (!used[s] && segmentsAt[end].size() == 1) {
                lines.push_back(walk(s, end));
            }
        }
    }
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (!used[s]) {
            lines.push_back(walk(s, segments[s].from));
        }
    }
    return lines;
}

}  // namespace map
