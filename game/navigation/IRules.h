#pragma once
// IRules: marker base of rule records. A graph node carries one (what the
// node is); an agent hands one to the search (what it asks for). Only the
// node types know how to read them.
namespace Marrowick::Wildmere::Tools {

class IRules {
public:
    virtual ~IRules() = default;
};

} // namespace Marrowick::Wildmere::Tools
