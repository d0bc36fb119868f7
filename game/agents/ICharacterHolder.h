#pragma once
// ICharacterHolder: a building or vehicle component that holds characters
// (the interactions with characters implement it); an IATrigger on the same
// object drives only while it holds at least one.
namespace Marrowick::Wildmere {

class ICharacterHolder {
public:
    virtual ~ICharacterHolder() = default;
    /// Characters held now.
    virtual int HeldCharacterCount() const = 0;
};

} // namespace Marrowick::Wildmere
