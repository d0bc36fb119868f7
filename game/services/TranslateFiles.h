#pragma once
// TranslateFiles: a translation table, a data asset under assets/Resources/
// (JSON). Columns are languages named as Application::LanguageName names them
// ("English", "French"); every entry holds one text and one optional font per
// column, in the order of `language`.
//
// The authoring operations keep the invariant that `defaultFont` and each
// entry's `text` and `font` have exactly one element per language; tables
// loaded from files may break it, and the queries stay in range regardless.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Font;
}

namespace Marrowick::Wildmere {

/// One labelled entry of a TranslateFiles table.
struct TextEntries {
    /// The key Translation components look up; matched ignoring letter case.
    std::string label = "New Entry";
    std::vector<std::string> text;
    /// Null entries: no font of its own for that language.
    std::vector<std::shared_ptr<engine::Font>> font;
};

class TranslateFiles {
public:
    /// Counter for the labels of new entries; shared by every table.
    static inline std::uint32_t count = 0;

    std::vector<std::string> language;
    std::vector<std::shared_ptr<engine::Font>> defaultFont;
    std::vector<TextEntries> entries;

    /// Appends "New Entry <count>" (then counts up) with the placeholder
    /// "Text <language>" and the default font in every column.
    void AddEntry();
    /// Removes entry `index`; out of range: nothing.
    void RemoveEntry(int index);
    /// Inserts column `index` into every entry. The caller has already
    /// inserted the language into `language` and its font into `defaultFont`.
    void InsertLanguage(int index);
    /// Removes column `index` from every entry; the caller removes it from
    /// `language` and `defaultFont`.
    void RemoveLanguage(int index);

    /// The label of entry `index`, or empty out of range.
    std::string GetLabelEntry(int index) const;
    /// The first column of `name`, or -1.
    int GetIndexLanguage(std::string_view name) const;
    /// Entry `index`'s text for `name`, or its column 0 when the table lacks
    /// the language; empty when out of range.
    std::string GetTextLanguage(int index, std::string_view name) const;
    /// As GetTextLanguage, for the entry's font; null when out of range.
    std::shared_ptr<engine::Font> GetFontLanguage(int index, std::string_view name) const;

private:
    std::string Placeholder(int column) const;
    std::shared_ptr<engine::Font> DefaultFontOf(int column) const;
    /// The column a query for `name` reads: its first column, or 0.
    std::size_t QueryColumn(std::string_view name) const;
    const TextEntries* EntryAt(int index) const;
};

} // namespace Marrowick::Wildmere
