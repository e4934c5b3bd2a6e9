#pragma once
// The headers nearly every file includes, compiled once per target (CMakeLists.txt, ADVENTURE_PCH).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>
