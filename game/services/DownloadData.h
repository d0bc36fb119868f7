#pragma once
// DownloadData: the more-apps page. It fetches the server's list
// (AdsData::PlateformPath), keeps the pictures in a cache folder, and gives
// the main banner (slot -1) and the small tiles (slots 0, 1, ...) their
// picture and link.
//
// The list is plain text, items separated by '&'. An item containing "Img"
// is a picture: its value starts at index 10; the k-th belongs to slot k-1.
// An item containing "Link", at least 12 characters long, is a link: its
// value starts at index 11; the k-th belongs to slot k-1. Values are
// URL-escaped. Slots run from -1 to 9; other items are ignored.
//
// Cache ("/MoreAps" in the persistent data folder): "img<slot>.png" per slot
// (the name is made from the slot number only) and "previousUpdate.txt", the
// MD5 of the last list processed. A picture is downloaded again when the list
// changed or its file is missing. A download that fails, is too large, is
// not a web address or is not an acceptable PNG never replaces the cached
// file, and leaves the stored hash as it was so the next run tries again. A
// list that cannot be fetched leaves the cache untouched and shows no tile.
//
// Order: Start fetches the list, updates the cache (pTmp set at its end),
// places the tiles, shows MainAds and Loading, then tells the SearchAdInfos
// on the same object that the tiles are ready. Without a server nothing is
// requested and no tile is shown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Routine;
} // namespace engine

namespace Marrowick::Wildmere {

class ParentalCheckManager;

class DownloadData : public engine::Behaviour {
public:
    static constexpr std::string_view imgID = "Img";
    static constexpr std::string_view urlID = "Link";
    static constexpr char delimiterChars = '&';
    static constexpr int kFirstSlot = -1;
    static constexpr int kLastSlot = 9;

    /// Scene data; all optional.
    engine::Ref<engine::Image> MainAds;
    engine::Ref<engine::Image> MainBanner;
    engine::Ref<ParentalCheckManager> parentalControl;
    engine::Ref<engine::SceneObject> Loading;
    std::vector<engine::Ref<engine::Image>> Mini;

    /// Set once the cache is up to date.
    bool pTmp = false;

    /// Persistent data folder + "/MoreAps".
    static std::string CacheFolder();
    static std::string HashPath();
    static std::string ImagePath(int slot);

    /// The first line of the file at `path`, or empty when there is none.
    static std::string GetPreviousHash(const std::string& path);
    /// Replaces the file at `path` with `data` and a line end (atomically).
    static bool WriteData(std::string_view data, const std::string& path);
    /// MD5 of `input` with every byte outside ASCII read as '?', 32
    /// upper-case hex digits.
    static std::string CalculateMD5Hash(std::string_view input);
    /// `text` split at '&', empty items kept.
    static std::vector<std::string> Split(std::string_view text);
    /// The unescaped picture address of each slot from -1 on (index 0 is
    /// slot -1), at most 11; empty for an item too short to hold one.
    static std::vector<std::string> ImageValues(const std::vector<std::string>& items);
    /// The unescaped links of the slots from -1 on (index 0 is slot -1).
    static std::vector<std::string> LinkValues(const std::vector<std::string>& items);

protected:
    void Start() override;

private:
    static engine::Routine Run(engine::Ref<DownloadData> self);
    static engine::Routine UpdateCache(std::vector<std::string> images, std::string hash);
    void PlaceTiles(const std::vector<std::string>& links);
    engine::Image* Target(int slot) const;
};

} // namespace Marrowick::Wildmere
