// hostsim/report/SvgPicture.cpp: the host's state as an SVG picture, drawn as
// the page of hostsim serve draws it.
#include "hostsim/report/SvgPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/NumberText.h"
#include "hostsim/model/Outline.h"
#include "hostsim/report/DrawingStyle.h"
#include "hostsim/report/ModeBarIcons.h"

namespace {

constexpr double kMinWidth = 800;
constexpr double kHeight = 600;
constexpr double kBarHeight = 36;       // each of the two bars at the top
constexpr double kPromptHeight = 26;    // the prompt line at the bottom
constexpr double kMargin = 40;          // around what the drawing area holds
constexpr double kButton = 32;          // a mode bar button: a 24-pixel icon and its padding
constexpr double kGridPixels = 12;      // the grid's finest step, at least
constexpr double kScaleBarPixels = 120; // the scale bar, at most

// The text as XML character data: UTF-8 whatever its bytes (a byte that
// starts no character, and a character XML does not allow, becomes U+FFFD)
// with the markup characters escaped.
std::string XmlText(const std::string& text) {
  const std::string kReplacement = Utf8Encode(0xFFFD);
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    char32_t c = length <= 1 ? lead : lead & (0x7Fu >> length);
    size_t read = 1;
    while (read < length && i + read < text.size() &&
           (static_cast<unsigned char>(text[i + read]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + read]) & 0x3Fu);
      ++read;
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const bool valid = length == 1 || (length > 1 && read == length && c >= least);
    const bool allowed = (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && c <= 0x10FFFF &&
                         !(c >= 0xD800 && c < 0xE000) && c != 0xFFFE && c != 0xFFFF;
    i += read;
    if (!valid || !allowed) {
      out += kReplacement;
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += Utf8Encode(c);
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
  return 7.8 * characters;
}

std::string Num(double value) {
  return FixedText(value, 2);
}

// A length with at most six significant digits, as the page writes it.
std::string Round6(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return ShortestText(std::strtod(text, nullptr));
}

struct Pixel {
  double x;
  double y;
};

struct Area {
  double left;
  double top;
  double width;
  double height;
};

// World points onto the picture's drawing area, seen through the view,
// scaled to hold the points given.
class Projection {
public:
  Projection(const HostModel& model, const std::vector<WorldPoint3>& points, const Area& area)
      : fRows(Rows(model)) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    for (const WorldPoint3& p : points) {
      const auto [u, v] = Flat(p);
      if (std::isfinite(u) && std::isfinite(v)) {
        minX = std::min(minX, u);
        maxX = std::max(maxX, u);
        minY = std::min(minY, v);
        maxY = std::max(maxY, v);
      }
    }
    if (!(minX <= maxX)) {
      minX = minY = -1;
      maxX = maxY = 1;
    }
    const double spanX = std::max(maxX - minX, 1e-9);
    const double spanY = std::max(maxY - minY, 1e-9);
    const double width = area.width - 2 * kMargin;
    const double height = area.height - 2 * kMargin;
    fScale = std::min(width / spanX, height / spanY);
    if (!std::isfinite(fScale) || fScale <= 0) {
      fScale = 1;
    }
    // Centred in the drawing area; y grows upward in the world.
    fOffsetX = area.left + kMargin + (width - spanX * fScale) / 2 - minX * fScale;
    fOffsetY = area.top + kMargin + (height + spanY * fScale) / 2 + minY * fScale;
  }

  // Where the point is on the picture; nothing where it is not finite.
  std::optional<Pixel> operator()(const WorldPoint3& p) const {
    const auto [u, v] = Flat(p);
    const Pixel pixel{fOffsetX + u * fScale, fOffsetY - v * fScale};
    if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) {
      return std::nullopt;
    }
    return pixel;
  }

  // The point of the plane z = 0 seen at a pixel; nothing in a view that
  // sees the plane edge on.
  std::optional<WorldPoint> OnPlane(const Pixel& pixel) const {
    const double u = (pixel.x - fOffsetX) / fScale;
    const double v = (fOffsetY - pixel.y) / fScale;
    const WorldPoint3& r0 = fRows[0];
    const WorldPoint3& r1 = fRows[1];
    const double det = r0.x * r1.y - r0.y * r1.x;
    if (!(std::fabs(det) > 1e-9)) {
      return std::nullopt;
    }
    return WorldPoint((u * r1.y - v * r0.y) / det, (r0.x * v - r1.x * u) / det);
  }

  double Scale() const { return fScale; }

private:
  static std::array<WorldPoint3, 2> Rows(const HostModel& model) {
    if (model.view == ViewKind::kPlan || model.view == ViewKind::kNone) {
      return {WorldPoint3(1, 0, 0), WorldPoint3(0, 1, 0)};
    }
    return {model.viewTransform.row0, model.viewTransform.row1};
  }

  std::pair<double, double> Flat(const WorldPoint3& p) const {
    return {p.x * fRows[0].x + p.y * fRows[0].y + p.z * fRows[0].z,
            p.x * fRows[1].x + p.y * fRows[1].y + p.z * fRows[1].z};
  }

  std::array<WorldPoint3, 2> fRows;
  double fScale = 1;
  double fOffsetX = 0;
  double fOffsetY = 0;
};

std::optional<Pixel> On(const Projection& at, const WorldPoint& p) {
  return at(WorldPoint3(p.x, p.y, 0));
}

std::string Text(double x, double y, const std::string& text, const char* extra = "") {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\"" + extra + ">" + XmlText(text) +
         "</text>\n";
}

std::string Rect(double x, double y, double width, double height, const std::string& style) {
  return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(width) + "\" height=\"" +
         Num(height) + "\" " + style + "/>\n";
}

// A line between two pixels; nothing when either is missing.
std::string Line(std::optional<Pixel> a, std::optional<Pixel> b, const std::string& style) {
  if (!a || !b) {
    return {};
  }
  return "<line x1=\"" + Num(a->x) + "\" y1=\"" + Num(a->y) + "\" x2=\"" + Num(b->x) + "\" y2=\"" +
         Num(b->y) + "\" " + style + "/>\n";
}

std::string FieldText(const ShownField& field) {
  return field.label + " " + field.text;
}

double FieldWidth(const ShownField& field) {
  return 14 + TextWidth(FieldText(field));
}

// How wide the bars are: the picture is at least as wide.
double BarsWidth(const HostModel& model, const EventRecord* last) {
  double fields = 8;
  for (const ShownField& field : last != nullptr ? last->bar : std::vector<ShownField>()) {
    fields += FieldWidth(field) + 4;
  }
  double buttons = 8;
  for (const ModeBarGroup& group : model.modeBar) {
    buttons += kButton * static_cast<double>(group.icons.size()) + 8;
  }
  return std::max(fields, buttons);
}

// The mode bar on the first row, each group a box of buttons, the selected
// radio button pressed; the data bar's fields on the second.
std::string Bars(const HostModel& model, const EventRecord* last, double width) {
  std::string svg = Rect(0, 0, width, 2 * kBarHeight, "fill=\"#e4e4e0\"");
  svg += Rect(0, kBarHeight, width, kBarHeight, "fill=\"#fbfbf8\"");
  double x = 8;
  for (const ModeBarGroup& group : model.modeBar) {
    const double groupWidth = kButton * static_cast<double>(group.icons.size());
    svg += Rect(x, 4, groupWidth, kBarHeight - 8, "rx=\"4\" fill=\"#ffffff\" stroke=\"#aaaaaa\"");
    for (size_t i = 0; i < group.icons.size(); ++i) {
      const bool pressed = group.radio && static_cast<size_t>(group.selected) == i + 1;
      if (pressed) {
        svg += Rect(x + 1, 5, kButton - 2, kBarHeight - 10, "fill=\"#b8d4f0\"");
      }
      svg += "<svg x=\"" + Num(x + 4) +
             "\" y=\"6\" width=\"24\" height=\"24\" viewBox=\"0 0 24 "
             "24\">";
      const ModeBarIcon* icon = FindModeBarIcon(group.icons[i]);
      svg += icon != nullptr ? std::string(icon->svg)
                             : "<text x=\"2\" y=\"16\" font-size=\"9\">" +
                                   std::to_string(group.icons[i]) + "</text>";
      svg += "</svg>\n";
      x += kButton;
    }
    x += 8;
  }
  x = 8;
  for (const ShownField& field : last != nullptr ? last->bar : std::vector<ShownField>()) {
    const double fieldWidth = FieldWidth(field);
    svg += Rect(x, kBarHeight + 4, fieldWidth, kBarHeight - 8,
                "rx=\"3\" fill=\"#ffffff\" stroke=\"#d4d4cc\"");
    svg += "<text x=\"" + Num(x + 7) + "\" y=\"" + Num(2 * kBarHeight - 13) +
           "\"><tspan fill=\"#666666\">" + XmlText(field.label) + "</tspan> " +
           XmlText(field.text) + "</text>\n";
    x += fieldWidth + 4;
  }
  return svg;
}

// A number of steps, 1, 2 or 5 times a power of ten, the least one of at
// least `pixels` (grid) or the greatest of at most `pixels` (scale bar).
double GridStep(double scale) {
  const double least = kGridPixels / scale;
  const double power = std::pow(10, std::floor(std::log10(least)));
  for (const double factor : {1, 2, 5}) {
    if (power * factor * scale >= kGridPixels) {
      return power * factor;
    }
  }
  return power * 10;
}

double ScaleBarLength(double scale) {
  double length = std::pow(10, std::floor(std::log10(kScaleBarPixels / scale)));
  for (const double factor : {5, 2}) {
    if (length * factor * scale <= kScaleBarPixels) {
      return length * factor;
    }
  }
  return length;
}

// The grid on the plane z = 0 in the document unit (every tenth line
// darker, the axes darkest) and the scale bar, as on the page.
std::string GridAndScale(const HostModel& model, const Projection& at, const Area& area) {
  const double step = GridStep(at.Scale());
  std::vector<WorldPoint> corners;
  for (const Pixel& corner : {Pixel{area.left, area.top}, Pixel{area.left + area.width, area.top},
                              Pixel{area.left, area.top + area.height},
                              Pixel{area.left + area.width, area.top + area.height}}) {
    if (const auto p = at.OnPlane(corner)) {
      corners.push_back(*p);
    }
  }
  std::string paths[3]; // the fine lines, every tenth, the axes
  if (corners.size() == 4 && std::isfinite(step) && step > 0) {
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const WorldPoint& p : corners) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    const double x0 = std::floor(minX / step), x1 = std::ceil(maxX / step);
    const double y0 = std::floor(minY / step), y1 = std::ceil(maxY / step);
    const auto segment = [&](int kind, const WorldPoint& a, const WorldPoint& b) {
      const auto p = On(at, a);
      const auto q = On(at, b);
      if (p && q) {
        paths[kind] += "M" + Num(p->x) + " " + Num(p->y) + "L" + Num(q->x) + " " + Num(q->y);
      }
    };
    const auto kindOf = [](double i) { return i == 0 ? 2 : std::fmod(i, 10) == 0 ? 1 : 0; };
    if ((x1 - x0) + (y1 - y0) <= 4000) {
      for (double i = x0; i <= x1; ++i) {
        segment(kindOf(i), WorldPoint(i * step, y0 * step), WorldPoint(i * step, y1 * step));
      }
      for (double j = y0; j <= y1; ++j) {
        segment(kindOf(j), WorldPoint(x0 * step, j * step), WorldPoint(x1 * step, j * step));
      }
    }
  }
  std::string svg = "<clipPath id=\"drawing-area\">" +
                    Rect(area.left, area.top, area.width, area.height, "") + "</clipPath>\n";
  svg += "<g clip-path=\"url(#drawing-area)\" fill=\"none\" stroke-width=\"1\">\n";
  const char* kClasses[] = {"grid", "grid-tenth", "axes"};
  const char* kColours[] = {"#ebebe4", "#c4c4ba", "#8a8a80"};
  for (int kind = 0; kind < 3; ++kind) {
    svg += std::string("<path class=\"") + kClasses[kind] + "\" stroke=\"" + kColours[kind] +
           "\" d=\"" + paths[kind] + "\"/>\n";
  }
  svg += "</g>\n";

