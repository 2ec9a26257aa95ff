#include "engine/core.h"

namespace tavoru {

Core::Core(Host& h) : host(h) {}

}  // namespace tavoru
