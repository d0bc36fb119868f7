#pragma once
// IPooledCoroutine: an object stepped by a MainCoroutine pool, which calls
// Compute() once per frame while the object is registered. An object that
// goes away leaves every pool it was in, so no pool keeps a dangling entry.
namespace Marrowick::Wildmere {

class IPooledCoroutine {
public:
    virtual ~IPooledCoroutine();
    virtual void Compute() = 0;
};

} // namespace Marrowick::Wildmere
