// hostsim/report/SvgPicture.cpp: the host's state as an SVG picture.
#include "hostsim/report/SvgPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hostsim/model/NumberText.h"
#include "hostsim/model/Outline.h"

namespace {

constexpr double kWidth = 800;
constexpr double kHeight = 600;
constexpr double kBarHeight = 36;    // each of the two bars at the top
constexpr double kPromptHeight = 36; // the prompt line at the bottom
constexpr double kMargin = 40;       // around the drawing

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// The width of a text on the picture: its characters (UTF-8 lead bytes) at
// an average width of the 13-pixel font.
double TextWidth(const std::string& text) {
  double characters = 0;
  for (const char c : text) {
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return 8.0 * characters;
}

std::string Num(double value) {
  return FixedText(value, 2);
}

// World points onto the picture's drawing area.
class Projection {
public:
  Projection(const HostModel& model, const std::vector<WorldPoint3>& points) : fModel(model) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    for (const WorldPoint3& p : points) {
      const auto [x, y] = Flat(p);
      if (std::isfinite(x) && std::isfinite(y)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    if (!(minX <= maxX)) {
      minX = minY = -1;
      maxX = maxY = 1;
    }
    const double spanX = std::max(maxX - minX, 1e-9);
    const double spanY = std::max(maxY - minY, 1e-9);
    const double top = 2 * kBarHeight + kMargin;
    const double width = kWidth - 2 * kMargin;
    const double height = kHeight - top - kPromptHeight - kMargin;
    fScale = std::min(width / spanX, height / spanY);
    if (!std::isfinite(fScale) || fScale <= 0) {
      fScale = 1;
    }
    // Centred in the drawing area; y grows upward in the world.
    fOffsetX = kMargin + (width - spanX * fScale) / 2 - minX * fScale;
    fOffsetY = top + (height + spanY * fScale) / 2 + minY * fScale;
  }

  std::pair<double, double> operator()(const WorldPoint3& p) const {
    const auto [x, y] = Flat(p);
    return {fOffsetX + x * fScale, fOffsetY - y * fScale};
  }

private:
  std::pair<double, double> Flat(const WorldPoint3& p) const {
    if (fModel.view == ViewKind::kPlan || fModel.view == ViewKind::kNone) {
      return {p.x, p.y};
    }
    const WorldTransform& m = fModel.viewTransform;
    return {p.x * m.row0.x + p.y * m.row0.y + p.z * m.row0.z,
            p.x * m.row1.x + p.y * m.row1.y + p.z * m.row1.z};
  }

  const HostModel& fModel;
  double fScale = 1;
  double fOffsetX = 0;
  double fOffsetY = 0;
};

std::string Text(double x, double y, const std::string& text, const char* extra = "") {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\"" + extra + ">" + Escaped(text) +
         "</text>\n";
}

std::string Line(std::pair<double, double> a, std::pair<double, double> b, const char* style) {
  return "<line x1=\"" + Num(a.first) + "\" y1=\"" + Num(a.second) + "\" x2=\"" + Num(b.first) +
         "\" y2=\"" + Num(b.second) + "\" " + style + "/>\n";
}

std::string Bars(const HostModel& model, const EventRecord* last) {
  std::string svg;
  double x = 4;
  if (last != nullptr) {
    for (const ShownField& field : last->bar) {
      const std::string text = field.label + " " + field.text;
      const double width = 14 + TextWidth(text);
      svg += "<rect x=\"" + Num(x) + "\" y=\"4\" width=\"" + Num(width) + "\" height=\"" +
             Num(kBarHeight - 8) + "\" fill=\"#f4f4f4\" stroke=\"#888\"/>\n";
      svg += Text(x + 7, kBarHeight - 13, text);
      x += width + 4;
    }
  }
  x = 4;
  for (const ModeBarGroup& group : model.modeBar) {
    for (size_t i = 0; i < group.icons.size(); ++i) {
      const bool selected = group.radio && static_cast<size_t>(group.selected) == i + 1;
      svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(kBarHeight + 4) + "\" width=\"84\" height=\"" +
             Num(kBarHeight - 8) + "\" fill=\"" + (selected ? "#c8dcff" : "#ffffff") +
             "\" stroke=\"#888\"/>\n";
      svg += Text(x + 8, 2 * kBarHeight - 13, "icon " + std::to_string(group.icons[i]),
                  " font-size=\"11\"");
      x += 86;
    }
    x += 12;
  }
  return svg;
}

// The colours of the pens and fills, by attribute value modulo 8.
constexpr const char* kPalette[8] = {"#000000", "#c0392b", "#27ae60", "#2e6fd0",
                                     "#e67e22", "#8e44ad", "#16a085", "#7f8c8d"};

const char* PaletteColour(int32_t value) {
  return kPalette[((value % 8) + 8) % 8];
}

std::string PointList(const std::vector<WorldPoint>& points, const Projection& at) {
  std::string list;
  for (const WorldPoint& p : points) {
    const auto [x, y] = at(WorldPoint3(p.x, p.y, 0));
    list += (list.empty() ? "" : " ") + Num(x) + "," + Num(y);
  }
  return list;
}

// One object of the drawing, in its pen, weight, dash and fill.
std::string ObjectPicture(const DrawingObject& object, const Projection& at) {
  const Attributes& a = object.attributes;
  const char* dashes[] = {"", " stroke-dasharray=\"8 4\"", " stroke-dasharray=\"2 3\"",
                          " stroke-dasharray=\"8 3 2 3\""};
  const std::string pen = std::string(" stroke=\"") + PaletteColour(a.pen) + "\" stroke-width=\"" +
                          Num(a.weight > 0 ? a.weight : 0.5) + "\"" +
                          dashes[a.dash >= 0 && a.dash < 3 ? a.dash : 3];
  const Outline outline = OutlineOf(object);
  const std::vector<WorldPoint> points = FollowOutline(outline);
  if (points.empty()) {
    return {};
  }
  if (object.type == kLocusType || points.size() == 1) {
    // A point: a small cross.
    const auto [x, y] = at(WorldPoint3(points[0].x, points[0].y, 0));
    return Line({x - 5, y - 5}, {x + 5, y + 5}, pen.c_str()) +
           Line({x - 5, y + 5}, {x + 5, y - 5}, pen.c_str());
  }
  const std::string fill =
      outline.closed && a.fill != 0
          ? std::string(" fill=\"") + PaletteColour(a.fill) + "\" fill-opacity=\"0.25\""
          : std::string(" fill=\"none\"");
  return std::string(outline.closed ? "<polygon" : "<polyline") + " points=\"" +
         PointList(points, at) + "\"" + fill + pen + " stroke-linejoin=\"round\"/>\n";
}

// The cursor's image, two picture pixels for each of its pixels, with its hot
// spot at (x, y).
std::string CursorPixels(const CursorImage& cursor, double x, double y) {
  constexpr double kScale = 2;
  std::string svg = "<g shape-rendering=\"crispEdges\">\n";
  for (int row = 0; row < cursor.height; ++row) {
    for (int column = 0; column < cursor.width; ++column) {
      const CursorImage::Pixel pixel = cursor.At(column, row);
      if (pixel == CursorImage::kTransparent) {
        continue;
      }
      const char* colour = pixel == CursorImage::kBlack   ? "black"
                           : pixel == CursorImage::kWhite ? "white"
                                                          : "#808080";
      svg += "<rect x=\"" + Num(x + (column - cursor.hotX) * kScale) + "\" y=\"" +
             Num(y + (row - cursor.hotY) * kScale) + "\" width=\"" + Num(kScale) + "\" height=\"" +
             Num(kScale) + "\" fill=\"" + colour + "\"/>\n";
    }
  }
  return svg + "</g>\n";
}

} // namespace

std::string SvgPicture(const HostModel& model, const EventRecord* last, const CursorImage* cursor) {
  std::vector<WorldPoint3> points = model.placed;
  points.push_back(model.cursor);
  for (const DrawingObject& object : model.drawing.Objects()) {
    for (const WorldPoint& p : FollowOutline(OutlineOf(object))) {
      points.emplace_back(p.x, p.y, 0);
    }
  }
  for (const FeedbackLine& line : model.feedback) {
    points.emplace_back(line.from.x, line.from.y, 0);
    points.emplace_back(line.to.x, line.to.y, 0);
  }
  const Projection at(model, points);

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) +
                    "\" height=\"" + Num(kHeight) +
                    "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += Bars(model, last);
  for (const DrawingObject& object : model.drawing.Objects()) {
    svg += ObjectPicture(object, at);
  }

  for (size_t i = 1; i < model.placed.size(); ++i) {
    svg +=
        Line(at(model.placed[i - 1]), at(model.placed[i]), "stroke=\"black\" stroke-width=\"2\"");
  }
  if (!model.placed.empty()) {
    svg += Line(at(model.placed.back()), at(model.cursor),
                "stroke=\"black\" stroke-dasharray=\"6 4\"");
  }
  for (const WorldPoint3& p : model.placed) {
    const auto [x, y] = at(p);
    svg += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"4\" fill=\"black\"/>\n";
  }
  for (const FeedbackLine& line : model.feedback) {
    svg +=
        Line(at(WorldPoint3(line.from.x, line.from.y, 0)), at(WorldPoint3(line.to.x, line.to.y, 0)),
             "stroke=\"#d02020\" stroke-width=\"1.5\" stroke-dasharray=\"3 3\"");
  }

  const auto [cx, cy] = at(model.cursor);
  if (cursor != nullptr) {
    svg += CursorPixels(*cursor, cx, cy);
  } else {
    svg += Line({cx - 12, cy}, {cx + 12, cy}, "stroke=\"#2050d0\"");
    svg += Line({cx, cy - 12}, {cx, cy + 12}, "stroke=\"#2050d0\"");
    svg += Text(cx + 8, cy - 8, "cursor " + std::to_string(model.cursorId),
                " fill=\"#2050d0\" font-size=\"11\"");
  }

  if (last != nullptr && last->prompt) {
    svg += Text(8, kHeight - 12, *last->prompt);
  }
  return svg + "</svg>\n";
}
