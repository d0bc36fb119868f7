#pragma once
// LevelXml: the text of a level file, as a .NET-style XML serializer writes
// it (other programs read these files, so the layout is fixed):
//
//   <BOM><?xml version="1.0" encoding="utf-8"?>
//   <SavedDatasAll xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//     <datas>
//       <SavedDatas>
//         <tileID> <x>0</x> <y>0</y> </tileID>          (each element on its own line)
//         <objs />                                       (or one <ObjectSaved> per object:
//                                                         elementType, squareID (x, y), orientation,
//                                                         prefabName, othDatas)
//         <textureID> <int>0</int> x 9 </textureID>
//       </SavedDatas>
//       ... 121 tiles ...
//       <SavedDatas xsi:nil="true" />
//     </datas>
//     <isNight>false</isNight>
//   </SavedDatasAll>
//
// Two spaces per level, LF line ends, no final line end, floats in the
// shortest form that reads back exactly ("1", "1.5", "0.5", "." whatever the
// locale), text escaped (a carriage return too, so it reads back as one).
//
// Read accepts what such serializers write: either namespace order, CR LF,
// no byte-order mark, missing optional elements (objs, textureID, isNight,
// any field of an object), any number of entries, unknown elements
// (ignored). It refuses malformed XML, a DTD, another root, values that are
// not numbers or booleans, unknown kinds, oversized documents and more than
// kMaxObjects objects; it then says why in `error`. Values are taken as
// written (Load validates tiles, paints and orientations).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/levels/SaveLoad.h"

namespace Marrowick::Wildmere {

class LevelXml {
public:
    static constexpr std::size_t kMaxObjects = 20000;

    /// The file's bytes (byte-order mark first).
    static std::string Write(const SaveLoad::SavedDatasAll& level);
    /// The document in `bytes`, or nullopt with `error` set.
    static std::optional<SaveLoad::SavedDatasAll> Read(std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace Marrowick::Wildmere
