#pragma once
// The concrete setting records of the Data<T> family (see Data.h), as the
// components' settings and the scenes name them. DataEnum_Animation and its
// delayed variants are played by GameActions::PlayAnimations; the meaning of
// `delay` and `maxDelay` belongs to the component that reads them.
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/services/Data.h"

namespace Marrowick::Wildmere {

struct DataEnum_Object : DataEnum<engine::Ref<engine::SceneObject>> {};
struct DataEnum_Particle : DataEnum<engine::Ref<engine::ParticleSystem>> {};
struct DataEnum_Sound : DataEnum<std::shared_ptr<engine::SoundClip>> {};
struct DataEnum_Source : DataEnum<engine::Ref<engine::SoundSource>> {};

struct DataEnum_Animation : DataEnum_Object {
    /// Activate the object before firing the trigger.
    bool forceEnabled = true;
};

struct DataEnum_Animation_Object : DataEnum_Animation {
    DataEnum_Object type;
};

struct DataEnum_Animation_Delayed : DataEnum_Animation {
    float delay = 0.0f;
};

struct DataEnum_Animation_RandomDelayed : DataEnum_Animation_Delayed {
    float maxDelay = 0.0f;
};

struct DataEnum_Source_Volume : DataEnum_Source {
    float delay = 0.0f;
};

struct DataEvent_Sound : DataEvent<std::shared_ptr<engine::SoundClip>> {};
struct DataEvent_Particle : DataEvent<engine::Ref<engine::ParticleSystem>> {};

} // namespace Marrowick::Wildmere
