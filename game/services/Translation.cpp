/*
 * Splits the work between two callbacks: Awake finds the Text and settles the column, then
 * OnEnable looks up the entry and writes it. A changed label therefore takes effect at the next
 * enable, while the device language is read only in Awake.
 */
#include "game/services/Translation.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetCodec.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Registrar.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(Translation, engine::Behaviour, t.Field("translations", &Translation::translations);
                     t.Field("label", &Translation::label););

namespace {
std::string Lower(std::string text) {
    // Works byte by byte; the unsigned char parameter keeps bytes above 127 from reaching
    // std::tolower as negative values, which it does not allow.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int LastColumnOf(const TranslateFiles& table, std::string_view name) {
    int found = -1;
    // Runs to the end without a break so that the last duplicate wins: for English, French,
    // English it gives 2 for "English", where TranslateFiles::GetIndexLanguage gives 0.
    for (std::size_t i = 0; i < table.language.size(); ++i) {
        if (table.language[i] == name) found = static_cast<int>(i);
    }
    return found;
}
} // namespace

int Translation::ChooseColumn(const TranslateFiles& table, const std::string& languageName) {
    const int column = LastColumnOf(table, languageName);
    return column >= 0 ? column : LastColumnOf(table, "English");
}

void Translation::Awake() {
    text_ = GetComponent<engine::Text>();
    if (!translations) return;
    const std::string device{engine::Application::LanguageName(engine::Application::systemLanguage())};
    langageInd = ChooseColumn(*translations, device);
}

void Translation::OnEnable() {
    engine::Text* shown = text_.get();
    if (!translations || !shown || langageInd < 0) return;
    const std::string wanted = Lower(label);
    const auto& entries = translations->entries;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const TextEntries& e) { return Lower(e.label) == wanted; });
    const auto column = static_cast<std::size_t>(langageInd);
    // The end test must come first, since entry may be dereferenced only when a label matched.
    if (entry == entries.end() || column >= entry->text.size()) return;
    shown->text = entry->text[column];
    if (column < entry->font.size() && entry->font[column]) shown->font = entry->font[column];
    if (column < translations->defaultFont.size() && translations->defaultFont[column]) {
        shown->font = translations->defaultFont[column];
    }
}

} // namespace Marrowick::Wildmere
