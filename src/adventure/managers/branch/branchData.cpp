/*
 * Builds a branch's view by copying the default's members into a fresh object and the branch's
 * over them, leaving the file's JSON unchanged. A part that cannot be found becomes a null value,
 * which the copying and listing steps skip.
 */
#include "adventure/managers/branch/branchData.h"

namespace adventure::branchData {

namespace {

void layOver(json& into, const json& part) {
    if (!part.is_object()) return;
    for (auto it = part.begin(); it != part.end(); ++it) into[it.key()] = *it;
}

const json& partOf(const json& file, const std::string& key) {
    // Static because a reference to it is returned; a local null would be gone by the time the
    // caller read it.
    static const json kNone;
    if (!file.is_object()) return kNone;
    auto it = file.find(key);
    return it == file.end() ? kNone : *it;
}

}  // namespace

json merged(const json& file, const std::string& branch) {
    json view = json::object();
    layOver(view, partOf(file, kDefault));
    layOver(view, partOf(file, branch));
    return view;
}

json mergedSection(const json& file, const std::string& branch, const std::string& section) {
    json view = json::object();
    layOver(view, partOf(partOf(file, kDefault), section));
    layOver(view, partOf(partOf(file, branch), section));
    return view;
}

std::vector<std::pair<int, json>> appendedLists(const json& file, const std::string& branch) {
    std::vector<std::pair<int, json>> out;
    auto append = [&](const json& list) {
        if (!list.is_array()) return;
        // Counting restarts for each list: two default records and one branch record are numbered
        // 1, 2, 1.
        int index = 1;
        for (const auto& record : list) out.emplace_back(index++, record);
    };
    append(partOf(file, kDefault));
    // Without this test, asking for the default branch would list its records twice.
    if (branch != kDefault) append(partOf(file, branch));
    return out;
}

}  // namespace adventure::branchData
