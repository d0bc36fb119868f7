/*
 * Edits and queries the table by index, treating language, defaultFont and each entry's text and
 * font as parallel columns. The authoring methods change entries through InsertClamped and
 * EraseAt, which tolerate bad indices. The text and font queries go through EntryAt and
 * QueryColumn, then check the column against the entry's own list, which may be shorter than
 * language.
 */
#include "game/services/TranslateFiles.h"

#include "engine/assets/AssetCodec.h"
#include "engine/reflect/Registrar.h"
#include "engine/ui/Font.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(TextEntries, t.Field("label", &TextEntries::label); t.Field("text", &TextEntries::text);
                  t.Field("font", &TextEntries::font););
WM_REFLECT_RECORD(TranslateFiles, t.Field("language", &TranslateFiles::language);
                  t.Field("defaultFont", &TranslateFiles::defaultFont);
                  t.Field("entries", &TranslateFiles::entries););

namespace {
template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}
template <class T>
void InsertClamped(std::vector<T>& list, int index, T value) {
    // A negative index inserts at the front and one past the end appends: in a list of 3, -1
    // becomes 0 and 7 becomes 3. The max must come before the cast, or a negative index would turn
    // into a huge size_t and append instead.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}
template <class T>
void EraseAt(std::vector<T>& list, int index) {
    if (InRange(list, index)) list.erase(list.begin() + index);
}
} // namespace

std::string TranslateFiles::Placeholder(int column) const {
    return "Text " + (InRange(language, column) ? language[static_cast<std::size_t>(column)] : std::string{});
}

std::shared_ptr<engine::Font> TranslateFiles::DefaultFontOf(int column) const {
    return InRange(defaultFont, column) ? defaultFont[static_cast<std::size_t>(column)] : nullptr;
}

void TranslateFiles::AddEntry() {
    TextEntries entry;
    // The counter only moves forward here, so removing an entry does not free its number.
    entry.label = "New Entry " + std::to_string(count++);
    for (int i = 0; i < static_cast<int>(language.size()); ++i) {
        entry.text.push_back(Placeholder(i));
        entry.font.push_back(DefaultFontOf(i));
    }
    entries.push_back(std::move(entry));
}

void TranslateFiles::RemoveEntry(int index) { EraseAt(entries, index); }

void TranslateFiles::InsertLanguage(int index) {
    for (TextEntries& entry : entries) {
        // Placeholder and DefaultFontOf read the table's own lists at index, which is why the
        // caller extends those first; otherwise the new column would get the name and font of the
        // language that was there before.
        InsertClamped(entry.text, index, Placeholder(index));
        InsertClamped(entry.font, index, DefaultFontOf(index));
    }
}

void TranslateFiles::RemoveLanguage(int index) {
    // Reads neither language nor defaultFont, so the caller may shorten those before or after this
    // call.
    for (TextEntries& entry : entries) {
        EraseAt(entry.text, index);
        EraseAt(entry.font, index);
    }
}

// The pointer refers into the entries vector, so it must not be kept across a change to that
// vector.
const TextEntries* TranslateFiles::EntryAt(int index) const {
    return InRange(entries, index) ? &entries[static_cast<std::size_t>(index)] : nullptr;
}

std::string TranslateFiles::GetLabelEntry(int index) const {
    const TextEntries* entry = EntryAt(index);
    return entry ? entry->label : std::string{};
}

int TranslateFiles::GetIndexLanguage(std::string_view name) const {
    for (std::size_t i = 0; i < language.size(); ++i) {
        if (language[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::size_t TranslateFiles::QueryColumn(std::string_view name) const {
    // An unknown name gives -1, which the max turns into column 0: in a table of English and
    // French, a query for German reads the English column.
    return static_cast<std::size_t>(std::max(GetIndexLanguage(name), 0));
}

std::string TranslateFiles::GetTextLanguage(int index, std::string_view name) const {
    const TextEntries* entry = EntryAt(index);
    const std::size_t column = QueryColumn(name);
    return entry && column < entry->text.size() ? entry->text[column] : std::string{};
}

std::shared_ptr<engine::Font> TranslateFiles::GetFontLanguage(int index, std::string_view name) const {
    const TextEntries* entry = EntryAt(index);
    const std::size_t column = QueryColumn(name);
    return entry && column < entry->font.size() ? entry->font[column] : nullptr;
}

} // namespace Marrowick::Wildmere
