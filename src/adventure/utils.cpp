/*
 * Stateless helpers for files, strings, numbers, geometry and display objects; what a helper works
 * on, such as the Files object, the content area or a DragState, is passed in by the caller.
 * Unusable input is often answered with null, nullopt, false or a fallback, so results need a
 * check before use. Some helpers rest on others: splitString serves both file name functions that
 * take a name apart, round serves normaliseValue, and getDistanceBetweenSquared serves
 * getDistanceBetween and pointInCircle. A change to one of these therefore reaches its callers
 * too.
 */
#include "adventure/utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/display/content_area.h"
#include "platform/input/input.h"

namespace adventure {

using json = nlohmann::json;

namespace {

// The c < 128 test keeps the bytes of multi-byte UTF-8 characters out, even in a locale that
// counts them as letters. The parameter is unsigned because std::isalnum is undefined for negative
// values other than EOF.
bool isAsciiAlnum(unsigned char c) { return std::isalnum(c) != 0 && c < 128; }
bool isAsciiAlpha(unsigned char c) { return std::isalpha(c) != 0 && c < 128; }

// Gives nothing for a non-object, a missing key or a value that is not a number, so the angle
// functions can refuse incomplete points instead of treating them as 0.
std::optional<double> coordinate(const json& point, const char* key) {
    if (!point.is_object()) return std::nullopt;
    auto it = point.find(key);
    if (it == point.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Reads "name~F" as F; nothing when the factor is not a number.
std::optional<double> factorAfterTilde(const std::string& text) {
    auto pos = text.find('~');
    if (pos == std::string::npos) return std::nullopt;
    std::string rest = text.substr(pos + 1);
    char* end = nullptr;
    // strtod stops at the first character that cannot belong to a number, so "contentWidth~0.5px"
    // still gives 0.5. If it consumed nothing, end equals the start of the text, which tells "no
    // number" from a real 0.
    double f = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return std::nullopt;
    return f;
}

}  // namespace

json Utils::readInJson(const Files& files, const std::string& path, BaseDir dir) {
    auto text = files.readText(path, dir);
    if (!text) return nullptr;
    json value = platform::parseJson(*text, path);
    // A discarded value is not the same as a null one in nlohmann::json, so it is turned into null
    // here and callers need only one test for absent or malformed.
    if (value.is_discarded()) return nullptr;
    return value;
}

// The JSON is written compactly, without indentation. Strings inside the value must be valid
// UTF-8, because dump() throws on anything else.
bool Utils::writeOutJson(const Files& files, const json& value, const std::string& path, BaseDir dir) {
    return files.writeAtomic(path, value.dump(), dir);
}

bool Utils::fileExists(const Files& files, const std::string& path, BaseDir dir) {
    auto full = files.pathFor(path, dir);
    // The error_code overload reports failure as false instead of throwing. A directory is not a
    // regular file and so counts as not existing.
    std::error_code ec;
    return full && std::filesystem::is_regular_file(*full, ec);
}

bool Utils::writeFile(const Files& files, const std::string& path, const json& text, BaseDir dir) {
    std::string content;
    if (text.is_string()) {
        content = text.get<std::string>();
    } else if (text.is_number()) {
        content = text.dump();
    } else {
        // Null, booleans, arrays and objects are refused before anything is written, so an
        // existing file keeps its content. Use writeOutJson for those.
        return false;
    }
    return files.writeAtomic(path, content, dir);
}

std::optional<std::string> Utils::readFile(const Files& files, const std::string& path, BaseDir dir) {
    if (!fileExists(files, path, dir)) return std::nullopt;
    return files.readText(path, dir);
}

void Utils::removeFile(const Files& files, const std::string& path, BaseDir dir) { files.remove(path, dir); }

// Walks the name segment by segment and accepts it only when every segment is an ordinary name.
// With base "saves", "slot1/a.json" gives "saves/slot1/a.json", while "slot1/../a.json" and
// "slot1//a.json" give nothing.
std::optional<std::string> Utils::pathInside(const std::string& base, const std::string& name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return std::nullopt;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        // After a trailing slash, start equals name.size(). substr allows that and returns an
        // empty segment, so "slot1/" is refused as well.
        std::string segment = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string joined = base;
    // The slash is added only when the base lacks one. An empty base gets none, since that would
    // turn the relative name into an absolute path.
    if (!joined.empty() && joined.back() != '/') joined += '/';
    return joined + name;
}

// A limit below 1 means no limit; otherwise splitting stops after that many pieces and the
// remainder is dropped, so "a,b,c" with limit 2 gives "a" and "b". Empty pieces are kept: "a,,b"
// gives three, and a trailing separator gives an empty last one.
std::vector<std::string> Utils::splitString(const std::string& text, const std::string& separator,
                                            int limit) {
    std::vector<std::string> pieces;
    if (limit < 1) limit = 0;
    // An empty separator would be found at every position without start ever advancing, so this
    // case is handled apart: the text is cut into single bytes, which also splits multi-byte
    // characters.
    if (separator.empty()) {
        for (char c : text) {
            if (limit && static_cast<int>(pieces.size()) >= limit) break;
            pieces.emplace_back(1, c);
        }
        return pieces;
    }
    if (text.find(separator) == std::string::npos) return {text};
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos) break;
        pieces.push_back(text.substr(start, pos - start));
        start = pos + separator.size();
        if (limit && static_cast<int>(pieces.size()) >= limit) return pieces;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// A path without a slash comes back whole, and one ending in a slash gives an empty string.
std::string Utils::getFilenameFromPath(const std::string& path) {
    auto pieces = splitString(path, "/");
    return pieces.empty() ? std::string() : pieces.back();
}

std::string Utils::getFileFromFilename(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    for (const char* suffix : {"@4x", "@2x"}) {
        // Both suffixes are three characters long, hence the fixed erase length. A new suffix of
        // another length needs this changed.
        for (size_t pos; (pos = base.find(suffix)) != std::string::npos;) base.erase(pos, 3);
    }
    return base;
}

std::optional<std::string> Utils::getExtensionFromFilename(const std::string& name) {
    std::vector<std::string> pieces;
    for (auto& p : splitString(name, ".")) {
        // Dropping empty pieces means ".png" leaves a single piece and so has no extension, while
        // "tree.png" gives "png".
        if (!p.empty()) pieces.push_back(p);
    }
    if (name.find('.') == std::string::npos || pieces.size() < 2) return std::nullopt;
    return pieces[1];
}

// The casts to unsigned char matter, since std::isspace is undefined for most negative char
// values. Text made only of whitespace gives an empty string.
std::string Utils::trimString(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

// The answer is a number only when the string names a content size and carries a readable factor:
// at a content width of 480, "contentWidth~0.5" gives 240. Callers must still check the type, as
// other strings come back as strings.
json Utils::stringSizeToNumber(const json& value, double contentWidth, double contentHeight) {
    if (!value.is_string()) return value;
    const auto& s = value.get_ref<const std::string&>();
    if (s.find("contentWidth") != std::string::npos) {
        if (auto f = factorAfterTilde(s)) return contentWidth * *f;
        return value;
    }
    if (s.find("contentHeight") != std::string::npos) {
        if (auto f = factorAfterTilde(s)) return contentHeight * *f;
        return value;
    }
    return value;
}

std::string Utils::capitaliseFirstLetterOfString(const std::string& text) {
    std::string out = text;
    bool boundary = true;
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (boundary && u >= 'a' && u <= 'z') c = static_cast<char>(u - 'a' + 'A');
        // Any byte that is not an ASCII letter or digit starts a new word, so "old mill-house"
        // becomes "Old Mill-House". Digits belong to a word, which leaves "2nd" as it is.
        boundary = !isAsciiAlnum(u);
    }
    return out;
}

namespace {
// Writes one byte as a percent sign and two hex digits, high half first: 0x2F gives "%2F". A
// multi-byte character therefore becomes several escapes.
void appendEscaped(std::string& out, unsigned char u) {
    static const char* hex = "0123456789ABCDEF";
    out += '%';
    out += hex[u >> 4];
    out += hex[u & 15];
}
}  // namespace

std::string Utils::encodeUrlComponent(const std::string& text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (isAsciiAlnum(u) || c == '-' || c == '.' || c == '_' || c == '~')
            out += c;
        else
            appendEscaped(out, u);
    }
    return out;
}

// Form-style encoding, unlike encodeUrlComponent: a space becomes "+", a newline becomes an
// encoded CR LF pair, and "-", ".", "_" and "~" are escaped too. Slashes and colons are also
// escaped, so "a b/c" gives "a+b%2Fc".
std::string Utils::encodeUrl(const std::string& text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "%0D%0A";
        else if (c == ' ')
            out += '+';
        else if (isAsciiAlnum(u))
            out += c;
        else
            appendEscaped(out, u);
    }
    return out;
}

// Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3. With places 1, 2.25 is scaled to 22.5, floored to 23 after adding 0.5, and returned as
// 2.3.
double Utils::round(double value, int places) {
    double scale = std::pow(10.0, places);
    return std::floor(value * scale + 0.5) / scale;
}

double Utils::getDistanceBetween(double x1, double y1, double x2, double y2) {
    return std::sqrt(getDistanceBetweenSquared(x1, y1, x2, y2));
}

double Utils::getDistanceBetweenSquared(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy;
}

std::optional<double> Utils::getAngleBetween(const json& from, const json& to, bool inRadians) {
    auto fx = coordinate(from, "x"), fy = coordinate(from, "y");
    auto tx = coordinate(to, "x"), ty = coordinate(to, "y");
    if (!fx || !fy || !tx || !ty) return std::nullopt;
    double dx = *tx - *fx, dy = *ty - *fy;
    double a;
    // A vertical line would divide by zero, so its angle is set directly. Two equal points have no
    // direction and give nothing.
    if (dx == 0) {
        if (dy == 0) return std::nullopt;
        a = dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    } else {
        a = std::atan(dy / dx);
    }
    // atan covers only half a circle, so the side the target lies on picks the offset. Directly
    // right is 0 + 90 = 90 and directly left is 0 + 270 = 270.
    double degrees = a * 180 / std::numbers::pi + (*fx < *tx ? 90 : 270);
    // Vertical lines take the 270 offset, since fx is not below tx: straight up comes out as -90 +
    // 270 = 180 and straight down as 90 + 270 = 360. Subtracting 180 turns them into 0 and 180.
    if (degrees == 180 || degrees == 360) degrees -= 180;
    return inRadians ? degrees * std::numbers::pi / 180 : degrees;
}

std::optional<double> Utils::getAngleBetweenEx(const json& from, const json& to) {
    auto fx = coordinate(from, "x"), fy = coordinate(from, "y");
    auto tx = coordinate(to, "x"), ty = coordinate(to, "y");
    if (!fx || !fy || !tx || !ty) return std::nullopt;
    // Measured clockwise from straight down, unlike getAngleBetween: left is 180 - 90 = 90, up is
    // 180, and right is -90, which wraps to 270. The result lies above 0 and up to 360, so
    // straight down is 360, not 0.
    double degrees = std::atan2(*ty - *fy, *tx - *fx) * 180 / std::numbers::pi - 90;
    if (degrees <= 0) degrees += 360;
    return degrees;
}

// Points on the edge count as inside, and absent bounds contain nothing.
bool Utils::pointInRectangle(const std::optional<platform::Rect>& bounds, double x, double y) {
    return bounds && x >= bounds->xMin && x <= bounds->xMax && y >= bounds->yMin && y <= bounds->yMax;
}

bool Utils::pointInCircle(double x, double y, double radius, double centreX, double centreY) {
    // Comparing squares gives the same answer as comparing distances and saves the square root. A
    // point exactly on the circle is inside.
    return getDistanceBetweenSquared(x, y, centreX, centreY) <= radius * radius;
}

// Maps min to 0 and max to 1, so 15 between 10 and 20 gives 0.5. Values outside the range are not
// clamped, and min and max must differ because their difference is the divisor.
double Utils::normaliseValue(double value, double min, double max, std::optional<int> places) {
    double v = (value - min) / (max - min);
    return places ? round(v, *places) : v;
}

// A linear map without clamping: 5 from 0..10 onto 100..200 is 5 * 100 / 10 + 100 = 150. The
// target range may run backwards, but the source range must not be empty.
double Utils::normaliseAcrossRanges(double value, double fromMin, double fromMax, double toMin,
                                    double toMax) {
    return (value - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin;
}

// For an object this looks through the values, not the keys. Nested arrays and objects are
// compared by content.
bool Utils::tableContains(const json& collection, const json& value) {
    if (!collection.is_object() && !collection.is_array()) return false;
    for (const auto& entry : collection) {
        if (entry == value) return true;
    }
    return false;
}

// Anything that is not a number counts as NaN here, including null and numeric text. For numbers,
// NaN is the one value that differs from itself.
bool Utils::isNan(const json& value) {
    if (!value.is_number()) return true;
    double d = value.get<double>();
    return d != d;
}

// std::clamp requires each minimum to be no greater than its maximum, so the bounds must not be
// inverted.
platform::Point Utils::constrainPosition(double x, double y, const platform::Rect& bounds) {
    return {static_cast<float>(std::clamp<double>(x, bounds.xMin, bounds.xMax)),
            static_cast<float>(std::clamp<double>(y, bounds.yMin, bounds.yMax))};
}

// With y growing downward, positive degrees turn clockwise on screen: (1, 0) turned by 90 about
// the origin lands on (0, 1), below it.
platform::Point Utils::rotateAroundPoint(platform::Point point, platform::Point centre, double degrees) {
    double r = degrees * std::numbers::pi / 180;
    double dx = point.x - centre.x, dy = point.y - centre.y;
    return {static_cast<float>(centre.x + dx * std::cos(r) - dy * std::sin(r)),
            static_cast<float>(centre.y + dx * std::sin(r) + dy * std::cos(r))};
}

std::optional<size_t> Utils::findNearestValue(double value, const std::vector<double>& list) {
    std::optional<size_t> best;
    double bestDistance = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        double d = std::fabs(list[i] - value);
        // The strict comparison keeps the earlier entry on a tie, so 5 in {4, 6} gives index 0. An
        // empty list gives nothing.
        if (!best || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

json Utils::reverseTable(const json& list) {
    json out = json::array();
    if (!list.is_array()) return out;
    for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(*it);
    return out;
}

// In these four conversions an absent value counts as 0 before the formula is applied, so an
// absent Celsius value gives 32 and not 0.
double Utils::milesToKilometers(std::optional<double> value) { return value.value_or(0) * 1.609344; }
double Utils::kilometersToMiles(std::optional<double> value) { return value.value_or(0) / 1.609344; }
double Utils::fahrenheitToCelcius(std::optional<double> value) { return (value.value_or(0) - 32) * 5 / 9; }
double Utils::celciusToFahrenheit(std::optional<double> value) { return value.value_or(0) * 9 / 5 + 32; }
// Fractions are never even, as 2.5 leaves 0.5. Negative even numbers leave -0, which still equals
// 0.
bool Utils::isNumberEven(double value) { return std::fmod(value, 2) == 0; }

bool Utils::isEmail(const std::string& text) {
    if (text.size() > 254) return false;
    auto at = text.find('@');
    if (at == std::string::npos || text.find('@', at + 1) != std::string::npos) return false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    }
    std::string local = text.substr(0, at), domain = text.substr(at + 1);
    // The empty check must come before front() and back() are used on the local part below.
    if (local.empty() || local.size() > 64 || domain.size() > 253) return false;
    static const std::string allowedPunct = "!#$%&'*+/=?^_`{|}~.-";
    for (char c : local) {
        if (!isAsciiAlnum(static_cast<unsigned char>(c)) && allowedPunct.find(c) == std::string::npos) {
            return false;
        }
    }
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) return false;
    // The domain: labels of letters, digits and hyphens, ending in a dot and two or more letters.
    auto lastDot = domain.rfind('.');
    // An empty domain has no dot and ends here, which makes domain.front() valid further down.
    if (lastDot == std::string::npos || lastDot == 0) return false;
    std::string tld = domain.substr(lastDot + 1);
    if (tld.size() < 2) return false;
    for (char c : tld) {
        if (!isAsciiAlpha(static_cast<unsigned char>(c))) return false;
    }
    if (domain.find("..") != std::string::npos || domain.front() == '.') return false;
    for (char c : domain) {
        if (!isAsciiAlnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    }
    return true;
}

const platform::ObjectPtr& Utils::scaleImageToFit(const platform::ObjectPtr& object,
                                                  const platform::ContentArea& content,
                                                  std::optional<double> width, std::optional<double> height) {
    if (!object) return object;
    // The platform's content scale is content units per screen pixel.
    double perPixel = content.scale() > 0 ? 1.0 / content.scale() : 1.0;
    double w = width.value_or(content.contentWidth() * perPixel);
    double h = height.value_or(content.contentHeight() * perPixel);
    // The bounds reflect the current scale, so the new scale is the old one times wanted over
    // shown: an object shown 100 wide at scale 2 needs 2 * 150 / 100 = 3 to be 150 wide.
    platform::Rect shown = object->contentBounds();
    double shownW = shown.xMax - shown.xMin, shownH = shown.yMax - shown.yMin;
    // Relative to the scale it already has, so fitting an object twice leaves it as fitted once.
    if (shownW > 0) object->setXScale(static_cast<float>(object->xScale() * w / shownW));
    // An object with no extent along an axis keeps its scale there, which avoids a division by
    // zero.
    if (shownH > 0) object->setYScale(static_cast<float>(object->yScale() * h / shownH));
    object->setPosition(content.centerX(), content.centerY());
    // This is a reference to the caller's own pointer, so it must not be kept longer than the
    // argument it came from.
    return object;
}

bool Utils::dragObject(platform::Input& input, const platform::ObjectPtr& object, DragState& state,
                       const platform::TouchEvent& event) {
    if (!object) return true;
    if (event.phase == "began") {
        state.startX = object->x();
        state.startY = object->y();
        input.setFocus(object, event.id);
        state.focused = true;
    } else if (state.focused) {
        if (event.phase == "moved") {
            // The position is worked out from the start each time, so nothing accumulates over
            // many moves: an object that began at 100, with the finger gone from 40 to 55, is
            // placed at 115. Without an earlier "began", focused is false and the move is ignored.
            object->setPosition(state.startX + (event.x - event.xStart),
                                state.startY + (event.y - event.yStart));
        } else {
            input.setFocus(nullptr, event.id);
            state.focused = false;
        }
    }
    return true;
}

double Utils::number(const json& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

std::string Utils::text(const json& value, const std::string& fallback) {
    return value.is_string() ? value.get<std::string>() : fallback;
}

bool Utils::truthy(const json& value) {
    // Only null and false are false, so 0, an empty string and an empty array all count as true.
    return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

// Returns a reference into the object, or to one shared null, so the object must outlive the
// result. Since a non-object also answers null, calls can be nested without checking each level.
const json& Utils::member(const json& object, const std::string& key) {
    static const json kNull;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

}  // namespace adventure
