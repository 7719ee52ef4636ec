// Compiles the Boost.Asio and Boost.Beast implementation once for the library
// instead of in every file that includes them.
#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>
