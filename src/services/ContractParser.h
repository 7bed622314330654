#pragma once

#include <vector>

#include "services/ContractModel.h"

namespace etq::services {

// Reads the contract data files, in order, into a model whose type
// references are not resolved yet. Throws ContractDataError.
//
// The data is line-based: a statement starts at the first column and goes
// on over lines that start with a blank; lines that start with # are
// comments. Statements:
//   setting KEY VALUE
//   pool NAME | rule ordinal-fields|element-classes|item-names | home MODULE
//   namespace ALIAS (clr:CLR | setting:KEY | URI) [home MODULE]
//   generic NAME PARAMETER
//   class ID [xml=NAME] [element] [service-order] [complete] | class ID = GENERIC TYPE
//   array ID [xml=NAME] [of TYPE] [element]
//   enum ID [xml=NAME] [: VALUE...]
//   - FIELD TYPE (OPTIONS | *) [item=NAME]         a field of the class or generic above
//   module NAME [uses POOL]
//   interface NAME namespace=URI encoding=TEXT action=TEXT [invoke=ioDocument]
//                  [entries=wcf|listed]
//   op NAME(PARAMS) -> TYPE | nothing                 PARAMS: [in-out|out] NAME: TYPE[?], ...
//   ops -> TYPE : NAME...                             operations whose parameters are not given
//   params NAME(PARAMS) | params NAME(int...)         parameters of an operation above
//   method OPERATION return=NAME options=N            listed entries
//   param OPERATION NAME [item=NAME] options=N
// Values with blanks or # are written in double quotes.
ContractModel parseContracts(const std::vector<ContractFile>& files);

}  // namespace etq::services
