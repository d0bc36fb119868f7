/*
 * Checks that a park survives the trip from board to XML text and back, and that unreadable input
 * is refused while the board stays as it was. The LevelXmlTest cases run reader and writer on
 * plain values. The others use a live board: SaveLoad::Collect turns it into level data,
 * LevelXml::Write and Read carry that through text, and SaveLoad::Load puts it back. SavedParkTest
 * also points the persistent data path at a temporary folder, which must happen before OnSave or
 * OnLoad run. A tile covers 3 x 3 squares, so board square = tile * 3 + square within the tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/board/GameMode.h"
#include "game/construction/PrefabBank.h"
#include "game/levels/LevelXml.h"
#include "game/levels/SaveLoad.h"
#include "game/levels/SlotManager.h"
#include "game/navigation/MapGenerator.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/construction/ParkBoardTest.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::ParkBoardTest;

namespace {

// The paint id these tests use for water. Boats need it under them, and the navigation test
// expects no ground clearance on it.
constexpr int kWater = 7;

// The span points into the caller's string and copies nothing, so the string must outlive it.
// ReadText meets this by finishing with the span while it still holds the text.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The message is handed out on success as well, so callers judge by the optional and use the
// message to explain a failure. A null `why` drops it.
std::optional<SaveLoad::SavedDatasAll> ReadText(const std::string& text, std::string* why = nullptr) {
    std::string error;
    auto level = LevelXml::Read(Bytes(text), error);
    if (why) *why = error;
    return level;
}

/// A one-tile document around `tileBody` (the inside of one SavedDatas).
std::string OneTile(const std::string& tileBody, const std::string& tail = "<isNight>true</isNight>") {
    // Unlike the writer's output, this text has no indentation and no byte-order mark, so tests
    // built on it also show that the reader does not depend on layout. `tail` goes after the
    // closed datas element, which lets a test leave out or spoil isNight.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SavedDatasAll xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><datas><SavedDatas>" +
           tileBody + "</SavedDatas></datas>" + tail + "</SavedDatasAll>";
}

/// The board, with the test templates known to the object bank.
struct LevelFileTest : ParkBoardTest {
    // The layer names are set ahead of the base SetUp, the bank is filled after it. The three
    // templates go in front of whatever the bank already holds; the level data below refers to
    // them by name, such as "Rock" and "Boat".
    void SetUp() override {
        // The game scene's layer names, which the object templates use.
        engine::LayerMask::SetLayerName(9, "onlyDay");
        engine::LayerMask::SetLayerName(10, "onlyNight");
        ParkBoardTest::SetUp();
        auto& decos = PrefabBank::instance().decos;
        decos.insert(decos.begin(), {rock, bench, boat});
    }
    /// A park with paints, water, objects of each kind (one on a tile border, a
    /// boat on water) and night.
    void Furnish() {
        // These are board squares, not tiles: (30, 31) is square (0, 1) of tile (10, 10), as 10 *
        // 3 + 0 = 30 and 10 * 3 + 1 = 31.
        ASSERT_TRUE(Do(Stroke({{3, 3}, {4, 3}, {30, 31}}, 2)).ok());
        // Water has to be down before the boat is placed. The boat's spot, square (1, 1) of tile
        // (2, 2), is board square (7, 7), since 2 * 3 + 1 = 7.
        ASSERT_TRUE(Do(Stroke({{7, 7}, {8, 7}}, kWater)).ok());
        ASSERT_TRUE(Place(rock, {1, 1}, {1, 1}).ok());
        // On x the centre is 4 * 3 + 2.5 = 14.5, halfway between square 14, the last of tile 4,
        // and square 15, the first of tile 5.
        ASSERT_TRUE(Place(bench, {4, 5}, {2.5f, 1}, 0).ok()); // centred on the border of tiles (4, 5) and (5, 5)
        // With orientation 3 the half step lies on y instead of x, so the saved data also covers a
        // turned object.
        ASSERT_TRUE(Place(bench, {8, 8}, {1, 0.5f}, 3).ok());
        ASSERT_TRUE(Place(boat, {2, 2}, {1, 1}).ok());
        ASSERT_TRUE(Do(LightAction{true}).ok());
        world.Step();
    }
};

/// The furnished board with a save folder of its own.
struct SavedParkTest : LevelFileTest {
    // The order matters: the base SetUp fills the bank that Furnish places from. A failed ASSERT
    // inside Furnish is a fatal failure during SetUp, and googletest then skips the test body.
    void SetUp() override {
        LevelFileTest::SetUp();
        engine::Application::setPersistentDataPath(folder.path().string());
        Furnish();
    }
    // The path is reset while the temporary folder still exists, because the `folder` member is
    // destroyed after TearDown.
    void TearDown() override {
        engine::Application::setPersistentDataPath("");
        LevelFileTest::TearDown();
    }
    engine::test::TempFolder folder;
};

} // namespace

TEST(LevelXmlTest, AnEmptyParkHasTheSerializersExactLayout) {
    SaveLoad::SavedDatasAll level;
    // Tiles are listed with y running fastest over the 11 x 11 board: entry 49 is tile (49 / 11,
    // 49 % 11) = (4, 5). Other tests find a tile's entry by the same rule, x * 11 + y.
    for (int i = 0; i < 121; ++i) level.datas.push_back(SaveLoad::SavedDatas{{i / 11, i % 11}, {}, std::vector<int>(9, 0)});
    // An entry without a value. It has to be written as a nil element and come back as an entry
    // without a value, not vanish from the list.
    level.datas.emplace_back();
    const std::string text = LevelXml::Write(level);
    const std::string head =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<SavedDatasAll xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <datas>\n"
        "    <SavedDatas>\n"
        "      <tileID>\n"
        "        <x>0</x>\n"
        "        <y>0</y>\n"
        "      </tileID>\n"
        "      <objs />\n"
        "      <textureID>\n"
        "        <int>0</int>\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail = "    <SavedDatas xsi:nil=\"true\" />\n  </datas>\n  <isNight>false</isNight>\n</SavedDatasAll>";
    // Sizes are unsigned, so without this stop a text shorter than `tail` would make the start
    // position below wrap round to a huge number.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 0);
    // A tile takes 18 lines: 2 for SavedDatas, 4 for tileID, 1 for the empty objs and 11 for
    // textureID with its nine ints. Outside the tiles there are 2 lines for declaration and root,
    // and 4 for the datas tags, the nil entry and isNight. The closing root tag ends without a
    // line feed, so it adds none.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 121 * 18 + 4);
    const auto back = ReadText(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == level);
}

// Floats carry no padding: 2.5 stays "2.5" and 1 becomes "1", not "1.0". The name shows that an
// ampersand is escaped on the way out and restored on the way in.
TEST(LevelXmlTest, ObjectsAreWrittenFieldByFieldWithShortestFloats) {
    SaveLoad::SavedDatasAll level;
    level.datas.push_back(SaveLoad::SavedDatas{{4, 5}, {{EGridElementType::Decoration, {2.5f, 1}, 3, "Bench & Co", 2}}, {}});
    const std::string text = LevelXml::Write(level);
    const std::string object = "        <ObjectSaved>\n"
                               "          <elementType>Decoration</elementType>\n"
                               "          <squareID>\n"
                               "            <x>2.5</x>\n"
                               "            <y>1</y>\n"
                               "          </squareID>\n"
                               "          <orientation>3</orientation>\n"
                               "          <prefabName>Bench &amp; Co</prefabName>\n"
                               "          <othDatas>2</othDatas>\n"
                               "        </ObjectSaved>\n";
    // The text searched for includes the lines around the object, which pins the indentation, the
    // order of objs before textureID and the short form of an empty list.
    EXPECT_NE(text.find("      <objs>\n" + object + "      </objs>\n      <textureID />\n"), std::string::npos) << text;
    const auto back = ReadText(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == level);
}

// XML parsers turn a literal CR or CR LF into a single LF, so a carriage return written raw would
// not survive. Names made of spaces, or with spaces at the ends, must not be trimmed or dropped as
// layout.
TEST(LevelXmlTest, AnyNameReadsBackAsWritten) {
    for (const char* name : {"Bench & Co", "<Rock>", "  ", " Rock ", "Rock\r", "Rock\r\nTwo", "Rock\nTwo", ""}) {
        SCOPED_TRACE(name);
        SaveLoad::SavedDatasAll level;
        level.datas.push_back(SaveLoad::SavedDatas{{0, 0}, {{EGridElementType::Decoration, {1, 1}, 0, name, 0}}, {}});
        const auto back = ReadText(LevelXml::Write(level));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->datas[0]->objs[0].prefabName, name);
    }
}

TEST(LevelXmlTest, AcceptsWhatSuchSerializersWrite) {
    const std::string tile = "<tileID><x>3</x><y>4</y></tileID><objs><ObjectSaved><elementType>Decoration</elementType>"
                             "<squareID><x>0.5</x><y>1</y></squareID><orientation>1</orientation>"
                             "<prefabName>Rock</prefabName><othDatas>0</othDatas></ObjectSaved></objs>"
                             "<textureID><int>2</int><int>7</int></textureID>";
    std::string crlf = OneTile(tile);
    // Puts a line end after each '>', also inside leaf elements, so <x>3</x> becomes <x>, CR LF,
    // 3</x> and the numbers must be read despite leading white space. The next search starts at
    // `at + 3`, past the '>' and the two inserted characters.
    for (std::size_t at = crlf.find('>'); at != std::string::npos; at = crlf.find('>', at + 3)) crlf.insert(at + 1, "\r\n");
    std::string swapped = OneTile(tile);
    swapped.replace(swapped.find("xmlns:xsi"), 4, "xmlns:tmp");
    swapped.replace(swapped.find("xmlns:xsd"), 9, "xmlns:xsi");
    swapped.replace(swapped.find("xmlns:tmp"), 9, "xmlns:xsd");
    struct Case {
        const char* name;
        std::string text;
        bool night;
        std::size_t objects;
    };
    // Missing parts fall back to defaults: no isNight means day, and no objs or textureID means
    // empty lists. Unknown elements are passed over, unlike unknown values, which the next test
    // expects to be refused.
    const Case cases[] = {
        {"plain", OneTile(tile), true, 1},
        {"with a byte-order mark", "\xEF\xBB\xBF" + OneTile(tile), true, 1},
        {"CR LF line ends", crlf, true, 1},
        {"namespaces the other way round", swapped, true, 1},
        {"no isNight", OneTile(tile, ""), false, 1},
        {"no objs, no textureID", OneTile("<tileID><x>3</x><y>4</y></tileID>"), true, 0},
        {"an unknown element", OneTile(tile + "<comment>hi</comment>"), true, 1},
        {"an object without fields", OneTile("<objs><ObjectSaved /></objs>"), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto level = ReadText(c.text, &error);
        ASSERT_TRUE(level) << error;
        // A wrong count must end the test here, because the lines below index entry 0 and read
        // through its optional.
        ASSERT_EQ(level->datas.size(), 1u);
        EXPECT_EQ(level->isNight, c.night);
        ASSERT_EQ(level->datas[0]->objs.size(), c.objects);
        // The last case has no tileID, squareID or textureID, so these expected values do not
        // apply to it. The name is wrapped in a std::string to compare characters rather than
        // pointers.
        if (c.objects == 1 && std::string(c.name) != "an object without fields") {
            EXPECT_EQ(level->datas[0]->tileID, (TileCoord{3, 4}));
            EXPECT_EQ(level->datas[0]->objs[0].squareID, (engine::Vector2{0.5f, 1}));
            EXPECT_EQ(level->datas[0]->textureID, (std::vector<int>{2, 7}));
        }
    }
}

// `because` is a piece of the expected message. For a bad value it is the element or the word at
// fault, so a refusal for some unrelated reason does not pass.
TEST(LevelXmlTest, RefusesAnythingElseAndSaysWhy) {
    const std::string good = OneTile("<tileID><x>1</x><y>1</y></tileID>");
    std::string manyObjects = "<objs>";
    // The bound is inclusive, which makes kMaxObjects + 1 objects, the smallest number over the
    // limit.
    for (std::size_t i = 0; i <= LevelXml::kMaxObjects; ++i) manyObjects += "<ObjectSaved />";
    struct Case {
        const char* name;
        std::string text;
        const char* because;
    };
    // Numbers are read strictly: 1.5 is not cut down to an int, 99999999999 does not fit 32 bits
    // and is refused rather than wrapped, and "0,5" is no float. The document type is refused as
    // such, before the entity in it matters.
    const Case cases[] = {
        {"empty", "", "document element"},
        {"truncated", good.substr(0, good.size() / 2), "at byte"},
        {"not XML", "hello", "document element"},
        {"another root", "<Park><datas /></Park>", "<Park>"},
        {"a DTD with an entity",
         "<!DOCTYPE SavedDatasAll [<!ENTITY big \"aaaa\">]><SavedDatasAll><isNight>&big;</isNight></SavedDatasAll>",
         "document type"},
        {"a word for a number", OneTile("<tileID><x>one</x><y>1</y></tileID>"), "<x>"},
        {"a number too big", OneTile("<tileID><x>99999999999</x><y>1</y></tileID>"), "<x>"},
        {"a float in an int", OneTile("<textureID><int>1.5</int></textureID>"), "<int>"},
        {"a comma decimal", OneTile("<objs><ObjectSaved><squareID><x>0,5</x></squareID></ObjectSaved></objs>"), "<x>"},
        {"not a boolean", OneTile("", "<isNight>maybe</isNight>"), "<isNight>"},
        {"an unknown kind", OneTile("<objs><ObjectSaved><elementType>Rocket</elementType></ObjectSaved></objs>"), "Rocket"},
        {"too many objects", OneTile(manyObjects + "</objs>"), "objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ReadText(c.text, &error));
        EXPECT_NE(error.find(c.because), std::string::npos) << error;
    }
}

// Runs the full circle: collect, write, read, empty the board, load, and collect again. Comparing
// the two collected values covers paints, objects and night in one go.
TEST_F(LevelFileTest, ALoadedParkIsTheSavedOne) {
    Furnish();
    const SaveLoad::SavedDatasAll saved = SaveLoad::Collect(park());
    // A 2 x 2 object on a tile border is written once, under its own tile.
    EXPECT_EQ(saved.datas[4 * 11 + 5]->objs.size(), 1u);
    // The bench also reaches into tile (5, 5), entry 5 * 11 + 5. Written there too, it would be
    // placed twice on load.
    EXPECT_TRUE(saved.datas[5 * 11 + 5]->objs.empty());
    const auto read = ReadText(LevelXml::Write(saved));
    ASSERT_TRUE(read);
    ASSERT_TRUE(*read == saved);

    // Back to an empty park, then the file again.
    while (!park().objects().empty()) ASSERT_TRUE(Do(RemoveAction{park().objects().begin()->first}).ok());
    // Paints 0 over the whole board, 11 tiles of 3 squares = 33 along each side, so nothing that
    // Load leaves out could pass by still being there from before.
    PaintAction ground;
    for (int x = 0; x < 33; ++x) {
        for (int y = 0; y < 33; ++y) ground.squares.push_back({{x, y}, {0, 0}});
    }
    Do(ground);
    Do(LightAction{false});
    world.Step();
    SaveLoad::Load(*grid, *read);
    world.Step();
    EXPECT_TRUE(SaveLoad::Collect(park()) == saved);
    // The removals and paints above went through Do, yet none of them may be undone once the park
    // is loaded.
    EXPECT_FALSE(grid->revert().canUndo()) << "the history starts with the loaded park";
    for (const auto& [id, object] : park().objects()) EXPECT_TRUE(grid->PlacedDecoration(id)->_wasPlaced) << object.templateName;
    ExpectViewsMatchModel(); // effects once per square, not doubled
}

TEST_F(LevelFileTest, LoadingSkipsWhatIsNotValidAndKeepsTheRest) {
    // The boat's tile comes before the tile that holds its water in the
    // file; paints go first, so it still finds water.
    SaveLoad::SavedDatasAll level;
    // The boat stands on square (1, 1), which is paint index 1 * 3 + 1 = 4. The next entry, for
    // the same tile, holds water at that index. Two entries for one tile are both applied.
    level.datas.push_back(SaveLoad::SavedDatas{{0, 0}, {{EGridElementType::Decoration, {1, 1}, 0, "Boat", 0}}, {}});
    level.datas.push_back(SaveLoad::SavedDatas{{0, 0}, {}, {0, 0, 0, 0, kWater, 0, 0, 0, 0}});
    // Of the three objects just the first is kept: "Unicorn" has no template, and "Rock" is given
    // under the kind Vehicule. The paint list may be shorter than nine.
    level.datas.push_back(SaveLoad::SavedDatas{{1, 1},
                                               {{EGridElementType::Decoration, {1, 1}, -1, "Rock", 0},
                                                {EGridElementType::Decoration, {0, 0}, 6, "Unicorn", 0},
                                                {EGridElementType::Vehicule, {2, 2}, 0, "Rock", 0}},
                                               {3, 99, -4}});
    // Tiles run from 0 to 10, so 11 and -1 lie off the board. Neither their paints nor their
    // objects may land anywhere.
    level.datas.push_back(SaveLoad::SavedDatas{{11, 3}, {{EGridElementType::Decoration, {1, 1}, 0, "Rock", 0}}, {2}});
    level.datas.push_back(SaveLoad::SavedDatas{{-1, 0}, {}, {2}});
    SaveLoad::Load(*grid, level);
    world.Step();
    // ASSERT, because the lines below read the first and the second object.
    ASSERT_EQ(park().objects().size(), 2u);
    const PlacedObject& boatNow = park().objects().begin()->second;
    EXPECT_EQ(boatNow.templateName, "Boat");
    const PlacedObject& rockNow = std::next(park().objects().begin())->second;
    EXPECT_EQ(rockNow.templateName, "Rock");
    EXPECT_EQ(rockNow.orientation, 3) << "orientations are taken mod 4";
    // Tile (1, 1) starts at square (3, 3) and x runs fastest in the paint list, so 3, 99 and -4
    // are meant for squares (3, 3), (4, 3) and (5, 3).
    EXPECT_EQ(park().PaintAt({3, 3}).paint, 3);
    EXPECT_EQ(park().PaintAt({4, 3}).paint, 0) << "an id beyond the paint table is not painted";
    EXPECT_EQ(park().PaintAt({5, 3}).paint, 0);
    // A lower bound, so more detailed logging does not break the test.
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 4u);
    ExpectViewsMatchModel();
}

// The generator exists and has had a step before the load, so the test is about an update of a map
// in use. There is no step between Load and the checks on purpose.
TEST_F(LevelFileTest, ALoadedParkReachesTheNavigationMapAtOnce) {
    auto* generator = engine::SceneObject::Create("MapGenerator")->AddComponent<MapGenerator>();
    world.Step();
    SaveLoad::SavedDatasAll level;
    level.datas.push_back(SaveLoad::SavedDatas{{0, 0}, {}, {kWater, kWater, kWater, kWater, kWater, kWater, kWater, kWater, kWater}});
    SaveLoad::Load(*grid, level);
    // Square (1, 1) of the lake: water only, without waiting for play mode.
    const Rule& rule = generator->map->node(Board::NodeOf({1, 1}).value)->rule();
    // The fallbacks make a missing clearance fail: -1 is not the expected 0 here, and 0 is below
    // the expected 1 for water.
    EXPECT_EQ(rule.clearance(RuleGroundCapability::Ground).value_or(-1), 0);
    EXPECT_GE(rule.clearance(RuleGroundCapability::Water).value_or(0), 1);
}

// The template parks are exactly what the game's save writes, and every
// object in them has its template and fits where it stands.
TEST_F(LevelFileTest, TheTemplateParksLoadWholeAndAreInTheSavedLayout) {
    // In edit mode, so the animals stay on their tiles instead of walking off.
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    for (const char* name : {"Prairie", "Lac", "Savane"}) {
        SCOPED_TRACE(name);
        const auto asset = engine::Resources::Load<engine::TextAsset>(std::string("Level/Veldra/") + name);
        ASSERT_TRUE(asset);
        std::string error;
        const auto level = LevelXml::Read(asset->bytes, error);
        ASSERT_TRUE(level) << error;
        // Compared with the asset's whole text, so a template edited by hand into another layout
        // fails even if it still reads well.
        EXPECT_EQ(LevelXml::Write(*level), std::string(asset->text()));
        // The log is not cleared between parks, so the check compares with the count from before
        // this load.
        const std::size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
        SaveLoad::Load(*grid, *level);
        world.Step();
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore)
            << (engine::Log::entries().empty() ? std::string() : std::string(engine::Log::entries().back().message));
        std::size_t objects = 0;
        // Entries without a value count as no objects. Load skips what it cannot place, so equal
        // totals mean that nothing was skipped.
        for (const auto& entry : level->datas) objects += entry ? entry->objs.size() : 0;
        EXPECT_EQ(park().objects().size(), objects);
        ExpectViewsMatchModel();
        while (!park().objects().empty()) ASSERT_TRUE(Do(RemoveAction{park().objects().begin()->first}).ok());
        world.Step();
    }
}

// A player park or template that cannot be read logs the failure with its
// path and why, and leaves the board exactly as it was.
TEST_F(SavedParkTest, AParkThatCannotBeReadLeavesTheBoardAsItWas) {
    // The folders must exist before the loop writes its files into them.
    ASSERT_TRUE(SlotManager::PreparreSaveDirectory());
    const std::string good = LevelXml::Write(SaveLoad::Collect(park()));
    struct Case {
        const char* name;
        /// The player park's file text; null: no file (or, with `folder`, a folder in its place).
        const char* text;
        bool folder;
        bool isCustom;
    };
    // Cases hold bare pointers, so the texts made at run time are kept in named strings that
    // outlive the loop.
    const std::string truncated = good.substr(0, good.size() / 3);
    const std::string otherRoot = "<Park><datas /></Park>";
    const Case cases[] = {
        {"missing", nullptr, false, true},
        {"empty", "", false, true},
        {"truncated", truncated.c_str(), false, true},
        {"not XML", "\x01\x02 park", false, true},
        {"another root", otherRoot.c_str(), false, true},
        {"a folder in its place", nullptr, true, true},
        {"an unknown template", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = SlotManager::NewLevelPath("bad");
        // All cases share the name "bad". remove_all clears a file as well as the folder one case
        // leaves, and does nothing if the path is absent.
        std::filesystem::remove_all(file);
        if (c.text) {
            ASSERT_TRUE(engine::Files::WriteAtomic(file, std::string_view(c.text)));
        }
        if (c.folder) std::filesystem::create_directories(file);
        // Snapshot and cleared log come right before the load, so both checks below speak of this
        // case alone.
        const Snapshot before = Take();
        engine::Log::Clear();
        EXPECT_FALSE(SaveLoad::OnLoad("bad", c.isCustom));
        world.Step();
        EXPECT_TRUE(Take() == before);
        // Exactly one such line is expected. It names the full path for a player park and the
        // plain name for a template.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error,
                                     "<color=red> Fail to load level " + (c.isCustom ? file : std::string("bad")) + "</color>"),
                  1u);
    }
}

// Save folders that cannot be made (a file stands where a folder belongs):
// the save writes nothing, says why and leaves the board as it was.
TEST_F(SavedParkTest, AParkIsNotSavedWhereItsFolderCannotBeMade) {
    // Blocks first the save root, then the Map folder inside it, so failures at both depths are
    // covered.
    for (const char* blockedFolder : {"SaveVeldra", "SaveVeldra/Map"}) {
        SCOPED_TRACE(blockedFolder);
        const std::filesystem::path blocked = folder / blockedFolder;
        // Clears the blocking file of the pass before. In the first pass the parent is the
        // temporary folder itself, in the second SaveVeldra is made anew as a real folder.
        std::filesystem::remove_all(folder / "SaveVeldra");
        std::filesystem::create_directories(blocked.parent_path());
        ASSERT_TRUE(engine::Files::WriteAtomic(blocked, std::string_view("not a folder")));
        const Snapshot before = Take();
        engine::Log::Clear();
        EXPECT_FALSE(SaveLoad::OnSave("park", false));
        // For a path that leads through a plain file, exists answers false instead of throwing.
        EXPECT_FALSE(std::filesystem::exists(SlotManager::NewLevelPath("park")));
        // The file in the way may belong to the player, so it must be neither replaced nor
        // emptied.
        EXPECT_EQ(engine::Files::ReadText(blocked), "not a folder");
        EXPECT_GE(engine::Log::Count(engine::LogLevel::Error, blocked.string()), 1u);
        EXPECT_FALSE(SaveLoad::OnLoad("park", true)) << "nor read from it";
        EXPECT_TRUE(Take() == before);
    }
}
