#pragma once
// AdsLink: one tile of the more-apps page. It stays hidden (it deactivates
// its object whenever it is enabled) until it gets a link through setUrl;
// pressed (OnTouch, bound to its button), it opens the link, behind
// `parentalControl` when one is set. Only http and https links are ever
// opened (AdsData::IsWebAddress).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class ParentalCheckManager;

class AdsLink : public engine::Behaviour {
public:
    /// While true the tile hides itself when enabled.
    bool veryDisable = true;
    engine::Ref<ParentalCheckManager> parentalControl;

    const std::string& url() const { return _url; }
    /// Stores the link, clears veryDisable and shows the tile.
    void setUrl(std::string url);

    void OnTouch();

    /// Opens `url` when it is a web address: at once without `gate`, else
    /// once the gate's right answer is given. False when refused.
    static bool OpenThroughGate(ParentalCheckManager* gate, const std::string& url);

protected:
    void OnEnable() override;

private:
    std::string _url;
};

} // namespace Marrowick::Wildmere
