#pragma once
// Setting records that name a thing (a scene object, a clip, a source, a
// particle system) for a component's settings: Data<T> holds the thing,
// DataEnum<T> adds an animation trigger (or the keyword "disable" /
// "enable", see GameActions::PlayAnimations) and an index, DataEvent<T> an
// EventTime. Plain values, owned by the component that holds them; the
// concrete records are in DataRecords.h.
#include <cstdint>
#include <string>

#include "game/services/EventTime.h"

namespace Marrowick::Wildmere {

template <class T>
struct Data {
    /// The referenced thing; absent when unset.
    T item{};
};

template <class T>
struct DataEnum : Data<T> {
    /// A trigger name or a keyword; never absent (unset is "").
    std::string trigger;
    /// Carried with the record; nothing reads it.
    std::int32_t index = 0;
};

template <class T>
struct DataEvent : Data<T> {
    EventTime time = EventTime::None;
};

} // namespace Marrowick::Wildmere
