#pragma once
// Helpers for JSON and plain files, strings, numbers and geometry. Holds no state.
// File operations read JSON from the resource directory by default and everything else from the
// documents directory.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/types.h"
#include "platform/display/object.h"

namespace platform {
class ContentArea;
class Input;
}  // namespace platform

namespace adventure {

class Utils {
  public:
    using json = nlohmann::json;
    using Files = platform::Files;
    using BaseDir = platform::BaseDir;

    // Files. A missing or malformed JSON file reads as null (absent).
    static json readInJson(const Files& files, const std::string& path, BaseDir dir = BaseDir::Resource);
    // Written through a temporary file and a rename, so a reader never sees half a file.
    static bool writeOutJson(const Files& files, const json& value, const std::string& path,
                             BaseDir dir = BaseDir::Documents);
    static bool fileExists(const Files& files, const std::string& path, BaseDir dir = BaseDir::Documents);
    // A number is written as its decimal text.
    static bool writeFile(const Files& files, const std::string& path, const json& text,
                          BaseDir dir = BaseDir::Documents);
    static std::optional<std::string> readFile(const Files& files, const std::string& path,
                                               BaseDir dir = BaseDir::Documents);
    static void removeFile(const Files& files, const std::string& path, BaseDir dir = BaseDir::Documents);

    // A name that came from data (a flag, a layout, an imported slot) joined under a base folder:
    // nothing when it is empty, absolute, or has an empty, "." or ".." segment, a backslash or a
    // NUL, so that it can never point outside the base.
    static std::optional<std::string> pathInside(const std::string& base, const std::string& name);

    // Strings and file names.
    static std::vector<std::string> splitString(const std::string& text, const std::string& separator,
                                                int limit = 0);
    static std::string getFilenameFromPath(const std::string& path);
    static std::string getFileFromFilename(const std::string& name);
    static std::optional<std::string> getExtensionFromFilename(const std::string& name);
    static std::string trimString(std::string_view text);
    // "contentWidth~F" and "contentHeight~F" become that content size times F; anything else is
    // answered unchanged.
    static json stringSizeToNumber(const json& value, double contentWidth, double contentHeight);
    static std::string capitaliseFirstLetterOfString(const std::string& text);
    static std::string encodeUrl(const std::string& text);
    // Percent-encodes everything but the characters a URL never reads specially (letters, digits,
    // "-._~"), so the text stays one path segment or one query value.
    static std::string encodeUrlComponent(const std::string& text);

    // Numbers and geometry.
    static double round(double value, int places = 0);
    static double getDistanceBetween(double x1, double y1, double x2, double y2);
    static double getDistanceBetweenSquared(double x1, double y1, double x2, double y2);
    // Bearing from `from` to `to` ({x, y} records), clockwise from straight up on a screen whose y
    // grows downward; nothing when a point or a coordinate is missing.
    static std::optional<double> getAngleBetween(const json& from, const json& to, bool inRadians = false);
    static std::optional<double> getAngleBetweenEx(const json& from, const json& to);
    static bool pointInRectangle(const std::optional<platform::Rect>& bounds, double x, double y);
    static bool pointInCircle(double x, double y, double radius, double centreX, double centreY);
    static double normaliseValue(double value, double min, double max, std::optional<int> places = {});
    static double normaliseAcrossRanges(double value, double fromMin, double fromMax, double toMin,
                                        double toMax);
    static bool tableContains(const json& collection, const json& value);
    static bool isNan(const json& value);
    static platform::Point constrainPosition(double x, double y, const platform::Rect& bounds);
    static platform::Point rotateAroundPoint(platform::Point point, platform::Point centre, double degrees);
    static std::optional<size_t> findNearestValue(double value, const std::vector<double>& list);
    static json reverseTable(const json& list);
    static double milesToKilometers(std::optional<double> value);
    static double kilometersToMiles(std::optional<double> value);
    static double fahrenheitToCelcius(std::optional<double> value);
    static double celciusToFahrenheit(std::optional<double> value);
    static bool isNumberEven(double value);
    static bool isEmail(const std::string& text);

    // Stretches the object so it is shown `width` by `height` (aspect not kept) and centres it on the
    // content area; absent sizes are the content size in screen pixels' worth of content units.
    static const platform::ObjectPtr& scaleImageToFit(const platform::ObjectPtr& object,
                                                      const platform::ContentArea& content,
                                                      std::optional<double> width = {},
                                                      std::optional<double> height = {});

    // Shader filters of the configuration: a filter is {name, params}; `game.filters` maps names to
    // them. Objects without a fill (groups) and machines without shaders are left as they are.
    static void applyFilterToObject(const platform::ObjectPtr& object, const json& filter);
    static void applyNamedFilter(const platform::ObjectPtr& object, const std::string& name);
    static void applyGlobalFilter(const platform::ObjectPtr& object);
    static void clearFilterFromObject(const platform::ObjectPtr& object);

    // What a drag remembers between the phases of its touch; the dragging side keeps one per object.
    struct DragState {
        bool focused = false;
        float startX = 0, startY = 0;
    };
    // Moves the object with the finger: "began" takes the touch focus, "moved" follows the finger's
    // travel from where the touch began, any other phase lets go. Always takes the touch.
    static bool dragObject(platform::Input& input, const platform::ObjectPtr& object, DragState& state,
                           const platform::TouchEvent& event);

    // Readers for JSON values that never throw.
    static double number(const json& value, double fallback = 0);
    static std::string text(const json& value, const std::string& fallback = "");
    static bool truthy(const json& value);  // absent and false are false; everything else true
    static const json& member(const json& object, const std::string& key);  // null when missing
};

}  // namespace adventure
