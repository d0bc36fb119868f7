// Registration of the core component types, so data can name them.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace engine {

WM_REFLECT_COMPONENT(Component, Component);
WM_REFLECT_COMPONENT(Behaviour, Component);
WM_REFLECT_COMPONENT(Transform, Component);

} // namespace engine
