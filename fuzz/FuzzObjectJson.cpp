// Builds arbitrary JSON as an object tree (templates, scenes): must log and
// go on, never crash.
#include <cstddef>
#include <cstdint>

#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    engine::Log::setStderrEnabled(false);
    engine::Engine engine;
    engine::reflect::ReadContext context("fuzz.json");
    {
        engine::AwakeBatch batch;
        engine::ObjectBuilder::Build(json, nullptr, context);
        context.ResolveReferences();
    }
    engine.Step(1.0 / 60.0);
    engine::Log::Clear();
    return 0;
}
