/*
 * Runs the page as one routine: it fetches the list, brings the picture files up to date, then
 * fills the tiles from those files. Split feeds both ImageValues and LinkValues, and in both
 * results index i stands for slot i - 1, so a picture and its link are matched by position alone.
 * UpdateCache hands nothing to PlaceTiles except the files on disk, so a picture whose download
 * failed can still be shown from an earlier run.
 */
#include "game/services/DownloadData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Md5.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequest.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "game/services/AdImage.h"
#include "game/services/AdsData.h"
#include "game/services/AdsLink.h"
#include "game/services/ParentalCheckManager.h"
#include "game/services/SearchAdInfos.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DownloadData, engine::Behaviour, t.Field("MainAds", &DownloadData::MainAds);
                     t.Field("MainBanner", &DownloadData::MainBanner);
                     t.Field("parentalControl", &DownloadData::parentalControl);
                     t.Field("Loading", &DownloadData::Loading); t.Field("Mini", &DownloadData::Mini););

namespace {
constexpr std::size_t kImageValueAt = 10;
constexpr std::size_t kLinkValueAt = 11;
// 9 - (-1) + 1 = 11 slots; both value lists stop at this length, so their last entry belongs to
// slot 9.
constexpr std::size_t kSlotCount = DownloadData::kLastSlot - DownloadData::kFirstSlot + 1;

bool FetchedSafely(const engine::WebRequest& request) {
    if (!request.error().empty()) return false;
    return AdImage::Acceptable(request.bytes());
}
} // namespace

std::string DownloadData::CacheFolder() { return engine::Application::persistentDataPath() + "/MoreAps"; }
std::string DownloadData::HashPath() { return CacheFolder() + "/previousUpdate.txt"; }
std::string DownloadData::ImagePath(int slot) { return CacheFolder() + "/img" + std::to_string(slot) + ".png"; }

std::string DownloadData::GetPreviousHash(const std::string& path) {
    if (!engine::Files::Exists(path)) return {};
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) return {};
    // Drops the line end that WriteData adds, without which the stored hash would never equal a
    // fresh one. With no line end in the file, npos makes substr take the whole text.
    return text->substr(0, text->find_first_of("\r\n"));
}

bool DownloadData::WriteData(std::string_view data, const std::string& path) {
    return engine::Files::WriteAtomic(path, std::string(data) + "\n");
}

std::string DownloadData::CalculateMD5Hash(std::string_view input) {
    std::string ascii(input);
    for (char& c : ascii) {
        if (static_cast<unsigned char>(c) > 0x7F) c = '?';
    }
    return engine::Md5::Hex(ascii);
}

// "a&&b" gives "a", "" and "b"; an empty text gives one empty item, so the result is never empty.
std::vector<std::string> DownloadData::Split(std::string_view text) {
    std::vector<std::string> items;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(delimiterChars, from);
        items.emplace_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return items;
        from = at + 1;
    }
}

std::vector<std::string> DownloadData::ImageValues(const std::vector<std::string>& items) {
    std::vector<std::string> values;
    for (const std::string& item : items) {
        if (values.size() == kSlotCount) break;
        if (item.find(imgID) == std::string::npos) continue;
        // A picture item of 10 characters or fewer still takes up its slot, as an empty string, so
        // the pictures after it keep their positions. LinkValues instead passes over short items,
        // and the next link takes the slot.
        values.push_back(item.size() > kImageValueAt ? engine::Url::Unescape(item.substr(kImageValueAt)) : "");
    }
    return values;
}

std::vector<std::string> DownloadData::LinkValues(const std::vector<std::string>& items) {
    std::vector<std::string> values;
    for (const std::string& item : items) {
        if (values.size() == kSlotCount) break;
        if (item.find(urlID) == std::string::npos || item.size() <= kLinkValueAt) continue;
        values.push_back(engine::Url::Unescape(item.substr(kLinkValueAt)));
    }
    return values;
}

void DownloadData::Start() { StartRoutine(Run(this)); }

