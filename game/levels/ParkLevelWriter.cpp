/*
 * Turns the park model into level file text and puts it on disk. Save finds the open board, has
 * the folders made and hands Text's result to an atomic write; Text walks the tiles and calls
 * WriteTile, which calls WriteObject for the objects centred there. The XML is streamed by hand,
 * so the order of the output statements is the file layout.
 */
#include "game/levels/ParkLevelWriter.h"

#include <charconv>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/Grid.h"
#include "game/board/ParkModel.h"
#include "game/levels/SlotManager.h"

namespace Marrowick::Wildmere {

namespace {
// The shortest text that reads back as the same float (1, 1.5, 0.5).
std::string Shortest(float value) {
    char buffer[32];
    // to_chars writes no terminator and ignores the locale, so the string is built up to
    // result.ptr and the decimal mark is a point on any system.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Each source character is looked at once, so the ampersand of a replacement is not escaped again.
// Quotes pass unchanged because the text goes between tags, not into attributes.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

void WriteObject(std::ostream& out, const PlacedObject& object) {
    out << "        <ObjectSaved>\n"
        << "          <elementType>Decoration</elementType>\n"
        << "          <squareID>\n            <x>" << Shortest(object.square.x) << "</x>\n            <y>"
        << Shortest(object.square.y) << "</y>\n          </squareID>\n"
        << "          <orientation>" << object.orientation << "</orientation>\n"
        << "          <prefabName>" << Escaped(object.templateName) << "</prefabName>\n"
        << "          <othDatas>" << object.extra << "</othDatas>\n"
        << "        </ObjectSaved>\n";
}

void WriteTile(std::ostream& out, const ParkModel& park, int x, int y) {
    out << "    <SavedDatas>\n      <tileID>\n        <x>" << x << "</x>\n        <y>" << y << "</y>\n      </tileID>\n";
    bool any = false;
    for (const auto& [id, object] : park.objects()) {
        if (object.tile.x != x || object.tile.y != y) continue;
        // The list is opened at the first match only, so a tile without objects gets the empty
        // element instead.
        if (!any) out << "      <objs>\n";
        any = true;
        WriteObject(out, object);
    }
    out << (any ? "      </objs>\n" : "      <objs />\n") << "      <textureID>\n";
    const int side = Board::SquaresPerTile();
    for (int s = 0; s < side * side; ++s) {
        // s runs along x first: with side 3, s = 5 on tile (2, 3) is column 2, row 1, so the
        // global square is (8, 10).
        const GlobalSquare g{x * side + s % side, y * side + s / side};
        out << "        <int>" << park.PaintAt(g).paint << "</int>\n";
    }
    out << "      </textureID>\n    </SavedDatas>\n";
}
} // namespace

std::string ParkLevelWriter::Text(const ParkModel& park) {
    std::ostringstream out;
    out << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<SavedDatasAll xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n  <datas>\n";
    for (int x = 0; x < Board::TilesPerSide(); ++x) {
        for (int y = 0; y < Board::TilesPerSide(); ++y) WriteTile(out, park, x, y);
    }
    out << "    <SavedDatas xsi:nil=\"true\" />\n  </datas>\n"
        << "  <isNight>" << (park.night() ? "true" : "false") << "</isNight>\n</SavedDatasAll>";
    return out.str();
}

bool ParkLevelWriter::Save(const std::string& name) {
    const Grid* grid = Grid::instance();
    if (!grid || !SlotManager::PreparreSaveDirectory()) return false;
    const std::string path = SlotManager::NewLevelPath(name);
    if (!engine::Files::WriteAtomic(path, Text(grid->park()))) return false;
    engine::Log::Info("Save done as custom level at <color=red>" + path + "</color>");
    return true;
}

} // namespace Marrowick::Wildmere
