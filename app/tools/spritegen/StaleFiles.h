#pragma once
// The generators' output folders: which files there no description makes
// any more, and removing them (with --prune) or naming them. Shared by the
// sprite and model generators' programs.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace spritegen {

/// The programs' exit code for a wrong command line.
constexpr int kUsageError = 2;

/// Removes a leading "--prune" from `args`; true when there was one.
bool TakePruneOption(std::vector<std::string>& args);

/// Files below `folder` ending in `extension` (".png") whose path below the
/// folder ('/'-separated) is not in `made`, outside the subfolder `others`
/// (another generator's, "ui/models"; empty: none); sorted.
std::vector<std::filesystem::path> StaleFiles(const std::filesystem::path& folder, std::string_view extension,
                                              const std::set<std::string>& made, std::string_view others = {});

/// Deletes each of `stale` when `prune` (printing "removed <file>"), else
/// writes "<tool>: <why> <file> (--prune removes it)" to standard error.
void PruneOrReport(const std::vector<std::filesystem::path>& stale, bool prune, std::string_view tool,
                   std::string_view why);

} // namespace spritegen
