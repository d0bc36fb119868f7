/*
 * Registers the setting records with the reflection system under their field names. The helper
 * templates follow the inheritance chain: each calls the helper of the level below and then adds
 * its own fields, so a record needs only the deepest helper that fits plus the fields it declares
 * itself.
 */
#include "game/services/DataRecords.h"

#include "engine/assets/AssetCodec.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

namespace {
// Records are registered without their bases, so each lists its inherited
// fields too; these add one level of the family each.
template <class R>
void DataFields(engine::reflect::TypeBuilder<R>& t) {
    // The field type is spelled out because &R::item is a pointer to a member of the Data base,
    // not of R; it converts to the latter once the type is known.
    t.template Field<decltype(R::item)>("item", &R::item);
}

template <class R>
void DataEnumFields(engine::reflect::TypeBuilder<R>& t) {
    DataFields(t);
    t.template Field<std::string>("trigger", &R::trigger);
    t.template Field<std::int32_t>("index", &R::index);
}

template <class R>
void AnimationFields(engine::reflect::TypeBuilder<R>& t) {
    DataEnumFields(t);
    t.template Field<bool>("forceEnabled", &R::forceEnabled);
}

template <class R>
void DelayedFields(engine::reflect::TypeBuilder<R>& t) {
    AnimationFields(t);
    t.template Field<float>("delay", &R::delay);
}

template <class R>
void DataEventFields(engine::reflect::TypeBuilder<R>& t) {
    DataFields(t);
    t.template Field<EventTime>("time", &R::time);
}
} // namespace

WM_REFLECT_ENUM(EventTime, {{"None", EventTime::None}});

WM_REFLECT_RECORD(DataEnum_Object, DataEnumFields(t););
WM_REFLECT_RECORD(DataEnum_Particle, DataEnumFields(t););
WM_REFLECT_RECORD(DataEnum_Sound, DataEnumFields(t););
WM_REFLECT_RECORD(DataEnum_Source, DataEnumFields(t););
WM_REFLECT_RECORD(DataEnum_Animation, AnimationFields(t););
WM_REFLECT_RECORD(DataEnum_Animation_Object, AnimationFields(t);
                  t.Field("type", &DataEnum_Animation_Object::type););
WM_REFLECT_RECORD(DataEnum_Animation_Delayed, DelayedFields(t););
// Through the chain this record gets item, trigger, index, forceEnabled and delay, and then adds
// maxDelay.
WM_REFLECT_RECORD(DataEnum_Animation_RandomDelayed, DelayedFields(t);
                  t.Field("maxDelay", &DataEnum_Animation_RandomDelayed::maxDelay););
// This record has a delay but no forceEnabled, so DelayedFields would not compile for it and the
// field is listed by hand.
WM_REFLECT_RECORD(DataEnum_Source_Volume, DataEnumFields(t); t.Field("delay", &DataEnum_Source_Volume::delay););
WM_REFLECT_RECORD(DataEvent_Sound, DataEventFields(t););
WM_REFLECT_RECORD(DataEvent_Particle, DataEventFields(t););

} // namespace Marrowick::Wildmere
