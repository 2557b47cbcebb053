// Where the help launcher hands a page's address: the desktop's browser in the program, a
// recorder in the tests.
#pragma once

#include <string>

namespace guia
{

class iAbridorUrl
{
  public:
    virtual ~iAbridorUrl() = default;
    // True when the address was handed over.
    virtual bool booAbrir(const std::string& p_strUrl) = 0;
};

} // namespace guia
