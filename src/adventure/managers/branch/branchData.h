#pragma once
// Content data files keyed by branch: one JSON object whose "default" member holds the base entries
// and whose other members hold the entries of the branch of that name, laid over the default's.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace adventure::branchData {

using json = nlohmann::json;

inline constexpr const char* kDefault = "default";

// The default's entries, then the branch's, a branch entry replacing the default's of the same key
// whole. Missing parts count as empty.
json merged(const json& file, const std::string& branch);
// The same, for one map inside each branch's value (the "aliases" and "names" of the scene data).
json mergedSection(const json& file, const std::string& branch, const std::string& section);
// Lists of records: the default's in order, then (on another branch) the branch's appended; each
// record paired with its position in its own list, from 1.
std::vector<std::pair<int, json>> appendedLists(const json& file, const std::string& branch);

}  // namespace adventure::branchData
