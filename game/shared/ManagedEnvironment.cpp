/*
 * Stores non-owning instance pointers by type in the current environment, while kept_ separately
 * owns the instances passed to Keep. Registering and forgetting both go by type and pointer, so an
 * instance that was replaced cannot disturb its successor. Lookups are linear searches over the
 * current environment's entries.
 */
#include "game/shared/ManagedEnvironment.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/shared/PerEngine.h"
#include "game/shared/TypeFullName.h"

namespace Marrowick::Tools {

ManagedEnvironment& ManagedEnvironment::Instance() { return PerEngine<ManagedEnvironment>::Get(); }

// PerEngine clears its pointer before it destroys the registry, so singletons owned by kept_ get
// null here from their destructors and skip Forget.
ManagedEnvironment* ManagedEnvironment::Existing() { return PerEngine<ManagedEnvironment>::Find(); }

IEnvironmentObject* ManagedEnvironment::Keep(std::unique_ptr<IEnvironmentObject> instance) {
    // Growing the vector moves only the owning pointers, so the returned address stays valid.
    kept_.push_back(std::move(instance));
    return kept_.back().get();
}

// PerEngine publishes the registry only after this constructor has finished, so nothing called
// from here may use Instance(). The root environment is added first because Dump reads the current
// one.
ManagedEnvironment::ManagedEnvironment() {
    environments_.push_back({kRootEnvironment, {}});
    current_ = 0;
    const std::string previous; // there was no environment before the first
    engine::Log::Info("On Switch from : " + previous + " to " + kRootEnvironment + "\n" + Dump());
}

IEnvironmentObject* ManagedEnvironment::Get(const std::type_info& type) const {
    const Entry* entry = Find(type);
    return entry ? entry->instance : nullptr;
}

void ManagedEnvironment::Register(const std::type_info& type, IEnvironmentObject* instance) {
    Entry* entry = Find(type);
    if (!entry) {
        environments_[current_].entries.push_back({std::type_index(type), TypeFullName(type), instance});
        return;
    }
    IEnvironmentObject* previous = entry->instance;
    // The slot is overwritten before OnClose runs, so code reacting to the close already finds the
    // new instance. Registering the same pointer again closes nothing.
    entry->instance = instance;
    if (previous && previous != instance) previous->OnClose();
}

void ManagedEnvironment::Forget(const std::type_info& type, const IEnvironmentObject* instance) {
    auto& entries = environments_[current_].entries;
    // Both parts must match. If B has replaced A, the later Forget from A's destructor finds B in
    // the slot and leaves it there.
    std::erase_if(entries, [&](const Entry& e) { return e.type == std::type_index(type) && e.instance == instance; });
}

std::string ManagedEnvironment::Dump() const {
    std::string out = "Active Environment : " + environments_[current_].name + "\n\n";
    for (const Environment& environment : environments_) {
        out += "Environment : " + environment.name + ",";
        for (const Entry& entry : environment.entries) {
            out += "\n\t- " + entry.typeName + " = " + (entry.instance ? entry.instance->Describe() : "null");
        }
        out += "\n\n";
    }
    return out;
}

ManagedEnvironment::Entry* ManagedEnvironment::Find(const std::type_info& type) {
    return const_cast<Entry*>(std::as_const(*this).Find(type));
}

const ManagedEnvironment::Entry* ManagedEnvironment::Find(const std::type_info& type) const {
    const auto& entries = environments_[current_].entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.type == std::type_index(type); });
    // Points into the vector, so it must not be held across a Register or Forget that adds or
    // erases entries.
    return it == entries.end() ? nullptr : &*it;
}

} // namespace Marrowick::Tools
