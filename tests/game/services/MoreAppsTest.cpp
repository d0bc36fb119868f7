/*
 * These tests run the page of advertised apps against a local HTTP server and a temporary data
 * folder. The server hands out a list naming pictures and links; the page downloads the pictures,
 * keeps them in a cache together with the list's hash, and fills its tiles. A test usually changes
 * what is served, calls Run for a fresh page, and then compares the links, cached files and
 * request counts. Requests need real time, so frames are stepped with short sleeps until a
 * condition holds. The last tests check address, hash and image rules without a page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/AdImage.h"
#include "game/services/AdsData.h"
#include "game/services/AdsLink.h"
#include "game/services/DownloadData.h"
#include "game/services/ParentalCheckManager.h"
#include "game/services/SearchAdInfos.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/web/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::Application;
using engine::SceneObject;

namespace {
constexpr const char* kListPath = "/pagePubPHP/pubGOOGLE.php";
constexpr const char* kAdPath = "/tobbleapps/php/marrowick_ad.php?platform=android";

// The cross-promotion server: bodies by target, requests counted by target.
class PromoServer {
public:
    std::string base() const { return http_.Address(""); }
    void Serve(const std::string& target, std::string body) {
        std::lock_guard lock(mutex_);
        bodies_[target] = std::move(body);
    }
    void Remove(const std::string& target) {
        std::lock_guard lock(mutex_);
        bodies_.erase(target);
    }
    // Counts add up over the whole test, across page runs, so tests compare totals or remember an
    // earlier value.
    int Hits(const std::string& target) const {
        std::lock_guard lock(mutex_);
        const auto it = hits_.find(target);
        return it == hits_.end() ? 0 : it->second;
    }
    int TotalHits() const {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [target, count] : hits_) total += count;
        return total;
    }

private:
    engine::test::HttpResponse Answer(const std::string& target) {
        std::lock_guard lock(mutex_);
        // The request is counted before the lookup, so one answered with 404 counts as well.
        ++hits_[target];
        const auto it = bodies_.find(target);
        engine::test::HttpResponse response;
        if (it == bodies_.end()) response.status = 404;
        else response.body = it->second;
        return response;
    }
    // Guards both maps, which the server's callback and the test's own calls share.
    mutable std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> hits_;
    // Declared last so that the maps and mutex exist before the first request can arrive, and so
    // that the server is destroyed before them.
    engine::test::LoopbackHttpServer http_{[this](const std::string& target) { return Answer(target); }};
};

std::string Picture(int width, int height) {
    // Four bytes a pixel, each 200: an 8 x 4 picture has 128 bytes of pixel data before encoding.
    // Equal sizes give equal files, so a cached file can be compared with a new Picture.
    engine::PngImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
    const std::vector<std::uint8_t> png = engine::Png::Encode(image);
    return {png.begin(), png.end()};
}

// One page run: a DownloadData with a banner and four tiles.
struct Page {
    // The root stays inactive until the tiles and the gate are assigned, so its components start
    // with their fields filled in.
    explicit Page(ParentalCheckManager* gate) {
        SceneObject* root = SceneObject::Create("MoreApps");
        root->SetActive(false);
        data = root->AddComponent<DownloadData>();
        single = root->AddComponent<SearchAdInfos>();
        root->AddComponent<engine::Image>();
        root->AddComponent<engine::Button>();
        data->MainAds = Tile("Main", false);
        data->MainBanner = Tile("Banner", true);
        for (int i = 0; i < 4; ++i) data->Mini.emplace_back(Tile("Mini", true));
        data->parentalControl = gate;
        root->SetActive(true);
    }
    // A tile with a link is inactive while its parts are added, so AdsLink starts once its image
    // is there. The plain tile is active from the beginning.
    static engine::Image* Tile(const char* name, bool link) {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(!link);
        auto* image = o->AddComponent<engine::Image>();
        if (link) o->AddComponent<AdsLink>();
        o->SetActive(true);
        return image;
    }
    std::vector<std::string> Links() const {
        std::vector<std::string> links;
        // The order is the banner first and then the four small tiles, so links[0] belongs to the
        // banner.
        for (engine::Image* image : {data->MainBanner.get(), data->Mini[0].get(), data->Mini[1].get(),
                                     data->Mini[2].get(), data->Mini[3].get()}) {
            // A hidden tile gives "-", which keeps the result at five items and shows which place
            // is empty.
            links.push_back(image->sceneObject().activeSelf() ? image->GetComponent<AdsLink>()->url() : "-");
        }
        return links;
    }
    DownloadData* data = nullptr;
    SearchAdInfos* single = nullptr;
};

struct MoreAppsTest : ::testing::Test {
    // The data path points into the temporary folder, so the cache starts empty for each test and
    // lasts across the page runs within it. The base address is static, so TearDown clears it
    // again.
    void SetUp() override {
        Application::ResetForTests();
        Application::setHeadless(true);
        Application::setPersistentDataPath(folder.path().string());
        world.engine().GetOrAddSystem<engine::WebRequestSystem>();
        AdsData::serverBase = server.base();
        for (const char* name : {"banner", "a", "b", "c"}) server.Serve(std::string("/img/") + name + ".png", Picture(8, 4));
        ServeList(List({"banner", "a", "b", "c"}));
    }
    void TearDown() override {
        AdsData::serverBase.clear();
        Application::ResetForTests();
    }
    std::string List(const std::vector<std::string>& images) const {
        std::string list = "header";
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::string n = std::to_string(i);
            // A name without a colon becomes a picture on the local server, while one with a colon
            // is used as a full address. List({"a"}) gives "header&urlImg_00=" with the address of
            // /img/a.png, then "&urlLink_00=" with the encoded link to app0.
            list += "&urlImg_0" + n + "=" + (images[i].find(':') == std::string::npos ? server.base() + "/img/" + images[i] + ".png" : images[i]);
            list += "&urlLink_0" + n + "=https%3A%2F%2Fstore.example%2Fapp" + n;
        }
        return list;
    }
    void ServeList(std::string list) { server.Serve(kListPath, std::move(list)); }
    // A fresh page run until its tiles are placed.
    std::unique_ptr<Page> Run() {
        auto page = std::make_unique<Page>(gate);
        // pTmp is the page's sign that it has finished with the list and pictures; the two further
        // frames let the tiles settle. A timeout is reported here, but the page is still returned.
        EXPECT_TRUE(StepRealTime([&] { return page->data->pTmp; }));
        world.Step(2);
        return page;
    }
    // Steps frames, giving the transfers real time between them.
    bool StepRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // The deadline uses the real clock because transfers do not follow the world's frame time.
        // The condition is tested before the first step, so one that already holds costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    int ImageHits() const {
        int hits = 0;
        for (const char* name : {"banner", "a", "b", "c", "huge"}) hits += server.Hits(std::string("/img/") + name + ".png");
        return hits;
    }
    static std::string Cached(int slot) {
        // A file that is missing or cannot be read gives an empty string, which never equals an
        // encoded picture.
        auto text = engine::Files::Exists(DownloadData::ImagePath(slot)) ? engine::Files::ReadText(DownloadData::ImagePath(slot)) : std::nullopt;
        return text.value_or("");
    }

    engine::test::TempFolder folder;
    // Members are destroyed in reverse order, so the world goes first, while the server it talks
    // to and the folder it writes to still exist.
    PromoServer server;
    engine::testing::TestWorld world;
    // Null except in the gate test, which sets it before Run passes it to the page.
    ParentalCheckManager* gate = nullptr;
    // Four pictures fill the banner and three small tiles; the fourth small tile gets nothing and
    // stays hidden.
    const std::vector<std::string> threeTiles{"https://store.example/app0", "https://store.example/app1",
                                              "https://store.example/app2", "https://store.example/app3", "-"};
};
} // namespace

TEST_F(MoreAppsTest, CacheRulesAcrossRuns) {
    EXPECT_EQ(Run()->Links(), threeTiles); // first run: banner and three tiles
    EXPECT_EQ(ImageHits(), 4);
    // Slots run one behind the list: -1 is the banner, 0 is a, 1 is b and 2 is c.
    for (int slot = -1; slot <= 2; ++slot) EXPECT_EQ(Cached(slot), Picture(8, 4)) << slot;
    EXPECT_EQ(DownloadData::GetPreviousHash(DownloadData::HashPath()), DownloadData::CalculateMD5Hash(List({"banner", "a", "b", "c"})));

    EXPECT_EQ(Run()->Links(), threeTiles); // unchanged list: all from the cache
    EXPECT_EQ(ImageHits(), 4);

    // The list's hash still matches, so the cache stays in use and just the missing slot is
    // fetched: b rises to 2 and the total from 4 to 5.
    engine::Files::Delete(DownloadData::ImagePath(1)); // a deleted picture: only it again
    EXPECT_EQ(Run()->Links(), threeTiles);
    EXPECT_EQ(server.Hits("/img/b.png"), 2);
    EXPECT_EQ(ImageHits(), 5);

    // The extra part names no new picture but changes the hash, so four more downloads bring 5 to
    // 9.
    ServeList(List({"banner", "a", "b", "c"}) + "&other"); // a changed list: everything again
    Run();
    EXPECT_EQ(ImageHits(), 9);

    const std::string hash = DownloadData::GetPreviousHash(DownloadData::HashPath());
    // The list now answers 404. The page shows no tile even though pictures are cached, and leaves
    // the files and hash for a later run.
    server.Remove(kListPath); // no list: no tile, the cache and its hash kept
    EXPECT_EQ(Run()->Links(), std::vector<std::string>(5, "-"));
    EXPECT_EQ(DownloadData::GetPreviousHash(DownloadData::HashPath()), hash);
    EXPECT_EQ(ImageHits(), 9);
}

TEST_F(MoreAppsTest, UnsafeOrFailedPicturesNeverReplaceTheCache) {
    // This first run fills the cache with four good pictures, which the second run must leave as
    // they are.
    Run();
    server.Serve("/img/huge.png", Picture(2049, 1));
    // Three entries fail in different ways: an address that is not a web one, a picture that is
    // too wide, and a path that answers 404. The last two are requested once each.
    ServeList(List({"banner", "file:///etc/passwd", "huge", "missing"}));
    const std::vector<std::string> links = Run()->Links();
    for (int slot = -1; slot <= 2; ++slot) EXPECT_EQ(Cached(slot), Picture(8, 4)) << slot;
    EXPECT_EQ(server.Hits("/img/huge.png"), 1);
    EXPECT_EQ(server.Hits("/img/missing.png"), 1);
    // The hash stays the old list's, so the next run tries again.
    EXPECT_EQ(DownloadData::GetPreviousHash(DownloadData::HashPath()), DownloadData::CalculateMD5Hash(List({"banner", "a", "b", "c"})));
    EXPECT_EQ(links[0], "https://store.example/app0");
}

TEST_F(MoreAppsTest, LinksOtherThanWebAddressesAreNeverGiven) {
    std::string list = List({"banner", "a"});
    // Both added links are outside http and https, one percent-encoded and one plain, and neither
    // may reach a tile.
    list += "&urlLink_09=intent%3A%2F%2Fevil&urlLink_10=javascript:alert(1)";
    ServeList(list);
    const std::vector<std::string> links = Run()->Links();
    EXPECT_EQ(links, (std::vector<std::string>{"https://store.example/app0", "https://store.example/app1", "-", "-", "-"}));
    // Without a gate nothing would hold the link back, so the refusal comes from the check of the
    // address itself.
    EXPECT_FALSE(AdsLink::OpenThroughGate(nullptr, "file:///etc/passwd"));
    EXPECT_TRUE(Application::openedUrls().empty());
}

TEST_F(MoreAppsTest, TileOpensItsLinkOnlyAfterTheGate) {
    gate = SceneObject::Create("Gate")->AddComponent<ParentalCheckManager>();
    auto page = Run();
    AdsLink* tile = page->data->Mini[0]->GetComponent<AdsLink>();
    // The touch by itself opens nothing; the link waits in the gate until the right answer is
    // given.
    tile->OnTouch();
    EXPECT_TRUE(Application::openedUrls().empty());
    gate->ButtonAnswer(gate->idGoodAnswers);
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://store.example/app1"});
}

TEST_F(MoreAppsTest, WithoutServerNothingIsRequested) {
    AdsData::serverBase.clear();
    auto page = Run();
    EXPECT_EQ(page->Links(), std::vector<std::string>(5, "-"));
    EXPECT_TRUE(page->data->MainAds->sceneObject().activeSelf());
    // Extra frames give a late request the chance to show up before the count of 0 is checked.
    world.Step(10);
    EXPECT_EQ(server.TotalHits(), 0);
    // With no address the page does not even create its cache folder.
    EXPECT_FALSE(engine::Files::Exists(DownloadData::CacheFolder()));
}

TEST_F(MoreAppsTest, SingleAdvertisementNeedsTwoSafeLinesAndTheTiles) {
    struct Case {
        const char* name;
        std::string answer;
        bool shown;
    } cases[] = {
        {"two lines", server.base() + "/img/a.png\n\nhttps://store.example/ad\n", true},
        {"three lines", server.base() + "/img/a.png\nhttps://store.example/ad\nmore\n", false},
        {"unsafe link", server.base() + "/img/a.png\nintent://store\n", false},
        {"unsafe picture", "file:///etc/hosts\nhttps://store.example/ad\n", false},
    };
    for (const Case& c : cases) {
        server.Serve(kAdPath, c.answer);
        // Hits add up across the cases, so the wait below looks for a rise above this number.
        const int asked = server.Hits(kAdPath);
        auto page = Run();
        world.StepSeconds(1.0); // shown no earlier than a second after the load
        ASSERT_TRUE(StepRealTime([&] { return server.Hits(kAdPath) > asked; })) << c.name;
        for (int frame = 0; frame < 30 && !page->single->ready(); ++frame) {
            // The condition is never true, so this steps frames for 5 ms and then returns. At most
            // 30 rounds are made, because a refused answer may never become ready and still has to
            // reach the checks.
            StepRealTime([] { return false; }, std::chrono::milliseconds(5));
        }
        world.Step(2);
        engine::Image* picture = page->single->GetComponent<engine::Image>();
        EXPECT_EQ(picture->enabled(), c.shown) << c.name;
        EXPECT_EQ(page->single->GetComponent<engine::Button>()->enabled(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(page->single->Link(), "https://store.example/ad");
            // The height follows the picture's proportions: 4 / 8 = 0.5.
            EXPECT_FLOAT_EQ(page->single->transform().localScale().y, 0.5f); // an 8 x 4 picture
        }
    }
}

TEST(AdsDataTest, WebAddressesOnly) {
    // The scheme may be in capitals, but a host must follow it and a space is refused. Relative
    // and empty addresses fail for want of a scheme.
    struct Case {
        const char* url;
        bool accepted;
    } cases[] = {{"https://store.example/x", true}, {"http://a.b", true},        {"HTTPS://A.B/c?d=e", true},
                 {"file:///etc/passwd", false},     {"intent://x#Intent", false}, {"javascript:alert(1)", false},
                 {"https:///nohost", false},        {"https://a b", false},       {"/relative", false},
                 {"", false},                       {"mailto:a@b", false}};
    for (const Case& c : cases) EXPECT_EQ(AdsData::IsWebAddress(c.url), c.accepted) << c.url;
}

TEST(AdsDataTest, AddressesAndHashes) {
    AdsData::serverBase = "https://promo.example";
    EXPECT_EQ(AdsData::PlateformPath(), "https://promo.example/pagePubPHP/pubGOOGLE.php");
    // An empty base gives an empty address, not a bare path, which is how the page can tell that
    // there is no server.
    AdsData::serverBase.clear();
    EXPECT_EQ(AdsData::PlateformPath(), "");
    EXPECT_EQ(DownloadData::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(DownloadData::CalculateMD5Hash("\xC3\xA9"), DownloadData::CalculateMD5Hash("??"));
    // Two separators in a row keep the empty part between them, so later parts do not change
    // position.
    EXPECT_EQ(DownloadData::Split("a&&b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(AdImageTest, DeclaredSizeIsCheckedBeforeDecoding) {
    const std::string big = Picture(2049, 2);
    const std::vector<std::uint8_t> bytes(big.begin(), big.end());
    // The size is read even from a picture that will be refused, so Acceptable can turn it down
    // without decoding any pixels.
    EXPECT_EQ(AdImage::DeclaredSize(bytes)->width, 2049u);
    EXPECT_FALSE(AdImage::Acceptable(bytes));
    std::string reason;
    EXPECT_EQ(AdImage::Decode(bytes, &reason), nullptr);
    // Decode returns null for such a picture and also fills in the reason, so the caller has
    // something to report.
    EXPECT_FALSE(reason.empty());
    const std::vector<std::uint8_t> text{'n', 'o', 't'};
    // Three bytes that are no picture give no size at all, instead of a size of zero.
    EXPECT_FALSE(AdImage::DeclaredSize(text));
}