  const double length = ScaleBarLength(at.Scale());
  const double x = area.left + 16;
  const double y = area.top + area.height - 18;
  const double right = x + length * at.Scale();
  svg += "<path class=\"scale\" fill=\"none\" stroke=\"#222222\" stroke-width=\"2\" d=\"M" +
         Num(x) + " " + Num(y - 5) + "V" + Num(y) + "H" + Num(right) + "V" + Num(y - 5) + "\"/>\n";
  const std::string unit(model.unit->name);
  svg += Text(x, y - 8, Round6(length) + " " + unit + "   (grid " + Round6(step) + " " + unit + ")",
              " font-size=\"12\" fill=\"#222222\" style=\"white-space: pre\"");
  return svg;
}

std::string PointList(const std::vector<WorldPoint>& points, const Projection& at) {
  std::string list;
  for (const WorldPoint& p : points) {
    if (const auto pixel = On(at, p)) {
      list += (list.empty() ? "" : " ") + Num(pixel->x) + "," + Num(pixel->y);
    }
  }
  return list;
}

// One object of the drawing, in its pen, weight, dash and fill.
std::string ObjectPicture(const DrawingObject& object, const Projection& at) {
  const ObjectStyle style = StyleOf(object);
  std::string pen =
      std::string(" stroke=\"") + style.pen + "\" stroke-width=\"" + Num(style.width) + "\"";
  if (!style.dashes.empty()) {
    std::string dashes;
    for (const double dash : style.dashes) {
      dashes += (dashes.empty() ? "" : " ") + ShortestText(dash);
    }
    pen += " stroke-dasharray=\"" + dashes + "\"";
  }
  const Outline outline = OutlineOf(object);
  const std::vector<WorldPoint> points = FollowOutline(outline);
  if (points.empty()) {
    return {};
  }
  if (object.type == kLocusType || points.size() == 1) {
    // A point: a small cross.
    const auto p = On(at, points[0]);
    if (!p) {
      return {};
    }
    return Line(Pixel{p->x - 5, p->y - 5}, Pixel{p->x + 5, p->y + 5}, pen) +
           Line(Pixel{p->x - 5, p->y + 5}, Pixel{p->x + 5, p->y - 5}, pen);
  }
  const std::string fill = style.fill != nullptr
                               ? std::string(" fill=\"") + style.fill + "\" fill-opacity=\"" +
                                     ShortestText(kFillOpacity) + "\""
                               : std::string(" fill=\"none\"");
  return std::string(outline.closed ? "<polygon" : "<polyline") + " points=\"" +
         PointList(points, at) + "\"" + fill + pen + " stroke-linejoin=\"round\"/>\n";
}

