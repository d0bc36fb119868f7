#pragma once
// Connection: a navigation node of the board with its own Rule and up to
// eight neighbours kept inline (a board square has no more), so a graph of
// them is built without an allocation per node. It admits an agent's
// CheckRule when its clearance for the asked capability is at least the
// agent's size and nothing stands on it. Handing CheckRules any other
// record (or none) throws std::runtime_error "Rules not compatible";
// setRules copies a Rule in and ignores anything else. A ninth neighbour
// throws std::length_error.
//
// Moving a node keeps its links as they are: only move nodes before linking
// (ConnectionGrid never moves them).
#include <array>
#include <stdexcept>

#include "game/navigation/BaseConnection.h"
#include "game/navigation/CheckRule.h"
#include "game/navigation/Rule.h"

namespace Marrowick::Wildmere {

class Connection final : public Tools::BaseConnection {
public:
    static constexpr int kMaxNeighbours = 8;

    using Links = std::array<Link, kMaxNeighbours>;

    Connection(int id, const engine::Vector3& position) : BaseConnection(id, position) { rules_ = &rule_; }
    /// A node linked at once to the first `count` (0..8, else
    /// std::length_error) of `links`, their lengths already measured, taken
    /// as they are: for a builder that links each neighbour once.
    Connection(int id, const engine::Vector3& position, const Links& links, int count)
        : BaseConnection(id, position), count_(count), links_(links) {
        if (count < 0 || count > kMaxNeighbours) throw std::length_error("a board node has at most eight neighbours");
        rules_ = &rule_;
    }
    Connection(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection& operator=(Connection&&) = delete;

    Rule& rule() { return rule_; }
    const Rule& rule() const { return rule_; }
    void setRules(Tools::IRules* rules) override;
    bool CheckRules(const Tools::IRules* rules) const override;
    /// CheckRules for a request already known to be a CheckRule.
    bool Admits(const CheckRule& asked) const {
        const std::optional<int>& clear = rule_.clearance(asked.capability);
        return clear && *clear >= asked.clearance && !rule_.occupied;
    }

    Tools::IConnection* operator[](int index) const override;
    int count() const override { return count_; }
    std::span<const Link> links() const override { return {links_.data(), Size()}; }
    void AddConnection(Tools::IConnection* node) override;

private:
    std::size_t Size() const { return static_cast<std::size_t>(count_); }

    Rule rule_;
    // Beside the rule, which the search reads anyway: it checks the count on
    // every expansion.
    int count_ = 0;
    Links links_{};
};

} // namespace Marrowick::Wildmere
