#pragma once

namespace etq::soap {

// Option bits of method results, parameters and class fields.
enum XMLOption : unsigned {
  xoOptional = 1,     // the element may be absent; a field gets a _Specified flag
  xoUnbounded = 2,    // repeats directly in its parent, with no wrapper element
  xoNillable = 4,     // may be sent as nil
  xoUnqualified = 8,  // carries no namespace
  xoRef = 128,        // declared by reference to a global schema element
};

constexpr unsigned kKnownXMLOptions = xoOptional | xoUnbounded | xoNillable | xoUnqualified | xoRef;

constexpr bool hasOption(unsigned options, XMLOption option) { return (options & option) != 0; }

}  // namespace etq::soap
