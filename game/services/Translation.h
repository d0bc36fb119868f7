#pragma once
// Translation: fills the Text on its object with an entry of a
// TranslateFiles table in the device's language.
//
// When created it finds its Text and picks the table's column for
// Application::systemLanguage() (the last matching column), else the last
// "English" column, else none: then the text is never changed. Each time it
// is enabled it writes the entry labelled `label` (letter case ignored) in
// that column, with the entry's font and then the table's default font for
// the column where they are set (the default font wins). A missing table,
// Text, entry or column leaves the text as it is.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/TranslateFiles.h"

namespace engine {
class Text;
}

namespace Marrowick::Wildmere {

class Translation : public engine::Behaviour {
public:
    /// Set in the scene; required when the component is created.
    std::shared_ptr<TranslateFiles> translations;
    std::string label;
    /// The chosen column; -1 while none.
    int langageInd = -1;

    /// The column `table` gives the language named `languageName` (see above).
    static int ChooseColumn(const TranslateFiles& table, const std::string& languageName);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Text> text_;
};

} // namespace Marrowick::Wildmere
