#pragma once
// BaseConnection: the plain node — neighbours in the order added (each with
// its id and its distance, measured once), weight 0 at first, and it admits
// every agent. Its position never changes. The rule record is held, not owned:
// subclasses that make their own record own it.
#include <vector>

#include "game/navigation/IConnection.h"

namespace Marrowick::Wildmere::Tools {

class BaseConnection : public IConnection {
public:
    BaseConnection(int id, const engine::Vector3& position) : id_(id), position_(position) {}

    IRules* rules() const override { return rules_; }
    void setRules(IRules* rules) override { rules_ = rules; }
    int id() const override { return id_; }
    const engine::Vector3& position() const override { return position_; }
    IConnection* operator[](int index) const override;
    int count() const override { return static_cast<int>(connectionList_.size()); }
    std::span<const Link> links() const override { return connectionList_; }
    float weight() const override { return weight_; }
    void setWeight(float weight) override { weight_ = weight; }
    bool CheckRules(const IRules* rules) const override;
    void AddConnection(IConnection* node) override;

protected:
    IRules* rules_ = nullptr;

private:
    std::vector<Link> connectionList_;
    int id_;
    engine::Vector3 position_;
    float weight_ = 0.0f;
};

} // namespace Marrowick::Wildmere::Tools
