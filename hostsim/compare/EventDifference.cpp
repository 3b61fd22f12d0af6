// hostsim/compare/EventDifference.cpp: the first difference between two events.
#include "hostsim/compare/EventDifference.h"

#include <limits>

#include "hostsim/compare/UlpDistance.h"

namespace {

// A number, or a NaN or an infinity as the reports write them.
std::optional<double> NumberOf(const Json& value) {
  // Integers pass too, so an integer in one event can be compared with a fraction in the other.
  if (value.is_number()) {
    return value.get<double>();
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (text == "nan") {
      return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "inf" || text == "-inf") {
      return text == "inf" ? kInfinity : -kInfinity;
    }
  }
  return std::nullopt;
}

// The path of an object's member: "bar[0]" and "value" give "bar[0].value".
std::string Member(const std::string& path, const std::string& name) {
  if (path.empty()) {
    return name;
  }
  std::string member = path;
  member += '.';
  return member += name;
}

// Values picks the comparison by type and calls Members or Elements, which call it again for each
// child with a longer path. The first difference found is returned straight up through all levels,
// so nothing after it is looked at.
class Walk {
public:
  explicit Walk(uint64_t ulps) : fUlps(ulps) {}

  std::optional<EventDifference> Values(const std::string& path, const Json& a,
                                        const Json& b) const {
    if (a.is_object() && b.is_object()) {
      return Members(path, a, b);
    }
    if (a.is_array() && b.is_array()) {
      return Elements(path, a, b);
    }
    // Two integers must match exactly, whatever fUlps is. As doubles, large ones such as 2^53 and
    // 2^53 + 1 would fall together. An integer against a fraction goes on to the comparison as
    // doubles.
    if (a.is_number_integer() && b.is_number_integer()) {
      return a == b ? std::nullopt : Differ(path, a, b, std::nullopt);
    }
    const std::optional<double> x = NumberOf(a);
    const std::optional<double> y = NumberOf(b);
    // At least one side must be a real number. Two texts are left to the exact comparison below,
    // so "nan" against "nan" is equal there and "inf" against "-inf" differs without an ulp count.
    if (x && y && (a.is_number() || b.is_number())) {
      return NumbersAgree(*x, *y, fUlps) ? std::nullopt : Differ(path, a, b, UlpDistance(*x, *y));
    }
    // Texts, booleans, nulls and values of unlike kinds end here, where only exact equality
    // counts.
    return a == b ? std::nullopt : Differ(path, a, b, std::nullopt);
  }

  // The members of a in order, then those only b has; "settings" left out
  // at the top.
  std::optional<EventDifference> Members(const std::string& path, const Json& a,
                                         const Json& b) const {
    for (const auto& [name, value] : a.items()) {
      // An empty path means the event itself; a member called "settings" deeper down is still
      // compared.
      if (path.empty() && name == "settings") {
        continue;
      }
      const std::string member = Member(path, name);
      const auto other = b.find(name);
      if (other == b.end()) {
        return EventDifference{member, value, std::nullopt, std::nullopt};
      }
      if (auto difference = Values(member, value, *other)) {
        return difference;
      }
    }
    // Members in both were compared above, so this pass looks only for names a lacks. A member
    // only b has is therefore reported after any difference found among a's members.
    for (const auto& [name, value] : b.items()) {
      if (!a.contains(name) && !(path.empty() && name == "settings")) {
        return EventDifference{Member(path, name), std::nullopt, value, std::nullopt};
      }
    }
    return std::nullopt;
  }

  std::optional<EventDifference> Elements(const std::string& path, const Json& a,
                                          const Json& b) const {
    // Runs to the end of the longer array, so a surplus element counts as a difference. With two
    // elements in a and three in b, and the first two equal, the result is "[2]" with no value for
    // a.
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
      const std::string element = path + "[" + std::to_string(i) + "]";
      if (i >= a.size() || i >= b.size()) {
        return EventDifference{element, i < a.size() ? std::optional<Json>(a[i]) : std::nullopt,
                               i < b.size() ? std::optional<Json>(b[i]) : std::nullopt,
                               std::nullopt};
      }
      if (auto difference = Values(element, a[i], b[i])) {
        return difference;
      }
    }
    return std::nullopt;
  }

private:
  static std::optional<EventDifference> Differ(const std::string& path, const Json& a,
                                               const Json& b, std::optional<uint64_t> ulps) {
    return EventDifference{path, a, b, ulps};
  }

  uint64_t fUlps;
};

} // namespace

// The empty starting path marks the top level for Members and keeps a leading dot out of the field
// names.
std::optional<EventDifference> FirstEventDifference(const Json& a, const Json& b, uint64_t ulps) {
  return Walk(ulps).Values("", a, b);
}

std::string ValueText(const std::optional<Json>& value) {
  return value ? JsonText(*value) : "(none)";
}