engine::Routine DownloadData::Run(engine::Ref<DownloadData> self) {
    // Stays empty without a server or after a failed fetch; LinkValues then yields no links and
    // PlaceTiles only does its closing steps.
    std::vector<std::string> items;
    const std::string address = AdsData::PlateformPath();
    if (!address.empty()) {
        engine::WebRequest list = engine::WebRequest::Get(address, AdsData::kListLimits);
        // Capturing by reference works because the request lives in the routine's frame, which
        // outlasts the wait.
        co_await engine::Until{[&list] { return list.isDone(); }};
        if (list.error().empty()) {
            items = Split(list.text());
            // Awaited so that the files are in place before the tiles read them. The hash covers
            // the whole text, so a change in the links alone also makes the pictures download
            // again.
            co_await UpdateCache(ImageValues(items), CalculateMD5Hash(list.text()));
        }
    }
    self->pTmp = true;
    self->PlaceTiles(LinkValues(items));
}

engine::Routine DownloadData::UpdateCache(std::vector<std::string> images, std::string hash) {
    // Compared once, before any download. With an unchanged list and only "img3.png" missing, slot
    // 3 is the only one requested.
    const bool sameList = GetPreviousHash(HashPath()) == hash;
    if (!engine::Files::CreateDirectory(CacheFolder())) co_return;
    bool complete = true;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int slot = kFirstSlot + static_cast<int>(i);
        const std::string file = ImagePath(slot);
        // A slot without an address is no failure: it leaves `complete` true and does not hold
        // back the new hash.
        if (images[i].empty() || (sameList && engine::Files::Exists(file))) continue;
        if (!AdsData::IsWebAddress(images[i])) {
            engine::Log::Warning("More-apps picture address refused: " + images[i]);
            complete = false;
            continue;
        }
        engine::WebRequest picture = engine::WebRequest::Get(images[i], AdsData::kImageLimits);
        co_await engine::Until{[&picture] { return picture.isDone(); }};
        // The write is reached only after the checks pass, so a bad response leaves the old file
        // alone.
        if (!FetchedSafely(picture) || !engine::Files::WriteAtomic(file, picture.bytes())) {
            engine::Log::Warning("More-apps picture not cached: " + images[i]);
            complete = false;
        }
    }
    // One failure keeps the old hash, so after a changed list the next run fetches all its
    // pictures again, including those that succeeded this time.
    if (complete) WriteData(hash, HashPath());
}

engine::Image* DownloadData::Target(int slot) const {
    // The banner's slot is -1 and must be handled before the conversion to an unsigned index,
    // where it would become a huge number. Slot 0 is Mini[0]; slots beyond the list give null.
    if (slot == kFirstSlot) return MainBanner.get();
    const auto index = static_cast<std::size_t>(slot);
    return index < Mini.size() ? Mini[index].get() : nullptr;
}

void DownloadData::PlaceTiles(const std::vector<std::string>& links) {
    // The extra one is the banner: with 4 small tiles and 11 links, 5 slots are visited, from -1
    // to 3.
    const std::size_t slots = std::min(links.size(), Mini.size() + 1);
    for (std::size_t i = 0; i < slots; ++i) {
        const int slot = kFirstSlot + static_cast<int>(i);
        engine::Image* target = Target(slot);
        const std::string file = ImagePath(slot);
        // The link is checked here as well as on touch, so no tile appears for an address that
        // OpenThroughGate would refuse.
        if (!target || !AdsData::IsWebAddress(links[i]) || !engine::Files::Exists(file)) continue;
        const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadBytes(file);
        std::string reason;
        std::shared_ptr<engine::Texture2D> texture = bytes ? AdImage::Decode(*bytes, &reason) : nullptr;
        AdsLink* tile = target->GetComponent<AdsLink>();
        if (!texture || !tile) {
            engine::Log::Warning("More-apps tile " + std::to_string(slot) + " left hidden: " + file + " " + reason);
            continue;
        }
        target->sprite = engine::Sprite::Create(texture);
        tile->parentalControl = parentalControl;
        // Comes last because setUrl activates the tile, which by then has its picture and its
        // gate.
        tile->setUrl(links[i]);
    }
    // These closing steps run however many tiles were placed, even none, and SetReady follows the
    // placing because it announces that the tiles are done.
    if (engine::Image* main = MainAds.get()) main->sceneObject().SetActive(true);
    if (engine::SceneObject* loading = Loading.get()) loading->SetActive(true);
    if (SearchAdInfos* single = GetComponent<SearchAdInfos>()) single->SetReady();
}

} // namespace Marrowick::Wildmere