// The placed path, the segment to the cursor dashed, the feedback lines the
// tool drew in red, the points as small squares.
std::string PathPicture(const HostModel& model, const Projection& at) {
  constexpr const char* kPath = "stroke=\"#1f5fa8\" stroke-width=\"1.5\"";
  std::string svg;
  for (size_t i = 1; i < model.placed.size(); ++i) {
    svg += Line(at(model.placed[i - 1]), at(model.placed[i]), kPath);
  }
  if (!model.placed.empty()) {
    svg += Line(at(model.placed.back()), at(model.cursor),
                std::string(kPath) + " stroke-dasharray=\"5 4\"");
  }
  for (const FeedbackLine& line : model.feedback) {
    svg += Line(On(at, line.from), On(at, line.to),
                "stroke=\"#dd2222\" stroke-width=\"1.5\" stroke-dasharray=\"5 4\"");
  }
  for (const WorldPoint3& p : model.placed) {
    if (const auto pixel = at(p)) {
      svg += Rect(pixel->x - 3, pixel->y - 3, 6, 6, "class=\"point\" fill=\"#1f5fa8\"");
    }
  }
  return svg;
}

// The cursor's image, a picture pixel for each of its pixels, with its hot
// spot at the pixel.
std::string CursorPixels(const CursorImage& cursor, const Pixel& at) {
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
      svg += Rect(std::round(at.x) + column - cursor.hotX, std::round(at.y) + row - cursor.hotY, 1,
                  1, std::string("fill=\"") + colour + "\"");
    }
  }
  return svg + "</g>\n";
}

