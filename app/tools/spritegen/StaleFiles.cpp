/*
 * Finds files in an output folder that were not made from the current description, then deletes or
 * reports them. StaleFiles only collects paths; PruneOrReport acts on that list.
 */
#include "app/tools/spritegen/StaleFiles.h"

#include <algorithm>
#include <iostream>

#include "engine/platform/Files.h"

namespace spritegen {

bool TakePruneOption(std::vector<std::string>& args) {
    // Only the first argument counts; "--prune" further back stays in the list.
    const bool prune = !args.empty() && args.front() == "--prune";
    if (prune) args.erase(args.begin());
    return prune;
}

std::vector<std::filesystem::path> StaleFiles(const std::filesystem::path& folder, std::string_view extension,
                                              const std::set<std::string>& made, std::string_view others) {
    std::vector<std::filesystem::path> stale;
    std::error_code failure;
    // With an error code, a folder that cannot be opened gives an empty result instead of an
    // exception.
    std::filesystem::recursive_directory_iterator it(folder, failure);
    for (const std::filesystem::recursive_directory_iterator end; !failure && it != end; it.increment(failure)) {
        if (!it->is_regular_file() || it->path().extension() != extension) continue;
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        // The added slash keeps the match to whole folder names: "ui/models" skips
        // "ui/models/a.png" but not "ui/models_b.png".
        if (!others.empty() && relative.starts_with(std::string(others) + "/")) continue;
        if (!made.contains(relative)) stale.push_back(it->path());
    }
    // Directory order is unspecified, so sorting keeps the output stable.
    std::sort(stale.begin(), stale.end());
    return stale;
}

void PruneOrReport(const std::vector<std::filesystem::path>& stale, bool prune, std::string_view tool,
                   std::string_view why) {
    for (const std::filesystem::path& file : stale) {
        // A failed deletion is reported too, without the hint about --prune.
        if (prune && engine::Files::Delete(file)) {
            std::cout << "removed " << file.string() << "\n";
        } else {
            std::cerr << tool << ": " << why << " " << file.string() << (prune ? "" : " (--prune removes it)") << "\n";
        }
    }
}

} // namespace spritegen
