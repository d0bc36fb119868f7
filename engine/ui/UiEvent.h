#pragma once
// UiEvent: a list of listeners called in the order they were added (a
// button's onClick and its pointer callbacks). Listeners may add or remove
// listeners while being called; the change takes effect from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        std::vector<std::pair<int, Listener>> current = listeners_;
        for (const auto& [id, listener] : current) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

} // namespace engine