std::string CursorPicture(const HostModel& model, const CursorImage* cursor, const Projection& at) {
  const auto p = at(model.cursor);
  if (!p) {
    return {};
  }
  if (cursor != nullptr) {
    return CursorPixels(*cursor, *p);
  }
  const std::string style = "stroke=\"#000000\"";
  return Line(Pixel{p->x - 8, p->y}, Pixel{p->x + 8, p->y}, style) +
         Line(Pixel{p->x, p->y - 8}, Pixel{p->x, p->y + 8}, style) +
         Text(p->x + 8, p->y - 8, "cursor " + std::to_string(model.cursorId), " font-size=\"11\"");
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
  const double width = std::ceil(std::max(kMinWidth, BarsWidth(model, last)));
  const Area area{0, 2 * kBarHeight, width, kHeight - 2 * kBarHeight - kPromptHeight};
  const Projection at(model, points, area);

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) +
                    "\" height=\"" + Num(kHeight) +
                    "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += Bars(model, last, width);
  svg += GridAndScale(model, at, area);
  for (const DrawingObject& object : model.drawing.Objects()) {
    svg += ObjectPicture(object, at);
  }
  svg += PathPicture(model, at);
  svg += CursorPicture(model, cursor, at);
  svg += Rect(0, kHeight - kPromptHeight, width, kPromptHeight, "fill=\"#e4e4e0\"");
  if (last != nullptr && last->prompt) {
    svg += Text(8, kHeight - 8, *last->prompt);
  }
  return svg + "</svg>\n";
}
